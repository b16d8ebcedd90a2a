#pragma once

#include <QCoreApplication>

namespace kalvor {

// The command-line parser's own texts in Indonesian ("Pemakaian:", "Opsi:",
// its help lines and errors), from translations/command_line_id.ts compiled
// into the resources. Installed before the parser's options are made: their
// help lines are translated then. Throws std::runtime_error when the
// compiled translation is missing.
void installParserTranslation(QCoreApplication& application);

}  // namespace kalvor
