#pragma once

#include <array>
#include <string_view>

#include "field_table.h"

namespace kalvor {

// Which tab page shows; printing works on the showing page only.
enum class Page { None, Ulang, Urut };

// The fields of one printing mode: what its print command passes and what
// the composer reads for every label.
struct ModeFields {
    std::string_view symbology;
    std::string_view code;  // Urut: the start number
    std::string_view height;
    std::string_view width;
    std::string_view count;
    std::string_view spacing;
    std::string_view title1;
    std::string_view title2;
    std::array<std::string_view, 3> notes;
    bool numbered;  // labels carry numbers rising by one from the code
};

inline constexpr ModeFields kUlangFields{
    field::cbxtipe,
    field::edkode,
    field::edtinggi,
    field::edLebar,
    field::edjml,
    field::edSpasi,
    field::edJudulUlang,
    field::edJudulUlang2,
    {field::edCatatanUlang1, field::edCatatanUlang2, field::edCatatanUlang3},
    false,
};

inline constexpr ModeFields kUrutFields{
    field::cbxtipeUrut,
    field::edkodeUrut,
    field::edtinggiUrut,
    field::edLebarUrut,
    field::edjmlUrut,
    field::edSpasiUrut,
    field::edJudulUrut,
    field::edJudulUrut2,
    {field::edCatatanUrut1, field::edCatatanUrut2, field::edCatatanUrut3},
    true,
};

// The fields of a page other than None.
constexpr const ModeFields& modeFields(Page page) {
    return page == Page::Urut ? kUrutFields : kUlangFields;
}

}  // namespace kalvor
