// The real program in a folder of its own: SIGTERM, SIGINT and SIGHUP end it as closing the
// window does, with the settings saved and status 0; its settings file is saved in a
// read-only folder, and a FIFO in place of the file neither stops it nor is replaced.
#include "RunTests.h"
#include "ProgramRun.h"

#include <QDir>

#include <csignal>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using ui_test::ProgramFolder;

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
        const auto program = folder.Start(QStringLiteral("offscreen"), [] {
            if (::getuid() == 0) {
                const gid_t nobodyGroup = 65534;
                const uid_t nobody = 65534;
                if (::setgroups(0, nullptr) != 0 || ::setgid(nobodyGroup) != 0 ||
                    ::setuid(nobody) != 0) {
                    ::_exit(126);
                }
            }
        });
        QVERIFY(ui_test::WaitUntilCatchingSignals(*program));
        QCOMPARE(::kill(static_cast<pid_t>(program->processId()), SIGTERM), 0);
        QVERIFY(ui_test::EndedCleanly(*program));
        QVERIFY(::chmod(QFile::encodeName(folder.Path()).constData(), 0700) == 0);
        QCOMPARE(ui_test::ReadBytes(folder.SettingsPath()),
                 ui_test::ToBytes({0, 0, {2, 1, 0, 1, 16}}));
        QCOMPARE(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral("tavolin"), QStringLiteral("tavolin.Def")}));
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
        QCOMPARE(::write(writer, bytes.constData(), bytes.size()), bytes.size());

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
};

int RunProgramTests(int argc, char** argv) {
    ProgramTest test;
    return ui_test::RunTests(test, argc, argv);
}

#include "ProgramTest.moc"
