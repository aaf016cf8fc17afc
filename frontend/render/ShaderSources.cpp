/*
 * Holds the GLSL text of the programs for meshes, water, sky and stretch, and the interface's
 * vertex stage. Shared functions are macros pasted in behind the #version line, the surface
 * lighting after the common part whose functions it calls. Preprocessor switches such as BAKED or
 * LAMP cut variants out of one source, and both stages of a program need the same switches because
 * their varyings change with them. In the scene's shaders colours are squared into linear light,
 * lit and fogged there, and turned back by `toDisplay` as the last step, so new lighting belongs
 * before that call.
 */
#include "frontend/render/ShaderSources.h"

namespace frontend::shaders {

// The light and fog colours arrive linear (squared on the CPU).
#define JETSKI_GLSL_COMMON                                                                   \
    "uniform vec3 uCameraPos;\n"                                                             \
    "uniform vec3 uSunDir;\n"                                                                \
    "uniform vec3 uSunColor;\n"                                                              \
    "uniform vec3 uSkyAmbient;\n"                                                            \
    "uniform vec3 uGroundAmbient;\n"                                                         \
    "uniform vec3 uFogColor;\n"                                                              \
    "uniform float uFogDensity;\n"                                                           \
    "uniform vec3 uLampPos;\n"                                                               \
    "uniform vec3 uLampColor;\n"                                                             \
    "uniform float uLampRange;\n"                                                            \
    "vec3 toLinear(vec3 c) { return c * c; }\n"                                              \
    "float pow40(float x) {\n"                                                               \
    "    float x2 = x * x, x4 = x2 * x2, x8 = x4 * x4;\n"                                    \
    "    return x8 * x8 * x8 * x8 * x8;\n"                                                   \
    "}\n"                                                                                    \
    "float pow60(float x) {\n"                                                               \
    "    float x2 = x * x, x4 = x2 * x2, x8 = x4 * x4, x16 = x8 * x8;\n"                     \
    "    return x16 * x16 * x16 * x8 * x4;\n"                                                \
    "}\n"                                                                                    \
    "vec3 toDisplay(vec3 c) { return sqrt(clamp(c * 1.1 / (1.0 + 0.12 * c), 0.0, 1.0)); }\n" \
                                                                                             \
    "vec3 applyFog(vec3 color, vec3 world) {\n"                                              \
    "    float d = length(world - uCameraPos) * uFogDensity;\n"                              \
    "    return mix(color, uFogColor, clamp(1.0 - exp(-d * d), 0.0, 1.0));\n"                \
    "}\n"                                                                                    \
    "vec3 lampLight(vec3 n, vec3 world) {\n"                                                 \
    "    vec3 toLamp = uLampPos - world;\n"                                                  \
    "    float d = length(toLamp);\n"                                                        \
    "    float fall = clamp(1.0 - d / uLampRange, 0.0, 1.0);\n"                              \
    "    return uLampColor * fall * fall * max(dot(n, toLamp / max(d, 1e-3)), 0.0);\n"       \
    "}\n"

// How a mesh's surface is lit, shared by both stages: baked scenery and matte meshes are lit
// at their corners, glossy and painted ones at each pixel. The colours come in linear; the result goes before fog.
#define JETSKI_GLSL_SURFACE                                                                            \
    "uniform float uSpecular;\n"                                                                       \
    "uniform float uEmissive;\n"                                                                       \
    "uniform float uHasWater;\n"                                                                       \
    "uniform float uWaterLevel;\n"                                                                     \
    "uniform vec3 uWaterDeep;\n"                                                                       \
    "vec3 litSurface(vec3 albedo, vec3 n, vec3 world) {\n"                                             \
    "    vec3 v = normalize(uCameraPos - world);\n"                                                    \
    "    float ndl = max(dot(n, uSunDir), 0.0);\n"                                                     \
    "    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);\n"                          \
    "    float shine = pow40(max(dot(n, normalize(uSunDir + v)), 0.0)) * uSpecular * ndl;\n"           \
    "    float edge = 1.0 - max(dot(n, v), 0.0);\n"                                                    \
    "    float rim = edge * edge * edge;\n"                                                            \
    "    vec3 color = albedo * (ambient * (1.0 + 0.3 * rim) + uSunColor * ndl) + uSunColor * shine;\n" \
    "    color += albedo * uEmissive;\n"                                                               \
    "#if LAMP\n"                                                                                       \
    "    color += albedo * lampLight(n, world);\n"                                                     \
    "#endif\n"                                                                                         \
    "    if (uHasWater > 0.5 && world.y < uWaterLevel) {\n"                                            \
    "        // Seen through the surface: darker and bluer with depth.\n"                              \
    "        float depth = clamp((uWaterLevel - world.y) * 0.8, 0.0, 1.0);\n"                          \
    "        color = mix(color, uWaterDeep * 0.5, depth * 0.75);\n"                                    \
    "    }\n"                                                                                          \
    "    return color;\n"                                                                              \
    "}\n"

// BAKED is tested first, then MATTE with DEEP, then MATTE, and what remains is lit per pixel.
// Attributes 0 to 2 are common to all variants; 3 to 8 exist only without BAKED, where 4 to 7 are
// the columns of the instance's matrix. A normal goes through the cross products of those columns:
// with x scaled by 2, (1, 1, 0) becomes (1, 2, 0), still square to the stretched surface. A
// mirroring matrix turns the products inward, which the sign of the determinant undoes. The result
// is not of unit length, so whoever lights with it must normalize it first.
const char* const kMeshVertex = "#version 330 core\n" JETSKI_GLSL_COMMON JETSKI_GLSL_SURFACE R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
#if !BAKED
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iTint;
#endif
uniform mat4 uViewProj;
#if BAKED
out vec3 vLit;
#elif MATTE && DEEP
out vec3 vLit;  // fogged as well: seen only through the water; drawn opaque only
#elif MATTE
out vec3 vWorld;
out vec3 vLitLinear;  // before the fog
out float vAlpha;
#else
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vTint;
#endif
void main() {
#if BAKED
    // Baked scenery is in world space, tinted as it was baked: nothing to fetch per instance.
    // Its surfaces are cut into facets a metre or two across, so lighting them at the corners
    // looks the same as at every pixel, and their pixels (most of a cave's screen) only blend.
    vLit = toDisplay(applyFog(litSurface(toLinear(aColor.rgb), normalize(aNormal), aPosition), aPosition));
    gl_Position = uViewProj * vec4(aPosition, 1.0);
#else
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Normals through the cofactor matrix: right under any scale, cheaper than an inverse.
    vec3 c0 = model[0].xyz;
    vec3 c1 = model[1].xyz;
    vec3 c2 = model[2].xyz;
    vec3 n = cross(c1, c2) * aNormal.x + cross(c2, c0) * aNormal.y + cross(c0, c1) * aNormal.z;
    n *= sign(dot(c0, cross(c1, c2)));
#if MATTE && DEEP
    // Ground deep under the water shows through it at under a fifth, tinted to the water's
    // deep colour: the fog's error between its corners is lost there.
    vLit = toDisplay(applyFog(litSurface(toLinear(aColor.rgb * iTint.rgb), normalize(n), world.xyz), world.xyz));
#elif MATTE
    vWorld = world.xyz;
    // Lit at the corners like baked scenery, but fogged at each pixel: an environment's
    // ground runs in triangles up to hundreds of metres long.
    vLitLinear = litSurface(toLinear(aColor.rgb * iTint.rgb), normalize(n), vWorld);
    vAlpha = iTint.a;
#else
    vWorld = world.xyz;
    vNormal = n;
    vColor = aColor;
    vUv = aUv;
    vTint = iTint;
#endif
    gl_Position = uViewProj * world;
#endif
}
)";

