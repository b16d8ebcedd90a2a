#include "translation.h"

#include <QTranslator>
#include <stdexcept>

namespace kalvor {

void installTranslation(QCoreApplication& application, const QString& compiled) {
    auto* translator = new QTranslator(&application);
    if (!translator->load(compiled)) {
        delete translator;
        throw std::runtime_error("The program's Indonesian translation " + compiled.toStdString() +
                                 " is missing");
    }
    QCoreApplication::installTranslator(translator);
}

}  // namespace kalvor
