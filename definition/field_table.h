#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace kalvor {

enum class FieldKind {
    Choice,  // a drop-down: set only to one of its entries
    Code,    // barcode data
    Digits,  // a number typed as digits
    Text,    // titles and notes
};

// One value of the label definition: a named field of the main window.
struct FieldSpec {
    std::string_view name;
    // What the window labels it, and messages call it; empty for the
    // second and third title and note lines, which have no label.
    std::string_view caption;
    FieldKind kind;
    std::size_t maxLength;  // in characters; for a code field, its limit at start
    std::string_view initial;
    bool upperCase;  // lower-case letters become capitals when set
};

std::span<const FieldSpec> fieldTable();

// Throws std::out_of_range for a name that is not a field.
const FieldSpec& fieldSpec(std::string_view name);

// The entries of a choice field, in list order.
std::span<const std::string_view> choiceEntries(std::string_view name);

// Field names, so that a typo is a compile error rather than a lookup failure.
namespace field {
inline constexpr std::string_view cbxtipe = "cbxtipe";
inline constexpr std::string_view edkode = "edkode";
inline constexpr std::string_view edtinggi = "edtinggi";
inline constexpr std::string_view edLebar = "edLebar";
inline constexpr std::string_view edjml = "edjml";
inline constexpr std::string_view edSpasi = "edSpasi";
inline constexpr std::string_view edJudulUlang = "edJudulUlang";
inline constexpr std::string_view edJudulUlang2 = "edJudulUlang2";
inline constexpr std::string_view edCatatanUlang1 = "edCatatanUlang1";
inline constexpr std::string_view edCatatanUlang2 = "edCatatanUlang2";
inline constexpr std::string_view edCatatanUlang3 = "edCatatanUlang3";
inline constexpr std::string_view cbxtipeUrut = "cbxtipeUrut";
inline constexpr std::string_view edkodeUrut = "edkodeUrut";
inline constexpr std::string_view edtinggiUrut = "edtinggiUrut";
inline constexpr std::string_view edLebarUrut = "edLebarUrut";
inline constexpr std::string_view edjmlUrut = "edjmlUrut";
inline constexpr std::string_view edSpasiUrut = "edSpasiUrut";
inline constexpr std::string_view edJudulUrut = "edJudulUrut";
inline constexpr std::string_view edJudulUrut2 = "edJudulUrut2";
inline constexpr std::string_view edCatatanUrut1 = "edCatatanUrut1";
inline constexpr std::string_view edCatatanUrut2 = "edCatatanUrut2";
inline constexpr std::string_view edCatatanUrut3 = "edCatatanUrut3";
}  // namespace field

// The two alignment commands of the menu.
namespace menu {
inline constexpr std::string_view MenuRataKiri = "MenuRataKiri";
inline constexpr std::string_view MenuRataTengah = "MenuRataTengah";
}  // namespace menu

}  // namespace kalvor