// The inputs mirror the vertex stage's outputs variant by variant, so the two change together. In
// the last variant the vertex colour's alpha is no opacity but a mask: above 0.5 the paint texture
// replaces the colour, while the opacity comes from the tint. The tint multiplies before the
// squaring, so a tint of 0.5 leaves a quarter of the linear light. Interpolation changes a
// normal's length, hence the normalize here. Fog mixes before `toDisplay`, in linear light: at a
// density of 0.01, a point 100 m away has d = 1 and is 1 - exp(-1), about 63 %, fog.
const char* const kMeshFragment = "#version 330 core\n" JETSKI_GLSL_COMMON JETSKI_GLSL_SURFACE R"(
out vec4 fragColor;
#if BAKED
in vec3 vLit;
void main() { fragColor = vec4(vLit, 1.0); }
#elif MATTE && DEEP
in vec3 vLit;
void main() { fragColor = vec4(vLit, 1.0); }
#elif MATTE
in vec3 vWorld;
in vec3 vLitLinear;
in float vAlpha;
void main() { fragColor = vec4(toDisplay(applyFog(vLitLinear, vWorld)), vAlpha); }
#else
uniform sampler2D uPaint;
uniform float uPainted;  // the first frame draws unpainted groups with this program too
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vTint;
void main() {
    vec3 base = vColor.rgb;
#if PAINTED
    if (uPainted > 0.5 && vColor.a > 0.5) base = texture(uPaint, vUv).rgb;
#endif
    vec3 albedo = toLinear(base * vTint.rgb);
    fragColor = vec4(toDisplay(applyFog(litSurface(albedo, normalize(vNormal), vWorld), vWorld)), vTint.a);
}
#endif
)";

