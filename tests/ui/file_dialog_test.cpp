// The file dialogs as the program shows them (Qt's own), answered by typing
// a name as a user does.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "ui/main.h"
#include "ui/product_list_command.h"
#include "ui/qt_dialog_service.h"

namespace {

// In the file dialog that opens next: goes to `folder`, types `name` and
// clicks Open. `closed` says whether the dialog closed then.
void answerNextDialog(const QString& folder, const QString& name, bool& closed) {
    QTimer::singleShot(0, [folder, name, &closed] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        dialog->setDirectory(folder);
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(edit != nullptr);
        QTest::keyClicks(edit, name);
        auto* open = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
        QVERIFY(open != nullptr);
        QTest::mouseClick(open, Qt::LeftButton);
        closed = !dialog->isVisible();
        if (!closed) {
            dialog->reject();
        }
    });
}

}  // namespace

class FileDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void openDialogTakesANameThatDoesNotExistYet_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("with its suffix") << "baru.str"
                                         << "baru.str";
        QTest::newRow("the suffix added") << "baru"
                                          << "baru.str";
        QTest::newRow("an existing file") << "ada.str"
                                          << "ada.str";
    }

    void openDialogTakesANameThatDoesNotExistYet() {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        const std::filesystem::path folder(dir.path().toStdU16String());
        std::ofstream(folder / "ada.str") << "ULANG\r\n";
        kalvor::QtDialogService dialogs;
        bool closed = false;
        answerNextDialog(dir.path(), typed, closed);

        const auto path = dialogs.chooseFileToOpen(kalvor::TFormMain::OpenDialog1);

        QVERIFY(closed);
        QVERIFY(path.has_value());
        QCOMPARE(QString::fromStdU16String(path->u16string()), dir.path() + "/" + chosen);
    }

    // A product list must exist: its dialog stays open on a name that does
    // not, and takes one that does.
    void productListDialogTakesOnlyAnExistingFile_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a new name") << "baru.csv" << false;
        QTest::newRow("an existing file") << "ada.csv" << true;
    }

    void productListDialogTakesOnlyAnExistingFile() {
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        const std::filesystem::path folder(dir.path().toStdU16String());
        std::ofstream(folder / "ada.csv") << "kode\n4006381333931\n";
        kalvor::QtDialogService dialogs;
        bool closed = false;
        answerNextDialog(dir.path(), typed, closed);

        const auto path = dialogs.chooseFileToOpen(kalvor::kProductListFile);

        QCOMPARE(closed, taken);
        QCOMPARE(path.has_value(), taken);
    }

    // "Cetak ke File..." offers its own filter and suffix; Escape chooses
    // nothing.
    void jobFileDialogAddsItsSuffixAndEscapeChoosesNothing_data() {
        QTest::addColumn<QString>("typed");  // empty: Escape is pressed
        QTest::addColumn<QString>("chosen");
        QTest::newRow("a name") << "label"
                                << "label.prn";
        QTest::newRow("Escape") << ""
                                << "";
    }

    void jobFileDialogAddsItsSuffixAndEscapeChoosesNothing() {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        kalvor::QtDialogService dialogs;
        QStringList filters;
        bool closedByKey = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            filters = dialog->nameFilters();
            dialog->setDirectory(dir.path());
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(edit != nullptr);
            if (typed.isEmpty()) {
                QTest::keyClick(edit, Qt::Key_Escape);
            } else {
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(edit, typed);
                QTest::keyClick(edit, Qt::Key_Return);
            }
            closedByKey = !dialog->isVisible();
            if (!closedByKey) {
                dialog->reject();
            }
        });

        const auto path = dialogs.chooseFileToSave(kalvor::TFormMain::JobFileDialog);

        QVERIFY(closedByKey);
        QCOMPARE(filters, QStringList{"Pekerjaan Cetak (*.prn)"});
        QCOMPARE(path.has_value(), !chosen.isEmpty());
        if (path) {
            QCOMPARE(QString::fromStdU16String(path->u16string()), dir.path() + "/" + chosen);
        }
    }
};

QTEST_MAIN(FileDialogTest)

#include "file_dialog_test.moc"
