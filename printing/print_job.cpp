#include "print_job.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace kalvor {

void writeRaw(Printer& printer, std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    std::size_t written = 0;
    printer.Write(bytes.data(), bytes.size(), written);
}

void printJob(Printer& printer, const std::function<void(const ByteSink& document)>& labels) {
    printer.Title = std::string(kJobTitle);
    printer.RawMode = true;
    printer.BeginDoc();
    try {
        labels([&printer](std::string_view bytes) { writeRaw(printer, bytes); });
    } catch (const std::exception& failure) {
        try {
            printer.Abort();
        } catch (const JobMayPrintError& spooler) {
            throw JobMayPrintError(std::string(failure.what()) + ". " + spooler.what());
        } catch (const std::exception& spooler) {
            throw std::runtime_error(std::string(failure.what()) + ". " + spooler.what());
        }
        throw;
    }
    printer.EndDoc();
}

}  // namespace kalvor
