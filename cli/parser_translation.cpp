#include "parser_translation.h"

#include "settings/translation.h"

namespace kalvor {

void installParserTranslation(QCoreApplication& application) {
    installTranslation(application, ":/i18n/command_line_id.qm");
}

}  // namespace kalvor
