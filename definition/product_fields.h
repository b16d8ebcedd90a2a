#pragma once

#include <string>

#include "label_fields.h"
#include "product_list.h"
#include "symbology.h"

namespace kalvor {

// The symbology a list names: one of the five by its shown name or its code
// word, letter case, spaces and hyphens ignored ("ean 13", "EAN13", "upc-a").
const Symbology* productSymbology(std::string_view value);

// A row's values without their control characters (see
// control_characters.h), as the check and the fields take them; whether any
// value lost one. The reading problem is the program's own text and stays.
struct CleanedRow {
    ProductRow row;
    bool controlsRemoved = false;
};
CleanedRow cleanedProductRow(const ProductRow& row);

// What in a row the Ulang page cannot take: the reading problem, a code a
// spreadsheet wrote as a number and cut ("8,99276E+12"), a symbology that is
// none of the five, a count that is no number from 0 to 999 or is 0 ("3.00"
// is 3), judged on the cleaned row. Empty when there is none.
std::string productValueProblem(const ProductRow& row);

// Sets the Ulang page's fields to a row's cleaned values, as the user would
// type them: the code (its field's limit raised to hold it: whether it
// prints is the check's business; digits a spreadsheet wrote with zero
// decimals, "8992761111113.0", without them), the name on the first title line, the
// price as money on the first note line, the count (1 when the list has no
// count or leaves it empty) and the symbology when the row names one. A
// column the list has replaces its field even when the row leaves it empty.
void applyProductRow(const ProductRow& row, LabelFields& fields);

}  // namespace kalvor
