// The user interface's fragment shader: glyphs from the atlas, and every panel, button and
// icon as a signed distance field in the quad's own space, so they stay sharp at any size.
// Output is premultiplied alpha. It is compiled once per family of shapes (UI_FAMILY, the
// numbers of UiFamily): a software rasteriser runs every branch of a shader for every pixel,
// so a glyph must not pay for the panels' code, nor a panel for the atlas or the icons, and
// the plain colours (5: rectangles, the insides of panels, buttons, bars and pads) pay for
// nothing but their pixels, the steering pads (6), a large part of a race HUD, only for their
// own code, and the HUD's coin and heart (7) not for the other 17 icons (3). Only the first
// frame draws text and surfaces with one program (8), to compile one fewer before it.
#include "frontend/render/ShaderSources.h"

namespace frontend::shaders {

const char* const kUiFragment = R"(#version 330 core
uniform sampler2D uAtlas;
noperspective in vec2 vLocal;
noperspective in vec4 vColor;
flat in vec4 vShape;
out vec4 fragColor;
float px;  // screen pixels per icon unit

float dot2(vec2 v) { return dot(v, v); }
float sdBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float sdSegment(vec2 p, vec2 a, vec2 b, float r) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - r;
}
float sdTriangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
float sdHeart(vec2 p) {
    p.x = abs(p.x);
    if (p.y + p.x > 1.0) return sqrt(dot2(p - vec2(0.25, 0.75))) - sqrt(2.0) / 4.0;
    return sqrt(min(dot2(p - vec2(0.0, 1.0)), dot2(p - 0.5 * max(p.x + p.y, 0.0)))) * sign(p.x - p.y);
}
float sdStar5(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0, 1);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
// Lays a colour over c where the distance (in icon units) is inside; premultiplied.
void paint(inout vec4 c, float d, vec3 color, float alpha) {
    float cover = clamp(0.5 - d * px, 0.0, 1.0) * alpha;
    c = vec4(color * cover, cover) + c * (1.0 - cover);
}
void outlined(inout vec4 c, float d, vec3 color) {
    paint(c, d - 0.09, vec3(0.05, 0.06, 0.1), 0.75);
    paint(c, d, color, 1.0);
}

#if UI_FAMILY == 3 || UI_FAMILY == 7
float arrowRight(vec2 u) {
    return min(sdSegment(u, vec2(-0.65, 0.0), vec2(0.2, 0.0), 0.14),
               sdTriangle(u, vec2(0.0, 0.6), vec2(0.75, 0.0), vec2(0.0, -0.6)) - 0.04);
}
float speaker(vec2 u) {
    float body = sdBox(u - vec2(-0.55, 0.0), vec2(0.17, 0.24), 0.04);
    float cone = sdTriangle(u, vec2(-0.55, 0.0), vec2(0.0, 0.62), vec2(0.0, -0.62)) - 0.03;
    return min(body, cone);
}

