// Helpers of the tests that run the real program as a user runs it: a copy of the built binary
// in a temporary folder of its own, so that its settings file, "tavolin.Def", lies beside it;
// and xdotool, which finds its windows on an X server and types and clicks there.
#pragma once

#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <functional>
#include <memory>

namespace ui_test {

// The signal mask of one kind ("SigCgt": caught, "SigIgn": ignored) of a running process, read
// from /proc.
inline quint64 SignalMask(qint64 pid, const char* kind) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(kind) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().toULongLong(nullptr, 16);
    }
    return 0;
}

inline bool InMask(quint64 mask, int signalNumber) { return (mask >> (signalNumber - 1) & 1) != 0; }

class ProgramFolder {
public:
    ProgramFolder() {
        QVERIFY(m_folder.isValid());
        QVERIFY(QFile::copy(QStringLiteral(TAVOLIN_PROGRAM), ProgramPath()));
        QVERIFY(m_runtime.isValid());
    }

    QString Path() const { return m_folder.path(); }
    QString ProgramPath() const { return m_folder.filePath(QStringLiteral("tavolin")); }
    QString SettingsPath() const { return m_folder.filePath(QStringLiteral("tavolin.Def")); }

    // Starts the program on the Qt platform given ("offscreen" or "xcb"); `childSetup` runs in
    // the child before the program is executed. Returns once the program has started.
    std::unique_ptr<QProcess> Start(const QString& platform,
                                    const std::function<void()>& childSetup = {}) const {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        if (childSetup)
            process->setChildProcessModifier(childSetup);
        process->start(ProgramPath(), {});
        if (!process->waitForStarted(20000))
            qWarning("the program did not start: %s", qPrintable(process->errorString()));
        return process;
    }

    // The system's environment for the program: XDG_RUNTIME_DIR private to it, and the Qt
    // platform given ("offscreen", "xcb"), or none at all when `platform` is empty: then no
    // display either (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset).
    QProcessEnvironment Environment(const QString& platform) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        if (platform.isEmpty()) {
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                environment.remove(QString::fromLatin1(name));
        } else {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        }
        return environment;
    }

    // What a run of the program to its end gave.
    struct Finished {
        bool ended = false; // within 20 s, by returning from its entry routine
        int status = -1;
        QByteArray out;
        QByteArray err;
    };

    // Runs the program with the arguments in the environment to its end, its output kept.
    Finished Run(const QStringList& arguments, const QProcessEnvironment& environment) const {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(ProgramPath(), arguments);
        Finished finished;
        if (!process.waitForFinished(20000)) {
            process.kill();
            process.waitForFinished();
            return finished;
        }
        finished.ended = process.exitStatus() == QProcess::NormalExit;
        finished.status = process.exitCode();
        finished.out = process.readAllStandardOutput();
        finished.err = process.readAllStandardError();
        return finished;
    }

private:
    QTemporaryDir m_folder;
    QTemporaryDir m_runtime; // XDG_RUNTIME_DIR, which Qt wants private
};

// Waits until the running program catches SIGTERM: its quit requests are set up.
inline bool WaitUntilCatchingSignals(const QProcess& process) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
        if (InMask(SignalMask(process.processId(), "SigCgt"), SIGTERM))
            return true;
        QThread::msleep(20);
    }
    return false;
}

// Waits for the program's end: true when it returned from its entry routine with status 0
// within 20 s (a signal that killed it is a crash to QProcess).
inline bool EndedCleanly(QProcess& process) {
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        qWarning("the program did not end");
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("the program ended with status %d (%s)", process.exitCode(),
                 process.exitStatus() == QProcess::NormalExit ? "normal" : "crashed");
        return false;
    }
    return true;
}

// Runs xdotool with the arguments; true when it succeeded. Its first line of output goes to
// `output` when given.
inline bool Xdotool(const QStringList& arguments, QString* output = nullptr) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForFinished(20000)) {
        xdotool.kill();
        xdotool.waitForFinished();
        return false;
    }
    if (output != nullptr) {
        *output = QString::fromLocal8Bit(xdotool.readAllStandardOutput())
                      .section(QLatin1Char('\n'), 0, 0);
    }
    return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

// The id of the visible window of that exact title, waiting until it shows; empty when none
// shows.
inline QString WindowNamed(const QString& title) {
    QString id;
    Xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
             QStringLiteral("--name"),
             QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$')},
            &id);
    return id;
}

} // namespace ui_test
