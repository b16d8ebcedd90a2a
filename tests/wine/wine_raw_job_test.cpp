// End to end on Linux: the Windows build of win_raw_job.exe prints through
// the Windows spooler back-end under Wine; Wine's spooler hands the job to a
// private CUPS, whose raw queue delivers it to a capture listener. Runs only
// when KALVOR_WIN_RAW_JOB names the program (tools/test-windows.sh sets it,
// with the Wine prefix and a UTF-8 locale); skipped otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "raw_payload.h"
#include "tests/support/capture_listener.h"
#include "tests/support/private_cups.h"
#include "tests/support/run_program.h"

namespace kalvor::testing {
namespace {

using namespace std::chrono_literals;

constexpr auto kDeliveryTimeout = 60s;
// CUPS lists queues by name; the default one is deliberately not first.
const std::string kDefaultQueue = "Kalvor-Label";
const std::string kOtherQueue = "Gudang-\xC3\x9C";  // "Gudang-Ü": a name beyond ASCII

struct WineRun {
    int exitCode = -1;
    std::vector<std::string> printers;  // the "printer: " lines, in order
    std::string output;
};

// Where two byte strings first differ, instead of printing 300 KiB of both.
::testing::AssertionResult sameBytes(const std::string& expected, const std::string& actual) {
    if (expected == actual) {
        return ::testing::AssertionSuccess();
    }
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) {
        ++at;
    }
    return ::testing::AssertionFailure() << "expected " << expected.size() << " bytes, got "
                                         << actual.size() << "; first difference at offset " << at;
}

class WineRawJob : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* program = std::getenv("KALVOR_WIN_RAW_JOB");
        if (program == nullptr || *program == '\0') {
            GTEST_SKIP() << "KALVOR_WIN_RAW_JOB does not name the Windows test program "
                            "(tools/test-windows.sh builds it and sets it)";
        }
        program_ = program;
        const char* wine = std::getenv("KALVOR_WINE");
        wine_ = (wine != nullptr && *wine != '\0') ? wine : "wine";
        ASSERT_FALSE(findProgram(wine_).empty()) << wine_ << " is not installed";
        cups_ = std::make_unique<PrivateCups>();
        cups_->addRawQueue(kOtherQueue, other_.port());
        cups_->addRawQueue(kDefaultQueue, label_.port());
        cups_->setDefault(kDefaultQueue);
    }

    // CUPS_SERVER, set by PrivateCups, reaches Wine with the environment.
    WineRun run(const std::vector<std::string>& args) const {
        std::vector<std::string> argv{wine_, program_};
        argv.insert(argv.end(), args.begin(), args.end());
        const ProgramResult result = runProgram(argv);
        WineRun run{result.exitCode, {}, result.output};
        std::istringstream lines(result.output);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();  // the Windows C library writes CR LF
            }
            if (line.rfind("printer: ", 0) == 0) {
                run.printers.push_back(line.substr(9));
            }
        }
        return run;
    }

    // Waits until the queue's jobs are all completed, so that its device has
    // received every byte of them; then returns the jobs.
    std::vector<CupsJob> completedJobs(const std::string& queue) const {
        const auto deadline = std::chrono::steady_clock::now() + kDeliveryTimeout;
        for (;;) {
            std::vector<CupsJob> jobs = cups_->jobs(queue);
            const bool done = std::all_of(jobs.begin(), jobs.end(), [](const CupsJob& job) {
                return job.state == "completed";
            });
            if (done || std::chrono::steady_clock::now() > deadline) {
                return jobs;
            }
            std::this_thread::sleep_for(50ms);
        }
    }

    // Every byte the device has received so far.
    static std::string received(CaptureListener& device) {
        return device.take(std::string::npos, 0ms);
    }

    std::string program_;
    std::string wine_;
    CaptureListener label_;
    CaptureListener other_;
    std::unique_ptr<PrivateCups> cups_;
};

