#pragma once
// The generators behind MeshLibrary, grouped by what they draw. Sizes are in metres, forward
// is +Z, up is +Y, and an object's origin sits where the scene would stand it (the waterline
// for floating things, the ground for trees).
#include "frontend/render/MeshBuilder.h"
#include "frontend/render/MeshData.h"

namespace frontend::meshes {

// Vehicles (VehicleMeshes.cpp): hull paintable, seat, bars and rider not.
MeshData jetski(int model);

// Course pieces (CourseMeshes.cpp).
MeshData gate();
MeshData finishArch();
MeshData coin();
MeshData rock();
MeshData log();
MeshData buoy();
MeshData barrel();
MeshData laneMarker();
MeshData crate();
MeshData turntable();
MeshData dock();
MeshData unknownBox();

// Scenery (SceneryMeshes.cpp).
MeshData tree();
MeshData bush();
MeshData bank();
MeshData rockWall();
MeshData caveCeiling();
MeshData island();

// Parts that the environments reuse, built into a caller's builder.
void laneMarkerParts(MeshBuilder& b);
void islandParts(MeshBuilder& b);

// Whole environments, each a backdrop for a course area about 800 m across
// (EnvironmentMeshes.cpp).
MeshData forestEnvironment();
MeshData caveEnvironment();
MeshData seaEnvironment();

}  // namespace frontend::meshes
