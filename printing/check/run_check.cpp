#include "run_check.h"

#include "code_check.h"
#include "definition/field_table.h"
#include "definition/quoted_text.h"
#include "label_check.h"
#include "label_layout.h"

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

// A line longer than the paper holds wraps where it is full, mid-word. The
// printer counts bytes: a character outside ASCII takes a place a byte.
std::string wrappedLines(const std::vector<std::string>& lines, std::string_view name,
                         const Paper& paper) {
    std::string problems;
    const auto holds = static_cast<std::size_t>(paper.charactersPerLine());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].size() > holds) {
            problems = joinedChecks(problems, std::string(name) + " " + std::to_string(i + 1) +
                                                  " lebih panjang dari satu baris kertas (" +
                                                  std::to_string(lines[i].size()) + " huruf > " +
                                                  std::to_string(holds) + ")");
        }
    }
    return problems;
}

// `run`'s texts as they are sent; `texts` what the printer makes of them;
// `label` the label check's line, said after the paper's.
std::string escposCheck(const LabelRun& run, const Paper& paper, const std::string& texts,
                        const std::string& label = {}) {
    try {
        const std::string barcode = checkBarcode(run.barcode, run.labelCode(0), paper);
        const std::string lines = joinedChecks(wrappedLines(run.titles, "Judul", paper),
                                               wrappedLines(run.notes, "Catatan", paper));
        return joinedChecks(joinedChecks(joinedChecks(joinedChecks(barcode, texts), lines), label),
                            countProblem(run));
    } catch (const InvalidNumber& e) {
        return numberCheck(e);
    }
}

}  // namespace

std::string runCheck(const LabelRun& run, const Paper& paper) {
    return escposCheck(run, paper, textProblem(run.texts()));
}

// Lines and labels are measured in the bytes the printer gets: a character
// converted to the printer's page takes one place.
// A picture's texts are drawn as typed, every character itself.
std::string runCheck(const LabelRun& typed, const PrinterProfile& profile) {
    const std::string texts =
        profile.pictureForm ? std::string() : textProblem(typed.texts(), profile.codePage);
    const LabelRun run = profile.pictureForm ? typed : withTextsIn(typed, profile.codePage);
    if (!judgedAsLabels(profile)) {
        return escposCheck(run, escposPaper(profile), texts, labelCheck(typed, profile));
    }
    try {
        std::string barcode;
        for (const BarcodeProblem& problem : tsplBarcodeProblems(run.barcode, run.labelCode(0))) {
            barcode = joinedChecks(barcode, problem.text);
        }
        // ZPL prints UTF-8 text as it is, under ^CI28.
        const bool utf8Printed =
            profile.language == PrinterLanguage::Zpl && profile.codePage == CodePage::Utf8;
        const std::string text = utf8Printed ? std::string() : texts;
        return joinedChecks(joinedChecks(joinedChecks(barcode, text), labelCheck(typed, profile)),
                            countProblem(run));
    } catch (const InvalidNumber& e) {
        return numberCheck(e);
    }
}

Paper escposPaper(const PrinterProfile& profile) {
    return profile.stock.widthMm <= 58 ? kPaper58 : kPaper80;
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
