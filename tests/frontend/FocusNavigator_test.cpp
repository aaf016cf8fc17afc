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

TEST(FocusNavigator, TabWrapsAndNothingFocusedStartsAtTheFirst) {
    EXPECT_EQ(moveFocus(kGrid, 4, Control::FocusNext), 0);
    EXPECT_EQ(moveFocus(kGrid, 0, Control::FocusPrevious), 4);
    EXPECT_EQ(moveFocus(kGrid, 1, Control::FocusNext), 2);
    for (Control c : {Control::Left, Control::Down, Control::FocusNext, Control::FocusPrevious}) {
        EXPECT_EQ(moveFocus(kGrid, -1, c), 0);
        EXPECT_EQ(moveFocus(kGrid, 99, c), 0);  // a stale index from a panel that went away
    }
    EXPECT_EQ(moveFocus({}, -1, Control::Right), -1);
    EXPECT_EQ(moveFocus(kGrid, 2, Control::Confirm), 2);
}

}  // namespace
}  // namespace frontend
