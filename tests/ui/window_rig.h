#pragma once

#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "printing/printer.h"
#include "scripted_dialogs.h"
#include "tests/support/default_set_up.h"
#include "tests/support/fake_spooler.h"
#include "tests/support/file_bytes.h"
#include "ui/main.h"
#include "ui/status_poller.h"

namespace kalvor::testing {

// A main window over a fake spooler, scripted dialogs and a folder of its
// own standing in for the executable's folder.
struct WindowRig {
    explicit WindowRig(std::vector<std::string> printers = {"Label", "Office"}) {
        log->printers = std::move(printers);
        printer = std::make_unique<Printer>(std::make_unique<FakeSpooler>(log));
    }

    std::filesystem::path folder() const { return toFolder(dir.path()); }
    std::filesystem::path file(const char* name) const { return folder() / name; }

    void writeFile(const char* name, const std::string& bytes) const {
        testing::writeFile(file(name), bytes);
    }
    std::string readFile(const char* name) const { return testing::readFile(file(name)); }

    TFormMain& start() {
        window = std::make_unique<TFormMain>(
            *printer, dialogs, folder(), [this] { return today; },
            std::make_unique<FakeSpooler>(log, status));
        if (polling) {
            window->findChild<StatusPoller*>()->setIntervals(*polling);
        }
        window->show();
        return *window;
    }

    static std::filesystem::path toFolder(const QString& path) {
        return std::filesystem::path(path.toStdU16String());
    }

    QTemporaryDir dir;
    std::shared_ptr<SpoolerLog> log = std::make_shared<SpoolerLog>();
    // What the window's status reader is told.
    std::shared_ptr<StatusScript> status = std::make_shared<StatusScript>();
    // The status line's intervals when not the program's own.
    std::optional<StatusPoller::Intervals> polling;
    std::unique_ptr<Printer> printer;
    ScriptedDialogs dialogs;
    QDate today{2026, 12, 15};
    std::unique_ptr<TFormMain> window;
};

}  // namespace kalvor::testing
