#pragma once

#include <QAction>
#include <QMainWindow>
#include <QPushButton>
#include <map>
#include <string_view>

#include "widget_fields.h"

namespace kalvor {

class PreviewBand;
class PrinterDropDown;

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
// band and menu into `window`. Connects nothing; the status line, which
// needs the printer, is the window's to make.
MainWidgets buildMainWindow(QMainWindow& window);

}  // namespace kalvor
