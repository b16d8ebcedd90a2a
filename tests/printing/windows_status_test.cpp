// The Windows spooler's status bits, by their winspool.h values, as the IPP
// state and reasons they mean.
#include "printing/windows_status.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kalvor {
namespace {

using Reasons = std::vector<std::string>;

// Checks windowsPrinterStatus and windowsJobStatus, which read the spooler's printer status and
// attribute bits, and a job's status bits, as an IPP state plus reason keywords. Each case gives
// raw bit values and the exact state and ordered reasons expected.
struct PrinterBitsCase {
    const char* name;
    std::uint32_t status;
    std::uint32_t attributes;
    PrinterState state;
    Reasons reasons;
};

class WindowsPrinterBits : public ::testing::TestWithParam<PrinterBitsCase> {};

TEST_P(WindowsPrinterBits, ReadAsIppState) {
    const PrinterBitsCase& c = GetParam();
    const PrinterStatus status = windowsPrinterStatus(c.status, c.attributes);
    EXPECT_EQ(status.state, c.state);
    EXPECT_EQ(status.reasons, c.reasons);
    // Nothing in these bits makes the printer refuse jobs.
    EXPECT_TRUE(status.acceptingJobs);
}

constexpr auto kIdle = PrinterState::Idle;

// Paused decides the state over printing, as in 0x401. Each offline source (status 0x80, attribute
// 0x400 or status 0x800000) gives the same offline reason, and bits without a state of their own
// leave Idle. 0x400002 lists door-open before other, and 0x11 yields paused then media-empty.
INSTANTIATE_TEST_SUITE_P(
    Bits, WindowsPrinterBits,
    ::testing::Values(
        PrinterBitsCase{"Ready", 0, 0, kIdle, {}},
        PrinterBitsCase{"Paused", 0x1, 0, PrinterState::Stopped, {"paused"}},
        PrinterBitsCase{
            "PausedAndPaperOut", 0x11, 0, PrinterState::Stopped, {"paused", "media-empty"}},
        PrinterBitsCase{"Printing", 0x400, 0, PrinterState::Processing, {}},
        PrinterBitsCase{"Processing", 0x4000, 0, PrinterState::Processing, {}},
        PrinterBitsCase{"PausedWhilePrinting", 0x401, 0, PrinterState::Stopped, {"paused"}},
        PrinterBitsCase{"Offline", 0x80, 0, kIdle, {"offline"}},
        PrinterBitsCase{"WorkOfflineAttribute", 0, 0x400, kIdle, {"offline"}},
        PrinterBitsCase{"ServerUnknown", 0x800000, 0, kIdle, {"offline"}},
        PrinterBitsCase{"ManualFeed", 0x20, 0, kIdle, {"media-needed"}},
        PrinterBitsCase{"PaperProblem", 0x40, 0, kIdle, {"other"}},
        PrinterBitsCase{"OutputBinFull", 0x800, 0, kIdle, {"output-area-full"}},
        PrinterBitsCase{"ErrorAndDoorOpen", 0x400002, 0, kIdle, {"door-open", "other"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct JobBitsCase {
    const char* name;
    std::uint32_t status;
    JobState state;
    Reasons reasons;
};

class WindowsJobBits : public ::testing::TestWithParam<JobBitsCase> {};

TEST_P(WindowsJobBits, ReadAsIppState) {
    const JobStatus status = windowsJobStatus(GetParam().status);
    EXPECT_EQ(status.state, GetParam().state);
    EXPECT_EQ(status.reasons, GetParam().reasons);
}

// 0x3 sets the error and paused bits and reads Stopped, not Held. 0x293 holds 0x200, printing
// 0x10, error and paused 0x3 and one more bit 0x80; it reads Completed while keeping the other
// reasons. 0x30 is printing with offline as a reason, and retained 0x2000 also counts as
// Completed.
INSTANTIATE_TEST_SUITE_P(
    Bits, WindowsJobBits,
    ::testing::Values(
        JobBitsCase{"Queued", 0, JobState::Pending, {}},
        JobBitsCase{"Spooling", 0x8, JobState::Pending, {}},
        JobBitsCase{"Printing", 0x10, JobState::Processing, {}},
        JobBitsCase{"PrintingOffline", 0x30, JobState::Processing, {"offline"}},
        JobBitsCase{"Paused", 0x1, JobState::Held, {"job-suspended-by-user"}},
        JobBitsCase{"ErrorBeatsPaused", 0x3, JobState::Stopped, {"other", "job-suspended-by-user"}},
        JobBitsCase{"Deleting", 0x4, JobState::Canceled, {}},
        JobBitsCase{"BlockedDevq", 0x200, JobState::Aborted, {"aborted-by-system"}},
        JobBitsCase{"PrintedBeatsEverything",
                    0x293,
                    JobState::Completed,
                    {"other", "job-suspended-by-user", "aborted-by-system"}},
        JobBitsCase{"Retained", 0x2000, JobState::Completed, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvor
