// The end of the real program on a signal: SIGTERM, SIGINT and SIGHUP end it as closing the
// window does, with the settings saved and status 0.
#include "ProgramRun.h"

#include <csignal>

using ui_test::ProgramFolder;

class ExitTest : public QObject {
    Q_OBJECT

private slots:
    void SignalsEndCleanly_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    // The stored Top lies off the screen, so a save writes 0, 0 where the file had it; the
    // settings come back as stored.
    void SignalsEndCleanly() {
        QFETCH(int, signalNumber);
        ProgramFolder folder;
        ui_test::WriteBytes(folder.SettingsPath(),
                            ui_test::ToBytes({INT32_MAX, 40, {2, 1, 0, 1, 16}}));
        // The child starts with the three signals at their default actions, whatever this
        // process was given.
        const auto program = folder.Start(QStringLiteral("offscreen"), [] {
            for (const int s : {SIGTERM, SIGINT, SIGHUP})
                ::signal(s, SIG_DFL);
        });
        QVERIFY(ui_test::WaitUntilCatchingSignals(*program));
        QCOMPARE(::kill(static_cast<pid_t>(program->processId()), signalNumber), 0);
        QVERIFY(ui_test::EndedCleanly(*program));
        QCOMPARE(ui_test::ReadBytes(folder.SettingsPath()),
                 ui_test::ToBytes({0, 0, {2, 1, 0, 1, 16}}));
    }

    // A program started with SIGHUP ignored, as nohup starts it, keeps ignoring it.
    void IgnoredHangupStaysIgnored() {
        ProgramFolder folder;
        const auto program =
            folder.Start(QStringLiteral("offscreen"), [] { ::signal(SIGHUP, SIG_IGN); });
        QVERIFY(ui_test::WaitUntilCatchingSignals(*program));
        const qint64 pid = program->processId();
        QVERIFY(ui_test::InMask(ui_test::SignalMask(pid, "SigIgn"), SIGHUP));
        QVERIFY(!ui_test::InMask(ui_test::SignalMask(pid, "SigCgt"), SIGHUP));
        QCOMPARE(::kill(static_cast<pid_t>(pid), SIGTERM), 0);
        QVERIFY(ui_test::EndedCleanly(*program));
    }
};

int RunExitTests(int argc, char** argv) {
    ExitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ExitTest.moc"
