#pragma once

#include <optional>
#include <string>

#include "definition/label_fields.h"

namespace kalvor {

// The values a print command passes to PrintBarcodeStart: the code word of
// the page's symbology and the page's code, height and width, as the fields
// hold them now.
struct PrintCall {
    std::string TIPE;
    std::string KODE;
    std::string TINGGI;
    std::string LEBAR;
};

// The print call of `page`'s button; none when the page's drop-down names no
// symbology (it has no entries) or no page is given.
std::optional<PrintCall> printCallFor(const LabelFields& fields, Page page);

}  // namespace kalvor
