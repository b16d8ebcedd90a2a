#include "memory_fields.h"

#include <algorithm>

#include "field_table.h"

namespace kalvor {

MemoryFields::MemoryFields() {
    for (const FieldSpec& spec : fieldTable()) {
        texts_.emplace(spec.name, spec.initial);
    }
}

std::string MemoryFields::text(std::string_view field) const {
    fieldSpec(field);  // an unknown name is a programming error: throw
    return texts_.find(field)->second;
}

void MemoryFields::setText(std::string_view field, std::string_view text) {
    const FieldSpec& spec = fieldSpec(field);
    if (spec.kind == FieldKind::Choice) {
        const auto entries = choiceEntries(field);
        if (std::find(entries.begin(), entries.end(), text) != entries.end()) {
            texts_.find(field)->second = std::string(text);
        }
        return;
    }
    texts_.find(field)->second = fittedFieldText(field, text, maxLength(field));
}

std::size_t MemoryFields::maxLength(std::string_view field) const {
    return limits_.of(field);
}

void MemoryFields::setMaxLength(std::string_view field, std::size_t limit) {
    limits_.set(field, limit);
}

bool MemoryFields::checked(std::string_view menu) const {
    return checked_.contains(menu);
}

void MemoryFields::setChecked(std::string_view menu, bool on) {
    if (on) {
        checked_.emplace(menu);
    } else if (const auto found = checked_.find(menu); found != checked_.end()) {
        checked_.erase(found);
    }
}

}  // namespace kalvor
