/*
 * Checks how untrusted text is made fit to show on one line: control characters and invalid UTF-8
 * become visible escapes, while long text loses its middle.
 */
#include "platform/services/ShownText.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(ShownText, EscapesWhatATerminalWouldActOnAndKeepsValidUtf8) {
    const struct {
        // A std::string, because one case holds a nul byte that would end a C string early.
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain text", "plain text"},
        {"two\nlines\r\tand \"quotes\" \\", "two\\nlines\\r\\tand \\\"quotes\\\" \\\\"},
        {"\x1b[2J\x7f", "\\x1b[2J\\x7f"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\xa4", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\xa4"},
        {"\xff\xc3", "\\xff\\xc3"},                               // a stray byte, a sequence cut short
        {"\xc0\xaf \xed\xa0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"},  // overlong "/", a surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escapedText(c.text), c.shown) << c.shown;
        EXPECT_EQ(quotedText(c.text), "\"" + c.shown + "\"");
    }
}

TEST(ShownText, AVeryLongPathIsShownOnceWithBothEndsAndItsLength) {
    const std::string middle(100000, 'a');
    const std::string path = "/home/player/" + middle + "/progress.db";
    const std::string shown = shownPath(path);
    // The 40 spare bytes leave room for the note that gives the full length.
    EXPECT_LT(shown.size(), kLongestShownText + 40);
    EXPECT_EQ(shown.rfind("/home/player/", 0), 0u);
    // "/progress.db" is 12 bytes long.
    EXPECT_EQ(shown.substr(shown.size() - 12), "/progress.db");
    EXPECT_NE(shown.find(std::to_string(path.size()) + " bytes"), std::string::npos) << shown;
    // Short ones are left whole; a cut never splits a character.
    EXPECT_EQ(shownPath("/tmp/s.db"), "/tmp/s.db");
    std::string wide;
    // Each character is two bytes. A cut between them would leave a lone byte, which escaping
    // would show as \x.
    for (int i = 0; i < 200; ++i) wide += "\xc3\xa9";
    EXPECT_EQ(escapedText(wide).find("\\x"), std::string::npos);
}

}  // namespace
}  // namespace platform
