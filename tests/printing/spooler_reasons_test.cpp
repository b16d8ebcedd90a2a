// The spooler's reasons in the program's words: which are shown, how often,
// what a device's message means, and a printer's problem as a job's reason.
#include "printing/spooler_reasons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvor {
namespace {

using Reasons = std::vector<std::string>;

// Table-driven checks of the spooler status helpers. reasonsText turns IPP reason keywords into
// the program's own phrases. printerReasons, printerHasProblem and printerProblemText each read a
// PrinterStatus, and jobEnded sorts job states into ended and still open. Each parameterized suite
// pairs its inputs with exact expected output and names every test by its case's name.
struct ReasonsCase {
    const char* name;
    Reasons keywords;
    std::string expected;
};

class ReasonsText : public ::testing::TestWithParam<ReasonsCase> {};

TEST_P(ReasonsText, ShowsEachMeaningOnce) {
    EXPECT_EQ(reasonsText(GetParam().keywords), GetParam().expected);
}

// A -report, -warning or -error suffix is dropped before lookup, so media-empty-error reads as
// kertas habis. Two keywords with one meaning print it once, and different meanings keep their
// order, joined by a comma and a space. Normal reasons such as job-printing print nothing, even
// next to a problem, and an unknown keyword is shown whole, suffix included.
INSTANTIATE_TEST_SUITE_P(
    Keywords, ReasonsText,
    ::testing::Values(
        ReasonsCase{"None", {}, ""}, ReasonsCase{"BareKeyword", {"media-jam"}, "kertas macet"},
        ReasonsCase{"ReportSuffix", {"offline-report"}, "printer tidak terhubung"},
        ReasonsCase{"WarningSuffix", {"media-needed-warning"}, "kertas habis"},
        ReasonsCase{"ErrorSuffix", {"media-empty-error"}, "kertas habis"},
        ReasonsCase{"TwoKeywordsOneMeaning", {"paused", "printer-stopped"}, "antrean dihentikan"},
        ReasonsCase{"TwoMeaningsInOrder",
                    {"door-open-report", "media-jam-error"},
                    "penutup terbuka, kertas macet"},
        ReasonsCase{"NormalReasonsHidden", {"job-printing", "job-queued"}, ""},
        ReasonsCase{"NormalBesideAProblem",
                    {"cups-waiting-for-job-completed", "media-empty"},
                    "kertas habis"},
        ReasonsCase{"UnknownByItsWholeKeyword",
                    {"cups-some-new-thing-warning"},
                    "cups-some-new-thing-warning"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PrinterCase {
    const char* name;
    PrinterStatus status;
    Reasons reasons;      // printerReasons
    bool problem;         // printerHasProblem
    std::string jobText;  // printerProblemText
};

class PrinterReasons : public ::testing::TestWithParam<PrinterCase> {};

// One status, three readings: its reasons list, whether it counts as a problem, and the text a job
// would show for it.
TEST_P(PrinterReasons, IncludeWhatTheDeviceSays) {
    const PrinterCase& c = GetParam();
    EXPECT_EQ(printerReasons(c.status), c.reasons);
    EXPECT_EQ(printerHasProblem(c.status), c.problem);
    EXPECT_EQ(printerProblemText(c.status), c.jobText);
}

// Builds a PrinterStatus in field order (state, reasons, accepting jobs, device message); the
// message defaults to empty.
PrinterStatus ps(PrinterState state, Reasons reasons, bool accepting, std::string message = "") {
    return {state, std::move(reasons), accepting, std::move(message)};
}

constexpr auto kIdle = PrinterState::Idle;
constexpr auto kProcessing = PrinterState::Processing;
constexpr auto kStopped = PrinterState::Stopped;

// The device message adds a reason after the listed ones: unreachable gives offline, in use
// appends device-in-use after job-printing, and any other message adds nothing. A stopped queue is
// a problem even without reasons and reads as antrean dihentikan. A queue refusing jobs is a
// problem with empty text, and a normal reason alone is no problem.
INSTANTIATE_TEST_SUITE_P(
    States, PrinterReasons,
    ::testing::Values(
        PrinterCase{"Ready", ps(kIdle, {}, true), {}, false, ""},
        PrinterCase{"NormalReason",
                    ps(kProcessing, {"cups-waiting-for-job-completed"}, true),
                    {"cups-waiting-for-job-completed"},
                    false,
                    ""},
        PrinterCase{"StoppedWithoutReason", ps(kStopped, {}, true), {}, true, "antrean dihentikan"},
        PrinterCase{"StoppedOutOfPaper",
                    ps(kStopped, {"media-empty-error"}, true),
                    {"media-empty-error"},
                    true,
                    "kertas habis"},
        PrinterCase{"RefusingJobs", ps(kIdle, {}, false), {}, true, ""},
        PrinterCase{"DeviceUnreachable",
                    ps(kProcessing, {}, true, "The printer is unreachable at this time."),
                    {"offline"},
                    true,
                    "printer tidak terhubung"},
        PrinterCase{"DeviceInUse",
                    ps(kProcessing, {"job-printing"}, true, "The printer is in use."),
                    {"job-printing", "device-in-use"},
                    true,
                    "printer sedang dipakai"},
        PrinterCase{
            "OtherMessage", ps(kProcessing, {}, true, "Sending data to printer."), {}, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Completed, canceled, aborted and gone count as ended; pending, held, processing and stopped do
// not, so a stopped job is still treated as open.
TEST(JobText, JobsThatEnd) {
    EXPECT_TRUE(jobEnded(JobState::Completed));
    EXPECT_TRUE(jobEnded(JobState::Canceled));
    EXPECT_TRUE(jobEnded(JobState::Aborted));
    EXPECT_TRUE(jobEnded(JobState::Gone));
    EXPECT_FALSE(jobEnded(JobState::Pending));
    EXPECT_FALSE(jobEnded(JobState::Held));
    EXPECT_FALSE(jobEnded(JobState::Processing));
    EXPECT_FALSE(jobEnded(JobState::Stopped));
}

}  // namespace
}  // namespace kalvor
