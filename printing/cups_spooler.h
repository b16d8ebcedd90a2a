#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "spooler_backend.h"

// libcups's connection, as <cups/http.h> declares it: libcups stays private
// to the printing library.
typedef struct _http_s http_t;

namespace kalvor {

// The CUPS spooler, through libcups. Every conversation runs on a connection
// of its own to the configured server (cupsServer()), made afresh for the
// printer list, for opening a printer, for each job and for each status read.
// A job is Create-Job named by the title, then one raw document sent in
// pieces, then handed over; the spooler delivers it to the device as it is.
//
// Every wait is bounded, and the bounds do not add up: a job has `timeout`
// in all to reach its last byte (the time its composing takes between writes
// does not count), and `timeout` again to learn its fate. A missing answer
// after the last byte is no refusal: the job's state is asked for on fresh
// connections until the time runs out, and the fate is then Unknown. A job
// given up before its last byte is cancelled, and the cancellation waited
// for, within the same bound. A scheduler that does not answer never blocks
// the caller for longer.
//
// The printer list and the check of a printer's name have a bound of their
// own, short enough that the window appears promptly when the scheduler takes
// the connection and never answers.
class CupsSpooler : public SpoolerBackend {
  public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::milliseconds kDefaultTimeout{5000};
    // Status reads are repeated while a job waits: a short limit keeps a
    // silent scheduler's "unknown" prompt.
    static constexpr std::chrono::milliseconds kStatusTimeout{2000};
    static constexpr std::chrono::milliseconds kListTimeout{1000};

    explicit CupsSpooler(std::chrono::milliseconds timeout = kDefaultTimeout,
                         std::chrono::milliseconds listTimeout = kListTimeout);
    ~CupsSpooler() override;

    CupsSpooler(const CupsSpooler&) = delete;
    CupsSpooler& operator=(const CupsSpooler&) = delete;

    // Empty when the scheduler has no destinations; a scheduler that cannot
    // be reached or does not answer in time throws.
    std::vector<std::string> listPrinters() override;
    void openPrinter(const std::string& name) override;
    void closePrinter() noexcept override;
    void startJob(const std::string& title) override;
    void writeJob(std::string_view bytes) override;
    FinishedJob finishJob() override;
    bool abortJob() noexcept override;
    // Each on a connection of its own, whatever this object is doing.
    PrinterStatus printerStatus(const std::string& printer) override;
    JobStatus jobStatus(const std::string& printer, int jobId) override;

  private:
    class SendWait;

    // A connection whose waits give up at `deadline`.
    http_t* connect(Clock::time_point deadline) noexcept;
    void connectOrThrow(Clock::time_point deadline);
    void connectAnswering();
    void disconnect() noexcept;
    // Why the scheduler cannot be reached, after a failed connect.
    std::string unreachable() const;
    // Throws the failure of the last call: `what` with the reason (the
    // reason alone when `what` is empty), silent when the scheduler did not
    // answer or went away.
    [[noreturn]] void fail(const std::string& what, std::chrono::milliseconds bound);
    // The end of the document: the last buffered bytes and the closing chunk.
    void endDocument();
    FinishedJob jobFate(Clock::time_point deadline, JobFate untold);
    bool cancelJob(Clock::time_point deadline) noexcept;

    std::chrono::milliseconds timeout_;
    std::chrono::milliseconds listTimeout_;
    Clock::time_point deadline_;             // where the waits of the current connection give up
    std::chrono::milliseconds sendLeft_{0};  // what is left of the job's time to its last byte
    http_t* http_ = nullptr;
    std::string printer_;
    int connectError_ = 0;  // errno of the last connect that failed
    int jobId_ = 0;
    bool documentOpen_ = false;
    bool documentWritten_ = false;  // bytes of the document went out
};

}  // namespace kalvor
