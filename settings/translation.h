#pragma once

#include <QCoreApplication>
#include <QString>

namespace kalvor {

// Installs the compiled translation `compiled` (a resource path such as
// ":/i18n/qt_id.qm") whatever the system's language: the programs speak
// Indonesian in every locale. Throws std::runtime_error when it is missing.
void installTranslation(QCoreApplication& application, const QString& compiled);

}  // namespace kalvor
