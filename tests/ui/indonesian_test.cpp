// Qt's own parts of the program speak Indonesian: each dialog and menu is
// opened as a user opens it (a real message box, file dialog, context menu)
// on the offscreen platform, and its texts are read back. Each must show the
// translated texts of the table, and none of the texts it shows without the
// translation may remain (what would be left in English). The general error
// report alone keeps OK and Cancel, which its text names.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QTranslator>
#include <QtTest>
#include <functional>

#include "ui/failure_report.h"
#include "ui/job_preview_window.h"
#include "ui/qt_dialog_service.h"
#include "ui/qt_translation.h"
#include "window_rig.h"

using kalvor::MessageIcon;
using kalvor::QtDialogService;
using kalvor::testing::WindowRig;

namespace {

// The texts a user reads on a dialog or a menu: its title, its buttons and
// their tool tips, its labels, the column headings of its lists, its menu
// commands (without the shortcut after the tab).
QStringList textsOf(QWidget* root) {
    QStringList texts{root->windowTitle()};
    for (auto* button : root->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(root)) {
            texts << button->text() << button->toolTip();
        }
    }
    for (auto* label : root->findChildren<QLabel*>()) {
        if (label->isVisibleTo(root)) {
            texts << label->text();
        }
    }
    for (auto* header : root->findChildren<QHeaderView*>()) {
        for (int section = 0; section < header->count(); ++section) {
            texts << header->model()->headerData(section, header->orientation()).toString();
        }
    }
    if (auto* menu = qobject_cast<QMenu*>(root)) {
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->isVisible()) {
                texts << action->text().section('\t', 0, 0);
            }
        }
    }
    texts.removeAll(QString());
    return texts;
}

// Runs `open`, which shows a modal dialog or a popup menu (and may wait for
// it); once it shows, `inspect` reads it and it is closed.
void whenShown(const std::function<void()>& open, const std::function<void(QWidget*)>& inspect) {
    QWidget* const before = QApplication::activeModalWidget();
    QTimer poll;
    poll.setInterval(20);
    bool inspected = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* shown = QApplication::activePopupWidget();
        if (shown == nullptr && QApplication::activeModalWidget() != before) {
            shown = QApplication::activeModalWidget();
        }
        if (shown == nullptr || !shown->isVisible()) {
            return;
        }
        poll.stop();
        inspect(shown);
        inspected = true;
        if (auto* dialog = qobject_cast<QDialog*>(shown)) {
            dialog->reject();
        } else {
            shown->close();
        }
    });
    poll.start();
    open();
    QVERIFY(QTest::qWaitFor([&inspected] { return inspected; }, 5000));
}

// The texts of the context menu that a right click on `widget` opens.
QStringList contextMenuTexts(QWidget* widget) {
    QStringList texts;
    whenShown(
        [widget] {
            const QPoint inside(4, 4);
            QContextMenuEvent click(QContextMenuEvent::Mouse, inside, widget->mapToGlobal(inside));
            QApplication::sendEvent(widget, &click);
        },
        [&texts](QWidget* menu) { texts = textsOf(menu); });
    return texts;
}

// A file dialog as the window runs it, with the context menu of its file
// list.
QStringList fileDialogTexts(bool save) {
    QtDialogService dialogs;
    const kalvor::FileDialogSpec spec{"Data Definisi", "*.str", "str", save ? "defcfg.str" : ""};
    QStringList texts;
    whenShown(
        [&] {
            if (save) {
                dialogs.chooseFileToSave(spec);
            } else {
                dialogs.chooseFileToOpen(spec);
            }
        },
        [&texts](QWidget* dialog) {
            texts = textsOf(dialog);
            // The folder is read on a thread of Qt's: the menu offers to
            // rename a file only once one lies under the click.
            auto* list = dialog->findChild<QListView*>("listView");
            QVERIFY(
                QTest::qWaitFor([list] { return list->indexAt(QPoint(4, 4)).isValid(); }, 5000));
            texts << contextMenuTexts(list->viewport());
        });
    return texts;
}

QStringList messageTexts(const std::function<void(QtDialogService&)>& ask) {
    QtDialogService dialogs;
    QStringList texts;
    whenShown([&] { ask(dialogs); }, [&texts](QWidget* box) { texts = textsOf(box); });
    return texts;
}

const QStringList kLineEditMenu{"&Batalkan", "&Ulangi", "Po&tong",    "&Salin",
                                "&Tempel",   "Hapus",   "Pilih Semua"};

