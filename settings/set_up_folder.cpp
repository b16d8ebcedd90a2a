#include "set_up_folder.h"

#include <QDir>
#include <QStandardPaths>

#include "definition/executable_folder.h"
#include "qt_text.h"

namespace kalvor {

namespace {

// The user's configuration folder for this program, through Qt, which
// follows each system's convention (XDG on Linux, the roaming profile on
// Windows).
QString userConfigFolder() {
#ifdef Q_OS_WIN
    // %APPDATA%\Kalvor: Qt's roaming folder of the application, named after
    // it ("Kalvor", set by KalvorApplication, with no organisation).
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/kalvor";
#endif
}

}  // namespace

SetUpLayout builtLayout() {
#if KALVOR_INSTALLED_LAYOUT
    return SetUpLayout::Installed;
#else
    return SetUpLayout::Portable;
#endif
}

std::string_view layoutName(SetUpLayout layout) {
    return layout == SetUpLayout::Installed ? "terpasang" : "portabel";
}

std::filesystem::path setUpFolder(SetUpLayout layout) {
    if (layout == SetUpLayout::Portable) {
        return executableFolder();
    }
    const QString folder = userConfigFolder();
    QDir().mkpath(folder);
    return toPath(folder);
}

}  // namespace kalvor
