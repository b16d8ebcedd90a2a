// The Debian package as a user gets it: extracted with dpkg -x into a scratch
// root, its files and control data checked, lintian run over it, and the
// installed program started on a virtual display with a scratch home. The
// installed layout keeps its set-ups in ~/.config/kalvor and writes nothing
// beside its executable. Runs when KALVOR_PACKAGE names the package
// (tools/test.sh builds it with tools/package.sh and sets it).

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "background_program.h"
#include "tests/support/default_set_up.h"
#include "tests/support/file_bytes.h"
#include "tests/support/private_cups.h"
#include "tests/support/run_program.h"
#include "virtual_display.h"

namespace kalvor::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Waits at most twenty seconds for `done`; its last answer.
template <typename Condition>
bool waitFor(Condition done) {
    for (auto end = std::chrono::steady_clock::now() + 20s;
         !done() && std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(100ms);
    }
    return done();
}

// Every file below `root`, as paths relative to it.
std::set<std::string> filesBelow(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_directory()) {
            files.insert(fs::relative(entry.path(), root).string());
        }
    }
    return files;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

const std::set<std::string> kPackageFiles{
    "usr/bin/kalvor",
    "usr/bin/kalvor-cli",
    "usr/share/applications/com.example.kalvor.desktop",
    "usr/share/doc/kalvor/changelog.gz",
    "usr/share/doc/kalvor/copyright",
    "usr/share/icons/hicolor/16x16/apps/com.example.kalvor.png",
    "usr/share/icons/hicolor/24x24/apps/com.example.kalvor.png",
    "usr/share/icons/hicolor/32x32/apps/com.example.kalvor.png",
    "usr/share/icons/hicolor/48x48/apps/com.example.kalvor.png",
    "usr/share/icons/hicolor/64x64/apps/com.example.kalvor.png",
    "usr/share/icons/hicolor/128x128/apps/com.example.kalvor.png",
    "usr/share/icons/hicolor/256x256/apps/com.example.kalvor.png",
    "usr/share/icons/hicolor/scalable/apps/com.example.kalvor.svg",
    "usr/share/man/man1/kalvor-cli.1.gz",
    "usr/share/man/man1/kalvor.1.gz",
    "usr/share/metainfo/com.example.kalvor.metainfo.xml",
};

class Package : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* package = std::getenv("KALVOR_PACKAGE");
        if (package == nullptr || !fs::exists(package)) {
            GTEST_SKIP() << "KALVOR_PACKAGE does not name the package (tools/package.sh "
                            "builds it, tools/test.sh sets it)";
        }
        package_ = package;
        scratch_ = fs::temp_directory_path() / ("kalvor-package-" + std::to_string(getpid()));
        fs::remove_all(scratch_);
        fs::create_directories(root());
        runProgramOrThrow({"dpkg-deb", "-x", package_.string(), root().string()});
    }

    void TearDown() override {
        window_.reset();
        if (!scratch_.empty()) {
            fs::remove_all(scratch_);
        }
    }

    fs::path root() const { return scratch_ / "root"; }
    fs::path home() const { return scratch_ / "home"; }
    fs::path setUps() const { return home() / ".config" / "kalvor"; }

    std::string field(const std::string& name) const {
        std::string value = runProgramOrThrow({"dpkg-deb", "-f", package_.string(), name});
        while (!value.empty() && value.back() == '\n') {
            value.pop_back();
        }
        return value;
    }

    // The installed program with a home of its own; XDG_CONFIG_HOME empty,
    // so the default ~/.config applies.
    void startProgram() {
        fs::create_directories(scratch_ / "runtime");
        fs::permissions(scratch_ / "runtime", fs::perms::owner_all);
        window_ = std::make_unique<BackgroundProgram>(
            std::vector<std::string>{(root() / "usr/bin/kalvor").string()},
            std::vector<std::string>{
                "DISPLAY=" + display_->name(), "QT_QPA_PLATFORM=xcb", "HOME=" + home().string(),
                "XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR=" + (scratch_ / "runtime").string()});
    }

    // Opens File → Simpan in the window `id`, saves to `path` in the save
    // dialog, and confirms the message that follows.
    void saveAs(const std::string& id, const fs::path& path) {
        display_->xdotool({"windowfocus", "--sync", id});
        ASSERT_FALSE(display_->clickOpeningPopup(window_->pid(), id, 15, 10).empty())
            << "the File menu did not open";
        display_->xdotool({"key", "Down", "Down", "Return"});
        const std::string dialog = display_->waitForWindow(window_->pid(), "^Simpan Sebagai$");
        ASSERT_FALSE(dialog.empty()) << "no Indonesian save dialog";
        display_->xdotool({"windowfocus", "--sync", dialog});
        display_->xdotool({"key", "--clearmodifiers", "ctrl+a"});
        display_->xdotool({"type", "--delay", "20", path.string()});
        display_->xdotool({"key", "Return"});
        const std::string message = display_->waitForWindow(window_->pid(), "^Informasi$");
        ASSERT_FALSE(message.empty()) << "the save did not report";
        ASSERT_TRUE(display_->waitForFocus(message)) << "the message did not take the focus";
        display_->xdotool({"key", "Return"});
    }

    fs::path package_;
    fs::path scratch_;
    std::optional<VirtualDisplay> display_;
    std::unique_ptr<BackgroundProgram> window_;
};

