#pragma once

#include <string>

#include "label_fields.h"
#include "product_list.h"
#include "symbology.h"

namespace kalvor {

// The symbology a list names: one of the five by its shown name or its code
// word, letter case, spaces and hyphens ignored ("ean 13", "EAN13", "upc-a").
const Symbology* productSymbology(std::string_view value);

// What in a row the Ulang page cannot take: the reading problem, a
// symbology that is none of the five, a count that is no number from 0 to
// 999. Empty when there is none.
std::string productValueProblem(const ProductRow& row);

// Sets the Ulang page's fields to a row's values, as the user would type
// them: the code (its field's limit raised to hold it: whether it prints is
// the check's business), the name on the first title line, the price as
// money on the first note line, the count (1 when the list has no count or
// leaves it empty) and the symbology when the row names one. A column the
// list has replaces its field even when the row leaves it empty.
void applyProductRow(const ProductRow& row, LabelFields& fields);

}  // namespace kalvor
