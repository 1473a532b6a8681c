// The window's comforts: copy and paste keys, the keyboard bit view, the tooltips, and the
// accessible names and values a screen reader reads through Qt's accessibility interface. The
// change events need an active accessibility bridge: AccessibilityEventsTest has them.
#include "TestSupport.h"

#include <QAccessible>
#include <QClipboard>
#include <QSet>
#include <QSignalSpy>

using ui_test::Windows;

namespace {

void SendKey(QWidget* target, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers,
             const QString& text = {}, bool autoRepeat = false) {
    QKeyEvent event(type, key, modifiers, text, autoRepeat);
    QApplication::sendEvent(target, &event);
}

// A key with modifiers pressed and released on the focused control, as a keyboard sends it.
void Chord(const Windows& windows, Qt::Key key, Qt::KeyboardModifiers modifiers,
           const QString& text = {}) {
    SendKey(windows.KeyTarget(), QEvent::KeyPress, key, modifiers, text);
    SendKey(windows.KeyTarget(), QEvent::KeyRelease, key, modifiers, text);
}

// The control characters that the keyboard types with Ctrl held.
const QString kCtrlB = QStringLiteral("\x02");
const QString kCtrlC = QStringLiteral("\x03");
const QString kCtrlV = QStringLiteral("\x16");

void CopyKey(const Windows& windows) { Chord(windows, Qt::Key_C, Qt::ControlModifier, kCtrlC); }
void CopyOtherKey(const Windows& windows) {
    Chord(windows, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, kCtrlC);
}

void PressBitsKey(const Windows& windows, bool autoRepeat = false) {
    SendKey(windows.KeyTarget(), QEvent::KeyPress, Qt::Key_B, Qt::ControlModifier, kCtrlB,
            autoRepeat);
}
void ReleaseBitsKey(const Windows& windows, Qt::KeyboardModifiers modifiers,
                    bool autoRepeat = false) {
    SendKey(windows.KeyTarget(), QEvent::KeyRelease, Qt::Key_B, modifiers, kCtrlB, autoRepeat);
}

StoredSettings WithSettings(int32_t widthMode, int32_t signBit, int32_t radix) {
    StoredSettings stored;
    stored.settings.widthMode = widthMode;
    stored.settings.signBit = signBit;
    stored.settings.radix = radix;
    return stored;
}

const QString kUntouched = QStringLiteral("untouched");

} // namespace

class ComfortTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_settings.Clear(); }

    // Ctrl+C copies the row of the input radix, Ctrl+Shift+C the other; the bit view copies
    // its bits; "Error" and the start-up rows copy nothing.
    void CopyKeys() {
        enum class Bits { None, Mouse, Key };
        struct Case {
            const char* id;
            StoredSettings stored;
            QString typed;
            Bits bits;
            bool otherRow;
            QString copied; // kUntouched: the clipboard keeps its text
        };
        const StoredSettings decimal = WithSettings(6, 0, 10);
        const StoredSettings hex = WithSettings(6, 0, 16);
        const StoredSettings word = WithSettings(1, 1, 10);
        // clang-format off
        const Case cases[] = {
            {"decimal input, its row", decimal, QStringLiteral("12"), Bits::None, false,
             QStringLiteral("12")},
            {"decimal input, the other row", decimal, QStringLiteral("12"), Bits::None, true,
             QStringLiteral("C")},
            {"hexadecimal input, its row", hex, QStringLiteral("ff.8"), Bits::None, false,
             QStringLiteral("FF.8")},
            {"hexadecimal input, the other row", hex, QStringLiteral("ff.8"), Bits::None, true,
             QStringLiteral("255.5")},
            {"a negative fraction", decimal, QStringLiteral("2.5r"), Bits::None, false,
             QStringLiteral("-2.5")},
            {"error", decimal, QStringLiteral("1/0\r"), Bits::None, false, kUntouched},
            {"error, the other row", decimal, QStringLiteral("1/0\r"), Bits::None, true,
             kUntouched},
            {"start-up title", decimal, {}, Bits::None, false, kUntouched},
            {"start-up credit", decimal, {}, Bits::None, true, kUntouched},
            {"bits held with the mouse", word, QStringLiteral("300"), Bits::Mouse, false,
             QStringLiteral("0000000100101100")},
            {"bits held with Ctrl+B", word, QStringLiteral("300"), Bits::Key, false,
             QStringLiteral("0000000100101100")},
            {"the decimal row beside the bits", word, QStringLiteral("300"), Bits::Key, true,
             QStringLiteral("300")},
        };
        // clang-format on
        for (const Case& row : cases) {
            m_settings.Store(row.stored);
            Windows windows(m_settings.Path());
            QVERIFY2(windows.activated, row.id);
            windows.Type(row.typed);
            if (row.bits == Bits::Mouse) {
                QTest::mousePress(windows.Find<QLabel>("Label2"), Qt::LeftButton);
            } else if (row.bits == Bits::Key) {
                PressBitsKey(windows);
            }
            QGuiApplication::clipboard()->setText(kUntouched);
            if (row.otherRow) {
                CopyOtherKey(windows);
            } else {
                CopyKey(windows);
            }
            const QString copied = QGuiApplication::clipboard()->text();
            QVERIFY2(copied == row.copied,
                     qPrintable(QStringLiteral("%1: %2").arg(row.id, copied)));
            // Copying runs no command: the bits stay shown.
            if (row.bits != Bits::None) {
                QVERIFY2(windows.Row2().startsWith(QLatin1String("00000001 ")), row.id);
            }
        }
    }

    // Ctrl+V and Shift+Insert enter the clipboard's number as if typed; a text that is no
    // number of the input radix beeps and changes nothing; over "Error" nothing happens.
    void PasteKeys() {
        struct Case {
            const char* id;
            StoredSettings stored;
            QString before;
            QString clipboard;
            bool shiftInsert;
            QString after;
            const char* decimal;
            const char* hex;
            bool refused;
        };
        const StoredSettings decimal = WithSettings(6, 0, 10);
        const StoredSettings hex = WithSettings(6, 0, 16);
        // clang-format off
        const Case cases[] = {
            {"Ctrl+V goes on with the sum", decimal, QStringLiteral("5+"),
             QStringLiteral(" 1 000.5\n"), false, QStringLiteral("\r"), "1005.5", "3ED.8", false},
            {"Shift+Insert", hex, {}, QStringLiteral("0xFF"), true, {}, "255.", "FF.", false},
            {"a negative number", decimal, {}, QStringLiteral("-12"), false, {}, "-12.", "-C.",
             false},
            {"a negative number in a signed word", WithSettings(0, 1, 16), {},
             QStringLiteral("-12"), false, {}, "-18.", "EE.", false},
            {"more digits than the word takes", WithSettings(0, 1, 16), QStringLiteral("5"),
             QStringLiteral("-123"), false, {}, "5.", "5.", true},
            {"letters in decimal input", decimal, QStringLiteral("12"), QStringLiteral("1A"),
             false, {}, "12.", "C.", true},
            {"an empty clipboard", decimal, QStringLiteral("12"), {}, true, {}, "12.", "C.",
             true},
            {"two points", hex, QStringLiteral("1"), QStringLiteral("1.2.3"), false, {}, "1.",
             "1.", true},
            {"a full-width digit", decimal, QStringLiteral("7"), QStringLiteral("\uFF11"), false,
             {}, "7.", "7.", true},
            {"over Error", decimal, QStringLiteral("1/0\r"), QStringLiteral("5"), false, {},
             "Error", "Error", false},
        };
        // clang-format on
        for (const Case& row : cases) {
            m_settings.Store(row.stored);
            Windows windows(m_settings.Path());
            QVERIFY2(windows.activated, row.id);
            QSignalSpy refusals(windows.form1.get(), &TForm1::PasteRefused);
            windows.Type(row.before);
            QGuiApplication::clipboard()->setText(row.clipboard);
            if (row.shiftInsert) {
                Chord(windows, Qt::Key_Insert, Qt::ShiftModifier);
            } else {
                Chord(windows, Qt::Key_V, Qt::ControlModifier, kCtrlV);
            }
            windows.Type(row.after);
            QVERIFY2(windows.Row1() == QLatin1String(row.decimal),
                     qPrintable(QStringLiteral("%1: %2").arg(row.id, windows.Row1())));
            QVERIFY2(windows.Row2() == QLatin1String(row.hex),
                     qPrintable(QStringLiteral("%1: %2").arg(row.id, windows.Row2())));
            QVERIFY2(refusals.size() == (row.refused ? 1 : 0), row.id);
        }
    }

    // The clipboard keys on a focused radio button act as on the window, which takes the
    // focus back; Ctrl+V types no character (its control character sends nothing).
    void ClipboardKeysOnAFocusedRadioButton() {
        Windows windows(m_settings.Path());
        QVERIFY(windows.activated);
        QRadioButton* hex = windows.Radio("RadioButton2");
        hex->setFocus(Qt::TabFocusReason);
        QGuiApplication::clipboard()->setText(QStringLiteral("42"));
        Chord(windows, Qt::Key_V, Qt::ControlModifier, kCtrlV);
        QCOMPARE(windows.Row1(), QStringLiteral("42."));
        QVERIFY(!hex->isChecked());
        QCOMPARE(QApplication::focusWidget(), windows.form1.get());

        hex->setFocus(Qt::TabFocusReason);
        QGuiApplication::clipboard()->setText(kUntouched);
        CopyKey(windows);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("42"));
        QCOMPARE(QApplication::focusWidget(), windows.form1.get());
    }

    // Holding Ctrl+B shows the bits as holding the mouse on the hexadecimal row does; the
    // keyboard's repeats change nothing; releasing B ends it, with or without Ctrl.
    void KeyboardBitView() {
        m_settings.Store(WithSettings(0, 1, 10));
        Windows windows(m_settings.Path());
        QVERIFY(windows.activated);
        windows.Type(QStringLiteral("5"));

        PressBitsKey(windows);
        QCOMPARE(windows.Row2(), QStringLiteral("00000101."));
        QCOMPARE(windows.Row1(), QStringLiteral("5."));
        for (int i = 0; i < 3; ++i) {
            ReleaseBitsKey(windows, Qt::ControlModifier, true);
            PressBitsKey(windows, true);
            QCOMPARE(windows.Row2(), QStringLiteral("00000101."));
        }
        ReleaseBitsKey(windows, Qt::ControlModifier);
        QCOMPARE(windows.Row2(), QStringLiteral("5."));

        // Ctrl let go first: the repeats of B type no digit, and the release of B still ends it.
        PressBitsKey(windows);
        SendKey(windows.KeyTarget(), QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
        for (int i = 0; i < 3; ++i) {
            SendKey(windows.KeyTarget(), QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier,
                    QStringLiteral("b"), true);
            SendKey(windows.KeyTarget(), QEvent::KeyPress, Qt::Key_B, Qt::NoModifier,
                    QStringLiteral("b"), true);
        }
        QCOMPARE(windows.Row2(), QStringLiteral("00000101."));
        ReleaseBitsKey(windows, Qt::NoModifier);
        QCOMPARE(windows.Row2(), QStringLiteral("5."));

        // A key typed while B is held redraws the rows; the release then changes nothing.
        PressBitsKey(windows);
        windows.Type(QStringLiteral("7"));
        QCOMPARE(windows.Row2(), QStringLiteral("39."));
        ReleaseBitsKey(windows, Qt::ControlModifier);
        QCOMPARE(windows.Row2(), QStringLiteral("39."));

        // The plain key B is the digit, and its release is no end of a bit view.
        QTest::mouseClick(windows.Radio("RadioButton2"), Qt::LeftButton);
        windows.Type(QStringLiteral("b"));
        QCOMPARE(windows.Row2(), QStringLiteral("B."));

        // On a focused radio button, as on the window.
        windows.Radio("RadioButton1")->setFocus(Qt::TabFocusReason);
        PressBitsKey(windows);
        QCOMPARE(windows.Row2(), QStringLiteral("00001011."));
        QCOMPARE(QApplication::focusWidget(), windows.form1.get());
        ReleaseBitsKey(windows, Qt::ControlModifier);
        QCOMPARE(windows.Row2(), QStringLiteral("B."));

        // Zero has no bit view.
        windows.Click("Button29");
        PressBitsKey(windows);
        QCOMPARE(windows.Row2(), QStringLiteral("0."));
        ReleaseBitsKey(windows, Qt::ControlModifier);
        QCOMPARE(windows.Row2(), QStringLiteral("0."));
    }

    // The release of B goes to whichever window has the keyboard: when another window takes
    // it while Ctrl+B is held, the bit view ends at once.
    void KeyboardBitViewEndsWhenTheWindowIsLeft() {
        m_settings.Store(WithSettings(0, 1, 10));
        Windows windows(m_settings.Path());
        QVERIFY(windows.activated);
        windows.Type(QStringLiteral("5"));
        PressBitsKey(windows);
        QCOMPARE(windows.Row2(), QStringLiteral("00000101."));

        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QTRY_VERIFY(!windows.form1->isActiveWindow());
        QCOMPARE(windows.Row2(), QStringLiteral("5."));
    }

    // Every button and radio button says what it does and its key; the rows say what they
    // offer (here in English; LanguageTest has the Japanese).
    void Tooltips() {
        const ui_test::CaptionLanguage english(ui_test::English());
        Windows windows(m_settings.Path());
        const QList<QAbstractButton*> controls =
            windows.form1->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(controls.size(), 33);
        for (QAbstractButton* control : controls) {
            QVERIFY2(!control->toolTip().isEmpty(), qPrintable(control->objectName()));
        }
        struct Case {
            const char* name;
            const char* tooltip;
        };
        // clang-format off
        const Case cases[] = {
            {"Button25", "MR: memory recall (key \\)"},
            {"Button30", "C: clear entry (Esc)"},
            {"Button24", "＝ (Enter)"},
            {"Button23", "+/-: change sign (R)"},
            {"Button22", "√: square root (S)"},
            {"Button29", "AC: clear all"},
            {"Button8", "7 (key 7)"},
            {"Button11", "A (key A)"},
            {"Button20", "÷: divide (key /)"},
        };
        // clang-format on
        for (const Case& row : cases) {
            QCOMPARE(windows.Find<QWidget>(row.name)->toolTip(), QString::fromUtf8(row.tooltip));
        }
        const QString hexRow = windows.Find<QLabel>("Label2")->toolTip();
        QVERIFY(hexRow.contains(QLatin1String("hold the mouse or Ctrl+B for the bits")));
        QVERIFY(hexRow.contains(QLatin1String("Ctrl+C copies")));
        const QString decimalRow = windows.Find<QLabel>("Label1")->toolTip();
        QVERIFY(decimalRow.contains(QLatin1String("Ctrl+C")));
        QVERIFY(decimalRow.contains(QLatin1String("Ctrl+Shift+C")));
        QVERIFY(!windows.Button("Button31")->toolTip().isEmpty());
    }

    // The hexadecimal row's tooltip promises the bits only where holding the mouse shows them:
    // in the words of 2, 4 and 8 digits and the 4:4 word (here of -5 with the sign bit).
    void HexRowTooltipTellsWhereBitsShow_data() {
        QTest::addColumn<int>("widthMode");
        QTest::addColumn<QString>("bits"); // empty: the row does not change
        // clang-format off
        QTest::newRow("2 digits") << 0 << "11111011.";
        QTest::newRow("4 digits") << 1 << "11111111 11111011.";
        QTest::newRow("8 digits") << 2 << "11111111 11111111 11111111 11111011.";
        QTest::newRow("16 digits") << 3 << "";
        QTest::newRow("32 digits") << 4 << "";
        QTest::newRow("4:4") << 5 << "11111111 11111011.00000000 00000000";
        QTest::newRow("floating") << 6 << "";
        // clang-format on
    }

    void HexRowTooltipTellsWhereBitsShow() {
        const ui_test::CaptionLanguage english(ui_test::English());
        QFETCH(int, widthMode);
        QFETCH(QString, bits);
        m_settings.Store(WithSettings(widthMode, 1, 10));
        Windows windows(m_settings.Path());
        QVERIFY(windows.Find<QLabel>("Label2")->toolTip().contains(
            QLatin1String("for the bits, in the words of 2, 4 and 8 digits and the 4:4 word;")));
        windows.Type(QStringLiteral("5r"));
        const QString hex = windows.Row2();
        QTest::mousePress(windows.Find<QLabel>("Label2"), Qt::LeftButton);
        QCOMPARE(windows.Row2(), bits.isEmpty() ? hex : bits);
        QTest::mouseRelease(windows.Find<QLabel>("Label2"), Qt::LeftButton);
    }

    // Each control has its own accessible name in plain words (here in English); the rows are
    // static texts whose value is the row's text.
    void AccessibleNames() {
        const ui_test::CaptionLanguage english(ui_test::English());
        Windows windows(m_settings.Path());
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(windows.form1.get());
        QVERIFY(window != nullptr);
        QStringList names;
        for (int i = 0; i < window->childCount(); ++i) {
            const QString name = window->child(i)->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(window->child(i)->object()->objectName()));
            names << name;
        }
        QCOMPARE(names.size(), 36); // 31 buttons, 2 radio buttons, 2 rows, the indicator
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());

        struct Case {
            const char* control;
            const char* name;
            QAccessible::Role role;
        };
        // clang-format off
        const Case cases[] = {
            {"Button8", "seven", QAccessible::Button},
            {"Button17", "plus", QAccessible::Button},
            {"Button22", "square root", QAccessible::Button},
            {"Button25", "memory recall", QAccessible::Button},
            {"RadioButton2", "hexadecimal input", QAccessible::RadioButton},
            {"Label1", "decimal display", QAccessible::StaticText},
            {"Label2", "hexadecimal display", QAccessible::StaticText},
            {"Label3", "memory in use", QAccessible::StaticText},
        };
        // clang-format on
        for (const Case& row : cases) {
            QAccessibleInterface* control =
                QAccessible::queryAccessibleInterface(windows.Find<QWidget>(row.control));
            QVERIFY2(control != nullptr, row.control);
            QCOMPARE(control->text(QAccessible::Name), QString::fromLatin1(row.name));
            QCOMPARE(control->role(), row.role);
        }

        windows.Type(QStringLiteral("12"));
        QAccessibleInterface* decimalRow =
            QAccessible::queryAccessibleInterface(windows.Find<QLabel>("Label1"));
        QCOMPARE(decimalRow->text(QAccessible::Value), QStringLiteral("12."));
        QVERIFY(decimalRow->textInterface() != nullptr);
        QCOMPARE(decimalRow->textInterface()->characterCount(), 3);
        QCOMPARE(decimalRow->textInterface()->text(0, 3), QStringLiteral("12."));
        QVERIFY(decimalRow->text(QAccessible::Description).contains(QLatin1String("Ctrl+C")));
        QVERIFY(decimalRow->state().readOnly);
        // The characters lie inside the row, the last at its right edge.
        const QRect rowRect = decimalRow->rect();
        const QRect last = decimalRow->textInterface()->characterRect(2);
        QVERIFY(rowRect.contains(last));
        QCOMPARE(decimalRow->textInterface()->offsetAtPoint(last.center()), 2);
    }

    // The settings dialog too: plain-word names for its controls, and a tooltip on each
    // choice and button (here in English).
    void SettingsDialogNames() {
        const ui_test::CaptionLanguage english(ui_test::English());
        Windows windows(m_settings.Path());
        const TForm2& dialog = *windows.form2;
        QStringList names;
        for (QWidget* control : dialog.findChildren<QWidget*>()) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            const QString name = accessible->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(control->objectName()));
            for (const QChar c : name)
                QVERIFY2(c.unicode() < 128, qPrintable(name));
            names << name;
            if (qobject_cast<QAbstractButton*>(control) != nullptr) {
                QVERIFY2(!control->toolTip().isEmpty(), qPrintable(control->objectName()));
            }
        }
        QCOMPARE(names.size(), 16); // the group box, 3 labels, 7 formats, 3 options, 2 buttons
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        QCOMPARE(dialog.FormatButton(5)->accessibleName(), QStringLiteral("fixed point 4:4"));
        QCOMPARE(dialog.OptionBox(0)->accessibleName(), QStringLiteral("sign bit"));
    }

private:
    ui_test::SettingsFolder m_settings;
};

int RunComfortTests(int argc, char** argv) {
    ComfortTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ComfortTest.moc"
