#include "printer_profile_setting.h"

#include <QSettings>
#include <QStringList>
#include <stdexcept>

#include "definition/ascii_case.h"
#include "ini_file.h"
#include "paper_setting.h"
#include "qt_text.h"

namespace kalvor {

namespace {

struct StockName {
    StockKind kind;
    const char* word;
};

constexpr StockName kStockNames[]{
    {StockKind::Continuous, "kontinu"},
    {StockKind::Gap, "celah"},
    {StockKind::BlackMark, "tanda"},
};

constexpr auto kProfiles = "Profil";

// A printer name may hold '/', which QSettings reads as a group separator.
QString groupOf(std::string_view printerName) {
    const QByteArray name(printerName.data(), static_cast<qsizetype>(printerName.size()));
    return kProfiles + QString("/") + QString::fromLatin1(name.toPercentEncoding());
}

// The group kept for the printer: its own name's, else one of the same name
// but for letter case, as printers are chosen by name; empty for none.
QString keptGroup(QSettings& settings, std::string_view printerName) {
    if (settings.contains(groupOf(printerName) + "/Bahasa")) {
        return groupOf(printerName);
    }
    settings.beginGroup(kProfiles);
    const QStringList groups = settings.childGroups();
    settings.endGroup();
    for (const QString& group : groups) {
        const QByteArray name = QByteArray::fromPercentEncoding(group.toLatin1());
        if (equalIgnoringAsciiCase(name.toStdString(), printerName)) {
            return kProfiles + QString("/") + group;
        }
    }
    return {};
}

std::optional<StockKind> stockKind(const QString& word) {
    for (const StockName& name : kStockNames) {
        if (word == name.word) {
            return name.kind;
        }
    }
    return std::nullopt;
}

const char* stockWord(StockKind kind) {
    for (const StockName& name : kStockNames) {
        if (name.kind == kind) {
            return name.word;
        }
    }
    return kStockNames[0].word;
}

bool plausible(const PrinterProfile& profile) {
    const LabelStock& stock = profile.stock;
    const bool sizes =
        !stock.isLabels() || (stock.widthMm > 0 && stock.heightMm > 0 && stock.gapMm >= 0 &&
                              stock.columnGapMm >= 0 && stock.leftOffsetMm >= 0);
    return (profile.dpi == 203 || profile.dpi == 300) && stock.across >= 1 &&
           stock.across <= kMaxAcross && sizes &&
           offersCodePage(profile.language, profile.codePage) &&
           (!profile.pictureForm || offersPictureForm(profile.language));
}

}  // namespace

std::optional<PrinterProfile> PrinterProfileSetting::load(std::string_view printerName) const {
    const auto held = settingsToRead(file_);
    if (!held) {
        return std::nullopt;
    }
    QSettings& settings = *held;
    const QString group = keptGroup(settings, printerName);
    if (group.isEmpty()) {
        return std::nullopt;
    }
    settings.beginGroup(group);
    if (!settings.contains("Bahasa")) {
        return std::nullopt;
    }
    const auto language = languageByName(toUtf8(settings.value("Bahasa").toString()));
    const auto kind = stockKind(settings.value("Stok", "kontinu").toString());
    if (!language || !kind) {
        return std::nullopt;
    }
    PrinterProfile profile;
    profile.language = *language;
    profile.dpi = settings.value("Dpi", 203).toInt();
    LabelStock& stock = profile.stock;
    stock.kind = *kind;
    if (stock.isLabels()) {
        stock.widthMm = settings.value("Lebar").toDouble();
        stock.heightMm = settings.value("Tinggi").toDouble();
        stock.gapMm = settings.value("Celah", 2).toDouble();
        stock.across = settings.value("Kolom", 1).toInt();
        stock.columnGapMm = settings.value("CelahKolom", 0).toDouble();
    }
    stock.leftOffsetMm = settings.value("Geser", 0).toDouble();
    profile.feedToNextLabel = settings.value("UmpanLabel", false).toBool();
    profile.cutAtEnd = settings.value("Potong", false).toBool();
    const auto page = codePageByName(toUtf8(settings.value("KodeHalaman", "utf8").toString()));
    if (!page) {
        return std::nullopt;
    }
    profile.codePage = *page;
    profile.pictureForm = settings.value("Gambar", false).toBool();
    if (!plausible(profile)) {
        return std::nullopt;
    }
    return profile;
}

PrinterProfile PrinterProfileSetting::profileFor(std::string_view printerName) const {
    return profileOnPaper(load(printerName), PaperSetting(file_).load().millimetres);
}

std::string PrinterProfileSetting::save(std::string_view printerName,
                                        const PrinterProfile& profile) const {
    return saveSettings(file_, "Profil printer", [&](QSettings& settings) {
        // One profile a printer: one kept under the name in another letter
        // case is this one's.
        if (const QString kept = keptGroup(settings, printerName); !kept.isEmpty()) {
            settings.remove(kept);
        }
        settings.remove(groupOf(printerName));
        settings.beginGroup(groupOf(printerName));
        const LabelStock& stock = profile.stock;
        settings.setValue("Bahasa", toQString(languageName(profile.language).word));
        settings.setValue("Dpi", profile.dpi);
        settings.setValue("Stok", stockWord(stock.kind));
        if (stock.isLabels()) {
            settings.setValue("Lebar", stock.widthMm);
            settings.setValue("Tinggi", stock.heightMm);
            settings.setValue("Celah", stock.gapMm);
            settings.setValue("Kolom", stock.across);
            settings.setValue("CelahKolom", stock.columnGapMm);
        }
        settings.setValue("Geser", stock.leftOffsetMm);
        settings.setValue("UmpanLabel", profile.feedToNextLabel);
        settings.setValue("Potong", profile.cutAtEnd);
        settings.setValue("KodeHalaman", toQString(codePageName(profile.codePage).word));
        settings.setValue("Gambar", profile.pictureForm);
        settings.endGroup();
    });
}

}  // namespace kalvor
