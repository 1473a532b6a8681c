// Where the settings file lies: beside the program when the file or its folder can be written,
// otherwise in the user's configuration folder, read at start from the place that the save
// at exit writes.
#include "RunTests.h"
#include "SettingsLocation.h"
#include "FileSupport.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

using ui_test::ReadOnly;
using ui_test::Windows;

class SettingsLocationTest : public QObject {
    Q_OBJECT

private slots:
    // Every test starts with an empty program folder and an empty configuration home.
    void init() {
        m_programs = std::make_unique<QTemporaryDir>();
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_programs->isValid() && m_home->isValid());
        m_homeVariable = std::make_unique<ui_test::ScopedEnvironment>(
            "XDG_CONFIG_HOME", QFile::encodeName(m_home->path()));
    }
    void cleanup() {
        m_homeVariable.reset();
        m_programs.reset();
        m_home.reset();
    }

    void Place_data() {
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<bool>("fileReadOnly");
        QTest::addColumn<bool>("folderReadOnly");
        QTest::addColumn<bool>("beside");
        QTest::newRow("writable folder, no file") << false << false << false << true;
        QTest::newRow("writable folder and file") << true << false << false << true;
        QTest::newRow("read-only file in a writable folder") << true << true << false << true;
        QTest::newRow("writable file in a read-only folder") << true << false << true << true;
        QTest::newRow("read-only folder, no file") << false << false << true << false;
        QTest::newRow("read-only folder and file") << true << true << true << false;
    }

    // Beside the program while the save can write there; otherwise in the configuration
    // folder.
    void Place() {
        QFETCH(bool, fileExists);
        QFETCH(bool, fileReadOnly);
        QFETCH(bool, folderReadOnly);
        QFETCH(bool, beside);
        const QString program = m_programs->filePath(QStringLiteral("tavolin"));
        const QString besidePath = m_programs->filePath(QStringLiteral("tavolin.Def"));
        if (fileExists)
            ui_test::WriteBytes(besidePath, QByteArray(28, '\0'));
        std::unique_ptr<ReadOnly> lockedFile, lockedFolder;
        if (fileReadOnly)
            lockedFile = std::make_unique<ReadOnly>(besidePath);
        if (folderReadOnly)
            lockedFolder = std::make_unique<ReadOnly>(m_programs->path());
        for (const auto* locked : {lockedFile.get(), lockedFolder.get()}) {
            if (locked != nullptr && !locked->Holds())
                QSKIP("this file system lets root write whatever the mode and attributes say");
        }

        const QString expected = beside ? besidePath : ConfigPath();
        QCOMPARE(SettingsPathFor(program), expected);
    }

    // An installed program never writes among the installed files, even for root, who may:
    // removing the package leaves nothing behind.
    void InstalledUnderUsrUsesTheConfigurationFolder() {
        for (const char* program : {"/usr/bin/tavolin", "/usr/local/bin/tavolin"})
            QCOMPARE(SettingsPathFor(QString::fromLatin1(program)), ConfigPath());
    }

    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules say: the folder
    // is then ~/.config/tavolin, not one below the current folder.
    void RelativeConfigHomeIsIgnored() {
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(m_home->path()));
        qputenv("XDG_CONFIG_HOME", "relative/config");
        const QString path = SettingsPathFor(QStringLiteral("/usr/bin/tavolin"));
        qputenv("HOME", oldHome);
        QCOMPARE(path, m_home->filePath(QStringLiteral(".config/tavolin/tavolin.Def")));
    }

    // A program in a writable folder (a portable copy, the build folder) keeps its settings
    // beside it; the configuration folder stays untouched.
    void PortableCopyKeepsItsSettings() {
        const QString path = SettingsPathFor(m_programs->filePath(QStringLiteral("tavolin")));
        SaveHexadecimalInput(path);
        QVERIFY(QFile::exists(m_programs->filePath(QStringLiteral("tavolin.Def"))));
        QVERIFY(!QFileInfo::exists(m_home->filePath(QStringLiteral("tavolin"))));
        Windows again(path);
        QVERIFY(again.Radio("RadioButton2")->isChecked());
    }

    // A program in a folder that nobody can write (an installed /usr/bin/tavolin): the first
    // save creates the configuration folder (mode 0700) and the file, the next start reads them
    // back, and nothing is written beside the program.
    void InstalledProgramKeepsSettingsPerUser() {
        const ReadOnly locked(m_programs->path());
        if (!locked.Holds())
            QSKIP("this file system lets root write whatever the mode and attributes say");
        const QString path = SettingsPathFor(m_programs->filePath(QStringLiteral("tavolin")));
        QCOMPARE(path, ConfigPath());
        QVERIFY(!QFileInfo::exists(QFileInfo(path).absolutePath()));

        SaveHexadecimalInput(path);
        const QByteArray bytes = ui_test::ReadBytes(path);
        QCOMPARE(bytes.size(), 28);
        // Made private, as the XDG base directory rules ask.
        struct stat folder = {};
        QCOMPARE(stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &folder), 0);
        QCOMPARE(folder.st_mode & 0777, 0700u);
        QCOMPARE(ui_test::Parse(bytes).settings.radix, 16);
        QVERIFY(QDir(m_programs->path()).isEmpty());

        Windows again(SettingsPathFor(m_programs->filePath(QStringLiteral("tavolin"))));
        QVERIFY(again.Radio("RadioButton2")->isChecked());
    }

private:
    QString ConfigPath() const { return m_home->filePath(QStringLiteral("tavolin/tavolin.Def")); }

    // A run that chooses hexadecimal input and exits, saving it at `path`.
    static void SaveHexadecimalInput(const QString& path) {
        Windows windows(path);
        QVERIFY(windows.Radio("RadioButton1")->isChecked());
        QTest::mouseClick(windows.Radio("RadioButton2"), Qt::LeftButton);
        QVERIFY(windows.Radio("RadioButton2")->isChecked());
    }

    std::unique_ptr<ui_test::ScopedEnvironment> m_homeVariable;
    std::unique_ptr<QTemporaryDir> m_programs;
    std::unique_ptr<QTemporaryDir> m_home;
};

int RunSettingsLocationTests(int argc, char** argv) {
    SettingsLocationTest test;
    return ui_test::RunTests(test, argc, argv);
}

#include "SettingsLocationTest.moc"
