#include "win_spooler.h"

#include <windows.h>
#include <winspool.h>

#include <cwchar>
#include <memory>
#include <stdexcept>

#include "system_spooler.h"
#include "win_text.h"

namespace kalvor {

namespace {

// The largest piece handed to one WritePrinter call (its count is a DWORD).
constexpr DWORD kMaxWrite = DWORD{1} << 30;

// How often a buffer is resized when the spooler's answer keeps growing
// between the call that measures it and the call that fills it.
constexpr int kSizeAttempts = 8;

std::string quoted(std::string_view name) {
    return "Printer \"" + std::string(name) + "\"";
}

std::string lastErrorText() {
    return systemErrorText(GetLastError());
}

std::wstring wideOrThrow(std::string_view text, std::string_view what) {
    try {
        return toWide(text);
    } catch (const std::range_error&) {
        throw SpoolerError(std::string(what) + " is not valid UTF-8 text.");
    }
}

// Printer names compare like the spooler compares them: letter case ignored.
bool sameName(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Empty when no default printer is set.
std::wstring defaultPrinterName() {
    std::wstring name;
    for (int attempt = 0; attempt < kSizeAttempts; ++attempt) {
        DWORD size = static_cast<DWORD>(name.size());
        if (GetDefaultPrinterW(name.empty() ? nullptr : name.data(), &size)) {
            name.resize(std::wcslen(name.c_str()));
            return name;
        }
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            return {};
        }
        if (error != ERROR_INSUFFICIENT_BUFFER) {
            throw SpoolerError("The default printer cannot be read: " + systemErrorText(error));
        }
        name.assign(size, L'\0');
    }
    throw SpoolerError("The default printer cannot be read: its name keeps changing.");
}

// Local printers and printer connections, in the spooler's order.
std::vector<std::wstring> installedPrinterNames() {
    constexpr DWORD kinds = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    // PRINTER_INFO_4 is the level the spooler answers from its own records,
    // without asking every printer's driver.
    std::vector<PRINTER_INFO_4W> buffer;
    for (int attempt = 0; attempt < kSizeAttempts; ++attempt) {
        const DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(PRINTER_INFO_4W));
        DWORD needed = 0;
        DWORD count = 0;
        if (EnumPrintersW(kinds, nullptr, 4, reinterpret_cast<LPBYTE>(buffer.data()), bytes,
                          &needed, &count)) {
            std::vector<std::wstring> names;
            for (DWORD i = 0; i < count; ++i) {
                names.emplace_back(buffer[i].pPrinterName);
            }
            return names;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            throw SpoolerError("The printer list cannot be read: " + lastErrorText());
        }
        // The names follow the records in the same buffer; an array of
        // records keeps the buffer aligned for them.
        buffer.resize(needed / sizeof(PRINTER_INFO_4W) + 1);
    }
    throw SpoolerError("The printer list cannot be read: it keeps changing.");
}

std::string utf8Name(const std::wstring& name) {
    try {
        return toUtf8(name);
    } catch (const std::range_error&) {
        throw SpoolerError(
            "The printer list cannot be read: a printer's name is not valid "
            "Unicode text.");
    }
}

}  // namespace

std::unique_ptr<SpoolerBackend> makeSystemSpooler() {
    return std::make_unique<WinSpooler>();
}

std::unique_ptr<SpoolerBackend> makeStatusSpooler() {
    return std::make_unique<WinSpooler>();
}

WinSpooler::~WinSpooler() {
    closePrinter();
}

std::vector<std::string> WinSpooler::listPrinters() {
    const std::wstring defaultName = defaultPrinterName();
    std::vector<std::string> names;
    if (!defaultName.empty()) {
        names.push_back(utf8Name(defaultName));
    }
    for (const std::wstring& name : installedPrinterNames()) {
        if (!sameName(name, defaultName)) {
            names.push_back(utf8Name(name));
        }
    }
    return names;
}

void WinSpooler::openPrinter(const std::string& name) {
    closePrinter();
    std::wstring wide = wideOrThrow(name, "The printer's name");
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
    HANDLE handle = nullptr;
    if (!OpenPrinterW(wide.data(), &handle, &defaults)) {
        throw SpoolerError(quoted(name) + " cannot be opened: " + lastErrorText());
    }
    printer_ = handle;
    name_ = name;
}

void WinSpooler::closePrinter() noexcept {
    abortJob();
    if (printer_ != nullptr) {
        ClosePrinter(printer_);
    }
    printer_ = nullptr;
    name_.clear();
}

void WinSpooler::startJob(const std::string& title) {
    if (printer_ == nullptr) {
        throw SpoolerError("No printer is open.");
    }
    if (documentOpen_) {
        throw SpoolerError(quoted(name_) + " is already printing a document.");
    }
    std::wstring documentName = wideOrThrow(title, "The document's name");
    wchar_t raw[] = L"RAW";
    DOC_INFO_1W document{documentName.data(), nullptr, raw};
    if (StartDocPrinterW(printer_, 1, reinterpret_cast<LPBYTE>(&document)) == 0) {
        failWithLastError("refused the document");
    }
    documentOpen_ = true;
    if (!StartPagePrinter(printer_)) {
        const std::string reason = lastErrorText();
        abortJob();
        throw SpoolerError(quoted(name_) + " refused the page: " + reason);
    }
    pageOpen_ = true;
}

void WinSpooler::writeJob(std::string_view bytes) {
    requireDocument();
    while (!bytes.empty()) {
        // No std::min here: <windows.h> of Visual C++ defines min as a macro.
        const DWORD piece = bytes.size() > kMaxWrite ? kMaxWrite : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        // WritePrinter takes a non-const pointer but only reads the bytes.
        if (!WritePrinter(printer_, const_cast<char*>(bytes.data()), piece, &written)) {
            failWithLastError("did not take the data");
        }
        if (written == 0) {
            throw SpoolerError(quoted(name_) + " took none of the last " +
                               std::to_string(bytes.size()) + " bytes.");
        }
        bytes.remove_prefix(written < piece ? written : piece);
    }
}

void WinSpooler::finishJob() {
    requireDocument();
    pageOpen_ = false;
    if (!EndPagePrinter(printer_)) {
        const std::string reason = lastErrorText();
        abortJob();
        throw SpoolerError(quoted(name_) + " could not end the page: " + reason);
    }
    if (!EndDocPrinter(printer_)) {
        const std::string reason = lastErrorText();
        abortJob();
        throw SpoolerError(quoted(name_) + " could not end the document: " + reason);
    }
    documentOpen_ = false;
}

void WinSpooler::abortJob() noexcept {
    if (!documentOpen_) {
        return;
    }
    if (pageOpen_) {
        EndPagePrinter(printer_);
        pageOpen_ = false;
    }
    // AbortPrinter drops the spooled job and ends the document; EndDocPrinter
    // then finds none. Where the abort has no effect (a printer that does not
    // spool; Wine, whose AbortPrinter succeeds without doing anything),
    // EndDocPrinter ends the document, so the handle takes the next job.
    AbortPrinter(printer_);
    EndDocPrinter(printer_);
    documentOpen_ = false;
}

void WinSpooler::requireDocument() const {
    if (!pageOpen_) {
        throw SpoolerError(printer_ == nullptr ? "No printer is open."
                                               : quoted(name_) + " has no document open.");
    }
}

void WinSpooler::failWithLastError(std::string_view what) const {
    throw SpoolerError(quoted(name_) + " " + std::string(what) + ": " + lastErrorText());
}

}  // namespace kalvor