// Each place of the program where Qt draws texts of its own.
const std::map<QString, std::function<QStringList()>>& scenes() {
    static const std::map<QString, std::function<QStringList()>> all{
        {"confirmation",
         [] { return messageTexts([](auto& d) { d.confirm("Konfirmasi", "Keluar?"); }); }},
        {"information",
         [] {
             return messageTexts([](auto& d) {
                 d.showMessage("Informasi", "Data telah disimpan", MessageIcon::Information);
             });
         }},
        {"error report",
         [] {
             return messageTexts(
                 [](auto& d) { d.askOkCancel("Kalvor", kalvor::failureReportText("Gagal")); });
         }},
        {"save dialog", [] { return fileDialogTexts(true); }},
        {"open dialog", [] { return fileDialogTexts(false); }},
        {"code box menu",
         [] {
             WindowRig rig;
             return contextMenuTexts(rig.start().findChild<QLineEdit*>("edkode"));
         }},
        {"printer box menu",
         [] {
             WindowRig rig;
             return contextMenuTexts(rig.start().findChild<QComboBox*>("cmbPrinter")->lineEdit());
         }},
        {"whole job scroll bars",
         [] {
             WindowRig rig;
             kalvor::TFormMain& w = rig.start();
             w.findChild<QLineEdit*>("edjml")->setText("40");
             w.showWholeJob();
             auto* scroll =
                 w.findChild<kalvor::JobPreviewWindow*>()->findChild<QAbstractScrollArea*>();
             return contextMenuTexts(scroll->verticalScrollBar()) +
                    contextMenuTexts(scroll->horizontalScrollBar());
         }},
    };
    return all;
}

// The program's own texts, which are the same in every run.
const QStringList kProgramTexts{"Konfirmasi",
                                "Keluar?",
                                "Informasi",
                                "Data telah disimpan",
                                "Kalvor",
                                "OK",
                                QString::fromStdString(kalvor::failureReportText("Gagal"))};

}  // namespace

class IndonesianTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { kalvor::installQtTranslation(*qApp); }

    void scenesShowTheirIndonesianTexts_data() {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("confirmation") << "confirmation" << QStringList{"&Ya", "&Tidak"};
        QTest::newRow("information") << "information" << QStringList{"OK"};
        QTest::newRow("error report") << "error report" << QStringList{"OK", "Cancel"};
        QTest::newRow("save dialog") << "save dialog"
                                     << QStringList{"Simpan Sebagai",
                                                    "Lihat di:",
                                                    "&Nama berkas:",
                                                    "Jenis berkas:",
                                                    "&Simpan",
                                                    "Batal",
                                                    "Kembali",
                                                    "Maju",
                                                    "Folder Induk",
                                                    "Buat Folder Baru",
                                                    "Tampilan Daftar",
                                                    "Tampilan Rinci",
                                                    "Nama",
                                                    "Ukuran",
                                                    "Jenis",
                                                    "Tanggal Diubah",
                                                    "&Ganti Nama",
                                                    "&Hapus",
                                                    "Tampilkan berkas &tersembunyi",
                                                    "Folder &Baru"};
        QTest::newRow("open dialog")
            << "open dialog"
            << QStringList{"Buka", "&Nama berkas:", "&Buka", "Batal", "Tanggal Diubah"};
        QTest::newRow("code box menu") << "code box menu" << kLineEditMenu;
        QTest::newRow("printer box menu") << "printer box menu" << kLineEditMenu;
        QTest::newRow("whole job scroll bars") << "whole job scroll bars"
                                               << QStringList{"Gulir ke sini",
                                                              "Paling atas",
                                                              "Paling bawah",
                                                              "Satu halaman ke atas",
                                                              "Satu halaman ke bawah",
                                                              "Gulir ke atas",
                                                              "Gulir ke bawah",
                                                              "Tepi kiri",
                                                              "Tepi kanan",
                                                              "Satu halaman ke kiri",
                                                              "Satu halaman ke kanan",
                                                              "Gulir ke kiri",
                                                              "Gulir ke kanan"};
    }

    void scenesShowTheirIndonesianTexts() {
        QFETCH(QString, scene);
        QFETCH(QStringList, expected);
        const QStringList shown = scenes().at(scene)();
        for (const QString& text : expected) {
            QVERIFY2(shown.contains(text), qPrintable(text + " not in: " + shown.join(" | ")));
        }
    }

    void nothingIsLeftInEnglish_data() {
        QTest::addColumn<QString>("scene");
        for (const auto& [name, open] : scenes()) {
            QTest::newRow(qPrintable(name)) << name;
        }
    }

    void nothingIsLeftInEnglish() {
        QFETCH(QString, scene);
        const QStringList indonesian = scenes().at(scene)();
        QStringList english;
        {
            const QList<QTranslator*> translators = qApp->findChildren<QTranslator*>();
            for (QTranslator* translator : translators) {
                QCoreApplication::removeTranslator(translator);
            }
            english = scenes().at(scene)();
            for (QTranslator* translator : translators) {
                QCoreApplication::installTranslator(translator);
            }
        }
        QVERIFY(!english.isEmpty());
        QStringList left;
        for (const QString& text : indonesian) {
            const bool kept = scene == "error report" && text == "Cancel";
            if (english.contains(text) && !kProgramTexts.contains(text) && !kept &&
                !text.contains('/')) {
                left << text;
            }
        }
        QVERIFY2(left.isEmpty(), qPrintable("still in English: " + left.join(" | ")));
    }
};

QTEST_MAIN(IndonesianTest)
#include "indonesian_test.moc"
