// How much the preview band costs while typing: the time from a keystroke in
// the code field to the band redrawn, over 1000 keystrokes, against the same
// keystrokes with the preview turned off. Then how long the whole-job window
// takes from the double click to its first paint, for the default set-up
// printing 999 labels and for the largest run (Code 39 of 25 characters,
// height 255, module width 1, spacing 2). Runs on the offscreen platform.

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
#include "ui/job_preview_window.h"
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

constexpr int kOpenings = 20;

// Counts the first paint of the job window's paper.
class FirstPaint : public QObject {
  public:
    bool painted = false;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted = true;
        }
        return false;
    }
};

// Double click on the band until the paper of the new window has painted.
std::vector<double> openWholeJob(kalvor::TFormMain& window) {
    auto* band = window.findChild<kalvor::PreviewBand*>("PreviewBand");
    std::vector<double> ms;
    QElapsedTimer timer;
    for (int i = 0; i < kOpenings; ++i) {
        timer.start();
        QTest::mouseDClick(band, Qt::LeftButton);
        auto* job = window.findChild<kalvor::JobPreviewWindow*>("JobPreviewWindow");
        FirstPaint paint;
        job->paperView()->viewport()->installEventFilter(&paint);
        while (!paint.painted) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        ms.push_back(timer.nsecsElapsed() / 1e6);
        job->paperView()->viewport()->removeEventFilter(&paint);
        delete job;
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

    window.setPreviewEnabled(true);
    window.fields().setText("edjml", "999");
    const Figures defaultRun = figures(openWholeJob(window));
    window.fields().setText("cbxtipe", "Code 39");
    window.fields().setMaxLength("edkode", 25);
    window.fields().setText("edkode", "KALVORPRODUK-1234567890AB");
    window.fields().setText("edtinggi", "255");
    window.fields().setText("edLebar", "1");
    window.fields().setText("edSpasi", "2");
    const Figures largestRun = figures(openWholeJob(window));
    std::printf("\nwhole-job window, double click to first paint, %d openings each\n", kOpenings);
    report("default set-up, 999 labels", defaultRun);
    report("largest run, 999 labels", largestRun);
    return 0;
}
