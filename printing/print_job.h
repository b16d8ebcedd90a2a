#pragma once

#include <functional>
#include <string_view>

#include "byte_sink.h"
#include "printer.h"

namespace kalvor {

// The document name the spooler shows for every job.
inline constexpr std::string_view kJobTitle = "Kalvor";

// Appends `bytes` to the printer's open document; an empty string appends
// nothing. What the write reports is not looked at: a printer that rejects
// bytes does not stop the job.
void writeRaw(Printer& printer, std::string_view bytes);

// One raw job named "Kalvor" holding whatever `labels` writes to its
// document, never left open. When `labels` fails, the job is given up
// (nothing of it prints: a run cut short is not what the user asked for) and
// the failure raised after that, together with a spooler failure met on the
// way.
void printJob(Printer& printer, const std::function<void(const ByteSink& document)>& labels);

}  // namespace kalvor
