#include <QLabel>
#include <QLineEdit>
#include <QtTest>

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
                                                    << "\"4x\" is an invalid integer";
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
        w.setText(field.toStdString(), text.toStdString());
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

    void wholeJobOfManyLabelsIsShownAtFullLength() {
        WindowRig rig;
        TFormMain& w = rig.start();
        w.setText("edjml", "999");
        QTest::mouseDClick(band(w), Qt::LeftButton);
        auto* job = w.findChild<kalvor::JobPreviewWindow*>("JobPreviewWindow");
        QVERIFY(job != nullptr);
        QVERIFY(job->paper().height() > 32767);  // beyond what a pixmap holds
        auto* paper = job->findChild<QWidget*>("JobPreviewPaper");
        QCOMPARE(paper->height(), job->paper().height());
        paper->grab(QRect(0, paper->height() - 100, paper->width(), 100));  // paints the end
    }

    void doubleClickShowsTheWholeJob() {
        WindowRig rig;
        TFormMain& w = rig.start();
        QTest::mouseDClick(band(w), Qt::LeftButton);
        auto* job = w.findChild<kalvor::JobPreviewWindow*>("JobPreviewWindow");
        QVERIFY(job != nullptr);
        QVERIFY(job->findChild<QWidget*>("JobPreviewPaper") != nullptr);
        QCOMPARE(job->paper().width(), band(w)->image().width());  // a pixel a dot
        // Five labels are longer than the band's one.
        QVERIFY(job->paper().height() > 4 * band(w)->image().height());
        QVERIFY(rig.log->jobs.empty());
    }
};

int main(int argc, char** argv) {
    kalvor::KalvorApplication app(argc, argv);
    PreviewBandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "preview_band_test.moc"
