#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "definition/label_fields.h"
#include "definition/memory_fields.h"
#include "definition/product_list.h"
#include "label_run.h"
#include "printer.h"

namespace kalvor {

// The values of the Ulang page that a product list prints with: a copy of
// `page` showing Ulang, whichever page shows.
MemoryFields ulangPageOf(const LabelFields& page);

// The Ulang page's values with a product row applied, holding what the user
// would have typed for that product.
MemoryFields productFields(const MemoryFields& ulangPage, const ProductRow& row);

// The most labels one job holds. A label takes some 60 bytes, so such a job
// is a few megabytes; a list of 100,000 products of 999 labels each would
// be 5.6 GB.
inline constexpr std::int64_t kMaxJobLabels = 100'000;

// A list that would print more labels than one job holds; nothing of it was
// composed or sent.
class TooManyLabels : public std::runtime_error {
  public:
    explicit TooManyLabels(std::int64_t labels);
};

// The run a row prints: the Ulang page's with the row's values applied
// (productFields), as the page's Cetak would print it. None when the page's
// drop-down names no symbology.
std::optional<LabelRun> productRun(const MemoryFields& ulangPage, const ProductRow& row);

// Calls `each` with the run of every row that has one, in order, after
// checking that all of them fit one job (TooManyLabels otherwise): what
// every language's writer of a product list reads.
void forEachProductRun(const LabelFields& page, const std::vector<ProductRow>& rows,
                       const std::function<void(const LabelRun&)>& each);

// The bytes of `rows`, in their order: for each row exactly the labels of
// its run. More than kMaxJobLabels in all throws TooManyLabels before any
// is composed.
std::string composedProductList(const LabelFields& page, const std::vector<ProductRow>& rows);

// Prints composedProductList's bytes as one raw job named "Kalvor". A
// failure while composing is raised before any job is started, as the
// page's Cetak does.
void printProductList(const LabelFields& page, const std::vector<ProductRow>& rows,
                      Printer& printer);

}  // namespace kalvor
