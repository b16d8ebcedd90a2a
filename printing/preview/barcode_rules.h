#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kalvor::preview {

enum class BarcodeKind { UpcA, Ean13, Ean8, Code39, Codabar };

// What the printer accepts as data of one GS k symbology. EAN and UPC take
// the code with or without its check digit: without it, the printer adds the
// right one; with it, the printer prints the digit it is given without
// checking it. Code 39 and Codabar take characters of their set only (no
// lower case, no '*'), at most 85 and 60 of them (longer data is wider than
// the paper at any module width); Codabar data carries its start and stop
// letters.
struct BarcodeRule {
    BarcodeKind kind;
    std::string_view name;      // as the window shows it
    std::string_view codeWord;  // as printing names it
    std::uint8_t systemA;       // GS k m, data ended by NUL
    std::uint8_t systemB;       // GS k m n, n bytes of data
    std::size_t minLength;
    std::size_t maxLength;
    std::string_view characters;
    bool hasCheckDigit;  // the last of maxLength digits is a GS1 check digit
};

// The symbology of a GS k m byte, in either form; nullptr when the preview
// cannot draw it (UPC-E, ITF and the rest are never sent by this program).
const BarcodeRule* ruleForSystem(std::uint8_t m);
const BarcodeRule* ruleForCodeWord(std::string_view codeWord);

enum class BarcodeFault {
    None,
    Length,            // the printer refuses it
    Character,         // the printer refuses it
    MissingStartStop,  // Codabar without A-D at both ends: refused
    InnerStartStop,    // Codabar with A-D inside: refused
    WrongCheckDigit,   // printed, but no scanner reads it
};

struct BarcodeJudgement {
    BarcodeFault fault = BarcodeFault::None;
    std::size_t position = 0;     // the byte a Character fault points at
    char expectedCheckDigit = 0;  // for WrongCheckDigit
};

BarcodeJudgement judgeBarcode(const BarcodeRule& rule, std::string_view data);

// Whether the printer prints a barcode for data with this fault.
bool printerPrints(BarcodeFault fault);

// The GS1 check digit of `digits` (the code without its check digit).
char gs1CheckDigit(std::string_view digits);

}  // namespace kalvor::preview
