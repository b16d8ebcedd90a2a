#include "input_rules.h"

#include <QList>
#include <string_view>

#include "definition/ascii_case.h"
#include "definition/control_characters.h"
#include "definition/symbology.h"

namespace kalvor {

namespace {

constexpr char32_t kBackspace = 0x08;
constexpr char32_t kTab = 0x09;

bool isEditKey(char32_t key) {
    return key == kBackspace || key == kTab;
}

bool isAsciiDigit(char32_t key) {
    return key >= U'0' && key <= U'9';
}

}  // namespace

bool isCodeKey(const Symbology& symbology, char32_t key) {
    const char32_t capital = upperAscii(key);
    return isEditKey(key) || (capital < 0x80 && symbology.keys.find(static_cast<char>(capital)) !=
                                                    std::string_view::npos);
}

bool isDigitKey(char32_t key) {
    return isEditKey(key) || isAsciiDigit(key);
}

void filterCodeKey(std::string_view symbology, char32_t& key) {
    const Symbology* chosen = symbologyByName(symbology);
    if (!(chosen != nullptr ? isCodeKey(*chosen, key) : isDigitKey(key))) {
        key = 0;
    } else if (key >= U'a' && key <= U'z') {
        key = key - U'a' + U'A';
    }
}

void filterDigitKey(char32_t& key) {
    if (!isDigitKey(key)) {
        key = 0;
    }
}

void applyCodeLimit(LabelFields& fields, std::string_view symbologyField,
                    std::string_view codeField) {
    const Symbology* symbology = symbologyByName(fields.text(symbologyField));
    if (symbology != nullptr && symbology->codeLimit != 0) {
        fields.setMaxLength(codeField, symbology->codeLimit);
    }
}

std::size_t characterCount(QStringView text) {
    return static_cast<std::size_t>(text.toUcs4().size());
}

std::size_t roomLeft(QStringView text, QStringView replaced, std::size_t limit) {
    const std::size_t length = characterCount(text) - characterCount(replaced);
    return limit > length ? limit - length : 0;
}

QString enteredText(QStringView entered, const KeyFilter& filter, std::size_t room) {
    QString result;
    std::size_t count = 0;
    for (char32_t key : entered.toUcs4()) {
        if (count == room) {
            break;
        }
        if (filter) {
            filter(key);
        }
        // A discarded key is 0, a control character too; in a title one would
        // reach the printer as a command.
        if (isAsciiControl(key)) {
            continue;
        }
        result += QString::fromUcs4(&key, 1);
        ++count;
    }
    return result;
}

}  // namespace kalvor
