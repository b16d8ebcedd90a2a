#include "windows_status.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kalvor {

namespace {

// The bits by their winspool.h values, so that this needs no Windows header.
namespace winprinter {
constexpr std::uint32_t kPaused = 0x1;
constexpr std::uint32_t kError = 0x2;
constexpr std::uint32_t kPaperJam = 0x8;
constexpr std::uint32_t kPaperOut = 0x10;
constexpr std::uint32_t kManualFeed = 0x20;
constexpr std::uint32_t kPaperProblem = 0x40;
constexpr std::uint32_t kOffline = 0x80;
constexpr std::uint32_t kPrinting = 0x400;
constexpr std::uint32_t kOutputBinFull = 0x800;
constexpr std::uint32_t kNotAvailable = 0x1000;
constexpr std::uint32_t kProcessing = 0x4000;
constexpr std::uint32_t kUserIntervention = 0x100000;
constexpr std::uint32_t kDoorOpen = 0x400000;
constexpr std::uint32_t kServerUnknown = 0x800000;
constexpr std::uint32_t kWorkOfflineAttribute = 0x400;  // PRINTER_ATTRIBUTE_WORK_OFFLINE
}  // namespace winprinter

namespace winjob {
constexpr std::uint32_t kPaused = 0x1;
constexpr std::uint32_t kError = 0x2;
constexpr std::uint32_t kDeleting = 0x4;
constexpr std::uint32_t kPrinting = 0x10;
constexpr std::uint32_t kOffline = 0x20;
constexpr std::uint32_t kPaperOut = 0x40;
constexpr std::uint32_t kPrinted = 0x80;
constexpr std::uint32_t kDeleted = 0x100;
constexpr std::uint32_t kBlockedDevq = 0x200;
constexpr std::uint32_t kUserIntervention = 0x400;
constexpr std::uint32_t kComplete = 0x1000;
constexpr std::uint32_t kRetained = 0x2000;
}  // namespace winjob

// The IPP reason that a printer's or a job's bits mean.
struct ReasonBits {
    std::string_view keyword;
    std::uint32_t printerBits;
    std::uint32_t jobBits;
};

constexpr std::array kReasonBits{
    ReasonBits{"paused", winprinter::kPaused, 0},
    ReasonBits{"offline",
               winprinter::kOffline | winprinter::kNotAvailable | winprinter::kServerUnknown,
               winjob::kOffline},
    ReasonBits{"media-empty", winprinter::kPaperOut, winjob::kPaperOut},
    ReasonBits{"media-needed", winprinter::kManualFeed, 0},
    ReasonBits{"media-jam", winprinter::kPaperJam, 0},
    ReasonBits{"door-open", winprinter::kDoorOpen, 0},
    ReasonBits{"output-area-full", winprinter::kOutputBinFull, 0},
    ReasonBits{"other",
               winprinter::kError | winprinter::kPaperProblem | winprinter::kUserIntervention,
               winjob::kError | winjob::kUserIntervention},
    ReasonBits{"job-suspended-by-user", 0, winjob::kPaused},
    ReasonBits{"aborted-by-system", 0, winjob::kBlockedDevq},
};

std::uint32_t reasonBits(const ReasonBits& reason, bool job) {
    return job ? reason.jobBits : reason.printerBits;
}

std::vector<std::string> windowsReasons(std::uint32_t status, bool job) {
    std::vector<std::string> reasons;
    for (const ReasonBits& reason : kReasonBits) {
        if ((status & reasonBits(reason, job)) != 0) {
            reasons.emplace_back(reason.keyword);
        }
    }
    return reasons;
}

}  // namespace

PrinterStatus windowsPrinterStatus(std::uint32_t status, std::uint32_t attributes) {
    if ((attributes & winprinter::kWorkOfflineAttribute) != 0) {
        status |= winprinter::kOffline;
    }
    PrinterStatus result;
    result.reasons = windowsReasons(status, false);
    if ((status & winprinter::kPaused) != 0) {
        result.state = PrinterState::Stopped;
    } else if ((status & (winprinter::kPrinting | winprinter::kProcessing)) != 0) {
        result.state = PrinterState::Processing;
    }
    return result;
}

// The first of these bits decides a job's state; a job with none of them
// waits (spooling, restarting or queued).
JobStatus windowsJobStatus(std::uint32_t status) {
    struct StateBits {
        std::uint32_t bits;
        JobState state;
    };
    constexpr std::array kStates{
        StateBits{winjob::kPrinted | winjob::kComplete | winjob::kRetained, JobState::Completed},
        StateBits{winjob::kDeleting | winjob::kDeleted, JobState::Canceled},
        StateBits{winjob::kBlockedDevq, JobState::Aborted},
        StateBits{winjob::kError, JobState::Stopped},
        StateBits{winjob::kPaused, JobState::Held},
        StateBits{winjob::kPrinting, JobState::Processing},
    };
    JobStatus result;
    result.reasons = windowsReasons(status, true);
    const auto found = std::find_if(kStates.begin(), kStates.end(), [status](const StateBits& s) {
        return (status & s.bits) != 0;
    });
    if (found != kStates.end()) {
        result.state = found->state;
    }
    return result;
}

}  // namespace kalvor
