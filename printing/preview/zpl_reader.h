#pragma once

#include <limits>
#include <stdexcept>
#include <string_view>

#include "printed_paper.h"
#include "printer_model.h"
#include "printing/profile/printer_profile.h"

namespace kalvor::preview {

// A ZPL job the reader does not draw: the text names the command, as far as
// it goes, and what in it, "^BCN,100: perintah ^BC tidak digambar".
class ZplRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct ZplJob {
    PrintedPaper printed;
    int stockWidth = 0;  // ^PW's, or the stock's full width: the printable area's
};

// Reads a ZPL job as a label printer of `profile` (its resolution, and its
// stock's labels across, height and gap) prints it. Commands are a caret and
// two letters in any letter case (^A and its font); line ends between them
// are passed over.
//
// Understood, inside formats ^XA ... ^XZ: ^PW, ^LL (without it the stock's
// label height; on a roll, down to the last printed dot), ^LH, ^MN (N a
// continuous roll; Y and M labels with the stock's gap or mark between
// them), ^CI 0, 28 (UTF-8) or a single-byte page of the code page table
// (27, Windows-1252), ^PQ q[,...] (q rows of labels), ^FX comments,
// and fields: ^FO x,y, then ^A0 N,h[,w] text (w as h when left out), with
// or without ^FB w,lines,spacing,L|C|R|J (lines broken at spaces and at
// \&), or ^BY w,r,h (kept for the formats after it, as on the printer) and
// one of ^BE ^B8 ^BU (the code without its check digit, which the printer
// computes), ^B3 (no mod-43 digit) and ^BK (start and stop letters as
// parameters) at orientation N, the interpretation line below or none; then
// ^FH[c] and ^FD data ^FS. Each ^XZ prints a row of labels across: the
// image ^PW wide, ^LL long; columns come from the profile's stock. Texts
// and bars are cut at the image's sides and bottom.
//
// Refused with ZplRefused: any other command (every ~ command among them),
// a rotation, other fonts, a field without a font or a barcode command, data
// a barcode command does not take, a field or format left open, a number
// that does not parse. Stops after `maxRows` rows of labels; throws
// PaperTooLong beyond `maxLength` dots of stock.
ZplJob readZplJob(std::string_view bytes, const PrinterProfile& profile,
                  int maxRows = std::numeric_limits<int>::max(), int maxLength = kMaxPaperLength);

}  // namespace kalvor::preview
