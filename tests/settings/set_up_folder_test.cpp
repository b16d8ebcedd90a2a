// Where each layout keeps the set-ups: beside the executable, or in the
// user's configuration folder by the XDG rules, created when missing.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "definition/executable_folder.h"
#include "settings/set_up_folder.h"

using kalvor::SetUpLayout;

namespace {

std::filesystem::path toPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

}  // namespace

class SetUpFolderTest : public QObject {
    Q_OBJECT

  private slots:
    void portableIsTheExecutablesFolder() {
        QCOMPARE(kalvor::setUpFolder(SetUpLayout::Portable), kalvor::executableFolder());
        QCOMPARE(QString::fromUtf8(kalvor::layoutName(SetUpLayout::Portable).data()),
                 QString("portabel"));
    }

    void installedFollowsTheConfigurationFolder_data() {
        QTest::addColumn<bool>("xdgSet");
        QTest::addColumn<QString>("expected");  // below the scratch folder
        QTest::newRow("XDG_CONFIG_HOME") << true << "config/kalvor";
        QTest::newRow("default ~/.config") << false << "home/.config/kalvor";
    }

    void installedFollowsTheConfigurationFolder() {
        QFETCH(bool, xdgSet);
        QFETCH(QString, expected);
        QTemporaryDir scratch;
        const QByteArray home = qgetenv("HOME");
        const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", (scratch.path() + "/home").toUtf8());
        if (xdgSet) {
            qputenv("XDG_CONFIG_HOME", (scratch.path() + "/config").toUtf8());
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
        const std::filesystem::path folder = kalvor::setUpFolder(SetUpLayout::Installed);
        qputenv("HOME", home);
        xdg.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", xdg);

        QCOMPARE(folder, toPath(scratch.path() + "/" + expected));
        QVERIFY(std::filesystem::is_directory(folder));
        QCOMPARE(QString::fromUtf8(kalvor::layoutName(SetUpLayout::Installed).data()),
                 QString("terpasang"));
    }
};

QTEST_GUILESS_MAIN(SetUpFolderTest)
#include "set_up_folder_test.moc"
