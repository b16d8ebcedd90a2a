#pragma once

#include <array>
#include <string_view>

#include "printing/label_font.h"

namespace kalvor::zpl {

// The ZPL commands this program sends, and the preview reads back, as
// Zebra's ZPL II Programming Guide gives them: a caret and two letters,
// then the parameters split by commas. A label format runs from ^XA to ^XZ;
// numbers are in dots.

// Printers pass over line ends between commands; the writer ends each field,
// and each format's set-up and end, with one so that a job reads as lines.
inline constexpr std::string_view kLineEnd = "\n";

inline constexpr char kCaret = '^';
inline constexpr char kTilde = '~';                       // the control commands' prefix
inline constexpr char kPrefixes[]{kCaret, kTilde, '\0'};  // either starts a command

inline constexpr std::string_view kStartFormat = "^XA";
inline constexpr std::string_view kEndFormat = "^XZ";
inline constexpr std::string_view kPrintWidth = "^PW";     // ^PWw: the image's width
inline constexpr std::string_view kLabelLength = "^LL";    // ^LLy: the label's length
inline constexpr std::string_view kLabelHome = "^LH";      // ^LHx,y: the origin of every ^FO
inline constexpr std::string_view kMediaTracking = "^MN";  // ^MNa: see kContinuous...
inline constexpr std::string_view kQuantity = "^PQ";       // ^PQq: copies of the format
inline constexpr std::string_view kFieldOrigin = "^FO";    // ^FOx,y
inline constexpr std::string_view kFieldData = "^FD";      // ^FDdata, up to ^FS
inline constexpr std::string_view kFieldSeparator = "^FS";
inline constexpr std::string_view kFieldHex = "^FH";      // ^FH[c]: c and two hex digits in ^FD
inline constexpr std::string_view kBarDefaults = "^BY";   // ^BYw,r,h: module, ratio, height
inline constexpr std::string_view kFont = "^A";           // ^Afo,h,w; font 0 is the scalable one
inline constexpr std::string_view kFieldBlock = "^FB";    // ^FBw,l,s,j,h: a block, j L/C/R/J
inline constexpr std::string_view kCharacterSet = "^CI";  // ^CIa: the text's encoding
// Each symbology's barcode command (^BE, ^B8, ^B3, ^BK, ^BU) is its row's
// zplCommand in the symbology table.

// ^MN's media: a continuous roll, labels told by their gap (web), or by a
// black mark on the back.
inline constexpr char kContinuous = 'N';
inline constexpr char kWeb = 'Y';
inline constexpr char kMark = 'M';

// ^CI's numbers, UTF-8's (28) among them, are the code page table's.
// ^FH's escape character when ^FH names none; ^FD text holding '^', '~'
// or '_' is sent with them escaped.
inline constexpr char kHexEscape = '_';
inline constexpr std::string_view kEscapedCharacters = "^~_";

// ^FB's justification of a centred block, and the escape character of
// its own sequences in ^FD ("\&" a line break, "\\" a backslash).
inline constexpr char kCentre = 'C';
inline constexpr char kBlockEscape = '\\';

inline constexpr char kNormal = 'N';  // orientation: not rotated
inline constexpr char kYes = 'Y';
inline constexpr char kNo = 'N';
// ^BK's start and stop letter when none is given.
inline constexpr char kCodabarDefault = 'A';

// The scalable font 0 (^A0N,h,w), as a cell the layout can measure. Its
// characters are proportional: rendered at ^A0N,40,40, ten W, M or @ are
// 330 dots wide (zpl-renderer-js 3.4.0), so its widest capitals take 5/6 of
// the width parameter. ^A0 is therefore sent 6/5 as wide as the cell,
// which then holds any character; h is the cell's height. The cells'
// widths are multiples of 5, so that the width sent reads back as the cell.
constexpr int fontWidthFor(int cellWidth) {
    return cellWidth * 6 / 5;
}
constexpr int cellWidthOf(int fontWidth) {
    return fontWidth * 5 / 6;
}

inline constexpr std::string_view kScalableFont = "0";

inline constexpr std::array kFonts{
    LabelFont{kScalableFont, 10, 16, 15, 24}, LabelFont{kScalableFont, 15, 24, 20, 32},
    LabelFont{kScalableFont, 20, 32, 30, 48}, LabelFont{kScalableFont, 25, 40, 35, 56},
    LabelFont{kScalableFont, 30, 48, 45, 72},
};

// The interpretation line a barcode prints below its bars takes at least
// 20 dots at 203 dpi (a Code 39 of ^BY2 in zpl-renderer-js), 28 at 300.
inline constexpr LabelFont kReadableFont{kScalableFont, 10, 20, 15, 28};

// The line's font grows with ^BY's module width: Zebra's guide (for ^BU)
// prints it in font A for a module up to 2 dots at 203 dpi (4 at 300) and
// in OCR-B above. zpl-renderer-js 3.4.0 draws Code 39's line down to 10
// dots a module below the bars and EAN 13's digits to 7.5 (7, 15, 22, 29,
// 38 and 45 dots for modules of 1 to 6), at 203 and at 300 dpi alike.
// Codabar, which it does not draw, is given Code 39's room.
inline constexpr int kReadableTenthsPerModule = 100;
inline constexpr int kDigitsTenthsPerModule = 75;

// The room below the bars for a module of `module` dots: `digitsOnly` for
// EAN and UPC.
constexpr int readableHeight(bool digitsOnly, int module, int dpi) {
    const int tenths = digitsOnly ? kDigitsTenthsPerModule : kReadableTenthsPerModule;
    const int drawn = (module * tenths + 9) / 10;
    return drawn > kReadableFont.height(dpi) ? drawn : kReadableFont.height(dpi);
}

// What the layout measures ZPL labels with; a cell holds one character of
// the UTF-8 text.
inline constexpr LabelFonts kLayoutFonts{kFonts, &kReadableFont, true};

}  // namespace kalvor::zpl