TEST_F(WineRawJob, PrinterListHasTheCupsDefaultFirst) {
    const WineRun result = run({"print"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.printers, (std::vector<std::string>{kDefaultQueue, kOtherQueue}))
        << result.output;
}

TEST_F(WineRawJob, RawJobArrivesByteForByte) {
    const WineRun result = run({"print"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::vector<CupsJob> jobs = completedJobs(kDefaultQueue);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].state, "completed");
    EXPECT_EQ(jobs[0].title, "Kalvor");
    EXPECT_TRUE(sameBytes(rawPayload(), received(label_)));
    EXPECT_TRUE(cups_->jobs(kOtherQueue).empty());
}

TEST_F(WineRawJob, PrinterChosenByNameInOtherLetterCase) {
    const WineRun result = run({"print", "gudang-\xC3\x9C"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    ASSERT_EQ(completedJobs(kOtherQueue).size(), 1u);
    EXPECT_TRUE(sameBytes(rawPayload(), received(other_)));
    EXPECT_TRUE(cups_->jobs(kDefaultQueue).empty());
}

// After an abort the printer takes the next job as a document of its own.
// Windows drops the aborted one; Wine's AbortPrinter reports success and does
// nothing, so ending the document hands what was written to CUPS after all.
TEST_F(WineRawJob, AfterAnAbortTheNextJobIsADocumentOfItsOwn) {
    const WineRun result = run({"abort"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::vector<CupsJob> jobs = completedJobs(kDefaultQueue);
    ASSERT_EQ(jobs.size(), 2u) << "Wine now drops aborted jobs: expect one job here";
    EXPECT_EQ(received(label_), std::string("this job is given up") + kAfterAbort);
}

// A label run that fails to compose never opens a document on the spooler:
// only the job after it reaches CUPS.
TEST_F(WineRawJob, FailedLabelRunPrintsNothing) {
    const WineRun result = run({"failed-run"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("failed: Tinggi \"\" bukan angka"), std::string::npos)
        << result.output;
    const std::vector<CupsJob> jobs = completedJobs(kDefaultQueue);
    EXPECT_EQ(jobs.size(), 1u) << "the failed run reached the spooler";
    EXPECT_EQ(received(label_), kAfterAbort);
}

TEST_F(WineRawJob, QueueThatRefusesJobsFailsWithThePrintersName) {
    cups_->reject(kDefaultQueue);
    const WineRun result = run({"print"});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("error: Pekerjaan cetak \"Kalvor\" tidak dicetak: Printer \"" +
                                 kDefaultQueue + "\""),
              std::string::npos)
        << result.output;
}

// The status reads go through Wine's spooler, which keeps no state of a
// CUPS queue: no status bits, "idle" without reasons. It forgets a job once
// EndDocPrinter has handed it to CUPS, and GetJobW then fails without an
// error code of its own (the Windows spooler says ERROR_INVALID_PARAMETER
// for a job it no longer has, which reads as Gone): the text is whatever
// code an earlier call left over (the hand-over's own status reads come
// first). If Wine learns to answer, expect "job-state: gone".
TEST_F(WineRawJob, StatusOfThePrinterAndOfAPrintedJob) {
    const WineRun result = run({"status"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("printer-state: idle\r\n"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("job-id: 0\r\n"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("job-state-error: Printer \"" + kDefaultQueue +
                                 "\" tidak memberi status pekerjaan "),
              std::string::npos)
        << result.output;
    ASSERT_EQ(completedJobs(kDefaultQueue).size(), 1u);
    EXPECT_EQ(received(label_), kAfterAbort);
}

// A disabled CUPS queue: Wine's spooler does not tell it either.
TEST_F(WineRawJob, StatusOfADisabledQueue) {
    cups_->disable(kDefaultQueue);
    const WineRun result = run({"status"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("printer-state: idle\r\n"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace kalvor::testing
