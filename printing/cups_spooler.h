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
class CupsSpooler : public SpoolerBackend {
  public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{5000};
    // Status reads are repeated while a job waits: a short limit keeps a
    // silent scheduler's "unknown" prompt.
    static constexpr std::chrono::milliseconds kStatusTimeout{2000};

    explicit CupsSpooler(std::chrono::milliseconds timeout = kDefaultTimeout);
    ~CupsSpooler() override;

    CupsSpooler(const CupsSpooler&) = delete;
    CupsSpooler& operator=(const CupsSpooler&) = delete;

    // Empty when the server cannot be reached.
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
    http_t* connect() noexcept;
    void connectOrThrow();
    void disconnect() noexcept;
    // The error of a failed call: `what` with the spooler's reason.
    SpoolerError error(const std::string& what);

    std::chrono::milliseconds timeout_;
    http_t* http_ = nullptr;
    std::string printer_;
    int connectError_ = 0;  // errno of the last connect that failed
    int jobId_ = 0;
    int finishedJobId_ = 0;
    bool documentOpen_ = false;
    bool serverSilent_ = false;  // the last failure was a wait that ran out
};

}  // namespace kalvor