vec4 icon(int shape, vec2 u) {
    vec4 c = vec4(0.0);
#if UI_FAMILY == 7  // the race HUD's counters
    if (shape == 9) {  // coin
        float r = length(u);
        outlined(c, r - 0.92, vec3(0.85, 0.55, 0.08));
        paint(c, r - 0.76, vec3(1.0, 0.8, 0.2), 1.0);
        paint(c, abs(r - 0.6) - 0.035, vec3(1.0, 0.92, 0.55), 1.0);
        paint(c, sdStar5(u, 0.42, 0.45), vec3(1.0, 0.93, 0.6), 1.0);
    } else if (shape == 10) {  // health: a heart
        vec2 p = (u + vec2(0.0, 0.98)) * 0.55;
        float heart = sdHeart(p) / 0.55;
        outlined(c, heart, vec3(0.9, 0.12, 0.18));
        paint(c, length(u - vec2(-0.38, 0.38)) - 0.14, vec3(1.0, 0.6, 0.6), 0.8);
    }
#else
    if (shape == 7) {  // lock
        float shackle = u.y > 0.15 ? abs(length(u - vec2(0.0, 0.15)) - 0.36) - 0.1 : max(abs(abs(u.x) - 0.36) - 0.1, -u.y);
        outlined(c, min(shackle, 1.0), vec3(0.78, 0.8, 0.86));
        float body = sdBox(u - vec2(0.0, -0.38), vec2(0.62, 0.44), 0.12);
        outlined(c, body, vec3(1.0, 0.76, 0.18));
        paint(c, body + 0.12, vec3(1.0, 0.84, 0.34), 0.6);
        float hole = min(length(u - vec2(0.0, -0.28)) - 0.12, sdBox(u - vec2(0.0, -0.5), vec2(0.05, 0.16), 0.03));
        paint(c, hole, vec3(0.2, 0.12, 0.05), 1.0);
    } else if (shape == 8) {  // hand, pointing up
        vec3 skin = vec3(1.0, 0.8, 0.62);
        float palm = sdBox(u - vec2(0.08, -0.4), vec2(0.4, 0.34), 0.17);
        float index = sdSegment(u, vec2(-0.14, -0.2), vec2(-0.14, 0.78), 0.14);
        float fingers = min(sdSegment(u, vec2(0.12, -0.1), vec2(0.12, 0.1), 0.13), sdSegment(u, vec2(0.36, -0.16), vec2(0.36, 0.02), 0.12));
        float thumb = sdSegment(u, vec2(-0.3, -0.5), vec2(-0.58, -0.12), 0.13);
        float hand = min(min(palm, index), min(fingers, thumb));
        outlined(c, hand, skin);
        paint(c, sdBox(u - vec2(0.08, -0.88), vec2(0.38, 0.12), 0.04), vec3(0.15, 0.45, 0.9), 1.0);
    } else if (shape == 11) {  // warning
        float tri = sdTriangle(u, vec2(-0.95, -0.8), vec2(0.0, 0.88), vec2(0.95, -0.8)) - 0.06;
        paint(c, tri, vec3(0.08), 1.0);
        paint(c, tri + 0.13, vec3(1.0, 0.78, 0.08), 1.0);
        paint(c, min(sdSegment(u, vec2(0.0, 0.38), vec2(0.0, -0.18), 0.09), length(u - vec2(0.0, -0.46)) - 0.1), vec3(0.08), 1.0);
    } else if (shape == 12) {  // star
        outlined(c, sdStar5(u, 0.95, 0.45) - 0.02, vec3(1.0, 0.82, 0.15));
    } else if (shape >= 13 && shape <= 16) {  // arrows
        vec2 p = shape == 13 ? vec2(-u.x, u.y) : shape == 15 ? vec2(u.y, -u.x) : shape == 16 ? vec2(-u.y, u.x) : u;
        outlined(c, arrowRight(p), vec3(1.0));
    } else if (shape == 17) {  // pause
        outlined(c, min(sdBox(u - vec2(-0.3, 0.0), vec2(0.15, 0.6), 0.05), sdBox(u - vec2(0.3, 0.0), vec2(0.15, 0.6), 0.05)), vec3(1.0));
    } else if (shape == 18) {  // play
        outlined(c, sdTriangle(u, vec2(-0.45, -0.62), vec2(0.68, 0.0), vec2(-0.45, 0.62)) - 0.06, vec3(1.0));
    } else if (shape == 19) {  // home
        float roof = sdTriangle(u, vec2(-0.85, 0.05), vec2(0.0, 0.82), vec2(0.85, 0.05)) - 0.03;
        float walls = sdBox(u - vec2(0.0, -0.38), vec2(0.56, 0.42), 0.03);
        float door = sdBox(u - vec2(0.0, -0.55), vec2(0.15, 0.26), 0.03);
        outlined(c, max(min(roof, walls), -door), vec3(1.0));
    } else if (shape == 20) {  // restart: an open ring with an arrowhead
        float ring = abs(length(u) - 0.56) - 0.13;
        vec2 nA = vec2(-0.34, 0.94);
        vec2 nB = vec2(0.94, -0.34);
        float gap = max(dot(u, nA), dot(u, nB));
        float head = sdTriangle(u, vec2(0.2, 0.32), vec2(0.78, 0.62), vec2(0.6, 0.02)) - 0.02;
        outlined(c, min(max(ring, -gap), head), vec3(1.0));
    } else if (shape == 21 || shape == 22) {  // sound on / off
        float d = speaker(u);
        if (shape == 21) {
            float waves = min(abs(length(u - vec2(-0.1, 0.0)) - 0.42) - 0.07, abs(length(u - vec2(-0.1, 0.0)) - 0.72) - 0.07);
            d = min(d, max(waves, abs(u.y) - u.x * 1.1));
        } else {
            d = min(d, min(sdSegment(u, vec2(0.25, -0.32), vec2(0.85, 0.32), 0.1), sdSegment(u, vec2(0.25, 0.32), vec2(0.85, -0.32), 0.1)));
        }
        outlined(c, d, vec3(1.0));
    } else if (shape == 23) {  // check
        outlined(c, min(sdSegment(u, vec2(-0.62, 0.02), vec2(-0.18, -0.45), 0.14), sdSegment(u, vec2(-0.18, -0.45), vec2(0.66, 0.52), 0.14)), vec3(1.0));
    } else if (shape == 24) {  // close
        outlined(c, min(sdSegment(u, vec2(-0.55), vec2(0.55), 0.14), sdSegment(u, vec2(-0.55, 0.55), vec2(0.55, -0.55), 0.14)), vec3(1.0));
    } else if (shape == 25) {  // share
        vec2 a = vec2(0.45, 0.52), b = vec2(-0.45, 0.0), e = vec2(0.45, -0.52);
        float d = min(min(length(u - a), length(u - b)), length(u - e)) - 0.22;
        d = min(d, min(sdSegment(u, a, b, 0.07), sdSegment(u, b, e, 0.07)));
        outlined(c, d, vec3(1.0));
    }
#endif
    return c;
}

