#include "print_job.h"

#include <algorithm>

namespace kalvor {

void writeRaw(Printer& printer, std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    std::size_t written = 0;
    printer.Write(bytes.data(), bytes.size(), written);
}

// Written a buffer at a time, so that each piece goes to the spooler as it
// is written.
void printDocument(Printer& printer, std::string_view document) {
    printer.Title = std::string(kJobTitle);
    printer.RawMode = true;
    printer.BeginDoc();
    try {
        while (!document.empty()) {
            const std::size_t piece = std::min(document.size(), Printer::kBufferSize);
            writeRaw(printer, document.substr(0, piece));
            document.remove_prefix(piece);
        }
    } catch (...) {
        printer.Abort();
        throw;
    }
    printer.EndDoc();
}

}  // namespace kalvor
