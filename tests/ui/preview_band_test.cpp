#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>
#include <cmath>
#include <map>

#include "printing/preview/label_preview.h"
#include "printing/preview/printer_model.h"
#include "settings/printer_profile_setting.h"
#include "tests/printing/preview/zbar_reader.h"
#include "ui/job_preview_window.h"
#include "ui/kalvor_application.h"
#include "ui/preview_band.h"
#include "window_rig.h"

using kalvor::PreviewBand;
using kalvor::TFormMain;
using kalvor::testing::WindowRig;

class PreviewBandTest : public QObject {
    Q_OBJECT

  private:
    static PreviewBand* band(TFormMain& w) { return w.findChild<PreviewBand*>("PreviewBand"); }

  private slots:
    void showsTheFirstLabelOfTheDefaultSetUp() {
        WindowRig rig;
        TFormMain& w = rig.start();
        QVERIFY(!band(w)->image().isNull());
        QVERIFY(band(w)->image().width() >= 576);  // the paper, 576 dots printed
        QCOMPARE(band(w)->checkText(), QString());
        QVERIFY(rig.log->jobs.empty());  // the preview never reaches the printer
    }

    // With a count of 1 the band shows exactly the job the page's button
    // prints: the same bytes in, the same picture out.
    void bandIsTheRenderingOfThePrintedJob_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("alignment");
        for (const char* button : {"bbtnCetakUlang", "bbtnCetakUrut"}) {
            for (const char* alignment : {"MenuRataKiri", "MenuRataTengah"}) {
                QTest::addRow("%s, %s", button, alignment) << button << alignment;
            }
        }
    }

    void bandIsTheRenderingOfThePrintedJob() {
        QFETCH(QString, button);
        QFETCH(QString, alignment);
        WindowRig rig;
        TFormMain& w = rig.start();
        const bool urut = button == "bbtnCetakUrut";
        w.findChild<QAction*>(urut ? "MenuUrut" : "MenuUlang")->trigger();
        w.findChild<QAction*>(alignment)->trigger();
        w.fields().setText(urut ? "edjmlUrut" : "edjml", "1");
        w.fields().setText(urut ? "edJudulUrut2" : "edJudulUlang2", "JUDUL KEDUA");
        w.fields().setText(urut ? "edCatatanUrut2" : "edCatatanUlang2", "Catatan");
        QTest::mouseClick(w.findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(rig.log->jobs.size(), std::size_t{1});
        const QImage printed = kalvor::preview::renderJob(rig.log->jobs.at(0)).image;
        QVERIFY(!printed.isNull());
        QCOMPARE(band(w)->image(), printed);
    }

    void showsASetUpThatChangesNoField() {
        WindowRig rig;
        rig.writeFile("defcfg.str", "ULANG\r\n");  // every field keeps its initial value
        TFormMain& w = rig.start();
        QVERIFY(!band(w)->image().isNull());
    }

    void checkLineFollowsTheFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("check");
        QTest::newRow("right check digit") << "edkode"
                                           << "4006381333931"
                                           << "";
        QTest::newRow("wrong check digit") << "edkode"
                                           << "8995232700428"
                                           << "Digit cek salah: seharusnya 7";
        QTest::newRow("height that does not parse") << "edtinggi"
                                                    << "4x"
                                                    << "Tinggi bukan angka: \"4x\"";
        QTest::newRow("empty count") << "edjml"
                                     << ""
                                     << "Jumlah kosong";
        QTest::newRow("height over 255") << "edtinggi"
                                         << "300"
                                         << "Tinggi 300 dicetak 44 titik (maks. 255)";
    }

    void checkLineFollowsTheFields() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, check);
        WindowRig rig;
        TFormMain& w = rig.start();
        w.fields().setText(field.toStdString(), text.toStdString());
        QVERIFY2(check.isEmpty() || band(w)->checkText().startsWith(check),
                 qPrintable(band(w)->checkText()));
        QCOMPARE(band(w)->checkText().isEmpty(), check.isEmpty());
    }

    void followsThePageAndTheAlignment() {
        WindowRig rig;
        TFormMain& w = rig.start();
        const QImage ulang = band(w)->image();
        w.findChild<QAction*>("MenuUrut")->trigger();
        const QImage urut = band(w)->image();
        QVERIFY(urut != ulang);
        w.findChild<QAction*>("MenuRataTengah")->trigger();
        QVERIFY(band(w)->image() != urut);
    }

    void followsTyping() {
        WindowRig rig;
        TFormMain& w = rig.start();
        const QImage before = band(w)->image();
        QLineEdit* title = w.findChild<QLineEdit*>("edJudulUlang");
        title->setFocus();
        QTest::keyClicks(title, "X");
        QVERIFY(band(w)->image() != before);
    }

    // A long line wraps to a second line, and only a text longer than two
    // lines ends in an ellipsis; the tooltip holds all of it, every problem.
    void checkLineWrapsAndShowsAllInItsTooltip_data() {
        QTest::addColumn<QStringList>("fields");  // name, text, ...
        QTest::addColumn<QString>("check");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("cut");
        QTest::newRow("all well") << QStringList{} << "" << 1 << false;
        QTest::newRow("one short problem")
            << QStringList{"edtinggi", "0"} << "Tinggi 0 diabaikan printer" << 1 << false;
        QTest::newRow("text outside ASCII")
            << QStringList{"edCatatanUlang1", "\u00b15 g"}
            << "Huruf \u00b1 tercetak sebagai karakter lain" << 1 << false;
        QTest::newRow("two problems on two lines")
            << QStringList{"edkode", "8995232700428", "edtinggi", "300"}
            << "Digit cek salah: seharusnya 7; Tinggi 300 dicetak 44 titik (maks. 255)" << 2
            << false;
        QTest::newRow("several problems")
            << QStringList{"edkode", "8995232700428", "edtinggi", "300", "edLebar",
                           "7",      "edJudulUlang",  "Caf\u00e9"}
            << "Digit cek salah: seharusnya 7; Tinggi 300 dicetak 44 titik (maks. 255); Barcode "
               "lebih lebar dari kertas (665 titik > 576); Lebar 7: kebanyakan printer hanya "
               "menerima 2-6; Huruf \u00e9 tercetak sebagai karakter lain"
            << 2 << true;
    }

    void checkLineWrapsAndShowsAllInItsTooltip() {
        QFETCH(QStringList, fields);
        QFETCH(QString, check);
        QFETCH(int, lines);
        QFETCH(bool, cut);
        WindowRig rig;
        TFormMain& w = rig.start();
        for (int i = 0; i + 1 < fields.size(); i += 2) {
            w.fields().setText(fields[i].toStdString(), fields[i + 1].toStdString());
        }
        auto* line = w.findChild<QLabel*>("PreviewCheck");
        QCOMPARE(band(w)->checkText(), check);
        QCOMPARE(line->toolTip(), check);
        QCOMPARE(line->palette().color(QPalette::WindowText), QColor(0xa0, 0, 0));
        const QStringList shown = band(w)->shownCheckLine().split('\n');
        QCOMPARE(shown.size(), lines);
        for (const QString& part : shown) {
            QVERIFY2(line->fontMetrics().horizontalAdvance(part) <= line->width(),
                     qPrintable(part));
        }
        QVERIFY(line->height() >= lines * line->fontMetrics().height());
        const QString joined = shown.join(' ');
        if (cut) {
            QVERIFY2(joined.endsWith(QChar(0x2026)), qPrintable(joined));
            QVERIFY(check.startsWith(joined.chopped(1)));
        } else {
            QCOMPARE(joined, check);
        }
        // The line starts where the fields do.
        const QWidget* code = w.findChild<QLineEdit*>("edkode");
        QCOMPARE(line->mapTo(&w, QPoint(0, 0)).x(), code->mapTo(&w, QPoint(0, 0)).x());
    }

    // Every text line filled, on either paper: the band shows the whole
    // label, titles to notes, within its height, and its barcode whole: zbar
    // reads it in what the band paints (at 8 device pixels a pixel, as a
    // magnified screen shows it).
    void bandShowsTheWholeLabel_data() {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::newRow("58 mm, default") << "MenuKertas58"
                                        << "2"
                                        << "41";
        QTest::newRow("58 mm, tall barcode") << "MenuKertas58"
                                             << "2"
                                             << "255";
        QTest::newRow("80 mm, default") << "MenuKertas80"
                                        << "2"
                                        << "41";
        QTest::newRow("80 mm, wide bars") << "MenuKertas80"
                                          << "4"
                                          << "80";
    }

    void bandShowsTheWholeLabel() {
        QFETCH(QString, paper);
        QFETCH(QString, width);
        QFETCH(QString, height);
        WindowRig rig;
        TFormMain& w = rig.start();
        w.findChild<QAction*>(paper)->trigger();
        for (const char* name : {"edJudulUlang", "edJudulUlang2", "edCatatanUlang1",
                                 "edCatatanUlang2", "edCatatanUlang3"}) {
            w.fields().setText(name, "BARIS");
        }
        w.fields().setText("edLebar", width.toStdString());
        w.fields().setText("edtinggi", height.toStdString());
        const auto& chosen =
            paper == "MenuKertas58" ? kalvor::preview::kPaper58 : kalvor::preview::kPaper80;
        const kalvor::preview::LabelPreview label =
            kalvor::preview::previewFirstLabel(w.fields(), chosen);
        QCOMPARE(label.image, band(w)->image());
        const QRect shown = band(w)->shownPart();
        QCOMPARE(shown.top(), label.printedPart.top());
        QCOMPARE(shown.bottom(), label.printedPart.bottom());
        QCOMPARE(shown.width(), chosen.width);
        const kalvor::preview::PrintedText& lastNote = label.printed->texts.back();
        QCOMPARE(lastNote.cells, std::string("BARIS"));
        QVERIFY(shown.bottom() + 1 >= lastNote.y + kalvor::preview::kCellHeight);
        const QRectF drawn = band(w)->shownPaper();
        QVERIFY(shown.height() * band(w)->shownScale() <= drawn.height() + 0.01);
        QVERIFY(drawn.top() >= 0 && drawn.right() <= band(w)->width());

        const qreal ratio = 8;
        QImage painted(band(w)->size() * ratio, QImage::Format_RGB32);
        painted.setDevicePixelRatio(ratio);
        band(w)->render(&painted);
        painted.setDevicePixelRatio(1);
        const auto codes = kalvor::testing::scanCodes(painted);
        QCOMPARE(codes.size(), std::size_t{1});
        QCOMPARE(codes.front().data, std::string("8995232700427"));
    }

    // Text keeps the scale of the paper: a label of one short line, or one
    // whose barcode cannot print, is not enlarged to fill the band. The
    // scale is the one at which the widest paper fills the band's width.
    void textIsNeverEnlarged_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("fits");  // fits the band's height at the paper's scale
        QTest::newRow("one short note")
            << QStringList{"edJudulUlang", "", "edkode", "", "edCatatanUlang1", "KOPI"} << true;
        QTest::newRow("a title and a barcode that cannot print")
            << QStringList{"edkode",          "", "edJudulUlang",    "TOKO", "edCatatanUlang1", "",
                           "edCatatanUlang2", "", "edCatatanUlang3", ""}
            << true;
        QTest::newRow("the default label") << QStringList{} << false;
    }

    void textIsNeverEnlarged() {
        QFETCH(QStringList, fields);
        QFETCH(bool, fits);
        WindowRig rig;
        TFormMain& w = rig.start();
        for (int i = 0; i + 1 < fields.size(); i += 2) {
            w.fields().setText(fields[i].toStdString(), fields[i + 1].toStdString());
        }
        // The widest paper across the band, within its 4 pixel margins.
        const double paperScale =
            (band(w)->width() - 2 * 4) / double(kalvor::preview::kPaper80.width);
        for (const char* paper : {"MenuKertas58", "MenuKertas80"}) {
            w.findChild<QAction*>(paper)->trigger();
            QVERIFY(band(w)->shownScale() > 0);
            QVERIFY2(band(w)->shownScale() <= paperScale + 1e-9, paper);
            if (fits) {
                QCOMPARE(band(w)->shownScale(), paperScale);
            }
        }
    }

    // The paper's edges are drawn at its width: 58 mm paper is narrower than
    // 80 mm, and a centred label sits in the middle of either.
    void paperEdgesFollowThePaper() {
        WindowRig rig;
        TFormMain& w = rig.start();
        w.findChild<QAction*>("MenuRataTengah")->trigger();
        std::map<QString, QImage> grabbed;
        std::map<QString, QRectF> papers;
        for (const char* paper : {"MenuKertas58", "MenuKertas80"}) {
            w.findChild<QAction*>(paper)->trigger();
            grabbed[paper] = band(w)->grab().toImage().convertToFormat(QImage::Format_RGB32);
            papers[paper] = band(w)->shownPaper();
            const QRectF edges = papers[paper];
            // The ink between the edges: as much paper left of it as right.
            const QImage& image = grabbed[paper];
            int left = image.width();
            int right = -1;
            for (int y = int(edges.top()) + 1; y < int(edges.bottom()); ++y) {
                for (int x = int(edges.left()) + 2; x < int(edges.right()) - 1; ++x) {
                    if (qGray(image.pixel(x, y)) < 128) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            QVERIFY2(right > left, paper);
            const double before = left - edges.left();
            const double after = edges.right() - (right + 1);
            QVERIFY2(
                std::abs(before - after) <= 2,
                qPrintable(QString("%1: %2 left, %3 right").arg(paper).arg(before).arg(after)));
        }
        const QRectF narrow = papers["MenuKertas58"];
        const QRectF wide = papers["MenuKertas80"];
        QVERIFY(std::abs(narrow.width() / wide.width() - 464.0 / 640.0) < 0.01);
        QVERIFY(grabbed["MenuKertas58"] != grabbed["MenuKertas80"]);
        // Just inside the 80 mm paper's edge: paper there, the band beside
        // the 58 mm paper.
        const int x = int(wide.left()) + 3;
        const int y = int(wide.center().y());
        QVERIFY(x < narrow.left());
        QCOMPARE(QColor(grabbed["MenuKertas80"].pixel(x, y)), QColor(Qt::white));
        QVERIFY(QColor(grabbed["MenuKertas58"].pixel(x, y)) != QColor(Qt::white));
    }

    // Three labels across are wider than any receipt paper: the band shows
    // the profile's preview, the same picture, within the band.
    void aRowOfLabelsAcrossFitsTheBand() {
        WindowRig rig;
        kalvor::PrinterProfile profile;
        profile.language = kalvor::PrinterLanguage::Tspl;
        profile.stock = kalvor::kStockPresets[0].stock;  // 33 x 15 mm, 3 across
        kalvor::PrinterProfileSetting(rig.file("kalvor.ini")).save("Label", profile);
        TFormMain& w = rig.start();
        w.fields().setText("edJudulUlang", "");  // a barcode alone fits 15 mm
        const QImage expected = kalvor::preview::previewFirstLabel(w.fields(), profile).image;
        QVERIFY(expected.width() > kalvor::preview::kPaper80.width);
        QCOMPARE(band(w)->image(), expected);
        const QRectF paper = band(w)->shownPaper();
        QVERIFY2(paper.left() >= 0 && paper.right() <= band(w)->width(),
                 qPrintable(QString("%1..%2 of %3")
                                .arg(paper.left())
                                .arg(paper.right())
                                .arg(band(w)->width())));
    }

    // File → Cetak moves the buttons to the printer the drop-down shows: the
    // band and its check line show that printer's stock at once, and the
    // first printer's again when it moves back.
    void bandFollowsThePrinterTheButtonsPrintOn_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("clean code") << "8995232700427";
        QTest::newRow("wrong check digit") << "8995232700428";
    }
    void bandFollowsThePrinterTheButtonsPrintOn() {
        QFETCH(QString, code);
        WindowRig rig;
        kalvor::PrinterProfile labels;
        labels.language = kalvor::PrinterLanguage::Tspl;
        labels.stock = kalvor::kStockPresets[2].stock;  // 40 x 30 mm
        kalvor::PrinterProfileSetting(rig.file("kalvor.ini")).save("Office", labels);
        TFormMain& w = rig.start();
        w.fields().setText("edkode", code.toStdString());
        w.fields().setText("edjml", "1");
        const kalvor::PrinterProfile receipt = w.profile();
        auto* printers = w.findChild<QComboBox*>("cmbPrinter");
        for (const auto& [entry, profile] : {std::pair{1, labels}, std::pair{0, receipt}}) {
            printers->setCurrentIndex(entry);
            w.findChild<QAction*>("MenuCetak")->trigger();
            QCOMPARE(w.profile(), profile);
            const auto expected = kalvor::preview::previewFirstLabel(w.fields(), profile);
            QCOMPARE(band(w)->image(), expected.image);
            QCOMPARE(band(w)->checkText(), QString::fromStdString(expected.check));
        }
        QCOMPARE(rig.log->jobs.size(), std::size_t{2});
    }

    // A row of labels across too wide to read shows its first label alone,
    // large enough to read, with the count across beside it; the band keeps
    // that height with a check line of two lines under it. The barcode is
    // read back in what the band paints.
    void oneLabelOfARowAcrossShowsLargeWithItsCount_data() {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("across");
        QTest::addColumn<int>("height");  // at least, in the band's pixels
        QTest::newRow("33 x 15 mm, 3 across") << 0 << "8995232700427"
                                              << "x 3" << 90;
        QTest::newRow("25 x 15 mm, 4 across") << 1 << "8995232700427"
                                              << "x 4" << 90;
        QTest::newRow("3 across, a check line") << 0 << "8995232700428"
                                                << "x 3" << 75;
        QTest::newRow("40 x 30 mm, one across") << 2 << "8995232700427"
                                                << "" << 90;
    }
    void oneLabelOfARowAcrossShowsLargeWithItsCount() {
        QFETCH(int, preset);
        QFETCH(QString, code);
        QFETCH(QString, across);
        QFETCH(int, height);
        WindowRig rig;
        kalvor::PrinterProfile profile;
        profile.language = kalvor::PrinterLanguage::Tspl;
        profile.stock = kalvor::kStockPresets[static_cast<std::size_t>(preset)].stock;
        kalvor::PrinterProfileSetting(rig.file("kalvor.ini")).save("Label", profile);
        TFormMain& w = rig.start();
        w.fields().setText("edJudulUlang", "");  // a barcode alone fits 15 mm
        w.fields().setText("edtinggi", "30");
        w.fields().setText("edLebar", "1");
        w.fields().setText("edkode", code.toStdString());
        PreviewBand* shown = band(w);
        QCOMPARE(shown->shownAcross(), across);
        QCOMPARE(shown->findChild<QLabel*>("PreviewAcross")->isVisible(), !across.isEmpty());
        const double drawn = shown->shownPart().height() * shown->shownScale();
        QVERIFY2(drawn >= height, qPrintable(QString::number(drawn)));
        const QRectF paper = shown->shownPaper();
        QVERIFY(paper.left() >= 0 && paper.right() <= shown->width());
        if (!across.isEmpty()) {
            const QRect count = shown->findChild<QLabel*>("PreviewAcross")->geometry();
            QVERIFY(count.left() >= paper.right() && count.right() <= shown->width());
        }
        QImage painted(shown->size() * 4, QImage::Format_RGB32);
        painted.setDevicePixelRatio(4);
        shown->render(&painted);
        painted.setDevicePixelRatio(1);
        const auto codes = kalvor::testing::scanCodes(painted);
        QVERIFY(!codes.empty());
        // The printer draws its own check digit, which the check line names.
        QCOMPARE(codes.front().data, std::string("8995232700427"));
        QCOMPARE(shown->checkText().isEmpty(), code == "8995232700427");
    }

    void wholeJobOfManyLabelsIsShownAtFullLength() {
        WindowRig rig;
        TFormMain& w = rig.start();
        w.fields().setText("edjml", "999");
        QTest::mouseDClick(band(w), Qt::LeftButton);
        auto* job = w.findChild<kalvor::JobPreviewWindow*>("JobPreviewWindow");
        QVERIFY(job != nullptr);
        kalvor::PaperView* paper = job->paperView();
        QVERIFY(paper != nullptr);
        QCOMPARE(paper->objectName(), QString("JobPreviewPaper"));
        QVERIFY(paper->paperLength() > 32767);  // beyond what a pixmap holds
        QVERIFY(QTest::qWaitForWindowExposed(job));
        paper->setFocus();
        const int screen = paper->viewport()->height();
        QTest::keyClick(paper, Qt::Key_End);
        QCOMPARE(paper->top(), paper->paperLength() - screen);
        paper->viewport()->grab();  // paints the end
        QTest::keyClick(paper, Qt::Key_PageUp);
        QCOMPARE(paper->top(), paper->paperLength() - 2 * screen);
        QTest::keyClick(paper, Qt::Key_Home);
        QCOMPARE(paper->top(), 0);
        QTest::keyClick(paper, Qt::Key_PageDown);
        QCOMPARE(paper->top(), screen);
        QTest::keyClick(paper, Qt::Key_Escape);
        QTRY_VERIFY(w.findChild<kalvor::JobPreviewWindow*>("JobPreviewWindow") == nullptr);
    }

    // Longer than one image may be: 999 labels of 999 blank lines each.
    void runLongerThanAnImageIsShown() {
        WindowRig rig;
        TFormMain& w = rig.start();
        w.fields().setText("edjml", "999");
        w.fields().setText("edSpasi", "999");
        QTest::mouseDClick(band(w), Qt::LeftButton);
        auto* job = w.findChild<kalvor::JobPreviewWindow*>("JobPreviewWindow");
        QVERIFY(job != nullptr);
        QVERIFY(job->paperView() != nullptr);
        QVERIFY(job->paperView()->paperLength() > kalvor::preview::kMaxPaperLength);
        QTest::keyClick(job->paperView(), Qt::Key_End);
        const QImage end = job->paperView()->viewport()->grab().toImage();
        QVERIFY(!end.isNull());
    }

    // The whole job of labels wider than the screen fits it, and scrolls
    // across (three 33 mm labels are 1031 dots).
    void wholeJobWiderThanTheScreenFitsIt() {
        WindowRig rig;
        kalvor::PrinterProfile profile;
        profile.language = kalvor::PrinterLanguage::Tspl;
        profile.stock = kalvor::kStockPresets[0].stock;  // 33 x 15 mm, 3 across
        kalvor::PrinterProfileSetting(rig.file("kalvor.ini")).save("Label", profile);
        TFormMain& w = rig.start();
        QTest::mouseDClick(band(w), Qt::LeftButton);
        auto* job = w.findChild<kalvor::JobPreviewWindow*>("JobPreviewWindow");
        QVERIFY(job != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(job));
        const QSize screen = job->screen()->availableGeometry().size();
        QVERIFY(job->paperView()->paperWidth() > screen.width());
        QVERIFY2(job->frameGeometry().width() <= screen.width() &&
                     job->frameGeometry().height() <= screen.height(),
                 qPrintable(QString("%1 x %2 on %3 x %4")
                                .arg(job->frameGeometry().width())
                                .arg(job->frameGeometry().height())
                                .arg(screen.width())
                                .arg(screen.height())));
        QVERIFY(job->paperView()->horizontalScrollBar()->maximum() > 0);
        job->close();
    }

    void doubleClickShowsTheWholeJob() {
        WindowRig rig;
        TFormMain& w = rig.start();
        QTest::mouseDClick(band(w), Qt::LeftButton);
        auto* job = w.findChild<kalvor::JobPreviewWindow*>("JobPreviewWindow");
        QVERIFY(job != nullptr);
        kalvor::PaperView* paper = job->paperView();
        QVERIFY(paper != nullptr);
        QCOMPARE(paper->paperWidth(), band(w)->image().width());  // a pixel a dot
        // Five labels are longer than the band's one.
        QVERIFY(paper->paperLength() > 4 * band(w)->image().height());
        QVERIFY(rig.log->jobs.empty());
    }

    void nothingPrintedSaysSo() {
        WindowRig rig;
        TFormMain& w = rig.start();
        w.fields().setText("edjml", "0");
        QTest::mouseDClick(band(w), Qt::LeftButton);
        auto* job = w.findChild<kalvor::JobPreviewWindow*>("JobPreviewWindow");
        QVERIFY(job != nullptr);
        QVERIFY(job->paperView() == nullptr);
    }
};

int main(int argc, char** argv) {
    kalvor::KalvorApplication app(argc, argv);
    PreviewBandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "preview_band_test.moc"
