#pragma once

// The moments of a start-up benchmark's steps and of its window's first paint,
// on the monotonic clock that its driver reads too.

#include <time.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <vector>

namespace kalvor::bench {

inline long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// The moment main() began, then one for each step done. Printed as
// "steps MAIN STEP...", once the window has been painted.
class Steps {
  public:
    Steps() : moments_{monotonicNs()} {}
    void done() { moments_.push_back(monotonicNs()); }
    void print() const {
        std::printf("steps");
        for (long long moment : moments_) {
            std::printf(" %lld", moment);
        }
        std::printf("\n");
        std::fflush(stdout);
    }

  private:
    std::vector<long long> moments_;
};

// Ends the event loop at the window's first paint and says when that was.
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(QWidget* window) { window->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            std::printf("painted %lld\n", monotonicNs());
            std::fflush(stdout);
            // exit, not quit: quit would first ask the window to close.
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool painted_ = false;
};

}  // namespace kalvor::bench
