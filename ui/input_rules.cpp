#include "input_rules.h"

#include <QList>
#include <QStringView>
#include <algorithm>

#include "definition/symbology.h"

namespace kalvor {

namespace {

constexpr char32_t kBackspace = 0x08;
constexpr char32_t kTab = 0x09;

bool isEditKey(char32_t key) {
    return key == kBackspace || key == kTab;
}

// Control characters never enter a field: in a title they would reach the
// printer as commands.
bool isControl(char32_t key) {
    return key < 0x20 || key == 0x7F;
}

bool isAsciiDigit(char32_t key) {
    return key >= U'0' && key <= U'9';
}

std::size_t characterCount(QStringView text) {
    return static_cast<std::size_t>(text.toString().toUcs4().size());
}

// Lengths of the parts `before` and `after` share at the start and at the
// end, never splitting a surrogate pair.
std::pair<qsizetype, qsizetype> sharedEnds(const QString& before, const QString& after) {
    const qsizetype shortest = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shortest && before[prefix] == after[prefix]) {
        ++prefix;
    }
    if (prefix > 0 && after[prefix - 1].isHighSurrogate()) {
        --prefix;
    }
    qsizetype suffix = 0;
    while (suffix < shortest - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    if (suffix > 0 && after[after.size() - suffix].isLowSurrogate()) {
        --suffix;
    }
    return {prefix, suffix};
}

}  // namespace

// Lower-case letters count as the capitals they become.
bool isCode39Key(char32_t key) {
    const char32_t capital = key >= U'a' && key <= U'z' ? key - U'a' + U'A' : key;
    const std::string_view keys = symbology(SymbologyId::Code39).keys;
    return isEditKey(key) ||
           (capital < 0x80 && keys.find(static_cast<char>(capital)) != std::string_view::npos);
}

bool isDigitKey(char32_t key) {
    return isEditKey(key) || isAsciiDigit(key);
}

FieldEdit filteredEdit(const QString& before, const QString& after, const KeyFilter& filter,
                       std::size_t limit) {
    const auto [prefix, suffix] = sharedEnds(before, after);
    const QString head = after.left(prefix);
    const QString tail = after.right(suffix);
    const std::size_t kept = characterCount(head) + characterCount(tail);
    const std::size_t room = limit > kept ? limit - kept : 0;

    QString entered;
    std::size_t count = 0;
    for (char32_t key : after.mid(prefix, after.size() - prefix - suffix).toUcs4()) {
        if (filter) {
            filter(key);
        }
        if (isControl(key)) {
            continue;
        }
        if (count == room) {
            break;
        }
        entered += QString::fromUcs4(&key, 1);
        ++count;
    }
    return {head + entered + tail, static_cast<int>(head.size() + entered.size())};
}

}  // namespace kalvor
