#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kalvor {

// A field that should hold a number does not; the text names the field's text.
class InvalidNumber : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A whole decimal number: an optional sign and digits, within 32 bits.
std::int32_t parseInteger(std::string_view text);

// The Urut label number: the start number plus `offset`, computed exactly in
// decimal for any length, as text without leading zeros and without a
// fraction when it has none. The start may carry an exponent, as the float
// conversion reads it ("1E3" is 1000); one beyond a double's range is no
// number. Throws InvalidNumber when `start` is no number.
std::string labelNumber(std::string_view start, unsigned offset);

}  // namespace kalvor
