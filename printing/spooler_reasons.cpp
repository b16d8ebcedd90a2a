#include "spooler_reasons.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kalvor {

namespace {

// A reason's keyword and its text. An empty text is a reason that only tells
// what is normal and is not shown.
struct Reason {
    std::string_view keyword;
    std::string_view text;
};

constexpr std::array kReasons{
    Reason{"paused", "antrean dihentikan"},
    Reason{"printer-stopped", "antrean dihentikan"},
    Reason{"printer-stopped-partly", "antrean dihentikan"},
    Reason{"offline", "printer tidak terhubung"},
    Reason{"connecting-to-device", "menghubungkan ke printer"},
    Reason{"device-in-use", "printer sedang dipakai"},
    Reason{"media-empty", "kertas habis"},
    Reason{"media-needed", "kertas habis"},
    Reason{"media-jam", "kertas macet"},
    Reason{"door-open", "penutup terbuka"},
    Reason{"cover-open", "penutup terbuka"},
    Reason{"output-area-full", "tempat kertas keluar penuh"},
    Reason{"shutdown", "printer dimatikan"},
    Reason{"other", "printer perlu diperiksa"},
    Reason{"job-suspended-by-user", "dijeda"},
    Reason{"job-hold-until-specified", "ditahan sampai waktu yang ditentukan"},
    Reason{"job-canceled-by-user", "dibatalkan pengguna"},
    Reason{"job-canceled-by-operator", "dibatalkan operator"},
    Reason{"job-canceled-at-device", "dibatalkan di printer"},
    Reason{"aborted-by-system", "dihentikan sistem"},
    Reason{"document-format-error", "format dokumen ditolak"},
    Reason{"resources-are-not-ready", "printer belum siap"},
    Reason{"cups-waiting-for-job-completed", ""},
    Reason{"job-incoming", ""},
    Reason{"job-queued", ""},
    Reason{"job-printing", ""},
    Reason{"job-transforming", ""},
    Reason{"job-outgoing", ""},
    Reason{"job-completed-successfully", ""},
    Reason{"processing-to-stop-point", ""},
    Reason{"queued-in-device", ""},
};

// What CUPS's device back-ends say while they cannot reach the printer
// (printer-state-message), as the reason it means.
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

std::string_view withoutSeverity(std::string_view keyword) {
    for (std::string_view suffix : {"-report", "-warning", "-error"}) {
        if (keyword.ends_with(suffix)) {
            keyword.remove_suffix(suffix.size());
            break;
        }
    }
    return keyword;
}

std::string reasonText(std::string_view keyword) {
    const std::string_view bare = withoutSeverity(keyword);
    const auto found = std::find_if(kReasons.begin(), kReasons.end(),
                                    [bare](const Reason& r) { return r.keyword == bare; });
    return found != kReasons.end() ? std::string(found->text) : std::string(keyword);
}

}  // namespace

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

std::vector<std::string> printerReasons(const PrinterStatus& status) {
    std::vector<std::string> reasons = status.reasons;
    const auto found =
        std::find_if(kDeviceMessages.begin(), kDeviceMessages.end(),
                     [&](const DeviceMessage& m) { return m.message == status.message; });
    if (found != kDeviceMessages.end()) {
        reasons.emplace_back(found->keyword);
    }
    return reasons;
}

bool printerHasProblem(const PrinterStatus& status) {
    return status.state == PrinterState::Stopped || !status.acceptingJobs ||
           !reasonsText(printerReasons(status)).empty();
}

std::string printerProblemText(const PrinterStatus& status) {
    const std::string reasons = reasonsText(printerReasons(status));
    if (!reasons.empty()) {
        return reasons;
    }
    return status.state == PrinterState::Stopped ? "antrean dihentikan" : "";
}

bool jobEnded(JobState state) {
    return state == JobState::Completed || state == JobState::Canceled ||
           state == JobState::Aborted || state == JobState::Gone;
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

}  // namespace kalvor
