#include "code_check.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bar_widths.h"
#include "barcode_bars.h"
#include "barcode_rules.h"
#include "definition/field_table.h"
#include "definition/quoted_text.h"
#include "printing/number_text.h"

namespace kalvor::check {

namespace {

// The field whose number the printer gets only as its low 8 bits.
struct SizeField {
    std::string_view field;  // named by its caption, the same on both pages
    std::string_view unit;   // what one dot of it is
};

constexpr SizeField kHeight{field::edtinggi, "titik"};
constexpr SizeField kWidth{field::edLebar, "titik per modul"};

// The module widths most printers document; others take only these.
constexpr int kWidestCommonModule = 6;

using Problems = std::vector<BarcodeProblem>;

// The whole UTF-8 character that starts at `position`.
std::string characterAt(std::string_view code, std::size_t position) {
    std::size_t end = position + 1;
    while (end < code.size() && (static_cast<std::uint8_t>(code[end]) & 0xC0) == 0x80) {
        ++end;
    }
    return std::string(code.substr(position, end - position));
}

// Every character of `code` the symbology cannot encode, each named once,
// and what printing does with them.
std::string droppedCharacters(const Symbology& rule, std::string_view code) {
    std::vector<std::string> dropped;
    for (std::size_t position = 0; position < code.size();) {
        if (encodes(rule, code[position])) {
            ++position;
            continue;
        }
        std::string character = characterAt(code, position);
        position += character.size();
        if (std::find(dropped.begin(), dropped.end(), character) == dropped.end()) {
            dropped.push_back(std::move(character));
        }
    }
    std::string names;
    for (const std::string& character : dropped) {
        names += (names.empty() ? "" : ", ") + quotedName(character);
    }
    return "Karakter " + names + " tidak bisa dicetak dalam " + std::string(rule.name) +
           ": dihapus dari kode";
}

std::string lengthProblem(const Symbology& rule, std::string_view code) {
    const std::string count = std::to_string(code.size());
    if (rule.checkDigit == CheckDigit::Gs1) {
        return std::string(rule.name) + " perlu " + std::to_string(rule.minLength) + " atau " +
               std::to_string(rule.maxLength) + " digit (ada " + count + ")";
    }
    if (code.size() < rule.minLength) {
        return "Kode terlalu pendek untuk " + std::string(rule.name) + " (" + count +
               " karakter < " + std::to_string(rule.minLength) + ")";
    }
    return "Kode terlalu panjang untuk kertas (" + count + " karakter > " +
           std::to_string(rule.maxLength) + ")";
}

std::string codeProblem(const Symbology& rule, std::string_view code,
                        const BarcodeJudgement& judgement) {
    switch (judgement.fault) {
        case BarcodeFault::Length:
            return lengthProblem(rule, code);
        case BarcodeFault::Character:
            return droppedCharacters(rule, code);
        case BarcodeFault::MissingStartStop:
            return "Codabar harus diawali dan diakhiri A, B, C atau D";
        case BarcodeFault::InnerStartStop:
            return "Codabar memakai A, B, C atau D hanya di awal dan akhir";
        case BarcodeFault::WrongCheckDigit:
            return std::string("Digit cek salah: seharusnya ") + judgement.expectedCheckDigit;
        case BarcodeFault::None:
            break;
    }
    return {};
}

// What the printer does with a size it receives as the low 8 bits only.
// Returns the size it prints with, or 0 when it ignores the command.
int sentSize(const SizeField& field, std::int32_t value, Problems& problems) {
    const int sent = static_cast<std::uint8_t>(value);
    const std::string text =
        std::string(fieldSpec(field.field).caption) + " " + std::to_string(value);
    if (value == 0) {
        problems.push_back({text + " diabaikan printer"});
    } else if (value < 0 || value > 255) {
        problems.push_back({sent == 0 ? text + " terkirim sebagai 0, diabaikan printer"
                                      : text + " dicetak " + std::to_string(sent) + " " +
                                            std::string(field.unit) + " (maks. 255)"});
    }
    return sent;
}

void checkHeight(const Parsed<std::int32_t>& height, Problems& problems) {
    if (sentSize(kHeight, height.value(), problems) == 0) {
        problems.back().unreadable = true;  // a barcode of no height
    }
}

int moduleWidth(const std::optional<Parsed<std::int32_t>>& width, Problems& problems) {
    if (!width) {
        return kDefaultModuleWidth;  // no GS w: the printer's own width
    }
    const int sent = sentSize(kWidth, width->value(), problems);
    return sent == 0 ? kDefaultModuleWidth : sent;
}

// Said last: the barcode prints, but perhaps not on this printer.
void checkCommonWidth(const std::optional<Parsed<std::int32_t>>& width, Problems& problems) {
    if (!width) {
        return;
    }
    const std::int32_t value = width->value();
    if (value > kWidestCommonModule && value <= 255) {
        problems.push_back({std::string(fieldSpec(kWidth.field).caption) + " " +
                            std::to_string(value) + ": kebanyakan printer hanya menerima 2-6"});
    }
}

void checkPaperWidth(const Symbology& rule, std::string_view code, int module, const Paper& paper,
                     Problems& problems) {
    const int dots = drawnBars(rule, barcodeBars(rule, code).modules, module).width;
    if (dots > paper.dotsPerLine) {
        problems.push_back({"Barcode lebih lebar dari kertas (" + std::to_string(dots) +
                                " titik > " + std::to_string(paper.dotsPerLine) + ")",
                            true});
    }
}

std::string joined(const Problems& problems) {
    std::string line;
    for (const BarcodeProblem& problem : problems) {
        line += (line.empty() ? "" : "; ") + problem.text;
    }
    return line;
}

bool isAscii(char c) {
    return static_cast<std::uint8_t>(c) < 0x80;
}

// The symbology a barcode is judged by; none when there is no code or no
// such symbology, which `problems` then says.
const Symbology* judgedSymbology(const BarcodeSettings& barcode, std::string_view code,
                                 Problems& problems) {
    if (code.empty()) {
        problems.push_back({"Kode kosong: label dicetak tanpa barcode"});
        return nullptr;
    }
    const Symbology* rule = symbologyByCodeWord(barcode.codeWord);
    if (rule == nullptr) {
        problems.push_back({"Tipe barcode tidak dikenal: " + quotedName(barcode.codeWord), true});
    }
    return rule;
}

}  // namespace

Problems barcodeProblems(const BarcodeSettings& barcode, std::string_view code,
                         const Paper& paper) {
    Problems problems;
    const Symbology* rule = judgedSymbology(barcode, code, problems);
    if (rule == nullptr) {
        return problems;
    }
    const BarcodeJudgement judgement = judgeBarcode(*rule, code);
    if (judgement.fault != BarcodeFault::None) {
        problems.push_back({codeProblem(*rule, code, judgement), true});
    }
    checkHeight(barcode.height, problems);
    const int module = moduleWidth(barcode.width, problems);
    if (printerPrints(judgement.fault)) {
        checkPaperWidth(*rule, code, module, paper, problems);
    }
    checkCommonWidth(barcode.width, problems);
    return problems;
}

Problems tsplBarcodeProblems(const BarcodeSettings& barcode, std::string_view code) {
    Problems problems;
    const Symbology* rule = judgedSymbology(barcode, code, problems);
    if (rule == nullptr) {
        return problems;
    }
    const BarcodeJudgement judgement = judgeBarcode(*rule, code);
    if (judgement.fault != BarcodeFault::None && judgement.fault != BarcodeFault::WrongCheckDigit) {
        problems.push_back({codeProblem(*rule, code, judgement), true});
    }
    if (const std::int32_t height = barcode.height.value(); height < 1) {
        problems.push_back({std::string(fieldSpec(kHeight.field).caption) + " " +
                                std::to_string(height) + ": barcode tidak tercetak",
                            true});
    }
    if (barcode.width) {
        barcode.width->value();  // one that does not parse fails printing too
    }
    return problems;
}

std::string checkBarcode(const BarcodeSettings& barcode, std::string_view code,
                         const Paper& paper) {
    return joined(barcodeProblems(barcode, code, paper));
}

std::optional<std::string> unreadableBarcode(const BarcodeSettings& barcode, std::string_view code,
                                             const Paper& paper) {
    try {
        for (const BarcodeProblem& problem : barcodeProblems(barcode, code, paper)) {
            if (problem.unreadable) {
                return problem.text;
            }
        }
    } catch (const InvalidNumber&) {
        // Printing fails on the same number and says so.
    }
    return std::nullopt;
}

std::string textProblem(std::span<const std::string> texts) {
    for (const std::string& text : texts) {
        const auto found = std::find_if_not(text.begin(), text.end(), isAscii);
        if (found != text.end()) {
            const auto position = static_cast<std::size_t>(found - text.begin());
            return "Huruf " + characterAt(text, position) + " tercetak sebagai karakter lain";
        }
    }
    return {};
}

std::string textProblem(std::span<const std::string> texts, CodePage page) {
    if (page == CodePage::Utf8) {
        return textProblem(texts);
    }
    std::vector<std::string> missing;
    for (const std::string& text : texts) {
        for (std::string& character : encodedText(text, page).missing) {
            if (std::find(missing.begin(), missing.end(), character) == missing.end()) {
                missing.push_back(std::move(character));
            }
        }
    }
    if (missing.empty()) {
        return {};
    }
    std::string names;
    for (const std::string& character : missing) {
        names += (names.empty() ? "" : " ") + character;
    }
    return "Huruf " + names + " tidak ada di " + std::string(codePageName(page).caption) +
           ", tercetak sebagai ?";
}

}  // namespace kalvor::check
