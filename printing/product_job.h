#pragma once

#include <string>
#include <vector>

#include "definition/label_fields.h"
#include "definition/memory_fields.h"
#include "definition/product_list.h"
#include "printer.h"

namespace kalvor {

// The values of the Ulang page that a product list prints with: a copy of
// `page` showing Ulang, whichever page shows.
MemoryFields ulangPageOf(const LabelFields& page);

// The Ulang page's values with a product row applied, holding what the user
// would have typed for that product.
MemoryFields productFields(const MemoryFields& ulangPage, const ProductRow& row);

// Prints `rows` as one raw job named "Kalvor", in their order: for each row
// exactly the labels the Ulang page would print with the row's values
// applied (productFields), composed by the label composer. A failure gives
// the whole job up (nothing of it prints) and is raised afterwards, as the
// page's Cetak does.
void PrintProductList(const LabelFields& page, const std::vector<ProductRow>& rows,
                      Printer& printer);

}  // namespace kalvor
