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

// The system's print spooler as the printer object uses it: one printer open
// at a time, one raw job at a time on it. Every failure throws SpoolerError
// with the spooler's own reason. One implementation per platform, chosen at
// build time (makeSystemSpooler), and fakes in the tests.
class SpoolerBackend {
  public:
    virtual ~SpoolerBackend() = default;

    // Printer names: the system's default printer first when one is set, then
    // the others in the spooler's order.
    virtual std::vector<std::string> listPrinters() = 0;

    // Opens the named printer for later jobs, closing any printer open before.
    virtual void openPrinter(const std::string& name) = 0;
    virtual void closePrinter() noexcept = 0;

    // Starts one raw job named `title` on the open printer.
    virtual void startJob(const std::string& title) = 0;
    virtual void writeJob(std::string_view bytes) = 0;
    // Hands the finished job to the spooler for delivery.
    virtual void finishJob() = 0;
    // Gives up a started job after a failure; never throws.
    virtual void abortJob() noexcept = 0;

    // The spooler's number of the last job finishJob handed over; 0 when it
    // gives none.
    virtual int finishedJobId() const noexcept { return 0; }

    // Status reads, each on a connection of its own with a short time limit,
    // so that a reader on another thread may use a back-end of its own while
    // the printer object prints. A spooler that cannot tell throws.
    virtual PrinterStatus printerStatus(const std::string& printer) {
        throw SpoolerError("This spooler cannot tell the state of printer \"" + printer + "\".");
    }
    virtual JobStatus jobStatus(const std::string& printer, int jobId) {
        throw SpoolerError("This spooler cannot tell the state of job " + std::to_string(jobId) +
                           " on printer \"" + printer + "\".");
    }
};

}  // namespace kalvor
