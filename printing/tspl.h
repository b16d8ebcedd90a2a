#pragma once

#include <array>
#include <string_view>

#include "printing/label_font.h"

namespace kalvor::tspl {

// The TSPL words this program sends, and the preview reads back, as TSC's
// TSPL/TSPL2 programming manual gives them. Every command is one line ended
// by CR LF; numbers are in dots unless a size says "mm".

inline constexpr std::string_view kLineEnd = "\r\n";

inline constexpr std::string_view kSize = "SIZE";            // SIZE w mm,h mm
inline constexpr std::string_view kGap = "GAP";              // GAP g mm,0 (GAP 0,0: continuous)
inline constexpr std::string_view kBlackMark = "BLINE";      // BLINE h mm,0
inline constexpr std::string_view kDirection = "DIRECTION";  // DIRECTION 0|1
inline constexpr std::string_view kReference = "REFERENCE";  // REFERENCE x,y
inline constexpr std::string_view kClear = "CLS";
inline constexpr std::string_view kText = "TEXT";  // x,y,"font",rotation,x-mul,y-mul,"content"
inline constexpr std::string_view kBarcode =
    "BARCODE";  // x,y,"type",height,readable,rotation,narrow,wide,"content"
inline constexpr std::string_view kPrint = "PRINT";        // PRINT sets[,copies]
inline constexpr std::string_view kCodePage = "CODEPAGE";  // CODEPAGE 437|1252
// BITMAP x,y,width in bytes,height in dots,mode,data: the rows of a
// picture, the leftmost dot in a byte's top bit, and unlike ESC/POS a 0 bit
// a black dot. The data is binary; CR LF follows it.
inline constexpr std::string_view kBitmap = "BITMAP";
inline constexpr int kBitmapOverwrite = 0;  // mode 0: the picture replaces what lies below it
inline constexpr std::string_view kMillimetres = " mm";
// What the manual's conventions give a meaning of its own inside a command
// line: '"' begins and ends an expression, CR and LF end the line, and ESC
// and '~' begin the status commands (<ESC>!?, ~!T).
inline constexpr std::string_view kCommandCharacters = "\"\r\n\x1b~";

// The printout's orientation on the label, as TSC's examples set it.
inline constexpr int kPrintDirection = 1;
// BARCODE's readable parameter: the code's characters printed under the bars.
inline constexpr int kReadableBelow = 1;
inline constexpr int kNoRotation = 0;
inline constexpr int kNoMultiplication = 1;

// A built-in bitmap font: its name in TEXT and its character cell, in dots,
// at 203 and at 300 dpi. Fonts 1 to 5 hold printable ASCII in every TSPL
// printer; the program uses these, smallest first.
using Font = LabelFont;

inline constexpr std::array kFonts{
    Font{"1", 8, 12, 12, 20},  Font{"2", 12, 20, 16, 28}, Font{"3", 16, 24, 24, 32},
    Font{"4", 24, 32, 32, 48}, Font{"5", 32, 48, 48, 64},
};

// The digits a BARCODE with the readable option prints under its bars take
// about the height of font 2; the layout keeps that room.
inline constexpr const Font& kReadableFont = kFonts[1];

// What the layout measures TSPL labels with; TEXT prints a byte a cell.
inline constexpr LabelFonts kLayoutFonts{kFonts, &kReadableFont, false};

}  // namespace kalvor::tspl
