#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "paper.h"
#include "printing/label_run.h"
#include "printing/profile/printer_profile.h"

namespace kalvor::check {

// A run whose barcode no scanner reads, or that the printer refuses, is
// never printed unasked: the window asks first (unreadableQuestion), the
// command line, where nobody can answer, refuses it, and a product list
// leaves its row out until the user ticks it back in.
//
// The reason for such a run (see unreadableBarcode), judged on its first
// label and on the last one of a numbered run, whose number is the longest.
// Nothing when its barcode scans, when it prints no label, and when a number
// does not parse (printing fails on it and says so).
std::optional<std::string> unreadableRun(const LabelRun& run, const Paper& paper = kPaper80);

// The same decision for a printer of `profile`. ESC/POS: the one above on
// the profile's paper. TSPL and ZPL: a barcode the printer refuses or no scanner
// reads (tsplBarcodeProblems), and every label problem (labelProblems: too
// wide, too tall, a check digit the printer replaces), judged on the same
// labels.
std::optional<std::string> unreadableRun(const LabelRun& run, const PrinterProfile& profile);

// The question the window asks before printing such a run.
inline constexpr std::string_view kUnreadableCaption = "Konfirmasi";
std::string unreadableQuestion(std::string_view reason);
// For a printer of `profile`: on TSPL and ZPL the reason may be a label that prints
// other than typed, not only a barcode no scanner reads.
std::string unreadableQuestion(std::string_view reason, const PrinterProfile& profile);

}  // namespace kalvor::check
