#include "product_job.h"

#include "definition/fields_copy.h"
#include "definition/product_fields.h"
#include "escpos_labels.h"
#include "print_job.h"

namespace kalvor {

MemoryFields ulangPageOf(const LabelFields& page) {
    MemoryFields fields = copyFields(page);
    fields.showPage(Page::Ulang);
    return fields;
}

MemoryFields productFields(const MemoryFields& ulangPage, const ProductRow& row) {
    MemoryFields fields = ulangPage;
    applyProductRow(row, fields);
    return fields;
}

TooManyLabels::TooManyLabels(std::int64_t labels)
    : std::runtime_error("Terlalu banyak label untuk satu cetakan: " + std::to_string(labels) +
                         " (maks. " + std::to_string(kMaxJobLabels) +
                         "). Bagi daftar produk menjadi beberapa file.") {}

std::optional<LabelRun> productRun(const MemoryFields& ulangPage, const ProductRow& row) {
    return pageRun(productFields(ulangPage, row), Page::Ulang);
}

namespace {

// The bound is checked over every row before anything is composed.
void requireOneJob(const MemoryFields& ulangPage, const std::vector<ProductRow>& rows) {
    std::int64_t labels = 0;
    for (const ProductRow& row : rows) {
        if (const auto run = productRun(ulangPage, row)) {
            labels += runLabels(*run);
        }
    }
    if (labels > kMaxJobLabels) {
        throw TooManyLabels(labels);
    }
}

}  // namespace

void forEachProductRun(const LabelFields& page, const std::vector<ProductRow>& rows,
                       const std::function<void(const LabelRun&)>& each) {
    const MemoryFields ulangPage = ulangPageOf(page);
    requireOneJob(ulangPage, rows);
    for (const ProductRow& row : rows) {
        if (const auto run = productRun(ulangPage, row)) {
            each(*run);
        }
    }
}

std::string composedProductList(const LabelFields& page, const std::vector<ProductRow>& rows) {
    std::string job;
    const ByteSink appended = [&job](std::string_view bytes) { job += bytes; };
    forEachProductRun(page, rows, [&](const LabelRun& run) { appendLabels(run, appended); });
    return job;
}

void printProductList(const LabelFields& page, const std::vector<ProductRow>& rows,
                      Printer& printer) {
    printDocument(printer, composedProductList(page, rows));
}

}  // namespace kalvor