TEST_F(Package, HoldsTheProgramItsMenuEntryIconsMetadataAndDocuments) {
    EXPECT_EQ(filesBelow(root()), kPackageFiles);
    EXPECT_EQ(fs::status(root() / "usr/bin/kalvor").permissions() & fs::perms::all,
              fs::perms(0755));
}

TEST_F(Package, DependsOnItsLibrariesRecommendsCupsAndHasNoMaintainerScripts) {
    EXPECT_EQ(field("Package"), "kalvor");
    EXPECT_EQ(package_.filename().string(), "kalvor_" + field("Version") + "_amd64.deb");
    const std::string depends = field("Depends");
    for (const char* library : {"libqt6widgets6", "libcups2", "libzint", "libminizip1",
                                "libfreetype6", "libc6", "fonts-dejavu-core"}) {
        EXPECT_NE(depends.find(library), std::string::npos) << depends;
    }
    EXPECT_EQ(field("Recommends"), "cups");
    runProgramOrThrow({"dpkg-deb", "-e", package_.string(), (scratch_ / "control").string()});
    EXPECT_EQ(filesBelow(scratch_ / "control"), (std::set<std::string>{"control", "md5sums"}));
}

TEST_F(Package, LintianReportsNoErrors) {
    if (findProgram("lintian").empty()) {
        GTEST_SKIP() << "lintian is not installed";
    }
    const ProgramResult lintian = runProgram({"lintian", package_.string()});
    for (const std::string& line : lines(lintian.output)) {
        EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
    }
}

TEST_F(Package, InstalledDesktopEntryAndMetadataValidate) {
    for (const char* program : {"desktop-file-validate", "appstreamcli"}) {
        if (findProgram(program).empty()) {
            GTEST_SKIP() << program << " is not installed";
        }
    }
    const ProgramResult entry =
        runProgram({"desktop-file-validate",
                    (root() / "usr/share/applications/com.example.kalvor.desktop").string()});
    EXPECT_EQ(entry.exitCode, 0) << entry.output;
    const ProgramResult metainfo =
        runProgram({"appstreamcli", "validate", "--no-net",
                    (root() / "usr/share/metainfo/com.example.kalvor.metainfo.xml").string()});
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.output;
}

// The installed command line needs no display, and keeps its set-ups where
// the installed window does.
TEST_F(Package, InstalledCommandLineRunsWithoutADisplay) {
    fs::create_directories(home());
    const ProgramResult version =
        runProgram({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM",
                    "HOME=" + home().string(),
                    "XDG_CONFIG_HOME=", (root() / "usr/bin/kalvor-cli").string(), "--version"});
    EXPECT_EQ(version.exitCode, 0) << version.output;
    EXPECT_NE(version.output.find("(data definisi: terpasang, " + setUps().string() + ")"),
              std::string::npos)
        << version.output;
    EXPECT_TRUE(fs::is_directory(setUps()));
}

// First start: the set-up folder is made and holds the default set-up. Next
// start: a debaca.txt there is applied and deleted, and a save writes the
// set-up there. The installed files stay exactly as the package has them.
TEST_F(Package, InstalledProgramKeepsItsSetUpsInTheUsersConfigurationFolder) {
    for (const char* program : {"Xvfb", "xdotool", "cupsd"}) {
        if (findProgram(program).empty()) {
            GTEST_SKIP() << program << " is not installed";
        }
    }
    PrivateCups cups;
    display_.emplace();
    fs::create_directories(home());

    startProgram();
    ASSERT_FALSE(display_->waitForWindow(window_->pid(), "^Kalvor Produk$").empty())
        << "the window did not show";
    EXPECT_EQ(readFile(setUps() / "defcfg.str"), defaultDefinitionFile());
    window_.reset();

    std::string imported = defaultDefinitionFile();
    imported.replace(imported.find("8995232700427"), 13, "4006381333931");
    writeFile(setUps() / "debaca.txt", imported);
    startProgram();
    const std::string id = display_->waitForWindow(window_->pid(), "^Kalvor Produk$");
    ASSERT_FALSE(id.empty()) << "the window did not show again";
    EXPECT_TRUE(waitFor([this] { return !fs::exists(setUps() / "debaca.txt"); }));
    EXPECT_EQ(readFile(setUps() / "defcfg.str"), defaultDefinitionFile())
        << "loading saves nothing";

    saveAs(id, scratch_ / "kept.str");
    EXPECT_EQ(readFile(setUps() / "defcfg.str"), imported);
    // The copy to the chosen file follows once the message is answered.
    EXPECT_TRUE(waitFor([this] { return fs::exists(scratch_ / "kept.str"); }));
    window_.reset();
    EXPECT_EQ(readFile(scratch_ / "kept.str"), imported);

    EXPECT_EQ(filesBelow(root()), kPackageFiles) << "nothing is written beside the executable";
    EXPECT_EQ(filesBelow(setUps()), (std::set<std::string>{"defcfg.str"}));
}

}  // namespace
}  // namespace kalvor::testing
