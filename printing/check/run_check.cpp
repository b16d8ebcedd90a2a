#include "run_check.h"

#include "code_check.h"
#include "definition/field_table.h"
#include "definition/quoted_text.h"

namespace kalvor::check {

namespace {

// The count is named by its caption, the same on both pages.
std::string countProblem(const LabelRun& run) {
    const int count = run.count.value();
    if (count < 1) {
        return std::string(fieldSpec(field::edjml).caption) + " " + std::to_string(count) +
               ": tidak ada label yang dicetak";
    }
    return {};
}

}  // namespace

std::string runCheck(const LabelRun& run, const Paper& paper) {
    try {
        const std::string barcode = checkBarcode(run.barcode, run.labelCode(0), paper);
        return joinedChecks(joinedChecks(barcode, textProblem(run.texts())), countProblem(run));
    } catch (const InvalidNumber& e) {
        return numberCheck(e);
    }
}

std::string numberCheck(const InvalidNumber& failure) {
    const std::string caption =
        failure.field().empty() ? "Angka" : std::string(fieldSpec(failure.field()).caption);
    if (failure.text().empty()) {
        return caption + " kosong";
    }
    return caption + " bukan angka: " + quotedName(failure.text());
}

std::string joinedChecks(const std::string& first, const std::string& second) {
    return first.empty() || second.empty() ? first + second : first + "; " + second;
}

}  // namespace kalvor::check
