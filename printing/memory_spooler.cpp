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
        throw SpoolerError("Tidak ada printer yang terbuka.");
    }
    if (jobOpen_) {
        throw SpoolerError("Sebuah pekerjaan sudah terbuka.");
    }
    current_ = MemoryJob{title, {}};
    jobOpen_ = true;
}

void MemorySpooler::writeJob(std::string_view bytes) {
    if (!jobOpen_) {
        throw SpoolerError("Tidak ada pekerjaan terbuka untuk ditulisi.");
    }
    current_.bytes.append(bytes);
}

FinishedJob MemorySpooler::finishJob() {
    if (!jobOpen_) {
        throw SpoolerError("Tidak ada pekerjaan terbuka untuk diselesaikan.");
    }
    jobs_.push_back(std::move(current_));
    current_ = {};
    jobOpen_ = false;
    return {};
}

bool MemorySpooler::abortJob() noexcept {
    current_ = {};
    jobOpen_ = false;
    return true;
}

}  // namespace kalvor
