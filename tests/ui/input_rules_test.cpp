#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <deque>
#include <random>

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

// Chooses a command of the field's context menu, opened from the keyboard,
// by its text in the language the program shows.
void chooseFromMenu(QLineEdit* box, const QString& command) {
    box->setFocus();
    const QPoint at = box->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY2(menu != nullptr, "no context menu");
    QAction* item = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text().section('\t', 0, 0) == command) {
            item = action;
        }
    }
    QVERIFY2(item != nullptr && item->isEnabled(), qPrintable(command + " is not in the menu"));
    menu->setActiveAction(item);
    QTest::keyClick(menu, Qt::Key_Return);
    QVERIFY(QApplication::activePopupWidget() == nullptr);
}

// Pastes through the field's context menu.
void pasteFromMenu(QLineEdit* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    chooseFromMenu(box, QLineEdit::tr("&Paste"));
}

using Paste = void (*)(QLineEdit*, const QString&);
const std::pair<const char*, Paste> kPastes[] = {{"Ctrl+V", paste},
                                                 {"context menu", pasteFromMenu}};

// Keys as a user presses them into whichever widget has the focus: "<...>"
// is a key sequence ("<Ctrl+A>", "<Tab>"), anything else is typed.
void press(const QStringList& keys) {
    for (const QString& key : keys) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        if (key.startsWith('<') && key.endsWith('>')) {
            QTest::keySequence(focus, QKeySequence(key.mid(1, key.size() - 2)));
        } else {
            QTest::keyClicks(focus, key);
        }
    }
}

// The line edit's state a user can see and use: text, cursor, selection,
// and whether Undo and Redo have something to do. Control characters are
// shown as \xNN (a NUL would end the message).
QString state(const QLineEdit* box) {
    QString shown;
    for (QChar c : box->text()) {
        shown += c.category() == QChar::Other_Control
                     ? QString("\\x%1").arg(c.unicode(), 2, 16, QChar('0'))
                     : QString(c);
    }
    return QString("\"%1\" cursor %2 selection %3+%4 undo %5 redo %6")
        .arg(shown)
        .arg(box->cursorPosition())
        .arg(box->selectionStart())
        .arg(box->selectedText().size())
        .arg(box->isUndoAvailable())
        .arg(box->isRedoAvailable());
}

// One editing step of the differential run, sent alike to the field and to
// a plain line edit; the plain one gets what the rule lets through.
struct Step {
    QString name;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    QString text;       // the key's character, if any
    QString plainText;  // the same after the rule (upper-cased in the code)
    QString clipboard;  // for a paste
    QString plainClipboard;
};

Step keyStep(const char* name, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    return {name, key, modifiers, {}, {}, {}, {}};
}

// The rule as the field kind has it, for the plain line edit.
struct FieldKind {
    QString typed;    // characters the rule takes, repeats making repeats likely
    QString refused;  // characters it refuses, only ever pasted
    bool upperCase;
};

QString ruled(const QString& text, const FieldKind& kind) {
    QString kept;
    for (QChar c : text) {
        if (!kind.refused.contains(c)) {
            kept += kind.upperCase ? c.toUpper() : c;
        }
    }
    return kept;
}

