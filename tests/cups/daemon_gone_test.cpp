#include <cups/cups.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "cups_queues.h"
#include "printing/cups_spooler.h"
#include "printing/printer.h"
#include "printing/system_spooler.h"
#include "tests/support/capture_listener.h"
#include "tests/support/private_cups.h"

namespace kalvor::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

// The printer list's own limit is a second; libcups' waits would add up to
// more than seven.
constexpr auto kListHangGuard = 5s;

// Each test has a scheduler of its own, with one raw queue, which it stops
// or freezes.
class DaemonGone : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!PrivateCups::installed()) {
            GTEST_SKIP() << PrivateCups::kNotInstalled;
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
    EXPECT_THAT(error, HasSubstr("tidak dapat dihubungi"));
    EXPECT_THAT(error, HasSubstr(cups_->server()));
}

// A scheduler that is not there is no empty list: the list cannot be read,
// and the first print says why.
TEST_F(DaemonGone, StoppedSchedulerListCannotBeRead) {
    cups_->stop();
    try {
        CupsSpooler(kSpoolerTimeout).listPrinters();
        ADD_FAILURE() << "the list was read";
    } catch (const SpoolerError& e) {
        EXPECT_THAT(e.what(), HasSubstr("layanan cetak di \"" + cups_->server() +
                                        "\" tidak dapat dihubungi: "));
    }
    Printer printer(makeSystemSpooler());
    EXPECT_TRUE(printer.Printers().empty());
    EXPECT_EQ(printer.PrinterIndex(), -1);
    printer.RawMode = true;
    try {
        printer.BeginDoc();
        ADD_FAILURE() << "a document started";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("Daftar printer tidak dapat dibaca: layanan cetak di"));
    }
}

// No destinations is an empty list, not one that cannot be read.
TEST_F(DaemonGone, SchedulerWithoutPrintersListsNone) {
    cups_->removeQueue("Label");
    EXPECT_TRUE(CupsSpooler(kSpoolerTimeout).listPrinters().empty());
    Printer printer(makeSystemSpooler());
    EXPECT_TRUE(printer.Printers().empty());
    EXPECT_FALSE(printer.printerListError().has_value());
}

// A scheduler that takes the connection and never answers: the list gives
// up within its own short limit (libcups alone would wait several seconds),
// and is read again, and found, once the scheduler answers.
TEST_F(DaemonGone, FrozenSchedulerListGivesUpAndIsReadAgainLater) {
    cups_->pause();
    Printer printer(makeSystemSpooler());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(printer.Printers().empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, kListHangGuard);
    ASSERT_TRUE(printer.printerListError().has_value());
    EXPECT_EQ(*printer.printerListError(), "layanan cetak tidak menjawab dalam 1 detik");

    cups_->resume();
    EXPECT_TRUE(printer.retryPrinters());
    EXPECT_EQ(printer.Printers(), std::vector<std::string>{"Label"});
    EXPECT_EQ(printer.PrinterIndex(), 0);
    EXPECT_FALSE(printer.printerListError().has_value());
    EXPECT_FALSE(printer.retryPrinters()) << "a list that was read is kept";
}

// The same with a listener that is no scheduler at all: it takes every
// connection and never says a word.
TEST_F(DaemonGone, ListenerThatNeverAnswersGivesAnUnreadList) {
    CaptureListener silent;
    const std::string server = "127.0.0.1:" + std::to_string(silent.port());
    cupsSetServer(server.c_str());
    const auto start = std::chrono::steady_clock::now();
    std::optional<std::string> failure;
    try {
        CupsSpooler().listPrinters();
    } catch (const SpoolerError& e) {
        failure = e.what();
    }
    const auto took = std::chrono::steady_clock::now() - start;
    cupsSetServer(cups_->server().c_str());
    EXPECT_LT(took, kListHangGuard);
    EXPECT_EQ(failure, "layanan cetak tidak menjawab dalam 1 detik");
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
    EXPECT_THAT(error, HasSubstr("layanan cetak tidak menjawab dalam 1 detik"));
    EXPECT_FALSE(printer_->Printing());

    cups_->resume();
    printer_->BeginDoc();
    write("next\r\n");
    EXPECT_NO_THROW(printer_->EndDoc());
    EXPECT_EQ(capture_.take(6, 20s), "next\r\n");
}

// The scheduler freezes with part of the document sent: the job is given up,
// and as the cancellation cannot be confirmed it is said that it may print.
TEST_F(DaemonGone, FrozenSchedulerInTheMiddleOfADocumentMayStillPrintTheJob) {
    printer_->BeginDoc();
    write(std::string(Printer::kBufferSize, 'a'));  // handed to the scheduler
    cups_->pause();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 64; ++i) {  // far more than the socket holds
        write(std::string(Printer::kBufferSize, 'b'));
    }
    try {
        printer_->EndDoc();
        ADD_FAILURE() << "EndDoc did not fail";
    } catch (const JobMayPrintError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Pengiriman ke printer \"Label\" gagal: layanan cetak "
                                        "tidak menjawab dalam 1 detik"));
        EXPECT_THAT(e.what(), HasSubstr("mungkin masih tercetak"));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, kHangGuard);
    EXPECT_FALSE(printer_->Printing());
}

// The whole document is out when the scheduler freezes: its silence is no
// refusal, and the job is not reported as not printed (it prints once the
// scheduler goes on).
TEST_F(DaemonGone, FrozenSchedulerAtTheHandOverLeavesTheFateUnknown) {
    printer_->BeginDoc();
    write("small\r\n");
    cups_->pause();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NO_THROW(printer_->EndDoc());
    EXPECT_LT(std::chrono::steady_clock::now() - start, kHangGuard);
    EXPECT_EQ(printer_->lastJob().fate, JobFate::Unknown);
    EXPECT_NE(printer_->jobId(), 0);
    EXPECT_FALSE(printer_->Printing());
    cups_->resume();
    EXPECT_EQ(capture_.take(7, 20s), "small\r\n");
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
