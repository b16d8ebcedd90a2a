#pragma once

#include <string>
#include <vector>

#include "definition/label_fields.h"
#include "definition/product_list.h"
#include "printing/label_run.h"
#include "printing/printer.h"
#include "printing/profile/printer_profile.h"

namespace kalvor {

// The bytes a printer of `profile` gets for one print command. For a
// profile that prints plain ESC/POS they are composedJob(run)'s exactly.
std::string composedJob(const LabelRun& run, const PrinterProfile& profile);

// The bytes of a product list for a printer of `profile`; for plain ESC/POS
// composedProductList(page, rows)'s exactly.
std::string composedProductList(const LabelFields& page, const std::vector<ProductRow>& rows,
                                const PrinterProfile& profile);

// Prints composedProductList's bytes for `profile` as one raw job named
// "Kalvor"; nothing is started when composing fails.
void printProductList(const LabelFields& page, const std::vector<ProductRow>& rows,
                      Printer& printer, const PrinterProfile& profile);

}  // namespace kalvor
