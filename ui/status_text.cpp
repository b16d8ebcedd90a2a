#include "status_text.h"

#include <string_view>

#include "printing/spooler_reasons.h"

namespace kalvor {

namespace {

constexpr std::string_view kUnknown = "status tidak diketahui";

std::string printerStateText(const PrinterStatus& status) {
    const std::string reasons = reasonsText(printerReasons(status));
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

// "Label: " or "Label: TSPL, 40 x 30 mm, ".
std::string printerNamed(const std::string& printer, const std::string& profile) {
    std::string named = printer + ": ";
    if (!profile.empty()) {
        named.append(profile).append(", ");
    }
    return named;
}

std::string withReason(std::string text, const std::string& reason) {
    return reason.empty() ? text : text + ": " + reason;
}

}  // namespace

StatusText printerStatusText(const std::string& printer, const std::optional<PrinterStatus>& status,
                             const std::string& profile) {
    const std::string named = printerNamed(printer, profile);
    if (!status) {
        return {named + std::string(kUnknown), true};
    }
    return {named + printerStateText(*status), printerHasProblem(*status)};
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

StatusText spoolerUnreachableText() {
    return {"Layanan cetak tidak dapat dihubungi", true};
}

StatusText printerChoiceHint(const StatusText& selected, const std::string& chosen) {
    return {"Tombol Cetak mencetak ke " + selected.text + "; File \u2192 Cetak memakai " + chosen,
            selected.problem};
}

StatusText noPrinterText() {
    return {"Tidak ada printer", true};
}

StatusText noPrinterSelectedText() {
    return {"Belum ada printer terpilih", true};
}

StatusText readingStatusText(const std::string& printer, const std::string& profile) {
    return {printerNamed(printer, profile) + "membaca status", false};
}

}  // namespace kalvor
