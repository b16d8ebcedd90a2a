#pragma once

#include <chrono>
#include <memory>
#include <mutex>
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
    std::optional<std::string> failList;  // the reason the list cannot be read
    bool listUnreachable = false;         // ... because no connection could be made
    std::vector<std::string> refuseToOpen;
    std::optional<std::string> failStart;
    std::optional<std::string> failWrite;
    std::optional<std::string> failFinish;

    // The number finishJob gives the next job, counting up; 0 gives none.
    int nextJobId = 0;
    // What finishJob says became of the job.
    JobFate fate = JobFate::Queued;
    std::vector<std::string> fateReasons;
    // Whether abortJob confirms that nothing of the job prints.
    bool abortConfirmed = true;
    // How long startJob keeps the caller waiting, as a slow spooler does.
    std::chrono::milliseconds startDelay{0};
};

// The states a FakeSpooler's status reads answer, at first a ready printer
// and a waiting job. A status reader reads them on a thread of its own:
// change and look at them through set.
struct StatusScript {
    std::mutex mutex;
    std::optional<PrinterStatus> printer = PrinterStatus{};  // none: the read fails
    std::optional<JobStatus> job = JobStatus{};              // none: the read fails
    bool silent = false;       // every read fails as a spooler that does not answer
    bool unreachable = false;  // every read fails as a spooler that cannot be connected to
    int listReads = 0;         // the printer list, asked for by a status reader
    std::vector<std::string> printerReads;  // the printer each read asked for
    std::vector<int> jobReads;              // the job each read asked for

    // Throws as `silent` or `unreachable` say; the mutex is held.
    void failIfSilent(const std::string& what) const;

    template <typename Change>
    void set(Change change) {
        const std::lock_guard lock(mutex);
        change(*this);
    }
};

// A spooler that records its calls and fails where it is told to.
class FakeSpooler : public SpoolerBackend {
  public:
    explicit FakeSpooler(std::shared_ptr<SpoolerLog> log,
                         std::shared_ptr<StatusScript> status = nullptr)
        : log_(std::move(log)), status_(std::move(status)) {}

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
    std::shared_ptr<SpoolerLog> log_;
    std::shared_ptr<StatusScript> status_;
};

}  // namespace kalvor::testing
