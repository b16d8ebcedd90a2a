#include "printer.h"

#include <algorithm>
#include <stdexcept>

namespace kalvor {

namespace {

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

Printer::Printer(std::unique_ptr<SpoolerBackend> spooler) : spooler_(std::move(spooler)) {}

Printer::~Printer() {
    if (documentOpen_) {
        spooler_->abortJob();
    }
    spooler_->closePrinter();
}

const std::vector<std::string>& Printer::Printers() {
    if (!printers_) {
        loadPrinters();
    }
    return *printers_;
}

int Printer::PrinterIndex() {
    Printers();
    return index_;
}

void Printer::loadPrinters() {
    printers_ = spooler_->listPrinters();
    if (printers_->empty()) {
        return;
    }
    // The list is read where the window is built: a first printer that cannot
    // be opened must not stop the program. It leaves no printer selected, and
    // printing then says why.
    try {
        selectIndex(0);
    } catch (const SpoolerError&) {
    }
}

void Printer::selectIndex(int index) {
    spooler_->closePrinter();
    printerOpen_ = false;
    index_ = -1;
    spooler_->openPrinter((*printers_)[static_cast<std::size_t>(index)]);
    printerOpen_ = true;
    index_ = index;
}

void Printer::SetPrinter(std::string_view name) {
    const auto& printers = Printers();
    if (name.empty() || printers.empty()) {
        return;
    }
    if (documentOpen_) {
        throw std::runtime_error("The printer cannot be changed while a document is printing.");
    }
    int index = 0;  // "*": the default printer, listed first
    if (name != "*") {
        const auto found =
            std::find_if(printers.begin(), printers.end(),
                         [name](const std::string& p) { return sameNameIgnoringCase(p, name); });
        if (found == printers.end()) {
            throw std::runtime_error("Printer \"" + std::string(name) + "\" doesn't exist.");
        }
        index = static_cast<int>(found - printers.begin());
    }
    if (index == index_ && printerOpen_) {
        return;
    }
    selectIndex(index);
}

void Printer::BeginDoc() {
    Printers();
    if (documentOpen_) {
        throw std::runtime_error("A document is already printing.");
    }
    if (!printerOpen_) {
        throw std::runtime_error(printers_->empty() ? "No printer is installed."
                                                    : "No printer is selected.");
    }
    if (!RawMode) {
        throw std::runtime_error("Only raw documents can be printed.");
    }
    buffer_.clear();
    jobError_.reset();
    jobId_ = 0;
    documentOpen_ = true;
    try {
        spooler_->startJob(Title);
    } catch (const SpoolerError& e) {
        jobError_ = e.what();
        spooler_->abortJob();
    }
}

void Printer::Write(const void* buffer, std::size_t count, std::size_t& written) {
    written = 0;
    if (!documentOpen_) {
        throw std::runtime_error("No document is open to write to.");
    }
    if (jobError_) {
        return;
    }
    buffer_.append(static_cast<const char*>(buffer), count);
    written = count;
    if (buffer_.size() >= kBufferSize) {
        flush();
    }
}

void Printer::flush() {
    if (buffer_.empty() || jobError_) {
        buffer_.clear();
        return;
    }
    try {
        spooler_->writeJob(buffer_);
    } catch (const SpoolerError& e) {
        jobError_ = e.what();
        spooler_->abortJob();
    }
    buffer_.clear();
}

void Printer::EndDoc() {
    if (!documentOpen_) {
        return;
    }
    flush();
    if (!jobError_) {
        try {
            spooler_->finishJob();
            jobId_ = spooler_->finishedJobId();
        } catch (const SpoolerError& e) {
            jobError_ = e.what();
            spooler_->abortJob();
        }
    }
    closeDocument();
}

void Printer::Abort() {
    if (!documentOpen_) {
        return;
    }
    buffer_.clear();
    if (!jobError_) {
        spooler_->abortJob();  // a failed job was given up when it failed
    }
    closeDocument();
}

void Printer::closeDocument() {
    documentOpen_ = false;
    if (jobError_) {
        throw SpoolerError("The print job \"" + Title + "\" was not printed: " + *jobError_);
    }
}

}  // namespace kalvor
