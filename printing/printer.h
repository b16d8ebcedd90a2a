#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "spooler_backend.h"

namespace kalvor {

// The process-wide printer object: the list of printers, the selected one,
// and raw documents on it. Written bytes are buffered and handed to the
// spooler in large pieces; a spooler failure during a document is kept and
// raised by EndDoc or Abort, once the document is closed, so that no job fails
// silently and the next document can always start.
class Printer {
  public:
    explicit Printer(std::unique_ptr<SpoolerBackend> spooler);
    ~Printer();

    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Read from the spooler at the first use and kept for the run; the first
    // use also selects the first printer.
    const std::vector<std::string>& Printers();
    int PrinterIndex();

    // Selects by name, letter case ignored; "*" is the default printer.
    void SetPrinter(std::string_view name);

    std::string Title;
    bool RawMode = false;

    void BeginDoc();
    void Write(const void* buffer, std::size_t count, std::size_t& written);
    void EndDoc();
    // Gives the open document up: what was written is not printed (bytes not
    // yet handed over are dropped, the spooler cancels the rest).
    void Abort();

    bool Printing() const { return documentOpen_; }
    // The spooler's number of the last job EndDoc handed over; 0 when the
    // last document failed or the spooler gives no number.
    int JobId() const { return jobId_; }

    static constexpr std::size_t kBufferSize = 64 * 1024;

  private:
    void loadPrinters();
    void selectIndex(int index);
    void flush();
    // Ends the open document; raises the spooler failure it met, if any.
    void closeDocument();

    std::unique_ptr<SpoolerBackend> spooler_;
    std::optional<std::vector<std::string>> printers_;
    int index_ = -1;
    bool printerOpen_ = false;
    bool documentOpen_ = false;
    int jobId_ = 0;
    std::string buffer_;
    std::optional<std::string> jobError_;
};

}  // namespace kalvor
