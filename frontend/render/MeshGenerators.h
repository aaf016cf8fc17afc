#pragma once
// The generators behind MeshLibrary, grouped by what they draw. Sizes are in metres, forward
// is +Z, up is +Y, and an object's origin sits where the scene would stand it (the waterline
// for floating things, the ground for trees).
#include "frontend/render/MeshBuilder.h"
#include "frontend/render/MeshData.h"

namespace frontend::meshes {

// Vehicles (VehicleMeshes.cpp): hull paintable, seat, bars and rider not.
MeshData jetski(int model);

// `detail` 0 is the full mesh; 1, 2 (and 3 for a rock wall and the forest), where a generator
// takes it, are coarser stand-ins for seeing it from afar (MeshLibrary keeps them as the
// mesh's far versions).

// Course pieces (CourseMeshes.cpp).
MeshData gate();
MeshData finishArch();
MeshData coin(int detail = 0);
MeshData rock();
MeshData log();
MeshData buoy(int detail = 0);
MeshData barrel();
MeshData laneMarker();
// The floats along the sea lane's edges, in their two colours (LaneFloatMeshes.cpp).
MeshData laneFloat(int detail = 0);
MeshData laneFloatLight(int detail = 0);
MeshData crate();
MeshData turntable();
MeshData dock();
MeshData unknownBox();

// Scenery (SceneryMeshes.cpp).
MeshData tree(int detail = 0);
MeshData bush();
MeshData bank(int detail = 0);
MeshData rockWall(int detail = 0);
MeshData caveWall(int detail = 0);
MeshData caveCeiling();
MeshData island();

// Parts that the environments reuse, built into a caller's builder.
void laneMarkerParts(MeshBuilder& b);
void islandParts(MeshBuilder& b);

// Whole environments, each a backdrop for a course area about 800 m across
// (EnvironmentMeshes.cpp).
MeshData forestEnvironment(int detail = 0);
MeshData caveEnvironment(int detail = 0);
MeshData seaEnvironment();

}  // namespace frontend::meshes
