// How much the preview band costs while typing: the time from a keystroke in
// the code field to the band redrawn, over 1000 keystrokes, against the same
// keystrokes with the preview turned off. Runs on the offscreen platform.

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

#include "printing/memory_spooler.h"
#include "printing/printer.h"
#include "ui/kalvor_application.h"
#include "ui/main.h"
#include "ui/preview_band.h"
#include "ui/qt_dialog_service.h"

namespace {

constexpr int kKeystrokes = 1000;

struct Figures {
    double mean;
    double median;
    double p99;
    double worst;
};

Figures figures(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const double sum = std::accumulate(ms.begin(), ms.end(), 0.0);
    return {sum / ms.size(), ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back()};
}

// Alternates a digit and Backspace so that the code keeps its length; each
// counts as one keystroke. The band is repainted at once, as the next frame
// would.
std::vector<double> typeInto(kalvor::TFormMain& window) {
    auto* code = window.findChild<QLineEdit*>("edkode");
    auto* band = window.findChild<kalvor::PreviewBand*>("PreviewBand");
    code->setFocus();
    code->end(false);
    code->backspace();
    std::vector<double> ms;
    QElapsedTimer timer;
    for (int i = 0; i < kKeystrokes; ++i) {
        timer.start();
        if (i % 2 == 0) {
            QTest::keyClick(code, static_cast<char>('0' + (i / 2) % 10));
        } else {
            QTest::keyClick(code, Qt::Key_Backspace);
        }
        band->repaint();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    return ms;
}

void report(const char* what, const Figures& f) {
    std::printf("%-28s mean %7.3f ms  median %7.3f ms  p99 %7.3f ms  worst %7.3f ms\n", what,
                f.mean, f.median, f.p99, f.worst);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    kalvor::KalvorApplication application(argc, argv);
    QTemporaryDir folder;
    kalvor::QtDialogService dialogs;
    kalvor::Printer printer(std::make_unique<kalvor::MemorySpooler>());
    kalvor::TFormMain window(printer, dialogs,
                             std::filesystem::path(folder.path().toStdU16String()),
                             [] { return QDate::currentDate(); });
    window.show();

    typeInto(window);  // warm-up: fonts, caches
    const Figures with = figures(typeInto(window));
    window.setPreviewEnabled(false);
    const Figures without = figures(typeInto(window));

    std::printf("%d keystrokes in edkode, each followed by a repaint of the band\n", kKeystrokes);
    report("with the preview", with);
    report("without the preview", without);
    std::printf("preview cost per keystroke   %7.3f ms (a frame is 16.7 ms)\n",
                with.mean - without.mean);
    return 0;
}
