/*
 * Holds the five symbologies the preview can judge, found either by the GS k system byte (either
 * form) or by the code word printing uses, and judges data against one of them. Tests run in a
 * fixed order and the first failure is the judgement: characters, then length, then Codabar's
 * start and stop letters or, for full-length EAN and UPC data, the GS1 check digit. printerPrints
 * then says which of those faults still come out of the printer.
 */
#include "barcode_rules.h"

#include <algorithm>
#include <array>

namespace kalvor::preview {

namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kCode39Set = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%+-./";
constexpr std::string_view kCodabarSet = "0123456789ABCD$+-./:";
constexpr std::string_view kCodabarStartStop = "ABCD";

// The longest Code 39 and Codabar data zint encodes. Longer data is wider
// than the 576 dots of a line at any module width, so the printer refuses it
// as well.
constexpr std::size_t kMaxCode39 = 85;
constexpr std::size_t kMaxCodabar = 60;

// Each entry pairs the NUL-ended and length-prefixed GS k system numbers. For EAN and UPC the two
// lengths are the code without and with its check digit, so UPC-A takes 11 or 12 digits and
// nothing between.
constexpr std::array kRules{
    BarcodeRule{BarcodeKind::UpcA, "UPC-A", "upca", 0, 65, 11, 12, kDigits, true},
    BarcodeRule{BarcodeKind::Ean13, "EAN 13", "ean13", 2, 67, 12, 13, kDigits, true},
    BarcodeRule{BarcodeKind::Ean8, "EAN 8", "ean8", 3, 68, 7, 8, kDigits, true},
    BarcodeRule{BarcodeKind::Code39, "Code 39", "code39", 4, 69, 1, kMaxCode39, kCode39Set, false},
    BarcodeRule{BarcodeKind::Codabar, "Codabar", "codabar", 6, 71, 3, kMaxCodabar, kCodabarSet,
                false},
};

bool isStartStop(char c) {
    return kCodabarStartStop.find(c) != std::string_view::npos;
}

// Called only after the length test, and Codabar's minimum is 3, so front, back and the inner
// substring always exist; "A123B" gives an inner part of "123".
BarcodeJudgement judgeStartStop(std::string_view data) {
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

const BarcodeRule* ruleForSystem(std::uint8_t m) {
    const auto found = std::find_if(kRules.begin(), kRules.end(), [m](const BarcodeRule& r) {
        return r.systemA == m || r.systemB == m;
    });
    return found == kRules.end() ? nullptr : &*found;
}

const BarcodeRule* ruleForCodeWord(std::string_view codeWord) {
    const auto found = std::find_if(kRules.begin(), kRules.end(), [codeWord](const BarcodeRule& r) {
        return r.codeWord == codeWord;
    });
    return found == kRules.end() ? nullptr : &*found;
}

// Assumes digits only, which judgeBarcode has already checked. Example "123": 3×3 + 2×1 + 1×3 =
// 14, and (10 − 4) % 10 gives '6'. An empty input gives '0'.
char gs1CheckDigit(std::string_view digits) {
    // Weights 3 and 1 alternate from the rightmost digit, which weighs 3.
    int sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += (*it - '0') * weight;
        // Alternates the weight between 3 and 1 without a branch.
        weight = 4 - weight;
    }
    // The outer % 10 turns a sum that is already a multiple of 10 into '0' rather than 10.
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// A bad character hides any length fault, because it is reported first, with its byte offset.
BarcodeJudgement judgeBarcode(const BarcodeRule& rule, std::string_view data) {
    const auto bad = std::find_if(data.begin(), data.end(), [&rule](char c) {
        return rule.characters.find(c) == std::string_view::npos;
    });
    if (bad != data.end()) {
        return {BarcodeFault::Character, static_cast<std::size_t>(bad - data.begin())};
    }
    if (data.size() < rule.minLength || data.size() > rule.maxLength) {
        return {BarcodeFault::Length};
    }
    // Codabar returns here, so it never reaches the check-digit test.
    if (rule.kind == BarcodeKind::Codabar) {
        return judgeStartStop(data);
    }
    // Only full-length data is checked; shorter data has no digit to check, since the printer
    // appends the right one itself.
    if (rule.hasCheckDigit && data.size() == rule.maxLength) {
        const char expected = gs1CheckDigit(data.substr(0, data.size() - 1));
        if (data.back() != expected) {
            // The expected digit travels with the fault so that the warning can name it.
            return {BarcodeFault::WrongCheckDigit, 0, expected};
        }
    }
    return {};
}

// A wrong check digit is the only fault the printer still prints; every other fault is refused.
bool printerPrints(BarcodeFault fault) {
    return fault == BarcodeFault::None || fault == BarcodeFault::WrongCheckDigit;
}

}  // namespace kalvor::preview
