// The settings dialog's Enter and Esc on a real X server under a platform theme that makes
// Enter press a focused button as Space does (GNOME's, which the GTK theme builds on): Enter
// is still OK and Esc Cancel wherever the focus is, but Enter on the focused Cancel button
// presses it, under each style Qt ships. Runs under a virtual X server (xvfb-run), the theme
// chosen by QT_QPA_PLATFORMTHEME in tests/ui/CMakeLists.txt.
#include "Unit2.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include <optional>

class X11DialogTest : public QObject {
    Q_OBJECT

private slots:
    // What the rows rest on: under this theme Enter presses a focused check box.
    void initTestCase() {
        QCheckBox box(QStringLiteral("box"));
        box.show();
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Return);
        QVERIFY2(box.isChecked(), "Enter presses no button under this platform theme");
    }

    void EnterIsOkEscIsCancel_data() {
        QTest::addColumn<QString>("style"); // empty: the application's (the theme's)
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("accepted");
        const int enter = Qt::Key_Return;
        const int keypadEnter = Qt::Key_Enter;
        const int esc = Qt::Key_Escape;
        struct KeyRow {
            const char* id;
            const char* focus;
            int key;
            bool accepted;
        };
        const KeyRow rows[] = {
            {"Enter on a radio button", "RadioButton1", enter, true},
            {"keypad Enter on a radio button", "RadioButton1", keypadEnter, true},
            {"Enter on a check box", "CheckBox2", enter, true},
            {"keypad Enter on a check box", "CheckBox2", keypadEnter, true},
            {"Enter on OK", "Button1", enter, true},
            {"Enter on Cancel", "Button2", enter, false},
            {"Esc on a radio button", "RadioButton1", esc, false},
            {"Esc on a check box", "CheckBox2", esc, false},
            {"Esc on Cancel", "Button2", esc, false},
        };
        for (const QString& style : QStringList{QString()} + QStyleFactory::keys()) {
            for (const KeyRow& row : rows) {
                const QByteArray id =
                    (style.isEmpty() ? QByteArray("theme's style") : style.toLatin1()) + ", " +
                    row.id;
                QTest::newRow(id.constData())
                    << style << QString::fromLatin1(row.focus) << row.key << row.accepted;
            }
        }
    }

    // "2" and "10進を同期" are clicked in a floating-point setting, the focus is put on the
    // control of the row, and the key closes the dialog, toggling nothing on the way.
    void EnterIsOkEscIsCancel() {
        QFETCH(QString, style);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, accepted);
        const QString previous = QApplication::style()->name();
        const auto restore = qScopeGuard([&] { QApplication::setStyle(previous); });
        if (!style.isEmpty())
            QApplication::setStyle(style);

        TForm2 dialog;
        bool closed = false;
        QTimer::singleShot(0, &dialog, [&] {
            const auto close = qScopeGuard([&] {
                if (dialog.isVisible())
                    dialog.reject();
            });
            QTest::mouseClick(dialog.FormatButton(0), Qt::LeftButton);
            QTest::mouseClick(dialog.OptionBox(1), Qt::LeftButton);
            QVERIFY(dialog.FormatButton(0)->isChecked());
            QVERIFY(dialog.OptionBox(1)->isChecked());
            auto* control = dialog.findChild<QWidget*>(focus);
            QVERIFY(control != nullptr);
            control->setFocus(Qt::TabFocusReason);
            const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
            QTest::keyClick(control, static_cast<Qt::Key>(key), modifiers);
            closed = !dialog.isVisible();
            QVERIFY(dialog.FormatButton(0)->isChecked());
            QVERIFY(dialog.OptionBox(1)->isChecked());
        });
        const std::optional<Settings> chosen = dialog.Ask(Settings{});
        QVERIFY(closed);
        QCOMPARE(chosen.has_value(), accepted);
        if (accepted) {
            QCOMPARE(chosen->widthMode, 0);
            QCOMPARE(chosen->syncDecimal, 1);
        }
    }
};

QTEST_MAIN(X11DialogTest)

#include "X11DialogTest.moc"
