// The program as a user has it: the built executable copied alone into a
// fresh folder, started on a virtual display with a private CUPS scheduler
// whose default printer is a raw queue to a capture listener. Alt+C prints
// the default set-up; the job must arrive byte for byte.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "background_program.h"
#include "definition/memory_fields.h"
#include "printing/label_run.h"
#include "printing/languages/profile_job.h"
#include "settings/printer_profile_setting.h"
#include "tests/support/capture_listener.h"
#include "tests/support/default_set_up.h"
#include "tests/support/file_bytes.h"
#include "tests/support/private_cups.h"
#include "tests/support/run_program.h"
#include "virtual_display.h"

namespace kalvor::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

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
        return display_->xdotool(std::move(arguments));
    }

    // The id of the program's visible main window, once it shows.
    std::string waitForWindow() {
        return display_->waitForWindow(window_->pid(), "^Kalvor Produk$");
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
    ASSERT_FALSE(display_->clickOpeningPopup(window_->pid(), id, 15, 10).empty())
        << "the File menu did not open";
    xdotool({"key", "Up", "Return"});
    const std::string question = display_->waitForWindow(window_->pid(), "^Konfirmasi$");
    ASSERT_FALSE(question.empty()) << "closing asks first";
    EXPECT_TRUE(window_->running()) << "closing asks first";
    ASSERT_TRUE(display_->waitForFocus(question)) << "the question did not take the focus";
    xdotool({"key", "Return"});
    EXPECT_EQ(window_->waitForExit(30s), 0);
}

// Clicks into "Kode", selects all of it and types a code over it, as a user
// replaces one code with the next; the printed job carries the new code.
TEST_F(WindowEndToEnd, ACodeTypedOverTheSelectedCodeIsPrinted) {
    PrivateCups cups;
    CaptureListener printer;
    cups.addRawQueue("Label", printer.port());
    cups.setDefault("Label");
    display_.emplace();
    startProgram();

    const std::string id = waitForWindow();
    ASSERT_FALSE(id.empty()) << "the window did not show";
    xdotool({"windowfocus", "--sync", id});
    // The middle of the "Kode" box, measured from the window's bottom edge:
    // the layout below the preview band is fixed (down to the three lines of
    // status below the printer drop-down), the band and the menu bar above
    // it may grow.
    const std::string geometry = xdotool({"getwindowgeometry", "--shell", id});
    const auto height = geometry.find("HEIGHT=");
    ASSERT_NE(height, std::string::npos) << geometry;
    const int kodeY = std::stoi(geometry.substr(height + 7)) - 328;
    xdotool({"mousemove", "--window", id, "200", std::to_string(kodeY), "click", "1"});
    xdotool({"key", "--clearmodifiers", "ctrl+a"});
    xdotool({"type", "--delay", "30", "4006381333931"});
    xdotool({"key", "--clearmodifiers", "alt+c"});

    std::string expected = defaultUlangJob();
    for (auto at = expected.find("8995232700427"); at != std::string::npos;
         at = expected.find("8995232700427", at)) {
        expected.replace(at, 13, "4006381333931");
    }
    EXPECT_EQ(printer.take(expected.size(), 30s), expected) << cups.errorLog();
}

// The default Ulang page's job for a printer of `profile`.
std::string defaultUlangJobFor(const PrinterProfile& profile) {
    MemoryFields fields;
    for (const auto& [name, text] : defaultFields()) {
        fields.setText(name, text);
    }
    fields.setText("cbxtipe", "EAN 13");
    fields.showPage(Page::Ulang);
    return composedJob(*pageRun(fields, Page::Ulang), profile);
}

// Two queues, a label printer set up as TSPL in kalvor.ini and a receipt
// printer nobody set up. Alt+C prints on the first of the list; the drop-down
// then shows the second and File → Cetak prints there: each gets its own
// language, the receipt printer the bytes of before.
TEST_F(WindowEndToEnd, EachPrinterGetsTheLanguageOfItsProfile) {
    PrivateCups cups;
    CaptureListener label;
    CaptureListener receipt;
    cups.addRawQueue("Label", label.port());
    cups.addRawQueue("Struk", receipt.port());
    cups.setDefault("Label");
    PrinterProfile tspl;
    tspl.language = PrinterLanguage::Tspl;
    tspl.stock = kStockPresets[2].stock;  // 40 x 30 mm
    PrinterProfileSetting(folder_ / "kalvor.ini").save("Label", tspl);
    display_.emplace();
    startProgram();

    const std::string id = waitForWindow();
    ASSERT_FALSE(id.empty()) << "the window did not show";
    xdotool({"windowfocus", "--sync", id});
    xdotool({"key", "--clearmodifiers", "alt+c"});
    const std::string labelJob = defaultUlangJobFor(tspl);
    EXPECT_EQ(label.take(labelJob.size(), 30s), labelJob) << cups.errorLog();

    // The printer drop-down, measured from the window's bottom edge as the
    // fixed layout below the band places it; Down shows the next printer.
    const std::string geometry = xdotool({"getwindowgeometry", "--shell", id});
    const auto height = geometry.find("HEIGHT=");
    ASSERT_NE(height, std::string::npos) << geometry;
    const int printerY = std::stoi(geometry.substr(height + 7)) - 66;
    xdotool({"mousemove", "--window", id, "290", std::to_string(printerY), "click", "1"});
    xdotool({"key", "--clearmodifiers", "ctrl+a"});
    xdotool({"type", "--delay", "30", "Struk"});
    xdotool({"key", "--clearmodifiers", "alt+f"});
    xdotool({"key", "Down", "Down", "Return"});  // Buka, Simpan, Cetak
    const std::string receiptJob = defaultUlangJob();
    EXPECT_EQ(receipt.take(receiptJob.size(), 30s), receiptJob) << cups.errorLog();
    EXPECT_EQ(cups.jobs("Label").size(), 1u);
}

}  // namespace
}  // namespace kalvor::testing