Step randomStep(std::mt19937& random, const FieldKind& kind) {
    const auto pick = [&random](const QString& from) {
        return from.at(std::uniform_int_distribution<qsizetype>(0, from.size() - 1)(random));
    };
    const int choice = std::uniform_int_distribution<int>(0, 99)(random);
    if (choice < 40) {
        const QChar c = pick(kind.typed);
        const Qt::KeyboardModifiers shift = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        const QString plain = kind.upperCase ? QString(c.toUpper()) : QString(c);
        return {
            QString("type '%1'").arg(c), Qt::Key(c.toUpper().unicode()), shift, c, plain, {}, {}};
    }
    if (choice < 45) {
        QString pasted;
        const int length = std::uniform_int_distribution<int>(1, 6)(random);
        while (pasted.size() < length || ruled(pasted, kind).isEmpty()) {
            const bool refused = std::uniform_int_distribution<int>(0, 3)(random) == 0;
            pasted += pick(refused ? kind.refused : kind.typed);
        }
        Step step = keyStep("Ctrl+V", Qt::Key_V, Qt::ControlModifier);
        step.name = QString("paste \"%1\"").arg(pasted);
        step.clipboard = pasted;
        step.plainClipboard = ruled(pasted, kind);
        return step;
    }
    const Step keys[] = {
        keyStep("Backspace", Qt::Key_Backspace),
        keyStep("Backspace", Qt::Key_Backspace),
        keyStep("Delete", Qt::Key_Delete),
        keyStep("Delete", Qt::Key_Delete),
        keyStep("Home", Qt::Key_Home),
        keyStep("End", Qt::Key_End),
        keyStep("Shift+Home", Qt::Key_Home, Qt::ShiftModifier),
        keyStep("Shift+End", Qt::Key_End, Qt::ShiftModifier),
        keyStep("Left", Qt::Key_Left),
        keyStep("Left", Qt::Key_Left),
        keyStep("Right", Qt::Key_Right),
        keyStep("Right", Qt::Key_Right),
        keyStep("Shift+Left", Qt::Key_Left, Qt::ShiftModifier),
        keyStep("Shift+Left", Qt::Key_Left, Qt::ShiftModifier),
        keyStep("Shift+Right", Qt::Key_Right, Qt::ShiftModifier),
        keyStep("Shift+Right", Qt::Key_Right, Qt::ShiftModifier),
        keyStep("Ctrl+Left", Qt::Key_Left, Qt::ControlModifier),
        keyStep("Ctrl+Shift+Right", Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier),
        keyStep("Ctrl+A", Qt::Key_A, Qt::ControlModifier),
        keyStep("Ctrl+A", Qt::Key_A, Qt::ControlModifier),
        keyStep("Ctrl+Z", Qt::Key_Z, Qt::ControlModifier),
        keyStep("Ctrl+Z", Qt::Key_Z, Qt::ControlModifier),
        keyStep("Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier),
    };
    return keys[std::uniform_int_distribution<std::size_t>(0, std::size(keys) - 1)(random)];
}

void send(QLineEdit* box, const Step& step, bool plain) {
    if (!step.clipboard.isEmpty()) {
        QApplication::clipboard()->setText(plain ? step.plainClipboard : step.clipboard);
    }
    QTest::sendKeyEvent(QTest::Click, box, step.key, plain ? step.plainText : step.text,
                        step.modifiers);
}

// The run's seed: the field kind's own, so that a run is the same every
// time; KALVOR_INPUT_SEED runs another one (any 32-bit number).
std::uint32_t runSeed(std::uint32_t fixed) {
    const QString given = qEnvironmentVariable("KALVOR_INPUT_SEED");
    if (given.isEmpty()) {
        return fixed;
    }
    bool ok = false;
    const std::uint32_t seed = given.toUInt(&ok);
    if (!ok) {
        qFatal("KALVOR_INPUT_SEED=%s is not a 32-bit number", qPrintable(given));
    }
    return seed;
}

// Whether a line edit's state is one it can be in: the cursor in the text,
// the selection in the text with the cursor at one of its ends, the text
// within the limit and free of control characters. Qt 6.4's redo breaks
// this (after redoing a character typed over a selection, the selection is
// stale: a start of -1 with a length of 1, or the cursor past the end), and
// the keystrokes after it then garble the text past its limit.
bool consistent(const QLineEdit& box) {
    const QString text = box.text();
    const QString selected = box.selectedText();
    const int start = box.selectionStart();
    const int cursor = box.cursorPosition();
    const bool clean = std::none_of(text.begin(), text.end(),
                                    [](QChar c) { return c.category() == QChar::Other_Control; });
    if (!clean || text.size() > box.maxLength() || cursor < 0 || cursor > text.size()) {
        return false;
    }
    if (start < 0) {
        return selected.isEmpty();
    }
    return !selected.isEmpty() && text.mid(start, selected.size()) == selected &&
           (cursor == start || cursor == start + selected.size());
}

// Brings both boxes to the same clean state: the text without what Qt's
// fault put in it, no undo history, the cursor where it was, nothing
// selected.
QString restart(QLineEdit& field, QLineEdit& plain) {
    QString text = plain.text();
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    text.truncate(plain.maxLength());
    const int cursor = std::clamp(plain.cursorPosition(), 0, int(text.size()));
    for (QLineEdit* box : {&field, &plain}) {
        box->setText(text);
        box->setCursorPosition(cursor);
    }
    return state(&plain);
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
        QTest::newRow("Codabar keeps its set, start and stop in capitals") << "Codabar"
                                                                           << "edkode"
                                                                           << "a12-3$:/.+b"
                                                                           << "A12-3$:/.+B";
        QTest::newRow("Codabar keeps C and D") << "Codabar"
                                               << "edkode"
                                               << "c40d"
                                               << "C40D";
        QTest::newRow("Codabar refuses other letters and symbols") << "Codabar"
                                                                   << "edkode"
                                                                   << "e*A 1%zD_"
                                                                   << "A1D";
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
        QCOMPARE(QString::fromStdString(w.fields().text(field.toStdString())), expected);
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
        QCOMPARE(w.fields().maxLength("edkode"), std::size_t{13});
    }

    void loadingTheSymbologyRunsNoRule() {
        WindowRig rig;
        std::string file = kalvor::testing::defaultDefinitionFile();
        file.replace(file.find("EAN 13"), 6, "EAN 8");
        rig.writeFile("defcfg.str", file);
        TFormMain& w = rig.start();
        QCOMPARE(w.findChild<QComboBox*>("cbxtipe")->currentText(), QString("EAN 8"));
        QCOMPARE(w.fields().maxLength("edkode"), std::size_t{13});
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
        QTest::newRow("mixed into Codabar") << "Codabar"
                                            << "edkode"
                                            << "a1 2e/3:b"
                                            << "A12/3:B";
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
        pasteFromMenu(box, pasted);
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
        pasteFromMenu(box, face.repeated(40));
        QCOMPARE(box->text(), face.repeated(35));
    }

    // The field behaves as a plain line edit with the same limit that gets
    // each character as the rule lets it through, step for step.
    void behavesAsAPlainLineEdit_data() {
        QTest::addColumn<QString>("symbology");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("upperCase");
        QTest::addColumn<int>("limit");
        // Each kind's own seed: runs that once found a fault (a paste that does
        // not fit, in the digits field and in Code 39; Qt's redo, in the others).
        QTest::addColumn<std::uint32_t>("seed");
        QTest::newRow("digits field") << "EAN 13"
                                      << "edtinggi"
                                      << "0123456789111000"
                                      << "aZ -/.\t" << false << 3 << std::uint32_t(3337742883);
        QTest::newRow("code under EAN 13")
            << "EAN 13"
            << "edkode"
            << "01234567890011223399"
            << "aB -/$\x1B" << false << 13 << std::uint32_t(4175852841);
        QTest::newRow("code under Code 39") << "Code 39"
                                            << "edkode"
                                            << "0123456789AaBbXxZz$%+-.11AAaa--"
                                            << " /_*#\t" << true << 25 << std::uint32_t(51912426);
        QTest::newRow("code under Codabar")
            << "Codabar"
            << "edkode"
            << "0123456789AaBbCcDd-$:/.+11AAdd"
            << "EeZz %*_\t" << true << 13 << std::uint32_t(2024121701);
        QTest::newRow("title") << "EAN 13"
                               << "edJudulUlang"
                               << "TOLVAN SOFTWARE tolvan.!-/% AAA  oo"
                               << "\t\x1B\r" << false << 35 << std::uint32_t(1764203306);
    }

    void behavesAsAPlainLineEdit() {
        QFETCH(QString, symbology);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, refused);
        QFETCH(bool, upperCase);
        QFETCH(int, limit);
        QFETCH(std::uint32_t, seed);
        seed = runSeed(seed);
        std::mt19937 random(seed);
        WindowRig rig;
        TFormMain& w = rig.start();
        choose(w, "cbxtipe", symbology);
        QCOMPARE(w.fields().maxLength(field.toStdString()), std::size_t(limit));
        QLineEdit* box = edit(w, field);
        QLineEdit plain;
        plain.setMaxLength(limit);
        plain.setText(box->text());
        plain.show();
        box->setText(box->text());  // both start without undo history
        box->setFocus();

        const FieldKind kind{typed, refused, upperCase};
        std::deque<QString> recent;
        int restarts = 0;
        for (int n = 1; n <= 1200; ++n) {
            const Step step = randomStep(random, kind);
            send(box, step, false);
            send(&plain, step, true);
            recent.push_back(step.name + " -> " + state(&plain));
            if (recent.size() > 12) {
                recent.pop_front();
            }
            const auto failure = [&] {
                QStringList steps(recent.begin(), recent.end());
                return QString(
                           "seed %1 (KALVOR_INPUT_SEED=%1 repeats it), step %2\n"
                           "last steps, each with the plain line edit after it:\n%3\n"
                           "field: %4\n"
                           "restarts after the plain line edit's own fault: %5")
                    .arg(seed)
                    .arg(n)
                    .arg(steps.join("\n"), state(box))
                    .arg(restarts);
            };
            // Where Qt's own fault leaves the plain line edit in a state it
            // cannot be in, the field is mended and must not be.
            if (!consistent(plain)) {
                QVERIFY2(consistent(*box), qPrintable(failure()));
                ++restarts;
                recent.push_back(
                    "(the plain line edit's state is one it cannot be in) "
                    "both restart -> " +
                    restart(*box, plain));
                continue;
            }
            if (state(box) != state(&plain)) {
                QFAIL(qPrintable(failure()));
            }
        }
        if (restarts > 0) {
            qInfo("seed %u: %d restarts after the plain line edit's own fault", seed, restarts);
        }
        // The restarts are rare; many would mean the run no longer tests much.
        QVERIFY2(restarts < 60, qPrintable(QString("%1 restarts").arg(restarts)));
    }

    // Cases users reported, through real key events on the real window:
    // the field shows, and the printer gets, what was typed.
    void typedTextIsPrinted_data() {
        QTest::addColumn<bool>("urut");
        QTest::addColumn<QString>("start");   // the field that has the focus
        QTest::addColumn<QString>("loaded");  // its text set first, when given
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QByteArray>("printed");  // a part of the job
        QTest::newRow("select all in Kode, type a code with repeated digits")
            << false << "edkode" << QString() << QStringList{"<Ctrl+A>", "7501234567890"}
            << "edkode"
            << "7501234567890"
            << QByteArray(
                   "\x1D\x6B\x02"
                   "7501234567890\0",
                   17);
        QTest::newRow("Tab into Tinggi selects it, then type 100")
            << false << "edkode" << QString() << QStringList{"<Tab>", "100"} << "edtinggi"
            << "100" << QByteArray("\x1D\x68\x64");
        QTest::newRow("a space and a letter after TOLVAN")
            << false << "edJudulUlang" << QString()
            << QStringList{"<Home>",  "<Right>", "<Right>", "<Right>",
                           "<Right>", "<Right>", "<Right>", " X"}
            << "edJudulUlang"
            << "TOLVAN X SOFTWARE" << QByteArray("TOLVAN X SOFTWARE\r\n");
        QTest::newRow("Codabar chosen with the arrow keys, a code typed with its letters")
            << false << "cbxtipe" << QString()
            << QStringList{"<Down>", "<Down>", "<Down>", "<Tab>", "a40156b"} << "edkode"
            << "A40156B"
            << QByteArray(
                   "\x1D\x6B\x06"
                   "A40156B\0",
                   11);
        QTest::newRow("Delete at the start of 1100, then 9")
            << true << "edkodeUrut"
            << "1100" << QStringList{"<Home>", "<Delete>", "9"} << "edkodeUrut"
            << "9100"
            << QByteArray(
                   "\x1D\x6B\x04"
                   "9100\0",
                   8);
    }

    void typedTextIsPrinted() {
        QFETCH(bool, urut);
        QFETCH(QString, start);
        QFETCH(QString, loaded);
        QFETCH(QStringList, keys);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        QFETCH(QByteArray, printed);
        WindowRig rig;
        TFormMain& w = rig.start();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.fields().showPage(urut ? kalvor::Page::Urut : kalvor::Page::Ulang);
        if (!loaded.isEmpty()) {
            w.fields().setText(start.toStdString(), loaded.toStdString());
        }
        w.findChild<QWidget*>(start)->setFocus();
        press(keys);
        QCOMPARE(edit(w, field)->text(), expected);

        auto* print = w.findChild<QPushButton*>(urut ? "bbtnCetakUrut" : "bbtnCetakUlang");
        QTest::mouseClick(print, Qt::LeftButton);
        QCOMPARE(rig.log->jobs.size(), std::size_t{1});
        const std::string job = rig.log->jobs.back();
        QVERIFY2(job.find(printed.toStdString()) != std::string::npos, job.c_str());
        // The same job as with the expected text loaded.
        w.fields().setText(field.toStdString(), expected.toStdString());
        QTest::mouseClick(print, Qt::LeftButton);
        QCOMPARE(rig.log->jobs.back(), job);
    }

    // A refused key typed over a selection changes nothing, not even the
    // selection; the next accepted key replaces it.
    void refusedKeysLeaveTheSelection_data() {
        QTest::addColumn<QString>("symbology");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("letters over all of Tinggi") << "EAN 13"
                                                    << "edtinggi"
                                                    << "41" << 0 << 2 << "a-. "
                                                    << "7"
                                                    << "7";
        QTest::newRow("letters over the middle of the code") << "EAN 13"
                                                             << "edkode"
                                                             << "8995232700427" << 3 << 4 << "xX /"
                                                             << "11"
                                                             << "89911700427";
        QTest::newRow("a selection made leftwards") << "EAN 13"
                                                    << "edkode"
                                                    << "1100" << 3 << -2 << "a"
                                                    << "9"
                                                    << "190";
        QTest::newRow("space and slash over a Code 39 selection") << "Code 39"
                                                                  << "edkode"
                                                                  << "AB-12" << 1 << 3 << " /_"
                                                                  << "x"
                                                                  << "AX2";
        QTest::newRow("digits over part of a code longer than the lowered limit")
            << "EAN 8"
            << "edkode"
            << "8995232700427" << 0 << 2 << "55" << QString() << "8995232700427";
    }

    void refusedKeysLeaveTheSelection() {
        QFETCH(QString, symbology);
        QFETCH(QString, field);
        QFETCH(QString, start);
        QFETCH(int, from);
        QFETCH(int, length);
        QFETCH(QString, refused);
        QFETCH(QString, accepted);
        QFETCH(QString, expected);
        WindowRig rig;
        TFormMain& w = rig.start();
        choose(w, "cbxtipe", symbology);
        QLineEdit* box = edit(w, field);
        box->setText(start);
        box->setFocus();
        box->setSelection(from, length);
        const QString selected = box->selectedText();
        const int cursor = box->cursorPosition();
        for (QChar key : refused) {
            type(box, key);
            QCOMPARE(box->text(), start);
            QCOMPARE(box->selectedText(), selected);
            QCOMPARE(box->cursorPosition(), cursor);
        }
        type(box, accepted);
        QCOMPARE(box->text(), expected);
    }

    // Pasted text goes in at the cursor, replacing the selection, through
    // Ctrl+V and the context menu alike.
    void pasteAtTheCursor_data() {
        QTest::addColumn<QString>("symbology");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("length");  // 0: the cursor at `from`
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("cursor");
        QTest::newRow("over a selection next to repeated digits") << "EAN 13"
                                                                  << "edkode"
                                                                  << "1100" << 1 << 2 << "0011"
                                                                  << "100110" << 5;
        QTest::newRow("into the middle of repeated digits") << "EAN 13"
                                                            << "edkode"
                                                            << "1100" << 2 << 0 << "10"
                                                            << "111000" << 4;
        QTest::newRow("over all of a full code") << "EAN 13"
                                                 << "edkode"
                                                 << "8995232700427" << 0 << 13 << "7501234567890"
                                                 << "7501234567890" << 13;
        QTest::newRow("as much as fits once the selection is out") << "EAN 13"
                                                                   << "edjml"
                                                                   << "123" << 1 << 1 << "4567"
                                                                   << "143" << 2;
        QTest::newRow("nothing fits at the limit") << "EAN 13"
                                                   << "edjml"
                                                   << "123" << 1 << 0 << "4"
                                                   << "123" << 1;
        QTest::newRow("refused characters over a selection change nothing")
            << "EAN 13"
            << "edtinggi"
            << "41" << 0 << 2 << "ab c"
            << "41" << 2;
        QTest::newRow("lower case into the middle of a Code 39 code") << "Code 39"
                                                                      << "edkode"
                                                                      << "AB12" << 2 << 0 << "c d/e"
                                                                      << "ABCDE12" << 5;
        QTest::newRow("a title's word replaced, control characters dropped")
            << "EAN 13"
            << "edJudulUlang"
            << "TOLVAN SOFTWARE" << 7 << 8 << "X\tY\n"
            << "TOLVAN XY" << 9;
    }

    void pasteAtTheCursor() {
        QFETCH(QString, symbology);
        QFETCH(QString, field);
        QFETCH(QString, start);
        QFETCH(int, from);
        QFETCH(int, length);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        QFETCH(int, cursor);
        WindowRig rig;
        TFormMain& w = rig.start();
        choose(w, "cbxtipe", symbology);
        QLineEdit* box = edit(w, field);
        for (const auto& [way, paste] : kPastes) {
            box->setText(start);
            box->setFocus();
            box->setSelection(from, length);
            paste(box, pasted);
            QVERIFY2(box->text() == expected, way);
            QVERIFY2(box->cursorPosition() == cursor, way);
        }
    }

    // A paste is an undo step of its own, as in any line edit.
    void undoTakesBackThePasteAlone() {
        WindowRig rig;
        TFormMain& w = rig.start();
        QLineEdit* box = edit(w, "edkode");
        for (const auto& [way, paste] : kPastes) {
            box->setText(QString());  // no history: Qt's redo can leave the cursor past the end
            type(box, "12");
            paste(box, "3a4");
            type(box, "5");
            QVERIFY2(box->text() == "12345", way);
            QTest::keySequence(box, QKeySequence::Undo);
            QVERIFY2(box->text() == "1234", way);
            QTest::keySequence(box, QKeySequence::Undo);
            QVERIFY2(box->text() == "12", way);
            QTest::keySequence(box, QKeySequence::Redo);
            QVERIFY2(box->text() == "1234", way);
        }
    }

    // Qt 6.4 redoes a character typed over a leftward selection with a
    // selection left starting before the text: in a plain line edit the next
    // key then replaces the wrong character, and undoing puts NUL characters
    // into the text. A field's redo, from the keyboard or its menu, leaves no
    // selection, and its text stays what was typed.
    void redoOverALeftwardSelectionKeepsTheText_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("Ctrl+Shift+Z") << false;
        QTest::newRow("context menu") << true;
    }
    void redoOverALeftwardSelectionKeepsTheText() {
        QFETCH(bool, fromMenu);
        WindowRig rig;
        TFormMain& w = rig.start();
        QLineEdit* box = edit(w, "edJudulUlang");
        box->setText("abc");
        box->setFocus();
        box->setCursorPosition(2);
        QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClicks(box, "x");
        QTest::keySequence(box, QKeySequence::Undo);
        QCOMPARE(box->text(), QString("abc"));
        if (fromMenu) {
            chooseFromMenu(box, QLineEdit::tr("&Redo"));
        } else {
            QTest::keySequence(box, QKeySequence::Redo);
        }
        QCOMPARE(box->text(), QString("axc"));
        QVERIFY2(consistent(*box), qPrintable(state(box)));
        QCOMPARE(box->cursorPosition(), 2);
        QTest::keyClicks(box, "yy");
        QCOMPARE(box->text(), QString("axyyc"));
        QCOMPARE(QString::fromStdString(w.fields().text("edJudulUlang")), QString("axyyc"));
        while (box->isUndoAvailable()) {
            QTest::keySequence(box, QKeySequence::Undo);
            QVERIFY2(consistent(*box), qPrintable(state(box)));
        }
        QCOMPARE(box->text(), QString("abc"));
    }

    // Text dropped on a field or committed by an input method passes the
    // same rule and limit as typing.
    void droppedAndComposedTextObeyTheRule_data() {
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("symbology");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("expected");
        QTest::newRow("drop of digits and letters") << true << "EAN 13"
                                                    << "edkode"
                                                    << "12ab3"
                                                    << "1100123";
        QTest::newRow("drop beyond the limit") << true << "EAN 13"
                                               << "edkode"
                                               << "1234567890123"
                                               << "1100123456789";
        QTest::newRow("drop of refused characters only") << true << "EAN 13"
                                                         << "edkode"
                                                         << "ab"
                                                         << "1100";
        QTest::newRow("input method into Code 39") << false << "Code 39"
                                                   << "edkode"
                                                   << "x y"
                                                   << "1100XY";
        QTest::newRow("input method into a number") << false << "EAN 13"
                                                    << "edjml"
                                                    << "7a890"
                                                    << "789";
    }

    void droppedAndComposedTextObeyTheRule() {
        QFETCH(bool, drop);
        QFETCH(QString, symbology);
        QFETCH(QString, field);
        QFETCH(QString, entered);
        QFETCH(QString, expected);
        WindowRig rig;
        TFormMain& w = rig.start();
        choose(w, "cbxtipe", symbology);
        QLineEdit* box = edit(w, field);
        box->setText(field == "edkode" ? "1100" : "");
        box->setFocus();
        if (drop) {
            // Dragged in from elsewhere and let go at the end of the text.
            QMimeData data;
            data.setText(entered);
            const QPoint end(box->width() - 2, box->height() / 2);
            QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
            QDropEvent event(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &event);
        } else {
            QInputMethodEvent event;
            event.setCommitString(entered);
            QApplication::sendEvent(box, &event);
        }
        QCOMPARE(box->text(), expected);
    }
};

int main(int argc, char** argv) {
    kalvor::KalvorApplication app(argc, argv);
    InputRulesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "input_rules_test.moc"
