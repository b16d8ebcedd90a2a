#include "product_job.h"

#include "definition/fields_copy.h"
#include "definition/product_fields.h"
#include "definition/symbology.h"
#include "label_composer.h"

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

UlangCall ulangCall(const LabelFields& fields) {
    const Symbology* symbology = symbologyByName(fields.text(field::cbxtipe));
    return {std::string(symbology != nullptr ? symbology->codeWord : ""),
            fields.text(field::edkode), fields.text(field::edtinggi), fields.text(field::edLebar)};
}

void PrintProductList(const LabelFields& page, const std::vector<ProductRow>& rows,
                      Printer& printer) {
    const MemoryFields base = ulangPageOf(page);
    MemoryFields fields = base;
    LabelComposer composer(fields, printer);
    composer.PrintJob([&] {
        for (const ProductRow& row : rows) {
            fields = base;
            applyProductRow(row, fields);
            const UlangCall call = ulangCall(fields);
            if (!call.tipe.empty()) {
                composer.AppendLabels(call.tipe, call.kode, call.tinggi, call.lebar);
            }
        }
    });
}

}  // namespace kalvor
