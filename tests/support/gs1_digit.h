#pragma once

#include <string>

namespace kalvor::testing {

// The GS1 check digit, worked out here from the rule itself so that tests do
// not take expected values from the code under test: counting from the
// right, odd positions weigh 3 and even ones 1; the digit tops the sum up to
// a multiple of ten.
char gs1Digit(const std::string& digits);

// The code as a scanner reads it: with its check digit.
std::string withCheckDigit(const std::string& digits);

}  // namespace kalvor::testing
