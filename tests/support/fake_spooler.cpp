/*
 * Acts out a spooler backend for tests. The job calls record into the shared SpoolerLog, which the
 * test keeps after handing the fake to a printer object, and each step first checks whether the
 * log tells it to fail. startJob clears the current buffer, writeJob appends to it and finishJob
 * moves it into jobs. Status reads go to an optional StatusScript under its mutex, because a
 * status reader calls them from another thread; without a script they fall back to the base class.
 */
#include "tests/support/fake_spooler.h"

#include <algorithm>
#include <thread>

namespace kalvor::testing {

std::vector<std::string> FakeSpooler::listPrinters() {
    // A status reader's asks are its own: the printer object's count stays.
    if (status_) {
        const std::lock_guard lock(status_->mutex);
        ++status_->listReads;
        status_->failIfSilent("no answer");
        return log_->printers;
    }
    ++log_->listCalls;
    // The unreachable case is tested first: with failList set, listUnreachable chooses
    // SpoolerUnreachableError, otherwise a plain SpoolerError is thrown.
    if (log_->failList && log_->listUnreachable) {
        throw SpoolerUnreachableError(*log_->failList);
    }
    if (log_->failList) {
        throw SpoolerError(*log_->failList);
    }
    return log_->printers;
}

void FakeSpooler::openPrinter(const std::string& name) {
    // The name is recorded before the refusal check, so opened also lists refused names, and a
    // refusal leaves openPrinter at its previous value.
    log_->opened.push_back(name);
    const auto& refused = log_->refuseToOpen;
    if (std::find(refused.begin(), refused.end(), name) != refused.end()) {
        throw SpoolerError("access denied to " + name);
    }
    log_->openPrinter = name;
}

void FakeSpooler::closePrinter() noexcept {
    log_->openPrinter.clear();
}

void FakeSpooler::startJob(const std::string& title) {
    // The delay comes before the failure check, so a failing start keeps the caller waiting as
    // well.
    std::this_thread::sleep_for(log_->startDelay);
    if (log_->failStart) {
        throw SpoolerError(*log_->failStart);
    }
    log_->jobTitles.push_back(title);
    log_->current.clear();
    log_->jobOpen = true;
}

void FakeSpooler::writeJob(std::string_view bytes) {
    if (log_->failWrite) {
        throw SpoolerError(*log_->failWrite);
    }
    log_->writeSizes.push_back(bytes.size());
    log_->current.append(bytes);
}

FinishedJob FakeSpooler::finishJob() {
    if (log_->failFinish) {
        throw SpoolerError(*log_->failFinish);
    }
    log_->jobs.push_back(log_->current);
    log_->jobOpen = false;
    const FinishedJob job{log_->nextJobId, log_->fate, log_->fateReasons};
    // A nextJobId of 0 stays 0, so no job gets a number; any other start counts up, e.g. 7 gives
    // 7, then 8.
    if (log_->nextJobId != 0) {
        ++log_->nextJobId;
    }
    return job;
}

PrinterStatus FakeSpooler::printerStatus(const std::string& printer) {
    if (!status_) {
        return SpoolerBackend::printerStatus(printer);
    }
    const std::lock_guard lock(status_->mutex);
    status_->printerReads.push_back(printer);
    status_->failIfSilent("no answer from " + printer);
    if (!status_->printer) {
        throw SpoolerError("no answer from " + printer);
    }
    return *status_->printer;
}

JobStatus FakeSpooler::jobStatus(const std::string& printer, int jobId) {
    if (!status_) {
        return SpoolerBackend::jobStatus(printer, jobId);
    }
    const std::lock_guard lock(status_->mutex);
    status_->jobReads.push_back(jobId);
    status_->failIfSilent("no answer for job " + std::to_string(jobId));
    if (!status_->job) {
        throw SpoolerError("no answer for job " + std::to_string(jobId));
    }
    return *status_->job;
}

void StatusScript::failIfSilent(const std::string& what) const {
    if (unreachable) {
        throw SpoolerUnreachableError(what + ": cannot connect");
    }
    if (silent) {
        throw SpoolerSilentError(what);
    }
}

bool FakeSpooler::abortJob() noexcept {
    // Counts every call, even with no job open, and reports abortConfirmed as the test set it.
    ++log_->aborted;
    log_->jobOpen = false;
    return log_->abortConfirmed;
}

}  // namespace kalvor::testing