// The wake's foam map: its size in metres and the slope its blue and alpha channels stand for.
#define JETSKI_GLSL_FOAM         \
    "#define FOAM_METRES 64.0\n" \
    "#define FOAM_MAX_SLOPE 0.5\n"
// Shader text cannot read a C++ constant, so the numbers stand twice and a change to only one of
// them stops the build here. The water shader uses them to place and decode the map: a point 16 m
// from the origin reads at 16 / 64 = 0.25, and a slope byte of 127 gives 127 / 255 * 255 / 127 - 1
// = 0, exactly flat. Byte 0 stands for a slope of -0.5 and byte 254 for +0.5. Whatever paints the
// map has to use 127 as its level value, or still water would tilt.
static_assert(kFoamMetres == 64.0f && kFoamMaxSlope == 0.5f, "JETSKI_GLSL_FOAM spells the same numbers");

// The wave map: the tile it repeats over and the slopes its bytes stand for.
#define JETSKI_GLSL_WAVE_MAP          \
    "#define WAVE_TILE_METRES 64.0\n" \
    "#define SWELL_MAX_SLOPE 0.25\n"  \
    "#define RIPPLE_MAX_SLOPE 0.165\n"
// Both slopes scale bytes that the water shader first spreads over -1 to 1, so byte 0 of a swell
// channel is a slope of -0.25 and byte 255 one of +0.25. The swell sits in the map's red and
// green, the ripples in blue and alpha. They are kept apart because they fade over different
// distances: at 52.5 m, halfway from 15 to 90, the ripples are down to half while the swell is
// still whole. A point at 80 m reads at 80 / 64 = 1.25, so the texture must repeat.
static_assert(kSwellMaxSlope == 0.25f && kRippleMaxSlope == 0.165f, "JETSKI_GLSL_WAVE_MAP spells the same numbers");

