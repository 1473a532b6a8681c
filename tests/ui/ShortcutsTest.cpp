// The window's shortcuts: copy and paste keys, the keyboard bit view, the tooltips, and the
// accessible names and values a screen reader reads through Qt's accessibility interface. The
// change events need an active accessibility bridge: AccessibilityEventsTest has them.
#include "RunTests.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QClipboard>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>

#include <optional>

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

// How the bits are held while a copy key is pressed.
enum class BitsHeld { None, Mouse, Key };

} // namespace

Q_DECLARE_METATYPE(StoredSettings)
Q_DECLARE_METATYPE(BitsHeld)

class ShortcutsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_settings.Clear(); }

    // Ctrl+C copies the row of the input radix, Ctrl+Shift+C the other; the bit view copies
    // its bits; "Error" and the start-up rows copy nothing.
    void CopyKeys_data() {
        QTest::addColumn<StoredSettings>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<BitsHeld>("bits");
        QTest::addColumn<bool>("otherRow");
        QTest::addColumn<QString>("copied"); // kUntouched: the clipboard keeps its text
        const StoredSettings decimal = WithSettings(6, 0, 10);
        const StoredSettings word = WithSettings(1, 1, 10);
        const StoredSettings hex = WithSettings(6, 0, 16);
        const BitsHeld none = BitsHeld::None, mouse = BitsHeld::Mouse, key = BitsHeld::Key;
        // clang-format off
        QTest::newRow("decimal input, its row") << decimal << QStringLiteral("12") << none << false << QStringLiteral("12");
        QTest::newRow("decimal input, the other row") << decimal << QStringLiteral("12") << none << true << QStringLiteral("C");
        QTest::newRow("hexadecimal input, its row") << hex << QStringLiteral("ff.8") << none << false << QStringLiteral("FF.8");
        QTest::newRow("hexadecimal input, the other row") << hex << QStringLiteral("ff.8") << none << true << QStringLiteral("255.5");
        QTest::newRow("a negative fraction") << decimal << QStringLiteral("2.5r") << none << false << QStringLiteral("-2.5");
        QTest::newRow("error") << decimal << QStringLiteral("1/0\r") << none << false << kUntouched;
        QTest::newRow("error, the other row") << decimal << QStringLiteral("1/0\r") << none << true << kUntouched;
        QTest::newRow("start-up title") << decimal << QString() << none << false << kUntouched;
        QTest::newRow("start-up credit") << decimal << QString() << none << true << kUntouched;
        QTest::newRow("bits held with the mouse") << word << QStringLiteral("300") << mouse << false << QStringLiteral("0b0000000100101100");
        QTest::newRow("bits held with Ctrl+B") << word << QStringLiteral("300") << key << false << QStringLiteral("0b0000000100101100");
        QTest::newRow("bits of the 4:4 word") << WithSettings(5, 1, 10) << QStringLiteral("256.5") << key << false << QStringLiteral("0000000100000000.1000000000000000");
        QTest::newRow("the decimal row beside the bits") << word << QStringLiteral("300") << key << true << QStringLiteral("300");
        // clang-format on
    }

    void CopyKeys() {
        QFETCH(StoredSettings, stored);
        QFETCH(QString, typed);
        QFETCH(BitsHeld, bits);
        QFETCH(bool, otherRow);
        QFETCH(QString, copied);
        m_settings.Store(stored);
        Windows windows(m_settings.Path());
        QVERIFY(windows.activated);
        windows.Type(typed);
        if (bits == BitsHeld::Mouse) {
            QTest::mousePress(windows.Find<QLabel>("Label2"), Qt::LeftButton);
        } else if (bits == BitsHeld::Key) {
            PressBitsKey(windows);
        }
        QGuiApplication::clipboard()->setText(kUntouched);
        if (otherRow) {
            CopyOtherKey(windows);
        } else {
            CopyKey(windows);
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        // Copying runs no command: the bits stay shown.
        if (bits != BitsHeld::None) {
            QVERIFY2(windows.Row2().startsWith(QLatin1String("00000001 ")),
                     qPrintable(windows.Row2()));
        }
    }

    // The bits copied from the bit view paste back in either input radix: 300 in the 4-digit
    // word, copied as "0b0000000100101100", pasted in hexadecimal input and in decimal input.
    void CopiedBitsPasteBack() {
        m_settings.Store(WithSettings(1, 1, 10));
        Windows windows(m_settings.Path());
        QVERIFY(windows.activated);
        windows.Type(QStringLiteral("300"));
        PressBitsKey(windows);
        CopyKey(windows);
        ReleaseBitsKey(windows, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0b0000000100101100"));
        for (const Qt::Key radixKey : {Qt::Key_F5, Qt::Key_F6}) {
            Chord(windows, radixKey, Qt::NoModifier);
            Chord(windows, Qt::Key_V, Qt::ControlModifier, kCtrlV);
            QCOMPARE(windows.Row1(), QStringLiteral("300."));
            QCOMPARE(windows.Row2(), QStringLiteral("12C."));
        }
    }

    // Ctrl+V and Shift+Insert enter the clipboard's number as if typed; a text that is no
    // number of the input radix beeps and changes nothing; over "Error" nothing happens.
    void PasteKeys_data() {
        QTest::addColumn<StoredSettings>("stored");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("shiftInsert");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<bool>("refused");
        const StoredSettings decimal = WithSettings(6, 0, 10);
        const StoredSettings hex = WithSettings(6, 0, 16);
        const StoredSettings signedByte = WithSettings(0, 1, 16);
        // clang-format off
        QTest::newRow("Ctrl+V goes on with the sum") << decimal << QStringLiteral("5+") << QStringLiteral(" 1 000.5\n") << false << QStringLiteral("\r") << "1005.5" << "3ED.8" << false;
        QTest::newRow("Shift+Insert") << hex << QString() << QStringLiteral("0xFF") << true << QString() << "255." << "FF." << false;
        QTest::newRow("0x in decimal input") << decimal << QString() << QStringLiteral("0xFF") << false << QString() << "255." << "FF." << false;
        QTest::newRow("0b in hexadecimal input") << hex << QString() << QStringLiteral("0b1010") << false << QString() << "10." << "A." << false;
        QTest::newRow("a negative number") << decimal << QString() << QStringLiteral("-12") << false << QString() << "-12." << "-C." << false;
        QTest::newRow("a negative number in a signed word") << signedByte << QString() << QStringLiteral("-12") << false << QString() << "-18." << "EE." << false;
        QTest::newRow("more digits than the word takes") << signedByte << QStringLiteral("5") << QStringLiteral("-123") << false << QString() << "5." << "5." << true;
        QTest::newRow("letters in decimal input") << decimal << QStringLiteral("12") << QStringLiteral("1A") << false << QString() << "12." << "C." << true;
        QTest::newRow("an empty clipboard") << decimal << QStringLiteral("12") << QString() << true << QString() << "12." << "C." << true;
        QTest::newRow("two points") << hex << QStringLiteral("1") << QStringLiteral("1.2.3") << false << QString() << "1." << "1." << true;
        QTest::newRow("a full-width digit") << decimal << QStringLiteral("7") << QStringLiteral("\uFF11") << false << QString() << "1." << "1." << false;
        QTest::newRow("full-width sign, digits and point") << decimal << QString() << QStringLiteral("\uFF0D\uFF11\uFF0E\uFF15") << false << QString() << "-1.5" << "-1.8" << false;
        QTest::newRow("a full-width space between digits") << decimal << QString() << QStringLiteral("1\u30000") << false << QString() << "10." << "A." << false;
        QTest::newRow("a copied scientific row") << decimal << QString() << QStringLiteral("1.e-5") << false << QString() << "1.e-5" << "A.7C5AC471B4784230FCF80DC33721D53CDDD6E05e-5" << false;
        QTest::newRow("over Error") << decimal << QStringLiteral("1/0\r") << QStringLiteral("5") << false << QString() << "Error" << "Error" << false;
        // clang-format on
    }

    void PasteKeys() {
        QFETCH(StoredSettings, stored);
        QFETCH(QString, before);
        QFETCH(QString, clipboard);
        QFETCH(bool, shiftInsert);
        QFETCH(QString, after);
        QFETCH(QString, decimal);
        QFETCH(QString, hex);
        QFETCH(bool, refused);
        m_settings.Store(stored);
        Windows windows(m_settings.Path());
        QVERIFY(windows.activated);
        QSignalSpy refusals(windows.form1.get(), &TForm1::PasteRefused);
        windows.Type(before);
        QGuiApplication::clipboard()->setText(clipboard);
        if (shiftInsert) {
            Chord(windows, Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            Chord(windows, Qt::Key_V, Qt::ControlModifier, kCtrlV);
        }
        windows.Type(after);
        QCOMPARE(windows.Row1(), decimal);
        QCOMPARE(windows.Row2(), hex);
        QCOMPARE(refusals.size(), qsizetype{refused ? 1 : 0});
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
        const QString hexRow = windows.Find<QLabel>("Label2")->toolTip();
        QVERIFY(hexRow.contains(QLatin1String("hold the mouse or Ctrl+B for the bits")));
        QVERIFY(hexRow.contains(QLatin1String("Ctrl+C copies")));
        const QString decimalRow = windows.Find<QLabel>("Label1")->toolTip();
        QVERIFY(decimalRow.contains(QLatin1String("Ctrl+C")));
        QVERIFY(decimalRow.contains(QLatin1String("Ctrl+Shift+C")));
        QVERIFY(!windows.Button("Button31")->toolTip().isEmpty());
    }

    void TooltipTexts_data() {
        QTest::addColumn<QString>("tooltip");
        // clang-format off
        QTest::newRow("Button25") << QStringLiteral("MR: memory recall (key \\)");
        QTest::newRow("Button30") << QStringLiteral("C: clear entry (Esc)");
        QTest::newRow("Button24") << QStringLiteral("＝ (Enter)");
        QTest::newRow("Button23") << QStringLiteral("+/-: change sign (R)");
        QTest::newRow("Button22") << QStringLiteral("√: square root (S)");
        QTest::newRow("Button29") << QStringLiteral("AC: clear all (Shift+Esc)");
        QTest::newRow("Button8") << QStringLiteral("7 (key 7)");
        QTest::newRow("Button11") << QStringLiteral("A (key A)");
        QTest::newRow("Button20") << QStringLiteral("÷: divide (key /)");
        // clang-format on
    }

    void TooltipTexts() {
        QFETCH(QString, tooltip);
        const ui_test::CaptionLanguage english(ui_test::English());
        Windows windows(m_settings.Path());
        QCOMPARE(windows.Find<QWidget>(QTest::currentDataTag())->toolTip(), tooltip);
    }

    // The key a button's tooltip names, in Japanese and in English, is a key that sends that
    // button's command: the hint read back through the core's key mapping. AC and the settings
    // button have keys that type no character; their hints name them (KeyboardTest presses
    // them).
    void TooltipKeysSendTheButtonsCommands_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("english");
        QTest::addColumn<CommandCode>("tag");  // the button's Tag
        QTest::addColumn<QString>("shortcut"); // a key that types no character, or empty
        struct Button {
            const char* name;
            CommandCode tag;
            const char* shortcut = "";
        };
        // clang-format off
        const Button buttons[] = {
            {"Button1", 0},
            {"Button2", 1},
            {"Button3", 2},
            {"Button4", 3},
            {"Button5", 4},
            {"Button6", 5},
            {"Button7", 6},
            {"Button8", 7},
            {"Button9", 8},
            {"Button10", 9},
            {"Button11", 10},
            {"Button12", 11},
            {"Button13", 12},
            {"Button14", 13},
            {"Button15", 14},
            {"Button16", 15},
            {"Button17", Command::Add},
            {"Button18", Command::Subtract},
            {"Button19", Command::Multiply},
            {"Button20", Command::Divide},
            {"Button21", Command::Point},
            {"Button22", Command::SquareRoot},
            {"Button23", Command::ChangeSign},
            {"Button24", Command::Equals},
            {"Button25", Command::MemoryRecall},
            {"Button26", Command::MemoryAdd},
            {"Button27", Command::MemorySubtract},
            {"Button28", Command::MemoryClear},
            {"Button29", Command::AllClear, "Shift+Esc"},
            {"Button30", Command::Clear},
            {"Button31", Command::AllClear, "Ctrl+,"},
        };
        // clang-format on
        for (const bool english : {false, true}) {
            for (const Button& button : buttons) {
                const QByteArray id = QByteArray(button.name) + (english ? " en" : " ja");
                QTest::newRow(id.constData()) << QString::fromLatin1(button.name) << english
                                              << button.tag << QString::fromLatin1(button.shortcut);
            }
        }
    }

    void TooltipKeysSendTheButtonsCommands() {
        QFETCH(QString, name);
        QFETCH(bool, english);
        QFETCH(CommandCode, tag);
        QFETCH(QString, shortcut);
        std::optional<ui_test::CaptionLanguage> language;
        if (english)
            language.emplace(ui_test::English());
        Windows windows(m_settings.Path());
        const QString tooltip = windows.Button(name.toLatin1().constData())->toolTip();
        // "(key X)", "(キー X)" or "(X)" at the end names a typed character; Esc and Enter are
        // 27 and 13.
        static const QRegularExpression keyHint(QStringLiteral("\\((?:key |キー )?([^()]+)\\)$"));
        const QRegularExpressionMatch match = keyHint.match(tooltip);
        QVERIFY2(match.hasMatch(), qPrintable(tooltip));
        const QString key = match.captured(1);
        if (!shortcut.isEmpty()) {
            QCOMPARE(key, shortcut);
            return;
        }
        char typed = 0;
        if (key == QLatin1String("Esc")) {
            typed = 27;
        } else if (key == QLatin1String("Enter")) {
            typed = 13;
        } else {
            QVERIFY2(key.size() == 1 && key.at(0).unicode() < 128, qPrintable(tooltip));
            typed = static_cast<char>(key.at(0).unicode());
        }
        const std::optional<CommandCode> command = MapKey(typed);
        QVERIFY2(command.has_value(), qPrintable(tooltip));
        QCOMPARE(*command, tag);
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

    void AccessibleNamesAndRoles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QAccessible::Role>("role");
        // clang-format off
        QTest::newRow("Button8") << "seven" << QAccessible::Button;
        QTest::newRow("Button17") << "plus" << QAccessible::Button;
        QTest::newRow("Button22") << "square root" << QAccessible::Button;
        QTest::newRow("Button25") << "memory recall" << QAccessible::Button;
        QTest::newRow("RadioButton2") << "hexadecimal input" << QAccessible::RadioButton;
        QTest::newRow("Label1") << "decimal display" << QAccessible::StaticText;
        QTest::newRow("Label2") << "hexadecimal display" << QAccessible::StaticText;
        QTest::newRow("Label3") << "memory in use" << QAccessible::StaticText;
        // clang-format on
    }

    void AccessibleNamesAndRoles() {
        QFETCH(QString, name);
        QFETCH(QAccessible::Role, role);
        const ui_test::CaptionLanguage english(ui_test::English());
        Windows windows(m_settings.Path());
        QAccessibleInterface* control =
            QAccessible::queryAccessibleInterface(windows.Find<QWidget>(QTest::currentDataTag()));
        QVERIFY(control != nullptr);
        QCOMPARE(control->text(QAccessible::Name), name);
        QCOMPARE(control->role(), role);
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

int RunShortcutsTests(int argc, char** argv) {
    ShortcutsTest test;
    return ui_test::RunTests(test, argc, argv);
}

#include "ShortcutsTest.moc"
