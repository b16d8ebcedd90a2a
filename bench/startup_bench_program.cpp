// One start of the program for startup_bench: the steps of app/main.cpp in
// their order (the system's spooler, the window created with the status
// line's reader of its own, then shown), with the folder given as the
// executable's folder, each step timed on the way.
// Prints when the window is first painted, then ends.

#include <QDate>
#include <QElapsedTimer>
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
    QElapsedTimer steps;
    steps.start();
    int qtArgc = 1;
    kalvor::KalvorApplication application(qtArgc, argv);
    const double app = steps.nsecsElapsed() / 1e6;
    kalvor::QtDialogService dialogs;
    kalvor::Printer printer(kalvor::makeSystemSpooler());
    kalvor::TFormMain FormMain(
        printer, dialogs, std::filesystem::path(argv[1]), [] { return QDate::currentDate(); },
        kalvor::makeStatusSpooler());
    const double created = steps.nsecsElapsed() / 1e6;
    dialogs.setParent(&FormMain);
    kalvor::bench::FirstPaint paint(&FormMain);
    FormMain.show();
    const double shown = steps.nsecsElapsed() / 1e6;
    const int result = application.exec();
    std::printf("steps: application %.1f, window created %.1f, shown %.1f, painted %.1f ms\n", app,
                created, shown, steps.nsecsElapsed() / 1e6);
    return result;
}
