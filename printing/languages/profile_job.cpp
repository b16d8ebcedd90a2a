#include "profile_job.h"

#include "escpos_picture.h"
#include "escpos_stock.h"
#include "printing/escpos_labels.h"
#include "printing/print_job.h"
#include "printing/product_job.h"
#include "tspl_labels.h"
#include "zpl_labels.h"

namespace kalvor {

namespace {

ByteSink into(std::string& bytes) {
    return [&bytes](std::string_view part) { bytes += part; };
}

// An ESC/POS printer's labels of one run: as text in the profile's code
// page, or as pictures, which draw every character as typed.
void appendEscPos(const LabelRun& run, const PrinterProfile& profile, const ByteSink& sink) {
    if (profile.pictureForm) {
        appendEscPosPictures(run, profile, sink);
    } else {
        appendEscPosLabels(withTextsIn(run, profile.codePage), profile, sink);
    }
}

// A label printer's job keeps each text line in one size for every
// product, the price first (check::LineOrder::PriceFirst).
template <class Job>
std::string labelPrinterList(const LabelFields& page, const std::vector<ProductRow>& rows,
                             const PrinterProfile& profile) {
    std::vector<LabelRun> runs;
    forEachProductRun(page, rows, [&runs](const LabelRun& run) { runs.push_back(run); });
    Job job(profile);
    job.plan(runs, check::LineOrder::PriceFirst);
    for (const LabelRun& run : runs) {
        job.add(run);
    }
    return job.finished();
}

}  // namespace

std::string composedJob(const LabelRun& run, const PrinterProfile& profile) {
    if (printsPlainEscPos(profile)) {
        return composedJob(run);
    }
    if (profile.language == PrinterLanguage::Tspl) {
        return composedTsplJob(run, profile);
    }
    if (profile.language == PrinterLanguage::Zpl) {
        return composedZplJob(run, profile);
    }
    std::string bytes;
    if (profile.pictureForm) {
        bytes = escposPictures(run, profile);
    } else {
        appendEscPosStart(profile, into(bytes));
        appendEscPosLabels(withTextsIn(run, profile.codePage), profile, into(bytes));
    }
    appendEscPosEnd(profile, into(bytes));
    return bytes;
}

// A product's labels continue on the row where the last product's ended:
// label stock several across is peeled label by label, and a new row per
// product would leave blank labels on the roll. The window and the command
// line both come here, so they print the same.
std::string composedProductList(const LabelFields& page, const std::vector<ProductRow>& rows,
                                const PrinterProfile& profile) {
    if (printsPlainEscPos(profile)) {
        return composedProductList(page, rows);
    }
    if (profile.language == PrinterLanguage::Tspl) {
        return labelPrinterList<TsplJob>(page, rows, profile);
    }
    if (profile.language == PrinterLanguage::Zpl) {
        return labelPrinterList<ZplJob>(page, rows, profile);
    }
    std::string bytes;
    appendEscPosStart(profile, into(bytes));
    forEachProductRun(page, rows,
                      [&](const LabelRun& run) { appendEscPos(run, profile, into(bytes)); });
    appendEscPosEnd(profile, into(bytes));
    return bytes;
}

void printProductList(const LabelFields& page, const std::vector<ProductRow>& rows,
                      Printer& printer, const PrinterProfile& profile) {
    printDocument(printer, composedProductList(page, rows, profile));
}

}  // namespace kalvor
