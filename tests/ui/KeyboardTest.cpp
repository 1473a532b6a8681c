// The whole calculator from the keyboard: AC, the settings dialog, Backspace and the input
// radix have keys; a key with Ctrl, Alt or Meta types nothing; and Tab reaches every control of
// the settings dialog from its first opening.
#include "RunTests.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QSignalSpy>

#include <optional>

using ui_test::Windows;

namespace {

void Press(const Windows& windows, Qt::Key key, Qt::KeyboardModifiers modifiers,
           const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(windows.KeyTarget(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(windows.KeyTarget(), &release);
}

StoredSettings Stored(int32_t widthMode, int32_t signBit) {
    StoredSettings stored;
    stored.settings.widthMode = widthMode;
    stored.settings.signBit = signBit;
    return stored;
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_settings.Clear(); }

    // Shift+Esc is AC: the pending sum is dropped, where Esc (C) keeps it.
    void ShiftEscIsAllClear() {
        Windows windows(m_settings.Path());
        windows.Type(QStringLiteral("5+3"));
        Press(windows, Qt::Key_Escape, Qt::ShiftModifier);
        QCOMPARE(windows.Row1(), QStringLiteral("0."));
        windows.Type(QStringLiteral("4"));
        windows.TypeKey(Qt::Key_Return);
        QCOMPARE(windows.Row1(), QStringLiteral("4."));
        // It also clears a latched error, as the AC button does.
        windows.Type(QStringLiteral("1/0"));
        windows.TypeKey(Qt::Key_Return);
        QCOMPARE(windows.Row1(), QStringLiteral("Error"));
        Press(windows, Qt::Key_Escape, Qt::ShiftModifier);
        windows.Type(QStringLiteral("7"));
        QCOMPARE(windows.Row1(), QStringLiteral("7."));
    }

    // Ctrl+, opens the settings dialog, as the "設定" button does; OK applies the choice.
    void CtrlCommaOpensTheSettings() {
        Windows windows(m_settings.Path());
        windows.Type(QStringLiteral("300"));
        bool shown = false;
        QTimer::singleShot(0, windows.form2.get(), [&] {
            auto* dialog = qobject_cast<TForm2*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            shown = true;
            dialog->FormatButton(0)->setChecked(true);
            dialog->accept();
        });
        Press(windows, Qt::Key_Comma, Qt::ControlModifier, QStringLiteral(","));
        QVERIFY(shown);
        QCOMPARE(windows.Row2(), QStringLiteral("2C."));
    }

    // Backspace takes back the last digit or point typed.
    void BackspaceTakesBack() {
        Windows windows(m_settings.Path());
        windows.Type(QStringLiteral("12.5"));
        windows.TypeKey(Qt::Key_Backspace, QStringLiteral("\b"));
        QCOMPARE(windows.Row1(), QStringLiteral("12."));
        windows.TypeKey(Qt::Key_Backspace, QStringLiteral("\b"));
        windows.TypeKey(Qt::Key_Backspace);
        QCOMPARE(windows.Row1(), QStringLiteral("1."));
    }

    // F5 is hexadecimal input and F6 decimal input, as clicks on the radio buttons.
    void FunctionKeysChooseTheRadix() {
        Windows windows(m_settings.Path());
        Press(windows, Qt::Key_F5, Qt::NoModifier);
        QVERIFY(windows.Radio("RadioButton2")->isChecked());
        QVERIFY(windows.Button("Button16")->isEnabled());
        windows.Type(QStringLiteral("ff"));
        QCOMPARE(windows.Row1(), QStringLiteral("255."));
        Press(windows, Qt::Key_F6, Qt::NoModifier);
        QVERIFY(windows.Radio("RadioButton1")->isChecked());
        QVERIFY(!windows.Button("Button16")->isEnabled());
        windows.Type(QStringLiteral("1"));
        QCOMPARE(windows.Row1(), QStringLiteral("1."));
    }

    // After F5, F6 or a click on either radio button, the checked button is the input radix
    // in force, whatever the settings dialog has been through (it is a child of the window,
    // with radio buttons of its own), in both languages; a switch that a latched "Error" drops
    // leaves the check where it was and beeps.
    void RadioButtonsShowTheInputRadix_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("startRadix");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("error"); // "Error" latched before the action
        const char* dialogs[] = {"not made yet", "made, never opened", "closed with Esc",
                                 "closed with OK"};
        const char* actions[] = {"F5", "F6", "click 10進", "click 16進"};
        for (const bool english : {false, true}) {
            for (const char* dialog : dialogs) {
                for (const int radix : {10, 16}) {
                    for (const char* action : actions) {
                        for (const bool error : {false, true}) {
                            const QByteArray id = QByteArray(english ? "en, " : "ja, ") + dialog +
                                                  ", from " + QByteArray::number(radix) + ", " +
                                                  action + (error ? ", after Error" : "");
                            QTest::newRow(id.constData())
                                << english << QString::fromLatin1(dialog) << radix
                                << QString::fromUtf8(action) << error;
                        }
                    }
                }
            }
        }
    }

    void RadioButtonsShowTheInputRadix() {
        QFETCH(bool, english);
        QFETCH(QString, dialog);
        QFETCH(int, startRadix);
        QFETCH(QString, action);
        QFETCH(bool, error);
        std::optional<ui_test::CaptionLanguage> language;
        if (english)
            language.emplace(ui_test::English());
        StoredSettings stored;
        stored.settings.radix = startRadix;
        m_settings.Store(stored);
        Windows windows(m_settings.Path(), dialog == QLatin1String("made, never opened")
                                               ? ui_test::DialogMade::First
                                               : ui_test::DialogMade::AtFirstClick);
        QVERIFY(windows.activated);
        if (dialog == QLatin1String("closed with Esc")) {
            windows.WithDialog([](TForm2& shown) { QTest::keyClick(&shown, Qt::Key_Escape); });
        } else if (dialog == QLatin1String("closed with OK")) {
            windows.WithDialog([](TForm2& shown) { QTest::keyClick(&shown, Qt::Key_Return); });
        }
        QCOMPARE(windows.form2 != nullptr, dialog != QLatin1String("not made yet"));
        if (error) {
            windows.Type(QStringLiteral("1/0"));
            windows.TypeKey(Qt::Key_Return);
            QCOMPARE(windows.Row1(), QStringLiteral("Error"));
        }

        QSignalSpy refused(windows.form1.get(), &TForm1::RadixSwitchRefused);
        const int wanted = action == QLatin1String("F5") || action.endsWith(u"16進") ? 16 : 10;
        if (action == QLatin1String("F5")) {
            Press(windows, Qt::Key_F5, Qt::NoModifier);
        } else if (action == QLatin1String("F6")) {
            Press(windows, Qt::Key_F6, Qt::NoModifier);
        } else {
            QTest::mouseClick(windows.Radio(wanted == 10 ? "RadioButton1" : "RadioButton2"),
                              Qt::LeftButton);
        }
        const int inForce = error ? startRadix : wanted;
        QCOMPARE(refused.count(), inForce != wanted ? 1 : 0);
        QCOMPARE(windows.Radio("RadioButton1")->isChecked(), inForce == 10);
        QCOMPARE(windows.Radio("RadioButton2")->isChecked(), inForce == 16);
        QCOMPARE(windows.Button("Button16")->isEnabled(), inForce == 16);

        // The rows agree with the check once the error is cleared.
        Press(windows, Qt::Key_Escape, Qt::ShiftModifier);
        windows.Type(QStringLiteral("10"));
        QCOMPARE(windows.Row1(), inForce == 10 ? QStringLiteral("10.") : QStringLiteral("16."));
        QCOMPARE(windows.Row2(), inForce == 10 ? QStringLiteral("A.") : QStringLiteral("10."));
        windows.Close();
        QCOMPARE(ui_test::Parse(ui_test::ReadBytes(m_settings.Path())).settings.radix, inForce);
    }

    // A character typed with Ctrl (but the shortcuts), Alt or Meta sends nothing.
    void ModifiedKeysTypeNothing_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::newRow("Alt+S") << int(Qt::Key_S) << int(Qt::AltModifier) << "s";
        QTest::newRow("Alt+R") << int(Qt::Key_R) << int(Qt::AltModifier) << "r";
        QTest::newRow("Meta+5") << int(Qt::Key_5) << int(Qt::MetaModifier) << "5";
        QTest::newRow("Ctrl+5") << int(Qt::Key_5) << int(Qt::ControlModifier) << "5";
        QTest::newRow("Ctrl+M, a carriage return")
            << int(Qt::Key_M) << int(Qt::ControlModifier) << "\r";
        QTest::newRow("Alt+Shift+S")
            << int(Qt::Key_S) << int(Qt::AltModifier | Qt::ShiftModifier) << "S";
    }

