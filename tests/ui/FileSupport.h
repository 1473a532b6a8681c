// Helpers of the settings file's tests: an environment variable set for a while, and the file
// system misbehaving: a read-only file or folder, a full file system, a refused write, and a
// capture of standard error.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryFile>

#include <csignal>
#include <memory>

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace ui_test {

// Sets an environment variable while it lives and puts back what it held before (unset when
// it was unset); Restore does so early.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value)
        : m_name(name), m_old(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnvironment() { Restore(); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Restore() {
        if (m_restored)
            return;
        m_restored = true;
        if (m_old.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, m_old);
    }

private:
    const char* m_name;
    QByteArray m_old;
    bool m_restored = false;
};

// Makes a file or folder read-only for this process until destroyed: mode 0555, and for root,
// who writes whatever the mode says, the immutable attribute as well.
class ReadOnly {
public:
    explicit ReadOnly(const QString& path) : m_path(path) {
        m_permissions = QFile::permissions(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                        QFileDevice::ReadOther | QFileDevice::ExeOther);
        if (geteuid() == 0)
            m_immutable = SetImmutable(true);
    }
    ~ReadOnly() {
        if (m_immutable)
            SetImmutable(false);
        QFile::setPermissions(m_path, m_permissions);
    }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

    // Whether a write is refused now: a new file in the folder, or the file opened for writing.
    bool Holds() const {
        if (QFileInfo(m_path).isDir()) {
            QFile probe(m_path + QStringLiteral("/probe"));
            if (!probe.open(QIODevice::WriteOnly))
                return true;
            probe.remove();
            return false;
        }
        QFile file(m_path);
        return !file.open(QIODevice::WriteOnly | QIODevice::Append);
    }

private:
    bool SetImmutable(bool on) const {
        const int fd = open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return done;
    }

    QString m_path;
    QFileDevice::Permissions m_permissions;
    bool m_immutable = false;
};

// A small tmpfs mounted on an existing folder for the calling thread alone, unmounted when
// destroyed. The first mount gives the thread a mount namespace of its own, in which no mount
// reaches the rest of the system; the thread keeps it, with the same mounts as before.
class ThreadTmpfs {
public:
    // Null when this process may not mount (not root, or a container without the right).
    static std::unique_ptr<ThreadTmpfs> Mount(const QString& folder, int kibibytes) {
        static const bool ownNamespace =
            unshare(CLONE_NEWNS) == 0 &&
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        if (!ownNamespace)
            return nullptr;
        const QByteArray path = QFile::encodeName(folder);
        const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0700";
        if (mount("tmpfs", path.constData(), "tmpfs", 0, options.constData()) != 0)
            return nullptr;
        return std::unique_ptr<ThreadTmpfs>(new ThreadTmpfs(path));
    }
    ~ThreadTmpfs() { umount2(m_path.constData(), MNT_DETACH); }
    ThreadTmpfs(const ThreadTmpfs&) = delete;
    ThreadTmpfs& operator=(const ThreadTmpfs&) = delete;

    // Writes a file of zeros in the folder until no room is left.
    void Fill() const {
        const QByteArray filler = m_path + "/filler";
        const int fd = open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const QByteArray block(4096, '\0');
        while (fd >= 0 && write(fd, block.constData(), static_cast<size_t>(block.size())) > 0) {
        }
        if (fd >= 0)
            close(fd);
    }
    // Makes room again.
    void Empty() const { unlink((m_path + "/filler").constData()); }

private:
    explicit ThreadTmpfs(QByteArray path) : m_path(std::move(path)) {}
    QByteArray m_path;
};

// While it lives, no regular file of this process may grow beyond `bytes` (RLIMIT_FSIZE): a
// write past it fails with EFBIG, as a write to a full disk fails with ENOSPC. SIGXFSZ, which
// such a write raises, is ignored meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldAction = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldAction);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old = {};
    void (*m_oldAction)(int) = SIG_DFL;
};

// What this process writes to standard error while it lives (file descriptor 2 is a temporary
// file meanwhile).
class StandardErrorCapture {
public:
    StandardErrorCapture() {
        if (m_file.open()) {
            std::fflush(stderr);
            m_saved = dup(STDERR_FILENO);
            dup2(m_file.handle(), STDERR_FILENO);
        }
    }
    ~StandardErrorCapture() { Restore(); }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // Ends the capture; the text written meanwhile.
    QByteArray Text() {
        Restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    void Restore() {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace ui_test
