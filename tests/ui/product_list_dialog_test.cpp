// "Cetak Daftar Produk..." in the window: the list is shown with its checks,
// problem rows are left out, the button counts the labels, and only the
// confirmation prints, as one job.
#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "ui/product_list_dialog.h"
#include "window_rig.h"

namespace kalvor::testing {

class ProductListDialogTest : public QObject {
    Q_OBJECT

  private:
    // Runs `inspect` on the product dialog once it shows, then the command.
    void runCommand(WindowRig& rig, std::function<void(ProductListDialog&)> inspect) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<ProductListDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            seen = true;
            inspect(*dialog);
        });
        rig.window->findChild<QAction*>("MenuCetakDaftar")->trigger();
        QVERIFY(seen);
    }

    static QPushButton* printButton(ProductListDialog& dialog) {
        return dialog.findChild<QPushButton*>("btnCetakDaftar");
    }

    static QAbstractItemModel* table(ProductListDialog& dialog) {
        return dialog.findChild<QTableView*>("tblProduk")->model();
    }

    // Two good EAN 13 rows (3 and 2 labels) and one with a wrong check digit.
    static void writeList(WindowRig& rig) {
        rig.writeFile("produk.csv",
                      "kode;nama;harga;jumlah\r\n"
                      "4006381333931;Kopi;5000;3\r\n"
                      "4006381333932;Salah;;4\r\n"
                      "8995232700427;Susu;12500;2\r\n");
        rig.dialogs.files.push_back(rig.file("produk.csv"));
    }

  private slots:
    void init() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

    void theCommandFollowsCetakInTheFileMenu() {
        WindowRig rig;
        rig.start();
        const auto actions = rig.window->findChild<QMenu*>("MenuFile")->actions();
        int cetak = -1;
        for (int i = 0; i < actions.size(); ++i) {
            cetak = actions[i]->objectName() == "MenuCetak" ? i : cetak;
        }
        // The printing commands together: Cetak, Cetak ke File..., then this one.
        QVERIFY(cetak >= 0 && cetak + 2 < actions.size());
        QCOMPARE(actions[cetak + 1]->text(), QString("Cetak ke File..."));
        QCOMPARE(actions[cetak + 2]->text(), QString("Cetak Daftar Produk..."));
    }

    void showsTheListLeavesTheProblemOutAndPrintsOneJobOnConfirmation() {
        WindowRig rig;
        rig.start();
        rig.window->fields().setText("edLebar", "2");
        writeList(rig);
        runCommand(rig, [](ProductListDialog& dialog) {
            QAbstractItemModel* model = table(dialog);
            QCOMPARE(model->rowCount(), 3);
            QCOMPARE(model->index(0, 1).data().toString(), QString("4006381333931"));
            QCOMPARE(model->index(0, 3).data().toString(), QString("Rp 5.000"));
            QCOMPARE(model->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
            QVERIFY(model->index(1, 6).data().toString().startsWith("Digit cek salah"));
            QCOMPARE(model->index(2, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
            QVERIFY(dialog.findChild<QLabel*>("lblRingkasan")
                        ->text()
                        .startsWith("3 produk, 5 label, 1 baris bermasalah"));
            QCOMPARE(printButton(dialog)->text(), QString("Cetak 5 label"));
            QTest::mouseClick(printButton(dialog), Qt::LeftButton);
        });
        QCOMPARE(rig.log->jobs.size(), std::size_t(1));
        QCOMPARE(rig.log->jobTitles.back(), std::string("Kalvor"));
        const std::string& job = rig.log->jobs.back();
        QVERIFY(job.find("4006381333931") != std::string::npos);
        QVERIFY(job.find("8995232700427") != std::string::npos);
        QVERIFY(job.find("4006381333932") == std::string::npos);
    }

    void tickingAProblemRowInCountsItsLabels() {
        WindowRig rig;
        rig.start();
        rig.window->fields().setText("edLebar", "2");
        writeList(rig);
        runCommand(rig, [](ProductListDialog& dialog) {
            QAbstractItemModel* model = table(dialog);
            QVERIFY(model->flags(model->index(1, 0)) & Qt::ItemIsUserCheckable);
            model->setData(model->index(1, 0), Qt::Checked, Qt::CheckStateRole);
            QCOMPARE(printButton(dialog)->text(), QString("Cetak 9 label"));
            model->setData(model->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
            QCOMPARE(printButton(dialog)->text(), QString("Cetak 6 label"));
            dialog.accept();
        });
        QCOMPARE(rig.log->jobs.size(), std::size_t(1));
        QVERIFY(rig.log->jobs.back().find("4006381333932") != std::string::npos);
        QVERIFY(rig.log->jobs.back().find("4006381333931") == std::string::npos);
    }

    // The rows are checked against the paper chosen in the File menu, as the
    // band is: EAN 13 at module width 5 is 475 dots, wider than 58 mm paper.
    void theRowsAreCheckedAgainstTheChosenPaper_data() {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("problem");
        QTest::newRow("58 mm") << "MenuKertas58" << int(Qt::Unchecked)
                               << "Barcode lebih lebar dari kertas (475 titik > 384)";
        QTest::newRow("80 mm") << "MenuKertas80" << int(Qt::Checked) << "OK";
    }
    void theRowsAreCheckedAgainstTheChosenPaper() {
        QFETCH(QString, paper);
        QFETCH(int, state);
        QFETCH(QString, problem);
        WindowRig rig;
        rig.start();
        rig.window->findChild<QAction*>(paper)->trigger();
        rig.window->fields().setText("edLebar", "5");
        rig.writeFile("produk.csv", "kode;jumlah\n4006381333931;1\n");
        rig.dialogs.files.push_back(rig.file("produk.csv"));
        runCommand(rig, [&](ProductListDialog& dialog) {
            QAbstractItemModel* model = table(dialog);
            QCOMPARE(model->index(0, 0).data(Qt::CheckStateRole).toInt(), state);
            QCOMPARE(model->index(0, 6).data().toString(), problem);
            dialog.reject();
        });
    }

    void cancellingPrintsNothing() {
        WindowRig rig;
        rig.start();
        writeList(rig);
        runCommand(rig,
                   [](ProductListDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
        QVERIFY(rig.log->jobs.empty());
        QCOMPARE(rig.log->aborted, 0);
    }

    // Ticked rows of more labels than one job holds: one message, and no job
    // is started.
    void moreLabelsThanAJobHoldsIsOneMessageAndPrintsNothing() {
        WindowRig rig;
        rig.start();
        std::string list = "kode;jumlah\n";
        for (int i = 0; i < 101; ++i) {
            list += "4006381333931;999\n";
        }
        rig.writeFile("besar.csv", list);
        rig.dialogs.files.push_back(rig.file("besar.csv"));
        runCommand(rig, [](ProductListDialog& dialog) {
            QCOMPARE(printButton(dialog)->text(), QString("Cetak 100899 label"));
            QTest::mouseClick(printButton(dialog), Qt::LeftButton);
        });
        QVERIFY(rig.log->jobTitles.empty());
        const auto& shown = rig.dialogs.shown.back();
        QCOMPARE(shown.caption, std::string("Error"));
        QCOMPARE(shown.text, std::string("Terlalu banyak label untuk satu cetakan: 100899 (maks. "
                                         "100000). Bagi daftar produk menjadi beberapa file."));
    }

    void aListBehindALinkLoopIsNamedWithItsReason() {
        WindowRig rig;
        rig.start();
        std::filesystem::create_symlink("loop.csv", rig.file("loop.csv"));
        rig.dialogs.files.push_back(rig.file("loop.csv"));
        rig.window->findChild<QAction*>("MenuCetakDaftar")->trigger();
        QVERIFY(rig.log->jobTitles.empty());
        QCOMPARE(rig.dialogs.shown.back().text,
                 std::string("Daftar produk \"loop.csv\" tidak dapat dibaca: tautan simbolik "
                             "melingkar."));
    }

    void aListWithoutACodeColumnIsOneMessageNamingTheFile() {
        WindowRig rig;
        rig.start();
        rig.writeFile("nama.csv", "nama;harga\nGula;1000\n");
        rig.dialogs.files.push_back(rig.file("nama.csv"));
        rig.window->findChild<QAction*>("MenuCetakDaftar")->trigger();
        QVERIFY(rig.log->jobs.empty());
        QCOMPARE(rig.dialogs.fileDialogs.back().filterName, std::string("Daftar Produk"));
        QCOMPARE(rig.dialogs.fileDialogs.back().pattern, std::string("*.csv"));
        const auto& shown = rig.dialogs.shown.back();
        QCOMPARE(shown.caption, std::string("Error"));
        QVERIFY(shown.text.find("\"nama.csv\"") != std::string::npos);
        QVERIFY(shown.text.find("tidak ada kolom kode") != std::string::npos);
    }
};

}  // namespace kalvor::testing

QTEST_MAIN(kalvor::testing::ProductListDialogTest)
#include "product_list_dialog_test.moc"
