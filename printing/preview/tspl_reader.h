#pragma once

#include <limits>
#include <stdexcept>
#include <string_view>

#include "printed_paper.h"
#include "printer_model.h"
#include "printing/profile/printer_profile.h"

namespace kalvor::preview {

// A TSPL job the reader does not draw: the text names the line (from 1) and
// what in it, "baris 4: huruf TEXT \"9\" tidak dikenal".
class TsplRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct TsplJob {
    PrintedPaper printed;
    int stockWidth = 0;  // SIZE's width in dots: the printable area's
};

// Reads a TSPL job as a label printer of `profile` (its resolution, and its
// stock's labels across) prints it on its stock. Lines end in CR LF or LF;
// spaces outside quotes are ignored, command words in any letter case.
//
// Understood: SIZE (inches, "mm" or "dot"), GAP (0,0 for a continuous roll),
// BLINE, DIRECTION 0 or 1 (the label as it reads; the preview does not
// turn it), REFERENCE, SHIFT, CLS, TEXT with the built-in fonts "1" to "5"
// at rotation 0, BARCODE of the types in kTsplBarcodeTypes at rotation 0
// (human readable 0 to 3: none, left, centred, right under the bars),
// PRINT m[,n] (m sets of n copies: m x n rows of labels); OFFSET, SPEED,
// DENSITY, CODEPAGE, SET and the like change nothing drawn and are taken.
// Each PRINT prints the whole image buffer, a row of labels across; CLS
// empties it. Columns come from the profile's stock (labels across, their
// width, the gap between them and the left offset); rows from SIZE's height
// and the gap or mark. The printer's image is SIZE's area: texts and bars
// are cut at its sides and bars at its bottom, and what starts below it is
// left out.
//
// Refused with TsplRefused: any other command, rotation, a mirrored
// DIRECTION, other fonts, data a barcode type does not take (EAN and UPC
// with their check digit included), PRINT before SIZE, a line that does not
// parse. Stops after `maxRows` rows of labels; throws PaperTooLong beyond
// `maxLength` dots of stock.
TsplJob readTsplJob(std::string_view bytes, const PrinterProfile& profile,
                    int maxRows = std::numeric_limits<int>::max(), int maxLength = kMaxPaperLength);

}  // namespace kalvor::preview
