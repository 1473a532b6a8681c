// The save of the settings file under attack and under faults: no write through a symbolic
// link of another user or into a folder that others can write, while the user's own links
// keep working; and when the file system fails the save, the old file stays whole and the next
// save succeeds once the writes do.
#include "FileSupport.h"
#include "RunTests.h"
#include "SettingsLocation.h"
#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const StoredSettings kOld{10, 20, {2, 1, 0, 1, 16}};
const StoredSettings kNew{30, 40, {6, 0, 0, 0, 10}};

// The user "nobody", another user than the one running the tests.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

bool IsRoot() { return geteuid() == 0; }

// A symbolic link at linkPath to target, owned by `owner`.
bool MakeLink(const QString& target, const QString& linkPath, uid_t owner) {
    const QByteArray link = QFile::encodeName(linkPath);
    return symlink(QFile::encodeName(target).constData(), link.constData()) == 0 &&
           lchown(link.constData(), owner, static_cast<gid_t>(-1)) == 0;
}

ino_t Inode(const QString& path) {
    struct stat status = {};
    return stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

bool SetModeAndOwner(const QString& path, mode_t mode, uid_t owner, gid_t group) {
    const QByteArray name = QFile::encodeName(path);
    return chown(name.constData(), owner, group) == 0 && chmod(name.constData(), mode) == 0;
}

} // namespace

