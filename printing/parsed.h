#pragma once

#include <optional>
#include <utility>

#include "number_text.h"

namespace kalvor {

// A field's number read once: its value, or the InvalidNumber that reading
// it met, raised only where the value is needed. A run that never uses a
// number (a count of 0 uses none) therefore never fails on it, as printing
// never has.
template <typename Value>
class Parsed {
  public:
    Parsed(Value value) : value_(std::move(value)) {}
    Parsed(InvalidNumber failure) : failure_(std::move(failure)) {}

    // Throws the failure when the text was no number.
    const Value& value() const {
        if (!value_) {
            throw *failure_;
        }
        return *value_;
    }

  private:
    std::optional<Value> value_;
    std::optional<InvalidNumber> failure_;
};

// What `read` returns, or the InvalidNumber it throws.
template <typename Read>
auto parsed(Read read) -> Parsed<decltype(read())> {
    try {
        return read();
    } catch (const InvalidNumber& failure) {
        return failure;
    }
}

}  // namespace kalvor
