#include "definition/durable_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "test_files.h"

namespace kalvor {
namespace {

namespace fs = std::filesystem;
using test::folderEntries;
using test::readBytes;
using test::TempFolder;
using test::writeBytes;
using Names = std::vector<std::string>;

TEST(ReplaceFile, CreatesAndReplacesLeavingNothingElse) {
    TempFolder folder;
    replaceFile(folder / "a.str", "first\r\n");
    EXPECT_EQ(readBytes(folder / "a.str"), "first\r\n");
    replaceFile(folder / "a.str", "second\r\n");
    EXPECT_EQ(readBytes(folder / "a.str"), "second\r\n");
    EXPECT_EQ(folderEntries(folder.path()), Names{"a.str"});
}

TEST(ReplaceFile, FolderAtTheTargetIsRefusedAndKept) {
    TempFolder folder;
    fs::create_directory(folder / "a.str");
    writeBytes(folder / "a.str" / "inside", "kept");
    EXPECT_THROW(replaceFile(folder / "a.str", "new"), fs::filesystem_error);
    EXPECT_EQ(readBytes(folder / "a.str" / "inside"), "kept");
    EXPECT_EQ(folderEntries(folder.path()), Names{"a.str"});
}

TEST(ReplaceFile, MissingFolderFails) {
    TempFolder folder;
    EXPECT_THROW(replaceFile(folder / "none" / "a.str", "x"), fs::filesystem_error);
    EXPECT_TRUE(folderEntries(folder.path()).empty());
}

TEST(ReplaceFile, ThroughALinkUpdatesTheLinkedFile) {
    TempFolder folder;
    fs::create_directory(folder / "real");
    writeBytes(folder / "real" / "a.str", "old");
    std::error_code linkError;
    fs::create_symlink(fs::path("real") / "a.str", folder / "link.str", linkError);
    if (linkError) {
        GTEST_SKIP() << "no symbolic links here: " << linkError.message();
    }
    replaceFile(folder / "link.str", "new");
    EXPECT_TRUE(fs::is_symlink(folder / "link.str"));
    EXPECT_EQ(readBytes(folder / "real" / "a.str"), "new");
    EXPECT_EQ(folderEntries(folder / "real"), Names{"a.str"});
}

TEST(CopyFileOver, CopiesBytesAndModificationTimeOverAnExistingFile) {
    TempFolder folder;
    writeBytes(folder / "source.str", "saved\r\n");
    const auto then = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    fs::last_write_time(folder / "source.str", then);
    writeBytes(folder / "target.str", "the user's older file, longer than the new one");

    copyFileOver(folder / "source.str", folder / "target.str");

    EXPECT_EQ(readBytes(folder / "target.str"), "saved\r\n");
    // The time as the system keeps it, which on Windows is not quite the one set.
    const auto sourceTime = fs::last_write_time(folder / "source.str");
    ASSERT_LT(sourceTime, fs::file_time_type::clock::now() - std::chrono::hours(24));
    EXPECT_EQ(fs::last_write_time(folder / "target.str"), sourceTime);
    EXPECT_EQ(folderEntries(folder.path()), (Names{"source.str", "target.str"}));
}

TEST(CopyFileOver, MissingSourceLeavesTheTarget) {
    TempFolder folder;
    writeBytes(folder / "target.str", "kept");
    EXPECT_THROW(copyFileOver(folder / "none.str", folder / "target.str"), fs::filesystem_error);
    EXPECT_EQ(readBytes(folder / "target.str"), "kept");
    EXPECT_EQ(folderEntries(folder.path()), Names{"target.str"});
}

TEST(WriteFileSynced, NewOnlyNeverTouchesAnExistingFile) {
    TempFolder folder;
    writeBytes(folder / "a.str", "kept");
    EXPECT_THROW(writeFileSynced(folder / "a.str", "new", FileCreation::newOnly),
                 fs::filesystem_error);
    EXPECT_EQ(readBytes(folder / "a.str"), "kept");
}

#ifndef _WIN32
// A device that takes no bytes: a write error the system really reports,
// which no buffering may hide.
TEST(WriteFileSynced, FullDeviceFails) {
    ASSERT_TRUE(fs::exists("/dev/full"));
    try {
        writeFileSynced("/dev/full", "ULANG\r\n", FileCreation::truncate);
        FAIL() << "writing to /dev/full succeeded";
    } catch (const fs::filesystem_error& e) {
        EXPECT_EQ(e.code(), std::errc::no_space_on_device) << e.what();
    }
}
#endif

}  // namespace
}  // namespace kalvor
