// How much later the program's window appears than a bare Qt window: the
// same fixed size, a menu of the same commands, two tabs and 22 edit boxes,
// nothing else. Every start is a process of its own, the two in turn, on the
// offscreen platform: the program as startup_bench_program starts it (as
// app/main.cpp does, with the system's spooler and a folder of its own for
// defcfg.str, made by a first start that is not counted), the bare window as
// this program run with "bare". A start counts from the moment its process is
// started to the window's first paint; the medians of its steps on the way
// show where the time goes (before main(): loading the shared libraries).
//
//   startup_bench [ROUNDS]   the two side by side, step by step, and their ratio
//   startup_bench bare       one start of the bare window

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "first_paint.h"
#include "ui/main_layout.h"

extern char** environ;

namespace {

void addEdits(QWidget* page, int count) {
    for (int i = 0; i < count; ++i) {
        (new QLineEdit(page))->setGeometry(67, 24 * (i + 1), 205, 23);
    }
}

int startBare(int argc, char** argv, kalvor::bench::Steps& steps) {
    QApplication application(argc, argv);
    steps.done();
    QMainWindow window;
    window.setWindowTitle("Kalvor Produk");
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
    auto* client = new QWidget(&window);
    client->setFixedSize(kalvor::kClientSize);
    window.setCentralWidget(client);
    auto* tabs = new QTabWidget(client);
    tabs->setGeometry(24, 80, 296, 328);
    for (const char* name : {"Ulang", "Urut"}) {
        auto* page = new QWidget(tabs);
        addEdits(page, 11);
        tabs->addTab(page, name);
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

int compare(int rounds) {
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        std::perror("readlink");
        return 1;
    }
    self[length] = '\0';
    const std::string bareWindow = self;
    const std::string kalvor =
        std::filesystem::path(self).replace_filename("startup_bench_program").string();
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString();
    // Not counted: the first start creates defcfg.str; caches warm up.
    timedStart(kalvor, path);
    timedStart(bareWindow, "bare");
    // Each step's times over the rounds.
    std::array<std::vector<double>, kSteps.size()> program;
    std::array<std::vector<double>, kSteps.size()> bare;
    for (int i = 0; i < rounds; ++i) {
        const Start p = timedStart(kalvor, path);
        const Start b = timedStart(bareWindow, "bare");
        for (std::size_t step = 0; step < kSteps.size(); ++step) {
            program[step].push_back(p[step]);
            bare[step].push_back(b[step]);
        }
    }
    std::printf("ms from the process's start, median of %d starts, offscreen:\n", rounds);
    std::printf("  %-18s %14s %14s\n", "", "bare Qt window", "Kalvor Produk");
    for (std::size_t step = 0; step < kSteps.size(); ++step) {
        std::printf("  %-18s %14.1f %14.1f\n", kSteps[step], median(bare[step]),
                    median(program[step]));
    }
    std::printf("  ratio %42.2f\n", median(program.back()) / median(bare.back()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "bare") {
        kalvor::bench::Steps steps;
        return startBare(1, argv, steps);
    }
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    return compare(rounds > 0 ? rounds : 15);
}
