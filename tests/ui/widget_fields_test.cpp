/*
 * Checks WidgetFields, the field access built over the main window's widgets, against
 * MemoryFields, which applies the same rules without widgets. Each slot builds its own Rig: a
 * fresh window from buildMainWindow with WidgetFields over its field widgets, so no state carries
 * between tests. Data-driven slots get one row per non-choice field from everyEditField. Typing
 * goes through QTest key events on the QLineEdit, so both setText and user edits are checked. main
 * creates the QApplication before qExec runs the private slots, because widgets need one.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QtTest>
#include <memory>
#include <stdexcept>
#include <string>

#include "definition/field_table.h"
#include "definition/memory_fields.h"
#include "ui/main_builder.h"
#include "ui/widget_fields.h"

using kalvor::FieldKind;
using kalvor::FieldSpec;
using kalvor::MemoryFields;
using kalvor::WidgetFields;

// The fields over the window's widgets, as the builder makes them, held
// against MemoryFields: the same rules without widgets.
class WidgetFieldsTest : public QObject {
    Q_OBJECT

    struct Rig {
        // Declared before widgets and fields: members are built in declaration order, and
        // buildMainWindow fills this window.
        QMainWindow window;
        kalvor::MainWidgets widgets = kalvor::buildMainWindow(window);
        // Built from the widgets made one line above, so it must follow them.
        WidgetFields fields{widgets.fields};

        // Looks the box up by object name; findChild returns null when none matches.
        QLineEdit* edit(const QString& name) { return window.findChild<QLineEdit*>(name); }
    };

    // Adds one row per field of the table except Choice fields, each row named after its field.
    static void everyEditField() {
        QTest::addColumn<QString>("field");
        for (const FieldSpec& spec : kalvor::fieldTable()) {
            if (spec.kind != FieldKind::Choice) {
                // Converts using the view's size, not its terminator.
                const QString name = QString::fromUtf8(spec.name.data(), spec.name.size());
                QTest::newRow(spec.name.data()) << name;
            }
        }
    }

  private slots:
    // For every field, text and length limit on a new window must equal those of a new
    // MemoryFields.
    void everyFieldStartsAtItsInitialValue() {
        Rig rig;
        const MemoryFields memory;
        for (const FieldSpec& spec : kalvor::fieldTable()) {
            QCOMPARE(rig.fields.text(spec.name), memory.text(spec.name));
            QCOMPARE(rig.fields.maxLength(spec.name), memory.maxLength(spec.name));
        }
    }

    // Latin-1 bytes as an older editor wrote them, lower-case and one over
    // the limit of the number fields: kept, capitalised and cut as in memory.
    void everyEditFieldKeepsBytesItCannotShow_data() { everyEditField(); }
    void everyEditFieldKeepsBytesItCannotShow() {
        QFETCH(QString, field);
        const std::string name = field.toStdString();
        // The literal is split so that "1" is not read into the hex escape before it.
        const std::string bytes =
            "k\xE9\xFF"
            "1";
        Rig rig;
        MemoryFields memory;
        rig.fields.setText(name, bytes);
        memory.setText(name, bytes);
        QCOMPARE(QByteArray::fromStdString(rig.fields.text(name)),
                 QByteArray::fromStdString(memory.text(name)));
        // The byte that is not valid UTF-8 must survive in the field, not be replaced by what the
        // box can show.
        QVERIFY(rig.fields.text(name).find('\xE9') != std::string::npos);
        // The box shows whatever QString::fromUtf8 makes of the stored bytes.
        QCOMPARE(rig.edit(field)->text(), QString::fromUtf8(memory.text(name)));

        rig.fields.setText(name, "9");  // a later text drops the kept bytes
        QCOMPARE(rig.fields.text(name), std::string("9"));
    }

    // An edit by the user makes the field the text it shows.
    void anEditByTheUserDropsTheKeptBytes_data() { everyEditField(); }
    void anEditByTheUserDropsTheKeptBytes() {
        QFETCH(QString, field);
        const std::string name = field.toStdString();
        Rig rig;
        // "1" followed by a byte that is not valid UTF-8; the box shows it as one character after
        // the "1".
        rig.fields.setText(name, "1\xE9");
        QLineEdit* box = rig.edit(field);
        box->setFocus();
        box->end(false);
        // Backspace at the end deletes that one shown character, and the field becomes the box
        // text "1", dropping the byte.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(rig.fields.text(name), std::string("1"));
    }

    void aChoiceFieldSelectsOnlyOneOfItsEntries() {
        Rig rig;
        for (std::string_view entry : kalvor::choiceEntries(kalvor::field::cbxtipe)) {
            rig.fields.setText(kalvor::field::cbxtipe, entry);
            QCOMPARE(rig.fields.text(kalvor::field::cbxtipe), std::string(entry));
        }
        // Neither value is an entry ("ean 8" differs only by case), so both are ignored. The field
        // keeps the last entry set in the loop.
        rig.fields.setText(kalvor::field::cbxtipe, "ean 8");  // letter case counts
        rig.fields.setText(kalvor::field::cbxtipe, "QR");
        QCOMPARE(rig.fields.text(kalvor::field::cbxtipe),
                 std::string(kalvor::choiceEntries(kalvor::field::cbxtipe).back()));
    }

    void aLimitBindsTypingAndSetText() {
        Rig rig;
        rig.fields.setMaxLength(kalvor::field::edkode, 4);
        // The limit of 4 cuts "123456" to "1234".
        rig.fields.setText(kalvor::field::edkode, "123456");
        QCOMPARE(rig.fields.text(kalvor::field::edkode), std::string("1234"));
        rig.fields.setText(kalvor::field::edkode, "");
        QLineEdit* box = rig.edit("edkode");
        box->setFocus();
        QTest::keyClicks(box, "abc12");
        // Letters get through because edkode has no key filter yet, and the fifth key is cut by
        // the limit.
        QCOMPARE(box->text(), QString("abc1"));  // no key filter until one is given
    }

    void aKeyFilterActsOnTypingOnly() {
        Rig rig;
        // Setting a key to 0 drops it.
        rig.fields.filterKeys(kalvor::field::edJudulUlang, [](char32_t& key) {
            if (key == U'x') {
                key = 0;
            }
        });
        QLineEdit* box = rig.edit("edJudulUlang");
        // setText skips the filter, so "xx" stays; typing "axb" after it adds only "a" and "b",
        // giving "xxab".
        rig.fields.setText(kalvor::field::edJudulUlang, "xx");
        box->end(false);
        QTest::keyClicks(box, "axb");
        QCOMPARE(rig.fields.text(kalvor::field::edJudulUlang), std::string("xxab"));
        // A choice field has no key filter and throws out_of_range.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range,
                                 rig.fields.filterKeys(kalvor::field::cbxtipe, nullptr));
    }

    void theMarksAndThePageAreTheWidgets() {
        Rig rig;
        rig.fields.setChecked(kalvor::menu::MenuRataTengah, true);
        QVERIFY(rig.widgets.fields.MenuRataTengah->isChecked());
        QVERIFY(!rig.fields.checked(kalvor::menu::MenuRataKiri));
        rig.fields.showPage(kalvor::Page::Urut);
        QCOMPARE(rig.widgets.fields.PageControl1->currentWidget(), rig.widgets.fields.tabUrut);
        QCOMPARE(rig.fields.page(), kalvor::Page::Urut);
        // Page::None changes nothing; the shown page stays Urut.
        rig.fields.showPage(kalvor::Page::None);
        QCOMPARE(rig.fields.page(), kalvor::Page::Urut);
    }

    void unknownNamesAndMissingWidgetsThrow() {
        Rig rig;
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, rig.fields.text("edNama"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, rig.fields.checked("MenuKertas58"));
        // A copy of the widget map with one box removed, then one with the choice box replaced by
        // a line edit: building WidgetFields over either throws out_of_range.
        kalvor::FieldWidgets missing = rig.widgets.fields;
        missing.boxes.erase(std::string_view(kalvor::field::edSpasiUrut));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, WidgetFields{missing});
        kalvor::FieldWidgets wrongKind = rig.widgets.fields;
        wrongKind.boxes.at(kalvor::field::cbxtipe) = rig.edit("edkode");
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, WidgetFields{wrongKind});
    }

    void everyChangeIsReported() {
        Rig rig;
        int changes = 0;
        QObject context;
        // The counter is passed by reference; context lives until the end of this slot.
        rig.fields.whenChanged(&context, [&changes] { ++changes; });
        for (const FieldSpec& spec : kalvor::fieldTable()) {
            const int before = changes;
            // Choice fields get "EAN 8", which the loop treats as one of their entries, and the
            // others get "7".
            rig.fields.setText(spec.name, spec.kind == FieldKind::Choice ? "EAN 8" : "7");
            // Each setText must report a change, except cbxtipeUrut, which the check lets through.
            QVERIFY2(changes > before || spec.name == kalvor::field::cbxtipeUrut, spec.name.data());
        }
        const int before = changes;
        rig.fields.setChecked(kalvor::menu::MenuRataKiri, true);
        rig.fields.showPage(kalvor::Page::Urut);
        // Checking a mark and showing a page each report exactly one change.
        QCOMPARE(changes, before + 2);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    WidgetFieldsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "widget_fields_test.moc"
