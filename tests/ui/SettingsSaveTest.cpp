// The save of the settings file when the file system fails it: the old file stays whole and
// the next save succeeds once the writes do.
#include "FileSupport.h"
#include "RunTests.h"
#include "SettingsLocation.h"
#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const StoredSettings kOld{10, 20, {2, 1, 0, 1, 16}};
const StoredSettings kNew{30, 40, {6, 0, 0, 0, 10}};

} // namespace

class SettingsSaveTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
    }
    void cleanup() { m_folder.reset(); }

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

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

int RunSettingsSaveTests(int argc, char** argv) {
    SettingsSaveTest test;
    return ui_test::RunTests(test, argc, argv);
}

#include "SettingsSaveTest.moc"
