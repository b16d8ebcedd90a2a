#include "unreadable_run.h"

#include "code_check.h"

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

std::string unreadableQuestion(std::string_view reason) {
    return "Barcode ini tidak akan terbaca: " + std::string(reason) + ". Tetap cetak?";
}

}  // namespace kalvor::check
