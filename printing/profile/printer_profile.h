#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "code_page.h"

namespace kalvor {

// The command language a printer reads.
enum class PrinterLanguage { EscPos, Tspl, Zpl };

struct PrinterLanguageName {
    PrinterLanguage language;
    std::string_view word;     // on the command line and in kalvor.ini
    std::string_view caption;  // in the window
};

inline constexpr std::array kPrinterLanguages{
    PrinterLanguageName{PrinterLanguage::EscPos, "escpos", "ESC/POS"},
    PrinterLanguageName{PrinterLanguage::Tspl, "tspl", "TSPL"},
    PrinterLanguageName{PrinterLanguage::Zpl, "zpl", "ZPL"},
};

const PrinterLanguageName& languageName(PrinterLanguage language);
// Either the word or the caption, letter case ignored; none for anything else.
std::optional<PrinterLanguage> languageByName(std::string_view name);

// What the printer holds: a continuous roll, or die-cut labels found by the
// gap between them or by a black mark on the back.
enum class StockKind { Continuous, Gap, BlackMark };

// Sizes in millimetres, as the stock's box prints them.
struct LabelStock {
    StockKind kind = StockKind::Continuous;
    double widthMm = 80;      // continuous: the roll's width, 58 or 80; labels: one label's
    double heightMm = 0;      // one label's; 0 on a continuous roll
    double gapMm = 0;         // down the roll, between labels (or the mark's height)
    int across = 1;           // labels side by side, 1 to 4
    double columnGapMm = 0;   // between labels side by side
    double leftOffsetMm = 0;  // from the roll's left edge to the first label

    bool isLabels() const { return kind != StockKind::Continuous; }
    // The roll's width: every label across and the gaps between them.
    double fullWidthMm() const;
    bool operator==(const LabelStock&) const = default;
};

inline constexpr int kMaxAcross = 4;

struct PrinterProfile {
    PrinterLanguage language = PrinterLanguage::EscPos;
    int dpi = 203;  // 203 or 300
    LabelStock stock;
    // ESC/POS on labels, each off unless chosen: GS FF after each label, and
    // a feed and partial cut (GS V) after the job.
    bool feedToNextLabel = false;
    bool cutAtEnd = false;
    // Titles and notes converted to this page, which the job selects.
    CodePage codePage = CodePage::Utf8;
    // ESC/POS and TSPL: the program draws each label itself and sends it as
    // the printer's picture command, which prints the same on every printer
    // of the language, whatever part of its barcode command it lacks.
    bool pictureForm = false;

    // Millimetres in printer dots, rounded.
    int dots(double millimetres) const;
    bool operator==(const PrinterProfile&) const = default;
};

// Whether printers of `language` have `page` to select. UTF-8, which
// selects nothing, every language has.
bool offersCodePage(PrinterLanguage language, CodePage page);

// A printer nobody set up: ESC/POS on the continuous roll of the paper
// choice (58 or 80 mm). Its jobs are exactly the program's ESC/POS jobs.
PrinterProfile defaultProfile(int paperMm);
// The profile a printer prints with: the one kept for it, else the default;
// a continuous roll as wide as the paper choice, whatever the profile keeps.
PrinterProfile profileOnPaper(const std::optional<PrinterProfile>& kept, int paperMm);
// True when the profile's jobs are those of defaultProfile, whatever its roll.
bool printsPlainEscPos(const PrinterProfile& profile);
// Whether the language has a picture command the program writes: ESC/POS
// (GS v 0) and TSPL (BITMAP).
bool offersPictureForm(PrinterLanguage language);

// Whether the language prints labels side by side: TSPL and ZPL. ESC/POS
// prints one label across, whatever the stock.
bool offersColumns(PrinterLanguage language);

// The common stocks the printer dialog offers.
struct StockPreset {
    std::string_view caption;
    LabelStock stock;
};

inline constexpr std::array kStockPresets{
    StockPreset{"Label 33 x 15 mm, 3 kolom", {StockKind::Gap, 33, 15, 2, 3, 2, 0}},
    StockPreset{"Label 25 x 15 mm, 4 kolom", {StockKind::Gap, 25, 15, 2, 4, 2, 0}},
    StockPreset{"Label 40 x 30 mm", {StockKind::Gap, 40, 30, 2, 1, 0, 0}},
    StockPreset{"Label 50 x 30 mm", {StockKind::Gap, 50, 30, 2, 1, 0, 0}},
    StockPreset{"Label 58 x 40 mm", {StockKind::Gap, 58, 40, 2, 1, 0, 0}},
};

// "TSPL, 40 x 30 mm", "TSPL, 33 x 15 mm, 3 kolom", "ESC/POS, kertas 80 mm":
// what the status line names.
std::string profileSummary(const PrinterProfile& profile);

// The widest a printer of a language and resolution prints, as the common
// printers' data sheets give it: ESC/POS the widest receipt roll, 80 mm; TSPL
// a TSC 4-inch head (TE200: 108 mm at 203 dpi; TE300: 105.7 mm at 300 dpi);
// ZPL a Zebra 4-inch desktop head (ZD421: 104 mm).
struct PrintWidth {
    PrinterLanguage language;
    int dpi;
    double millimetres;
};

inline constexpr std::array kMaxPrintWidths{
    PrintWidth{PrinterLanguage::EscPos, 203, 80}, PrintWidth{PrinterLanguage::EscPos, 300, 80},
    PrintWidth{PrinterLanguage::Tspl, 203, 108},  PrintWidth{PrinterLanguage::Tspl, 300, 105.7},
    PrintWidth{PrinterLanguage::Zpl, 203, 104},   PrintWidth{PrinterLanguage::Zpl, 300, 104},
};

// The row of kMaxPrintWidths for the profile's language and resolution.
double maxPrintWidthMm(const PrinterProfile& profile);

// "40x30" (or "40 x 30", "40X30", decimals with a point) in millimetres.
// Throws std::invalid_argument naming the text otherwise.
std::pair<double, double> parseLabelSize(std::string_view text);

}  // namespace kalvor
