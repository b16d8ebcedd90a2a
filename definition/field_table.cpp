#include "field_table.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace kalvor {

namespace {

using enum FieldKind;

constexpr std::array<std::string_view, 5> kUlangChoices{"EAN 13", "EAN 8", "Code 39", "Codabar",
                                                        "UPC-A"};
constexpr std::array<std::string_view, 1> kUrutChoices{"Code 39"};

// name, kind, max, initial, line, upper case
constexpr std::array kFields{
    FieldSpec{field::cbxtipe, Choice, 0, "EAN 13", 2, false},
    FieldSpec{field::edkode, Code, 13, "8995232700427", 3, true},
    FieldSpec{field::edtinggi, Digits, 3, "80", 4, false},
    FieldSpec{field::edLebar, Digits, 3, "80", 15, false},
    FieldSpec{field::edjml, Digits, 3, "1", 5, false},
    FieldSpec{field::edSpasi, Digits, 3, "1", 6, false},
    FieldSpec{field::edJudulUlang, Text, 35, "TOLVAN SOFTWARE", 7, false},
    FieldSpec{field::edJudulUlang2, Text, 35, "", 17, false},
    FieldSpec{field::edCatatanUlang1, Text, 35, "", 19, false},
    FieldSpec{field::edCatatanUlang2, Text, 35, "", 20, false},
    FieldSpec{field::edCatatanUlang3, Text, 35, "", 24, false},
    FieldSpec{field::cbxtipeUrut, Choice, 0, "Code 39", 9, false},
    FieldSpec{field::edkodeUrut, Code, 13, "100010", 10, false},
    FieldSpec{field::edtinggiUrut, Digits, 3, "80", 11, false},
    FieldSpec{field::edLebarUrut, Digits, 3, "80", 16, false},
    FieldSpec{field::edjmlUrut, Digits, 3, "1", 12, false},
    FieldSpec{field::edSpasiUrut, Digits, 3, "1", 13, false},
    FieldSpec{field::edJudulUrut, Text, 35, "TOLVAN SOFTWARE", 14, false},
    FieldSpec{field::edJudulUrut2, Text, 35, "", 18, false},
    FieldSpec{field::edCatatanUrut1, Text, 35, "", 21, false},
    FieldSpec{field::edCatatanUrut2, Text, 35, "", 22, false},
    FieldSpec{field::edCatatanUrut3, Text, 35, "", 25, false},
};

}  // namespace

std::span<const FieldSpec> fieldTable() {
    return kFields;
}

const FieldSpec& fieldSpec(std::string_view name) {
    const auto found = std::find_if(kFields.begin(), kFields.end(),
                                    [name](const FieldSpec& f) { return f.name == name; });
    if (found == kFields.end()) {
        throw std::out_of_range("No label field named \"" + std::string(name) + "\"");
    }
    return *found;
}

std::span<const std::string_view> choiceEntries(std::string_view name) {
    if (name == field::cbxtipe) {
        return kUlangChoices;
    }
    if (name == field::cbxtipeUrut) {
        return kUrutChoices;
    }
    throw std::out_of_range("No choice field named \"" + std::string(name) + "\"");
}

}  // namespace kalvor
