#include "status_text.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace kalvor {

namespace {

// Windows spooler status bits (winspool.h), so that this table needs no
// Windows header.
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

// One reason the spooler gives for a printer's or a job's state: its IPP
// keyword (without a "-report", "-warning" or "-error" suffix), the Windows
// status bits that mean it, and its text. An empty text is a reason that
// only tells what is normal (a job being printed) and is not shown.
struct Reason {
    std::string_view keyword;
    std::uint32_t printerBits;
    std::uint32_t jobBits;
    std::string_view text;
};

constexpr std::array kReasons{
    Reason{"paused", winprinter::kPaused, 0, "antrean dihentikan"},
    Reason{"printer-stopped", 0, 0, "antrean dihentikan"},
    Reason{"printer-stopped-partly", 0, 0, "antrean dihentikan"},
    Reason{"offline", winprinter::kOffline | winprinter::kNotAvailable | winprinter::kServerUnknown,
           winjob::kOffline, "printer tidak terhubung"},
    Reason{"connecting-to-device", 0, 0, "menghubungkan ke printer"},
    Reason{"device-in-use", 0, 0, "printer sedang dipakai"},
    Reason{"media-empty", winprinter::kPaperOut, winjob::kPaperOut, "kertas habis"},
    Reason{"media-needed", winprinter::kManualFeed, 0, "kertas habis"},
    Reason{"media-jam", winprinter::kPaperJam, 0, "kertas macet"},
    Reason{"door-open", winprinter::kDoorOpen, 0, "penutup terbuka"},
    Reason{"cover-open", 0, 0, "penutup terbuka"},
    Reason{"output-area-full", winprinter::kOutputBinFull, 0, "tempat kertas keluar penuh"},
    Reason{"shutdown", 0, 0, "printer dimatikan"},
    Reason{"other", winprinter::kError | winprinter::kPaperProblem | winprinter::kUserIntervention,
           winjob::kError | winjob::kUserIntervention, "printer perlu diperiksa"},
    Reason{"job-suspended-by-user", 0, winjob::kPaused, "dijeda"},
    Reason{"job-hold-until-specified", 0, 0, "ditahan sampai waktu yang ditentukan"},
    Reason{"job-canceled-by-user", 0, 0, "dibatalkan pengguna"},
    Reason{"job-canceled-by-operator", 0, 0, "dibatalkan operator"},
    Reason{"job-canceled-at-device", 0, 0, "dibatalkan di printer"},
    Reason{"aborted-by-system", 0, winjob::kBlockedDevq, "dihentikan sistem"},
    Reason{"document-format-error", 0, 0, "format dokumen ditolak"},
    Reason{"resources-are-not-ready", 0, 0, "printer belum siap"},
    Reason{"cups-waiting-for-job-completed", 0, 0, ""},
    Reason{"job-incoming", 0, 0, ""},
    Reason{"job-queued", 0, 0, ""},
    Reason{"job-printing", 0, 0, ""},
    Reason{"job-transforming", 0, 0, ""},
    Reason{"job-outgoing", 0, 0, ""},
    Reason{"job-completed-successfully", 0, 0, ""},
    Reason{"processing-to-stop-point", 0, 0, ""},
    Reason{"queued-in-device", 0, 0, ""},
};

// What CUPS's device back-ends say while they cannot reach the printer
// (printer-state-message; they set no reason for it), as the reason it means.
struct DeviceMessage {
    std::string_view message;
    std::string_view keyword;
};

constexpr std::array kDeviceMessages{
    DeviceMessage{"The printer may not exist or is unavailable at this time.", "offline"},
    DeviceMessage{"The printer is unreachable at this time.", "offline"},
    DeviceMessage{"The printer is not responding.", "offline"},
    DeviceMessage{"The printer is not connected.", "offline"},
    DeviceMessage{"Waiting for printer to become available.", "offline"},
    DeviceMessage{"The printer is in use.", "device-in-use"},
};

constexpr std::string_view kUnknown = "status tidak diketahui";

std::string_view withoutSeverity(std::string_view keyword) {
    for (std::string_view suffix : {"-report", "-warning", "-error"}) {
        if (keyword.ends_with(suffix)) {
            keyword.remove_suffix(suffix.size());
            break;
        }
    }
    return keyword;
}

// An unknown reason is shown by its keyword.
std::string reasonText(std::string_view keyword) {
    const std::string_view bare = withoutSeverity(keyword);
    const auto found = std::find_if(kReasons.begin(), kReasons.end(),
                                    [bare](const Reason& r) { return r.keyword == bare; });
    return found != kReasons.end() ? std::string(found->text) : std::string(keyword);
}

// The texts of the shown reasons, each once, joined by ", ".
std::string reasonsText(const std::vector<std::string>& keywords) {
    std::vector<std::string> texts;
    for (const std::string& keyword : keywords) {
        std::string text = reasonText(keyword);
        if (!text.empty() && std::find(texts.begin(), texts.end(), text) == texts.end()) {
            texts.push_back(std::move(text));
        }
    }
    std::string joined;
    for (const std::string& text : texts) {
        joined += (joined.empty() ? "" : ", ") + text;
    }
    return joined;
}

// The reasons, and the one the device's message means.
std::vector<std::string> allReasons(const PrinterStatus& status) {
    std::vector<std::string> reasons = status.reasons;
    const auto found =
        std::find_if(kDeviceMessages.begin(), kDeviceMessages.end(),
                     [&](const DeviceMessage& m) { return m.message == status.message; });
    if (found != kDeviceMessages.end()) {
        reasons.emplace_back(found->keyword);
    }
    return reasons;
}

std::string printerStateText(const PrinterStatus& status) {
    const std::string reasons = reasonsText(allReasons(status));
    std::string text;
    if (status.state == PrinterState::Stopped) {
        text = reasons.empty() ? "berhenti" : "berhenti (" + reasons + ")";
    } else if (!reasons.empty()) {
        text = reasons;
    } else if (!status.acceptingJobs) {
        return "tidak menerima pekerjaan";
    } else {
        return status.state == PrinterState::Processing ? "sedang mencetak" : "siap";
    }
    return status.acceptingJobs ? text : text + ", tidak menerima pekerjaan";
}

bool printerHasProblem(const PrinterStatus& status) {
    return status.state == PrinterState::Stopped || !status.acceptingJobs ||
           !reasonsText(allReasons(status)).empty();
}

// The printer's problem as a job's reason: "antrean dihentikan" for a
// stopped queue that gives no reason of its own.
std::string printerProblemText(const PrinterStatus& status) {
    const std::string reasons = reasonsText(allReasons(status));
    if (!reasons.empty()) {
        return reasons;
    }
    return status.state == PrinterState::Stopped ? "antrean dihentikan" : "";
}

std::string withReason(std::string text, const std::string& reason) {
    return reason.empty() ? text : text + ": " + reason;
}

std::uint32_t reasonBits(const Reason& reason, bool job) {
    return job ? reason.jobBits : reason.printerBits;
}

std::vector<std::string> windowsReasons(std::uint32_t status, bool job) {
    std::vector<std::string> reasons;
    for (const Reason& reason : kReasons) {
        if ((status & reasonBits(reason, job)) != 0) {
            reasons.emplace_back(reason.keyword);
        }
    }
    return reasons;
}

}  // namespace

