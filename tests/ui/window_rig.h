#pragma once

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "fake_spooler.h"
#include "printing/printer.h"
#include "scripted_dialogs.h"
#include "ui/main.h"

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
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    std::string readFile(const char* name) const {
        std::ifstream in(file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TFormMain& start() {
        window = std::make_unique<TFormMain>(*printer, dialogs, folder(), [this] { return today; });
        window->show();
        return *window;
    }

    static std::filesystem::path toFolder(const QString& path) {
        return std::filesystem::path(path.toStdU16String());
    }

    QTemporaryDir dir;
    std::shared_ptr<SpoolerLog> log = std::make_shared<SpoolerLog>();
    std::unique_ptr<Printer> printer;
    ScriptedDialogs dialogs;
    QDate today{2026, 12, 15};
    std::unique_ptr<TFormMain> window;
};

// Bytes written as hexadecimal pairs: "1B 61 00".
inline std::string hex(std::string_view pairs) {
    std::istringstream in{std::string(pairs)};
    std::string result;
    for (std::string pair; in >> pair;) {
        result.push_back(static_cast<char>(std::stoi(pair, nullptr, 16)));
    }
    return result;
}

// The default definition file a fresh installation writes.
inline std::string defaultDefinitionFile() {
    return "ULANG\r\nEAN 13\r\n8995232700427\r\n41\r\n5\r\n1\r\nTOLVAN SOFTWARE\r\nURUT\r\n"
           "Code 39\r\n100010\r\n41\r\n5\r\n1\r\nTOLVAN SOFTWARE\r\n0\r\n0\r\n\r\n\r\n\r\n\r\n"
           "\r\n\r\n1\r\n\r\n\r\n";
}

// The job of the default set-up on the Ulang page: five labels.
inline std::string defaultUlangJob() {
    std::string label = "TOLVAN SOFTWARE\r\n" + hex("1B 61 00 1D 68 29 1D 48 32 1D 6B 02") +
                        "8995232700427" + hex("00 1B 61 00 0D 0A");
    std::string job;
    for (int i = 0; i < 5; ++i) {
        job += label;
    }
    return job;
}

}  // namespace kalvor::testing
