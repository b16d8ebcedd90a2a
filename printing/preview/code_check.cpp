/*
 * Builds the one warning line for a barcode. An empty code or an unknown code word returns a
 * single message at once. Otherwise the symbology judgement, the height, the module width and,
 * when the printer would print the code, its total width in dots may each add a problem, and these
 * are joined with "; " in that order. Height and width are treated as the printer receives them,
 * as their low 8 bits only, and their texts go through parseInteger, which throws InvalidNumber.
 */
#include "code_check.h"

#include <cstdint>
#include <string>
#include <vector>

#include "barcode_bars.h"
#include "barcode_rules.h"
#include "printer_model.h"
#include "printing/number_text.h"

namespace kalvor::preview {

namespace {

// The field whose number the printer gets only as its low 8 bits.
struct SizeField {
    std::string_view caption;  // as the window labels the field
    std::string_view unit;     // what one dot of it is
};

// Captions and units are used verbatim in the messages, such as "Tinggi 300 dicetak 44 titik
// (maks. 255)".
constexpr SizeField kHeight{"Tinggi", "titik"};
constexpr SizeField kWidth{"Lebar", "titik per modul"};

// Built by appending: GCC 12 at -O3 warns -Wrestrict inside
// `"\"" + std::string(text)`.
std::string quoted(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 2);
    result += '"';
    result += text;
    result += '"';
    return result;
}

// The whole UTF-8 character that starts at `position`.
std::string characterAt(std::string_view code, std::size_t position) {
    // The judgement's position is a byte offset. Continuation bytes (10xxxxxx) after it are added
    // so that the message quotes the whole character: for "é" (C3 A9), A9 & 0xC0 is 0x80, so two
    // bytes are taken.
    std::size_t end = position + 1;
    while (end < code.size() && (static_cast<std::uint8_t>(code[end]) & 0xC0) == 0x80) {
        ++end;
    }
    return std::string(code.substr(position, end - position));
}

// The count is in bytes, as the length test measured it.
std::string lengthProblem(const BarcodeRule& rule, std::string_view code) {
    const std::string count = std::to_string(code.size());
    // Check-digit kinds accept exactly two lengths, so both are named: for example "EAN 8 perlu 7
    // atau 8 digit (ada 9)".
    if (rule.hasCheckDigit) {
        return std::string(rule.name) + " perlu " + std::to_string(rule.minLength) + " atau " +
               std::to_string(rule.maxLength) + " digit (ada " + count + ")";
    }
    if (code.size() < rule.minLength) {
        return "Kode terlalu pendek untuk " + std::string(rule.name) + " (" + count +
               " karakter < " + std::to_string(rule.minLength) + ")";
    }
    // For the other kinds the maximum is the paper's limit, so the too-long message blames the
    // paper.
    return "Kode terlalu panjang untuk kertas (" + count + " karakter > " +
           std::to_string(rule.maxLength) + ")";
}

std::string codeProblem(const BarcodeRule& rule, std::string_view code,
                        const BarcodeJudgement& judgement) {
    // Called only for a fault other than None; the None case returns an empty string.
    switch (judgement.fault) {
        case BarcodeFault::Length:
            return lengthProblem(rule, code);
        case BarcodeFault::Character:
            return "Karakter " + quoted(characterAt(code, judgement.position)) +
                   " tidak bisa dicetak dalam " + std::string(rule.name);
        case BarcodeFault::MissingStartStop:
            return "Codabar harus diawali dan diakhiri A, B, C atau D";
        case BarcodeFault::InnerStartStop:
            return "Codabar memakai A, B, C atau D hanya di awal dan akhir";
        case BarcodeFault::WrongCheckDigit:
            // Appends the expected digit as a single character.
            return std::string("Digit cek salah: seharusnya ") + judgement.expectedCheckDigit;
        case BarcodeFault::None:
            break;
    }
    return {};
}

// What the printer does with a size it receives as the low 8 bits only.
// Returns the size it prints with, or 0 when it ignores the command.
int sentSize(const SizeField& field, std::int32_t value, std::vector<std::string>& problems) {
    // The cast keeps the low 8 bits: 300 becomes 44, 256 becomes 0 and −1 becomes 255. Values from
    // 1 to 255 add no problem.
    const int sent = static_cast<std::uint8_t>(value);
    const std::string text = std::string(field.caption) + " " + std::to_string(value);
    if (value == 0) {
        problems.push_back(text + " diabaikan printer");
    } else if (value < 0 || value > 255) {
        // An out-of-range value whose low byte is 0, such as 512, is ignored by the printer just
        // as 0 is, so it gets the "ignored" wording.
        problems.push_back(sent == 0 ? text + " terkirim sebagai 0, diabaikan printer"
                                     : text + " dicetak " + std::to_string(sent) + " " +
                                           std::string(field.unit) + " (maks. 255)");
    }
    return sent;
}

int moduleWidth(std::string_view width, std::vector<std::string>& problems) {
    // "" and "0" mean no GS w is sent, so the default width applies without a warning. Other texts
    // that parse to 0, such as "00", are parsed and do warn.
    if (width.empty() || width == "0") {
        return kDefaultModuleWidth;  // no GS w: the printer's own width
    }
    const int sent = sentSize(kWidth, parseInteger(width), problems);
    // A sent width of 0 (for example 256) makes the printer ignore GS w, so the default width is
    // measured instead.
    return sent == 0 ? kDefaultModuleWidth : sent;
}

std::string joined(const std::vector<std::string>& problems) {
    std::string line;
    for (const std::string& problem : problems) {
        // Puts "; " only between problems, never before the first.
        line += (line.empty() ? "" : "; ") + problem;
    }
    return line;
}

}  // namespace

std::string checkBarcode(std::string_view codeWord, std::string_view code, std::string_view height,
                         std::string_view width) {
    // Both early returns come before any number is parsed, so bad height or width text cannot
    // throw for an empty code or an unknown code word.
    if (code.empty()) {
        return "Kode kosong: label dicetak tanpa barcode";
    }
    const BarcodeRule* rule = ruleForCodeWord(codeWord);
    if (rule == nullptr) {
        return "Tipe barcode tidak dikenal: " + quoted(codeWord);
    }
    std::vector<std::string> problems;
    const BarcodeJudgement judgement = judgeBarcode(*rule, code);
    if (judgement.fault != BarcodeFault::None) {
        problems.push_back(codeProblem(*rule, code, judgement));
    }
    // The height only ever adds warnings; only the width's sent value feeds the width check below.
    sentSize(kHeight, parseInteger(height), problems);
    const int module = moduleWidth(width, problems);
    // Data the printer refuses prints no bars, so its width is not measured.
    if (printerPrints(judgement.fault)) {
        // The width is the number of modules times the module width: 100 modules at width 3 make
        // 300 dots. The long product keeps the multiplication out of int.
        const long dots = static_cast<long>(barcodeBars(*rule, code).modules.size()) * module;
        if (dots > kDotsPerLine) {
            problems.push_back("Barcode lebih lebar dari kertas (" + std::to_string(dots) +
                               " titik > " + std::to_string(kDotsPerLine) + ")");
        }
    }
    return joined(problems);
}

}  // namespace kalvor::preview
