#include "qt_translation.h"

#include <QTranslator>
#include <stdexcept>

namespace kalvor {

void installQtTranslation(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    if (!translator->load(":/i18n/qt_id.qm")) {
        delete translator;
        throw std::runtime_error("The program's Indonesian translation is missing");
    }
    QCoreApplication::installTranslator(translator);
}

}  // namespace kalvor
