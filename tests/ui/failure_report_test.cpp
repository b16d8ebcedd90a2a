// The general error report as the program shows it: the real message box,
// answered with real key and mouse events.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>

#include "ui/failure_report.h"
#include "ui/qt_dialog_service.h"

namespace {

using Answer = std::function<void(QMessageBox& box)>;

void press(QMessageBox& box, Qt::Key key) {
    QTest::keyClick(box.windowHandle(), key);
}

// Tab until the focus is on `which`, as a user does before pressing a key.
void tabTo(QMessageBox& box, QMessageBox::StandardButton which) {
    for (int i = 0; i < 4 && QApplication::focusWidget() != box.button(which); ++i) {
        press(box, Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), box.button(which));
}

}  // namespace

Q_DECLARE_METATYPE(Answer)

class FailureReportTest : public QObject {
    Q_OBJECT

  private slots:
    void onlyChoosingCancelKills_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("kills");
        QTest::newRow("Escape returns")
            << Answer([](QMessageBox& box) { press(box, Qt::Key_Escape); }) << 0;
        QTest::newRow("close box returns") << Answer([](QMessageBox& box) {
            box.windowHandle()->close();  // what the window manager's close box does
        }) << 0;
        QTest::newRow("Enter answers the default, OK")
            << Answer([](QMessageBox& box) { press(box, Qt::Key_Return); }) << 0;
        QTest::newRow("click on OK returns") << Answer([](QMessageBox& box) {
            QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
        }) << 0;
        QTest::newRow("click on Cancel kills") << Answer([](QMessageBox& box) {
            QTest::mouseClick(box.button(QMessageBox::Cancel), Qt::LeftButton);
        }) << 1;
        QTest::newRow("Tab to Cancel, Enter kills") << Answer([](QMessageBox& box) {
            tabTo(box, QMessageBox::Cancel);
            press(box, Qt::Key_Return);
        }) << 1;
        QTest::newRow("Tab to Cancel, Space kills") << Answer([](QMessageBox& box) {
            tabTo(box, QMessageBox::Cancel);
            press(box, Qt::Key_Space);
        }) << 1;
        QTest::newRow("Tab to Cancel and back to OK, Space returns")
            << Answer([](QMessageBox& box) {
                   tabTo(box, QMessageBox::Cancel);
                   tabTo(box, QMessageBox::Ok);
                   press(box, Qt::Key_Space);
               })
            << 0;
    }

    void onlyChoosingCancelKills() {
        QFETCH(Answer, answer);
        QFETCH(int, kills);
        kalvor::QtDialogService dialogs;
        bool answered = false;
        bool stillOpen = false;
        QString text;
        QList<QAbstractButton*> buttons;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            QVERIFY(QTest::qWaitForWindowExposed(box));
            text = box->text();
            buttons = box->buttons();
            QCOMPARE(static_cast<QAbstractButton*>(box->defaultButton()),
                     box->button(QMessageBox::Ok));
            answer(*box);
            answered = true;
        });
        // Should the answer leave the box open, close it without a kill so
        // that the failure shows instead of a hang.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                stillOpen = true;
                box->done(QMessageBox::Ok);
            }
        });
        guard.start(5000);
        int killed = 0;
        kalvor::reportFailure(dialogs, "Disk full", [&] { ++killed; });

        QVERIFY(answered);
        QVERIFY(!stillOpen);
        QCOMPARE(killed, kills);
        QCOMPARE(text, QString("Disk full.\n\nPress OK to ignore and risk data corruption.\n"
                               "Press Cancel to kill the program."));
        QCOMPARE(buttons.size(), 2);
    }
};

QTEST_MAIN(FailureReportTest)

#include "failure_report_test.moc"
