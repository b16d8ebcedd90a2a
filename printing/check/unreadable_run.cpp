#include "unreadable_run.h"

#include "code_check.h"
#include "label_check.h"
#include "label_layout.h"
#include "run_check.h"

namespace kalvor::check {

std::optional<std::string> unreadableRun(const LabelRun& run, const Paper& paper) {
    try {
        const int count = runLabels(run);
        if (count == 0) {
            return std::nullopt;
        }
        if (auto reason = unreadableBarcode(run.barcode, run.labelCode(0), paper)) {
            return reason;
        }
        if (!run.numbers) {
            return std::nullopt;  // every label carries the same code
        }
        const std::string last = run.labelCode(static_cast<unsigned>(count - 1));
        return unreadableBarcode(run.barcode, last, paper);
    } catch (const InvalidNumber&) {
        return std::nullopt;
    }
}

namespace {

std::optional<std::string> tsplReason(const LabelRun& run, std::string_view code,
                                      const PrinterProfile& profile) {
    for (const BarcodeProblem& problem : tsplBarcodeProblems(run.barcode, code)) {
        if (problem.unreadable) {
            return problem.text;
        }
    }
    for (const LabelProblem& problem : labelProblems(run, code, profile)) {
        if (problem.asks) {
            return problem.text;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> unreadableRun(const LabelRun& run, const PrinterProfile& profile) {
    if (!judgedAsLabels(profile)) {
        return unreadableRun(run, escposPaper(profile));
    }
    try {
        const int count = runLabels(run);
        if (count == 0) {
            return std::nullopt;
        }
        if (auto reason = tsplReason(run, run.labelCode(0), profile)) {
            return reason;
        }
        if (!run.numbers) {
            return std::nullopt;
        }
        return tsplReason(run, run.labelCode(static_cast<unsigned>(count - 1)), profile);
    } catch (const InvalidNumber&) {
        return std::nullopt;
    }
}

std::string unreadableQuestion(std::string_view reason, const PrinterProfile& profile) {
    if (!judgedAsLabels(profile)) {
        return unreadableQuestion(reason);
    }
    return "Label ini tidak tercetak seperti yang diketik: " + std::string(reason) +
           ". Tetap cetak?";
}

std::string unreadableQuestion(std::string_view reason) {
    return "Barcode ini tidak akan terbaca: " + std::string(reason) + ". Tetap cetak?";
}

}  // namespace kalvor::check
