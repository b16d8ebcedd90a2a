#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/label_run.h"
#include "printing/profile/printer_profile.h"

namespace kalvor::check {

// What a label printer would print wrongly, from the label's layout
// (labelLayout): a barcode (quiet zones included) wider than the label, with
// the module width at which it would fit, and content taller than it, each
// named with its size and the label's: "Barcode lebih lebar dari label
// (28.5 mm > 25 mm): kecilkan Lebar ke 1". On a TSPL or ZPL printer also a
// wrong EAN or UPC check digit, which the printer replaces: "Digit cek
// salah: dicetak 5901234123457". Each of those asks before printing. A
// title or note too long for the label in any size prints cut, and is only
// named: "Judul 1 dipotong: 42 huruf".
struct LabelProblem {
    std::string text;
    bool asks = true;
};

// The problems of the label with `code`. On an ESC/POS printer sent text
// (judgedAsLabels), whose paper check judges the barcode: on label stock the
// bars, a text's widest line and the label's height as it prints them
// (escposLabel) against one label, on a roll none.
// Throws the InvalidNumber of a height or width that does not parse.
std::vector<LabelProblem> labelProblems(const LabelRun& run, std::string_view code,
                                        const PrinterProfile& profile);

// The problems of the run's first label (and of the last of a numbered run,
// whose number is the longest) joined by "; "; empty when it fits. A number
// that does not parse is said instead.
std::string labelCheck(const LabelRun& run, const PrinterProfile& profile);

// The module width to propose for the run's barcode on `profile`'s labels:
// where its bars are wider than the label at the run's own width and a
// narrower one fits (fittingNarrow). None otherwise, also on a roll, on an
// ESC/POS printer sent text and when a number does not parse.
std::optional<int> narrowerToPropose(const LabelRun& run, const PrinterProfile& profile);

// "Judul 1", "Catatan 2": a text by its place (from 0), as the check names it.
std::string textName(bool title, std::size_t index);
// "Judul 1 dipotong: 42 huruf": `name` prints only its first `kept` characters.
std::string cutText(std::string_view name, std::size_t kept);

// Millimetres as the check lines say them: "52", "40.5".
std::string millimetreText(double millimetres);

}  // namespace kalvor::check
