#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "printing/spooler_backend.h"

namespace kalvor::bench {

// A spooler with one printer that keeps only the last finished job, so that
// composing can be timed over many runs without the jobs piling up.
class LastJobSpooler : public SpoolerBackend {
  public:
    std::vector<std::string> listPrinters() override { return {"Bench"}; }
    void openPrinter(const std::string&) override {}
    void closePrinter() noexcept override {}
    void startJob(const std::string&) override { current_.clear(); }
    void writeJob(std::string_view bytes) override { current_.append(bytes); }
    FinishedJob finishJob() override {
        last_.swap(current_);
        return {};
    }
    bool abortJob() noexcept override {
        current_.clear();
        return true;
    }

    const std::string& lastJob() const { return last_; }

  private:
    std::string current_;
    std::string last_;
};

}  // namespace kalvor::bench
