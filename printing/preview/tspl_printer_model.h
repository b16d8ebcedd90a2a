#pragma once

#include <array>
#include <string_view>

#include "definition/symbology.h"
#include "printer_model.h"
#include "printing/tspl.h"

namespace kalvor::preview {

// The TSPL label printer the preview imitates, as TSC's TSPL/TSPL2
// programming manual describes it. Sizes are in printer dots.

// The built-in bitmap fonts of the TEXT command, as the writer's table has
// them: a cell at 203 and at 300 dpi, before the x and y enlargement.
using TsplFont = tspl::Font;
inline constexpr const auto& kTsplFonts = tspl::kFonts;

// TEXT and BARCODE enlarge and narrow within these bounds.
inline constexpr int kTsplLargestMultiplication = 10;

// The human-readable digits under a barcode, in the cell the writer's layout
// keeps for them: the manual leaves their font to the printer, and this one
// is near what printers print.
inline constexpr std::string_view kTsplReadableFont = tspl::kReadableFont.name;

// A BARCODE type the preview draws, and the symbology of its bars. "39" is
// Code 39 full ASCII on TSPL2 printers: '$', '%', '+' and '/' print as two
// characters each; "39S" is the standard set. EAN and UPC types take the
// code without its check digit, which the printer computes.
struct TsplBarcodeType {
    std::string_view type;
    SymbologyId symbology;
    bool fullAscii;
};

inline constexpr std::array kTsplBarcodeTypes{
    TsplBarcodeType{"EAN13", SymbologyId::Ean13, false},
    TsplBarcodeType{"EAN8", SymbologyId::Ean8, false},
    TsplBarcodeType{"UPCA", SymbologyId::UpcA, false},
    TsplBarcodeType{"39", SymbologyId::Code39, true},
    TsplBarcodeType{"39S", SymbologyId::Code39, false},
    TsplBarcodeType{"CODA", SymbologyId::Codabar, false},
};

// Between the gaps of the stock drawn in the preview: the backing shows
// this far on each side of the stock's full width.
inline constexpr int kBackingMargin = 16;

// The paper a label printer's stock is drawn on: its full width, in dots,
// with the backing beside it. No roll of the paper menu's.
constexpr Paper stockPaper(int stockWidth) {
    return {stockWidth, stockWidth + 2 * kBackingMargin, 0};
}

}  // namespace kalvor::preview
