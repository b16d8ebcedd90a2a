#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "mode_fields.h"

namespace kalvor {

// The label definition as printing and the definition file see it: the
// window's fields, read and written by name. The window implements it over
// its widgets; MemoryFields implements it in memory.
class LabelFields {
  public:
    virtual ~LabelFields() = default;

    // A choice field answers with the text of its selected entry.
    virtual std::string text(std::string_view field) const = 0;

    // Replaces a field's text without running any key filter. The text is cut
    // to the field's current limit in characters and upper-cased where the
    // field keeps capitals. A choice field selects the entry whose text equals
    // `text` exactly and otherwise stays as it is.
    virtual void setText(std::string_view field, std::string_view text) = 0;

    virtual std::size_t maxLength(std::string_view field) const = 0;
    virtual void setMaxLength(std::string_view field, std::size_t limit) = 0;

    // The alignment commands of the menu.
    virtual bool checked(std::string_view menu) const = 0;
    virtual void setChecked(std::string_view menu, bool on) = 0;

    virtual Page page() const = 0;
    virtual void showPage(Page page) = 0;
};

// The text a field holds after being set to `text` under `limit`.
std::string fittedFieldText(std::string_view field, std::string_view text, std::size_t limit);

}  // namespace kalvor
