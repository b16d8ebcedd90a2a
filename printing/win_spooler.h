#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "spooler_backend.h"

namespace kalvor {

struct WinPrinterListApi;

// The Windows print spooler. Printers are the local printers and printer
// connections, the default printer first; a job is one document of data type
// "RAW" with one page, so the spooler passes the bytes to the port unchanged.
// Names and titles are UTF-8 here and UTF-16 towards the system; every error
// carries the printer's name and the system's own text.
class WinSpooler : public SpoolerBackend {
  public:
    WinSpooler();
    // Reads the printer list through `api` (win_printer_list_api.h).
    explicit WinSpooler(const WinPrinterListApi& api);
    ~WinSpooler() override;

    WinSpooler(const WinSpooler&) = delete;
    WinSpooler& operator=(const WinSpooler&) = delete;

    std::vector<std::string> listPrinters() override;
    void openPrinter(const std::string& name) override;
    void closePrinter() noexcept override;
    void startJob(const std::string& title) override;
    void writeJob(std::string_view bytes) override;
    FinishedJob finishJob() override;
    bool abortJob() noexcept override;
    PrinterStatus printerStatus(const std::string& printer) override;
    JobStatus jobStatus(const std::string& printer, int jobId) override;

  private:
    void requireDocument() const;
    FinishedJob spooledJob();
    // The printer's name, what failed and GetLastError's text.
    [[noreturn]] void failWithLastError(std::string_view what) const;

    std::unique_ptr<const WinPrinterListApi> listApi_;
    void* printer_ = nullptr;  // the spooler's HANDLE of the open printer
    std::string name_;
    bool documentOpen_ = false;
    bool pageOpen_ = false;
    int jobId_ = 0;  // StartDocPrinterW's number of the open or last document
};

}  // namespace kalvor
