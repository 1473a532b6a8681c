// What the desktop sees of the program: its name, which names the configuration folder and
// the windows' class, and its icon.
#include "RunTests.h"
#include "TestSupport.h"

#include <QIcon>

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    // The name of the menu entry, tavolin.desktop, whatever the program file is called.
    void NamedAfterTheMenuEntry() {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("tavolin"));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("tavolin"));
    }

    // Both windows show the icon, at each size rendered from the drawing.
    void WindowsShowTheIcon() {
        ui_test::SettingsFolder settings;
        ui_test::Windows windows(settings.Path());
        for (const QWidget* window : {static_cast<QWidget*>(windows.form1.get()),
                                      static_cast<QWidget*>(windows.form2.get())}) {
            const QList<QSize> sizes = window->windowIcon().availableSizes();
            for (const int side : {16, 22, 24, 32, 48, 64, 128, 256})
                QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
        }
        // The drawing's colours: the orange equals key in the bottom-right corner, the dark
        // body around it.
        const QImage big = windows.form1->windowIcon().pixmap(QSize(256, 256)).toImage();
        QCOMPARE(big.size(), QSize(256, 256));
        QCOMPARE(big.pixelColor(202, 214).name(), QStringLiteral("#f0a030"));
        QCOMPARE(big.pixelColor(0, 0).alpha(), 0);
    }
};

int RunDesktopTests(int argc, char** argv) {
    DesktopTest test;
    return ui_test::RunTests(test, argc, argv);
}

#include "DesktopTest.moc"
