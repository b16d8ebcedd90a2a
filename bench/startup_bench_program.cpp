// One start of the program for startup_bench: the steps of app/main.cpp in
// their order (the application, the system's spooler and its printer list
// asked for, the window created with the status line's reader of its own,
// then shown), with the folder given as the
// executable's folder. Prints when the window is first painted, then ends
// with the moments its steps were done.

#include <QDate>
#include <cstdio>
#include <filesystem>

#include "first_paint.h"
#include "printing/printer.h"
#include "printing/system_spooler.h"
#include "ui/kalvor_application.h"
#include "ui/main.h"
#include "ui/qt_dialog_service.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: startup_bench_program FOLDER\n");
        return 2;
    }
    kalvor::bench::Steps steps;
    int qtArgc = 1;
    kalvor::KalvorApplication application(qtArgc, argv);
    steps.done();
    kalvor::QtDialogService dialogs;
    kalvor::Printer printer(kalvor::makeSystemSpooler());
    printer.readPrintersAhead();
    kalvor::TFormMain FormMain(
        printer, dialogs, std::filesystem::path(argv[1]), [] { return QDate::currentDate(); },
        kalvor::makeStatusSpooler());
    steps.done();
    dialogs.setParent(&FormMain);
    kalvor::bench::FirstPaint paint(&FormMain);
    FormMain.show();
    steps.done();
    const int result = application.exec();
    steps.print();
    return result;
}
