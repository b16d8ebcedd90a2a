#include "win_spooler.h"

#include <windows.h>
#include <winspool.h>

#include <cwchar>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "definition/quoted_text.h"
#include "system_spooler.h"
#include "win_printer_list_api.h"
#include "win_text.h"
#include "windows_status.h"

namespace kalvor {

namespace {

// The largest piece handed to one WritePrinter call (its count is a DWORD).
constexpr DWORD kMaxWrite = DWORD{1} << 30;

// How often a buffer is resized when the spooler's answer keeps growing
// between the call that measures it and the call that fills it.
constexpr int kSizeAttempts = 8;

std::string printerNamed(std::string_view name) {
    return "Printer " + quotedName(name);
}

std::string lastErrorText() {
    return systemErrorText(GetLastError());
}

std::wstring wideOrThrow(std::string_view text, std::string_view what) {
    try {
        return toWide(text);
    } catch (const std::range_error&) {
        throw SpoolerError(std::string(what) + " bukan teks UTF-8 yang sah.");
    }
}

// Printer names compare like the spooler compares them: letter case ignored.
bool sameName(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Empty when no default printer is set. Failures of the list carry their
// reason alone: the printer object says what it was the reason for.
std::wstring defaultPrinterName(const WinPrinterListApi& api) {
    std::wstring name;
    for (int attempt = 0; attempt < kSizeAttempts; ++attempt) {
        DWORD size = static_cast<DWORD>(name.size());
        if (api.getDefaultPrinter(name.empty() ? nullptr : name.data(), &size)) {
            name.resize(std::wcslen(name.c_str()));
            return name;
        }
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            return {};
        }
        if (error != ERROR_INSUFFICIENT_BUFFER) {
            throw SpoolerError("printer bawaan tidak diketahui: " + systemErrorText(error));
        }
        name.assign(size, L'\0');
    }
    throw SpoolerError("nama printer bawaan terus berubah");
}

// Local printers and printer connections, in the spooler's order.
std::vector<std::wstring> installedPrinterNames(const WinPrinterListApi& api) {
    constexpr DWORD kinds = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    // PRINTER_INFO_4 is the level the spooler answers from its own records,
    // without asking every printer's driver.
    std::vector<PRINTER_INFO_4W> buffer;
    for (int attempt = 0; attempt < kSizeAttempts; ++attempt) {
        const DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(PRINTER_INFO_4W));
        DWORD needed = 0;
        DWORD count = 0;
        if (api.enumPrinters(kinds, nullptr, 4, reinterpret_cast<LPBYTE>(buffer.data()), bytes,
                             &needed, &count)) {
            std::vector<std::wstring> names;
            for (DWORD i = 0; i < count; ++i) {
                names.emplace_back(buffer[i].pPrinterName);
            }
            return names;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            throw SpoolerError(lastErrorText());
        }
        // The names follow the records in the same buffer; an array of
        // records keeps the buffer aligned for them.
        buffer.resize(needed / sizeof(PRINTER_INFO_4W) + 1);
    }
    throw SpoolerError("daftarnya terus berubah");
}

std::string utf8Name(const std::wstring& name) {
    try {
        return toUtf8(name);
    } catch (const std::range_error&) {
        throw SpoolerError("nama sebuah printer bukan teks Unicode yang sah");
    }
}

// A printer opened for one status read, closed when the read is done.
class StatusHandle {
  public:
    explicit StatusHandle(const std::string& name) {
        std::wstring wide = wideOrThrow(name, "Nama printer");
        PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
        if (!OpenPrinterW(wide.data(), &handle_, &defaults)) {
            throw SpoolerError(printerNamed(name) + " tidak dapat dibuka: " + lastErrorText());
        }
    }
    ~StatusHandle() { ClosePrinter(handle_); }
    StatusHandle(const StatusHandle&) = delete;
    StatusHandle& operator=(const StatusHandle&) = delete;

    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_ = nullptr;
};

// One record of `T` filled by `read(buffer, bytes, &needed)`; the strings it
// points to follow it in the same buffer. False, with GetLastError's code as
// the call left it, when the read fails for another reason than size.
template <typename T, typename Read>
bool readRecord(std::vector<T>& buffer, Read read) {
    buffer.resize(1);
    for (int attempt = 0; attempt < kSizeAttempts; ++attempt) {
        const DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(T));
        DWORD needed = 0;
        if (read(reinterpret_cast<LPBYTE>(buffer.data()), bytes, &needed)) {
            return true;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            return false;
        }
        buffer.resize(needed / sizeof(T) + 1);
    }
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return false;
}

}  // namespace

std::unique_ptr<SpoolerBackend> makeSystemSpooler() {
    return std::make_unique<WinSpooler>();
}

std::unique_ptr<SpoolerBackend> makeStatusSpooler() {
    return std::make_unique<WinSpooler>();
}

WinSpooler::WinSpooler() : WinSpooler(WinPrinterListApi{}) {}

WinSpooler::WinSpooler(const WinPrinterListApi& api)
    : listApi_(std::make_unique<const WinPrinterListApi>(api)) {}

WinSpooler::~WinSpooler() {
    closePrinter();
}

std::vector<std::string> WinSpooler::listPrinters() {
    const std::wstring defaultName = defaultPrinterName(*listApi_);
    std::vector<std::string> names;
    if (!defaultName.empty()) {
        names.push_back(utf8Name(defaultName));
    }
    for (const std::wstring& name : installedPrinterNames(*listApi_)) {
        if (!sameName(name, defaultName)) {
            names.push_back(utf8Name(name));
        }
    }
    return names;
}

