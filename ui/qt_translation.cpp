#include "qt_translation.h"

#include "settings/translation.h"

namespace kalvor {

void installQtTranslation(QCoreApplication& application) {
    installTranslation(application, ":/i18n/qt_id.qm");
}

}  // namespace kalvor
