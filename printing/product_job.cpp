#include "product_job.h"

#include <algorithm>

#include "definition/field_table.h"
#include "definition/fields_copy.h"
#include "definition/product_fields.h"
#include "label_composer.h"
#include "number_text.h"
#include "print_call.h"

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

int productLabels(const LabelFields& fields) {
    return std::max(0, parseInteger(fields.text(field::edjml), field::edjml));
}

void PrintProductList(const LabelFields& page, const std::vector<ProductRow>& rows,
                      Printer& printer) {
    const MemoryFields base = ulangPageOf(page);
    std::int64_t labels = 0;
    for (const ProductRow& row : rows) {
        labels += productLabels(productFields(base, row));
    }
    if (labels > kMaxJobLabels) {
        throw TooManyLabels(labels);
    }
    MemoryFields fields = base;
    LabelComposer composer(fields, printer);
    composer.PrintJob([&] {
        for (const ProductRow& row : rows) {
            fields = productFields(base, row);
            if (const auto call = printCallFor(fields, Page::Ulang)) {
                composer.AppendLabels(call->TIPE, call->KODE, call->TINGGI, call->LEBAR);
            }
        }
    });
}

}  // namespace kalvor
