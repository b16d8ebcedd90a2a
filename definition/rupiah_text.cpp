#include "rupiah_text.h"

#include <algorithm>
#include <array>
#include <optional>

#include "ascii_case.h"

namespace kalvor {

namespace {

struct Amount {
    std::string whole;     // digits, no leading zeros except a single "0"
    std::string fraction;  // two digits or none
};

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits grouped by `separator` in threes after a first group of one to
// three, or plain digits when `separator` is absent; nothing otherwise.
std::optional<std::string> groupedDigits(std::string_view text, char separator) {
    if (text.find(separator) == std::string_view::npos) {
        return allDigits(text) ? std::optional<std::string>(text) : std::nullopt;
    }
    std::string digits;
    std::size_t start = 0;
    for (bool first = true;; first = false) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        const std::string_view group = text.substr(start, end - start);
        if (!allDigits(group) || (first ? group.size() > 3 : group.size() != 3)) {
            return std::nullopt;
        }
        digits += group;
        if (end == text.size()) {
            return digits;
        }
        start = end + 1;
    }
}

// Which separator marks the decimals, if any: the last of "." and "," when
// both appear; a single one followed by one or two digits.
std::optional<std::size_t> decimalPosition(std::string_view text) {
    const std::size_t last = text.find_last_of(".,");
    if (last == std::string_view::npos) {
        return std::nullopt;
    }
    const char other = text[last] == '.' ? ',' : '.';
    const bool both = text.find(other) != std::string_view::npos;
    const bool single = text.find(text[last]) == last;
    const std::size_t after = text.size() - last - 1;
    if (both || (single && after >= 1 && after <= 2)) {
        return last;
    }
    return std::nullopt;
}

std::optional<Amount> amountOf(std::string_view text) {
    Amount amount;
    std::string_view whole = text;
    if (const auto point = decimalPosition(text)) {
        amount.fraction = std::string(text.substr(*point + 1));
        if (!allDigits(amount.fraction) || amount.fraction.size() > 2) {
            return std::nullopt;
        }
        whole = text.substr(0, *point);
    }
    // Thousands are grouped by one of ".", "," and a space ("12 500").
    const bool dots = whole.find('.') != std::string_view::npos;
    const bool commas = whole.find(',') != std::string_view::npos;
    const bool spaces = whole.find(' ') != std::string_view::npos;
    const char separator = commas ? ',' : (dots ? '.' : ' ');
    const int kinds = (dots ? 1 : 0) + (commas ? 1 : 0) + (spaces ? 1 : 0);
    const auto digits = kinds > 1 ? std::nullopt : groupedDigits(whole, separator);
    if (!digits) {
        return std::nullopt;
    }
    const std::size_t first = digits->find_first_not_of('0');
    amount.whole = first == std::string::npos ? "0" : digits->substr(first);
    if (amount.fraction.find_first_not_of('0') == std::string::npos) {
        amount.fraction.clear();
    } else if (amount.fraction.size() == 1) {
        amount.fraction += '0';
    }
    return amount;
}

std::string withThousands(const std::string& digits) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (digits.size() - i) % 3 == 0) {
            out.push_back('.');
        }
        out.push_back(digits[i]);
    }
    return out;
}

constexpr std::array<std::string_view, 3> kCurrencies{"rp.", "rp", "idr"};
constexpr std::array<std::string_view, 3> kThousands{"ribu", "rb", "k"};

bool startsWithWord(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && lowerAscii(text.substr(0, word.size())) == word;
}

bool endsWithWord(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && lowerAscii(text.substr(text.size() - word.size())) == word;
}

// `text` without a currency in front.
std::string_view withoutCurrency(std::string_view text) {
    for (const std::string_view currency : kCurrencies) {
        if (startsWithWord(text, currency)) {
            return withoutSpaces(text.substr(currency.size()));
        }
    }
    return text;
}

// An amount written in thousands: whole ones, or with a decimal part of one
// or two digits. Three digits after a separator would be thousands of
// thousands, or a third decimal: neither is sure.
std::optional<Amount> thousandsOf(std::string_view number) {
    const std::size_t separator = number.find_last_of(".,");
    if (separator != std::string_view::npos && number.size() - separator - 1 > 2) {
        return std::nullopt;
    }
    auto amount = amountOf(number);
    if (!amount) {
        return std::nullopt;
    }
    const std::string fraction = (amount->fraction + "00").substr(0, 2) + "0";
    const std::string digits = amount->whole + fraction;
    const std::size_t first = digits.find_first_not_of('0');
    return Amount{first == std::string::npos ? "0" : digits.substr(first), ""};
}

// The price with the spaces spreadsheets group thousands by (no-break and
// narrow no-break) as plain ones, and without the ",-" or ".-" that ends a
// whole amount ("Rp 12.500,-").
std::string plainPrice(std::string_view price) {
    constexpr std::string_view kSpaces[]{"\xC2\xA0", "\xE2\x80\xAF"};
    std::string spaced;
    spaced.reserve(price.size());
    while (!price.empty()) {
        const auto space =
            std::find_if(std::begin(kSpaces), std::end(kSpaces),
                         [price](std::string_view s) { return price.starts_with(s); });
        if (space != std::end(kSpaces)) {
            spaced += ' ';
            price.remove_prefix(space->size());
        } else {
            spaced += price.front();
            price.remove_prefix(1);
        }
    }
    std::string out(withoutSpaces(spaced));
    if (out.ends_with(",-") || out.ends_with(".-")) {
        out.resize(out.size() - 2);
    }
    return out;
}

// The number of a price: without spaces around, its currency and the
// ending of whole amounts.
std::string numberOf(std::string_view price) {
    return std::string(withoutCurrency(plainPrice(price)));
}

std::optional<Amount> priceAmount(std::string_view price) {
    const std::string plain = numberOf(price);
    const std::string_view number = plain;
    for (const std::string_view word : kThousands) {
        if (endsWithWord(number, word)) {
            return thousandsOf(withoutSpaces(number.substr(0, number.size() - word.size())));
        }
    }
    return amountOf(number);
}

}  // namespace

std::optional<std::string> rupiahAmount(std::string_view price) {
    const auto amount = priceAmount(price);
    if (!amount) {
        return std::nullopt;
    }
    return "Rp " + withThousands(amount->whole) + (amount->fraction.empty() ? "" : ",") +
           amount->fraction;
}

std::string rupiahProblem(std::string_view price) {
    const std::string number = numberOf(price);
    if (number.empty() || priceAmount(price)) {
        return number.empty() && !withoutSpaces(price).empty() ? "bukan angka" : "";
    }
    if (number.front() == '-') {
        return "negatif";
    }
    const std::size_t letters =
        number.find_last_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    if (letters == std::string::npos || number.find_first_of("0123456789") == std::string::npos) {
        return "bukan angka";
    }
    const std::string word = number.substr(letters + 1);
    for (const std::string_view thousands : kThousands) {
        if (!word.empty() && lowerAscii(word) == thousands) {
            return "\"" + word + "\" setelah angka yang sudah ribuan";
        }
    }
    if (!word.empty()) {
        return "satuan \"" + word + "\" tidak dikenal";
    }
    return "letak titik atau koma tidak jelas";
}

std::string rupiahText(std::string_view price) {
    return rupiahAmount(price).value_or(std::string(price));
}

}  // namespace kalvor
