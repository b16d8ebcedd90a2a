#pragma once

#include <cstddef>
#include <string_view>

#include "definition/symbology.h"

namespace kalvor::check {

// How the printer judges the data of one barcode, by the symbology's row of
// the symbology table.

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

BarcodeJudgement judgeBarcode(const Symbology& symbology, std::string_view data);

// Whether the printer prints a barcode for data with this fault.
bool printerPrints(BarcodeFault fault);

// The GS1 check digit of `digits` (the code without its check digit).
char gs1CheckDigit(std::string_view digits);

}  // namespace kalvor::check
