#pragma once

#include <QCoreApplication>

namespace kalvor {

// Qt's own texts in Indonesian: the buttons of message boxes, the file
// dialogs, the edit boxes' context menu, the scroll bars. Qt ships no
// Indonesian translation, so the program brings its own (translations/
// qt_id.ts, compiled into the resources). Installed whatever the system's
// language: the window is Indonesian in every locale. Throws
// std::runtime_error when the compiled translation is missing.
void installQtTranslation(QCoreApplication& application);

}  // namespace kalvor
