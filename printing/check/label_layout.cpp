#include "label_layout.h"

#include <algorithm>
#include <stdexcept>

#include "bar_widths.h"
#include "barcode_bars.h"
#include "barcode_rules.h"
#include "definition/utf8_text.h"
#include "printing/tspl.h"
#include "printing/zpl.h"
#include "run_check.h"

namespace kalvor::check {

namespace {

bool isGs1Full(const Symbology& symbology, std::string_view code) {
    return symbology.checkDigit == CheckDigit::Gs1 && code.size() == symbology.maxLength;
}

// The cells a text takes: a byte each, or a character each in UTF-8.
int cells(std::string_view text, const LabelFonts& fonts) {
    return static_cast<int>(fonts.cellPerCharacter ? codePointCount(text) : text.size());
}

int textWidth(std::string_view text, const LabelFont& font, const LabelFonts& fonts, int dpi) {
    return cells(text, fonts) * font.width(dpi);
}

int placed(bool centred, int labelWidth, int width) {
    return centred ? std::max(0, (labelWidth - width) / 2) : 0;
}

// The bars as the printer draws them at this module width; none for data
// zint cannot encode, which the check names on its own. EAN and UPC begin
// and end with a bar, every module `narrow` dots.
int barsWidth(const Symbology& symbology, std::string_view data, int narrow) {
    try {
        const std::vector<bool> modules = barcodeBars(symbology, data).modules;
        if (!symbology.narrowWide) {
            return static_cast<int>(modules.size()) * narrow;
        }
        return drawnBars(symbology, modules, narrow).width;
    } catch (const std::runtime_error&) {
        return 0;
    }
}

// The bars of what the printer is sent, the characters its symbology
// cannot encode left out; none when nothing is left.
std::optional<LaidBarcode> barcodeOf(const LabelRun& run, std::string_view typed,
                                     const PrinterProfile& profile, const LabelFonts& fonts) {
    const Symbology* symbology = symbologyByCodeWord(run.barcode.codeWord);
    const std::string code = barcodeData(run.barcode, typed);
    if (code.empty() || symbology == nullptr) {
        return std::nullopt;
    }
    LaidBarcode barcode;
    barcode.symbology = symbology;
    barcode.data = tsplData(*symbology, code);
    barcode.printed = tsplPrinted(*symbology, code);
    barcode.height = run.barcode.height.value();
    const int width = run.barcode.width ? run.barcode.width->value() : 0;
    barcode.narrow = width > 0 ? width : defaultNarrow(profile.dpi);
    barcode.wide = symbology->narrowWide ? wideElementDots(barcode.narrow) : barcode.narrow;
    barcode.barsWidth = barsWidth(*symbology, code, barcode.narrow);
    barcode.width =
        barcode.barsWidth + (symbology->quietLeft + symbology->quietRight) * barcode.narrow;
    barcode.readableHeight = fonts.readable->height(profile.dpi);
    return barcode;
}

std::vector<LaidText> textsOf(const std::vector<std::string>& texts) {
    std::vector<LaidText> laid;
    for (const std::string& text : texts) {
        laid.push_back({text});
    }
    return laid;
}

bool fitsWidth(const LabelLayout& layout, const LabelFont& font, const LabelFonts& fonts, int dpi) {
    const auto fits = [&](const LaidText& text) {
        return textWidth(text.text, font, fonts, dpi) <= layout.width;
    };
    return std::all_of(layout.titles.begin(), layout.titles.end(), fits) &&
           std::all_of(layout.notes.begin(), layout.notes.end(), fits);
}

// Each part below the last; returns the bottom of the last one.
int stack(LabelLayout& layout, const LabelFont& font, const LabelFonts& fonts, const LabelRun& run,
          int dpi, int gap) {
    int y = 0;
    bool first = true;
    const auto next = [&](int height) {
        y += first ? 0 : gap;
        first = false;
        const int top = y;
        y += height;
        return top;
    };
    const auto setText = [&](LaidText& text) {
        text.font = &font;
        text.width = textWidth(text.text, font, fonts, dpi);
        text.height = font.height(dpi);
        text.x = placed(run.centred, layout.width, text.width);
        text.y = next(text.height);
    };
    std::for_each(layout.titles.begin(), layout.titles.end(), setText);
    if (layout.barcode) {
        LaidBarcode& barcode = *layout.barcode;
        barcode.x = placed(run.centred, layout.width, barcode.width) +
                    barcode.symbology->quietLeft * barcode.narrow;
        barcode.y = next(barcode.height + barcode.readableHeight);
    }
    std::for_each(layout.notes.begin(), layout.notes.end(), setText);
    return y;
}

}  // namespace

int defaultNarrow(int dpi) {
    return dpi >= 300 ? 3 : 2;
}

int lineGap(const PrinterProfile& profile) {
    return profile.dots(0.5);
}

std::string tsplData(const Symbology& symbology, std::string_view code) {
    return std::string(isGs1Full(symbology, code) ? code.substr(0, code.size() - 1) : code);
}

std::string tsplPrinted(const Symbology& symbology, std::string_view code) {
    if (symbology.checkDigit != CheckDigit::Gs1 ||
        (code.size() != symbology.maxLength && code.size() != symbology.minLength) ||
        judgeBarcode(symbology, code).fault == BarcodeFault::Character) {
        return std::string(code);
    }
    const std::string digits = tsplData(symbology, code);
    return digits + gs1CheckDigit(digits);
}

const LabelFonts& layoutFonts(PrinterLanguage language) {
    return language == PrinterLanguage::Zpl ? zpl::kLayoutFonts : tspl::kLayoutFonts;
}

LabelLayout labelLayout(const LabelRun& run, std::string_view code, const PrinterProfile& profile) {
    LabelFonts fonts = layoutFonts(profile.language);
    // Text converted to a single-byte page is a byte a character.
    fonts.cellPerCharacter = fonts.cellPerCharacter && profile.codePage == CodePage::Utf8;
    return labelLayout(run, code, profile, fonts);
}

LabelLayout pictureLayout(const LabelRun& run, std::string_view code,
                          const PrinterProfile& profile) {
    // The picture draws a character a cell, whatever its bytes.
    LabelFonts fonts = layoutFonts(profile.language);
    fonts.cellPerCharacter = true;
    if (profile.language != PrinterLanguage::EscPos || profile.stock.isLabels()) {
        return labelLayout(run, code, profile, fonts);
    }
    // The paper table is in the dots of a 203 dpi head.
    constexpr double kPaperDpi = 203;
    PrinterProfile roll = profile;
    roll.stock = LabelStock{};
    roll.stock.widthMm = escposPaper(profile).dotsPerLine * 25.4 / kPaperDpi;
    return labelLayout(run, code, roll, fonts);
}

bool judgedAsLabels(const PrinterProfile& profile) {
    return profile.language != PrinterLanguage::EscPos || profile.pictureForm;
}

LabelLayout labelLayout(const LabelRun& run, std::string_view code, const PrinterProfile& profile,
                        const LabelFonts& fonts) {
    LabelLayout layout;
    layout.width = profile.dots(profile.stock.widthMm);
    layout.height = profile.stock.isLabels() ? profile.dots(profile.stock.heightMm) : 0;
    layout.titles = textsOf(run.titles);
    layout.notes = textsOf(run.notes);
    layout.barcode = barcodeOf(run, code, profile, fonts);
    const int gap = lineGap(profile);
    const LabelFont* widthFit = nullptr;
    for (auto font = fonts.sizes.rbegin(); font != fonts.sizes.rend(); ++font) {
        if (!fitsWidth(layout, *font, fonts, profile.dpi)) {
            continue;
        }
        widthFit = widthFit != nullptr ? widthFit : &*font;
        const int height = stack(layout, *font, fonts, run, profile.dpi, gap);
        if (layout.height == 0 || height <= layout.height) {
            layout.contentHeight = height;
            return layout;
        }
    }
    layout.contentHeight = stack(layout, widthFit != nullptr ? *widthFit : fonts.sizes.front(),
                                 fonts, run, profile.dpi, gap);
    return layout;
}

}  // namespace kalvor::check
