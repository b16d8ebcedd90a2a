// kalvor.ini as the three savers write it: a line QSettings cannot read is
// dropped by QSettings when it writes the file, so a save says which line
// went and what stayed, and reports that it did save; a FIFO or a socket in
// the file's place is never replaced, and reads as no file.

#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "printing/profile/printer_profile.h"
#include "settings/column_setting.h"
#include "settings/paper_setting.h"
#include "settings/printer_profile_setting.h"
#include "tests/support/special_files.h"

namespace fs = std::filesystem;

using Saver = std::function<std::string(const fs::path&)>;  // returns the save's note

namespace {

fs::path folderOf(const QTemporaryDir& dir) {
    return fs::path(dir.path().toStdU16String());
}

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string savePaper(const fs::path& file) {
    return kalvor::PaperSetting(file).save(kalvor::check::kPaper80);
}

std::string saveProfile(const fs::path& file) {
    kalvor::PrinterProfile profile;
    profile.language = kalvor::PrinterLanguage::Zpl;
    return kalvor::PrinterProfileSetting(file).save("Baru", profile);
}

std::string saveColumns(const fs::path& file) {
    const std::vector<std::string> headings{"kode"};
    return kalvor::ColumnSetting(file).save(headings, {kalvor::ProductColumn::Code});
}

// Two settings of two groups around the line under test, line 3.
std::string iniAround(const std::string& line) {
    return "[Kertas]\nLebar=58\n" + line + "\n[Profil]\nA\\Bahasa=tspl\n";
}

}  // namespace

Q_DECLARE_METATYPE(Saver)

class IniFileTest : public QObject {
    Q_OBJECT

    static void addSavers(const char* what, const std::function<void(QTestData&)>& more) {
        const struct {
            const char* name;
            Saver save;
        } savers[] = {{"paper", savePaper}, {"profile", saveProfile}, {"columns", saveColumns}};
        for (const auto& saver : savers) {
            more(QTest::newRow((std::string(saver.name) + ", " + what).c_str()) << saver.save);
        }
    }

  private slots:
    void aLineQtCannotReadIsDroppedAndSaid_data() {
        QTest::addColumn<Saver>("save");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("said");  // of line 3
        const struct {
            const char* line;
            const char* said;
        } lines[] = {
            {"sampah", "\"sampah\"."},
            {"# catatan", "\"# catatan\"."},
            {"Lebar 58", "\"Lebar 58\"."},
            {"\x01\x02", "\"\\x01\\x02\"."},
            {"[Kertas", "\"[Kertas\" dibaca sebagai \"[Kertas]\"."},
        };
        for (const auto& line : lines) {
            addSavers(line.line, [line](QTestData& row) {
                row << QByteArray(line.line) << QByteArray(line.said);
            });
        }
    }
    void aLineQtCannotReadIsDroppedAndSaid() {
        QFETCH(Saver, save);
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, said);
        QTemporaryDir dir;
        const fs::path file = folderOf(dir) / kalvor::PaperSetting::kFileName;
        std::ofstream(file, std::ios::binary) << iniAround(line.toStdString());

        std::string note;
        try {
            note = save(file);
        } catch (const std::runtime_error& e) {
            QFAIL(e.what());
        }

        QVERIFY2(note.find(" disimpan ke \"" + file.string() + "\".") != std::string::npos,
                 note.c_str());
        QVERIFY2(note.find("dibuang atau diperbaiki: baris 3 " + said.toStdString()) !=
                     std::string::npos,
                 note.c_str());
        QVERIFY2(note.find("pengaturan tetap tersimpan.") != std::string::npos, note.c_str());
        QVERIFY2(fileText(file).find(line.toStdString() + "\n") == std::string::npos,
                 fileText(file).c_str());
        // What could be read stays.
        QVERIFY(kalvor::PrinterProfileSetting(file).load("A").has_value());
    }

    // A file QSettings reads whole saves without a word.
    void aCleanFileSavesSilently_data() {
        QTest::addColumn<Saver>("save");
        addSavers("clean", [](QTestData&) {});
    }
    void aCleanFileSavesSilently() {
        QFETCH(Saver, save);
        QTemporaryDir dir;
        const fs::path file = folderOf(dir) / kalvor::PaperSetting::kFileName;
        std::ofstream(file, std::ios::binary) << iniAround("; catatan") << "\n\n";

        QCOMPARE(save(file), std::string());
        QVERIFY(kalvor::PrinterProfileSetting(file).load("A").has_value());
    }

    void aNodeInTheFilesPlaceIsNeverReplaced_data() {
        QTest::addColumn<Saver>("save");
        QTest::addColumn<bool>("fifo");  // else a socket
        addSavers("FIFO", [](QTestData& row) { row << true; });
        addSavers("socket", [](QTestData& row) { row << false; });
    }
    void aNodeInTheFilesPlaceIsNeverReplaced() {
        QFETCH(Saver, save);
        QFETCH(bool, fifo);
        QTemporaryDir dir;
        const fs::path file = folderOf(dir) / kalvor::PaperSetting::kFileName;
        QVERIFY(fifo ? kalvor::testing::makeFifo(file) : kalvor::testing::makeSocket(file));

        std::string failure = "saved";
        try {
            save(file);
        } catch (const std::runtime_error& e) {
            failure = e.what();
        }

        QVERIFY2(failure.find(" tidak dapat disimpan ke " + file.string() + ": bukan file biasa") !=
                     std::string::npos,
                 failure.c_str());
        QCOMPARE(fs::symlink_status(file).type(),
                 fifo ? fs::file_type::fifo : fs::file_type::socket);
    }

    // Read as a missing file: QSettings would wait on the FIFO for a writer.
    void aNodeInTheFilesPlaceReadsAsNoFile_data() {
        QTest::addColumn<bool>("fifo");  // else a socket
        QTest::newRow("FIFO") << true;
        QTest::newRow("socket") << false;
    }
    void aNodeInTheFilesPlaceReadsAsNoFile() {
        QFETCH(bool, fifo);
        QTemporaryDir dir;
        const fs::path file = folderOf(dir) / kalvor::PaperSetting::kFileName;
        QVERIFY(fifo ? kalvor::testing::makeFifo(file) : kalvor::testing::makeSocket(file));
        const std::vector<std::string> headings{"kode"};

        QCOMPARE(kalvor::PaperSetting(file).load(), kalvor::check::kPaper80);
        QVERIFY(!kalvor::PrinterProfileSetting(file).load("A").has_value());
        QVERIFY(!kalvor::ColumnSetting(file).load(headings).has_value());
    }
};

QTEST_GUILESS_MAIN(IniFileTest)
#include "ini_file_test.moc"
