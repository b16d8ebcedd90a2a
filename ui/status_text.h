#pragma once

#include <optional>
#include <string>

#include "printing/spooler_backend.h"

namespace kalvor {

// One line of the window's status, in Indonesian; a problem shows in the
// error colour.
struct StatusText {
    std::string text;
    bool problem = false;

    bool operator==(const StatusText&) const = default;
};

// "Label: siap", "Label: berhenti (antrean dihentikan)", ...; no status (the
// spooler did not answer): "Label: status tidak diketahui". A printer set up
// with a profile names it before its state: "Label: TSPL, 40 x 30 mm, siap".
StatusText printerStatusText(const std::string& printer, const std::optional<PrinterStatus>& status,
                             const std::string& profile = {});

// "Pekerjaan 12 terkirim, menunggu printer", "Pekerjaan 12 selesai", ...
// A job that waits or prints takes its reason from the printer's state when
// the printer has a problem.
StatusText jobStatusText(int jobId, const std::optional<JobStatus>& job,
                         const std::optional<PrinterStatus>& printer);

// The status line's first word on a job just handed over: "Pekerjaan 12
// ditahan: antrean dihentikan", ...; a queued job as jobStatusText says.
StatusText finishedJobText(const FinishedJob& job);

// The message the window shows on a job that is held or of unknown fate:
// what it means for the user, who might otherwise print it again.
std::string jobFateMessage(const FinishedJob& job, const std::string& printer);

// The line while a print waits for the spooler, while the spooler takes a
// request and does not answer it, and while no connection to it can be made
// at all.
StatusText sendingText();
StatusText spoolerSilentText();
StatusText spoolerUnreachableText();

// The selected printer's line while the drop-down shows another: "Tombol
// Cetak mencetak ke Label: siap; File → Cetak memakai Kasir", a problem when
// the selected printer's state is one.
StatusText printerChoiceHint(const StatusText& selected, const std::string& chosen);

// "Tidak ada printer"; "Belum ada printer terpilih" when none could be
// selected; "Label: membaca status" before the first answer.
StatusText noPrinterText();
StatusText noPrinterSelectedText();
StatusText readingStatusText(const std::string& printer, const std::string& profile = {});

}  // namespace kalvor
