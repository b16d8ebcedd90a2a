// The paper kept in kalvor.ini: what each file says, the 80 mm a missing or
// unknown entry falls back to, a save read back, and a save that cannot be
// written.
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "settings/paper_setting.h"

using kalvor::PaperSetting;
using kalvor::check::kPaper58;
using kalvor::check::kPaper80;
using kalvor::check::Paper;

Q_DECLARE_METATYPE(Paper)

namespace {

std::filesystem::path folderOf(const QTemporaryDir& dir) {
    return std::filesystem::path(dir.path().toStdU16String());
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

class PaperSettingTest : public QObject {
    Q_OBJECT

  private slots:
    void loadsWhatTheFileSays_data() {
        QTest::addColumn<QByteArray>("ini");  // null: there is no file
        QTest::addColumn<Paper>("expected");
        QTest::newRow("58 mm") << QByteArray("[Kertas]\nLebar=58\n") << kPaper58;
        QTest::newRow("80 mm") << QByteArray("[Kertas]\nLebar=80\n") << kPaper80;
        QTest::newRow("no file") << QByteArray() << kPaper80;
        QTest::newRow("no entry") << QByteArray("[Kertas]\n") << kPaper80;
        QTest::newRow("another section") << QByteArray("[Lain]\nLebar=58\n") << kPaper80;
        QTest::newRow("unknown width") << QByteArray("[Kertas]\nLebar=70\n") << kPaper80;
        QTest::newRow("not a number") << QByteArray("[Kertas]\nLebar=sempit\n") << kPaper80;
    }
    void loadsWhatTheFileSays() {
        QFETCH(QByteArray, ini);
        QFETCH(Paper, expected);
        QTemporaryDir dir;
        const std::filesystem::path file = folderOf(dir) / PaperSetting::kFileName;
        if (!ini.isNull()) {
            std::ofstream(file, std::ios::binary) << ini.toStdString();
        }
        QCOMPARE(PaperSetting(file).load(), expected);
    }

    void saveIsReadBack_data() {
        QTest::addColumn<Paper>("paper");
        QTest::addColumn<QString>("entry");
        QTest::newRow("58 mm") << kPaper58 << "Lebar=58";
        QTest::newRow("80 mm") << kPaper80 << "Lebar=80";
    }
    void saveIsReadBack() {
        QFETCH(Paper, paper);
        QFETCH(QString, entry);
        QTemporaryDir dir;
        const std::filesystem::path file = folderOf(dir) / PaperSetting::kFileName;
        PaperSetting(file).save(kPaper80 == paper ? kPaper58 : kPaper80);
        PaperSetting(file).save(paper);
        QCOMPARE(PaperSetting(file).load(), paper);
        QVERIFY(QString::fromStdString(fileText(file)).contains(entry));
    }

    // A folder that is a file: even root cannot write there.
    void unwritableFileIsAFailure() {
        QTemporaryDir dir;
        const std::filesystem::path blocker = folderOf(dir) / "berkas";
        std::ofstream(blocker) << "x";
        const PaperSetting setting(blocker / PaperSetting::kFileName);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, setting.save(kPaper58));
        QCOMPARE(setting.load(), kPaper80);
    }
};

QTEST_GUILESS_MAIN(PaperSettingTest)
#include "paper_setting_test.moc"