#endif
#if UI_FAMILY == 4
float hash1(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

// Pictures of the environments on the mode buttons; q spans -1..1 across, y down.
vec3 card(int shape, vec2 q, float aspect) {
    float x = q.x * aspect;
    if (shape == 29) {  // forest
        vec3 c = mix(vec3(0.45, 0.7, 0.95), vec3(0.82, 0.9, 0.95), clamp(q.y * 0.8 + 0.8, 0.0, 1.0));
        if (q.y > 0.05 + 0.1 * sin(x * 2.6 + 1.0)) c = vec3(0.22, 0.42, 0.27);
        float cell = fract(x * 1.6) - 0.5;
        float height = 0.35 + 0.25 * hash1(vec2(floor(x * 1.6), 3.0));
        float top = 0.42 - height;
        if (q.y > top && q.y < 0.48 && abs(cell) < (q.y - top) / height * 0.38) c = vec3(0.1, 0.32, 0.16) * (0.8 + 0.4 * (q.y - top));
        if (q.y > 0.5) c = mix(vec3(0.2, 0.45, 0.55), vec3(0.1, 0.3, 0.42), (q.y - 0.5) * 2.0) + 0.12 * step(0.96, sin(x * 14.0 + q.y * 40.0));
        return c;
    }
    if (shape == 30) {  // cave
        vec3 c = vec3(0.16, 0.13, 0.15);
        vec2 e = vec2(q.x / 0.78, (q.y - 0.25) / 0.95);
        if (dot(e, e) < 1.0) c = mix(vec3(0.42, 0.36, 0.4), vec3(0.2, 0.17, 0.2), length(e));
        float spike = fract(x * 2.2) - 0.5;
        float drop = 0.25 + 0.35 * hash1(vec2(floor(x * 2.2), 7.0));
        if (q.y < -0.7 + drop * (1.0 - abs(spike) * 2.2)) c = vec3(0.28, 0.24, 0.26);
        if (q.y > 0.5) c = mix(vec3(0.1, 0.38, 0.42), vec3(0.04, 0.18, 0.22), (q.y - 0.5) * 2.0) + 0.15 * step(0.97, sin(x * 12.0 + q.y * 30.0));
        return c;
    }
    // sea
    vec3 c = mix(vec3(0.25, 0.55, 0.95), vec3(0.8, 0.9, 1.0), clamp(q.y * 0.9 + 0.9, 0.0, 1.0));
    if (length(vec2(x, q.y) - vec2(aspect * 0.5, -0.45)) < 0.22) c = vec3(1.0, 0.92, 0.55);
    vec2 island = vec2(x + aspect * 0.45, q.y - 0.15);
    if (island.y < 0.0 && length(island * vec2(1.0, 2.4)) < 0.4) c = vec3(0.3, 0.55, 0.25);
    if (q.y > 0.15) c = mix(vec3(0.1, 0.45, 0.75), vec3(0.03, 0.22, 0.5), (q.y - 0.15) * 1.2) + 0.2 * step(0.95, sin(x * 10.0 + sin(q.y * 25.0) * 2.0 + q.y * 50.0));
    return c;
}

vec4 confetti(vec2 p, vec2 halfSize, float seconds) {
    float cellSize = max(halfSize.x, halfSize.y) * 0.07;
    vec2 q = vec2(p.x, p.y - seconds * cellSize * 3.0) / cellSize;
    vec2 cell = floor(q);
    float h = hash1(cell);
    if (h < 0.45) return vec4(0.0);
    vec2 local = fract(q) - 0.5 - (vec2(hash1(cell + 3.1), hash1(cell + 7.7)) - 0.5) * 0.5;
    float a = seconds * (2.0 + 3.0 * h) + h * 20.0;
    local = mat2(cos(a), -sin(a), sin(a), cos(a)) * local;
    float d = sdBox(local, vec2(0.16, 0.07 + 0.05 * sin(a * 1.3)), 0.02) * cellSize;
    vec3 palette[5] = vec3[5](vec3(1.0, 0.3, 0.3), vec3(1.0, 0.85, 0.2), vec3(0.3, 0.8, 1.0), vec3(0.4, 1.0, 0.5), vec3(0.95, 0.5, 1.0));
    float cover = clamp(0.5 - d, 0.0, 1.0);
    return vec4(palette[int(h * 97.0) % 5] * cover, cover);
}

#endif
void main() {
#if UI_FAMILY == 5  // the colour as given, premultiplied
    fragColor = vColor;
}
#else
    vec4 c = vec4(0.0);
#if UI_FAMILY == 0 || UI_FAMILY == 8  // text (8: the first frame's text and surfaces together)
    if (UI_FAMILY == 0 || vShape.x < 0.5) {
        float a = texture(uAtlas, vLocal).r * vColor.a;
        fragColor = vec4(vColor.rgb * a, a);
        return;
    }
#endif
#if UI_FAMILY != 0
    int shape = int(vShape.x + 0.5);
    vec2 halfSize = vShape.yz;
    float radius = vShape.w;
    vec2 p = vLocal * halfSize;  // pixels from the centre, y down
#endif
#if UI_FAMILY == 1 || UI_FAMILY == 8  // surfaces: panels, buttons, bars, flat areas and their soft shadows
    // One box distance for all of them: a pixel pays for it once.
    bool shadow = shape == 6;
    float boxRadius = shadow || shape == 1 ? radius : min(radius, min(halfSize.x, halfSize.y));
    float d = sdBox(p, shadow ? halfSize - radius : halfSize, boxRadius);
    px = 1.0;
    if (shadow) {
        float a = (1.0 - smoothstep(-radius, radius, d)) * 0.45;
        c = vec4(vec3(0.0), a);
    } else if (shape == 1) {
        c = vec4(1.0);
        if (radius > 0.0) {
            c = vec4(0.0);
            paint(c, d, vec3(1.0), 1.0);
        }
    } else {
        float t = vLocal.y * 0.5 + 0.5;  // 0 top, 1 bottom
        vec3 fill = shape == 2 ? vec3(mix(1.08, 0.88, t)) : vec3(mix(1.18, 0.86, t));
        if (shape == 3 && p.y > halfSize.y - min(8.0, halfSize.y * 0.25)) fill *= 0.72;  // the button's lip
        if (shape == 26) fill = vec3(mix(1.25, 0.85, t));
        float border = shape == 3 ? 2.5 : 3.0;
        paint(c, d, fill * 0.55, 1.0);
        paint(c, d + border, fill, 1.0);
        if (shape != 26) paint(c, max(d + border, p.y + halfSize.y - border - 4.0), vec3(1.35), 0.3);
    }
#elif UI_FAMILY == 6  // steering pads: a translucent touch area with a light rim
    px = 1.0;
    float d = sdBox(p, halfSize, min(halfSize.x, halfSize.y) * 0.3);
    paint(c, d, vec3(1.0), 1.0);
    paint(c, max(d + 4.0, -(d + 9.0)), vec3(2.2), 0.5);
#elif UI_FAMILY == 2  // rims: colour chips, circles, the focus ring
    if (shape == 4) {
        px = 1.0;
        paint(c, length(p) - min(halfSize.x, halfSize.y), vec3(1.0), 1.0);
    } else if (shape == 5) {
        float d = sdBox(p, halfSize - 12.0, radius);
        float ring = clamp(3.5 - abs(d), 0.0, 1.0);
        float glow = exp(-max(d, 0.0) / 6.0) * (d > 0.0 ? 0.75 : 0.0);
        float a = max(ring, glow);
        c = vec4(vec3(a), a);
    } else {  // 28, swatch: a colour chip
        px = 1.0;
        float d = sdBox(p, halfSize, min(halfSize.x, halfSize.y) * 0.3);
        paint(c, d, vec3(0.05), 0.8);
        paint(c, d + 2.0, vec3(1.0), 1.0);
        paint(c, d + 7.0, vColor.rgb, 1.0);
        fragColor = c * vColor.a;  // the rim stays white whatever the swatch's colour
        return;
    }
#elif UI_FAMILY == 3 || UI_FAMILY == 7  // icons (7: the coin and the heart)
    float s = min(halfSize.x, halfSize.y);
    px = s;
    c = icon(shape, vec2(p.x, -p.y) / s);
#elif UI_FAMILY == 4  // pictures
    if (shape >= 29 && shape <= 31) {
        px = 1.0;
        float d = sdBox(p, halfSize, min(min(halfSize.x, halfSize.y) * 0.12, 24.0));
        paint(c, d, vec3(0.04), 0.9);
        paint(c, d + 3.0, card(shape, vLocal, halfSize.x / halfSize.y), 1.0);
    } else if (shape == 32) {
        c = confetti(p, halfSize, vShape.w);
        fragColor = c * vColor.a;
        return;
    }
#endif
    fragColor = vec4(c.rgb * vColor.rgb, c.a) * vColor.a;
}
#endif
)";

}  // namespace frontend::shaders
