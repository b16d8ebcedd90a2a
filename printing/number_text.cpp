#include "number_text.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "definition/field_table.h"
#include "definition/quoted_text.h"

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

using detail::Decimal;

// No double has more than 309 whole digits or starts further than 324 places
// after the point: a start whose exponent would need more is no float, and is
// never written out.
constexpr std::int64_t kMostWholeDigits = 309;
constexpr std::int64_t kMostFractionDigits = 324;

// The digits of an exponent, within a bound far beyond any float's; nullopt
// when they are no digits or run past it.
std::optional<std::int64_t> exponentValue(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !allDigits(text)) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        if (value > 1'000'000) {
            return std::nullopt;
        }
    }
    return negative ? -value : value;
}

// Moves the point by `exponent` places, exactly: digits and scale change,
// the value is multiplied by ten to that power.
bool applyExponent(Decimal& number, std::int64_t exponent) {
    // Zeros after the point change nothing and must not count as digits.
    while (number.scale > 0 && !number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
        --number.scale;
    }
    if (number.digits.empty()) {
        number.scale = 0;
        return true;  // zero, whatever the power of ten
    }
    const std::int64_t scale = static_cast<std::int64_t>(number.scale) - exponent;
    const std::int64_t whole = static_cast<std::int64_t>(number.digits.size()) - scale;
    if (whole > kMostWholeDigits || scale > kMostFractionDigits) {
        return false;
    }
    if (scale < 0) {
        number.digits.append(static_cast<std::size_t>(-scale), '0');
        number.scale = 0;
    } else {
        number.scale = static_cast<std::size_t>(scale);
    }
    return true;
}

// A decimal number, as the float conversion writes one: an optional sign,
// digits with an optional point, and an optional exponent ("1E3", "2.50E+1").
Decimal parseDecimal(std::string_view text, std::string_view field) {
    const auto invalid = [text, field] { return InvalidNumber(text, field); };
    Decimal number;
    std::string_view rest = text;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        number.negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    const auto e = rest.find_first_of("eE");
    const std::string_view mantissa = rest.substr(0, e);
    const auto point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    if ((whole.empty() && fraction.empty()) || !allDigits(whole) || !allDigits(fraction)) {
        throw invalid();
    }
    number.digits = trimmed(std::string(whole) + std::string(fraction));
    number.scale = fraction.size();
    if (e != std::string_view::npos) {
        const auto exponent = exponentValue(rest.substr(e + 1));
        if (!exponent || !applyExponent(number, *exponent)) {
            throw invalid();
        }
    }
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

std::string invalidNumberText(std::string_view text, std::string_view field) {
    std::string message;
    if (!field.empty() && !fieldSpec(field).caption.empty()) {
        message += fieldSpec(field).caption;
        message += ' ';
    }
    message += quotedName(text);
    message += " bukan angka";
    return message;
}

}  // namespace

InvalidNumber::InvalidNumber(std::string_view text, std::string_view field)
    : std::runtime_error(invalidNumberText(text, field)), field_(field), text_(text) {}

std::int32_t parseInteger(std::string_view text, std::string_view field) {
    std::string_view digits = text;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        digits.remove_prefix(1);
    }
    const auto invalid = [&] { return InvalidNumber(text, field); };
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

LabelNumbers::LabelNumbers(std::string_view start, std::string_view field)
    : start_(parseDecimal(start, field)) {}

std::string LabelNumbers::at(unsigned offset) const {
    Decimal number = start_;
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

std::string labelNumber(std::string_view start, unsigned offset, std::string_view field) {
    return LabelNumbers(start, field).at(offset);
}

}  // namespace kalvor
