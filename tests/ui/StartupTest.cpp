// Start-up and exit: the first start without a file, the start in a stored input radix of
// 16, the save at exit and the next start, damaged and unwritable files, and the message
// for an exception that escapes an event handler.
#include "RunTests.h"
#include "Application.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QScreen>

#include <stdexcept>

using ui_test::Windows;

namespace {

// An object whose event handler throws.
class Thrower : public QObject {
public:
    bool event(QEvent*) override { throw std::runtime_error("handler failed"); }
};

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_settings.Clear(); }

    // No file: title and credit rows, decimal input, floating format, the top-left corner;
    // at exit a 28-byte file with the position and 6, 0, 0, 0, 10.
    void FirstStartWithoutAFile() {
        Windows windows(m_settings.Path());
        QCOMPARE(windows.form1->windowTitle(), QStringLiteral("Tavolin ver.1.00 rel.3"));
        QCOMPARE(windows.Row1(), QString::fromLatin1(kTitleText));
        QCOMPARE(windows.Row2(), QString::fromLatin1(kCreditText));
        QVERIFY(windows.Radio("RadioButton1")->isChecked());
        QVERIFY(!windows.Button("Button25")->isEnabled());
        QVERIFY(!windows.Button("Button11")->isEnabled());
        QVERIFY(!windows.Indicator()->isVisible());
        QCOMPARE(windows.form1->pos(), QPoint(0, 0));
        QVERIFY(!QFile::exists(m_settings.Path()));

        windows.form1->move(30, 20);
        windows.Close();
        const QByteArray bytes = ui_test::ReadBytes(m_settings.Path());
        QCOMPARE(bytes.size(), 28);
        StoredSettings expected{20, 30, {6, 0, 0, 0, 10}};
        QCOMPARE(bytes, ui_test::ToBytes(expected));
    }

    void StartsInStoredRadix16() {
        StoredSettings stored;
        stored.settings.radix = 16;
        m_settings.Store(stored);
        Windows windows(m_settings.Path());
        QCOMPARE(windows.Row1(), QString::fromLatin1(kTitleText));
        QCOMPARE(windows.Row2(), QString::fromLatin1(kCreditText));
        QVERIFY(windows.Radio("RadioButton2")->isChecked());
        QVERIFY(!windows.Radio("RadioButton1")->isChecked());
        for (const char* name :
             {"Button11", "Button12", "Button13", "Button14", "Button15", "Button16"}) {
            QVERIFY2(windows.Button(name)->isEnabled(), name);
        }
        QVERIFY(!windows.Button("Button25")->isEnabled());
        windows.Type(QStringLiteral("ff"));
        QCOMPARE(windows.Row1(), QStringLiteral("255."));
        QCOMPARE(windows.Row2(), QStringLiteral("FF."));
    }

    // Settings chosen in the dialog and the window's place come back at the next start.
    void SettingsComeBackAtTheNextStart() {
        {
            Windows windows(m_settings.Path());
            windows.WithDialog([](TForm2& dialog) {
                QTest::mouseClick(dialog.FormatButton(2), Qt::LeftButton);
                QTest::mouseClick(dialog.OptionBox(0), Qt::LeftButton);
                QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
            });
            QTest::mouseClick(windows.Radio("RadioButton2"), Qt::LeftButton);
            windows.form1->move(50, 60);
        }
        Windows windows(m_settings.Path());
        QCOMPARE(windows.form1->pos(), QPoint(50, 60));
        QVERIFY(windows.Radio("RadioButton2")->isChecked());
        windows.WithDialog([](TForm2& dialog) {
            QVERIFY(dialog.FormatButton(2)->isChecked());
            QVERIFY(dialog.OptionBox(0)->isChecked());
            QVERIFY(!dialog.OptionBox(1)->isChecked());
            QVERIFY(dialog.OptionBox(2)->isEnabled());
        });
    }

    // A damaged file never stops the program: what it holds in full and valid is taken.
    void DamagedFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<bool>("hexInput");
        const StoredSettings full{40, 10, {6, 0, 0, 0, 16}};
        const StoredSettings offScreen{-100000, 100000, {6, 0, 0, 0, 16}};
        const QByteArray badFields = ui_test::FieldBytes({7, 8, 42, 5, 0, 0, 12});
        // clang-format off
        QTest::newRow("cut inside Left") << ui_test::ToBytes(full).left(6) << QPoint(0, 40) << false;
        QTest::newRow("cut before radix") << ui_test::ToBytes(full).left(24) << QPoint(10, 40) << false;
        QTest::newRow("title bar off every screen") << ui_test::ToBytes(offScreen) << QPoint(0, 0) << true;
        QTest::newRow("values out of range") << badFields << QPoint(8, 7) << false;
        QTest::newRow("empty") << QByteArray() << QPoint(0, 0) << false;
        // clang-format on
    }

    void DamagedFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QPoint, position);
        QFETCH(bool, hexInput);
        ui_test::WriteBytes(m_settings.Path(), bytes);
        Windows windows(m_settings.Path());
        QCOMPARE(windows.form1->pos(), position);
        QCOMPARE(windows.Radio("RadioButton2")->isChecked(), hexInput);
        QCOMPARE(windows.Row1(), QString::fromLatin1(kTitleText));
        windows.Close();
        QCOMPARE(ui_test::ReadBytes(m_settings.Path()).size(), qsizetype{28});
    }

    // A stored position is kept when at least 40 × 8 pixels of the title bar (the window's
    // width by 24 pixels) lie on the screen, here the offscreen platform's 800 × 800 at 0, 0;
    // otherwise the window opens at 0, 0. Positions near the ends of the 32-bit range must not
    // wrap around onto the screen.
    void OffScreenPositions_data() {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("left");
        QTest::addColumn<QPoint>("position");
        const int width = 377;
        // clang-format off
        QTest::newRow("Left 376 below the 32-bit end") << 0 << 2147483272 << QPoint(0, 0);
        QTest::newRow("Left at the 32-bit end") << 10 << INT32_MAX << QPoint(0, 0);
        QTest::newRow("Top at the 32-bit end") << INT32_MAX << 10 << QPoint(0, 0);
        QTest::newRow("Top 20 below the 32-bit end") << INT32_MAX - 20 << 10 << QPoint(0, 0);
        QTest::newRow("both at the low end") << INT32_MIN << INT32_MIN << QPoint(0, 0);
        QTest::newRow("Left at the low end") << 10 << INT32_MIN << QPoint(0, 0);
        QTest::newRow("40 pixels on the left") << 10 << 40 - width << QPoint(40 - width, 10);
        QTest::newRow("39 pixels on the left") << 10 << 39 - width << QPoint(0, 0);
        QTest::newRow("40 pixels on the right") << 10 << 760 << QPoint(760, 10);
        QTest::newRow("39 pixels on the right") << 10 << 761 << QPoint(0, 0);
        QTest::newRow("8 rows at the top") << -16 << 10 << QPoint(10, -16);
        QTest::newRow("7 rows at the top") << -17 << 10 << QPoint(0, 0);
        QTest::newRow("8 rows at the bottom") << 792 << 10 << QPoint(10, 792);
        QTest::newRow("7 rows at the bottom") << 793 << 10 << QPoint(0, 0);
        // clang-format on
    }

    void OffScreenPositions() {
        QFETCH(int, top);
        QFETCH(int, left);
        QFETCH(QPoint, position);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 800));
        QCOMPARE(QGuiApplication::screens().size(), 1);
        m_settings.Store({top, left, {6, 0, 0, 0, 10}});
        Windows windows(m_settings.Path());
        QCOMPARE(windows.form1->pos(), position);
        windows.Close();
        // The position is saved as the window stood, not as the file had it.
        const StoredSettings saved = ui_test::Parse(ui_test::ReadBytes(m_settings.Path()));
        QCOMPARE(QPoint(saved.left, saved.top), position);
    }

    // A path that cannot be read or written gives the defaults and no file, and no message.
    void UnwritablePath() {
        const QString missingFolder = m_settings.FilePath(QStringLiteral("no/such/tavolin.Def"));
        {
            Windows windows(missingFolder);
            QCOMPARE(windows.Row1(), QString::fromLatin1(kTitleText));
        }
        QVERIFY(!QFile::exists(missingFolder));

        const QString folder = m_settings.FilePath(QStringLiteral("folder.Def"));
        QVERIFY(QDir().mkpath(folder));
        {
            Windows windows(folder);
            QVERIFY(windows.Radio("RadioButton1")->isChecked());
        }
        QVERIFY(QFileInfo(folder).isDir());
    }

    // The file lies beside the program, named after it, whatever folder the user stands in.
    void DefaultPathIsBesideTheProgram() {
        const QString expected =
            QCoreApplication::applicationDirPath() + QStringLiteral("/ui_tests.Def");
        QCOMPARE(DefaultSettingsPath(), expected);
    }

    // An exception from an event handler ends the message loop and is handed to the entry
    // routine, which shows it.
    void HandlerExceptionIsKept() {
        auto* application = dynamic_cast<TavolinApplication*>(QCoreApplication::instance());
        QVERIFY(application != nullptr);
        Thrower thrower;
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&thrower, &event);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, application->RethrowPending());
        application->RethrowPending(); // nothing left to throw
        // The caught exception asked the message loop to end, and with no loop running that
        // request would end every modal loop of the later tests at once. A loop run to its
        // end clears it, as the program's own loop does.
        QTimer::singleShot(0, application, &QCoreApplication::quit);
        QCoreApplication::exec();
    }

private:
    ui_test::SettingsFolder m_settings;
};

int RunStartupTests(int argc, char** argv) {
    StartupTest test;
    return ui_test::RunTests(test, argc, argv);
}

#include "StartupTest.moc"
