#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "printing/preview/label_preview.h"
#include "printing/preview/printer_model.h"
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
                                                    << "Tinggi \"4x\" bukan angka";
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

    // A long line is cut with an ellipsis at the band's edge; the tooltip
    // holds all of it, every problem.
    void checkLineElidesAndShowsAllInItsTooltip_data() {
        QTest::addColumn<QStringList>("fields");  // name, text, ...
        QTest::addColumn<QString>("check");
        QTest::addColumn<bool>("cut");
        QTest::newRow("all well") << QStringList{} << "" << false;
        QTest::newRow("one short problem")
            << QStringList{"edtinggi", "0"} << "Tinggi 0 diabaikan printer" << false;
        QTest::newRow("text outside ASCII")
            << QStringList{"edCatatanUlang1", "\u00b15 g"}
            << "Huruf \u00b1 tercetak sebagai karakter lain" << false;
        QTest::newRow("several problems")
            << QStringList{"edkode", "8995232700428", "edtinggi", "300", "edLebar",
                           "7",      "edJudulUlang",  "Caf\u00e9"}
            << "Digit cek salah: seharusnya 7; Tinggi 300 dicetak 44 titik (maks. 255); Barcode "
               "lebih lebar dari kertas (665 titik > 576); Lebar 7: kebanyakan printer hanya "
               "menerima 2-6; Huruf \u00e9 tercetak sebagai karakter lain"
            << true;
    }

    void checkLineElidesAndShowsAllInItsTooltip() {
        QFETCH(QStringList, fields);
        QFETCH(QString, check);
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
        const QString shown = band(w)->shownCheckLine();
        QVERIFY(line->fontMetrics().horizontalAdvance(shown) <= line->width());
        if (cut) {
            QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
            QVERIFY(check.startsWith(shown.chopped(1)));
        } else {
            QCOMPARE(shown, check);
        }
    }

    // Every text line filled: the band still shows the first title and the
    // barcode, whole across, at a scale a scanner and an eye can read.
    void bandKeepsTheBarcodeReadable_data() {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::newRow("default") << "2"
                                 << "41";
        QTest::newRow("tall barcode") << "3"
                                      << "255";
        QTest::newRow("widest that fits") << "6"
                                          << "80";
    }

    void bandKeepsTheBarcodeReadable() {
        QFETCH(QString, width);
        QFETCH(QString, height);
        WindowRig rig;
        TFormMain& w = rig.start();
        for (const char* name : {"edJudulUlang", "edJudulUlang2", "edCatatanUlang1",
                                 "edCatatanUlang2", "edCatatanUlang3"}) {
            w.fields().setText(name, "BARIS TEKS");
        }
        w.fields().setText("edLebar", width.toStdString());
        w.fields().setText("edtinggi", height.toStdString());
        const kalvor::preview::LabelPreview label = kalvor::preview::previewFirstLabel(w.fields());
        QCOMPARE(label.image, band(w)->image());
        QVERIFY(band(w)->shownScale() >= PreviewBand::kReadableScale);
        const kalvor::preview::PrintedBars& bars = label.printed->bars.at(0);
        const QRect barsRect(kalvor::preview::kPaperMargin + bars.x, bars.y, bars.drawn.width,
                             bars.height);
        const QRect shown = band(w)->shownPart();
        QVERIFY(shown.left() <= barsRect.left() && shown.right() >= barsRect.right());
        QVERIFY(shown.top() <= label.printed->texts.at(0).y);  // the first title
        // and bars enough to scan: 20 pixels of them or all.
        QVERIFY(shown.bottom() + 1 >= bars.y + std::min(bars.height, 40));
        // Drawn within the band.
        QVERIFY(shown.width() * band(w)->shownScale() <= band(w)->width());
        QVERIFY(shown.height() * band(w)->shownScale() <= band(w)->height());
    }

    // A short label fills the band, larger than a pixel a dot.
    void shortLabelIsShownWhole() {
        WindowRig rig;
        TFormMain& w = rig.start();
        w.fields().setText("edJudulUlang", "");
        w.fields().setText("edkode", "");
        w.fields().setText("edCatatanUlang1", "KOPI");
        QCOMPARE(band(w)->shownPart(), QRect(32, 0, 4 * 12, 24));
        QVERIFY(band(w)->shownScale() > 1);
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
