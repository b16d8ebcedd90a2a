#pragma once

#include <array>
#include <string_view>

#include "definition/symbology.h"

namespace kalvor::preview {

// The TSPL label printer the preview imitates, as TSC's TSPL/TSPL2
// programming manual describes it. Sizes are in printer dots.

// A built-in bitmap font of the TEXT command: its cell at 203 and at 300 dpi
// (the manual's two columns), before the x and y enlargement.
struct TsplFont {
    std::string_view name;
    int width203;
    int height203;
    int width300;
    int height300;
};

inline constexpr std::array kTsplFonts{
    TsplFont{"1", 8, 12, 12, 20},  TsplFont{"2", 12, 20, 16, 28}, TsplFont{"3", 16, 24, 24, 32},
    TsplFont{"4", 24, 32, 32, 48}, TsplFont{"5", 32, 48, 48, 64},
};

// TEXT and BARCODE enlarge and narrow within these bounds.
inline constexpr int kTsplLargestMultiplication = 10;

// The human-readable digits under a barcode, in the cell of font "2": the
// manual leaves their font to the printer, and this one is near what
// printers print.
inline constexpr std::string_view kTsplReadableFont = "2";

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

}  // namespace kalvor::preview
