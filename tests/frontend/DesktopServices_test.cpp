#include "frontend/desktop/DesktopServices.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

TEST(DesktopServices, NoticeStaysForItsTimeAndANewOneStartsAfresh) {
    DesktopServices services(nullptr);
    EXPECT_TRUE(services.notice().empty());
    services.showNotice("Link copied to the clipboard");
    for (int frame = 0; frame < 149; ++frame) services.advance(1.0f / 60.0f);  // just under 2.5 s
    EXPECT_EQ(services.notice(), "Link copied to the clipboard");
    services.showNotice("Again");
    for (int frame = 0; frame < 149; ++frame) services.advance(1.0f / 60.0f);
    EXPECT_EQ(services.notice(), "Again");
    services.advance(2.0f / 60.0f);
    EXPECT_TRUE(services.notice().empty());
}

TEST(DesktopServices, AShareAlwaysTellsThePlayerWhatHappened) {
    DesktopServices services(nullptr);
    // Without a display the clipboard cannot take the text; the notice says so instead.
    services.share({"Race me", "https://example.com/game"});
    EXPECT_FALSE(services.notice().empty());
}

}  // namespace
}  // namespace frontend
