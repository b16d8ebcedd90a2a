#pragma once

#include <string>

#include "paper.h"
#include "printing/label_run.h"
#include "printing/profile/printer_profile.h"

namespace kalvor::check {

// The check line of a run, as the preview band shows it for labels that
// compose: the barcode check of its first label, printed text the printer
// shows as other characters, a title or note longer than one line of the
// paper ("Judul 1 lebih panjang dari satu baris kertas (35 huruf > 32)",
// the lines numbered as they print), and a count that prints nothing. A number that
// does not parse is said instead. Nothing is composed or drawn, so it is
// cheap enough for every row of a long list.
std::string runCheck(const LabelRun& run, const Paper& paper = kPaper80);

// The check line for a printer of `profile`. ESC/POS: runCheck with the
// profile's paper (escposPaper), on label stock with the label check
// (labelCheck) before the count. TSPL and ZPL: the barcode's problems there
// (tsplBarcodeProblems), printed text the printer shows as other characters
// (TSPL only: ZPL prints UTF-8), the label check (labelCheck) and a count
// that prints nothing. With the picture form no character prints as
// another: the program draws them.
std::string runCheck(const LabelRun& run, const PrinterProfile& profile);

// The receipt paper an ESC/POS profile's roll is: 58 mm or narrower the
// 58 mm paper, anything else the 80 mm one.
Paper escposPaper(const PrinterProfile& profile);

// A number that does not parse as the check line says it: "Jumlah kosong",
// "Tinggi bukan angka: "xx"". The error report of a print keeps the
// failure's own text.
std::string numberCheck(const InvalidNumber& failure);

// Two check lines as one, "; " between them when both say something.
std::string joinedChecks(const std::string& first, const std::string& second);

}  // namespace kalvor::check
