#include "number_text.h"

#include <algorithm>
#include <limits>

namespace kalvor {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), isDigit);
}

// Decimal digit strings, most significant first, without leading zeros ("" is zero).
std::string trimmed(std::string digits) {
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
}

bool lessThan(const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

std::string added(const std::string& a, const std::string& b) {
    std::string sum;
    int carry = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry != 0; ++i) {
        const int da = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int digit = da + db + carry;
        sum.push_back(static_cast<char>('0' + digit % 10));
        carry = digit / 10;
    }
    std::reverse(sum.begin(), sum.end());
    return trimmed(sum);
}

// a - b for a >= b.
std::string subtracted(const std::string& a, const std::string& b) {
    std::string difference;
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int digit =
            (a[a.size() - 1 - i] - '0') - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        borrow = digit < 0 ? 1 : 0;
        difference.push_back(static_cast<char>('0' + digit + 10 * borrow));
    }
    std::reverse(difference.begin(), difference.end());
    return trimmed(difference);
}

// A decimal number as sign, all its digits and how many of them follow the point.
struct Decimal {
    bool negative = false;
    std::string digits;
    std::size_t scale = 0;
};

Decimal parseDecimal(std::string_view text) {
    Decimal number;
    std::string_view rest = text;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        number.negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    const auto point = rest.find('.');
    const std::string_view whole = rest.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : rest.substr(point + 1);
    if ((whole.empty() && fraction.empty()) || !allDigits(whole) || !allDigits(fraction)) {
        throw InvalidNumber("\"" + std::string(text) + "\" is an invalid float");
    }
    number.digits = trimmed(std::string(whole) + std::string(fraction));
    number.scale = fraction.size();
    return number;
}

std::string formatted(const Decimal& number) {
    std::string digits = number.digits;
    if (digits.size() <= number.scale) {
        digits.insert(0, number.scale + 1 - digits.size(), '0');
    }
    std::string whole = digits.substr(0, digits.size() - number.scale);
    std::string fraction = digits.substr(digits.size() - number.scale);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    std::string text = (number.negative && !number.digits.empty()) ? "-" : "";
    text += whole;
    if (!fraction.empty()) {
        text += "." + fraction;
    }
    return text;
}

}  // namespace

std::int32_t parseInteger(std::string_view text) {
    std::string_view digits = text;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        digits.remove_prefix(1);
    }
    const auto invalid = [&] {
        return InvalidNumber("\"" + std::string(text) + "\" is an invalid integer");
    };
    if (digits.empty() || !allDigits(digits)) {
        throw invalid();
    }
    std::int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) {
            throw invalid();
        }
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<std::int32_t>::max()) {
        throw invalid();
    }
    return static_cast<std::int32_t>(value);
}

std::string labelNumber(std::string_view start, unsigned offset) {
    Decimal number = parseDecimal(start);
    const std::string step = trimmed(std::to_string(offset) + std::string(number.scale, '0'));
    if (!number.negative) {
        number.digits = added(number.digits, step);
    } else if (lessThan(number.digits, step)) {
        number.digits = subtracted(step, number.digits);
        number.negative = false;
    } else {
        number.digits = subtracted(number.digits, step);
    }
    return formatted(number);
}

}  // namespace kalvor
