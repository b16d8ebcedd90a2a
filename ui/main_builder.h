#pragma once

#include <QAction>
#include <QMainWindow>
#include <QPushButton>
#include <map>
#include <memory>
#include <string_view>

#include "printing/printer.h"
#include "printing/spooler_backend.h"
#include "widget_fields.h"

namespace kalvor {

class PreviewBand;
class PrinterDropDown;
class StatusLine;

// The main window's widgets, made once from the layout table
// (main_layout.h); each carries its object name from there.
struct MainWidgets {
    FieldWidgets fields;
    PrinterDropDown* cmbPrinter = nullptr;
    QPushButton* bbtnCetakUlang = nullptr;
    QPushButton* bbtnCetakUrut = nullptr;
    PreviewBand* band = nullptr;
    std::map<std::string_view, QAction*, std::less<>> commands;  // the menu's, by name
};

// Builds the window's frame, client area, pages, printer drop-down, preview
// band and menu into `window`. Connects nothing.
MainWidgets buildMainWindow(QMainWindow& window);

// The status line at its place in the window's client area.
StatusLine* buildStatusLine(QMainWindow& window, Printer& printer,
                            std::unique_ptr<SpoolerBackend> reader);

}  // namespace kalvor
