#pragma once
// An empty scratch folder of the running test's own, named for the test and the process, so
// several builds can run the suites at once. The caller removes it in its TearDown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

inline std::filesystem::path freshTestFolder(std::string_view prefix) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace testing_support
