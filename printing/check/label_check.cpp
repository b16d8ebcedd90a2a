#include "label_check.h"

#include <cmath>

#include "barcode_rules.h"
#include "escpos_label.h"
#include "label_layout.h"
#include "run_check.h"

namespace kalvor::check {

namespace {

double millimetresOf(int dots, const PrinterProfile& profile) {
    return dots * 25.4 / profile.dpi;
}

std::string sizes(int dots, int labelDots, const PrinterProfile& profile) {
    return " (" + millimetreText(millimetresOf(dots, profile)) + " mm > " +
           millimetreText(millimetresOf(labelDots, profile)) + " mm)";
}

// A text too long for its lines in every size prints cut; the label still
// prints, so the check only says so.
void checkCuts(const std::vector<CutText>& cuts, std::vector<LabelProblem>& problems) {
    for (const CutText& cut : cuts) {
        problems.push_back({cutText(textName(cut.title, cut.index), cut.kept), false});
    }
}

// What the user can change: the module width at which the bars would fit.
std::string narrowerHint(const LabelRun& run, std::string_view code,
                         const PrinterProfile& profile) {
    const int narrow = fittingNarrow(run, code, profile);
    return narrow > 0 ? ": kecilkan Lebar ke " + std::to_string(narrow) : std::string();
}

// The printer computes the check digit itself: a wrong one typed is not
// printed, and the user is told which number is.
void checkDigit(const LaidBarcode& barcode, std::string_view code,
                std::vector<LabelProblem>& problems) {
    const BarcodeJudgement judgement = judgeBarcode(*barcode.symbology, code);
    if (judgement.fault == BarcodeFault::WrongCheckDigit) {
        problems.push_back({std::string("Digit cek salah: seharusnya ") +
                            judgement.expectedCheckDigit + ", dicetak " + barcode.printed});
    }
}

void checkBarcodeWidth(int width, int labelWidth, const PrinterProfile& profile,
                       std::vector<LabelProblem>& problems, const std::string& hint = {}) {
    if (width > labelWidth) {
        problems.push_back(
            {"Barcode lebih lebar dari label" + sizes(width, labelWidth, profile) + hint});
    }
}

void checkWidths(const std::vector<int>& widths, std::string_view name, int labelWidth,
                 const PrinterProfile& profile, std::vector<LabelProblem>& problems) {
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (widths[i] > labelWidth) {
            problems.push_back({std::string(name) + " " + std::to_string(i + 1) +
                                " lebih lebar dari label" + sizes(widths[i], labelWidth, profile)});
        }
    }
}

void checkHeight(int height, int labelHeight, const PrinterProfile& profile,
                 std::vector<LabelProblem>& problems) {
    if (labelHeight > 0 && height > labelHeight) {
        problems.push_back(
            {"Isi label lebih tinggi dari label" + sizes(height, labelHeight, profile)});
    }
}

// A receipt printer on label stock prints each label as on its paper; the
// label is one label across, whatever the roll.
std::vector<LabelProblem> escposLabelProblems(const LabelRun& run, std::string_view code,
                                              const PrinterProfile& profile) {
    const LabelStock& stock = profile.stock;
    const EscPosLabel label =
        escposLabel(withTextsIn(run, profile.codePage), code, escposPaper(profile));
    const int width = profile.dots(stock.widthMm);
    std::vector<LabelProblem> problems;
    checkBarcodeWidth(label.barsWidth, width, profile, problems);
    checkWidths(label.titleWidths, "Judul", width, profile, problems);
    checkWidths(label.noteWidths, "Catatan", width, profile, problems);
    checkHeight(label.height, profile.dots(stock.heightMm), profile, problems);
    return problems;
}

}  // namespace

std::optional<int> narrowerToPropose(const LabelRun& run, const PrinterProfile& profile) {
    if (!judgedAsLabels(profile) || !profile.stock.isLabels()) {
        return std::nullopt;
    }
    try {
        const std::string code = run.labelCode(0);
        const LabelLayout layout = profile.pictureForm ? pictureLayout(run, code, profile)
                                                       : labelLayout(run, code, profile);
        if (!layout.barcode || layout.barcode->width <= layout.width) {
            return std::nullopt;
        }
        const int narrow = fittingNarrow(run, code, profile);
        return narrow > 0 ? std::optional(narrow) : std::nullopt;
    } catch (const InvalidNumber&) {
        return std::nullopt;
    }
}

std::string textName(bool title, std::size_t index) {
    return std::string(title ? "Judul " : "Catatan ") + std::to_string(index + 1);
}

std::string cutText(std::string_view name, std::size_t kept) {
    return std::string(name) + " dipotong: " + std::to_string(kept) + " huruf";
}

std::string millimetreText(double millimetres) {
    const double tenths = std::round(millimetres * 10);
    std::string text = std::to_string(static_cast<long long>(tenths) / 10);
    if (const auto rest = static_cast<long long>(tenths) % 10; rest != 0) {
        text += '.';
        text += std::to_string(rest);
    }
    return text;
}

std::vector<LabelProblem> labelProblems(const LabelRun& run, std::string_view code,
                                        const PrinterProfile& profile) {
    if (!judgedAsLabels(profile)) {
        return profile.stock.isLabels() ? escposLabelProblems(run, code, profile)
                                        : std::vector<LabelProblem>{};
    }
    std::vector<LabelProblem> problems;
    // Measured in the bytes the printer gets, as the writer lays them out; a
    // picture draws the texts as typed.
    const LabelRun sent = profile.pictureForm ? run : withTextsIn(run, profile.codePage);
    const LabelLayout layout =
        profile.pictureForm ? pictureLayout(sent, code, profile) : labelLayout(sent, code, profile);
    if (layout.barcode) {
        checkDigit(*layout.barcode, code, problems);
        checkBarcodeWidth(layout.barcode->width, layout.width, profile, problems,
                          narrowerHint(sent, code, profile));
    }
    checkCuts(layout.cuts, problems);
    checkHeight(layout.contentHeight, layout.height, profile, problems);
    return problems;
}

std::string labelCheck(const LabelRun& run, const PrinterProfile& profile) {
    try {
        std::string line;
        for (const LabelProblem& problem : labelProblems(run, run.labelCode(0), profile)) {
            line = joinedChecks(line, problem.text);
        }
        const int count = runLabels(run);
        if (run.numbers && count > 1) {
            const std::string last = run.labelCode(static_cast<unsigned>(count - 1));
            for (const LabelProblem& problem : labelProblems(run, last, profile)) {
                if (line.find(problem.text) == std::string::npos) {
                    line = joinedChecks(line, problem.text);
                }
            }
        }
        return line;
    } catch (const InvalidNumber& e) {
        return numberCheck(e);
    }
}

}  // namespace kalvor::check