    void ModifiedKeysTypeNothing() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        Windows windows(m_settings.Path());
        windows.Type(QStringLiteral("9+"));
        Press(windows, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers), text);
        windows.Type(QStringLiteral("7"));
        windows.TypeKey(Qt::Key_Return);
        QCOMPARE(windows.Row1(), QStringLiteral("16."));
        // On a focused radio button too.
        windows.Radio("RadioButton1")->setFocus();
        Press(windows, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers), text);
        QCOMPARE(windows.Row1(), QStringLiteral("16."));
    }

    // From the dialog's first opening, Tab reaches the checked format button, the enabled
    // option boxes and both buttons, each with a name for a screen reader; the arrow keys
    // move within the format buttons.
    void DialogTabReachesEveryControl_data() {
        QTest::addColumn<int>("widthMode");
        QTest::addColumn<QStringList>("reached");
        QTest::addColumn<int>("arrow"); // a key that moves the check to a neighbour
        QTest::newRow("floating") << 6 << QStringList{"Button1", "Button2", "RadioButton7"}
                                  << int(Qt::Key_Up);
        QTest::newRow("signed 2-digit word")
            << 0 << QStringList{"Button1",   "Button2",   "RadioButton1",
                                "CheckBox1", "CheckBox2", "CheckBox3"}
            << int(Qt::Key_Right);
    }

    void DialogTabReachesEveryControl() {
        QFETCH(int, widthMode);
        QFETCH(QStringList, reached);
        QFETCH(int, arrow);
        m_settings.Store(Stored(widthMode, 1));
        Windows windows(m_settings.Path());
        QStringList seen;
        QStringList unnamed;
        windows.WithDialog([&](TForm2& dialog) {
            for (int i = 0; i < 8; ++i) {
                QWidget* focused = QApplication::focusWidget();
                QVERIFY(focused != nullptr);
                if (!seen.contains(focused->objectName()))
                    seen << focused->objectName();
                QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(focused);
                if (spoken == nullptr || spoken->text(QAccessible::Name).isEmpty())
                    unnamed << focused->objectName();
                QTest::keyClick(focused, Qt::Key_Tab);
            }
            // The arrow keys move the check within the format buttons.
            dialog.FormatButton(widthMode)->setFocus();
            QTest::keyClick(dialog.FormatButton(widthMode), static_cast<Qt::Key>(arrow));
            QVERIFY(!dialog.FormatButton(widthMode)->isChecked());
        });
        std::sort(seen.begin(), seen.end());
        std::sort(reached.begin(), reached.end());
        QCOMPARE(seen, reached);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u' ')));
    }

private:
    ui_test::SettingsFolder m_settings;
};

int RunKeyboardTests(int argc, char** argv) {
    KeyboardTest test;
    return ui_test::RunTests(test, argc, argv);
}

#include "KeyboardTest.moc"
