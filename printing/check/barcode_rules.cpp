#include "barcode_rules.h"

#include <algorithm>

namespace kalvor::check {

namespace {

BarcodeJudgement judgeStartStop(std::string_view letters, std::string_view data) {
    const auto isStartStop = [letters](char c) {
        return letters.find(c) != std::string_view::npos;
    };
    if (!isStartStop(data.front()) || !isStartStop(data.back())) {
        return {BarcodeFault::MissingStartStop};
    }
    const auto inner = data.substr(1, data.size() - 2);
    if (std::any_of(inner.begin(), inner.end(), isStartStop)) {
        return {BarcodeFault::InnerStartStop};
    }
    return {};
}

}  // namespace

char gs1CheckDigit(std::string_view digits) {
    // Weights 3 and 1 alternate from the rightmost digit, which weighs 3.
    int sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = 4 - weight;
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

BarcodeJudgement judgeBarcode(const Symbology& symbology, std::string_view data) {
    const auto bad = std::find_if_not(data.begin(), data.end(),
                                      [&symbology](char c) { return encodes(symbology, c); });
    if (bad != data.end()) {
        return {BarcodeFault::Character, static_cast<std::size_t>(bad - data.begin())};
    }
    if (data.size() < symbology.minLength || data.size() > symbology.maxLength) {
        return {BarcodeFault::Length};
    }
    if (!symbology.startStop.empty()) {
        return judgeStartStop(symbology.startStop, data);
    }
    if (symbology.checkDigit == CheckDigit::Gs1 && data.size() == symbology.maxLength) {
        const char expected = gs1CheckDigit(data.substr(0, data.size() - 1));
        if (data.back() != expected) {
            return {BarcodeFault::WrongCheckDigit, 0, expected};
        }
    }
    return {};
}

bool printerPrints(BarcodeFault fault) {
    return fault == BarcodeFault::None || fault == BarcodeFault::WrongCheckDigit;
}

}  // namespace kalvor::check
