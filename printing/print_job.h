#pragma once

#include <string_view>

#include "printer.h"

namespace kalvor {

// The document name the spooler shows for every job.
inline constexpr std::string_view kJobTitle = "Kalvor";

// Appends `bytes` to the printer's open document; an empty string appends
// nothing. What the write reports is not looked at: a printer that rejects
// bytes does not stop the job.
void writeRaw(Printer& printer, std::string_view bytes);

// One raw job named "Kalvor" holding `document`, composed whole beforehand:
// a field that fails to compose never reaches the spooler, so no job is
// started and cancelled for it. The document is never left open.
void printDocument(Printer& printer, std::string_view document);

}  // namespace kalvor
