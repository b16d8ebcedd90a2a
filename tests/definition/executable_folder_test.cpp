#include "definition/executable_folder.h"

#include <gtest/gtest.h>

namespace kalvor {
namespace {

namespace fs = std::filesystem;

TEST(ExecutableFolder, HoldsTheRunningTestProgram) {
    const fs::path folder = executableFolder();
    EXPECT_TRUE(folder.is_absolute()) << folder;
#ifdef _WIN32
    EXPECT_TRUE(fs::is_regular_file(folder / "definition_tests.exe")) << folder;
#else
    EXPECT_TRUE(fs::is_regular_file(folder / "definition_tests")) << folder;
#endif
}

}  // namespace
}  // namespace kalvor
