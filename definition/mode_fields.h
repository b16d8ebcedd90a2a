#pragma once

#include <array>
#include <string_view>

#include "field_table.h"

namespace kalvor {

// Which tab page shows; printing works on the showing page only.
enum class Page { None, Ulang, Urut };

// The fields one printing mode reads for every label.
struct ModeFields {
    std::string_view count;
    std::string_view spacing;
    std::string_view title1;
    std::string_view title2;
    std::array<std::string_view, 3> notes;
};

inline constexpr ModeFields kUlangFields{
    field::edjml,
    field::edSpasi,
    field::edJudulUlang,
    field::edJudulUlang2,
    {field::edCatatanUlang1, field::edCatatanUlang2, field::edCatatanUlang3},
};

inline constexpr ModeFields kUrutFields{
    field::edjmlUrut,
    field::edSpasiUrut,
    field::edJudulUrut,
    field::edJudulUrut2,
    {field::edCatatanUrut1, field::edCatatanUrut2, field::edCatatanUrut3},
};

}  // namespace kalvor