// The water is flat: its waves are only in its normals, read from the wave map for each
// pixel, so a coarse grid carries it and the vertices only work out what changes smoothly
// over it (fog, fades).
const char* const kWaterVertex = "#version 330 core\n" JETSKI_GLSL_COMMON R"(
layout(location = 0) in vec2 aGrid;
uniform mat4 uViewProj;
uniform vec2 uCenter;
uniform float uWaterLevel;
out vec3 vWorld;
out vec3 vFade;  // waves, ripples, fog
void main() {
    vec2 xz = aGrid + uCenter;
    vWorld = vec3(xz.x, uWaterLevel, xz.y);
    float dist = length(vWorld - uCameraPos);
    float fog = dist * uFogDensity;
    vFade = vec3(1.0 - smoothstep(60.0, 260.0, dist), 1.0 - smoothstep(15.0, 90.0, dist),
                 clamp(1.0 - exp(-fog * fog), 0.0, 1.0));
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

// Swell, ripples and wake add up as slopes, and only the sum becomes a normal, (-x, 1, -y)
// normalized. Seen from straight above, `fresnel` is 0.02 and alpha about 0.82; at a grazing angle
// they reach 0.72 and 0.95, so the water closes as it mirrors more. Foam comes after the wake's
// shade, so the shade does not darken it, and it raises `fresnel` to make itself opaque. A foam
// value of 0.5 passes the smoothstep as 0.5 and covers 45 %. Where the map is clear, both FOAM
// variants must give the same colour, or a seam would show between them.
const char* const kWaterFragment = "#version 330 core\n" JETSKI_GLSL_FOAM JETSKI_GLSL_WAVE_MAP JETSKI_GLSL_COMMON R"(
// Colours in linear light, worked out once a frame on the CPU: a software rasteriser would
// square every uniform colour again for every pixel.
uniform vec3 uBodyDeep;     // the water's body, lit
uniform vec3 uBodyShallow;
uniform vec3 uSkyLow;       // the reflected sky at the horizon and overhead
uniform vec3 uSkyHigh;
uniform vec3 uGlitter;      // the sun's reflection at full strength
uniform vec3 uFoamColor;
uniform vec3 uFogLinear;
uniform vec3 uLampWater;    // the water's body under the lamp
uniform vec3 uLampLinear;   // the lamp's colour
uniform sampler2D uFoam;
uniform vec2 uFoamOrigin;
uniform sampler2D uWaveMap;
in vec3 vWorld;
in vec3 vFade;
out vec4 fragColor;
void main() {
    vec2 p = vWorld.xz;
    vec3 v = normalize(uCameraPos - vWorld);
    // The wake: foam, the shade under the hulls and the swell of the rings, one texel.
    vec4 waves = texture(uWaveMap, p * (1.0 / WAVE_TILE_METRES)) * 2.0 - 1.0;
#if FOAM
    vec4 wake = texture(uFoam, (p - uFoamOrigin) / FOAM_METRES);  // the rim is clear: nothing beyond it
    vec2 grad = waves.xy * (SWELL_MAX_SLOPE * vFade.x) + waves.zw * (RIPPLE_MAX_SLOPE * vFade.y) +
                (wake.ba * (255.0 / 127.0) - 1.0) * FOAM_MAX_SLOPE;
#else
    // Beyond the painted wake the map is clear: no foam, no shade, a flat slope.
    vec2 grad = waves.xy * (SWELL_MAX_SLOPE * vFade.x) + waves.zw * (RIPPLE_MAX_SLOPE * vFade.y);
#endif
    vec3 n = normalize(vec3(-grad.x, 1.0, -grad.y));
    float facing = max(dot(n, v), 0.0);
    float grazing = 1.0 - facing;
    float g2 = grazing * grazing;
    float fresnel = 0.02 + 0.7 * g2 * g2 * grazing;
    vec3 r = reflect(-v, n);
    vec3 sky = mix(uSkyLow, uSkyHigh, clamp(r.y * 2.5 + 0.25, 0.0, 1.0));
    vec3 color = mix(mix(uBodyDeep, uBodyShallow, facing * facing * 0.6), sky, fresnel);
#if LAMP
    // The lamp lights the water and glints in it; the cave's sun is too dim to.
    vec3 toLamp = uLampPos - vWorld;
    float lampDistance = length(toLamp);
    toLamp /= max(lampDistance, 1e-3);
    float fall = clamp(1.0 - lampDistance / uLampRange, 0.0, 1.0);
    vec3 lamp = uLampLinear * fall;
    color += lamp * (fall * max(dot(n, toLamp), 0.0) * uLampWater + pow60(max(dot(r, toLamp), 0.0)));
#else
    // Sun glitter: a sharp glint and a broad sheen, by squarings.
    float s = max(dot(r, uSunDir), 0.0);
    s *= s; s *= s; s *= s;
    float s64 = s * s; s64 *= s64; s64 *= s64;
    float s2048 = s64 * s64; s2048 *= s2048; s2048 *= s2048; s2048 *= s2048; s2048 *= s2048;
    color += uGlitter * (s2048 * 0.9 + s64 * 0.1);
#endif
#if FOAM
    color *= 1.0 - 0.45 * wake.g;
    // Foam: the map is softer than the rings, so a lower threshold.
    float foam = smoothstep(0.25, 0.75, wake.r);
    vec3 foamColor = uFoamColor;
#if LAMP
    foamColor += lamp * (fall * max(toLamp.y, 0.0) * 0.25);
#endif
    color = mix(color, foamColor, foam * 0.9);
    fresnel = max(fresnel, foam);
#endif
    float alpha = mix(0.82, 1.0, fresnel);
    fragColor = vec4(toDisplay(mix(color, uFogLinear, vFade.z)), alpha);
}
)";

// The sky is a dome of directions around the camera, finer toward the horizon, at the far
// plane: its gradient, the glow around the sun and where each ray meets the clouds change
// smoothly over it, so they are worked out at its corners; a pixel reads the clouds once and
// mixes. The sun's disc, too sharp for the corners, is drawn only while it is in view.
const char* const kSkyVertex = "#version 330 core\n" JETSKI_GLSL_COMMON R"(
layout(location = 0) in vec3 aDir;  // a point of the dome, one metre from the camera
uniform mat4 uSkyViewProj;          // the camera's turn and projection, without its position
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
out vec3 vColor;  // linear: the gradient and the sun's glow
out vec4 vCloud;  // where the ray meets the clouds, xy / z; w: how far they thin out
#if SUN_DISC
out vec3 vDir;
#endif
void main() {
    float up = max(aDir.y, 0.0);
    float toSun = max(dot(aDir, uSunDir), 0.0);
    float s2 = toSun * toSun;
    float s8 = s2 * s2 * s2 * s2;
    vColor = mix(uSkyHorizon, uSkyZenith, sqrt(up)) + uSunColor * (s8 * s2 * 0.18);
    // The clouds thin out towards the horizon and are gone below it.
    vCloud = vec4(aDir.xz * 0.12, up + 0.08, smoothstep(0.01, 0.2, aDir.y));
#if SUN_DISC
    vDir = aDir;
#endif
    gl_Position = (uSkyViewProj * vec4(aDir, 1.0)).xyww;
}
)";

