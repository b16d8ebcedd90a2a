#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "paper.h"
#include "printing/label_run.h"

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

// The question the window asks before printing such a run.
inline constexpr std::string_view kUnreadableCaption = "Konfirmasi";
std::string unreadableQuestion(std::string_view reason);

}  // namespace kalvor::check
