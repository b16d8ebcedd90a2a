#include "field_validator.h"

namespace kalvor {

FieldValidator::FieldValidator(QLineEdit* edit, KeyFilter filter,
                               std::function<std::size_t()> limit)
    : QValidator(edit), edit_(edit), filter_(std::move(filter)), limit_(std::move(limit)) {}

QValidator::State FieldValidator::validate(QString& input, int& pos) const {
    if (input == edit_->text()) {
        return Acceptable;
    }
    const FieldEdit edit = filteredEdit(edit_->text(), input, filter_, limit_());
    input = edit.text;
    pos = edit.cursor;
    return Acceptable;
}

}  // namespace kalvor
