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
// printer list, for opening a printer and for each job, with a time limit on
// connecting and on every wait for the server: a scheduler that does not
// answer makes the call fail after `timeout` instead of blocking the window.
// A job is Create-Job named by the title, then one raw document sent in
// pieces, then handed over; the spooler delivers it to the device as it is.
// Status reads are Get-Printer-Attributes and Get-Job-Attributes.
//
// The printer list has a time limit of its own, short enough that the window
// appears promptly when the scheduler takes the connection and never answers.
class CupsSpooler : public SpoolerBackend {
  public:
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
    void finishJob() override;
    void abortJob() noexcept override;
    int finishedJobId() const noexcept override { return finishedJobId_; }
    // Each on a connection of its own, whatever this object is doing.
    PrinterStatus printerStatus(const std::string& printer) override;
    JobStatus jobStatus(const std::string& printer, int jobId) override;

  private:
    // A connection whose waits give up after `timeout`.
    http_t* connect(std::chrono::milliseconds timeout) noexcept;
    void connectOrThrow();
    void disconnect() noexcept;
    // Why the scheduler cannot be reached, after a failed connect.
    std::string unreachable() const;
    // Why the last call failed, in the spooler's words where it gave some.
    std::string reason();
    // The error of a failed call: `what` with the reason.
    SpoolerError error(const std::string& what);

    std::chrono::milliseconds timeout_;
    std::chrono::milliseconds listTimeout_;
    std::chrono::milliseconds waited_;  // the time limit of the current connection
    http_t* http_ = nullptr;
    std::string printer_;
    int connectError_ = 0;  // errno of the last connect that failed
    int jobId_ = 0;
    int finishedJobId_ = 0;
    bool documentOpen_ = false;
    bool serverSilent_ = false;  // the last failure was a wait that ran out
};

}  // namespace kalvor
