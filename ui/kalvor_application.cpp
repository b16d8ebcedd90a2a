#include "kalvor_application.h"

#include <QDir>
#include <cstdio>
#include <exception>

#include "failure_report.h"
#include "qt_translation.h"
#include "settings/qt_text.h"

namespace kalvor {

KalvorApplication::KalvorApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(toQString(kApplicationTitle));
    installQtTranslation(*this);
    setWindowIcon(programIcon());
}

// Every size of the icon the resources hold; none in a build without them.
QIcon KalvorApplication::programIcon() {
    QIcon icon;
    const QDir sizes(":/icons");
    for (const QString& size : sizes.entryList(QDir::Dirs)) {
        icon.addFile(sizes.filePath(size + "/kalvor.png"));
    }
    return icon;
}

bool KalvorApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        deliverFailure(failure.what());
    } catch (...) {
        deliverFailure("Unknown failure");
    }
    return false;
}

void KalvorApplication::deliverFailure(std::string_view failure) {
    auto* application = qobject_cast<KalvorApplication*>(QCoreApplication::instance());
    if (application != nullptr && application->failureHandler_) {
        application->failureHandler_(failure);
    } else {
        std::fprintf(stderr, "Kalvor: %.*s\n", static_cast<int>(failure.size()), failure.data());
    }
}

}  // namespace kalvor
