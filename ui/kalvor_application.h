#pragma once

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QList>
#include <functional>
#include <future>
#include <string_view>
#include <thread>

namespace kalvor {

// The application object and its general error report. The window hands
// every failure of a command to deliverFailure(); notify() catches whatever
// still escapes an event. Either way the failure handler shows it and the
// event loop goes on.
class KalvorApplication : public QApplication {
    Q_OBJECT
  public:
    using FailureHandler = std::function<void(std::string_view failure)>;

    // Sets the program's icon on every window and dialog. While the first
    // window is built, a thread of its own reads the system's fonts (which
    // the first caption measured would otherwise wait for), decodes the
    // icon's pictures, then draws the printer's font for the first preview;
    // the window waits for the icon as it is shown, before it reaches the
    // screen. One thread, not one each: on a machine of two cores a second
    // competed with the window's own building.
    KalvorApplication(int& argc, char** argv);

    void setFailureHandler(FailureHandler handler) { failureHandler_ = std::move(handler); }

    bool notify(QObject* receiver, QEvent* event) override;

    // Reports a failure through the running application's handler.
    static void deliverFailure(std::string_view failure);

  private:
    // Every size of the program's icon, the one the package installs; none
    // in a build without the icon's resources.
    static QList<QImage> programIconPictures();
    // Font A's printable characters, the cells an ESC/POS label shows.
    static void prepareFirstPreview();
    void setProgramIcon();

    FailureHandler failureHandler_;
    std::future<QList<QImage>> iconPictures_;
    // Declared last, so that it is joined before what it fills is gone.
    std::jthread preparing_;
};

}  // namespace kalvor
