#pragma once
// How the renderer draws, as the window or a benchmark chooses: the resolution of the 3D
// scene (the user interface is always drawn at the window's full resolution), and which passes
// run, so a profile can take the frame apart pass by pass.
namespace frontend {

struct RenderSettings {
    static constexpr float kMinSceneScale = 0.5f;
    float sceneScale = 1.0f;  // 3D scene pixels per window pixel along each axis, 0.5 to 1
    bool meshes = true;
    bool water = true;
    bool sky = true;
    bool ui = true;
    // The scale follows the frame rate: the smaller scene target is kept ready at the largest
    // size, so a change of scale makes nothing in its frame.
    bool scaleMayChange = false;
    // The water reads the wakes' map only in the cells of its grid the wakes reach (off: in
    // every cell, the same picture at a higher cost; for comparing the two).
    bool waterByCells = true;
    // The interface draws the plain insides of its surfaces, and of the soft shadows under
    // them, with one cheap quad each (off: every surface whole over its whole shadow, the same
    // picture at a higher cost; for comparing the two).
    bool uiPlainInsides = true;
    // The scene is not drawn where the interface paints over it at full cover (off: drawn
    // there too, the same picture at a higher cost; for comparing the two).
    bool opaqueCover = true;
    // Ground deep under the water, which shows through it only faintly, is fogged at its
    // corners (off: at each pixel like the ground above the water, a picture at most a step
    // of 255 away at a higher cost; for comparing the two).
    bool deepGroundAtCorners = true;
};

}  // namespace frontend
