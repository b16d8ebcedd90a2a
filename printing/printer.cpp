#include "printer.h"

#include <algorithm>
#include <stdexcept>

#include "definition/ascii_case.h"
#include "then_always.h"

namespace kalvor {

Printer::Printer(std::unique_ptr<SpoolerBackend> spooler) : spooler_(std::move(spooler)) {}

Printer::~Printer() {
    if (ahead_.valid()) {
        ahead_.wait();
    }
    if (documentOpen_) {
        spooler_->abortJob();
    }
    spooler_->closePrinter();
}

// While a spooler call waits, the window may ask again: it sees the list as
// it stood before the call.
const std::vector<std::string>& Printer::Printers() {
    static const std::vector<std::string> none;
    settle();
    if (!printers_ && !waiting_) {
        loadPrinters();
    }
    return printers_ ? *printers_ : none;
}

int Printer::PrinterIndex() {
    Printers();
    return index_;
}

std::string Printer::PrinterName() {
    const int index = PrinterIndex();
    return index < 0 ? std::string() : Printers()[static_cast<std::size_t>(index)];
}

const std::optional<std::string>& Printer::printerListError() {
    Printers();
    return listError_;
}

void Printer::readPrintersAhead() {
    if (printers_ || ahead_.valid()) {
        return;
    }
    ahead_ = std::async(std::launch::async, [this] { loadPrinters(); });
}

void Printer::settle() {
    if (ahead_.valid()) {
        ahead_.get();
    }
}

bool Printer::printerListUnreachable() {
    return printerListError() && listUnreachable_;
}

bool Printer::retryPrinters() {
    settle();
    if ((printers_ && !listError_) || waiting_) {
        return false;
    }
    loadPrinters();
    return !listError_;
}

bool Printer::readPrintersAgain() {
    settle();
    if (!printers_ || listError_) {
        return retryPrinters();
    }
    if (documentOpen_ || waiting_) {
        return false;
    }
    std::vector<std::string> names;
    try {
        waitFor([this, &names] { names = spooler_->listPrinters(); });
    } catch (const SpoolerError&) {
        return false;
    }
    if (names == *printers_) {
        return false;
    }
    const std::string selected =
        index_ < 0 ? std::string() : (*printers_)[static_cast<std::size_t>(index_)];
    printers_ = std::move(names);
    keepSelected(selected);
    return true;
}

void Printer::keepSelected(const std::string& selected) {
    const auto kept = std::find(printers_->begin(), printers_->end(), selected);
    if (!selected.empty() && kept != printers_->end()) {
        index_ = static_cast<int>(kept - printers_->begin());
        return;
    }
    spooler_->closePrinter();
    printerOpen_ = false;
    index_ = -1;
    if (selected.empty() && !printers_->empty()) {
        try {
            selectIndex(0);
        } catch (const SpoolerError&) {
        }
    }
}

void Printer::loadPrinters() {
    // The list is read where the window is built: a spooler that cannot say
    // which printers there are must not stop the program.
    try {
        std::vector<std::string> names;
        waitFor([this, &names] { names = spooler_->listPrinters(); });
        printers_ = std::move(names);
        listError_.reset();
    } catch (const SpoolerError& e) {
        printers_.emplace();
        listError_ = e.what();
        listUnreachable_ = dynamic_cast<const SpoolerUnreachableError*>(&e) != nullptr;
        return;
    }
    if (printers_->empty()) {
        return;
    }
    // Nor must a first printer that cannot be opened. It leaves no printer
    // selected, and printing then says why.
    try {
        selectIndex(0);
    } catch (const SpoolerError&) {
    }
}

void Printer::selectIndex(int index) {
    spooler_->closePrinter();
    printerOpen_ = false;
    index_ = -1;
    waitFor(
        [this, index] { spooler_->openPrinter((*printers_)[static_cast<std::size_t>(index)]); });
    printerOpen_ = true;
    index_ = index;
}

int Printer::indexOfPrinter(std::string_view name) {
    const auto& printers = Printers();
    if (name == "*") {
        return printers.empty() ? -1 : 0;
    }
    const auto found = std::find_if(printers.begin(), printers.end(), [name](const std::string& p) {
        return equalIgnoringAsciiCase(p, name);
    });
    return found == printers.end() ? -1 : static_cast<int>(found - printers.begin());
}

void Printer::SetPrinter(std::string_view name) {
    const auto& printers = Printers();
    if (name.empty() || printers.empty()) {
        return;
    }
    if (documentOpen_ || waiting_) {
        throw std::runtime_error("Printer tidak dapat diganti selagi dokumen dicetak.");
    }
    const int index = indexOfPrinter(name);
    if (index < 0) {
        throw std::runtime_error("Printer \"" + std::string(name) + "\" doesn't exist.");
    }
    if (index == index_ && printerOpen_) {
        return;
    }
    selectIndex(index);
}

void Printer::BeginDoc() {
    Printers();
    if (documentOpen_ || waiting_) {
        throw std::runtime_error("Sebuah dokumen sedang dicetak.");
    }
    if (!printerOpen_) {
        if (listError_) {
            throw std::runtime_error("Daftar printer tidak dapat dibaca: " + *listError_);
        }
        throw std::runtime_error(printers_->empty() ? "Tidak ada printer yang terpasang."
                                                    : "Belum ada printer terpilih.");
    }
    if (!RawMode) {
        throw std::runtime_error("Hanya dokumen mentah (raw) yang dapat dicetak.");
    }
    buffer_.clear();
    jobError_.reset();
    mayPrint_ = false;
    lastJob_ = FinishedJob{};
    documentOpen_ = true;
    ++documents_;
    try {
        waitFor([this] { spooler_->startJob(Title); });
    } catch (const SpoolerError& e) {
        fail(e);
    }
}

void Printer::Write(const void* buffer, std::size_t count, std::size_t& written) {
    written = 0;
    if (!documentOpen_) {
        throw std::runtime_error("Tidak ada dokumen terbuka untuk ditulisi.");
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
        waitFor([this] { spooler_->writeJob(buffer_); });
    } catch (const SpoolerError& e) {
        fail(e);
    }
    buffer_.clear();
}

void Printer::fail(const SpoolerError& failure) {
    jobError_ = failure.what();
    giveUp();
}

void Printer::giveUp() {
    bool confirmed = false;
    waitFor([this, &confirmed] { confirmed = spooler_->abortJob(); });
    mayPrint_ = !confirmed;
}

void Printer::EndDoc() {
    if (!documentOpen_) {
        return;
    }
    flush();
    if (!jobError_) {
        // A spooler that refuses the finished job has given it up itself.
        try {
            waitFor([this] { lastJob_ = spooler_->finishJob(); });
        } catch (const JobMayPrintError& e) {
            jobError_ = e.what();
            mayPrint_ = true;
        } catch (const SpoolerError& e) {
            jobError_ = e.what();
        }
    }
    closeDocument();
}

void Printer::Abort() {
    if (!documentOpen_) {
        return;
    }
    buffer_.clear();
    if (!jobError_) {  // a failed job was given up when it failed
        giveUp();
        if (mayPrint_) {
            jobError_ = "dihentikan sebelum selesai";
        }
    }
    closeDocument();
}

void Printer::closeDocument() {
    documentOpen_ = false;
    if (!jobError_) {
        return;
    }
    lastJob_ = FinishedJob{};
    const std::string job = "Pekerjaan cetak \"" + Title + "\"";
    if (mayPrint_) {
        throw JobMayPrintError(job + " mungkin masih tercetak: " + *jobError_ +
                               ", dan pembatalannya tidak dapat dipastikan; periksa printer "
                               "sebelum mencetak ulang");
    }
    throw SpoolerError(job + " tidak dicetak: " + *jobError_);
}

void Printer::waitFor(const std::function<void()>& call) {
    // A read ahead is on a thread of its own and does not look at wait_,
    // which the window may be setting meanwhile.
    if (std::this_thread::get_id() != owner_ || !wait_) {
        call();
        return;
    }
    waiting_ = true;
    thenAlways([&] { wait_(call); }, [this] { waiting_ = false; });
}

}  // namespace kalvor
