#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kalvor {

// A field that should hold a number does not. The message names the field
// by its caption, where the field is known, and quotes its text:
// `Tinggi "x" bukan angka`.
class InvalidNumber : public std::runtime_error {
  public:
    // `field` is the label field (field::...) that holds `text`; empty when
    // the text is no field's.
    explicit InvalidNumber(std::string_view text, std::string_view field = {});

    const std::string& field() const { return field_; }
    // The text that is no number.
    const std::string& text() const { return text_; }

  private:
    std::string field_;
    std::string text_;
};

// A whole decimal number: an optional sign and digits, within 32 bits.
// Throws InvalidNumber naming `field`.
std::int32_t parseInteger(std::string_view text, std::string_view field = {});

namespace detail {
// A decimal number as sign, all its digits and how many of them follow the point.
struct Decimal {
    bool negative = false;
    std::string digits;  // without leading zeros ("" is zero)
    std::size_t scale = 0;
};
}  // namespace detail

// The Urut label numbers: the start number plus each label's offset,
// computed exactly in decimal for any length, as text without leading zeros
// and without a fraction when it has none. The start may carry an exponent,
// as the float conversion reads it ("1E3" is 1000); one beyond a double's
// range is no number. The start is read once, when the numbers are made.
class LabelNumbers {
  public:
    // Throws InvalidNumber naming `field` when `start` is no number.
    explicit LabelNumbers(std::string_view start, std::string_view field = {});

    std::string at(unsigned offset) const;

  private:
    detail::Decimal start_;
};

// One label number: LabelNumbers(start, field).at(offset).
std::string labelNumber(std::string_view start, unsigned offset, std::string_view field = {});

}  // namespace kalvor
