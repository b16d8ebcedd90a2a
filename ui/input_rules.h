#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <functional>
#include <string_view>

#include "definition/label_fields.h"
#include "definition/symbology.h"

namespace kalvor {

// Characters the key filters keep. Backspace and Tab always pass: they edit
// and move, they never enter a field.
// A code key is one of the symbology's keys, a lower-case letter counting as
// the capital it becomes.
bool isCodeKey(const Symbology& symbology, char32_t key);
bool isDigitKey(char32_t key);

// The filter of a code field under the symbology named `symbology`: each
// symbology keeps the keys of its table row and enters letters as capitals
// (Code 39 its letters, Codabar its start and stop letters A to D); a name
// that is none of them keeps digits only.
void filterCodeKey(std::string_view symbology, char32_t& key);

// The filter of the number fields: digits only.
void filterDigitKey(char32_t& key);

// A symbology with a length of its own sets the code field's limit; the
// others leave the limit in force.
void applyCodeLimit(LabelFields& fields, std::string_view symbologyField,
                    std::string_view codeField);

// A key filter sees each entered character and may replace it with 0, which
// discards it, or with another character, which enters instead.
using KeyFilter = std::function<void(char32_t& key)>;

// Length in characters (code points), the unit of the field limits.
std::size_t characterCount(QStringView text);

// Room left under `limit` for new characters that replace `replaced` in a
// field holding `text`. A text already over the limit (the limit was
// lowered) leaves none, and stays as it is.
std::size_t roomLeft(QStringView text, QStringView replaced, std::size_t limit);

// What enters a field of `entered`: each character passes `filter` (when
// set), control characters are dropped, and no more are kept than `room`.
QString enteredText(QStringView entered, const KeyFilter& filter, std::size_t room);

}  // namespace kalvor
