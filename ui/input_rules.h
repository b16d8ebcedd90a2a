#pragma once

#include <QString>
#include <cstddef>
#include <functional>

namespace kalvor {

// Characters the key filters keep. Backspace and Tab always pass: they edit
// and move, they never enter a field.
bool isCode39Key(char32_t key);
bool isDigitKey(char32_t key);

// A key filter sees each entered character and may replace it with 0, which
// discards it. Typing enters one character, a paste or a drop many: each
// passes the same filter.
using KeyFilter = std::function<void(char32_t& key)>;

struct FieldEdit {
    QString text;
    int cursor;
};

// The text a field holds after an edit turned `before` into `after`: the
// entered characters pass `filter` (when set), and no more of them are kept
// than fit within `limit` characters; control characters are dropped. Text already in the field is
// never cut, so a lowered limit leaves a longer text as it is.
FieldEdit filteredEdit(const QString& before, const QString& after, const KeyFilter& filter,
                       std::size_t limit);

}  // namespace kalvor
