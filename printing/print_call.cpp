#include "print_call.h"

#include "definition/symbology.h"

namespace kalvor {

std::optional<PrintCall> printCallFor(const LabelFields& fields, Page page) {
    if (page == Page::None) {
        return std::nullopt;
    }
    const ModeFields& mode = modeFields(page);
    const Symbology* symbology = symbologyByName(fields.text(mode.symbology));
    if (symbology == nullptr) {
        return std::nullopt;
    }
    return PrintCall{std::string(symbology->codeWord), fields.text(mode.code),
                     fields.text(mode.height), fields.text(mode.width)};
}

}  // namespace kalvor
