// A product list's columns kept in kalvor.ini: read back for the same
// headings, as headings compare, and for no other; a broken entry is none.
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "settings/column_setting.h"
#include "settings/paper_setting.h"

using kalvor::ColumnAssignment;
using kalvor::ColumnSetting;
using kalvor::ProductColumn;

namespace {

std::filesystem::path iniIn(const QTemporaryDir& dir) {
    return std::filesystem::path(dir.path().toStdU16String()) / kalvor::PaperSetting::kFileName;
}

const std::vector<std::string> kHeadings{"Artikel", "Nama Produk", "Stok"};
const ColumnAssignment kChosen{ProductColumn::Code, ProductColumn::Name, std::nullopt};

}  // namespace

class ColumnSettingTest : public QObject {
    Q_OBJECT

  private slots:
    void isReadBackForTheSameHeadings_data() {
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<bool>("kept");
        QTest::newRow("the same") << QStringList{"Artikel", "Nama Produk", "Stok"} << true;
        QTest::newRow("case and punctuation")
            << QStringList{"ARTIKEL", "nama_produk", " Stok."} << true;
        QTest::newRow("another heading") << QStringList{"Artikel", "Nama", "Stok"} << false;
        QTest::newRow("another order") << QStringList{"Nama Produk", "Artikel", "Stok"} << false;
        QTest::newRow("one more") << QStringList{"Artikel", "Nama Produk", "Stok", "X"} << false;
    }
    void isReadBackForTheSameHeadings() {
        QFETCH(QStringList, headings);
        QFETCH(bool, kept);
        QTemporaryDir dir;
        const ColumnSetting setting(iniIn(dir));
        setting.save(kHeadings, kChosen);
        std::vector<std::string> asked;
        for (const QString& heading : headings) {
            asked.push_back(heading.toStdString());
        }
        const auto loaded = setting.load(asked);
        QCOMPARE(loaded.has_value(), kept);
        if (kept) {
            QVERIFY(*loaded == kChosen);
        }
    }

    // The paper kept in the same file stays.
    void keepsThePaperBesideIt() {
        QTemporaryDir dir;
        kalvor::PaperSetting(iniIn(dir)).save(kalvor::check::kPaper58);
        ColumnSetting(iniIn(dir)).save(kHeadings, kChosen);
        QCOMPARE(kalvor::PaperSetting(iniIn(dir)).load(), kalvor::check::kPaper58);
    }

    void anUnknownRoleIsNothingKept() {
        QTemporaryDir dir;
        ColumnSetting(iniIn(dir)).save(kHeadings, kChosen);
        std::string text;
        {
            std::ifstream in(iniIn(dir));
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        const std::size_t role = text.find("nama,");
        QVERIFY2(role != std::string::npos, text.c_str());
        text.replace(role, 4, "ean");
        std::ofstream(iniIn(dir)) << text;
        QVERIFY(!ColumnSetting(iniIn(dir)).load(kHeadings).has_value());
    }
};

QTEST_GUILESS_MAIN(ColumnSettingTest)
#include "column_setting_test.moc"