StatusText printerStatusText(const std::string& printer,
                             const std::optional<PrinterStatus>& status) {
    if (!status) {
        return {printer + ": " + std::string(kUnknown), true};
    }
    return {printer + ": " + printerStateText(*status), printerHasProblem(*status)};
}

StatusText jobStatusText(int jobId, const std::optional<JobStatus>& job,
                         const std::optional<PrinterStatus>& printer) {
    const std::string name = "Pekerjaan " + std::to_string(jobId);
    if (!job) {
        return {name + ": " + std::string(kUnknown), true};
    }
    const std::string reasons = reasonsText(job->reasons);
    const std::string printerProblem = printer ? printerProblemText(*printer) : "";
    switch (job->state) {
        case JobState::Completed:
            return {name + " selesai", false};
        case JobState::Gone:
            return {name + " sudah keluar dari antrean", false};
        case JobState::Canceled:
            return {withReason(name + " dibatalkan", reasons), true};
        case JobState::Aborted:
            return {withReason(name + " gagal", reasons), true};
        case JobState::Stopped:
            return {withReason(name + " berhenti", reasons.empty() ? printerProblem : reasons),
                    true};
        case JobState::Held:
            return {withReason(name + " tertahan", reasons.empty() ? printerProblem : reasons),
                    true};
        case JobState::Processing:
            if (const std::string problem = !reasons.empty() ? reasons : printerProblem;
                !problem.empty()) {
                return {name + " tertahan: " + problem, true};
            }
            return {name + " sedang dicetak", false};
        case JobState::Pending:
            break;
    }
    const std::string waitReason = !reasons.empty() ? reasons : printerProblem;
    if (!waitReason.empty()) {
        return {name + " menunggu: " + waitReason, true};
    }
    return {name + " terkirim, menunggu printer", false};
}

std::string jobFateText(const FinishedJob& job) {
    switch (job.fate) {
        case JobFate::Held: {
            const std::string reasons = reasonsText(job.reasons);
            return "ditahan: " + (reasons.empty() ? std::string("antrean dihentikan") : reasons);
        }
        case JobFate::Unknown:
            return "terkirim, status belum diketahui: periksa printer sebelum mencetak ulang";
        case JobFate::Queued:
            break;
    }
    return {};
}

StatusText finishedJobText(const FinishedJob& job) {
    if (job.fate == JobFate::Queued) {
        return jobStatusText(job.id, JobStatus{}, std::nullopt);
    }
    const std::string name = job.id != 0 ? "Pekerjaan " + std::to_string(job.id) : "Pekerjaan";
    return {name + " " + jobFateText(job), true};
}

std::string jobFateMessage(const FinishedJob& job, const std::string& printer) {
    const std::string text = finishedJobText(job).text + ".";
    if (job.fate == JobFate::Held) {
        return text + "\nLabel tercetak setelah antrean printer \"" + printer +
               "\" dijalankan lagi; jangan dicetak ulang.";
    }
    return text;
}

StatusText sendingText() {
    return {"Mengirim ke printer...", false};
}

StatusText spoolerSilentText() {
    return {"Layanan cetak tidak menjawab", true};
}

StatusText printerChoiceHint(const std::string& selected, const std::string& chosen) {
    return {"Tombol Cetak mencetak ke " + selected + "; File \u2192 Cetak memakai " + chosen,
            false};
}

StatusText noPrinterText() {
    return {"Tidak ada printer", true};
}

StatusText noPrinterSelectedText() {
    return {"Belum ada printer terpilih", true};
}

StatusText readingStatusText(const std::string& printer) {
    return {printer + ": membaca status", false};
}

bool jobEnded(JobState state) {
    return state == JobState::Completed || state == JobState::Canceled ||
           state == JobState::Aborted || state == JobState::Gone;
}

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
