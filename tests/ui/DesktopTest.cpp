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

    // Both windows show the icon at the sizes of a title bar and a task switcher, built into
    // the program as raw pixels: each equals, pixel for pixel, the PNG rendered from the drawing
    // at that size (the icon theme's file), both premultiplied as a pixmap holds them. No
    // other size is built in.
    void WindowsShowTheIcon() {
        ui_test::SettingsFolder settings;
        ui_test::Windows windows(settings.Path());
        for (const QWidget* window : {static_cast<QWidget*>(windows.form1.get()),
                                      static_cast<QWidget*>(windows.form2.get())}) {
            const QIcon icon = window->windowIcon();
            QCOMPARE(icon.availableSizes(), QList<QSize>({{16, 16}, {32, 32}, {48, 48}}));
            for (const int side : {16, 32, 48}) {
                const QImage rendered =
                    QImage(QStringLiteral(TAVOLIN_ICON_DIR "/%1x%1/tavolin.png").arg(side))
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
                QVERIFY2(rendered.size() == QSize(side, side), qPrintable(QString::number(side)));
                const QImage shown = icon.pixmap(QSize(side, side))
                                         .toImage()
                                         .convertToFormat(QImage::Format_ARGB32_Premultiplied);
                QVERIFY2(shown == rendered, qPrintable(QString::number(side)));
            }
        }
        // The drawing's colours: the orange equals key in the bottom-right corner, the dark
        // body around it.
        const QImage big = windows.form1->windowIcon().pixmap(QSize(48, 48)).toImage();
        QCOMPARE(big.size(), QSize(48, 48));
        QCOMPARE(big.pixelColor(38, 40).name(), QStringLiteral("#f0a030"));
        QCOMPARE(big.pixelColor(0, 0).alpha(), 0);
    }
};

int RunDesktopTests(int argc, char** argv) {
    DesktopTest test;
    return ui_test::RunTests(test, argc, argv);
}

#include "DesktopTest.moc"
