#include "product_job.h"

#include "definition/fields_copy.h"
#include "definition/product_fields.h"
#include "label_composer.h"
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

void PrintProductList(const LabelFields& page, const std::vector<ProductRow>& rows,
                      Printer& printer) {
    const MemoryFields base = ulangPageOf(page);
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
