// The real program in a folder of its own: SIGTERM, SIGINT and SIGHUP end it as closing the
// window does, with the settings saved and status 0; its settings file is saved in a
// read-only folder, and a FIFO in place of the file neither stops it nor is replaced; its
// command line, and a start without a display.
#include "RunTests.h"
#include "ProgramRun.h"
#include "FileSupport.h"

#include <QDir>

#include <csignal>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using ui_test::ProgramFolder;

namespace {

// In the child before the program runs: run as root, the program runs as "nobody", for whom
// the permissions of its folder and file hold.
void BecomeNobody() {
    if (::getuid() == 0) {
        const gid_t nobodyGroup = 65534;
        const uid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobodyGroup) != 0 || ::setuid(nobody) != 0)
            ::_exit(126);
    }
}

} // namespace

class ProgramTest : public QObject {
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

    // A writable file in a folder where no new file can be made is written in place. Run as
    // root, the program runs as "nobody", for whom the folder's permissions hold.
    void SavesInAReadOnlyFolder() {
        ProgramFolder folder;
        ui_test::WriteBytes(folder.SettingsPath(),
                            ui_test::ToBytes({INT32_MAX, 40, {2, 1, 0, 1, 16}}));
        QVERIFY(QFile::setPermissions(
            folder.SettingsPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                       QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
        QVERIFY(::chmod(QFile::encodeName(folder.Path()).constData(), 0555) == 0);
        const auto program = folder.Start(QStringLiteral("offscreen"), [] { BecomeNobody(); });
        QVERIFY(ui_test::WaitUntilCatchingSignals(*program));
        QCOMPARE(::kill(static_cast<pid_t>(program->processId()), SIGTERM), 0);
        QVERIFY(ui_test::EndedCleanly(*program));
        QVERIFY(::chmod(QFile::encodeName(folder.Path()).constData(), 0700) == 0);
        QCOMPARE(ui_test::ReadBytes(folder.SettingsPath()),
                 ui_test::ToBytes({0, 0, {2, 1, 0, 1, 16}}));
        QCOMPARE(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral("tavolin"), QStringLiteral("tavolin.Def")}));
    }

