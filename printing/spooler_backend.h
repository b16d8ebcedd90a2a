#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kalvor {

// A failure reported by the system's print spooler, carrying its reason.
class SpoolerError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A job was given up, but the spooler did not confirm that it will not
// print: the user must look at the printer before printing again.
class JobMayPrintError : public SpoolerError {
  public:
    using SpoolerError::SpoolerError;
};

// The spooler cannot be reached, or did not answer in time: it says nothing
// of printers or jobs, so what it holds is not known.
class SpoolerSilentError : public SpoolerError {
  public:
    using SpoolerError::SpoolerError;
};

// No connection to the spooler could be made at all (it is not running, or
// its address leads nowhere), as opposed to one that took the request and
// said nothing in time.
class SpoolerUnreachableError : public SpoolerSilentError {
  public:
    using SpoolerSilentError::SpoolerSilentError;
};

// What the spooler says of a printer, in IPP's terms (the Windows back-end
// translates its status bits into them).
enum class PrinterState { Idle, Processing, Stopped };
struct PrinterStatus {
    PrinterState state = PrinterState::Idle;
    std::vector<std::string> reasons;  // printer-state-reasons keywords, "none" left out
    bool acceptingJobs = true;
    std::string message;  // printer-state-message: the device's last word, as it gave it
};

// What the spooler says of one job. Gone: no longer in the spooler's queue
// (the Windows spooler drops a job once it has passed it on).
enum class JobState { Pending, Held, Processing, Stopped, Canceled, Aborted, Completed, Gone };
struct JobStatus {
    JobState state = JobState::Pending;
    std::vector<std::string> reasons;  // job-state-reasons keywords
};

// What became of a job whose every byte was handed to the spooler.
enum class JobFate {
    Queued,   // the spooler has it and prints it, or has printed it
    Held,     // the spooler keeps it until its queue is started again
    Unknown,  // the spooler said nothing in time: the job may print
};
struct FinishedJob {
    int id = 0;  // the spooler's number; 0 when it gives none
    JobFate fate = JobFate::Queued;
    std::vector<std::string> reasons;  // why it is held: job or printer reason keywords
};

// The system's print spooler as the printer object uses it: one printer open
// at a time, one raw job at a time on it. Every failure throws SpoolerError
// with the spooler's own reason. One implementation per platform, chosen at
// build time (makeSystemSpooler), and fakes in the tests.
class SpoolerBackend {
  public:
    virtual ~SpoolerBackend() = default;

    // Printer names: the system's default printer first when one is set, then
    // the others in the spooler's order. Empty when there are none; a list
    // that cannot be read throws, its text the reason alone.
    virtual std::vector<std::string> listPrinters() = 0;

    // Opens the named printer for later jobs, closing any printer open before.
    virtual void openPrinter(const std::string& name) = 0;
    virtual void closePrinter() noexcept = 0;

    // Starts one raw job named `title` on the open printer.
    virtual void startJob(const std::string& title) = 0;
    virtual void writeJob(std::string_view bytes) = 0;
    // Hands the finished job to the spooler for delivery and finds out, within
    // a bounded time, what became of it. Throws only when the job is known not
    // to print (the spooler refused or cancelled it).
    virtual FinishedJob finishJob() = 0;
    // Gives up a started job after a failure; never throws. True when nothing
    // of it can print: the spooler confirmed the cancellation, or no byte of
    // the document reached it. False when that could not be confirmed.
    virtual bool abortJob() noexcept = 0;

    // Status reads, each on a connection of its own with a short time limit,
    // so that a reader on another thread may use a back-end of its own while
    // the printer object prints. A spooler that cannot tell throws.
    virtual PrinterStatus printerStatus(const std::string& printer) {
        throw SpoolerError("Layanan cetak ini tidak dapat memberi status printer \"" + printer +
                           "\".");
    }
    virtual JobStatus jobStatus(const std::string& printer, int jobId) {
        throw SpoolerError("Layanan cetak ini tidak dapat memberi status pekerjaan " +
                           std::to_string(jobId) + " pada printer \"" + printer + "\".");
    }
};

}  // namespace kalvor
