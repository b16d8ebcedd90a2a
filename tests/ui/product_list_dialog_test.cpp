// "Cetak Daftar Produk..." in the window: the list is shown with its checks,
// problem rows are left out, the button counts the labels, and only the
// confirmation prints, as one job.
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "printing/preview/label_preview.h"
#include "printing/product_job.h"
#include "settings/column_setting.h"
#include "settings/printer_profile_setting.h"
#include "tests/spreadsheet/workbook_files.h"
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

    // A workbook of notes, then products, then offers.
    static void writeWorkbook(WindowRig& rig, const std::string& thirdSheet = "") {
        rig.writeFile(
            "toko.xlsx",
            zipBytes(xlsxMembers(
                {{"Catatan", inlineRows({{"Tanggal", "Isi"}, {"1 Mei", "stok opname"}})},
                 {"Produk",
                  inlineRows({{"Kode", "Nama", "Jumlah"}, {"4006381333931", "Kopi", "3"}})},
                 {"Promo", thirdSheet.empty() ? inlineRows({{"Barcode", "Nama", "Jumlah"},
                                                            {"8995232700427", "Susu", "2"}})
                                              : thirdSheet}})));
        rig.dialogs.files.push_back(rig.file("toko.xlsx"));
    }

    static QString summaryText(ProductListDialog& dialog) {
        return dialog.findChild<QLabel*>("lblRingkasan")->text();
    }

    // The way into a cell's editor a user takes.
    enum class Opening { DoubleClick, F2, Typing };

    // Opens the editor of (row, column) as `opening` says and types `text`
    // over what it holds; returns the editor.
    static QLineEdit* typeIntoCell(QTableView* view, int row, int column, Opening opening,
                                   const QString& text) {
        const QModelIndex cell = view->model()->index(row, column);
        view->window()->activateWindow();
        if (!QTest::qWaitForWindowActive(view->window())) {
            return nullptr;
        }
        view->setFocus();
        view->setCurrentIndex(cell);
        const QPoint centre = view->visualRect(cell).center();
        switch (opening) {
            case Opening::DoubleClick:
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
                break;
            case Opening::F2:
                QTest::keyClick(view, Qt::Key_F2);
                break;
            case Opening::Typing:
                // The first key opens the editor and replaces the value.
                QTest::keyClicks(view, text.left(1));
                break;
        }
        auto* editor = view->viewport()->findChild<QLineEdit*>();
        if (editor == nullptr || !editor->isVisible()) {
            return nullptr;
        }
        if (opening == Opening::Typing) {
            QTest::keyClicks(editor, text.mid(1));
        } else {
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, text);
        }
        return editor;
    }

  private slots:
    // A long message line (here the columns left out) wraps: the dialog and
    // its print button stay on the screen, however small.
    void aLongMessageWrapsAndTheDialogFitsTheScreen() {
        WindowRig rig;
        std::string header = "kode;nama;jumlah";
        for (int i = 0; i < 12; ++i) {
            header += ";kolom tambahan dengan nama yang panjang nomor " + std::to_string(i);
        }
        rig.writeFile("produk.csv",
                      header + "\r\n4006381333931;Kopi;3" + std::string(12, ';') + "\r\n");
        rig.dialogs.files.push_back(rig.file("produk.csv"));
        rig.start();
        runCommand(rig, [](ProductListDialog& dialog) {
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QVERIFY(summaryText(dialog).contains("Kolom diabaikan"));
            const QSize screen = dialog.screen()->availableGeometry().size();
            QVERIFY2(dialog.frameGeometry().width() <= screen.width() &&
                         dialog.frameGeometry().height() <= screen.height(),
                     qPrintable(QString("%1 x %2").arg(dialog.width()).arg(dialog.height())));
            QPushButton* print = printButton(dialog);
            QVERIFY(print->mapTo(&dialog, QPoint(print->width(), 0)).x() <= dialog.width());
            dialog.reject();
        });
    }

    void init() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

    // The window opens a workbook on its first sheet with a code heading;
    // the sheet drop-down shows another, its columns asked for when they
    // need it, and the ticked rows of the sheet shown print.
    void aWorkbookShowsItsSheetWithACodeHeadingAndTheUserPicksAnother() {
        WindowRig rig;
        rig.start();
        rig.window->fields().setText("edLebar", "2");
        writeWorkbook(rig);
        runCommand(rig, [](ProductListDialog& dialog) {
            auto* sheet = dialog.findChild<QComboBox*>("cbxLembar");
            QVERIFY(sheet != nullptr);
            QCOMPARE(sheet->count(), 3);
            QCOMPARE(sheet->currentText(), QString("Produk"));
            QCOMPARE(table(dialog)->index(0, 1).data().toString(), QString("4006381333931"));
            QVERIFY(dialog.findChild<QComboBox*>("cbxKolom0") == nullptr);

            sheet->setFocus();
            QTest::keyClick(sheet, Qt::Key_Up);
            QCOMPARE(sheet->currentText(), QString("Catatan"));
            QVERIFY(summaryText(dialog).contains("Tidak dicetak: tidak ada kolom kode"));
            QVERIFY(dialog.findChild<QComboBox*>("cbxKolom0") != nullptr);
            QVERIFY(!printButton(dialog)->isEnabled());

            QTest::keyClick(sheet, Qt::Key_End);
            QCOMPARE(sheet->currentText(), QString("Promo"));
            QVERIFY(dialog.findChild<QComboBox*>("cbxKolom0") == nullptr);
            QCOMPARE(table(dialog)->rowCount(), 1);
            QCOMPARE(table(dialog)->index(0, 1).data().toString(), QString("8995232700427"));
            QCOMPARE(printButton(dialog)->text(), QString("&Cetak 2 label"));
            QTest::mouseClick(printButton(dialog), Qt::LeftButton);
        });
        QCOMPARE(rig.log->jobs.size(), std::size_t(1));
        QVERIFY(rig.log->jobs.back().find("8995232700427") != std::string::npos);
        QVERIFY(rig.log->jobs.back().find("4006381333931") == std::string::npos);
    }

    // A hidden sheet is marked in the drop-down and not shown first, though
    // it comes first; the rows the user hid are left out and counted. It
    // shows, and prints, when picked.
    void aHiddenSheetIsMarkedAndHiddenRowsAreLeftOut() {
        WindowRig rig;
        rig.start();
        std::string produk = inlineRows({{"Kode", "Nama", "Jumlah"},
                                         {"4006381333931", "Kopi", "3"},
                                         {"96385074", "Gula", "2"}});
        const std::string third = "<row r=\"3\"";
        produk.insert(produk.find(third) + third.size(), " hidden=\"1\"");
        ZipMembers members =
            xlsxMembers({{"ARSIP LAMA JANGAN DICETAK",
                          inlineRows({{"Kode", "Nama", "Jumlah"}, {"8995232700427", "Susu", "1"}})},
                         {"Produk", produk}});
        for (auto& [name, bytes] : members) {
            if (name == "xl/workbook.xml") {
                const std::string sheet = "<sheet name=\"ARSIP LAMA JANGAN DICETAK\"";
                bytes.insert(bytes.find(sheet) + sheet.size(), " state=\"hidden\"");
            }
        }
        rig.writeFile("toko.xlsx", zipBytes(members));
        rig.dialogs.files.push_back(rig.file("toko.xlsx"));
        runCommand(rig, [](ProductListDialog& dialog) {
            auto* sheet = dialog.findChild<QComboBox*>("cbxLembar");
            QCOMPARE(sheet->itemText(0), QString("ARSIP LAMA JANGAN DICETAK (tersembunyi)"));
            QCOMPARE(sheet->currentText(), QString("Produk"));
            QCOMPARE(table(dialog)->rowCount(), 1);
            QCOMPARE(table(dialog)->index(0, 1).data().toString(), QString("4006381333931"));
            QVERIFY2(summaryText(dialog).contains("1 baris tersembunyi dilewati"),
                     qPrintable(summaryText(dialog)));
            sheet->setFocus();
            QTest::keyClick(sheet, Qt::Key_Up);
            QCOMPARE(table(dialog)->index(0, 1).data().toString(), QString("8995232700427"));
            QVERIFY(!summaryText(dialog).contains("tersembunyi"));
            QTest::mouseClick(printButton(dialog), Qt::LeftButton);
        });
        QCOMPARE(rig.log->jobs.size(), std::size_t(1));
        QVERIFY(rig.log->jobs.back().find("8995232700427") != std::string::npos);
    }

    // A sheet picked later takes the columns kept for its headings too.
    void aSheetPickedLaterTakesTheColumnsKeptForItsHeadings() {
        WindowRig rig;
        rig.start();
        ColumnSetting(rig.file("kalvor.ini"))
            .save(std::vector<std::string>{"Artikel", "Nama Barang"},
                  {ProductColumn::Code, ProductColumn::Name});
        rig.writeFile(
            "toko.xlsx",
            zipBytes(xlsxMembers(
                {{"Produk", inlineRows({{"Kode", "Nama"}, {"4006381333931", "Kopi"}})},
                 {"Lama", inlineRows({{"Artikel", "Nama Barang"}, {"8995232700427", "Susu"}})}})));
        rig.dialogs.files.push_back(rig.file("toko.xlsx"));
        runCommand(rig, [](ProductListDialog& dialog) {
            auto* sheet = dialog.findChild<QComboBox*>("cbxLembar");
            sheet->setFocus();
            QTest::keyClick(sheet, Qt::Key_End);
            QCOMPARE(sheet->currentText(), QString("Lama"));
            QVERIFY(dialog.findChild<QComboBox*>("cbxKolom0") == nullptr);
            QCOMPARE(table(dialog)->index(0, 1).data().toString(), QString("8995232700427"));
            QCOMPARE(table(dialog)->index(0, 2).data().toString(), QString("Susu"));
            dialog.reject();
        });
    }

    // A sheet that cannot be read says why in the window, and prints nothing;
    // the other sheets still do.
    void aSheetThatCannotBeReadSaysWhyAndPrintsNothing() {
        WindowRig rig;
        rig.start();
        writeWorkbook(rig, "<sheetData><row r=\"1\">");
        runCommand(rig, [](ProductListDialog& dialog) {
            auto* sheet = dialog.findChild<QComboBox*>("cbxLembar");
            sheet->setFocus();
            QTest::keyClick(sheet, Qt::Key_End);
            QCOMPARE(table(dialog)->rowCount(), 0);
            QVERIFY2(summaryText(dialog).contains(
                         "Tidak dicetak: Daftar produk \"toko.xlsx\" tidak dapat dibaca: lembar "
                         "\"Promo\": bagian \"xl/worksheets/sheet3.xml\" bukan XML yang utuh"),
                     qPrintable(summaryText(dialog)));
            QVERIFY(!printButton(dialog)->isEnabled());
            QTest::keyClick(sheet, Qt::Key_Up);
            QCOMPARE(printButton(dialog)->text(), QString("&Cetak 3 label"));
            dialog.reject();
        });
        QVERIFY(rig.log->jobs.empty());
    }

    // A cell corrected as a user does it: the row is checked again at once,
    // ticked when it now prints well, and the correction prints; the file is
    // left as it was.
    void aCorrectedCellIsCheckedAgainAndPrints_data() {
        QTest::addColumn<int>("opening");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("labels");
        QTest::addColumn<QByteArray>("printed");
        // Row 2 of writeList: 4006381333932 (a wrong check digit), Salah, 4 labels.
        QTest::newRow("code, double-click") << int(Opening::DoubleClick) << 1 << "4006381333931"
                                            << "4006381333931" << 9 << QByteArray("Salah");
        QTest::newRow("code, F2") << int(Opening::F2) << 1 << "5901234123457"
                                  << "5901234123457" << 9 << QByteArray("5901234123457");
        QTest::newRow("code, typing over it")
            << int(Opening::Typing) << 1 << "8995232700427"
            << "8995232700427" << 9 << QByteArray("8995232700427");
    }
    void aCorrectedCellIsCheckedAgainAndPrints() {
        QFETCH(int, opening);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, labels);
        QFETCH(QByteArray, printed);
        WindowRig rig;
        rig.start();
        rig.window->fields().setText("edLebar", "2");
        writeList(rig);
        const std::string before = rig.readFile("produk.csv");
        runCommand(rig, [&](ProductListDialog& dialog) {
            auto* view = dialog.findChild<QTableView*>("tblProduk");
            QCOMPARE(table(dialog)->index(1, 0).data(Qt::CheckStateRole).toInt(),
                     int(Qt::Unchecked));
            QLineEdit* editor = typeIntoCell(view, 1, column, Opening(opening), typed);
            QVERIFY(editor != nullptr);
            // The delegate takes the value once the key is handled, as for a user.
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_COMPARE(table(dialog)->index(1, column).data().toString(), shown);
            QCOMPARE(table(dialog)->index(1, 6).data().toString(), QString("OK"));
            QCOMPARE(table(dialog)->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
            QCOMPARE(printButton(dialog)->text(), ProductListDialog::printCaption(labels));
            QVERIFY(dialog.isVisible());
            QTest::mouseClick(printButton(dialog), Qt::LeftButton);
        });
        QCOMPARE(rig.log->jobs.size(), std::size_t(1));
        QVERIFY(rig.log->jobs.back().find(printed.toStdString()) != std::string::npos);
        QVERIFY(rig.log->jobs.back().find("4006381333932") == std::string::npos);
        QCOMPARE(rig.readFile("produk.csv"), before);
    }

    // Price and count are corrected the same way, and the summary follows.
    void aPriceAndACountAreCorrectedInTheirCells() {
        WindowRig rig;
        rig.start();
        rig.window->fields().setText("edLebar", "2");
        rig.writeFile("produk.csv",
                      "kode;nama;harga;jumlah\n4006381333931;Minus;-13000;1\n"
                      "8995232700427;Nol;5000;0\n");
        rig.dialogs.files.push_back(rig.file("produk.csv"));
        runCommand(rig, [](ProductListDialog& dialog) {
            auto* view = dialog.findChild<QTableView*>("tblProduk");
            QCOMPARE(printButton(dialog)->text(), QString("&Cetak 0 label"));
            QTest::keyClick(typeIntoCell(view, 0, 3, Opening::F2, "13000"), Qt::Key_Return);
            QTRY_COMPARE(table(dialog)->index(0, 3).data().toString(), QString("Rp 13.000"));
            QCOMPARE(table(dialog)->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
            QTest::keyClick(typeIntoCell(view, 1, 4, Opening::Typing, "4"), Qt::Key_Enter);
            QTRY_COMPARE(table(dialog)->index(1, 4).data().toString(), QString("4"));
            QVERIFY(summaryText(dialog).startsWith("2 produk, 5 label, 0 baris bermasalah"));
            QCOMPARE(printButton(dialog)->text(), QString("&Cetak 5 label"));
            dialog.reject();
        });
    }

    // Escape in a cell's editor drops what was typed and leaves the window
    // open; a second Escape closes it, printing nothing.
    void escapeDropsTheCorrectionAndKeepsTheWindowOpen() {
        WindowRig rig;
        rig.start();
        rig.window->fields().setText("edLebar", "2");
        writeList(rig);
        runCommand(rig, [](ProductListDialog& dialog) {
            auto* view = dialog.findChild<QTableView*>("tblProduk");
            QLineEdit* editor = typeIntoCell(view, 1, 2, Opening::F2, "Benar");
            QVERIFY(editor != nullptr);
            QTest::keyClick(editor, Qt::Key_Escape);
            QVERIFY(dialog.isVisible());
            QCOMPARE(table(dialog)->index(1, 2).data().toString(), QString("Salah"));
            QCOMPARE(table(dialog)->index(1, 0).data(Qt::CheckStateRole).toInt(),
                     int(Qt::Unchecked));
            QTest::keyClick(view, Qt::Key_Escape);
            QTRY_VERIFY(!dialog.isVisible());
        });
        QVERIFY(rig.log->jobs.empty());
    }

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

    // On a label printer the rows are judged on its labels and the list
    // prints in its language: a name too wide for a line of a 33 x 15 mm
    // label wraps (and one no size holds is cut), and its row prints with
    // the others as one TSPL job.
    void theRowsAreCheckedOnTheLabelsOfTheButtonsPrinter() {
        WindowRig rig;
        PrinterProfile profile;
        profile.language = PrinterLanguage::Tspl;
        profile.stock = kStockPresets[0].stock;  // 33 x 15 mm, 3 across
        PrinterProfileSetting(rig.file("kalvor.ini")).save("Label", profile);
        rig.start();
        rig.window->fields().setText("edJudulUlang", "");
        rig.writeFile("produk.csv",
                      "kode;nama;jumlah\r\n"
                      "4006381333931;;2\r\n"
                      "8995232700427;SUSU KENTAL MANIS COKLAT KALENG 370;1\r\n");
        rig.dialogs.files.push_back(rig.file("produk.csv"));
        runCommand(rig, [](ProductListDialog& dialog) {
            QAbstractItemModel* model = table(dialog);
            QCOMPARE(model->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
            QCOMPARE(model->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
            QVERIFY2(!model->index(1, 6).data().toString().contains("lebih lebar dari label"),
                     qPrintable(model->index(1, 6).data().toString()));
            QTest::mouseClick(printButton(dialog), Qt::LeftButton);
        });
        QCOMPARE(rig.log->jobs.size(), std::size_t(1));
        const std::string& job = rig.log->jobs.back();
        QVERIFY2(job.starts_with("SIZE 103 mm,15 mm\r\n"), job.c_str());
        QVERIFY(job.find("\"400638133393\"") != std::string::npos);
        QVERIFY(job.find("\"899523270042\"") != std::string::npos);
        QVERIFY2(job.find("\"SUSU KENTAL MANIS") != std::string::npos, job.c_str());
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
            QCOMPARE(model->index(2, 6).data().toString(),
                     QString("Harga \"-13000\" tidak jelas: negatif"));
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
