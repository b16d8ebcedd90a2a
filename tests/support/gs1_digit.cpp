/*
 * Weighs the digits from the right by position and returns what tops the sum up to the next
 * multiple of ten.
 */
#include "tests/support/gs1_digit.h"

namespace kalvor::testing {

char gs1Digit(const std::string& digits) {
    int odd = 0;
    int even = 0;
    for (std::size_t fromRight = 1; fromRight <= digits.size(); ++fromRight) {
        const int digit = digits[digits.size() - fromRight] - '0';
        (fromRight % 2 == 1 ? odd : even) += digit;
    }
    const int sum = 3 * odd + even;
    // Rounds up to a multiple of ten: a sum of 57 gives 60 and the digit 3, while a sum of 60
    // stays 60 and gives 0.
    const int next = (sum + 9) / 10 * 10;
    return static_cast<char>('0' + next - sum);
}

std::string withCheckDigit(const std::string& digits) {
    return digits + gs1Digit(digits);
}

}  // namespace kalvor::testing
