// The program as a user has it: the built executable copied alone into a
// fresh folder, started on a virtual display with a private CUPS scheduler
// whose default printer is a raw queue to a capture listener. Alt+C prints
// the default set-up; the job must arrive byte for byte.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>

#include "background_program.h"
#include "tests/support/capture_listener.h"
#include "tests/support/private_cups.h"
#include "tests/support/run_program.h"
#include "tests/ui/default_set_up.h"

namespace kalvor::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A virtual X display of its own, numbered by the server itself.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        int channel[2];
        if (pipe(channel) != 0) {
            throw std::runtime_error("pipe failed");
        }
        // -noreset: by default the server resets whenever its last client
        // leaves, and a program connecting meanwhile finds no display.
        server_ = std::make_unique<BackgroundProgram>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(channel[1]), "-noreset",
                                     "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
            std::vector<std::string>{}, channel[1]);
        close(channel[1]);
        std::string number;
        char c = 0;
        while (read(channel[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(channel[0]);
        if (number.empty()) {
            throw std::runtime_error("Xvfb did not start");
        }
        name_ = ":" + number;
    }

    const std::string& name() const { return name_; }

  private:
    std::unique_ptr<BackgroundProgram> server_;
    std::string name_;
};

class WindowEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* program : {"Xvfb", "xdotool", "import", "cupsd"}) {
            if (findProgram(program).empty()) {
                GTEST_SKIP() << program << " is not installed";
            }
        }
        folder_ = fs::temp_directory_path() / ("kalvor-e2e-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "runtime");
        fs::permissions(folder_ / "runtime", fs::perms::owner_all);
        fs::copy_file(KALVOR_EXECUTABLE, folder_ / "kalvor");
    }

    void TearDown() override {
        window_.reset();
        if (!folder_.empty()) {
            fs::remove_all(folder_);
        }
    }

    std::string xdotool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "xdotool");
        arguments.insert(arguments.begin(), "DISPLAY=" + display_->name());
        arguments.insert(arguments.begin(), "env");
        return runProgram(arguments).output;
    }

    // The id of the program's visible main window, once it shows.
    std::string waitForWindow() {
        for (auto end = std::chrono::steady_clock::now() + 20s;
             std::chrono::steady_clock::now() < end;) {
            std::string id = xdotool({"search", "--onlyvisible", "--name", "^Kalvor Produk$"});
            if (const auto line = id.find('\n'); line != std::string::npos && line > 0) {
                return id.substr(0, line);
            }
            std::this_thread::sleep_for(100ms);
        }
        return {};
    }

    void startProgram() {
        window_ = std::make_unique<BackgroundProgram>(
            std::vector<std::string>{(folder_ / "kalvor").string()},
            std::vector<std::string>{"DISPLAY=" + display_->name(), "QT_QPA_PLATFORM=xcb",
                                     "XDG_RUNTIME_DIR=" + (folder_ / "runtime").string()});
    }

    fs::path folder_;
    std::optional<VirtualDisplay> display_;
    std::unique_ptr<BackgroundProgram> window_;
};

TEST_F(WindowEndToEnd, AltCPrintsTheDefaultSetUpAndTheWindowClosesOnYes) {
    PrivateCups cups;
    CaptureListener printer;
    cups.addRawQueue("Label", printer.port());
    cups.setDefault("Label");
    display_.emplace();
    startProgram();

    const std::string id = waitForWindow();
    ASSERT_FALSE(id.empty()) << "the window did not show";
    fs::create_directories(KALVOR_ARTIFACTS);
    runProgram({"env", "DISPLAY=" + display_->name(), "import", "-window", id,
                std::string(KALVOR_ARTIFACTS) + "/kalvor-window.png"});
    EXPECT_EQ(readFile(folder_ / "defcfg.str"), defaultDefinitionFile());

    xdotool({"windowfocus", "--sync", id});
    xdotool({"key", "--clearmodifiers", "alt+c"});
    const std::string expected = defaultUlangJob();
    EXPECT_EQ(printer.take(expected.size(), 30s), expected) << cups.errorLog();
    const auto jobs = cups.jobs("Label");
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "Kalvor");

    // File, then the last command (Keluar), then Yes on the confirmation.
    xdotool({"mousemove", "--window", id, "15", "10", "click", "1"});
    std::this_thread::sleep_for(300ms);
    xdotool({"key", "Up", "Return"});
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(window_->running()) << "closing asks first";
    xdotool({"key", "Return"});
    EXPECT_EQ(window_->waitForExit(10s), 0);
}

}  // namespace
}  // namespace kalvor::testing
