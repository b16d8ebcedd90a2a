#pragma once

#include <QApplication>
#include <QIcon>
#include <functional>
#include <string_view>

namespace kalvor {

// The application object and its general error report. The window hands
// every failure of a command to deliverFailure(); notify() catches whatever
// still escapes an event. Either way the failure handler shows it and the
// event loop goes on.
class KalvorApplication : public QApplication {
    Q_OBJECT
  public:
    using FailureHandler = std::function<void(std::string_view failure)>;

    // Sets the program's icon on every window and dialog.
    KalvorApplication(int& argc, char** argv);

    // The program's icon, the one the package installs.
    static QIcon programIcon();

    void setFailureHandler(FailureHandler handler) { failureHandler_ = std::move(handler); }

    bool notify(QObject* receiver, QEvent* event) override;

    // Reports a failure through the running application's handler.
    static void deliverFailure(std::string_view failure);

  private:
    FailureHandler failureHandler_;
};

}  // namespace kalvor
