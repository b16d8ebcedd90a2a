#include "paper_setting.h"

#include <QSettings>
#include <stdexcept>

#include "qt_text.h"

namespace kalvor {

namespace {

constexpr const char* kKey = "Kertas/Lebar";  // in millimetres

constexpr check::Paper kPapers[]{check::kPaper58, check::kPaper80};

QString fileName(const std::filesystem::path& file) {
    return QString::fromStdU16String(file.u16string());
}

}  // namespace

check::Paper PaperSetting::load() const {
    const QSettings settings(fileName(file_), QSettings::IniFormat);
    const int millimetres = settings.value(kKey, 80).toInt();
    for (const check::Paper& paper : kPapers) {
        if (paper.millimetres == millimetres) {
            return paper;
        }
    }
    return check::kPaper80;
}

void PaperSetting::save(const check::Paper& paper) const {
    QSettings settings(fileName(file_), QSettings::IniFormat);
    for (const check::Paper& known : kPapers) {
        if (known == paper) {
            settings.setValue(kKey, known.millimetres);
        }
    }
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        throw std::runtime_error("Pilihan kertas tidak dapat disimpan ke " +
                                 toUtf8(fileName(file_)));
    }
}

}  // namespace kalvor
