// The manual page is made from the option table --help prints: every option a player can read
// in --help is in the page, and the page says what the game reads and writes and how it exits.
#include "app/ManualPage.h"

#include <gtest/gtest.h>

#include <iostream>
#include <regex>
#include <set>
#include <string>

#include "app/CommandLine.h"

namespace app {
namespace {

std::string helpText() {
    Options options;
    char name[] = "jetski";
    char help[] = "--help";
    char* argv[] = {name, help, nullptr};
    ::testing::internal::CaptureStdout();
    const std::optional<int> status = parseCommandLine(2, argv, options);
    std::cout.flush();
    const std::string text = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    return text;
}

std::string manual() {
    std::string page;
    describeCommandLine([&](const CLI::App& table) { page = manualPage(table, "2027-01-02", "9.8.7"); });
    return page;
}

TEST(ManualPage, ListsEveryOptionOfTheHelp) {
    const std::string help = helpText();
    std::set<std::string> options;
    const std::regex option("--[a-z][a-z-]*");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it) {
        options.insert(it->str());
    }
    ASSERT_GE(options.size(), 10u) << help;  // the table was read, not an empty help

    const std::string page = manual();
    for (const std::string& name : options) {
        EXPECT_NE(page.find("\\fB" + roffEscape(name) + "\\fR"), std::string::npos) << name << " is not in the page";
    }
}

TEST(ManualPage, SaysWhatTheGameReadsAndWritesAndHowItExits) {
    const std::string page = manual();
    EXPECT_EQ(page.rfind(".TH JETSKI 6 \"2027-01-02\" \"jetski 9.8.7\"", 0), 0u) << page.substr(0, 80);
    for (const char* text : {".SH NAME", ".SH SYNOPSIS", ".SH OPTIONS", ".SH FILES", ".SH ENVIRONMENT",
                             ".SH EXIT STATUS", "progress.db", "progress.db.lock", "settings.txt", "XDG_CACHE_HOME",
                             "XDG_STATE_HOME", "JETSKI_DATA_DIR", "\n.B 0\n", "\n.B 1\n", "\n.B 2\n"}) {
        EXPECT_NE(page.find(text), std::string::npos) << text;
    }
}

TEST(ManualPage, EscapesWhatRoffWouldReadAsMarkup) {
    struct Case {
        const char* text;
        const char* roff;
    };
    for (const Case& c :
         {Case{"--save", "\\-\\-save"}, Case{"C:\\saves", "C:\\esaves"}, Case{".hidden file", "\\&.hidden file"},
          Case{"'quoted", "\\&'quoted"}, Case{"a.b 'c'", "a.b 'c'"}}) {
        EXPECT_EQ(roffEscape(c.text), c.roff) << c.text;
    }
}

}  // namespace
}  // namespace app
