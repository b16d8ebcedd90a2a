#pragma once

#include <QLineEdit>
#include <QValidator>
#include <functional>

#include "input_rules.h"

namespace kalvor {

// Applies a field's key filter and length limit to every edit of a line edit:
// typing, pasting and dropping alike. Text set by the program (a loaded
// definition) does not pass through it.
class FieldValidator : public QValidator {
    Q_OBJECT
  public:
    FieldValidator(QLineEdit* edit, KeyFilter filter, std::function<std::size_t()> limit);

    State validate(QString& input, int& pos) const override;

    // Text the program sets is taken as it is: call before setting it.
    void acceptProgramText(const QString& text) { accepted_ = text; }

  private:
    // The text before the edit being validated: the line edit already holds
    // the edited text when it asks.
    QString accepted_;
    KeyFilter filter_;
    std::function<std::size_t()> limit_;
};

}  // namespace kalvor
