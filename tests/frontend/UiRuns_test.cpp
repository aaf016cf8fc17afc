/*
 * Checks that gathering painted quads into runs of one family leaves the visible result unchanged.
 * Quads go into a UiRuns in painting order, finish() closes the frame, and only then are the runs
 * and each quad's slot read back. The first test turns those slots into lists of quad indices and
 * compares them with layouts worked out by hand. The second feeds in random frames and checks the
 * ordering rules pair by pair, so it needs no expected layout.
 */
#include "frontend/render/UiRuns.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace frontend {
namespace {

struct Quad {
    int family;
    UiBounds bounds;
};

// Equality covers the order inside `quads` too, so the right members drawn in the wrong order
// still fail a case.
struct DrawnRun {
    int family;
    std::vector<int> quads;  // in the order drawn
    bool operator==(const DrawnRun&) const = default;
};

// Inverts slotOf(), which maps a painted quad to its place in the drawing order. In the first case
// below quad 3 has slot 1, and the rim run starts at 0 with two quads, so that run's entry 1
// becomes 3.
std::vector<DrawnRun> runsOf(const std::vector<Quad>& quads) {
    UiRuns runs(64);
    for (const Quad& q : quads) runs.add(q.family, q.bounds);
    runs.finish();
    std::vector<DrawnRun> out;
    for (const UiRun& run : runs.runs()) {
        // A place that no quad claims keeps -1, which matches no expected index and shows up in
        // the failure text.
        DrawnRun r{run.family, std::vector<int>(static_cast<std::size_t>(run.quads), -1)};
        for (int q = 0; q < runs.quadCount(); ++q) {
            const int slot = runs.slotOf(q) - run.firstQuad;
            if (slot >= 0 && slot < run.quads) r.quads[static_cast<std::size_t>(slot)] = q;
        }
        out.push_back(r);
    }
    return out;
}

std::string describe(const std::vector<DrawnRun>& runs) {
    std::string s;
    for (const DrawnRun& r : runs) {
        s += "[family " + std::to_string(r.family) + ":";
        for (int q : r.quads) s += " " + std::to_string(q);
        s += "] ";
    }
    return s;
}

// The numbers only tell families apart and set no drawing order: the first case expects rim (2),
// then surface (1), then text (0).
constexpr int kText = 0, kSurface = 1, kRim = 2, kIcon = 3;

// Rectangles on a rough HUD: two panels apart, each in a ring and with a label.
constexpr UiBounds kLeftRing{0, 0, 120, 70}, kLeftPanel{10, 10, 110, 60}, kLeftLabel{20, 20, 100, 50};
// The left set moved 200 along x. The left ring ends at 120, so nothing on one side overlaps
// anything on the other.
constexpr UiBounds kRightRing{200, 0, 320, 70}, kRightPanel{210, 10, 310, 60}, kRightLabel{220, 20, 300, 50};

TEST(UiRuns, GathersQuadsIntoFewRunsOnlyWherePaintingOrderAllows) {
    struct Case {
        const char* name;
        std::vector<Quad> quads;
        std::vector<DrawnRun> expected;
    };
    // Expected numbers are positions in `quads`. In the last case label 3 overlaps ring 1 and
    // panel 2, so it cannot move back to text 0. Text 0 starts at x = 300, clear of both, so it
    // moves forward instead and the text run {0, 3} is drawn last.
    const std::vector<Case> cases = {
        {"panels apart: rings, panels and labels each in one run",
         {{kRim, kLeftRing},
          {kSurface, kLeftPanel},
          {kText, kLeftLabel},
          {kRim, kRightRing},
          {kSurface, kRightPanel},
          {kText, kRightLabel}},
         {{kRim, {0, 3}}, {kSurface, {1, 4}}, {kText, {2, 5}}}},
        {"a label under a later panel must stay under it",
         {{kText, {20, 20, 100, 50}}, {kSurface, {50, 0, 200, 60}}, {kText, {60, 10, 190, 50}}},
         {{kText, {0}}, {kSurface, {1}}, {kText, {2}}}},
        {"interleaved families stacked on one spot keep their order",
         {{kSurface, kLeftPanel}, {kIcon, kLeftPanel}, {kSurface, kLeftPanel}, {kIcon, kLeftPanel}},
         {{kSurface, {0}}, {kIcon, {1}}, {kSurface, {2}}, {kIcon, {3}}}},
        {"quads that only share an edge are apart",
         {{kText, {0, 0, 10, 10}}, {kSurface, {10, 0, 20, 10}}, {kText, {20, 0, 30, 10}}},
         {{kText, {0, 2}}, {kSurface, {1}}}},
        {"a quad passes later runs it misses and stops at the first it overlaps",
         {{kText, kLeftLabel}, {kSurface, kRightPanel}, {kIcon, kLeftLabel}, {kText, kRightLabel}},
         {{kText, {0}}, {kSurface, {1}}, {kIcon, {2}}, {kText, {3}}}},
        {"it joins the nearest run of its family, after that run's quads",
         {{kText, kLeftLabel},
          {kSurface, kLeftPanel},
          {kText, kRightLabel},
          {kRim, kLeftRing},
          {kSurface, kRightPanel}},
         {{kText, {0, 2}}, {kSurface, {1, 4}}, {kRim, {3}}}},
        {"a quad stays over every quad of a run it meets, not only the first",
         {{kRim, {150, 100, 170, 120}},
          {kSurface, kLeftPanel},
          {kText, {500, 0, 600, 50}},
          {kSurface, kRightPanel},
          {kRim, kRightLabel}},
         {{kSurface, {1, 3}}, {kText, {2}}, {kRim, {0, 4}}}},
        {"a run that overlaps nothing up to the next of its family moves forward into it",
         {{kText, {300, 0, 900, 60}}, {kRim, kLeftRing}, {kSurface, kLeftPanel}, {kText, kLeftLabel}},
         {{kRim, {1}}, {kSurface, {2}}, {kText, {0, 3}}}},
    };
    for (const Case& c : cases) {
        const std::vector<DrawnRun> got = runsOf(c.quads);
        EXPECT_EQ(got, c.expected) << c.name << "\n  got      " << describe(got) << "\n  expected "
                                   << describe(c.expected);
    }
}

// Whatever the frame, two quads of one family, and two that overlap, are drawn in the order
// they were painted, every quad lands in a run of its own family, and no slot is used twice.
TEST(UiRuns, NeverChangesWhatIsDrawnOverWhat) {
    std::mt19937 random(7);
    // Sides of at least 1 leave no empty quads, and corners within 0 to 40 crowd 60 quads together
    // so that many overlap.
    std::uniform_int_distribution<int> family(0, 5), corner(0, 40), side(1, 12);
    for (int frame = 0; frame < 50; ++frame) {
        std::vector<Quad> quads;
        for (int i = 0; i < 60; ++i) {
            const float x = static_cast<float>(corner(random)), y = static_cast<float>(corner(random));
            quads.push_back(
                {family(random), {x, y, x + static_cast<float>(side(random)), y + static_cast<float>(side(random))}});
        }
        UiRuns runs(64);
        for (std::size_t i = 0; i < quads.size(); ++i) {
            runs.add(quads[i].family, quads[i].bounds, static_cast<int>(i / 3));  // groups of three, as labels are
        }
        runs.finish();
        ASSERT_EQ(runs.quadCount(), 60);
        // -1 is outside the families 0 to 5, so a slot that no run covers fails the family check
        // below.
        std::vector<int> familyAtSlot(60, -1);
        for (const UiRun& run : runs.runs()) {
            for (int s = run.firstQuad; s < run.firstQuad + run.quads; ++s)
                familyAtSlot[static_cast<std::size_t>(s)] = run.family;
        }
        std::vector<bool> used(60, false);
        for (int i = 0; i < 60; ++i) {
            const int slot = runs.slotOf(i);
            // Asserts rather than expects, because the slot indexes both vectors next. Sixty
            // distinct slots in 0 to 59 also mean that none is left empty.
            ASSERT_TRUE(slot >= 0 && slot < 60 && !used[static_cast<std::size_t>(slot)]);
            used[static_cast<std::size_t>(slot)] = true;
            EXPECT_EQ(familyAtSlot[static_cast<std::size_t>(slot)], quads[static_cast<std::size_t>(i)].family);
            for (int j = i + 1; j < 60; ++j) {
                const Quad& a = quads[static_cast<std::size_t>(i)];
                const Quad& b = quads[static_cast<std::size_t>(j)];
                // Quads of different families that do not overlap may swap freely, which is what
                // makes gathering possible.
                if (a.family == b.family || a.bounds.overlaps(b.bounds)) {
                    EXPECT_LT(slot, runs.slotOf(j)) << "frame " << frame << ", quads " << i << " and " << j;
                }
            }
        }
        // One run per quad in painting order would pass every check above, so this demands at
        // least one merge in each frame.
        EXPECT_LT(runs.runs().size(), 60u) << "frame " << frame << ": nothing was gathered";
    }
}

}  // namespace
}  // namespace frontend
