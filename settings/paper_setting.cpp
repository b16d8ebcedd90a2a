#include "paper_setting.h"

#include <QSettings>
#include <stdexcept>

#include "ini_file.h"
#include "qt_text.h"

namespace kalvor {

namespace {

constexpr const char* kKey = "Kertas/Lebar";  // in millimetres

constexpr check::Paper kPapers[]{check::kPaper58, check::kPaper80};

}  // namespace

check::Paper PaperSetting::load() const {
    const auto settings = settingsToRead(file_);
    const int millimetres = settings ? settings->value(kKey, 80).toInt() : 80;
    for (const check::Paper& paper : kPapers) {
        if (paper.millimetres == millimetres) {
            return paper;
        }
    }
    return check::kPaper80;
}

std::string PaperSetting::save(const check::Paper& paper) const {
    return saveSettings(file_, "Pilihan kertas", [&paper](QSettings& settings) {
        for (const check::Paper& known : kPapers) {
            if (known == paper) {
                settings.setValue(kKey, known.millimetres);
            }
        }
    });
}

}  // namespace kalvor