class SettingsSaveTest : public QObject {
    Q_OBJECT

private slots:
    // Every test has an empty folder for the program and the files around it, and an empty
    // configuration home.
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid() && m_home->isValid());
        m_homeVariable = std::make_unique<ui_test::ScopedEnvironment>(
            "XDG_CONFIG_HOME", QFile::encodeName(m_home->path()));
    }
    void cleanup() {
        m_homeVariable.reset();
        m_folder.reset();
        m_home.reset();
    }

    void PlantedLinkIsNotFollowed_data() {
        QTest::addColumn<bool>("dangling");
        QTest::addColumn<bool>("afterStart");
        QTest::newRow("to a file, planted before the start") << false << false;
        QTest::newRow("to a file, planted while running") << false << true;
        QTest::newRow("dangling, planted before the start") << true << false;
        QTest::newRow("dangling, planted while running") << true << true;
    }

    // "tavolin.Def" beside the program is a symbolic link that another user made, to a file of
    // this user or to a file that does not exist. The link is not followed, whether it was
    // there at the start or came later: the target stays as it was (or is not made), and the
    // settings go to the configuration folder.
    void PlantedLinkIsNotFollowed() {
        QFETCH(bool, dangling);
        QFETCH(bool, afterStart);
        if (!IsRoot())
            QSKIP("making a link of another user needs root");
        const QString target = m_folder->filePath(QStringLiteral("victim"));
        const QByteArray victim("root:x:0:0:root:/root:/bin/bash\n");
        if (!dangling)
            ui_test::WriteBytes(target, victim);
        const QString link = Beside();
        if (!afterStart)
            QVERIFY(MakeLink(target, link, kOtherUser));

        const QString path = SettingsPathFor(Program());
        QCOMPARE(path, afterStart ? link : ConfigPath());
        {
            ui_test::Windows windows(path);
            if (afterStart)
                QVERIFY(MakeLink(target, link, kOtherUser));
            QTest::mouseClick(windows.Radio("RadioButton2"), Qt::LeftButton);
        }
        if (dangling)
            QVERIFY(!QFileInfo::exists(target));
        else
            QCOMPARE(ui_test::ReadBytes(target), victim);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(ui_test::Parse(ui_test::ReadBytes(ConfigPath())).settings.radix, 16);
    }

    void OpenFolder_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("otherOwner");
        QTest::addColumn<bool>("otherGroup");
        QTest::addColumn<bool>("beside");
        QTest::newRow("0777") << 0777 << false << false << false;
        QTest::newRow("0757, writable by others") << 0757 << false << false << false;
        QTest::newRow("0775, group of another user") << 0775 << false << true << false;
        QTest::newRow("0775, the user's private group") << 0775 << false << false << true;
        QTest::newRow("1777, the user's") << 01777 << false << true << true;
        QTest::newRow("1777, another user's") << 01777 << true << true << false;
        QTest::newRow("0755, another user's") << 0755 << true << true << true;
    }

    // The program's folder decides: the file beside the program is used only in a folder that
    // no other user can write, or in a sticky folder of the user's own, where others cannot
    // take away or replace the user's files. A folder of another user that only its owner
    // can write is used: the save never follows that user's links and only renames its own
    // file into place.
    void OpenFolder() {
        QFETCH(int, mode);
        QFETCH(bool, otherOwner);
        QFETCH(bool, otherGroup);
        QFETCH(bool, beside);
        if (!IsRoot())
            QSKIP("giving a folder to another user needs root");
        const passwd* user = getpwuid(geteuid());
        QVERIFY(user != nullptr);
        const group* own = getgrgid(user->pw_gid);
        if (!otherGroup && (own == nullptr || std::strcmp(own->gr_name, user->pw_name) != 0 ||
                            own->gr_mem[0] != nullptr))
            QSKIP("the user's primary group is not a private group of the user's name");
        const QString folder = m_folder->filePath(QStringLiteral("programs"));
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(SetModeAndOwner(folder, static_cast<mode_t>(mode),
                                otherOwner ? kOtherUser : geteuid(),
                                otherGroup ? kOtherGroup : user->pw_gid));
        const QString program = folder + QStringLiteral("/tavolin");
        const QString path = SettingsPathFor(program);
        QCOMPARE(path, beside ? folder + QStringLiteral("/tavolin.Def") : ConfigPath());

        // The save refuses the open folder also when it was not the choice at start.
        QCOMPARE(SaveSettingsFile(folder + QStringLiteral("/tavolin.Def"), kNew).saved, true);
        QCOMPARE(QFileInfo::exists(folder + QStringLiteral("/tavolin.Def")), beside);
        QCOMPARE(QFileInfo::exists(ConfigPath()), !beside);
    }

    // The user's own links keep working, as dotfiles kept elsewhere: a link in place of the
    // file beside the program, to an existing file or to one the save makes, and a link in
    // place of the configuration folder. The links stay links.
    void OwnLinksAreFollowed() {
        const QString dotfiles = m_folder->filePath(QStringLiteral("dotfiles"));
        QVERIFY(QDir().mkdir(dotfiles));
        const QString target = dotfiles + QStringLiteral("/tavolin.Def");
        QVERIFY(MakeLink(target, Beside(), geteuid()));
        QCOMPARE(SettingsPathFor(Program()), Beside());
        QVERIFY(SaveSettingsFile(Beside(), kOld).saved);
        QCOMPARE(ui_test::ReadBytes(target), ui_test::ToBytes(kOld));
        QVERIFY(SaveSettingsFile(Beside(), kNew).saved);
        QCOMPARE(ui_test::ReadBytes(target), ui_test::ToBytes(kNew));
        QVERIFY(QFileInfo(Beside()).isSymLink());

        const QString configFolder = m_folder->filePath(QStringLiteral("config"));
        QVERIFY(QDir().mkdir(configFolder));
        QVERIFY(MakeLink(configFolder, m_home->filePath(QStringLiteral("tavolin")), geteuid()));
        QVERIFY(SaveSettingsFile(ConfigPath(), kNew).saved);
        QCOMPARE(ui_test::ReadBytes(configFolder + QStringLiteral("/tavolin.Def")),
                 ui_test::ToBytes(kNew));
    }

    // The configuration folder "tavolin" is a link of another user to a folder of this user:
    // a save there, or a save beside the program refused for its link and sent there, writes
    // nothing, and the run says so once on standard error, naming what it refused.
    void RefusedEverywhereSavesNothingAndSaysSoOnce() {
        if (!IsRoot())
            QSKIP("making a link of another user needs root");
        const QString elsewhere = m_folder->filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkdir(elsewhere));
        const QString linkedConfig = m_home->filePath(QStringLiteral("tavolin"));
        QVERIFY(MakeLink(elsewhere, linkedConfig, kOtherUser));
        QVERIFY(MakeLink(m_folder->filePath(QStringLiteral("victim")), Beside(), kOtherUser));
        const QString configRefusal =
            linkedConfig + QStringLiteral(" is a symbolic link owned by another user");

        ui_test::StandardErrorCapture fromConfig;
        SettingsStore config(ConfigPath());
        config.Save(kOld);
        config.Save(kNew);
        QCOMPARE(QString::fromLocal8Bit(fromConfig.Text()),
                 QStringLiteral("tavolin: the settings are not saved: ") + configRefusal +
                     QLatin1Char('\n'));

        ui_test::StandardErrorCapture fromBeside;
        SettingsStore beside(Beside());
        beside.Save(kOld);
        beside.Save(kNew);
        QCOMPARE(QString::fromLocal8Bit(fromBeside.Text()),
                 QStringLiteral("tavolin: the settings are not saved: ") + Beside() +
                     QStringLiteral(" is a symbolic link owned by another user, and ") +
                     configRefusal + QLatin1Char('\n'));
        QVERIFY(QDir(elsewhere).isEmpty());
        QVERIFY(!QFileInfo::exists(m_folder->filePath(QStringLiteral("victim"))));
    }

    // The settings are saved when they change, not only at the end, so that a program ended
    // without its exit (the X server killed, the window killed by xkill) loses nothing: a
    // switch of input radix and OK in the settings dialog save at once; Cancel changes nothing.
    void SavedWhenTheSettingsChange() {
        ui_test::Windows windows(Beside());
        QTest::mouseClick(windows.Radio("RadioButton2"), Qt::LeftButton);
        QCOMPARE(ui_test::Parse(ui_test::ReadBytes(Beside())).settings.radix, 16);
        QTest::mouseClick(windows.Radio("RadioButton1"), Qt::LeftButton);
        QCOMPARE(ui_test::Parse(ui_test::ReadBytes(Beside())).settings.radix, 10);

        windows.WithDialog([](TForm2& dialog) {
            QTest::mouseClick(dialog.FormatButton(1), Qt::LeftButton);
            QTest::mouseClick(dialog.OptionBox(0), Qt::LeftButton);
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        });
        const Settings chosen = ui_test::Parse(ui_test::ReadBytes(Beside())).settings;
        QCOMPARE(chosen.widthMode, 1);
        QCOMPARE(chosen.signBit, 1);
        windows.WithDialog([](TForm2& dialog) {
            QTest::mouseClick(dialog.FormatButton(3), Qt::LeftButton);
        }); // closed with Cancel
        QCOMPARE(ui_test::Parse(ui_test::ReadBytes(Beside())).settings.widthMode, 1);
    }

    // The end of a window move is saved, once the window has stood still for a moment: not
    // at every step of the move, which the window manager reports pixel by pixel.
    void SavedAfterAWindowMove() {
        ui_test::WriteBytes(Beside(), ui_test::ToBytes({0, 0, kNew.settings}));
        ui_test::Windows windows(Beside());
        QVERIFY(windows.activated);
        for (const QPoint step : {QPoint(10, 5), QPoint(20, 10), QPoint(30, 15)}) {
            windows.form1->move(step);
            QCoreApplication::processEvents();
            QTest::qWait(20);
            QCOMPARE(ui_test::ReadBytes(Beside()), ui_test::ToBytes({0, 0, kNew.settings}));
        }
        QTRY_COMPARE(ui_test::ReadBytes(Beside()), ui_test::ToBytes({15, 30, kNew.settings}));
    }

    // A run that changes nothing leaves the file as it was: the move that shows the window
    // at its stored place and the save at the end write nothing (the file keeps its inode).
    void UnchangedSettingsAreNotWritten() {
        ui_test::WriteBytes(Beside(), ui_test::ToBytes({0, 0, kOld.settings}));
        const ino_t before = Inode(Beside());
        {
            ui_test::Windows windows(Beside());
            QTest::qWait(1000); // twice the stillness that ends a move
        }
        QCOMPARE(Inode(Beside()), before);
        QCOMPARE(ui_test::ReadBytes(Beside()), ui_test::ToBytes({0, 0, kOld.settings}));
    }

    // A settings file that nobody may write, in a folder that the user may, is the user's
    // decision to freeze the settings: it is read at the start and never written, without a
    // message, whatever changed meanwhile; root, who could write it, leaves it too.
    void ReadOnlyFileIsFrozen() {
        ui_test::WriteBytes(Beside(), ui_test::ToBytes(kOld));
        QVERIFY(chmod(QFile::encodeName(Beside()).constData(), 0444) == 0);
        const QString path = SettingsPathFor(Program());
        QCOMPARE(path, Beside());
        ui_test::StandardErrorCapture errors;
        {
            ui_test::Windows windows(path);
            QVERIFY(windows.Radio("RadioButton2")->isChecked());
            QTest::mouseClick(windows.Radio("RadioButton1"), Qt::LeftButton);
        }
        QVERIFY(!SaveSettingsFile(path, kNew).saved);
        QCOMPARE(errors.Text(), QByteArray());
        QCOMPARE(ui_test::ReadBytes(Beside()), ui_test::ToBytes(kOld));
        struct stat file = {};
        QCOMPARE(stat(QFile::encodeName(Beside()).constData(), &file), 0);
        QCOMPARE(file.st_mode & 07777, 0444u);
    }

    // Root saving the file of another user (a copy in that user's folder, run with sudo)
    // gives it back with its owner, group and mode: the user can still read and change it.
    // A user's own file keeps its mode and group.
    void SaveKeepsOwnerAndMode() {
        ui_test::WriteBytes(Beside(), ui_test::ToBytes(kOld));
        const uid_t owner = IsRoot() ? kOtherUser : geteuid();
        const gid_t group = IsRoot() ? kOtherGroup : getegid();
        QVERIFY(SetModeAndOwner(Beside(), 0640, owner, group));
        QVERIFY(SaveSettingsFile(Beside(), kNew).saved);
        QCOMPARE(ui_test::ReadBytes(Beside()), ui_test::ToBytes(kNew));
        struct stat saved = {};
        QCOMPARE(stat(QFile::encodeName(Beside()).constData(), &saved), 0);
        QCOMPARE(saved.st_uid, owner);
        QCOMPARE(saved.st_gid, group);
        QCOMPARE(saved.st_mode & 07777, 0640u);
    }

    void FailedWriteKeepsTheOldFile_data() {
        QTest::addColumn<bool>("tmpfs");
        QTest::newRow("full tmpfs") << true;
        QTest::newRow("file size limit") << false;
    }

    // A save whose bytes cannot be written (a full file system; a write refused by the file
    // size limit, as a full disk refuses it) leaves the old file as it was and no other file,
    // and the next save succeeds once there is room.
    void FailedWriteKeepsTheOldFile() {
        QFETCH(bool, tmpfs);
        const QString disk = m_folder->filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkdir(disk));
        std::unique_ptr<ui_test::ThreadTmpfs> mounted;
        if (tmpfs) {
            mounted = ui_test::ThreadTmpfs::Mount(disk, 64);
            if (!mounted)
                QSKIP("no tmpfs can be mounted here (needs root and the right to mount)");
        }
        const QString path = disk + QStringLiteral("/tavolin.Def");
        ui_test::WriteBytes(path, ui_test::ToBytes(kOld));
        {
            std::unique_ptr<ui_test::FileSizeLimit> limit;
            if (mounted)
                mounted->Fill();
            else
                limit = std::make_unique<ui_test::FileSizeLimit>(0);
            SaveSettingsFile(path, kNew);
        }
        QCOMPARE(ui_test::ReadBytes(path), ui_test::ToBytes(kOld));
        QStringList expected{QStringLiteral("tavolin.Def")};
        if (mounted)
            expected.prepend(QStringLiteral("filler"));
        QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden | QDir::System), expected);

        if (mounted)
            mounted->Empty();
        SaveSettingsFile(path, kNew);
        QCOMPARE(ui_test::ReadBytes(path), ui_test::ToBytes(kNew));
    }

    void PlantedInAStickyFolder_data() {
        QTest::addColumn<bool>("hardLink");
        QTest::addColumn<bool>("ownFile");
        QTest::newRow("a file of another user") << false << false;
        QTest::newRow("a hard link to another user's file") << true << false;
        QTest::newRow("root's own file") << false << true;
    }

    // Root runs a copy from a sticky folder of its own (a /tmp of root's), where another user
    // has put "tavolin.Def": a file of 0666, or a hard link to one. It is neither read nor
    // written: the settings come from and go to the configuration folder, and the planted
    // file keeps its bytes, owner and mode. Root's own file there is used.
    void PlantedInAStickyFolder() {
        QFETCH(bool, hardLink);
        QFETCH(bool, ownFile);
        if (!IsRoot())
            QSKIP("a file of another user needs root");
        const QString folder = m_folder->filePath(QStringLiteral("programs"));
        QVERIFY(QDir().mkdir(folder));
        const QString planted = folder + QStringLiteral("/tavolin.Def");
        if (hardLink) {
            const QString theirs = m_folder->filePath(QStringLiteral("theirs"));
            ui_test::WriteBytes(theirs, ui_test::ToBytes(kOld));
            QVERIFY(SetModeAndOwner(theirs, 0666, kOtherUser, kOtherGroup));
            QCOMPARE(
                link(QFile::encodeName(theirs).constData(), QFile::encodeName(planted).constData()),
                0);
        } else {
            ui_test::WriteBytes(planted, ui_test::ToBytes(kOld));
            QVERIFY(SetModeAndOwner(planted, 0666, ownFile ? 0 : kOtherUser,
                                    ownFile ? 0 : kOtherGroup));
        }
        QVERIFY(SetModeAndOwner(folder, 01777, 0, 0));
        const QString program = folder + QStringLiteral("/tavolin");

        const QString path = SettingsPathFor(program);
        QCOMPARE(path, ownFile ? planted : ConfigPath());
        QCOMPARE(LoadSettingsFile(planted) == kOld, ownFile);
        QVERIFY(SaveSettingsFile(planted, kNew).saved);
        QCOMPARE(ui_test::ReadBytes(planted), ui_test::ToBytes(ownFile ? kNew : kOld));
        QCOMPARE(QFileInfo::exists(ConfigPath()), !ownFile);
        struct stat file = {};
        QCOMPARE(stat(QFile::encodeName(planted).constData(), &file), 0);
        QCOMPARE(file.st_uid, ownFile ? 0u : kOtherUser);
        QCOMPARE(file.st_mode & 07777, 0666u);
    }

    void ForeignFolderInAStickyConfigHome_data() {
        QTest::addColumn<bool>("homeOfAnotherUser");
        QTest::newRow("the folder tavolin of another user") << false;
        QTest::newRow("XDG_CONFIG_HOME of another user") << true;
    }

    // XDG_CONFIG_HOME is a sticky folder that all may write (a /tmp/X), and another user made
    // the configuration folder in it, mode 0755, or that folder itself: root's save refuses
    // it, writes nothing there, and says so once.
    void ForeignFolderInAStickyConfigHome() {
        QFETCH(bool, homeOfAnotherUser);
        if (!IsRoot())
            QSKIP("a folder of another user needs root");
        const QString configFolder = m_home->filePath(QStringLiteral("tavolin"));
        QString refused = configFolder;
        if (homeOfAnotherUser) {
            struct stat parent = {};
            const QByteArray above = QFile::encodeName(QFileInfo(m_home->path()).absolutePath());
            QCOMPARE(stat(above.constData(), &parent), 0);
            if ((parent.st_mode & S_IWOTH) == 0)
                QSKIP("the temporary folder's parent is not a folder that others can write");
            QVERIFY(SetModeAndOwner(m_home->path(), 01777, kOtherUser, kOtherGroup));
            refused = m_home->path();
        } else {
            QVERIFY(SetModeAndOwner(m_home->path(), 01777, 0, 0));
            QVERIFY(QDir().mkdir(configFolder));
            QVERIFY(SetModeAndOwner(configFolder, 0755, kOtherUser, kOtherGroup));
        }
        ui_test::StandardErrorCapture errors;
        SettingsStore store(ConfigPath());
        store.Save(kOld);
        store.Save(kNew);
        QCOMPARE(QString::fromLocal8Bit(errors.Text()),
                 QStringLiteral("tavolin: the settings are not saved: ") + refused +
                     QStringLiteral(" belongs to another user, in a folder that other users can "
                                    "write\n"));
        QVERIFY(!QFileInfo::exists(ConfigPath()));
    }

    // Root with a user's home (sudo keeping HOME, or HOME=/home/vic): the configuration folders
    // and the file that root's save makes are the user's, with the user's own group, so that
    // the user's saves go on.
    void RootWithAUsersHome() {
        if (!IsRoot())
            QSKIP("giving files to another user needs root");
        const passwd* nobody = getpwuid(kOtherUser);
        QVERIFY(nobody != nullptr);
        const QString home = m_folder->filePath(QStringLiteral("vic"));
        QVERIFY(QDir().mkdir(home));
        QVERIFY(SetModeAndOwner(home, 0700, kOtherUser, kOtherGroup));
        m_homeVariable.reset();
        ui_test::ScopedEnvironment noConfigHome("XDG_CONFIG_HOME", QByteArray());
        ui_test::ScopedEnvironment userHome("HOME", QFile::encodeName(home));
        const QString path = home + QStringLiteral("/.config/tavolin/tavolin.Def");
        QCOMPARE(SettingsPathFor(QStringLiteral("/usr/bin/tavolin")), path);

        QVERIFY(SaveSettingsFile(path, kNew).saved);
        QCOMPARE(ui_test::ReadBytes(path), ui_test::ToBytes(kNew));
        const mode_t mask = umask(0);
        umask(mask);
        for (const QString& made :
             {home + QStringLiteral("/.config"), home + QStringLiteral("/.config/tavolin"), path}) {
            struct stat status = {};
            QCOMPARE(stat(QFile::encodeName(made).constData(), &status), 0);
            QCOMPARE(status.st_uid, kOtherUser);
            QCOMPARE(status.st_gid, nobody->pw_gid);
            QCOMPARE(status.st_mode & 07777, made == path ? 0666u & ~mask : 0700u);
        }
    }

    // A save stopped between naming its new file and the rename (a kill, a power cut) leaves
    // ".tavolin.Def.XXXXXX" beside the file: the next save removes it, and only it: not a file
    // of another user of that name, not a backup the user made.
    void StoppedSaveLeavesNothingForLong() {
        ui_test::WriteBytes(Beside(), ui_test::ToBytes(kOld));
        const QString leftover = m_folder->filePath(QStringLiteral(".tavolin.Def.k3Yq0Z"));
        const QString backup = m_folder->filePath(QStringLiteral("tavolin.Def.backup"));
        const QString theirs = m_folder->filePath(QStringLiteral(".tavolin.Def.a1B2c3"));
        for (const QString& file : {leftover, backup, theirs})
            ui_test::WriteBytes(file, ui_test::ToBytes(kOld));
        if (IsRoot())
            QVERIFY(SetModeAndOwner(theirs, 0644, kOtherUser, kOtherGroup));
        SettingsStore store(Beside());
        store.Load();
        store.Save(kNew);
        QCOMPARE(ui_test::ReadBytes(Beside()), ui_test::ToBytes(kNew));
        QVERIFY(!QFileInfo::exists(leftover));
        QVERIFY(QFileInfo::exists(backup));
        QCOMPARE(QFileInfo::exists(theirs), IsRoot());
    }

    // Two windows share the settings file: A switches to hexadecimal, B is moved, then B's
    // dialog changes the format; each save keeps the other window's parts, and so do the saves
    // at the end, which change nothing of their own.
    void TwoWindowsKeepEachOthersChanges() {
        ui_test::WriteBytes(Beside(), ui_test::ToBytes({0, 0, {6, 0, 0, 0, 10}}));
        auto a = std::make_unique<ui_test::Windows>(Beside());
        auto b = std::make_unique<ui_test::Windows>(Beside());
        QTest::mouseClick(a->Radio("RadioButton2"), Qt::LeftButton);
        QCOMPARE(ui_test::ReadBytes(Beside()), ui_test::ToBytes({0, 0, {6, 0, 0, 0, 16}}));
        b->form1->move(QPoint(30, 15));
        QTRY_COMPARE(ui_test::ReadBytes(Beside()), ui_test::ToBytes({15, 30, {6, 0, 0, 0, 16}}));
        b->WithDialog([](TForm2& dialog) {
            QTest::mouseClick(dialog.FormatButton(1), Qt::LeftButton);
            QTest::mouseClick(dialog.OptionBox(0), Qt::LeftButton);
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        });
        QCOMPARE(ui_test::ReadBytes(Beside()), ui_test::ToBytes({15, 30, {1, 1, 0, 0, 16}}));
        a.reset();
        b.reset();
        QCOMPARE(ui_test::ReadBytes(Beside()), ui_test::ToBytes({15, 30, {1, 1, 0, 0, 16}}));
    }

    // Two stores of one file, saving in turn, as two runs of the program do: each save writes
    // the parts its store changed since it last read or wrote the file and keeps the rest as
    // the file holds it; when both change the same part, the later save's wins. Also when the
    // file did not exist when both started.
    void TwoStoresSavingInTurn_data() {
        QTest::addColumn<bool>("fileAtStart");
        QTest::newRow("a file at the start") << true;
        QTest::newRow("no file at the start") << false;
    }

    void TwoStoresSavingInTurn() {
        QFETCH(bool, fileAtStart);
        const StoredSettings start{0, 0, {6, 0, 0, 0, 10}};
        if (fileAtStart)
            ui_test::WriteBytes(Beside(), ui_test::ToBytes(start));
        SettingsStore a(Beside());
        SettingsStore b(Beside());
        QCOMPARE(a.Load(), start);
        QCOMPARE(b.Load(), start);
        struct Step {
            SettingsStore* store;
            StoredSettings window; // the settings of that store's window
            StoredSettings file;   // the file after its save
        };
        const Step steps[] = {
            {&a, {0, 0, {6, 0, 0, 0, 16}}, {0, 0, {6, 0, 0, 0, 16}}},     // A: hexadecimal
            {&b, {15, 30, {6, 0, 0, 0, 10}}, {15, 30, {6, 0, 0, 0, 16}}}, // B: moved
            {&a, {0, 0, {2, 1, 0, 1, 16}}, {15, 30, {2, 1, 0, 1, 16}}},   // A: the dialog
            {&b, {15, 30, {6, 0, 0, 0, 16}}, {15, 30, {2, 1, 0, 1, 16}}}, // B: hexadecimal too
            {&b, {15, 30, {6, 0, 0, 0, 10}}, {15, 30, {2, 1, 0, 1, 10}}}, // B: decimal again
            {&a, {5, 6, {2, 1, 0, 1, 16}}, {5, 6, {2, 1, 0, 1, 10}}},     // A: moved
            {&b, {15, 30, {0, 0, 1, 0, 10}}, {5, 6, {0, 0, 1, 0, 10}}},   // B: the dialog
            {&a, {5, 6, {2, 1, 0, 1, 16}}, {5, 6, {0, 0, 1, 0, 10}}},     // A: its exit
        };
        int number = 0;
        for (const Step& step : steps) {
            ++number;
            step.store->Save(step.window);
            QVERIFY2(ui_test::ReadBytes(Beside()) == ui_test::ToBytes(step.file),
                     QByteArray::number(number).constData());
        }
    }

private:
    QString Program() const { return m_folder->filePath(QStringLiteral("tavolin")); }
    QString Beside() const { return m_folder->filePath(QStringLiteral("tavolin.Def")); }
    QString ConfigPath() const { return m_home->filePath(QStringLiteral("tavolin/tavolin.Def")); }

    std::unique_ptr<ui_test::ScopedEnvironment> m_homeVariable;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QTemporaryDir> m_home;
};

int RunSettingsSaveTests(int argc, char** argv) {
    SettingsSaveTest test;
    return ui_test::RunTests(test, argc, argv);
}

#include "SettingsSaveTest.moc"
