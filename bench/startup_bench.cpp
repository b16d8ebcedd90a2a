// How much later the program's window appears than three Qt windows of the
// same fixed size and two tabs: a bare one with a menu of the window's first
// commands and 22 edit boxes; the same filling a printer drop-down like the
// program's through Qt's own print support (QPrinterInfo, which loads libcups
// too); and one of the program's own shape, the floor for this window: every
// caption, box, drop-down and button of its layout table at its place, the
// band's and the status line's places, all of its menu and its font, its
// printer drop-down filled through QPrinterInfo. Every start is a process of
// its own, the four in turn: the program as startup_bench_program starts it
// (as app/main.cpp does, with the system's spooler and a folder of its own
// for defcfg.str, made by a first start that is not counted), the Qt windows
// as this program run with "bare", "printers" or "shaped". A start counts
// from the moment its process is started to the window's first paint; the
// medians of its steps on the way show where the time goes (before main():
// loading the shared libraries).
//
// The printers are those of a private CUPS scheduler the benchmark starts
// with three raw queues, when CUPS is installed; the display is the one
// DISPLAY names (run it under xvfb-run), or Qt's offscreen platform without.
//
//   startup_bench [ROUNDS]   the four side by side, step by step, and the ratios
//   startup_bench bare       one start of the bare window
//   startup_bench printers   one start of the window with the printer drop-down
//   startup_bench shaped     one start of the window of the program's shape

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "definition/field_table.h"
#include "first_paint.h"
#include "tests/support/private_cups.h"
#include "ui/main_layout.h"

extern char** environ;

