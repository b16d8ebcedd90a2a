#pragma once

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

    // A list that could not be read at start is asked for again when the
    // user prints or opens the drop-down, so that a spooler that came back
    // is found. A name the user typed meanwhile stays in the drop-down.
    void readAgain();

    // Selects the printer the drop-down names when its entry is not the
    // selected one.
    void apply();

    // Tells the status line which printer the drop-down shows while it is
    // not the selected one.
    void showChoice();

  private:
    void showOutcome();
    int cmbPrinterSelectedIndex() const;

    Printer& printer_;
    PrinterDropDown& cmbPrinter_;
    StatusLine& statusLine_;
};

}  // namespace kalvor
