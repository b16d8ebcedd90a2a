#include "label_fields.h"

#include "ascii_case.h"
#include "field_table.h"
#include "utf8_text.h"

namespace kalvor {

std::string fittedFieldText(std::string_view field, std::string_view text, std::size_t limit) {
    const std::string cut = cutToCodePoints(text, limit);
    return fieldSpec(field).upperCase ? upperAscii(cut) : cut;
}

}  // namespace kalvor