namespace {

void addEdits(QWidget* page, int count) {
    for (int i = 0; i < count; ++i) {
        (new QLineEdit(page))->setGeometry(67, 24 * (i + 1), 205, 23);
    }
}

// A page of the program's own controls at their places: the captions of
// its fields, edit boxes, drop-downs and its print button.
void addControls(QWidget* page, std::span<const kalvor::ControlPlace> places) {
    for (std::size_t i = 0; i < places.size(); ++i) {
        const kalvor::ControlPlace& place = places[i];
        QWidget* control = nullptr;
        if (place.name.starts_with("lbl")) {
            const std::string caption =
                std::string(kalvor::fieldSpec(places[i + 1].name).caption) + " :";
            control = new QLabel(QString::fromStdString(caption), page);
        } else if (place.name.starts_with("cbx")) {
            control = new QComboBox(page);
        } else if (place.name.starts_with("ed")) {
            control = new QLineEdit(page);
        } else {
            control =
                new QPushButton(QString::fromUtf8(place.caption.data(),
                                                  static_cast<qsizetype>(place.caption.size())),
                                page);
        }
        control->setGeometry(place.geometry);
    }
}

// The window's own font: an 11-pixel sans-serif.
void useTheProgramsFont(QMainWindow& window) {
    QFont font = window.font();
    font.setFamilies({"Segoe UI", "Liberation Sans", "Arial"});
    font.setPixelSize(11);
    window.setFont(font);
}

// The printers as Qt lists them, the default one chosen.
void addPrinters(QWidget* client) {
    auto* printers = new QComboBox(client);
    printers->setGeometry(72, 415, 248, 23);
    printers->addItems(QPrinterInfo::availablePrinterNames());
    printers->setCurrentText(QPrinterInfo::defaultPrinterName());
}

// The Qt windows: the bare one and the one with printers as before, with
// edit boxes only; "shaped", the program's own shape (every caption, box and
// button at its place, the band's and the status line's places, the menu's
// commands, the window's font) with its printer drop-down filled by Qt.
enum class QtWindow { Bare, Printers, Shaped };

void addMenu(QMainWindow& window, QtWindow kind) {
    if (kind != QtWindow::Shaped) {
        QMenu* file = window.menuBar()->addMenu("File");
        for (const char* command : {"Buka", "Simpan", "Cetak", "-", "Mode Ulang", "Mode Urut", "-",
                                    "Rata Tengah", "Rata Kiri", "-", "Keluar"}) {
            if (std::string(command) == "-") {
                file->addSeparator();
            } else {
                file->addAction(command);
            }
        }
        window.menuBar()->addMenu("Bantuan")->addAction("Tentang Program");
        return;
    }
    QMenu* menu = nullptr;
    for (const kalvor::MenuPlace& entry : kalvor::menuPlaces()) {
        const QString caption =
            QString::fromUtf8(entry.caption.data(), static_cast<qsizetype>(entry.caption.size()));
        if (entry.kind == kalvor::MenuEntry::Menu) {
            menu = window.menuBar()->addMenu(caption);
        } else if (entry.kind == kalvor::MenuEntry::Separator) {
            menu->addSeparator();
        } else {
            menu->addAction(caption)->setCheckable(entry.kind == kalvor::MenuEntry::Mark);
        }
    }
}

void addShapedClient(QWidget* client) {
    for (const char* name : {"PreviewBand", "lblStatus"}) {
        (new QLabel(client))->setGeometry(kalvor::windowPlace(name).geometry);
    }
    const kalvor::ControlPlace& printer = kalvor::windowPlace("lblPrinter");
    (new QLabel(
         QString::fromUtf8(printer.caption.data(), static_cast<qsizetype>(printer.caption.size())),
         client))
        ->setGeometry(printer.geometry);
}

int startQtWindow(int argc, char** argv, QtWindow kind, kalvor::bench::Steps& steps) {
    QApplication application(argc, argv);
    steps.done();
    QMainWindow window;
    window.setWindowTitle("Kalvor Produk");
    if (kind == QtWindow::Shaped) {
        useTheProgramsFont(window);
    }
    addMenu(window, kind);
    auto* client = new QWidget(&window);
    client->setFixedSize(kalvor::kClientSize);
    window.setCentralWidget(client);
    auto* tabs = new QTabWidget(client);
    tabs->setGeometry(24, 80, 296, 328);
    for (const char* name : {"Ulang", "Urut"}) {
        auto* page = new QWidget(tabs);
        if (kind == QtWindow::Shaped) {
            addControls(
                page, name == std::string("Ulang") ? kalvor::ulangPlaces() : kalvor::urutPlaces());
        } else {
            addEdits(page, 11);
        }
        tabs->addTab(page, name);
    }
    if (kind == QtWindow::Shaped) {
        addShapedClient(client);
    }
    if (kind != QtWindow::Bare) {
        addPrinters(client);
    }
    window.setFixedSize(kalvor::kClientSize.width(),
                        kalvor::kClientSize.height() + window.menuBar()->sizeHint().height());
    steps.done();
    kalvor::bench::FirstPaint paint(&window);
    window.show();
    steps.done();
    const int result = application.exec();
    steps.print();
    return result;
}

// The moments of one start, in milliseconds from the process's start: main()
// begun, the application made, the window made, shown, first painted.
using Start = std::vector<double>;
constexpr std::array<const char*, 5> kSteps{"main() begun", "application made", "window made",
                                            "window shown", "first paint"};

// The numbers after `key` in `output`, as many as there are.
std::vector<long long> numbersAfter(const std::string& output, const std::string& key) {
    std::vector<long long> numbers;
    const auto at = output.find(key + " ");
    if (at == std::string::npos) {
        return numbers;
    }
    const auto end = output.find('\n', at);
    std::istringstream line(output.substr(at + key.size(), end - at - key.size()));
    for (long long number = 0; line >> number;) {
        numbers.push_back(number);
    }
    return numbers;
}

// Starts `program` with `argument` and waits for it to end.
Start timedStart(const std::string& program, const std::string& argument) {
    std::vector<std::string> args{program, argument};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const long long started = kalvor::bench::monotonicNs();
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::vector<long long> moments = numbersAfter(output, "steps");
    const std::vector<long long> painted = numbersAfter(output, "painted");
    if (painted.size() != 1 || moments.size() + 1 != kSteps.size()) {
        std::fprintf(stderr, "%s did not paint:\n%s\n", program.c_str(), output.c_str());
        std::exit(1);
    }
    moments.push_back(painted.front());
    Start start;
    for (long long moment : moments) {
        start.push_back((moment - started) / 1e6);
    }
    return start;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The printers a shop's computer lists: a scheduler of the run's own with
// three raw queues, one the default. None when CUPS is not installed; the
// machine's own scheduler, if any, then answers.
std::unique_ptr<kalvor::testing::PrivateCups> shopPrinters() {
    if (!kalvor::testing::PrivateCups::installed()) {
        std::printf("CUPS is not installed: the machine's own printers, if any\n");
        return nullptr;
    }
    auto cups = std::make_unique<kalvor::testing::PrivateCups>();
    for (const char* queue : {"Label", "Kasir", "Gudang"}) {
        cups->addRawQueue(queue, 9100);
    }
    cups->setDefault("Label");
    return cups;
}

struct Window {
    const char* name;
    std::string program;
    std::string argument;
    std::array<std::vector<double>, kSteps.size()> steps;
};

int compare(int rounds) {
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        std::perror("readlink");
        return 1;
    }
    self[length] = '\0';
    const auto printers = shopPrinters();
    QTemporaryDir folder;
    std::array<Window, 4> windows{
        Window{"bare Qt window", self, "bare", {}},
        Window{"Qt with printers", self, "printers", {}},
        Window{"Qt, same shape", self, "shaped", {}},
        Window{"Kalvor Produk",
               std::filesystem::path(self).replace_filename("startup_bench_program").string(),
               folder.path().toStdString(),
               {}},
    };
    // Not counted: the first start creates defcfg.str; caches warm up.
    for (const Window& window : windows) {
        timedStart(window.program, window.argument);
    }
    for (int i = 0; i < rounds; ++i) {
        for (Window& window : windows) {
            const Start start = timedStart(window.program, window.argument);
            for (std::size_t step = 0; step < kSteps.size(); ++step) {
                window.steps[step].push_back(start[step]);
            }
        }
    }
    std::printf("ms from the process's start, median of %d starts, %s:\n", rounds,
                std::getenv("QT_QPA_PLATFORM") != nullptr ? "offscreen" : "on the display");
    std::printf("  %-18s", "");
    for (const Window& window : windows) {
        std::printf(" %17s", window.name);
    }
    std::printf("\n");
    for (std::size_t step = 0; step < kSteps.size(); ++step) {
        std::printf("  %-18s", kSteps[step]);
        for (const Window& window : windows) {
            std::printf(" %17.1f", median(window.steps[step]));
        }
        std::printf("\n");
    }
    const double program = median(windows[3].steps.back());
    std::printf("  ratio to the bare Qt window          %6.2f\n",
                program / median(windows[0].steps.back()));
    std::printf("  ratio to the Qt window with printers %6.2f\n",
                program / median(windows[1].steps.back()));
    std::printf("  ratio to the Qt window of the same shape, with printers %6.2f\n",
                program / median(windows[2].steps.back()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "bare" || mode == "printers" || mode == "shaped") {
        kalvor::bench::Steps steps;
        const QtWindow kind = mode == "bare"       ? QtWindow::Bare
                              : mode == "printers" ? QtWindow::Printers
                                                   : QtWindow::Shaped;
        return startQtWindow(1, argv, kind, steps);
    }
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    return compare(rounds > 0 ? rounds : 15);
}