    // The same save in place, when the write fails (here the file size limit refuses every
    // write, as a full disk or a failing device does): the old bytes stay; the file is not
    // emptied first.
    void FailedWriteInAReadOnlyFolderKeepsTheFile() {
        ProgramFolder folder;
        const QByteArray old = ui_test::ToBytes({INT32_MAX, 40, {2, 1, 0, 1, 16}});
        ui_test::WriteBytes(folder.SettingsPath(), old);
        QVERIFY(::chmod(QFile::encodeName(folder.SettingsPath()).constData(), 0666) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder.Path()).constData(), 0555) == 0);
        const auto program = folder.Start(QStringLiteral("offscreen"), [] {
            BecomeNobody();
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit noWrites = {0, 0};
            ::setrlimit(RLIMIT_FSIZE, &noWrites);
        });
        QVERIFY(ui_test::WaitUntilCatchingSignals(*program));
        QCOMPARE(::kill(static_cast<pid_t>(program->processId()), SIGTERM), 0);
        QVERIFY(ui_test::EndedCleanly(*program));
        QVERIFY(::chmod(QFile::encodeName(folder.Path()).constData(), 0700) == 0);
        QCOMPARE(ui_test::ReadBytes(folder.SettingsPath()), old);
    }

    // The attack that the save once fell for: root runs a copy in a folder that others can
    // write, where another user has made "tavolin.Def" a symbolic link to a file of root's.
    // Closing the program leaves that file as it was and saves in root's configuration folder.
    void PlantedLinkInAnOpenFolder() {
        if (::geteuid() != 0)
            QSKIP("the attack needs a program run by root and a link made by another user");
        ProgramFolder folder;
        QTemporaryDir home;
        QTemporaryDir elsewhere;
        QVERIFY(home.isValid() && elsewhere.isValid());
        const QString victim = elsewhere.filePath(QStringLiteral("passwd"));
        const QByteArray accounts("root:x:0:0:root:/root:/bin/bash\n");
        ui_test::WriteBytes(victim, accounts);
        const QByteArray link = QFile::encodeName(folder.SettingsPath());
        QVERIFY(::symlink(QFile::encodeName(victim).constData(), link.constData()) == 0);
        QVERIFY(::lchown(link.constData(), 65534, 65534) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder.Path()).constData(), 0777) == 0);

        ui_test::ScopedEnvironment homeVariable("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
        const auto program = folder.Start(QStringLiteral("offscreen"));
        homeVariable.Restore();
        QVERIFY(ui_test::WaitUntilCatchingSignals(*program));
        QCOMPARE(::kill(static_cast<pid_t>(program->processId()), SIGTERM), 0);
        QVERIFY(ui_test::EndedCleanly(*program));
        QCOMPARE(ui_test::ReadBytes(victim), accounts);
        QCOMPARE(ui_test::ReadBytes(home.filePath(QStringLiteral("tavolin/tavolin.Def"))).size(),
                 28);
    }

    // A FIFO in place of the file is not read (opening it would wait for a writer before the
    // window shows) and not replaced at exit. Here a writer holds the bytes of a valid file:
    // read, they would start the program in hexadecimal input and then wait for more.
    void FifoIsNeitherReadNorReplaced() {
        ProgramFolder folder;
        const QByteArray path = QFile::encodeName(folder.SettingsPath());
        QVERIFY(::mkfifo(path.constData(), 0600) == 0);
        const int writer = ::open(path.constData(), O_RDWR | O_NONBLOCK);
        QVERIFY(writer >= 0);
        const QByteArray bytes = ui_test::ToBytes({30, 40, {2, 1, 0, 0, 16}});
        QCOMPARE(::write(writer, bytes.constData(), static_cast<size_t>(bytes.size())),
                 bytes.size());

        const auto program = folder.Start(QStringLiteral("offscreen"));
        QVERIFY(ui_test::WaitUntilCatchingSignals(*program));
        QCOMPARE(::kill(static_cast<pid_t>(program->processId()), SIGTERM), 0);
        const bool ended = ui_test::EndedCleanly(*program);
        ::close(writer);
        QVERIFY(ended);
        struct stat status = {};
        QCOMPARE(::stat(path.constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
    }

    void CommandLine_data();
    void CommandLine();
    void UnreachableDisplay_data();
    void UnreachableDisplay();
    void QtOptionsOpenTheWindow();
};

// The command line and the start without a display: what the program prints, on which
// channel, and its status. None of these opens a window, so the folder keeps no settings
// file. "" as the platform is a session without any display.
void ProgramTest::CommandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out"); // the start of standard output
    QTest::addColumn<QByteArray>("err"); // a part of the one line on standard error
    const QByteArray version = "tavolin " TAVOLIN_VERSION "\n";
    // clang-format off
    QTest::newRow("--help without a display") << QStringList{"--help"} << "" << 0 << QByteArray("Usage: tavolin [OPTION]\n") << QByteArray();
    QTest::newRow("-h") << QStringList{"-h"} << "offscreen" << 0 << QByteArray("Usage: tavolin") << QByteArray();
    QTest::newRow("--version without a display") << QStringList{"--version"} << "" << 0 << version << QByteArray();
    QTest::newRow("-v") << QStringList{"-v"} << "offscreen" << 0 << version << QByteArray();
    QTest::newRow("--help after a Qt option") << QStringList{"-style", "fusion", "--help"} << "" << 0 << QByteArray("Usage: tavolin") << QByteArray();
    QTest::newRow("unknown option") << QStringList{"--bogus"} << "offscreen" << 2 << QByteArray() << QByteArray("unknown option '--bogus' (");
    QTest::newRow("unknown option with a value") << QStringList{"--bogus=1"} << "offscreen" << 2 << QByteArray() << QByteArray("unknown option '--bogus' (");
    QTest::newRow("unknown option after a Qt option") << QStringList{"-style", "fusion", "-bogus"} << "offscreen" << 2 << QByteArray() << QByteArray("unknown option '-bogus' (");
    QTest::newRow("unknown option without a display") << QStringList{"-x"} << "" << 2 << QByteArray() << QByteArray("unknown option '-x' (");
    QTest::newRow("an argument") << QStringList{"12+3"} << "offscreen" << 2 << QByteArray() << QByteArray("'12+3'");
    QTest::newRow("a Qt option without its value") << QStringList{"-style"} << "offscreen" << 2 << QByteArray() << QByteArray("missing value after '-style' (");
    QTest::newRow("no display") << QStringList{} << "" << 1 << QByteArray() << QByteArray("no display");
    // clang-format on
}

