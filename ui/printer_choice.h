#pragma once

#include <functional>
#include <utility>

#include "printer_drop_down.h"
#include "printing/printer.h"
#include "status_line.h"

namespace kalvor {

// The printer drop-down over the printer object. The buttons print on the
// selected printer, which is the first of the list until the "Cetak" menu
// command applies what the drop-down shows; the status line says when the
// two differ.
class PrinterChoice {
  public:
    PrinterChoice(Printer& printer, PrinterDropDown& cmbPrinter, StatusLine& statusLine);

    // Empties the drop-down's text and fills its list with the printers,
    // selecting the first. A list the spooler could not give leaves it
    // empty, as no printer does; the printer object keeps the reason for
    // the first print.
    void fill();

    // The list is read again when the user prints or opens the drop-down,
    // and when the status line's reads find it changed, so that a spooler
    // that came back or a printer added since is found. The drop-down keeps
    // what it showed, also a name the user typed.
    void readAgain();
    // Only a list that could not be read, as every print asks for it.
    void readIfUnread();

    // Runs after every change of the printer the buttons print on.
    void whenSelectionChanges(std::function<void()> changed) { changed_ = std::move(changed); }

    // Selects the printer the drop-down names when its entry is not the
    // selected one.
    void apply();

    // Tells the status line which printer the drop-down shows while it is
    // not the selected one.
    void showChoice();

  private:
    // The new list in the drop-down, which keeps what it showed.
    void refill(const QString& shown, const std::string& selected);
    void showOutcome(const std::string& selectedBefore);
    int cmbPrinterSelectedIndex() const;

    Printer& printer_;
    PrinterDropDown& cmbPrinter_;
    StatusLine& statusLine_;
    std::function<void()> changed_;
};

}  // namespace kalvor
