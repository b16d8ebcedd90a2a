#include "painting_wait.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <exception>
#include <thread>

namespace kalvor {

namespace {

// Drops what the user does while a call waits; painting, timers and posted
// results pass.
class InputDropper : public QObject {
  public:
    InputDropper() { qApp->installEventFilter(this); }
    ~InputDropper() override { qApp->removeEventFilter(this); }

    InputDropper(const InputDropper&) = delete;
    InputDropper& operator=(const InputDropper&) = delete;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::Close:
                return true;
            default:
                return false;
        }
    }
};

}  // namespace

void waitPainting(const std::function<void()>& call) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr ||
        QThread::currentThread() != qApp->thread()) {
        call();
        return;
    }
    std::exception_ptr failure;
    QEventLoop loop;
    const InputDropper dropper;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Queued: the quit reaches the loop once it runs, however soon the call
    // returns.
    std::thread worker([&] {
        try {
            call();
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    QApplication::restoreOverrideCursor();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace kalvor
