// Each printer's profile in kalvor.ini: a save read back by printer name
// (names with '/' and spaces too), a printer nobody set up getting the
// default on the paper choice, and entries that cannot be a profile.
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "settings/paper_setting.h"
#include "settings/printer_profile_setting.h"

using kalvor::PaperSetting;
using kalvor::PrinterLanguage;
using kalvor::PrinterProfile;
using kalvor::PrinterProfileSetting;
using kalvor::StockKind;

namespace {

std::filesystem::path iniIn(const QTemporaryDir& dir) {
    return std::filesystem::path(dir.path().toStdU16String()) / PaperSetting::kFileName;
}

PrinterProfile tsplThreeAcross() {
    PrinterProfile profile;
    profile.language = PrinterLanguage::Tspl;
    profile.dpi = 300;
    profile.stock = kalvor::kStockPresets[0].stock;
    profile.stock.leftOffsetMm = 1.5;
    return profile;
}

}  // namespace

class PrinterProfileSettingTest : public QObject {
    Q_OBJECT

  private slots:
    void saveIsReadBackByName_data() {
        QTest::addColumn<QString>("printer");
        QTest::newRow("plain") << "Label";
        QTest::newRow("slash and spaces") << "Gudang/Lantai 2 Label";
        QTest::newRow("brackets and equals") << "[Rak]=1";
    }
    void saveIsReadBackByName() {
        QFETCH(QString, printer);
        QTemporaryDir dir;
        const PrinterProfileSetting setting(iniIn(dir));
        setting.save(printer.toStdString(), tsplThreeAcross());
        QCOMPARE(setting.load(printer.toStdString()), tsplThreeAcross());
        QCOMPARE(setting.load("Struk"), std::nullopt);
    }

    // Printers are chosen by name with the case of ASCII letters ignored:
    // their profiles are found the same way, other letters as they are.
    void profileIsFoundWithLetterCaseIgnored_data() {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("found");
        QTest::newRow("same") << "Label"
                              << "Label" << true;
        QTest::newRow("small letters") << "Label"
                                       << "label" << true;
        QTest::newRow("capitals") << "Label"
                                  << "LABEL" << true;
        QTest::newRow("slash and spaces") << "Gudang/Lantai 2 Label"
                                          << "gudang/LANTAI 2 label" << true;
        QTest::newRow("other name") << "Label"
                                    << "Labels" << false;
        QTest::newRow("letters outside ASCII") << "\u00C9tiket"
                                               << "\u00E9tiket" << false;
    }
    void profileIsFoundWithLetterCaseIgnored() {
        QFETCH(QString, saved);
        QFETCH(QString, asked);
        QFETCH(bool, found);
        QTemporaryDir dir;
        const PrinterProfileSetting setting(iniIn(dir));
        setting.save(saved.toStdString(), tsplThreeAcross());
        QCOMPARE(setting.load(asked.toStdString()).has_value(), found);
        QCOMPARE(setting.profileFor(asked.toStdString()) == tsplThreeAcross(), found);
    }

