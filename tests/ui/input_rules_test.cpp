#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include "ui/kalvor_application.h"
#include "window_rig.h"

using kalvor::TFormMain;
using kalvor::testing::WindowRig;

namespace {

QLineEdit* edit(TFormMain& w, const QString& name) {
    return w.findChild<QLineEdit*>(name);
}

// Chooses an entry as a user picks it from the list: the drop-down changes
// and reports the user's choice, so its change handler runs.
void choose(TFormMain& w, const char* combo, const QString& entry) {
    auto* box = w.findChild<QComboBox*>(combo);
    const int target = box->findText(entry);
    QVERIFY2(target >= 0, qPrintable(entry));
    box->setCurrentIndex(target);
    emit box->activated(target);
}

// Types `keys` into a field; "\b" is Backspace.
void type(QLineEdit* box, const QString& keys) {
    box->setFocus();
    for (QChar key : keys) {
        if (key == '\b') {
            QTest::keyClick(box, Qt::Key_Backspace);
        } else {
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(key), Qt::NoModifier);
        }
    }
}

void paste(QLineEdit* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    box->setFocus();
    QTest::keySequence(box, QKeySequence::Paste);
}

}  // namespace

class InputRulesTest : public QObject {
    Q_OBJECT

  private slots:
    void keystrokes_data() {
        QTest::addColumn<QString>("symbology");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        const QString code39 = "Code 39";
        QTest::newRow("Code 39 keeps its set in capitals") << code39 << "edkode"
                                                           << "ab-12$%+."
                                                           << "AB-12$%+.";
        QTest::newRow("Code 39 refuses space and slash") << code39 << "edkode"
                                                         << "A B/C"
                                                         << "ABC";
        QTest::newRow("Code 39 refuses other symbols") << code39 << "edkode"
                                                       << "a_*#1"
                                                       << "A1";
        QTest::newRow("EAN 13 takes digits only") << "EAN 13"
                                                  << "edkode"
                                                  << "12ab-34"
                                                  << "1234";
        QTest::newRow("EAN 8 takes digits only") << "EAN 8"
                                                 << "edkode"
                                                 << "x9y8"
                                                 << "98";
        QTest::newRow("Codabar takes digits only") << "Codabar"
                                                   << "edkode"
                                                   << "A12B"
                                                   << "12";
        QTest::newRow("UPC-A takes digits only") << "UPC-A"
                                                 << "edkode"
                                                 << "0a1"
                                                 << "01";
        QTest::newRow("Backspace in the code") << "EAN 13"
                                               << "edkode"
                                               << "123\b4"
                                               << "124";
        QTest::newRow("Backspace under Code 39") << code39 << "edkode"
                                                 << "ab\bc"
                                                 << "AC";
        for (const char* numeric : {"edtinggi", "edLebar", "edjml", "edSpasi", "edkodeUrut",
                                    "edtinggiUrut", "edLebarUrut", "edjmlUrut", "edSpasiUrut"}) {
            QTest::addRow("%s takes digits only", numeric) << code39 << numeric << "4a-5 ."
                                                           << "45";
            QTest::addRow("%s Backspace", numeric) << code39 << numeric << "7\b8"
                                                   << "8";
        }
        QTest::newRow("numeric field stops at three") << "EAN 13"
                                                      << "edjml"
                                                      << "12345"
                                                      << "123";
        QTest::newRow("title has no filter") << "EAN 13"
                                             << "edJudulUlang"
                                             << "Toko a/b 50% -x"
                                             << "Toko a/b 50% -x";
        QTest::newRow("note has no filter") << "EAN 13"
                                            << "edCatatanUrut3"
                                            << "rp. 5.000,-"
                                            << "rp. 5.000,-";
        QTest::newRow("title stops at 35 characters")
            << "EAN 13"
            << "edJudulUrut2" << QString(40, 'x') << QString(35, 'x');
        QTest::newRow("title counts characters, not bytes")
            << "EAN 13"
            << "edJudulUlang" << QString(40, QChar(0x00E9)) << QString(35, QChar(0x00E9));
    }

    void keystrokes() {
        QFETCH(QString, symbology);
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        WindowRig rig;
        TFormMain& w = rig.start();
        choose(w, "cbxtipe", symbology);
        QLineEdit* box = edit(w, field);
        box->clear();
        type(box, keys);
        QCOMPARE(box->text(), expected);
        // The field's text itself is in capitals, not only its display.
        QCOMPARE(QString::fromStdString(w.text(field.toStdString())), expected);
    }

