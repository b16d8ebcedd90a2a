#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "barcode_rules.h"

namespace kalvor::check {

// The bars of one barcode, one entry per module, and the human-readable text
// the printer prints with them.
struct BarcodeBars {
    std::vector<bool> modules;  // true: a dark module
    std::string humanReadable;
};

// The bars the printer draws for data it prints (see printerPrints), encoded
// by zint. An EAN or UPC code with a wrong check digit gets the bars of the
// digit it carries, as the printer prints it. Throws std::runtime_error with
// zint's reason when zint cannot encode the data.
BarcodeBars barcodeBars(const Symbology& rule, std::string_view data);

}  // namespace kalvor::check