    // A save under another letter case replaces the printer's profile
    // rather than keeping a second one.
    void aSaveInAnotherCaseReplacesTheProfile() {
        QTemporaryDir dir;
        const PrinterProfileSetting setting(iniIn(dir));
        setting.save("label", tsplThreeAcross());
        PrinterProfile zpl;
        zpl.language = PrinterLanguage::Zpl;
        zpl.stock = kalvor::kStockPresets[2].stock;
        setting.save("Label", zpl);
        QCOMPARE(setting.load("label"), zpl);
        QCOMPARE(setting.load("Label"), zpl);
        std::ifstream in(iniIn(dir), std::ios::binary);
        const std::string ini{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        QVERIFY2(ini.find("label\\") == std::string::npos, ini.c_str());
    }

    // ZPL is kept as its word, as the command line's --language takes it.
    void zplIsKeptAsItsWord() {
        QTemporaryDir dir;
        const PrinterProfileSetting setting(iniIn(dir));
        PrinterProfile zpl;
        zpl.language = PrinterLanguage::Zpl;
        zpl.stock = kalvor::kStockPresets[2].stock;
        setting.save("Zebra", zpl);
        QCOMPARE(setting.load("Zebra"), zpl);
        std::ifstream in(iniIn(dir), std::ios::binary);
        const std::string ini{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        QVERIFY2(ini.find("Zebra\\Bahasa=zpl\n") != std::string::npos, ini.c_str());
        QCOMPARE(kalvor::profileSummary(zpl), "ZPL, 40 x 30 mm");
    }

    void escPosOnLabelsKeepsItsChoices() {
        QTemporaryDir dir;
        const PrinterProfileSetting setting(iniIn(dir));
        PrinterProfile profile;
        profile.stock = kalvor::kStockPresets[2].stock;
        profile.feedToNextLabel = true;
        profile.cutAtEnd = true;
        setting.save("Struk", profile);
        QCOMPARE(setting.profileFor("Struk"), profile);
    }

    // "Gambar": kept when chosen, false when the key is absent (a profile
    // saved before the choice existed).
    void pictureFormIsKeptAsGambar_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("picture");
        QTest::newRow("absent") << QByteArray("[Profil]\nA\\Bahasa=tspl\n") << false;
        QTest::newRow("true") << QByteArray("[Profil]\nA\\Bahasa=tspl\nA\\Gambar=true\n") << true;
        QTest::newRow("false") << QByteArray("[Profil]\nA\\Bahasa=escpos\nA\\Gambar=false\n")
                               << false;
    }
    void pictureFormIsKeptAsGambar() {
        QFETCH(QByteArray, ini);
        QFETCH(bool, picture);
        QTemporaryDir dir;
        std::ofstream(iniIn(dir), std::ios::binary) << ini.toStdString();
        const PrinterProfileSetting setting(iniIn(dir));
        QCOMPARE(setting.load("A").value().pictureForm, picture);
        PrinterProfile saved = tsplThreeAcross();
        saved.pictureForm = true;
        setting.save("B", saved);
        QCOMPARE(setting.load("B"), saved);
        std::ifstream in(iniIn(dir));
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        QVERIFY(text.find("B\\Gambar=true") != std::string::npos);
    }

    // A picture job is never the plain ESC/POS one, whatever else it keeps.
    void pictureFormIsNotPlainEscPos() {
        PrinterProfile profile = kalvor::defaultProfile(80);
        QVERIFY(kalvor::printsPlainEscPos(profile));
        profile.pictureForm = true;
        QVERIFY(!kalvor::printsPlainEscPos(profile));
    }

    void codePageIsKeptAndAnOlderEntryIsUtf8() {
        QTemporaryDir dir;
        const PrinterProfileSetting setting(iniIn(dir));
        PrinterProfile profile = tsplThreeAcross();
        profile.codePage = kalvor::CodePage::Windows1252;
        setting.save("Label", profile);
        QCOMPARE(setting.load("Label"), profile);
        std::ofstream(iniIn(dir), std::ios::binary) << "[Profil]\nA\\Bahasa=tspl\n";
        QCOMPARE(setting.load("A").value().codePage, kalvor::CodePage::Utf8);
    }

    void aRollIsAsWideAsThePaperChoice() {
        QTemporaryDir dir;
        PaperSetting(iniIn(dir)).save(kalvor::check::kPaper58);
        const PrinterProfileSetting setting(iniIn(dir));
        QCOMPARE(setting.profileFor("Tidak Diatur"), kalvor::defaultProfile(58));
        PrinterProfile tspl;
        tspl.language = PrinterLanguage::Tspl;
        tspl.stock.widthMm = 80;  // what a roll keeps is the paper choice's
        setting.save("Kontinu", tspl);
        QCOMPARE(setting.profileFor("Kontinu").stock.widthMm, 58.0);
    }

    void unreadableEntriesAreNoProfile_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::newRow("unknown language") << QByteArray("[Profil]\nA\\Bahasa=zpl2\n");
        QTest::newRow("unknown stock") << QByteArray("[Profil]\nA\\Bahasa=tspl\nA\\Stok=kain\n");
        QTest::newRow("dpi 250") << QByteArray("[Profil]\nA\\Bahasa=tspl\nA\\Dpi=250\n");
        QTest::newRow("five across") << QByteArray(
            "[Profil]\nA\\Bahasa=tspl\nA\\Stok=celah\nA\\Lebar=20\nA\\Tinggi=10\nA\\Kolom=5\n");
        QTest::newRow("no height")
            << QByteArray("[Profil]\nA\\Bahasa=tspl\nA\\Stok=celah\nA\\Lebar=20\n");
        QTest::newRow("unknown code page")
            << QByteArray("[Profil]\nA\\Bahasa=escpos\nA\\KodeHalaman=ebcdic\n");
        QTest::newRow("page the language lacks")
            << QByteArray("[Profil]\nA\\Bahasa=tspl\nA\\KodeHalaman=pc858\n");
        QTest::newRow("pictures the language lacks")
            << QByteArray("[Profil]\nA\\Bahasa=zpl\nA\\Gambar=true\n");
    }
    void unreadableEntriesAreNoProfile() {
        QFETCH(QByteArray, ini);
        QTemporaryDir dir;
        std::ofstream(iniIn(dir), std::ios::binary) << ini.toStdString();
        QCOMPARE(PrinterProfileSetting(iniIn(dir)).load("A"), std::nullopt);
        QCOMPARE(PrinterProfileSetting(iniIn(dir)).profileFor("A"), kalvor::defaultProfile(80));
    }

    void summaryNamesLanguageAndStock() {
        QCOMPARE(kalvor::profileSummary(tsplThreeAcross()), "TSPL, 33 x 15 mm, 3 kolom");
        QCOMPARE(kalvor::profileSummary(kalvor::defaultProfile(80)), "ESC/POS, kertas 80 mm");
        PrinterProfile paged = tsplThreeAcross();
        paged.codePage = kalvor::CodePage::Pc437;
        QCOMPARE(kalvor::profileSummary(paged), "TSPL, 33 x 15 mm, 3 kolom, PC437");
    }
};

QTEST_GUILESS_MAIN(PrinterProfileSettingTest)
#include "printer_profile_setting_test.moc"
