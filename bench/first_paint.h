#pragma once

// The moment a start-up benchmark's window is first painted, as the
// monotonic clock that its driver reads too.

#include <time.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace kalvor::bench {

inline long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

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
