#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "spooler_backend.h"

namespace kalvor {

// One finished job as the spooler received it.
struct MemoryJob {
    std::string title;
    std::string bytes;
};

// A spooler that lists one printer and keeps every finished job in memory,
// so that the bytes the composer writes can be read back exactly as they
// would reach the printer (the label preview draws them). The printer object
// owns its back-end: keep a pointer to read the jobs while it lives.
class MemorySpooler : public SpoolerBackend {
  public:
    explicit MemorySpooler(std::string printerName = std::string(kPrinterName));

    std::vector<std::string> listPrinters() override;
    void openPrinter(const std::string& name) override;
    void closePrinter() noexcept override;
    void startJob(const std::string& title) override;
    void writeJob(std::string_view bytes) override;
    FinishedJob finishJob() override;
    bool abortJob() noexcept override;

    const std::vector<MemoryJob>& jobs() const { return jobs_; }

    static constexpr std::string_view kPrinterName = "Pratinjau";

  private:
    std::string printerName_;
    bool printerOpen_ = false;
    bool jobOpen_ = false;
    MemoryJob current_;
    std::vector<MemoryJob> jobs_;
};

}  // namespace kalvor
