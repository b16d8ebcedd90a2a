#include "profile_job.h"

#include <stdexcept>

#include "printing/escpos_labels.h"
#include "printing/print_job.h"
#include "printing/product_job.h"

namespace kalvor {

namespace {

void requirePlainEscPos(const PrinterProfile& profile) {
    if (!printsPlainEscPos(profile)) {
        throw std::runtime_error("Bahasa printer " +
                                 std::string(languageName(profile.language).caption) +
                                 " belum dapat dicetak");
    }
}

}  // namespace

std::string composedJob(const LabelRun& run, const PrinterProfile& profile) {
    requirePlainEscPos(profile);
    return composedJob(run);
}

std::string composedProductList(const LabelFields& page, const std::vector<ProductRow>& rows,
                                const PrinterProfile& profile) {
    requirePlainEscPos(profile);
    return composedProductList(page, rows);
}

void printProductList(const LabelFields& page, const std::vector<ProductRow>& rows,
                      Printer& printer, const PrinterProfile& profile) {
    printDocument(printer, composedProductList(page, rows, profile));
}

}  // namespace kalvor
