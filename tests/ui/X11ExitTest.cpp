// The end of the real program on an X server when another program destroys one of its
// windows, or sends SIGTERM while the settings dialog is open: the program ends as closing the
// window does, with the settings saved and status 0. Runs under a virtual X server (xvfb-run)
// and drives the windows with xdotool.
#include "ProgramRun.h"

#include <QCoreApplication>

#include <csignal>

using ui_test::ProgramFolder;
using ui_test::WindowNamed;
using ui_test::Xdotool;

class X11ExitTest : public QObject {
    Q_OBJECT

private slots:
    void EndsCleanly_data() {
        QTest::addColumn<bool>("openDialog");
        QTest::addColumn<QString>("ending"); // "destroy main", "destroy dialog" or "SIGTERM"
        QTest::newRow("main window destroyed") << false << "destroy main";
        QTest::newRow("main window destroyed under the dialog") << true << "destroy main";
        QTest::newRow("settings dialog destroyed") << true << "destroy dialog";
        QTest::newRow("SIGTERM with the dialog open") << true << "SIGTERM";
    }

    // The stored Left lies off the screen, so a save writes 0, 0 where the file had it.
    void EndsCleanly() {
        QFETCH(bool, openDialog);
        QFETCH(QString, ending);
        ProgramFolder folder;
        ui_test::WriteBytes(folder.SettingsPath(),
                            ui_test::ToBytes({10, INT32_MIN, {5, 0, 1, 0, 16}}));
        const auto program =
            folder.Start(QStringLiteral("xcb"), [] { ::signal(SIGTERM, SIG_DFL); });
        const QString main = WindowNamed(QStringLiteral("Tavolin ver.1.00 rel.3"));
        QVERIFY(!main.isEmpty());
        QString dialog;
        if (openDialog) {
            // The "設定" button at 8, 72 (41 × 17).
            QVERIFY(Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), main,
                             QStringLiteral("28"), QStringLiteral("80"), QStringLiteral("click"),
                             QStringLiteral("1")}));
            dialog = WindowNamed(QStringLiteral("設定"));
            QVERIFY(!dialog.isEmpty());
        }
        if (ending == QLatin1String("SIGTERM")) {
            QVERIFY(ui_test::WaitUntilCatchingSignals(*program));
            QCOMPARE(::kill(static_cast<pid_t>(program->processId()), SIGTERM), 0);
        } else {
            const QString target = ending == QLatin1String("destroy main") ? main : dialog;
            QVERIFY(Xdotool({QStringLiteral("windowclose"), target}));
        }
        QVERIFY(ui_test::EndedCleanly(*program));
        QCOMPARE(ui_test::ReadBytes(folder.SettingsPath()),
                 ui_test::ToBytes({0, 0, {5, 0, 1, 0, 16}}));
    }
};

QTEST_GUILESS_MAIN(X11ExitTest)

#include "X11ExitTest.moc"
