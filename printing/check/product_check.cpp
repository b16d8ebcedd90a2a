#include "product_check.h"

#include "definition/field_table.h"
#include "definition/product_fields.h"
#include "definition/quoted_text.h"
#include "definition/rupiah_text.h"
#include "definition/utf8_text.h"
#include "label_check.h"
#include "printing/product_job.h"
#include "run_check.h"
#include "unreadable_run.h"

namespace kalvor::check {

namespace {

constexpr std::string_view kControlsRemoved = "karakter kontrol dihapus";

std::string caption(ProductColumn column) {
    return std::string(productColumnNames(column).caption);
}

// A value longer than its field prints as the field holds it, cut.
std::string cutProblem(ProductColumn column, const std::optional<std::string>& value,
                       const MemoryFields& fields, std::string_view field) {
    const std::size_t limit = fields.maxLength(field);
    if (!value || codePointCount(*value) <= limit) {
        return {};
    }
    return caption(column) + " dipotong: " + std::to_string(limit) + " huruf";
}

std::string priceProblem(const std::optional<std::string>& price) {
    const std::string why = price ? rupiahProblem(*price) : "";
    if (why.empty()) {
        return {};
    }
    return caption(ProductColumn::Price) + " " + quotedName(*price) + " tidak jelas: " + why;
}

// The label check names the product's name, its first title, as the list does.
std::string productLabelCheck(std::string check) {
    const std::string label = cutText(textName(true, 0), 0);
    const std::string from = label.substr(0, label.find(':'));
    const std::string to = caption(ProductColumn::Name) + " dipotong";
    for (auto at = check.find(from); at != std::string::npos; at = check.find(from, at)) {
        check.replace(at, from.size(), to);
        at += to.size();
    }
    return check;
}

// A value the label cuts shorter than its field is named once, as the label
// prints it.
std::string unlessCut(std::string problem, const std::string& check) {
    const std::string cut = problem.substr(0, problem.find(':'));
    return !problem.empty() && check.find(cut) != std::string::npos ? std::string() : problem;
}

// What the cleaned values say beyond the label's check.
std::string valueProblems(const ProductRow& row, const MemoryFields& fields,
                          const std::string& check) {
    const std::optional<std::string> price =
        row.price ? std::optional(rupiahText(*row.price)) : std::nullopt;
    return joinedChecks(
        joinedChecks(priceProblem(row.price), unlessCut(cutProblem(ProductColumn::Name, row.name,
                                                                   fields, field::edJudulUlang),
                                                        check)),
        unlessCut(cutProblem(ProductColumn::Price, price, fields, field::edCatatanUlang1), check));
}

CheckedProduct checkedProduct(const MemoryFields& page, const ProductRow& row,
                              const PrinterProfile& profile) {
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
    const CleanedRow cleaned = cleanedProductRow(row);
    if (product.printable) {
        const LabelRun run = shownRun(fields, Page::Ulang);
        product.problem = productLabelCheck(runCheck(run, profile));
        product.unreadable = unreadableRun(run, profile);
        product.labels = runLabels(run);
        product.unclearPrice = !priceProblem(cleaned.row.price).empty();
        product.problem =
            joinedChecks(product.problem, valueProblems(cleaned.row, fields, product.problem));
    }
    // The row still prints, with the cleaned text; the user is told.
    if (cleaned.controlsRemoved) {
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
    const std::string price =
        product.unclearPrice ? priceProblem(cleanedProductRow(product.row).row.price) : "";
    return joinedChecks(product.unreadable.value_or(""), price);
}

std::vector<CheckedProduct> checkProductList(const std::vector<ProductRow>& rows,
                                             const LabelFields& page, const Paper& paper) {
    return checkProductList(rows, page, defaultProfile(paper == kPaper58 ? 58 : 80));
}

std::vector<CheckedProduct> checkProductList(const std::vector<ProductRow>& rows,
                                             const LabelFields& page,
                                             const PrinterProfile& profile) {
    std::vector<CheckedProduct> checked;
    checked.reserve(rows.size());
    const MemoryFields ulangPage = ulangPageOf(page);
    for (const ProductRow& row : rows) {
        checked.push_back(checkedProduct(ulangPage, row, profile));
    }
    return checked;
}

}  // namespace kalvor::check
