#include "fields_copy.h"

#include "field_table.h"

namespace kalvor {

// Limits first, so that no text is cut by the copy's initial limits.
MemoryFields copyFields(const LabelFields& fields) {
    MemoryFields copy;
    for (const FieldSpec& entry : fieldTable()) {
        copy.setMaxLength(entry.name, fields.maxLength(entry.name));
    }
    for (const FieldSpec& entry : fieldTable()) {
        copy.setText(entry.name, fields.text(entry.name));
    }
    for (std::string_view item : {menu::MenuRataKiri, menu::MenuRataTengah}) {
        copy.setChecked(item, fields.checked(item));
    }
    copy.showPage(fields.page());
    return copy;
}

}  // namespace kalvor
