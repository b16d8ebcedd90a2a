#include "product_fields.h"

#include <algorithm>
#include <optional>

#include "ascii_case.h"
#include "control_characters.h"
#include "field_table.h"
#include "quoted_text.h"
#include "rupiah_text.h"
#include "utf8_text.h"

namespace kalvor {

namespace {

constexpr std::size_t kMaxCountDigits = 3;

std::string comparable(std::string_view name) {
    std::string out;
    for (const char c : name) {
        if (c != ' ' && c != '-') {
            out.push_back(lowerAscii(c));
        }
    }
    return out;
}

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A whole number as a spreadsheet shows it with one or two decimals ("3.00",
// "2,0", "8992761111113.0") is its digits; other text stays as it is. Three
// zeros group thousands ("1.000").
std::string_view withoutZeroDecimals(std::string_view text) {
    const std::size_t point = text.find_first_of(".,");
    const std::size_t decimals = text.size() - point - 1;
    if (point == std::string_view::npos || !allDigits(text.substr(0, point)) || decimals < 1 ||
        decimals > 2 || text.find_first_not_of('0', point + 1) != std::string::npos) {
        return text;
    }
    return text.substr(0, point);
}

// A code a spreadsheet wrote as a number in scientific notation,
// "8,99276E+12" or "8.99276E+12": its last digits are gone.
bool isScientificNumber(std::string_view code) {
    const std::size_t e = code.find_first_of("eE");
    if (e == std::string_view::npos || e + 1 == code.size()) {
        return false;
    }
    std::string_view mantissa = code.substr(0, e);
    std::string_view exponent = code.substr(e + 1);
    if (exponent.front() == '+') {
        exponent.remove_prefix(1);
    }
    const std::size_t point = mantissa.find_first_of(".,");
    const bool fraction = point == std::string_view::npos || allDigits(mantissa.substr(point + 1));
    return fraction && allDigits(mantissa.substr(0, point)) && allDigits(exponent);
}

// The count as the field takes it, or nothing when it is no count.
std::optional<std::string> countText(const std::optional<std::string>& count) {
    if (!count || count->empty()) {
        return "1";
    }
    const std::string_view whole = withoutZeroDecimals(*count);
    if (!allDigits(whole)) {
        return std::nullopt;
    }
    const std::size_t first = whole.find_first_not_of('0');
    const std::string digits = first == std::string::npos ? "0" : std::string(whole.substr(first));
    if (digits.size() > kMaxCountDigits) {
        return std::nullopt;
    }
    return digits;
}

// A spreadsheet cell wraps its text at line breaks and shows a tab as a
// gap: each run of them is one space on the label, so the words stay apart.
std::string withGapsAsSpaces(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    bool gap = false;
    for (const char c : value) {
        const bool isGap = c == '\t' || c == '\r' || c == '\n';
        if (isGap && !gap) {
            out.push_back(' ');
        } else if (!isGap) {
            out.push_back(c);
        }
        gap = isGap;
    }
    return out;
}

// `value` without control characters; `removed` is set when it lost any
// other than the gaps that became spaces.
void clean(std::string& value, bool& removed) {
    CleanedText cleaned = withoutControlCharacters(withGapsAsSpaces(value));
    value = std::move(cleaned.text);
    removed = removed || cleaned.removed;
}

void clean(std::optional<std::string>& value, bool& removed) {
    if (value) {
        clean(*value, removed);
    }
}

}  // namespace

CleanedRow cleanedProductRow(const ProductRow& row) {
    CleanedRow cleaned;
    cleaned.row = row;
    bool& removed = cleaned.controlsRemoved;
    clean(cleaned.row.code, removed);
    clean(cleaned.row.name, removed);
    clean(cleaned.row.price, removed);
    clean(cleaned.row.count, removed);
    clean(cleaned.row.symbology, removed);
    return cleaned;
}

const Symbology* productSymbology(std::string_view value) {
    const std::string wanted = comparable(value);
    for (const Symbology& symbology : symbologies()) {
        if (wanted == comparable(symbology.name) || wanted == comparable(symbology.codeWord)) {
            return &symbology;
        }
    }
    return nullptr;
}

std::string productValueProblem(const ProductRow& outside) {
    const ProductRow row = cleanedProductRow(outside).row;
    if (!row.problem.empty()) {
        return row.problem;
    }
    if (isScientificNumber(row.code)) {
        return "Kode " + quotedName(row.code) +
               " ditulis spreadsheet sebagai angka dan kehilangan digit: format kolom kode "
               "sebagai Teks lalu simpan lagi";
    }
    if (row.symbology && !row.symbology->empty() && productSymbology(*row.symbology) == nullptr) {
        return "Tipe \"" + *row.symbology + "\" tidak dikenal";
    }
    const std::string count(fieldSpec(field::edjml).caption);
    const auto labels = countText(row.count);
    if (!labels) {
        return count + " \"" + row.count.value_or("") + "\" bukan angka 0 sampai 999";
    }
    // A row of no labels is left out: ticked, it would print nothing.
    if (*labels == "0") {
        return count + " 0: tidak ada label yang dicetak";
    }
    return {};
}

void applyProductRow(const ProductRow& outside, LabelFields& fields) {
    const ProductRow row = cleanedProductRow(outside).row;
    if (row.symbology && !row.symbology->empty()) {
        if (const Symbology* symbology = productSymbology(*row.symbology)) {
            fields.setText(field::cbxtipe, symbology->name);
        }
    }
    const std::string code(withoutZeroDecimals(row.code));
    fields.setMaxLength(field::edkode,
                        std::max(fields.maxLength(field::edkode), codePointCount(code)));
    fields.setText(field::edkode, code);
    if (row.name) {
        fields.setText(field::edJudulUlang, *row.name);
    }
    if (row.price) {
        fields.setText(field::edCatatanUlang1, rupiahText(*row.price));
    }
    fields.setText(field::edjml, countText(row.count).value_or(""));
}

}  // namespace kalvor
