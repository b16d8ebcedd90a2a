// "Cetak Daftar Produk..." in the window: the list is shown with its checks,
// problem rows are left out, the button counts the labels, and only the
// confirmation prints, as one job.
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "printing/preview/label_preview.h"
#include "printing/product_job.h"
#include "ui/preview_band.h"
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
            // A failed check must not leave the dialog waiting for a user.
            if (QTest::currentTestFailed()) {
                dialog->reject();
            }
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
            QCOMPARE(printButton(dialog)->text(), QString("&Cetak 5 label"));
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
            QCOMPARE(printButton(dialog)->text(), QString("&Cetak 9 label"));
            model->setData(model->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
            QCOMPARE(printButton(dialog)->text(), QString("&Cetak 6 label"));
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
            QCOMPARE(printButton(dialog)->text(), QString("&Cetak 100899 label"));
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

    // A list whose headings name no code column is shown with a drop-down
    // per column; nothing prints until one is the code, and the choice is
    // kept for the next list with the same headings.
    void aListWithoutACodeColumnAsksWhichColumnIsTheCode() {
        WindowRig rig;
        rig.start();
        rig.writeFile("artikel.csv", "Artikel;Nama Barang\n4006381333931;Gula\n");
        rig.dialogs.files.push_back(rig.file("artikel.csv"));
        runCommand(rig, [](ProductListDialog& dialog) {
            QVERIFY(dialog.findChild<QLabel*>("lblRingkasan")
                        ->text()
                        .contains("Tidak dicetak: tidak ada kolom kode (Kode, Kode Barang"));
            QVERIFY(!printButton(dialog)->isEnabled());
            QVERIFY(dialog.findChild<QLabel*>("lblJudulKolom")->text().contains("Nama Produk"));
            auto* artikel = dialog.findChild<QComboBox*>("cbxKolom0");
            auto* nama = dialog.findChild<QComboBox*>("cbxKolom1");
            QCOMPARE(artikel->currentText(), QString("abaikan"));
            QCOMPARE(nama->currentText(), QString("Nama"));
            artikel->setFocus();
            QTest::keyClick(artikel, Qt::Key_Home);  // the first entry: Kode
            QCOMPARE(artikel->currentText(), QString("Kode"));
            QCOMPARE(table(dialog)->index(0, 1).data().toString(), QString("4006381333931"));
            QCOMPARE(printButton(dialog)->text(), QString("&Cetak 1 label"));
            QTest::mouseClick(printButton(dialog), Qt::LeftButton);
        });
        QCOMPARE(rig.log->jobs.size(), std::size_t(1));
        QVERIFY(rig.log->jobs.back().find("Gula") != std::string::npos);

        rig.writeFile("lain.csv", "ARTIKEL;nama_barang\n8995232700427;Susu\n");
        rig.dialogs.files.push_back(rig.file("lain.csv"));
        runCommand(rig, [](ProductListDialog& dialog) {
            QCOMPARE(table(dialog)->index(0, 1).data().toString(), QString("8995232700427"));
            QCOMPARE(printButton(dialog)->text(), QString("&Cetak 1 label"));
            dialog.reject();
        });
    }

    // Headings as shops write them: the names print, not the page's title.
    void headingsAsShopsWriteThemAreRead_data() {
        QTest::addColumn<QString>("headings");
        QTest::newRow("Nama Produk") << "Kode;Nama Produk;Harga";
        QTest::newRow("Nama Barang") << "Kode Barang;Nama Barang;Harga Jual";
        QTest::newRow("English") << "Barcode;Product;Price";
        QTest::newRow("underscores") << "KODE_BARCODE;NAMA_PRODUK;HARGA_SATUAN";
    }
    void headingsAsShopsWriteThemAreRead() {
        QFETCH(QString, headings);
        WindowRig rig;
        rig.start();
        rig.window->fields().setText("edLebar", "2");
        rig.writeFile("produk.csv", headings.toStdString() + "\n4006381333931;Kopi Bubuk;5000\n");
        rig.dialogs.files.push_back(rig.file("produk.csv"));
        runCommand(rig, [](ProductListDialog& dialog) {
            QVERIFY(dialog.findChild<QComboBox*>("cbxKolom0") == nullptr);
            QCOMPARE(table(dialog)->index(0, 2).data().toString(), QString("Kopi Bubuk"));
            QCOMPARE(table(dialog)->index(0, 3).data().toString(), QString("Rp 5.000"));
            QTest::mouseClick(printButton(dialog), Qt::LeftButton);
        });
        QCOMPARE(rig.log->jobs.size(), std::size_t(1));
        QVERIFY(rig.log->jobs.back().find("Kopi Bubuk") != std::string::npos);
        QVERIFY(rig.log->jobs.back().find("TOLVAN") == std::string::npos);
    }

    // Two columns that both read as the name print nothing until the user
    // says which one it is.
    void twoNameColumnsAreAProblemUntilOneIsChosen() {
        WindowRig rig;
        rig.start();
        rig.writeFile("dua.csv", "Kode;Nama Produk;Nama\n4006381333931;Kopi Bubuk;Kopi\n");
        rig.dialogs.files.push_back(rig.file("dua.csv"));
        runCommand(rig, [](ProductListDialog& dialog) {
            QVERIFY(dialog.findChild<QLabel*>("lblRingkasan")
                        ->text()
                        .contains("kolom \"Nama Produk\" dan \"Nama\" sama-sama dibaca "
                                  "sebagai nama"));
            QVERIFY(!printButton(dialog)->isEnabled());
            auto* nama = dialog.findChild<QComboBox*>("cbxKolom2");
            nama->setFocus();
            QTest::keyClick(nama, Qt::Key_End);  // abaikan
            QCOMPARE(table(dialog)->index(0, 2).data().toString(), QString("Kopi Bubuk"));
            QVERIFY(printButton(dialog)->isEnabled());
            dialog.reject();
        });
    }

    // Enter in the table moves down a row; it never prints, nor does Enter
    // on the focused print button. Alt+C and a click do.
    void enterNeverPrints() {
        WindowRig rig;
        rig.start();
        rig.window->fields().setText("edLebar", "2");
        writeList(rig);
        runCommand(rig, [](ProductListDialog& dialog) {
            auto* view = dialog.findChild<QTableView*>("tblProduk");
            view->setFocus();
            QCOMPARE(view->currentIndex().row(), 0);
            QTest::keyClick(view, Qt::Key_Return);
            QCOMPARE(view->currentIndex().row(), 1);
            QTest::keyClick(view, Qt::Key_Enter);
            QCOMPARE(view->currentIndex().row(), 2);
            QTest::keyClick(view, Qt::Key_Return);
            printButton(dialog)->setFocus();
            QTest::keyClick(printButton(dialog), Qt::Key_Return);
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QTest::keyClick(&dialog, Qt::Key_C, Qt::AltModifier);
            QTRY_VERIFY(!dialog.isVisible());
        });
        QCOMPARE(rig.log->jobs.size(), std::size_t(1));
    }

    // Space on a row ticks it in or out; the summary and the button follow.
    void theSummaryAndTheButtonFollowEveryTick() {
        WindowRig rig;
        rig.start();
        rig.window->fields().setText("edLebar", "2");
        rig.writeFile("produk.csv", "kode;jumlah\n4006381333931;999\n8995232700427;18\n");
        rig.dialogs.files.push_back(rig.file("produk.csv"));
        runCommand(rig, [](ProductListDialog& dialog) {
            auto* view = dialog.findChild<QTableView*>("tblProduk");
            auto* summaryLine = dialog.findChild<QLabel*>("lblRingkasan");
            QVERIFY(summaryLine->text().startsWith("2 produk, 1017 label"));
            view->setFocus();
            QTest::keyClick(view, Qt::Key_Space);
            QCOMPARE(table(dialog)->index(0, 0).data(Qt::CheckStateRole).toInt(),
                     int(Qt::Unchecked));
            QVERIFY2(summaryLine->text().startsWith("2 produk, 18 label"),
                     qPrintable(summaryLine->text()));
            QCOMPARE(printButton(dialog)->text(), QString("&Cetak 18 label"));
            QTest::keyClick(view, Qt::Key_Space);
            QVERIFY(summaryLine->text().startsWith("2 produk, 1017 label"));
            QCOMPARE(printButton(dialog)->text(), QString("&Cetak 1017 label"));
            dialog.reject();
        });
    }

    // Rows that would print nothing or a doubtful price start unticked;
    // prices that read are written as money; the whole code shows.
    void theRowsSayWhatIsWrongAndShowWholeCodes() {
        WindowRig rig;
        rig.start();
        rig.window->fields().setText("edLebar", "2");
        rig.writeFile("produk.csv",
                      "kode;nama;harga;jumlah\n"
                      "4006381333931;Nol;5000;0\n"
                      "4006381333931;Dua;5000;dua\n"
                      "4006381333931;Minus;-13000;1\n"
                      "4006381333931;Rupiah;Rp14.200;1\n"
                      "KALVOR-PRODUK-12345;Panjang;14,2k;1\n");
        rig.dialogs.files.push_back(rig.file("produk.csv"));
        runCommand(rig, [](ProductListDialog& dialog) {
            QAbstractItemModel* model = table(dialog);
            const auto ticked = [&](int row) {
                return model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
            };
            QVERIFY(!ticked(0));
            QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsUserCheckable));
            QCOMPARE(model->index(0, 6).data().toString(),
                     QString("Jumlah 0: tidak ada label yang dicetak"));
            QVERIFY(!ticked(1));
            QVERIFY(!ticked(2));
            QCOMPARE(model->index(2, 6).data().toString(), QString("Harga \"-13000\" tidak jelas"));
            QVERIFY(ticked(3));
            QCOMPARE(model->index(3, 3).data().toString(), QString("Rp 14.200"));
            QCOMPARE(model->index(4, 3).data().toString(), QString("Rp 14.200"));
            auto* view = dialog.findChild<QTableView*>("tblProduk");
            const QModelIndex code = model->index(4, 1);
            QCOMPARE(code.data().toString(), QString("KALVOR-PRODUK-12345"));
            QVERIFY(view->columnWidth(1) >= view->sizeHintForIndex(code).width());
            dialog.reject();
        });
    }

    // The window names the printer the buttons print on, and draws the
    // selected row's first label from its bytes, as the band does.
    void namesThePrinterAndDrawsTheSelectedLabel() {
        WindowRig rig;
        rig.start();
        rig.window->fields().setText("edLebar", "2");
        writeList(rig);
        runCommand(rig, [&rig](ProductListDialog& dialog) {
            QCOMPARE(dialog.findChild<QLabel*>("lblPrinterDaftar")->text(),
                     QString("Printer: Label"));
            auto* band = dialog.findChild<PreviewBand*>("PreviewDaftar");
            auto* view = dialog.findChild<QTableView*>("tblProduk");
            const MemoryFields page = ulangPageOf(rig.window->fields());
            for (int row : {0, 1, 2}) {
                view->setCurrentIndex(view->model()->index(row, 0));
                const auto expected = preview::previewFirstLabel(
                    productFields(page, dialog.list().rows[static_cast<std::size_t>(row)]));
                QVERIFY(!band->image().isNull());
                QCOMPARE(band->image(), expected.image);
                QCOMPARE(band->checkText().toStdString(), expected.check);
            }
            view->setFocus();
            QTest::keyClick(view, Qt::Key_Up);
            QCOMPARE(band->image(),
                     preview::previewFirstLabel(productFields(page, dialog.list().rows[1])).image);
            dialog.reject();
        });
    }
};

}  // namespace kalvor::testing

QTEST_MAIN(kalvor::testing::ProductListDialogTest)
#include "product_list_dialog_test.moc"
