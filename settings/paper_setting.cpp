#include "paper_setting.h"

#include <QSettings>
#include <stdexcept>

#include "qt_text.h"

namespace kalvor {

namespace {

constexpr const char* kKey = "Kertas/Lebar";  // in millimetres

struct NamedPaper {
    int millimetres;
    check::Paper paper;
};

constexpr NamedPaper kPapers[]{{58, check::kPaper58}, {80, check::kPaper80}};

QString fileName(const std::filesystem::path& file) {
    return QString::fromStdU16String(file.u16string());
}

}  // namespace

check::Paper PaperSetting::load() const {
    const QSettings settings(fileName(file_), QSettings::IniFormat);
    const int millimetres = settings.value(kKey, 80).toInt();
    for (const NamedPaper& named : kPapers) {
        if (named.millimetres == millimetres) {
            return named.paper;
        }
    }
    return check::kPaper80;
}

void PaperSetting::save(const check::Paper& paper) const {
    QSettings settings(fileName(file_), QSettings::IniFormat);
    for (const NamedPaper& named : kPapers) {
        if (named.paper == paper) {
            settings.setValue(kKey, named.millimetres);
        }
    }
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        throw std::runtime_error("Pilihan kertas tidak dapat disimpan ke " +
                                 toUtf8(fileName(file_)));
    }
}

}  // namespace kalvor
