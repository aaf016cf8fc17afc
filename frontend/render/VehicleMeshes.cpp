// The three jet skis: a lofted hull (paintable) with seat, bars and a seated rider. Nose at +Z,
// origin on the waterline under the seat.
#include <cmath>
#include <vector>

#include "frontend/render/MeshGenerators.h"
#include "frontend/render/MeshShapes.h"

namespace frontend::meshes {
namespace {

struct HullStyle {
    glm::vec3 paint;  // the hull's colour when the scene gives it no material
    float length;
    float halfWidth;
    float keelDepth;
    float deckHeight;
    float crown;     // rise of the deck's centre line
    float cowl;      // extra height of the bow in front of the bars
    float bowTaper;  // larger: sharper nose
    float seatLength;
    glm::vec3 seatColor;
    glm::vec3 trimColor;
    glm::vec3 suitColor;
    glm::vec3 helmetColor;
};

const HullStyle kStyles[3] = {
    // Classic: rounded, raised bow cowl.
    {{0.9f, 0.15f, 0.12f},
     3.1f,
     0.58f,
     0.28f,
     0.38f,
     0.10f,
     0.16f,
     1.6f,
     0.85f,
     {0.12f, 0.12f, 0.14f},
     {0.85f, 0.85f, 0.88f},
     {0.10f, 0.18f, 0.45f},
     {0.95f, 0.80f, 0.10f}},
    // Sport: long, low and sharp, with stern fins.
    {{1.0f, 0.8f, 0.1f},
     3.35f,
     0.52f,
     0.22f,
     0.30f,
     0.06f,
     0.06f,
     2.6f,
     0.75f,
     {0.15f, 0.05f, 0.05f},
     {0.10f, 0.10f, 0.10f},
     {0.55f, 0.08f, 0.08f},
     {0.95f, 0.95f, 0.95f}},
    // Touring: wide, tall and blunt, with a two-person saddle.
    {{0.1f, 0.55f, 0.6f},
     3.5f,
     0.68f,
     0.33f,
     0.46f,
     0.12f,
     0.22f,
     1.1f,
     1.15f,
     {0.30f, 0.20f, 0.12f},
     {0.75f, 0.65f, 0.40f},
     {0.12f, 0.35f, 0.20f},
     {0.15f, 0.15f, 0.18f}},
};

// Cross-section at t (0 stern, 1 bow), as a closed polygon.
std::vector<glm::vec2> hullSection(const HullStyle& s, float t) {
    const float taper = t < 0.4f ? 0.86f + 0.14f * (t / 0.4f) : std::pow(1.0f - (t - 0.4f) / 0.6f, 1.0f / s.bowTaper);
    const float w = s.halfWidth * std::max(taper, 0.03f);
    const float bottom = -s.keelDepth + (s.keelDepth + 0.12f) * std::pow(t, 3.0f);
    const float cowl = s.cowl * std::exp(-std::pow((t - 0.78f) / 0.12f, 2.0f));
    const float deck = std::max(s.deckHeight + cowl - 0.25f * std::pow(t, 4.0f), bottom + 0.08f);
    const float crown = s.crown * (0.5f + 0.5f * t);
    return {
        {0.0f, bottom},
        {0.75f * w, bottom + 0.10f + 0.05f * t},
        {w, 0.35f * deck + 0.05f},
        {0.78f * w, deck},
        {0.0f, deck + crown},
        {-0.78f * w, deck},
        {-w, 0.35f * deck + 0.05f},
        {-0.75f * w, bottom + 0.10f + 0.05f * t},
    };
}

void hull(MeshBuilder& b, const HullStyle& s) {
    const float sternZ = -s.length * 0.45f;
    const std::vector<float> ts = {0.0f, 0.06f, 0.18f, 0.32f, 0.46f, 0.6f, 0.72f, 0.82f, 0.9f, 0.96f, 1.0f};
    std::vector<float> zs;
    std::vector<std::vector<glm::vec2>> sections;
    for (float t : ts) {
        zs.push_back(sternZ + t * s.length);
        sections.push_back(hullSection(s, t));
    }
    // Paint runs nose (u = 1) to stern (u = 0), keel to deck.
    const float length = s.length;
    b.setUvMapping([sternZ, length](glm::vec3 p) {
        return glm::vec2((p.z - sternZ) / length, glm::clamp((p.y + 0.35f) / 0.95f, 0.0f, 1.0f));
    });
    b.setColor(s.paint, true);
    b.loft(zs, sections);
    b.setUvMapping(nullptr);
}

void deckFittings(MeshBuilder& b, const HullStyle& s, int model) {
    const float deck = s.deckHeight;
    // Seat: a padded saddle along the centre line.
    b.setColor(s.seatColor);
    const float seatZ = -0.35f;
    b.loft({seatZ - s.seatLength * 0.5f, seatZ - s.seatLength * 0.4f, seatZ + s.seatLength * 0.4f,
            seatZ + s.seatLength * 0.5f},
           {{{-0.16f, deck}, {0.16f, deck}, {0.12f, deck + 0.14f}, {-0.12f, deck + 0.14f}},
            {{-0.22f, deck}, {0.22f, deck}, {0.2f, deck + 0.24f}, {-0.2f, deck + 0.24f}},
            {{-0.22f, deck}, {0.22f, deck}, {0.2f, deck + 0.26f}, {-0.2f, deck + 0.26f}},
            {{-0.16f, deck}, {0.16f, deck}, {0.12f, deck + 0.18f}, {-0.12f, deck + 0.18f}}});
    // Foot trays either side of the seat.
    b.setColor(s.trimColor * 0.6f);
    for (float side : {-1.0f, 1.0f})
        b.box({side * (s.halfWidth - 0.12f), deck - 0.02f, seatZ + 0.1f}, {0.2f, 0.06f, 1.1f});
    // Steering column and bars.
    b.setColor({0.08f, 0.08f, 0.09f});
    const glm::vec3 columnBase{0.0f, deck + 0.1f, 0.45f};
    const glm::vec3 barCenter{0.0f, deck + 0.52f, 0.32f};
    rod(b, columnBase, barCenter, 0.05f);
    rod(b, barCenter + glm::vec3(-0.38f, 0.02f, -0.04f), barCenter + glm::vec3(0.38f, 0.02f, -0.04f), 0.025f);
    b.setColor(s.trimColor);
    b.box(barCenter + glm::vec3(0.0f, 0.04f, 0.04f), {0.26f, 0.08f, 0.16f});
    // Tinted windscreen over the bow.
    b.setColor({0.15f, 0.2f, 0.25f});
    b.box({0.0f, deck + s.cowl + 0.14f, 0.75f}, {0.42f, 0.05f, 0.3f});
    // Stern: sponsons and fins on the sport model, a grab rail on the touring one.
    b.setColor(s.trimColor);
    const float sternZ = -s.length * 0.45f;
    if (model == 1) {
        for (float side : {-1.0f, 1.0f}) {
            b.box({side * (s.halfWidth + 0.04f), -0.05f, sternZ + 0.45f}, {0.08f, 0.1f, 0.7f});
            beam(b, {side * 0.3f, deck, sternZ + 0.25f}, {side * 0.42f, deck + 0.32f, sternZ + 0.05f}, 0.05f);
        }
    } else if (model == 2) {
        rod(b, {-0.25f, deck + 0.05f, sternZ + 0.3f}, {-0.25f, deck + 0.3f, sternZ + 0.22f}, 0.025f);
        rod(b, {0.25f, deck + 0.05f, sternZ + 0.3f}, {0.25f, deck + 0.3f, sternZ + 0.22f}, 0.025f);
        rod(b, {-0.25f, deck + 0.3f, sternZ + 0.22f}, {0.25f, deck + 0.3f, sternZ + 0.22f}, 0.025f);
        for (float side : {-1.0f, 1.0f}) b.box({side * 0.42f, deck + 0.55f, 0.4f}, {0.14f, 0.08f, 0.03f});
    } else {
        b.box({0.0f, deck + 0.02f, sternZ + 0.15f}, {0.5f, 0.06f, 0.25f});
    }
    // Jet nozzle at the stern.
    b.setColor({0.2f, 0.2f, 0.22f});
    b.setTransform(frameAlong({0.0f, -0.08f, sternZ + 0.05f}, {0, 0, -1}));
    b.cylinder({0, 0, 0}, 0.1f, 0.12f, 8);
    b.resetTransform();
}

void rider(MeshBuilder& b, const HullStyle& s) {
    const float seatTop = s.deckHeight + 0.24f;
    const glm::vec3 hip{0.0f, seatTop + 0.1f, -0.45f};
    const glm::vec3 barCenter{0.0f, s.deckHeight + 0.52f, 0.28f};
    const glm::vec3 shoulder = hip + glm::vec3(0.0f, 0.5f, 0.24f);
    // Legs: thigh forward, shin down to the foot trays.
    b.setColor(s.suitColor);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 knee{side * 0.24f, seatTop + 0.12f, 0.0f};
        const glm::vec3 foot{side * (s.halfWidth - 0.14f), s.deckHeight + 0.02f, 0.05f};
        beam(b, hip + glm::vec3(side * 0.12f, 0.0f, 0.0f), knee, 0.15f);
        beam(b, knee, foot, 0.12f);
        b.setColor({0.08f, 0.08f, 0.08f});
        b.box(foot + glm::vec3(0.0f, 0.03f, 0.06f), {0.11f, 0.08f, 0.24f});
        b.setColor(s.suitColor);
    }
    // Torso leaning into the bars, with a life vest.
    beam(b, hip, shoulder, 0.34f);
    b.setColor({0.95f, 0.45f, 0.08f});
    beam(b, hip + glm::vec3(0.0f, 0.12f, 0.02f), shoulder - glm::vec3(0.0f, 0.06f, 0.0f), 0.38f);
    // Arms to the grips.
    b.setColor(s.suitColor);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 from = shoulder + glm::vec3(side * 0.2f, 0.0f, 0.0f);
        const glm::vec3 elbow = from + glm::vec3(side * 0.1f, -0.15f, 0.22f);
        const glm::vec3 grip = barCenter + glm::vec3(side * 0.33f, 0.04f, -0.04f);
        beam(b, from, elbow, 0.1f);
        beam(b, elbow, grip, 0.09f);
        b.setColor({0.1f, 0.1f, 0.1f});
        b.box(grip, {0.08f, 0.08f, 0.08f});
        b.setColor(s.suitColor);
    }
    // Head: helmet and visor.
    const glm::vec3 head = shoulder + glm::vec3(0.0f, 0.2f, 0.06f);
    b.setColor(s.helmetColor);
    b.sphere(head, 0.16f, 8, 6);
    b.setColor({0.05f, 0.06f, 0.08f});
    b.box(head + glm::vec3(0.0f, 0.0f, 0.12f), {0.22f, 0.09f, 0.08f});
}

}  // namespace

MeshData jetski(int model) {
    const HullStyle& style = kStyles[model < 0 || model > 2 ? 0 : model];
    MeshBuilder b;
    hull(b, style);
    deckFittings(b, style, model);
    rider(b, style);
    return b.finish(0.55f);
}

}  // namespace frontend::meshes
