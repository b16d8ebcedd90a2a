#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "paper.h"
#include "printing/label_run.h"
#include "printing/profile/code_page.h"

namespace kalvor::check {

// One thing the printer would print wrongly or not at all.
struct BarcodeProblem {
    std::string text;  // in the window's language
    // No scanner reads the barcode, or the printer refuses it: a wrong
    // check digit, data the symbology cannot take, wider than the paper, a
    // height sent as 0. The rest (a size cut to 8 bits, a module width few
    // printers take) still prints a barcode that scans.
    bool unreadable = false;
};

// The problems of `code` printed with `barcode`'s settings; the code's own
// problems come first. Throws InvalidNumber when the height, or a width that
// is sent, does not parse, as printing would.
std::vector<BarcodeProblem> barcodeProblems(const BarcodeSettings& barcode, std::string_view code,
                                            const Paper& paper = kPaper80);

// The one-line warning the window shows under its preview: every problem,
// joined by "; "; empty when the printer prints the barcode well.
std::string checkBarcode(const BarcodeSettings& barcode, std::string_view code,
                         const Paper& paper = kPaper80);

// Whether printing the barcode should first ask the user, and why: the first
// problem that makes it unreadable. Nothing when there is none, and when a
// number does not parse (printing reports that itself).
std::optional<std::string> unreadableBarcode(const BarcodeSettings& barcode, std::string_view code,
                                             const Paper& paper = kPaper80);

// The problems of `code` on a TSPL or ZPL printer, which has no 8-bit sizes and no
// paper width of its own (the label check measures the label): the code's
// own problems but a wrong check digit, which the printer replaces, and a
// height below 1. Throws InvalidNumber as barcodeProblems does.
std::vector<BarcodeProblem> tsplBarcodeProblems(const BarcodeSettings& barcode,
                                                std::string_view code);

// Printed text the printer shows as other characters: the first character
// outside ASCII in any of `texts`, named; empty when there is none.
std::string textProblem(std::span<const std::string> texts);

// The same for a printer set to `page`: for UTF-8 textProblem's line; for
// the others every character of `texts` the page lacks, named once, which
// print as '?'. Empty when every character prints.
std::string textProblem(std::span<const std::string> texts, CodePage page);

}  // namespace kalvor::check
