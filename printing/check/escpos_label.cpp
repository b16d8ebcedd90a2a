#include "escpos_label.h"

#include <algorithm>
#include <cstdint>

#include "bar_widths.h"
#include "barcode_bars.h"
#include "barcode_rules.h"

namespace kalvor::check {

namespace {

// The paper's lines a text fills: one for an empty text, as its line end feeds.
int linesOf(const std::string& text, const Paper& paper) {
    const auto holds = static_cast<std::size_t>(paper.charactersPerLine());
    return std::max<int>(1, static_cast<int>((text.size() + holds - 1) / holds));
}

int widestLine(const std::string& text, const Paper& paper) {
    return std::min(static_cast<int>(text.size()), paper.charactersPerLine()) * kCharacterWidth;
}

void addTexts(const std::vector<std::string>& texts, const Paper& paper, EscPosLabel& label,
              std::vector<int>& widths) {
    for (const std::string& text : texts) {
        label.height += linesOf(text, paper) * kLineHeight;
        widths.push_back(widestLine(text, paper));
    }
}

// The bars the printer draws; none for data it refuses, which the barcode
// check names.
int barsWidth(const BarcodeSettings& barcode, std::string_view code) {
    const Symbology* rule = symbologyByCodeWord(barcode.codeWord);
    if (rule == nullptr || !printerPrints(judgeBarcode(*rule, code).fault)) {
        return 0;
    }
    const int sent = barcode.width ? static_cast<std::uint8_t>(barcode.width->value()) : 0;
    const int module = sent == 0 ? kDefaultModuleWidth : sent;
    return drawnBars(*rule, barcodeBars(*rule, code).modules, module).width;
}

}  // namespace

EscPosLabel escposLabel(const LabelRun& run, std::string_view code, const Paper& paper) {
    EscPosLabel label;
    addTexts(run.titles, paper, label, label.titleWidths);
    if (!code.empty()) {
        label.height += static_cast<std::uint8_t>(run.barcode.height.value()) + kLineHeight;
        label.barsWidth = barsWidth(run.barcode, code);
    }
    addTexts(run.notes, paper, label, label.noteWidths);
    return label;
}

}  // namespace kalvor::check