    void tabMovesOnFromAFilteredField() {
        WindowRig rig;
        TFormMain& w = rig.start();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QLineEdit* code = edit(w, "edkode");
        code->setFocus();
        QTest::keyClick(code, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), edit(w, "edtinggi"));
        QCOMPARE(code->text(), QString("8995232700427"));
    }

    void codeLimitFollowsTheChosenSymbology_data() {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<int>("limit");
        QTest::newRow("EAN 13 at start") << QStringList{} << 13;
        QTest::newRow("EAN 8") << QStringList{"EAN 8"} << 8;
        QTest::newRow("Code 39") << QStringList{"Code 39"} << 25;
        QTest::newRow("Codabar keeps EAN 8's") << QStringList{"EAN 8", "Codabar"} << 8;
        QTest::newRow("UPC-A keeps Code 39's") << QStringList{"Code 39", "UPC-A"} << 25;
        QTest::newRow("back to EAN 13") << QStringList{"Code 39", "EAN 13"} << 13;
    }

    void codeLimitFollowsTheChosenSymbology() {
        QFETCH(QStringList, choices);
        QFETCH(int, limit);
        WindowRig rig;
        TFormMain& w = rig.start();
        for (const QString& choice : choices) {
            choose(w, "cbxtipe", choice);
        }
        QLineEdit* code = edit(w, "edkode");
        code->clear();
        type(code, QString(30, '7'));
        QCOMPARE(code->text(), QString(limit, '7'));
    }

    void lowerLimitKeepsALongerCode() {
        WindowRig rig;
        TFormMain& w = rig.start();
        choose(w, "cbxtipe", "EAN 8");
        QLineEdit* code = edit(w, "edkode");
        QCOMPARE(code->text(), QString("8995232700427"));
        code->end(false);
        type(code, "5");
        QCOMPARE(code->text(), QString("8995232700427"));
        code->selectAll();
        type(code, "123456789");
        QCOMPARE(code->text(), QString("12345678"));
    }

    void urutCodeLimitRisesWithCode39() {
        WindowRig rig;
        rig.writeFile("defcfg.str", "ULANG\r\nEAN 13\r\n");  // no Urut lines
        TFormMain& w = rig.start();
        QLineEdit* start = edit(w, "edkodeUrut");
        start->clear();
        type(start, QString(30, '1'));
        QCOMPARE(start->text().size(), 13);
        choose(w, "cbxtipeUrut", "Code 39");
        start->clear();
        type(start, QString(30, '1'));
        QCOMPARE(start->text().size(), 25);
    }

    void longCode39CodeComesBackAtTheNextStart() {
        WindowRig rig;
        const QString code = "KALVOR-PRODUK-2026-0001";  // 23 characters
        {
            TFormMain& w = rig.start();
            choose(w, "cbxtipe", "Code 39");
            QLineEdit* box = edit(w, "edkode");
            box->clear();
            type(box, code.toLower());
            QCOMPARE(box->text(), code);
            w.SimpanData();
            rig.window.reset();
        }
        TFormMain& again = rig.start();
        QCOMPARE(edit(again, "edkode")->text(), code);
    }

    void ean13SetUpLoadsWithTheLimitAt13() {
        WindowRig rig;
        std::string file = kalvor::testing::defaultDefinitionFile();
        file.replace(file.find("8995232700427"), 13, "12345678901234567890");
        rig.writeFile("defcfg.str", file);
        TFormMain& w = rig.start();
        QCOMPARE(edit(w, "edkode")->text(), QString("1234567890123"));
        QCOMPARE(w.maxLength("edkode"), std::size_t{13});
    }

    void loadingTheSymbologyRunsNoRule() {
        WindowRig rig;
        std::string file = kalvor::testing::defaultDefinitionFile();
        file.replace(file.find("EAN 13"), 6, "EAN 8");
        rig.writeFile("defcfg.str", file);
        TFormMain& w = rig.start();
        QCOMPARE(w.findChild<QComboBox*>("cbxtipe")->currentText(), QString("EAN 8"));
        QCOMPARE(w.maxLength("edkode"), std::size_t{13});
        QCOMPARE(edit(w, "edkode")->text(), QString("8995232700427"));
    }

    void pastesObeyTheFilter_data() {
        QTest::addColumn<QString>("symbology");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("letters into a number") << "EAN 13"
                                               << "edtinggi"
                                               << "1a2b"
                                               << "12";
        QTest::newRow("digits beyond the limit") << "EAN 13"
                                                 << "edjml"
                                                 << "98765"
                                                 << "987";
        QTest::newRow("mixed into Code 39") << "Code 39"
                                            << "edkode"
                                            << "ab c/12-x%"
                                            << "ABC12-X%";
        QTest::newRow("letters into EAN 13") << "EAN 13"
                                             << "edkode"
                                             << "4006381333931x"
                                             << "4006381333931";
        QTest::newRow("control characters into a title")
            << "EAN 13"
            << "edJudulUlang" << QString("Rak\t2\x1B!") << "Rak2!";
        QTest::newRow("astral characters count once")
            << "EAN 13"
            << "edCatatanUlang1" << QString(40, QChar(0x263A)) << QString(35, QChar(0x263A));
    }

    void pastesObeyTheFilter() {
        QFETCH(QString, symbology);
        QFETCH(QString, field);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        WindowRig rig;
        TFormMain& w = rig.start();
        choose(w, "cbxtipe", symbology);
        QLineEdit* box = edit(w, field);
        box->clear();
        paste(box, pasted);
        QCOMPARE(box->text(), expected);
        box->clear();
        QApplication::clipboard()->setText(pasted);
        box->paste();  // the context menu's Paste
        QCOMPARE(box->text(), expected);
    }

    void pasteIntoTheMiddleKeepsBothEnds() {
        WindowRig rig;
        TFormMain& w = rig.start();
        QLineEdit* box = edit(w, "edkode");
        box->setText("1234");
        box->setCursorPosition(2);
        paste(box, "x5y6z");
        QCOMPARE(box->text(), QString("125634"));
        QCOMPARE(box->cursorPosition(), 4);
    }

    void surrogatePairsCountAsOneCharacter() {
        WindowRig rig;
        TFormMain& w = rig.start();
        QLineEdit* box = edit(w, "edJudulUlang");
        box->clear();
        const QString face = QString::fromUcs4(U"\U0001F600");
        QApplication::clipboard()->setText(face.repeated(40));
        box->paste();
        QCOMPARE(box->text(), face.repeated(35));
    }
};

int main(int argc, char** argv) {
    kalvor::KalvorApplication app(argc, argv);
    InputRulesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "input_rules_test.moc"
