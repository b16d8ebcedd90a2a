#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "printing/cups_spooler.h"
#include "printing/printer.h"
#include "tests/support/capture_listener.h"
#include "tests/support/private_cups.h"

namespace kalvor::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

// Short, to keep the suite fast; the window uses CupsSpooler::kDefaultTimeout.
constexpr std::chrono::milliseconds kSpoolerTimeout = 1000ms;
// Far above what the time limits add up to, far below a hang.
constexpr auto kHangGuard = 15s;

// Each test has a scheduler of its own, with one raw queue, which it stops
// or freezes.
class DaemonGone : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!PrivateCups::installed()) {
            GTEST_SKIP() << "CUPS is not installed (cupsd, cups-client and the socket backend of "
                            "package cups are needed); the spooler tests need a real scheduler";
        }
        cups_.emplace();
        cups_->addRawQueue("Label", capture_.port());
        printer_ = std::make_unique<Printer>(std::make_unique<CupsSpooler>(kSpoolerTimeout));
        ASSERT_EQ(printer_->Printers(), std::vector<std::string>{"Label"});
        printer_->Title = "Kalvor";
        printer_->RawMode = true;
    }
    void TearDown() override {
        if (cups_) {
            cups_->resume();  // a frozen scheduler must be able to stop
        }
        printer_.reset();
        cups_.reset();
    }

    void write(const std::string& bytes) {
        std::size_t written = 0;
        printer_->Write(bytes.data(), bytes.size(), written);
    }

    // EndDoc's error text, failing the test when there is none.
    std::string endDocError() {
        try {
            printer_->EndDoc();
        } catch (const SpoolerError& e) {
            return e.what();
        }
        ADD_FAILURE() << "EndDoc did not fail";
        return "";
    }

    CaptureListener capture_;
    std::optional<PrivateCups> cups_;
    std::unique_ptr<Printer> printer_;
};

TEST_F(DaemonGone, StoppedSchedulerFailsTheJobWithAReason) {
    cups_->stop();
    printer_->BeginDoc();
    write("lost\r\n");
    const std::string error = endDocError();
    EXPECT_THAT(error, HasSubstr("Printer \"Label\""));
    EXPECT_THAT(error, HasSubstr("cannot be reached"));
    EXPECT_THAT(error, HasSubstr(cups_->server()));
}

TEST_F(DaemonGone, StoppedSchedulerListsNoPrinters) {
    cups_->stop();
    EXPECT_TRUE(CupsSpooler(kSpoolerTimeout).listPrinters().empty());
}

// The scheduler takes connections and never answers; the job fails once a
// wait runs out, and the printer object is free for the next job.
TEST_F(DaemonGone, FrozenSchedulerFailsTheJobInsteadOfHanging) {
    cups_->pause();
    const auto start = std::chrono::steady_clock::now();
    printer_->BeginDoc();
    write("lost\r\n");
    const std::string error = endDocError();
    EXPECT_LT(std::chrono::steady_clock::now() - start, kHangGuard);
    EXPECT_THAT(error, HasSubstr("the print spooler did not answer within 1 s"));
    EXPECT_FALSE(printer_->Printing());

    cups_->resume();
    printer_->BeginDoc();
    write("next\r\n");
    EXPECT_NO_THROW(printer_->EndDoc());
    EXPECT_EQ(capture_.take(6, 20s), "next\r\n");
}

TEST_F(DaemonGone, FrozenSchedulerInTheMiddleOfADocumentFailsItInsteadOfHanging) {
    printer_->BeginDoc();
    write(std::string(Printer::kBufferSize, 'a'));  // handed to the scheduler
    cups_->pause();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 64; ++i) {  // far more than the socket holds
        write(std::string(Printer::kBufferSize, 'b'));
    }
    const std::string error = endDocError();
    EXPECT_LT(std::chrono::steady_clock::now() - start, kHangGuard);
    EXPECT_THAT(error, HasSubstr("Sending the job to printer \"Label\" failed: the print "
                                 "spooler did not answer within 1 s"));
}

// A job is printed only when the scheduler has answered its end: a
// scheduler that takes the whole document and then says nothing fails it.
TEST_F(DaemonGone, FrozenSchedulerAtTheHandOverFailsTheJob) {
    printer_->BeginDoc();
    write("small\r\n");
    cups_->pause();
    const auto start = std::chrono::steady_clock::now();
    const std::string error = endDocError();
    EXPECT_LT(std::chrono::steady_clock::now() - start, kHangGuard);
    EXPECT_THAT(error, HasSubstr("Printer \"Label\""));
    EXPECT_FALSE(printer_->Printing());
}

// Writing to a scheduler that has gone must fail the job, not end this
// program with SIGPIPE.
TEST_F(DaemonGone, SchedulerEndingInTheMiddleOfADocumentFailsTheJob) {
    printer_->BeginDoc();
    write(std::string(Printer::kBufferSize, 'a'));
    cups_->stop();
    for (int i = 0; i < 16; ++i) {
        write(std::string(Printer::kBufferSize, 'b'));
    }
    // Where it fails (a write or the hand-over) depends on timing.
    EXPECT_THAT(endDocError(), ::testing::ContainsRegex("[Pp]rinter \"Label\""));
    EXPECT_FALSE(printer_->Printing());
}

}  // namespace
}  // namespace kalvor::testing
