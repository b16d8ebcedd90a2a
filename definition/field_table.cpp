#include "field_table.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "symbology.h"

namespace kalvor {

namespace {

using enum FieldKind;

constexpr std::array<std::string_view, 1> kUrutChoices{kUrutSymbology.name};

// name, caption, kind, max, initial, upper case
constexpr std::array kFields{
    FieldSpec{field::cbxtipe, "Tipe", Choice, 0, kSymbologyNames.front(), false},
    FieldSpec{field::edkode, "Kode", Code, 13, "8995232700427", true},
    FieldSpec{field::edtinggi, "Tinggi", Digits, 3, "80", false},
    FieldSpec{field::edLebar, "Lebar", Digits, 3, "80", false},
    FieldSpec{field::edjml, "Jumlah", Digits, 3, "1", false},
    FieldSpec{field::edSpasi, "Spasi Baris", Digits, 3, "1", false},
    FieldSpec{field::edJudulUlang, "Judul", Text, 35, "TOLVAN SOFTWARE", false},
    FieldSpec{field::edJudulUlang2, "", Text, 35, "", false},
    FieldSpec{field::edCatatanUlang1, "Catatan", Text, 35, "", false},
    FieldSpec{field::edCatatanUlang2, "", Text, 35, "", false},
    FieldSpec{field::edCatatanUlang3, "", Text, 35, "", false},
    FieldSpec{field::cbxtipeUrut, "Tipe", Choice, 0, kUrutSymbology.name, false},
    FieldSpec{field::edkodeUrut, "Kode", Code, 13, "100010", false},
    FieldSpec{field::edtinggiUrut, "Tinggi", Digits, 3, "80", false},
    FieldSpec{field::edLebarUrut, "Lebar", Digits, 3, "80", false},
    FieldSpec{field::edjmlUrut, "Jumlah", Digits, 3, "1", false},
    FieldSpec{field::edSpasiUrut, "Spasi Baris", Digits, 3, "1", false},
    FieldSpec{field::edJudulUrut, "Judul", Text, 35, "TOLVAN SOFTWARE", false},
    FieldSpec{field::edJudulUrut2, "", Text, 35, "", false},
    FieldSpec{field::edCatatanUrut1, "Catatan", Text, 35, "", false},
    FieldSpec{field::edCatatanUrut2, "", Text, 35, "", false},
    FieldSpec{field::edCatatanUrut3, "", Text, 35, "", false},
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
        return kSymbologyNames;
    }
    if (name == field::cbxtipeUrut) {
        return kUrutChoices;
    }
    throw std::out_of_range("No choice field named \"" + std::string(name) + "\"");
}

}  // namespace kalvor
