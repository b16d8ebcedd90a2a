#include "fake_spooler.h"

#include <algorithm>

namespace kalvor::testing {

std::vector<std::string> FakeSpooler::listPrinters() {
    ++log_->listCalls;
    return log_->printers;
}

void FakeSpooler::openPrinter(const std::string& name) {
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

void FakeSpooler::finishJob() {
    if (log_->failFinish) {
        throw SpoolerError(*log_->failFinish);
    }
    log_->jobs.push_back(log_->current);
    log_->jobOpen = false;
}

void FakeSpooler::abortJob() noexcept {
    ++log_->aborted;
    log_->jobOpen = false;
}

}  // namespace kalvor::testing