void WinSpooler::openPrinter(const std::string& name) {
    closePrinter();
    std::wstring wide = wideOrThrow(name, "Nama printer");
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
    HANDLE handle = nullptr;
    if (!OpenPrinterW(wide.data(), &handle, &defaults)) {
        throw SpoolerError(printerNamed(name) + " tidak dapat dibuka: " + lastErrorText());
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
        throw SpoolerError("Tidak ada printer yang terbuka.");
    }
    if (documentOpen_) {
        throw SpoolerError(printerNamed(name_) + " sedang mencetak sebuah dokumen.");
    }
    std::wstring documentName = wideOrThrow(title, "Nama dokumen");
    wchar_t raw[] = L"RAW";
    DOC_INFO_1W document{documentName.data(), nullptr, raw};
    const DWORD jobId = StartDocPrinterW(printer_, 1, reinterpret_cast<LPBYTE>(&document));
    if (jobId == 0) {
        failWithLastError("menolak dokumen");
    }
    documentOpen_ = true;
    jobId_ = static_cast<int>(jobId);
    if (!StartPagePrinter(printer_)) {
        const std::string reason = lastErrorText();
        abortJob();
        throw SpoolerError(printerNamed(name_) + " menolak halaman: " + reason);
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
            failWithLastError("tidak menerima data");
        }
        if (written == 0) {
            throw SpoolerError(printerNamed(name_) + " tidak menerima satu pun dari " +
                               std::to_string(bytes.size()) + " byte terakhir.");
        }
        bytes.remove_prefix(written < piece ? written : piece);
    }
}

FinishedJob WinSpooler::finishJob() {
    requireDocument();
    pageOpen_ = false;
    if (!EndPagePrinter(printer_)) {
        const std::string reason = lastErrorText();
        abortJob();
        throw SpoolerError(printerNamed(name_) + " tidak dapat mengakhiri halaman: " + reason);
    }
    if (!EndDocPrinter(printer_)) {
        const std::string reason = lastErrorText();
        abortJob();
        throw SpoolerError(printerNamed(name_) + " tidak dapat mengakhiri dokumen: " + reason);
    }
    documentOpen_ = false;
    return spooledJob();
}

// A paused printer or a paused job keeps the job in the queue. The spooler
// has the job; a state it does not tell leaves it queued.
FinishedJob WinSpooler::spooledJob() {
    FinishedJob job{jobId_, JobFate::Queued, {}};
    try {
        const PrinterStatus printer = printerStatus(name_);
        const JobStatus spooled = jobStatus(name_, jobId_);
        if (printer.state == PrinterState::Stopped) {
            job.fate = JobFate::Held;
            job.reasons = printer.reasons;
        } else if (spooled.state == JobState::Held) {
            job.fate = JobFate::Held;
            job.reasons = spooled.reasons;
        }
    } catch (const SpoolerError&) {
    }
    return job;
}

PrinterStatus WinSpooler::printerStatus(const std::string& printer) {
    const StatusHandle handle(printer);
    std::vector<PRINTER_INFO_2W> info;
    if (!readRecord(info, [&](LPBYTE buffer, DWORD bytes, DWORD* needed) {
            return GetPrinterW(handle.get(), 2, buffer, bytes, needed);
        })) {
        throw SpoolerError(printerNamed(printer) + " tidak memberi statusnya: " + lastErrorText());
    }
    return windowsPrinterStatus(info[0].Status, info[0].Attributes);
}

JobStatus WinSpooler::jobStatus(const std::string& printer, int jobId) {
    const StatusHandle handle(printer);
    std::vector<JOB_INFO_1W> info;
    if (!readRecord(info, [&](LPBYTE buffer, DWORD bytes, DWORD* needed) {
            return GetJobW(handle.get(), static_cast<DWORD>(jobId), 1, buffer, bytes, needed);
        })) {
        // The spooler forgets a job once it has passed it on.
        if (GetLastError() == ERROR_INVALID_PARAMETER) {
            return JobStatus{JobState::Gone, {}};
        }
        throw SpoolerError(printerNamed(printer) + " tidak memberi status pekerjaan " +
                           std::to_string(jobId) + ": " + lastErrorText());
    }
    return windowsJobStatus(info[0].Status);
}

bool WinSpooler::abortJob() noexcept {
    if (!documentOpen_) {
        return true;
    }
    if (pageOpen_) {
        EndPagePrinter(printer_);
        pageOpen_ = false;
    }
    // AbortPrinter drops the spooled job and ends the document; EndDocPrinter
    // then finds none. Where the abort has no effect (a printer that does not
    // spool; Wine, whose AbortPrinter succeeds without doing anything),
    // EndDocPrinter ends the document, so the handle takes the next job.
    const bool aborted = AbortPrinter(printer_) != FALSE;
    EndDocPrinter(printer_);
    documentOpen_ = false;
    return aborted;
}

void WinSpooler::requireDocument() const {
    if (!pageOpen_) {
        throw SpoolerError(printer_ == nullptr ? "Tidak ada printer yang terbuka."
                                               : printerNamed(name_) + " tidak membuka dokumen.");
    }
}

void WinSpooler::failWithLastError(std::string_view what) const {
    throw SpoolerError(printerNamed(name_) + " " + std::string(what) + ": " + lastErrorText());
}

}  // namespace kalvor
