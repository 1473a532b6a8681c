// A key event read as the calculator reads keys, with no window: the characters typed and the
// shortcuts, each from a key event made as the platform makes it.
#include "KeyTranslation.h"
#include "RunTests.h"

#include <QKeyEvent>

// Runs three functions of the key translation over tables of key events: TypedCharacters,
// IsModified and ShortcutOf. Each slot ending in _data fills a table, and Qt Test calls the slot
// of the same name once for each row, which fetches the columns, builds one QKeyEvent on the stack
// and compares the function's result with the expected column. No state passes from row to row, so
// their order does not matter. Shortcut is made known to the meta-type system here because the
// third table has it as a column type.
Q_DECLARE_METATYPE(Shortcut)

class KeyTranslationTest : public QObject {
    Q_OBJECT

private slots:
    void Characters_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // A plain literal streamed into a row is stored as a QString, which suits this column; the
        // bytes of the next one need an explicit QByteArray.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("typed");
        // clang-format off
        QTest::newRow("a digit") << int(Qt::Key_7) << int(Qt::NoModifier) << "7" << QByteArray("7");
        // The text is empty, so the carriage return can come only from the key code.
        QTest::newRow("Enter whatever text") << int(Qt::Key_Return) << int(Qt::NoModifier) << "" << QByteArray("\r");
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << QByteArray("\r");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << "" << QByteArray("\x1b");
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << "" << QByteArray("\b");
        // One byte, the Latin-1 code 0xE9, and not the two bytes UTF-8 would give.
        QTest::newRow("a Latin-1 letter") << int(Qt::Key_Eacute) << int(Qt::NoModifier) << QString(QChar(0xE9)) << QByteArray("\xe9");
        // U+3042 does not fit in a byte. Cut to its low byte it would be 0x42, the letter B, so a
        // single 0x80 is expected in its place.
        QTest::newRow("beyond 8 bits") << int(Qt::Key_unknown) << int(Qt::NoModifier) << QString(QChar(0x3042)) << QByteArray("\x80");
        // U+FF11 is a form of the digit 1, but it gives 0x80 as well and is not turned into "1".
        QTest::newRow("a full-width digit") << int(Qt::Key_unknown) << int(Qt::NoModifier) << QString(QChar(0xFF11)) << QByteArray("\x80");
        QTest::newRow("two characters at once") << int(Qt::Key_unknown) << int(Qt::NoModifier) << "12" << QByteArray("12");
        // A null array compares equal to an empty one, so either passes.
        QTest::newRow("a key with no text") << int(Qt::Key_F1) << int(Qt::NoModifier) << "" << QByteArray();
        // clang-format on
    }

    void Characters() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QByteArray, typed);
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QCOMPARE(TypedCharacters(event), typed);
    }

    void Modified_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("modified");
        QTest::newRow("none") << int(Qt::NoModifier) << false;
        // Shift and the keypad flag leave a key unmodified; Ctrl, Alt and Meta each make it
        // modified.
        QTest::newRow("Shift") << int(Qt::ShiftModifier) << false;
        QTest::newRow("keypad") << int(Qt::KeypadModifier) << false;
        QTest::newRow("Ctrl") << int(Qt::ControlModifier) << true;
        QTest::newRow("Alt") << int(Qt::AltModifier) << true;
        QTest::newRow("Meta") << int(Qt::MetaModifier) << true;
    }

    void Modified() {
        QFETCH(int, modifiers);
        QFETCH(bool, modified);
        // The key and its text are the same in every row, so only the modifiers can change the
        // answer.
        const QKeyEvent event(QEvent::KeyPress, Qt::Key_S, Qt::KeyboardModifiers(modifiers), "s");
        QCOMPARE(IsModified(event), modified);
    }

    void Shortcuts_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<Shortcut>("shortcut");
        const int ctrl = int(Qt::ControlModifier);
        const int shift = int(Qt::ShiftModifier);
        // clang-format off
        QTest::newRow("Ctrl+C copies") << int(Qt::Key_C) << ctrl << Shortcut::Copy;
        QTest::newRow("Ctrl+Shift+C copies the other row") << int(Qt::Key_C) << (ctrl | shift) << Shortcut::CopyOtherRow;
        QTest::newRow("Ctrl+V pastes") << int(Qt::Key_V) << ctrl << Shortcut::Paste;
        QTest::newRow("Shift+Insert pastes") << int(Qt::Key_Insert) << shift << Shortcut::Paste;
        QTest::newRow("Ctrl+B holds the bits") << int(Qt::Key_B) << ctrl << Shortcut::Bits;
        QTest::newRow("Ctrl+comma opens the dialog") << int(Qt::Key_Comma) << ctrl << Shortcut::Settings;
        QTest::newRow("Shift+Esc is AC") << int(Qt::Key_Escape) << shift << Shortcut::AllClear;
        QTest::newRow("F5 is hexadecimal input") << int(Qt::Key_F5) << int(Qt::NoModifier) << Shortcut::HexInput;
        QTest::newRow("F6 is decimal input") << int(Qt::Key_F6) << int(Qt::NoModifier) << Shortcut::DecimalInput;
        QTest::newRow("Shift+F10 opens the menu") << int(Qt::Key_F10) << shift << Shortcut::Menu;
        QTest::newRow("F8 opens the bits panel") << int(Qt::Key_F8) << int(Qt::NoModifier) << Shortcut::BitsPanel;
        // The modifiers count for function keys too: F8 alone gives BitsPanel.
        QTest::newRow("Ctrl+F8 is none") << int(Qt::Key_F8) << ctrl << Shortcut::None;
        // The keypad flag is left out of the match.
        QTest::newRow("the keypad's Ctrl+C is Ctrl+C") << int(Qt::Key_C) << (ctrl | int(Qt::KeypadModifier)) << Shortcut::Copy;
        // Esc without Shift is a typed character instead, 0x1b in the table of Characters.
        QTest::newRow("Esc alone is no shortcut") << int(Qt::Key_Escape) << int(Qt::NoModifier) << Shortcut::None;
        QTest::newRow("Ctrl+S is none") << int(Qt::Key_S) << ctrl << Shortcut::None;
        QTest::newRow("Shift+F5 is none") << int(Qt::Key_F5) << shift << Shortcut::None;
        QTest::newRow("Alt+C is none") << int(Qt::Key_C) << int(Qt::AltModifier) << Shortcut::None;
        // clang-format on
    }

    void Shortcuts() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(Shortcut, shortcut);
        // The event carries no text, so the shortcut has to be found from the key code and the
        // modifiers alone.
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(ShortcutOf(event), shortcut);
    }
};

// The class is defined in this source file, so code elsewhere runs it through this function.
int RunKeyTranslationTests(int argc, char** argv) {
    KeyTranslationTest test;
    return ui_test::RunTests(test, argc, argv);
}

#include "KeyTranslationTest.moc"
