#include "printer_profile.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "definition/ascii_case.h"

namespace kalvor {

namespace {

// "33", "2.5", "33.0" as the stock's box prints them.
std::string millimetres(double value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

std::optional<double> number(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value > 0) ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A page other than UTF-8 is named: the printer must be set to it.
std::string pageSuffix(const PrinterProfile& profile) {
    if (profile.codePage == CodePage::Utf8) {
        return {};
    }
    return ", " + std::string(codePageName(profile.codePage).caption);
}

}  // namespace

const PrinterLanguageName& languageName(PrinterLanguage language) {
    for (const PrinterLanguageName& name : kPrinterLanguages) {
        if (name.language == language) {
            return name;
        }
    }
    return kPrinterLanguages.front();
}

std::optional<PrinterLanguage> languageByName(std::string_view name) {
    for (const PrinterLanguageName& row : kPrinterLanguages) {
        if (equalIgnoringAsciiCase(name, row.word) || equalIgnoringAsciiCase(name, row.caption)) {
            return row.language;
        }
    }
    return std::nullopt;
}

double LabelStock::fullWidthMm() const {
    if (!isLabels()) {
        return widthMm;
    }
    return leftOffsetMm + across * widthMm + (across - 1) * columnGapMm;
}

int PrinterProfile::dots(double millimetres) const {
    return static_cast<int>(std::lround(millimetres * dpi / 25.4));
}

bool offersCodePage(PrinterLanguage language, CodePage page) {
    const CodePageName& name = codePageName(page);
    if (page == CodePage::Utf8) {
        return true;
    }
    switch (language) {
        case PrinterLanguage::EscPos:
            return name.escpos != kNoCommand;
        case PrinterLanguage::Tspl:
            return !name.tspl.empty();
        case PrinterLanguage::Zpl:
            return name.zpl != kNoCommand;
    }
    return false;
}

PrinterProfile defaultProfile(int paperMm) {
    PrinterProfile profile;
    profile.stock.widthMm = paperMm;
    return profile;
}

PrinterProfile profileOnPaper(const std::optional<PrinterProfile>& kept, int paperMm) {
    PrinterProfile profile = kept.value_or(defaultProfile(paperMm));
    if (!profile.stock.isLabels()) {
        profile.stock.widthMm = paperMm;
    }
    return profile;
}

bool printsPlainEscPos(const PrinterProfile& profile) {
    return profile.language == PrinterLanguage::EscPos && !profile.feedToNextLabel &&
           !profile.cutAtEnd && profile.codePage == CodePage::Utf8 && !profile.pictureForm;
}

bool offersPictureForm(PrinterLanguage language) {
    return language == PrinterLanguage::EscPos || language == PrinterLanguage::Tspl;
}

bool offersColumns(PrinterLanguage language) {
    return language == PrinterLanguage::Tspl || language == PrinterLanguage::Zpl;
}

std::string profileSummary(const PrinterProfile& profile) {
    std::string text(languageName(profile.language).caption);
    const LabelStock& stock = profile.stock;
    if (!stock.isLabels()) {
        return text + ", kertas " + millimetres(stock.widthMm) + " mm" + pageSuffix(profile);
    }
    text += ", ";
    text += millimetres(stock.widthMm) + " x " + millimetres(stock.heightMm) + " mm";
    if (stock.across > 1) {
        text += ", " + std::to_string(stock.across) + " kolom";
    }
    if (stock.kind == StockKind::BlackMark) {
        text += ", tanda hitam";
    }
    return text + pageSuffix(profile);
}

double maxPrintWidthMm(const PrinterProfile& profile) {
    double widest = 0;
    for (const PrintWidth& row : kMaxPrintWidths) {
        if (row.language == profile.language && row.dpi <= profile.dpi) {
            widest = row.millimetres;
        }
    }
    return widest;
}

std::pair<double, double> parseLabelSize(std::string_view text) {
    const std::size_t cross = text.find_first_of("xX");
    const auto width = number(text.substr(0, cross));
    const auto height =
        cross == std::string_view::npos ? std::nullopt : number(text.substr(cross + 1));
    if (!width || !height) {
        throw std::invalid_argument("ukuran label \"" + std::string(text) +
                                    "\" tidak terbaca; tulis lebar x tinggi dalam mm, mis. 40x30");
    }
    return {*width, *height};
}

}  // namespace kalvor
