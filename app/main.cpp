// Kalvor Produk: start-up. The application title is set, the window is
// created (printer list, Ulang page) over the build's set-up folder, then
// shown (default set-up and import file), and the event loop runs until the
// window has closed. Started with arguments, it prints from the command line
// instead, without a window, as kalvor-cli does.

#include <QDate>
#include <cstdlib>

#include "cli/command_line.h"
#include "parent_console.h"
#include "printing/printer.h"
#include "printing/system_spooler.h"
#include "settings/set_up_folder.h"
#include "ui/failure_report.h"
#include "ui/kalvor_application.h"
#include "ui/main.h"
#include "ui/qt_dialog_service.h"

int main(int argc, char** argv) {
    if (argc > 1) {
        kalvor::attachParentConsole();
        return kalvor::runCommandLine(argc, argv);
    }
    kalvor::KalvorApplication application(argc, argv);
    kalvor::QtDialogService dialogs;
    // Asked for before the window is built (once the application has set the
    // locale, which libcups reads): the spooler answers meanwhile.
    kalvor::Printer printer(kalvor::makeSystemSpooler());
    printer.readPrintersAhead();
    application.setFailureHandler([&dialogs](std::string_view failure) {
        kalvor::reportFailure(dialogs, failure, [] { std::_Exit(EXIT_FAILURE); });
    });

    kalvor::TFormMain FormMain(
        printer, dialogs, kalvor::setUpFolder(kalvor::builtLayout()),
        [] { return QDate::currentDate(); }, kalvor::makeStatusSpooler());
    dialogs.setParent(&FormMain);
    FormMain.show();
    return application.exec();
}
