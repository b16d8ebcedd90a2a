// How much later the program's window appears than a bare Qt window: the
// same fixed size, a menu of the same commands, two tabs and 22 edit boxes,
// nothing else. Every start is a process of its own, the two in turn, on the
// offscreen platform: the program as startup_bench_program starts it (as
// app/main.cpp does, with the system's spooler and a folder of its own for
// defcfg.str, made by a first start that is not counted), the bare window as
// this program run with "bare". A start counts from the moment its process is
// started to the window's first paint.
//
//   startup_bench [ROUNDS]   the two side by side, and their ratio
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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

int startBare(int argc, char** argv) {
    QApplication application(argc, argv);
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
    kalvor::bench::FirstPaint paint(&window);
    window.show();
    return application.exec();
}

struct Start {
    double ms = 0;
    std::string output;
};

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
    Start start;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        start.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long painted = 0;
    const auto at = start.output.find("painted ");
    if (at == std::string::npos ||
        std::sscanf(start.output.c_str() + at, "painted %lld", &painted) != 1) {
        std::fprintf(stderr, "%s did not paint:\n%s\n", program.c_str(), start.output.c_str());
        std::exit(1);
    }
    start.ms = (painted - started) / 1e6;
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
    std::vector<double> program;
    std::vector<double> bare;
    std::string lastSteps;
    for (int i = 0; i < rounds; ++i) {
        const Start p = timedStart(kalvor, path);
        program.push_back(p.ms);
        lastSteps = p.output.substr(p.output.find("steps"));
        bare.push_back(timedStart(bareWindow, "bare").ms);
    }
    const double p = median(program);
    const double b = median(bare);
    std::printf("start to first paint, median of %d, offscreen:\n", rounds);
    std::printf("  bare Qt window  %7.1f ms\n", b);
    std::printf("  Kalvor Produk   %7.1f ms\n", p);
    std::printf("  ratio           %7.2f\n", p / b);
    std::printf("last program start, %s", lastSteps.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "bare") {
        return startBare(1, argv);
    }
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    return compare(rounds > 0 ? rounds : 15);
}
