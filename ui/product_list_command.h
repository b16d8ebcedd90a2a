#pragma once

#include <QWidget>
#include <filesystem>

#include "definition/label_fields.h"
#include "dialog_service.h"
#include "printing/printer.h"
#include "printing/profile/printer_profile.h"

namespace kalvor {

// The file dialog of the command.
inline const FileDialogSpec kProductListFile{"Daftar Produk", "*.csv *.xlsx *.ods", "csv", ""};

// "Cetak Daftar Produk...": the user picks a product list (CSV, or a
// workbook's sheet: the first with a code heading, the user may pick
// another); it is read with the columns kept in `settingsFile` for its
// headings (else as the headings table reads them), checked against the
// Ulang page for the printer's `profile`, shown, and the ticked rows print as
// one job in its language once the user confirms; columns the user was asked
// for are kept for the next list with the same headings. A list that cannot
// be read, or ticked rows of more labels than one job holds, are reported
// with one "Error" message and print nothing. Printing failures reach the
// caller.
void PrintProductListCommand(const LabelFields& page, const PrinterProfile& profile,
                             Printer& printer, DialogService& dialogs,
                             const std::filesystem::path& settingsFile, QWidget* parent);

}  // namespace kalvor
