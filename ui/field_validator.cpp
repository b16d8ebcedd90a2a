#include "field_validator.h"

namespace kalvor {

FieldValidator::FieldValidator(QLineEdit* edit, KeyFilter filter,
                               std::function<std::size_t()> limit)
    : QValidator(edit),
      accepted_(edit->text()),
      filter_(std::move(filter)),
      limit_(std::move(limit)) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = text; });
}

QValidator::State FieldValidator::validate(QString& input, int& pos) const {
    if (input == accepted_) {
        return Acceptable;
    }
    const FieldEdit edit = filteredEdit(accepted_, input, filter_, limit_());
    input = edit.text;
    pos = edit.cursor;
    return Acceptable;
}

}  // namespace kalvor
