#include "product_check.h"

#include "definition/field_table.h"
#include "definition/product_fields.h"
#include "printing/product_job.h"
#include "run_check.h"
#include "unreadable_run.h"

namespace kalvor::check {

namespace {

constexpr std::string_view kControlsRemoved = "karakter kontrol dihapus";

CheckedProduct checkedProduct(const MemoryFields& page, const ProductRow& row, const Paper& paper) {
    const MemoryFields fields = productFields(page, row);
    CheckedProduct product{row,
                           fields.text(field::cbxtipe),
                           fields.text(field::edkode),
                           fields.text(field::edJudulUlang),
                           fields.text(field::edCatatanUlang1),
                           0,
                           productValueProblem(row),
                           true,
                           std::nullopt};
    product.printable = product.problem.empty();
    if (product.printable) {
        const LabelRun run = shownRun(fields, Page::Ulang);
        product.problem = runCheck(run, paper);
        product.unreadable = unreadableRun(run, paper);
        product.labels = runLabels(run);
    }
    // The row still prints, with the cleaned text; the user is told.
    if (cleanedProductRow(row).controlsRemoved) {
        product.problem = joinedChecks(product.problem, std::string(kControlsRemoved));
    }
    return product;
}

}  // namespace

std::string leftOutReason(const CheckedProduct& product) {
    if (!product.printable) {
        return productValueProblem(product.row);
    }
    if (product.code.empty()) {
        return "kode kosong";
    }
    return product.unreadable.value_or("");
}

std::vector<CheckedProduct> checkProductList(const std::vector<ProductRow>& rows,
                                             const LabelFields& page, const Paper& paper) {
    std::vector<CheckedProduct> checked;
    checked.reserve(rows.size());
    const MemoryFields ulangPage = ulangPageOf(page);
    for (const ProductRow& row : rows) {
        checked.push_back(checkedProduct(ulangPage, row, paper));
    }
    return checked;
}

}  // namespace kalvor::check