void ProgramTest::CommandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    ProgramFolder folder;
    const ProgramFolder::Finished finished = folder.Run(arguments, folder.Environment(platform));
    QVERIFY(finished.ended);
    QCOMPARE(finished.status, status);
    QVERIFY2(finished.out.startsWith(out), finished.out.constData());
    if (out.isEmpty())
        QCOMPARE(finished.out, QByteArray());
    if (err.isEmpty()) {
        QCOMPARE(finished.err, QByteArray());
    } else {
        QVERIFY2(finished.err.startsWith("tavolin: ") && finished.err.endsWith('\n') &&
                     finished.err.count('\n') == 1 && finished.err.contains(err),
                 finished.err.constData());
    }
    QCOMPARE(QDir(folder.Path()).entryList(QDir::Files), QStringList{QStringLiteral("tavolin")});
}

// An X display that is named but cannot be reached, whether X11 is chosen or Qt's default:
// the program's one line alone, without the platform plugin's failure, and status 1 instead
// of an abort.
void ProgramTest::UnreachableDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM, unset when empty
    QTest::addColumn<QString>("display");  // DISPLAY, unset when empty
    // clang-format off
    QTest::newRow("DISPLAY, no platform named") << QStringList{} << "" << ":65533";
    QTest::newRow("DISPLAY, QT_QPA_PLATFORM=xcb") << QStringList{} << "xcb" << ":65533";
    QTest::newRow("DISPLAY, -platform xcb") << QStringList{"-platform", "xcb"} << "" << ":65533";
    QTest::newRow("-display, no DISPLAY") << QStringList{"-display", ":65533"} << "" << "";
    // clang-format on
}

void ProgramTest::UnreachableDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(QString, display);
    ProgramFolder folder;
    QProcessEnvironment environment = folder.Environment(QString());
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    const ProgramFolder::Finished finished = folder.Run(arguments, environment);
    QVERIFY(finished.ended);
    QCOMPARE(finished.status, 1);
    QCOMPARE(finished.err,
             QByteArray("tavolin: cannot open the window on the display \":65533\"\n"));
}

// Qt's own options still reach the application object: the window opens, and ends as usual.
void ProgramTest::QtOptionsOpenTheWindow() {
    ProgramFolder folder;
    QProcess program;
    program.setProcessEnvironment(folder.Environment(QStringLiteral("offscreen")));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(folder.ProgramPath(),
                  {QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("-reverse")});
    QVERIFY(program.waitForStarted(20000));
    QVERIFY(ui_test::WaitUntilCatchingSignals(program));
    QCOMPARE(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    QVERIFY(ui_test::EndedCleanly(program));
    QVERIFY(QFile::exists(folder.SettingsPath()));
}

int RunProgramTests(int argc, char** argv) {
    ProgramTest test;
    return ui_test::RunTests(test, argc, argv);
}

#include "ProgramTest.moc"
