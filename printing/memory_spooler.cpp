#include "memory_spooler.h"

#include <utility>

namespace kalvor {

MemorySpooler::MemorySpooler(std::string printerName) : printerName_(std::move(printerName)) {}

std::vector<std::string> MemorySpooler::listPrinters() {
    return {printerName_};
}

void MemorySpooler::openPrinter(const std::string& name) {
    printerOpen_ = false;
    if (name != printerName_) {
        throw SpoolerError("Printer \"" + name + "\" doesn't exist.");
    }
    printerOpen_ = true;
}

void MemorySpooler::closePrinter() noexcept {
    printerOpen_ = false;
}

void MemorySpooler::startJob(const std::string& title) {
    if (!printerOpen_) {
        throw SpoolerError("No printer is open.");
    }
    if (jobOpen_) {
        throw SpoolerError("A job is already open.");
    }
    current_ = MemoryJob{title, {}};
    jobOpen_ = true;
}

void MemorySpooler::writeJob(std::string_view bytes) {
    if (!jobOpen_) {
        throw SpoolerError("No job is open to write to.");
    }
    current_.bytes.append(bytes);
}

void MemorySpooler::finishJob() {
    if (!jobOpen_) {
        throw SpoolerError("No job is open to finish.");
    }
    jobs_.push_back(std::move(current_));
    current_ = {};
    jobOpen_ = false;
}

void MemorySpooler::abortJob() noexcept {
    current_ = {};
    jobOpen_ = false;
}

}  // namespace kalvor
