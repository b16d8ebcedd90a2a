#include "kalvor_application.h"

#include <QDir>
#include <QFontDatabase>
#include <QPixmap>
#include <cstdio>
#include <exception>

#include "failure_report.h"
#include "qt_translation.h"
#include "settings/qt_text.h"

namespace kalvor {

KalvorApplication::KalvorApplication(int& argc, char** argv)
    : QApplication(argc, argv), iconPictures_(std::async(std::launch::async, [] {
          QFontDatabase::families();
          return programIconPictures();
      })) {
    setApplicationName(toQString(kApplicationTitle));
    installQtTranslation(*this);
}

QList<QImage> KalvorApplication::programIconPictures() {
    QList<QImage> pictures;
    const QDir sizes(":/icons");
    for (const QString& size : sizes.entryList(QDir::Dirs)) {
        // In the screen's own format, so that making the window's pixmaps
        // converts nothing while the window waits to be shown.
        pictures.append(QImage(sizes.filePath(size + "/kalvor.png"))
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    return pictures;
}

void KalvorApplication::setProgramIcon() {
    QIcon icon;
    for (const QImage& picture : iconPictures_.get()) {
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    setWindowIcon(icon);
}

bool KalvorApplication::notify(QObject* receiver, QEvent* event) {
    // A window is shown before it is mapped: the icon it carries is set by
    // then, so the desktop never sees the window without it.
    if (event->type() == QEvent::Show && iconPictures_.valid()) {
        setProgramIcon();
    }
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
