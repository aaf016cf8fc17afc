#include "frontend/desktop/FocusNavigator.h"

#include <gtest/gtest.h>

#include <vector>

namespace frontend {
namespace {

// Two rows in reading order:   0  1  2
//                               3     4   (4 sits below and between 1 and 2)
const std::vector<ScreenRect> kGrid{
    {0, 0, 100, 50}, {200, 0, 100, 50}, {400, 0, 100, 50}, {0, 100, 100, 50}, {300, 100, 100, 50},
};

// Plain distance does not decide alone: from 3, button 1 has the nearer centre, yet Right picks 4
// in the same row. From 4, the centres of 1 and 2 are equally far, and the earlier one wins.
TEST(FocusNavigator, ArrowsGoToTheNearestButtonThatWay) {
    struct Case {
        int from;
        Control control;
        int expected;
    };
    const Case cases[] = {
        {0, Control::Right, 1}, {1, Control::Right, 2}, {2, Control::Right, 2},  // nothing further: stays
        {2, Control::Left, 1},  {0, Control::Left, 0},  {0, Control::Down, 3},  {3, Control::Up, 0},
        {1, Control::Down, 4},  {2, Control::Down, 4},  {4, Control::Up, 1},    {3, Control::Right, 4},
        {4, Control::Left, 3},  {0, Control::Up, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(moveFocus(kGrid, c.from, c.control), c.expected)
            << "from " << c.from << " control " << static_cast<int>(c.control);
    }
}

// A settings page: a narrow "-" and "+" over a column of wide rows, and a wide button far
// below in line with "-". Down goes to the next row, not on to the button in line further off.
// A box in the top right holds two swatches over an arrow; a card left of the second row holds
// one small button.
const std::vector<ScreenRect> kPage{
    {190, 0, 100, 90},      // 0 "-"
    {730, 0, 100, 90},      // 1 "+"
    {250, 110, 420, 90},    // 2 first row
    {250, 220, 420, 90},    // 3 second row
    {0, 900, 420, 100},     // 4 wide, in line with "-", far below
    {1500, 40, 60, 60},     // 5 swatch (in the box)
    {1600, 40, 60, 60},     // 6 swatch (in the box)
    {1560, 300, 100, 180},  // 7 arrow under the box's right half
    {60, 420, 60, 50},      // 8 small button low in the card
};
const ScreenRect kSwatchBox{1450, 0, 260, 140};
const ScreenRect kCard{20, 200, 200, 300};
const std::vector<ScreenRect> kPageGroups{kPage[0],   kPage[1],   kPage[2], kPage[3], kPage[4],
                                          kSwatchBox, kSwatchBox, kPage[7], kCard};

TEST(FocusNavigator, TheNextRowComesBeforeAButtonInLineFurtherOn) {
    struct Case {
        int from;
        Control control;
        int expected;
        const char* why;
    };
    const Case cases[] = {
        {0, Control::Down, 2, "the next row, not the button in line far below"},
        {1, Control::Down, 2, "the next row, though off the line"},
        {2, Control::Down, 3, "row to row"},
        {3, Control::Up, 2, "row to row"},
        {2, Control::Up, 0, "\"-\" in line above the row"},
        {0, Control::Right, 1, "along the top"},
        {1, Control::Left, 0, "along the top"},
        {7, Control::Up, 6, "the box stands over the arrow: Up goes into it"},
        {7, Control::Left, 3, "Left passes the box by for the row in line"},
        {6, Control::Down, 7, "out of the box to the arrow under it"},
        {3, Control::Left, 8, "the card lies left of the row as a whole"},
        {8, Control::Right, 3, "out of the card to the row in line with it"},
        {8, Control::Up, 2, "the nearer row, not \"-\" further up"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(moveFocus(kPage, kPageGroups, c.from, c.control), c.expected)
            << "from " << c.from << " control " << static_cast<int>(c.control) << ": " << c.why;
    }
}

TEST(FocusNavigator, TabWrapsAndNothingFocusedStartsAtTheFirst) {
    EXPECT_EQ(moveFocus(kGrid, 4, Control::FocusNext), 0);
    EXPECT_EQ(moveFocus(kGrid, 0, Control::FocusPrevious), 4);
    EXPECT_EQ(moveFocus(kGrid, 1, Control::FocusNext), 2);
    for (Control c : {Control::Left, Control::Down, Control::FocusNext, Control::FocusPrevious}) {
        EXPECT_EQ(moveFocus(kGrid, -1, c), 0);
        EXPECT_EQ(moveFocus(kGrid, 99, c), 0);  // a stale index from a panel that went away
    }
    // With no buttons there is no valid index, so -1 stays -1.
    EXPECT_EQ(moveFocus({}, -1, Control::Right), -1);
    EXPECT_EQ(moveFocus(kGrid, 2, Control::Confirm), 2);
}

}  // namespace
}  // namespace frontend