// The direction is normalized again because it shortens between the dome's corners, and the disc's
// 1024th power magnifies that: 0.999 would already fall to about 0.36. The clouds' position is
// divided by z per pixel, after interpolation; z is at least 0.08, so the division holds at and
// below the horizon too. With a cover of 0.4 the clouds set in between 0.6 and 0.9 of the
// texture's value: 0.75 gives 0.5, then 0.425 after the factor 0.85 where they are not thinned
// out. They are mixed in after the sun, so they veil its disc.
const char* const kSkyFragment = "#version 330 core\n" JETSKI_GLSL_COMMON R"(
uniform float uCloudCover;
uniform vec2 uCloudDrift;  // how far the clouds have moved, in texture units
uniform vec3 uCloudLight;  // the light on them, linear
uniform sampler2D uClouds; // both octaves of the clouds in one texel
in vec3 vColor;
in vec4 vCloud;
#if SUN_DISC
in vec3 vDir;
#endif
out vec4 fragColor;
void main() {
    vec3 color = vColor;
#if SUN_DISC
    float toSun = max(dot(normalize(vDir), uSunDir), 0.0);
    float s8 = toSun * toSun;
    s8 *= s8; s8 *= s8;
    float s64 = s8 * s8 * s8 * s8 * s8 * s8 * s8 * s8;
    float s512 = s64 * s64 * s64 * s64 * s64 * s64 * s64 * s64;
    color += uSunColor * (s512 * s512 * 6.0);
#endif
    // No branch for the clouds: the rasteriser would shade both sides anyway.
    float c = texture(uClouds, vCloud.xy / vCloud.z + uCloudDrift).r;
    float cover = smoothstep(1.0 - uCloudCover, 1.3 - uCloudCover, c) * vCloud.w;
    vec3 cloud = mix(vec3(0.75, 0.78, 0.85), vec3(1.0), c) * uCloudLight;
    color = mix(color, cloud, cover * 0.85);
    fragColor = vec4(toDisplay(color), 1.0);
}
)";

// Positions come in window pixels, counted from the top left corner with y downwards, and the y
// term is turned over to suit GL: in a 1920x1080 window (480, 270) becomes (-0.5, 0.5). `vShape`
// is flat, so a triangle takes it from a single one of its corners; all three should carry the
// same `aShape`, while `aLocal` and `aColor` may differ and blend across. Every vertex gets the
// same depth, so depth cannot sort the interface and what overlaps depends on the order of
// drawing. A fragment stage for it must declare these three varyings alike.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform vec2 uWindow;
// The interface lies flat on the screen (w is 1): interpolated straight across it, its values
// are the same, and llvmpipe skips correcting each value for perspective at every pixel.
noperspective out vec2 vLocal;
noperspective out vec4 vColor;
flat out vec4 vShape;
void main() {
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    gl_Position = vec4(aPosition.x / uWindow.x * 2.0 - 1.0, 1.0 - aPosition.y / uWindow.y * 2.0, 0.0, 1.0);
}
)";

// The scaled scene's picture over the game area, filtered as a linear blit would: one
// triangle over the area, each pixel reading the corner drawn where its centre falls.
const char* const kStretchVertex = R"(#version 330 core
void main() {
    gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);
}
)";

// `gl_FragCoord` counts from the window's corner, not the viewport's, so the area's origin has to
// come off first. Take an area 800 pixels wide at x = 100, showing a picture of 400 texels in a
// storage of 800: `uPerPixel.x` is 400 / 800 / 800 = 0.000625. The first pixel's centre, 100.5,
// falls on texel position 0.25, left of the first texel's centre, where clamping repeats that
// texel. The last, 899.5, falls on 399.75 and blends texel 399 with texel 400, which is outside
// the picture and must hold a copy of its edge.
const char* const kStretchFragment = R"(#version 330 core
uniform sampler2D uScene;
uniform vec2 uOrigin;    // the area's lower left corner in the window, pixels
uniform vec2 uPerPixel;  // texture units per window pixel
out vec4 fragColor;
void main() {
    fragColor = texture(uScene, (gl_FragCoord.xy - uOrigin) * uPerPixel);
}
)";

}  // namespace frontend::shaders
