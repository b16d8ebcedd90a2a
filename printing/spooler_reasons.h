#pragma once

#include <string>
#include <vector>

#include "spooler_backend.h"

namespace kalvor {

// What the spooler's reasons for a printer's or a job's state mean, in the
// program's words. A reason is an IPP keyword ("media-empty-error"), read
// without its "-report", "-warning" or "-error"; the Windows back-end reads
// its status bits as the same keywords (windows_status.h).

// The texts of the reasons worth showing, each once, joined by ", ": "kertas
// habis, penutup terbuka". A reason that only tells what is normal (a job
// being printed) is left out; an unknown one is shown by its keyword.
std::string reasonsText(const std::vector<std::string>& keywords);

// The printer's reasons, and the one its device's message means: CUPS's
// back-ends set none while they cannot reach the printer, they only say so.
std::vector<std::string> printerReasons(const PrinterStatus& status);

// Whether the printer cannot simply print: it is stopped, refuses jobs, or
// gives a reason worth showing.
bool printerHasProblem(const PrinterStatus& status);

// The printer's problem as a job's reason: its reasons' text, "antrean
// dihentikan" for a stopped queue that gives none; empty when it has none.
std::string printerProblemText(const PrinterStatus& status);

// Whether the spooler is done with a job in this state, printed or not.
bool jobEnded(JobState state);

// What became of a job handed over whole, when it is not simply queued:
// "ditahan: antrean dihentikan", "terkirim, status belum diketahui: periksa
// printer sebelum mencetak ulang"; empty for a queued job.
std::string jobFateText(const FinishedJob& job);

}  // namespace kalvor
