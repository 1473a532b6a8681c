// The tape of the real program on an X server, typed into with xdotool: each entry is in the
// file as soon as its equals is done, so that a program killed with SIGKILL loses none, and the
// next start shows them again: a click on one enters its value. Runs under a virtual X server
// (xvfb-run).
#include "FileSupport.h"
#include "ProgramRun.h"

#include <QCoreApplication>
#include <QDir>

#include <csignal>

using ui_test::ProgramFolder;
using ui_test::WindowNamed;
using ui_test::Xdotool;

namespace {

// The main window, shown and given the keyboard (no window manager runs here); empty when it
// does not show.
QString MainWindow() {
    const QString id = WindowNamed(QStringLiteral("Tavolin ver.1.00 rel.3"));
    if (id.isEmpty() || !Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id}))
        return {};
    // The first keys after the focus may come before the program has taken it.
    QThread::msleep(500);
    return id;
}

bool Type(const QString& keys) {
    return Xdotool(
               {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), keys}) &&
           Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
}

// Waits until the file holds exactly `bytes`; false after 20 s.
bool WaitForFile(const QString& path, const QByteArray& bytes) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
        if (ui_test::ReadBytes(path) == bytes)
            return true;
        QThread::msleep(50);
    }
    qWarning("the tape file holds \"%s\"", ui_test::ReadBytes(path).constData());
    return false;
}

} // namespace

class X11TapeTest : public QObject {
    Q_OBJECT

private slots:
    void BackAfterSigkill() {
        ProgramFolder folder;
        QTemporaryDir state;
        QTemporaryDir config;
        QVERIFY(state.isValid() && config.isValid());
        const ui_test::ScopedEnvironment stateHome("XDG_STATE_HOME",
                                                   QFile::encodeName(state.path()));
        const ui_test::ScopedEnvironment configHome("XDG_CONFIG_HOME",
                                                    QFile::encodeName(config.path()));
        const QString tape = state.filePath(QStringLiteral("tavolin/tape"));
        const QByteArray header = "tavolin-tape 1\n";
        const QByteArray first = "6 0 0 0 10 10:+:15:1 12 + 3 = 15 | F\n";
        const QByteArray second = "6 0 0 0 10 10:+:2:1 4 * 5 = 20 | 14\n";

        // The tape closed: each entry is appended at its equals; SIGKILL ends the program with
        // no step of its own.
        {
            const auto program = folder.Start(QStringLiteral("xcb"));
            QVERIFY(!MainWindow().isEmpty());
            QVERIFY(Type(QStringLiteral("12+3")));
            QVERIFY(WaitForFile(tape, header + first));
            QVERIFY(Type(QStringLiteral("4*5")));
            QVERIFY(WaitForFile(tape, header + first + second));
            QCOMPARE(::kill(static_cast<pid_t>(program->processId()), SIGKILL), 0);
            QVERIFY(program->waitForFinished(20000));
            QCOMPARE(program->exitStatus(), QProcess::CrashExit);
        }
        QCOMPARE(ui_test::ReadBytes(tape), header + first + second);

        // The next start with the tape open shows both: a click on the oldest, at the top of the
        // list to the right of the designed part, enters 15.
        QVERIFY(QDir().mkpath(config.filePath(QStringLiteral("tavolin"))));
        ui_test::WriteBytes(config.filePath(QStringLiteral("tavolin/tavolin.ini")),
                            "[panels]\ntape=true\n");
        const auto program = folder.Start(QStringLiteral("xcb"));
        const QString main = MainWindow();
        QVERIFY(!main.isEmpty());
        QVERIFY(Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), main,
                         QStringLiteral("450"), QStringLiteral("30"), QStringLiteral("click"),
                         QStringLiteral("1")}));
        QVERIFY(Type(QStringLiteral("+1")));
        const QByteArray third = "6 0 0 0 10 10:+:16:1 15 + 1 = 16 | 10\n";
        QVERIFY(WaitForFile(tape, header + first + second + third));
        QVERIFY(ui_test::WaitUntilCatchingSignals(*program));
        QCOMPARE(::kill(static_cast<pid_t>(program->processId()), SIGTERM), 0);
        QVERIFY(ui_test::EndedCleanly(*program));
        QCOMPARE(ui_test::ReadBytes(tape), header + first + second + third);
    }
};

QTEST_GUILESS_MAIN(X11TapeTest)

#include "X11TapeTest.moc"
