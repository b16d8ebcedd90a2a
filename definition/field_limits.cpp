#include "field_limits.h"

#include "field_table.h"

namespace kalvor {

FieldLimits::FieldLimits() {
    for (const FieldSpec& spec : fieldTable()) {
        limits_.emplace(spec.name, spec.maxLength);
    }
}

std::size_t FieldLimits::of(std::string_view field) const {
    return limits_.find(fieldSpec(field).name)->second;
}

void FieldLimits::set(std::string_view field, std::size_t limit) {
    limits_.find(fieldSpec(field).name)->second = limit;
}

}  // namespace kalvor
