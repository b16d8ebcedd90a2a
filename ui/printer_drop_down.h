#pragma once

#include <QComboBox>
#include <functional>
#include <utility>

namespace kalvor {

// The printer drop-down. It says when the user is about to see its list, so
// that a printer list the spooler could not give is asked for again first.
class PrinterDropDown : public QComboBox {
  public:
    using QComboBox::QComboBox;

    void beforeShowingList(std::function<void()> action) { beforeShowing_ = std::move(action); }

    void showPopup() override {
        if (beforeShowing_) {
            beforeShowing_();
        }
        QComboBox::showPopup();
    }

  private:
    std::function<void()> beforeShowing_;
};

}  // namespace kalvor
