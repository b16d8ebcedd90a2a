#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/spooler_backend.h"

namespace kalvor::testing {

// What a FakeSpooler was asked to do, kept after the printer object owns it.
struct SpoolerLog {
    std::vector<std::string> printers;  // what listPrinters answers
    int listCalls = 0;
    std::vector<std::string> opened;  // every openPrinter call, in order
    std::string openPrinter;          // currently open, empty when none
    std::vector<std::string> jobTitles;
    std::vector<std::string> jobs;  // the bytes of each finished job
    std::vector<std::size_t> writeSizes;
    int aborted = 0;
    std::string current;  // the job being written
    bool jobOpen = false;

    // Failures to act out, by printer name or step.
    std::vector<std::string> refuseToOpen;
    std::optional<std::string> failStart;
    std::optional<std::string> failWrite;
    std::optional<std::string> failFinish;
};

// A spooler that records its calls and fails where it is told to.
class FakeSpooler : public SpoolerBackend {
  public:
    explicit FakeSpooler(std::shared_ptr<SpoolerLog> log) : log_(std::move(log)) {}

    std::vector<std::string> listPrinters() override;
    void openPrinter(const std::string& name) override;
    void closePrinter() noexcept override;
    void startJob(const std::string& title) override;
    void writeJob(std::string_view bytes) override;
    void finishJob() override;
    void abortJob() noexcept override;

  private:
    std::shared_ptr<SpoolerLog> log_;
};

}  // namespace kalvor::testing
