#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalvor {

enum class SymbologyId { Ean13, Ean8, Code39, Codabar, UpcA };

enum class CheckDigit {
    None,
    Gs1,  // the last of maxLength digits is a GS1 check digit
};

// Everything that is a fact of one symbology, for the window, printing and the
// preview alike.
//
// EAN and UPC take the code with or without its check digit: without it, the
// printer adds the right one; with it, the printer prints the digit it is
// given without checking it. Code 39 and Codabar take characters of their set
// only (no lower case, no '*'), at most 85 and 60 of them: the longest data
// zint encodes, and longer data is wider than the 576 dots of a line at any
// module width, so the printer refuses it as well. Codabar data carries its
// start and stop letters. On a TSPL printer EAN and UPC take their digits
// without the check digit, and the printer adds it; Code 39 takes its data
// without the '*' the printer adds, Codabar with its letters.
struct Symbology {
    SymbologyId id;
    std::string_view name;      // shown in the drop-downs, stored in definition files
    std::string_view codeWord;  // what printing takes
    std::size_t codeLimit;      // code field limit on choosing it; 0 keeps the previous one
    std::uint8_t gsK;           // GS k m, data ended by NUL: the form the composer sends
    std::uint8_t gsKCounted;    // GS k m n, n bytes of data
    std::size_t minLength;
    std::size_t maxLength;
    std::string_view characters;  // what the printer accepts as data
    std::string_view keys;        // what the code field's key filter keeps, after capitals
    std::string_view startStop;   // letters that must open and close the data, and only there
    CheckDigit checkDigit;
    bool narrowWide;  // bars and spaces of two widths, narrow and wide, not of whole modules
    // BARCODE's "type" on a TSPL printer. Code 39 is "39S", the standard set
    // the receipt printers' GS k 4 prints: "39" is full ASCII on TSPL2
    // printers, where '$', '%', '+' and '/' are shifts.
    std::string_view tsplType;
    // The field's barcode command on a ZPL printer, which takes the same data
    // as TSPL's BARCODE; Code 39 without its mod-43 digit.
    std::string_view zplCommand;
    // The blank a scanner needs either side of the bars, in modules (narrow
    // elements for Code 39 and Codabar).
    int quietLeft;
    int quietRight;
};

namespace symbology_sets {
inline constexpr std::string_view kDigits = "0123456789";
inline constexpr std::string_view kCode39 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%+-./";
// Space and '/' are printable but are not typed into a code.
inline constexpr std::string_view kCode39Keys = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ$%+-.";
inline constexpr std::string_view kCodabar = "0123456789ABCD$+-./:";
inline constexpr std::string_view kCodabarStartStop = "ABCD";
}  // namespace symbology_sets

// In the order of the Ulang drop-down.
inline constexpr std::array kSymbologies{
    // clang-format off
    //        id                    name       code word  limit GS k  min max
    Symbology{SymbologyId::Ean13,   "EAN 13",  "ean13",   13,   2, 67, 12, 13,
              symbology_sets::kDigits, symbology_sets::kDigits, "", CheckDigit::Gs1, false,
              "EAN13", "^BE", 11, 7},
    Symbology{SymbologyId::Ean8,    "EAN 8",   "ean8",    8,    3, 68, 7,  8,
              symbology_sets::kDigits, symbology_sets::kDigits, "", CheckDigit::Gs1, false,
              "EAN8", "^B8", 7, 7},
    Symbology{SymbologyId::Code39,  "Code 39", "code39",  25,   4, 69, 1,  85,
              symbology_sets::kCode39, symbology_sets::kCode39Keys, "", CheckDigit::None, true,
              "39S", "^B3", 10, 10},
    Symbology{SymbologyId::Codabar, "Codabar", "codabar", 0,    6, 71, 3,  60,
              symbology_sets::kCodabar, symbology_sets::kCodabar,
              symbology_sets::kCodabarStartStop, CheckDigit::None, true,
              "CODA", "^BK", 10, 10},
    Symbology{SymbologyId::UpcA,    "UPC-A",   "upca",    0,    0, 65, 11, 12,
              symbology_sets::kDigits, symbology_sets::kDigits, "", CheckDigit::Gs1, false,
              "UPCA", "^BU", 9, 9},
    // clang-format on
};

// Rows are in the order of their ids.
constexpr const Symbology& symbology(SymbologyId id) {
    return kSymbologies[static_cast<std::size_t>(id)];
}

static_assert([] {
    for (std::size_t i = 0; i < kSymbologies.size(); ++i) {
        if (static_cast<std::size_t>(kSymbologies[i].id) != i) {
            return false;
        }
    }
    return true;
}());

// The Urut page prints Code 39 only.
inline constexpr const Symbology& kUrutSymbology = symbology(SymbologyId::Code39);

// The displayed names, in drop-down order.
inline constexpr auto kSymbologyNames = [] {
    std::array<std::string_view, kSymbologies.size()> names{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        names[i] = kSymbologies[i].name;
    }
    return names;
}();

inline std::span<const Symbology> symbologies() {
    return kSymbologies;
}

// Whether `symbology` can encode the byte `c`: one of its characters.
constexpr bool encodes(const Symbology& symbology, char c) {
    return symbology.characters.find(c) != std::string_view::npos;
}

// `code` with every byte `symbology` cannot encode left out: the data every
// printer language is sent, after the question too, so that no character
// read from a file or typed reaches a printer as one of its commands.
std::string encodableCode(const Symbology& symbology, std::string_view code);

// nullptr when nothing matches.
const Symbology* symbologyByName(std::string_view name);
const Symbology* symbologyByCodeWord(std::string_view codeWord);
// Either form of GS k m; nullptr for the systems this program never sends.
const Symbology* symbologyByGsK(std::uint8_t m);

}  // namespace kalvor
