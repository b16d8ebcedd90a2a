#include "printer_choice.h"

#include "printing/then_always.h"
#include "settings/qt_text.h"

namespace kalvor {

PrinterChoice::PrinterChoice(Printer& printer, PrinterDropDown& cmbPrinter, StatusLine& statusLine)
    : printer_(printer), cmbPrinter_(cmbPrinter), statusLine_(statusLine) {}

void PrinterChoice::fill() {
    cmbPrinter_.setEditText(QString());
    cmbPrinter_.clear();
    for (const std::string& name : printer_.Printers()) {
        cmbPrinter_.addItem(toQString(name));
    }
    if (cmbPrinter_.count() > 0) {
        cmbPrinter_.setCurrentIndex(0);
    }
}

void PrinterChoice::readAgain() {
    const QString shown = cmbPrinter_.currentText();
    const std::string selected = printer_.PrinterName();
    if (printer_.readPrintersAgain()) {
        refill(shown, selected);
    }
}

void PrinterChoice::readIfUnread() {
    const QString shown = cmbPrinter_.currentText();
    const std::string selected = printer_.PrinterName();
    if (printer_.retryPrinters()) {
        refill(shown, selected);
    }
}

void PrinterChoice::refill(const QString& shown, const std::string& selected) {
    fill();
    if (const int entry = cmbPrinter_.findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
        entry >= 0) {
        cmbPrinter_.setCurrentIndex(entry);
    } else if (!shown.isEmpty()) {
        cmbPrinter_.setEditText(shown);
    }
    showOutcome(selected);
}

// The status line shows the outcome, also of a selection that failed.
void PrinterChoice::apply() {
    readAgain();
    if (printer_.PrinterIndex() == cmbPrinterSelectedIndex()) {
        return;
    }
    const std::string selected = printer_.PrinterName();
    thenAlways([this] { printer_.SetPrinter(toUtf8(cmbPrinter_.currentText())); },
               [this, &selected] { showOutcome(selected); });
}

void PrinterChoice::showOutcome(const std::string& selectedBefore) {
    showChoice();
    statusLine_.readPrinter();
    if (changed_ && printer_.PrinterName() != selectedBefore) {
        changed_();
    }
}

void PrinterChoice::showChoice() {
    const bool differs = printer_.PrinterIndex() != cmbPrinterSelectedIndex();
    statusLine_.setChosen(differs ? toUtf8(cmbPrinter_.currentText()) : std::string());
}

// The user may have typed a name: the selected entry is the one the text
// names, as it stands.
int PrinterChoice::cmbPrinterSelectedIndex() const {
    const QString typed = cmbPrinter_.currentText();
    const int index = cmbPrinter_.currentIndex();
    if (index >= 0 && cmbPrinter_.itemText(index) == typed) {
        return index;
    }
    return cmbPrinter_.findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

}  // namespace kalvor
