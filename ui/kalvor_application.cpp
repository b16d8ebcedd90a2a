#include "kalvor_application.h"

#include <QDir>
#include <QFontDatabase>
#include <QPixmap>
#include <cstdio>
#include <exception>

#include "definition/failure_text.h"
#include "failure_report.h"
#include "printing/preview/printer_font.h"
#include "qt_translation.h"
#include "settings/qt_text.h"

namespace kalvor {

KalvorApplication::KalvorApplication(int& argc, char** argv) : QApplication(argc, argv) {
    std::promise<QList<QImage>> iconPictures;
    iconPictures_ = iconPictures.get_future();
    preparing_ = std::jthread([pictures = std::move(iconPictures)]() mutable {
        try {
            QFontDatabase::families();
            pictures.set_value(programIconPictures());
        } catch (...) {
            pictures.set_exception(std::current_exception());
        }
        prepareFirstPreview();
    });
    setApplicationName(toQString(kApplicationTitle));
    installQtTranslation(*this);
}

void KalvorApplication::prepareFirstPreview() {
    try {
        preview::printerFont().drawPrintable();
    } catch (const std::exception&) {
        // The preview meets the same failure on the window's thread and
        // reports it there.
    }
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
        deliverFailure(failureText(failure));
    } catch (...) {
        deliverFailure("kegagalan yang tidak dikenal");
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
