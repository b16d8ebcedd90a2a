// Saving where the process may not do everything: a folder that takes no new
// file, a file owned by someone else. Root ignores file modes, so the user's
// side runs in a child process that has dropped to an unprivileged user.
#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "definition/durable_file.h"
#include "test_files.h"

namespace kalvor {
namespace {

namespace fs = std::filesystem;
using test::folderEntries;
using test::readBytes;
using test::TempFolder;
using test::writeBytes;
using Names = std::vector<std::string>;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// Runs `save` in a child process as nobody. The child's exit code: 0 when
// it returned, 1 when it threw filesystem_error, 2 when dropping failed.
int saveAsNobody(const std::function<void()>& save) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kNogroup, kNogroup, kNogroup) != 0 ||
            ::setresuid(kNobody, kNobody, kNobody) != 0) {
            ::_exit(2);
        }
        try {
            save();
        } catch (const fs::filesystem_error&) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct stat statOf(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return info;
}

// A save and a Save As copy, both writing "new" to `target`.
struct Save {
    const char* name;
    void (*run)(const fs::path& folder, const fs::path& target);
};

const Save kSaves[] = {
    {"replaceFile", [](const fs::path&, const fs::path& target) { replaceFile(target, "new"); }},
    {"copyFileOver", [](const fs::path& folder,
                        const fs::path& target) { copyFileOver(folder / "source.str", target); }},
};

void PrintTo(const Save& save, std::ostream* out) {
    *out << save.name;
}

class AccessTest : public ::testing::TestWithParam<Save> {
  protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "needs root, to act as another user";
        }
        fs::permissions(folder.path(), fs::perms(0755));
        writeBytes(folder / "source.str", "new");
        fs::permissions(folder / "source.str", fs::perms(0644));
        const auto then = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
        fs::last_write_time(folder / "source.str", then);
        // Root's folder, as an administrator prepares a shared one.
        fs::create_directory(shared);
        fs::permissions(shared, fs::perms(0755));
    }

    void save(const fs::path& target) { GetParam().run(folder.path(), target); }

    TempFolder folder;
    const fs::path shared = folder / "shared";
    const fs::path target = shared / "defcfg.str";
};

TEST_P(AccessTest, LockedFolderWithAWritableFileIsWrittenInPlace) {
    writeBytes(target, "the previous content, longer than the new");
    fs::permissions(target, fs::perms(0666));

    ASSERT_EQ(saveAsNobody([&] { save(target); }), 0);

    EXPECT_EQ(readBytes(target), "new");
    EXPECT_EQ(statOf(target).st_uid, 0u);
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0666));
    EXPECT_EQ(folderEntries(shared), Names{"defcfg.str"});
}

TEST_P(AccessTest, LockedFolderWithAFileTheUserMayNotWriteFails) {
    writeBytes(target, "kept");
    fs::permissions(target, fs::perms(0644));

    EXPECT_EQ(saveAsNobody([&] { save(target); }), 1);

    EXPECT_EQ(readBytes(target), "kept");
    EXPECT_EQ(folderEntries(shared), Names{"defcfg.str"});
}

TEST_P(AccessTest, LockedFolderWithoutTheFileFails) {
    EXPECT_EQ(saveAsNobody([&] { save(target); }), 1);
    EXPECT_TRUE(folderEntries(shared).empty());
}

// Root saving a user's file in the user's folder: the file is replaced as
// anywhere else, and stays the user's with its permissions.
TEST_P(AccessTest, ReplacedFileKeepsItsOwner) {
    writeBytes(target, "the user's");
    fs::permissions(target, fs::perms(0640));
    ASSERT_EQ(::chown(shared.c_str(), kNobody, kNogroup), 0);
    ASSERT_EQ(::chown(target.c_str(), kNobody, kNogroup), 0);
    const ino_t before = statOf(target).st_ino;

    save(target);

    EXPECT_EQ(readBytes(target), "new");
    const struct stat after = statOf(target);
    EXPECT_NE(after.st_ino, before) << "written in place, not replaced";
    EXPECT_EQ(after.st_uid, kNobody);
    EXPECT_EQ(after.st_gid, kNogroup);
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
    EXPECT_EQ(folderEntries(shared), Names{"defcfg.str"});
}

// The user saving a file of the user's own keeps the safe replacement, also
// where the file is another group's that the user may not set.
TEST_P(AccessTest, UsersOwnFolderIsStillReplacedSafely) {
    ASSERT_EQ(::chown(shared.c_str(), kNobody, kNogroup), 0);
    writeBytes(target, "the user's");
    ASSERT_EQ(::chown(target.c_str(), kNobody, 0), 0);
    const ino_t before = statOf(target).st_ino;

    ASSERT_EQ(saveAsNobody([&] { save(target); }), 0);

    EXPECT_EQ(readBytes(target), "new");
    const struct stat after = statOf(target);
    EXPECT_NE(after.st_ino, before);
    EXPECT_EQ(after.st_uid, kNobody);
    EXPECT_EQ(folderEntries(shared), Names{"defcfg.str"});
}

INSTANTIATE_TEST_SUITE_P(Saves, AccessTest, ::testing::ValuesIn(kSaves),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvor
#endif
