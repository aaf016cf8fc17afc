/*
 * Checks wrapLines on texts that fit, that need breaking and that already hold line breaks.
 */
#include "app/MessageBox.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(MessageBoxTest, LongLinesAreBrokenAtSpacesAndNoWordIsLost) {
    // A word longer than the width is cut into full pieces; its rest, here "e", shares a line with
    // the next word.
    const struct {
        const char* text;
        std::size_t width;
        const char* lines;
    } cases[] = {
        {"short", 10, "short"},
        {"the save file is in use", 10, "the save\nfile is in\nuse"},
        {"a /very/long/path/to/a/save b", 8, "a\n/very/lo\nng/path/\nto/a/sav\ne b"},
        {"one\ntwo three", 5, "one\ntwo\nthree"},
        {"", 5, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wrapLines(c.text, c.width), c.lines) << c.text;
    }
}

}  // namespace
}  // namespace app
