// The programmer operations in the window: their keys, and the context menu, whose operator
// items send their commands as the keys do and wait for a word; the keyboard opens the menu,
// the hexadecimal row keeps its mouse buttons for the bits, and the captions follow the
// language.
#include "RunTests.h"
#include "TestSupport.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>

using ui_test::Windows;

namespace {

StoredSettings WordSettings(int32_t widthMode, int32_t radix) {
    StoredSettings stored;
    stored.settings.widthMode = widthMode;
    stored.settings.radix = radix;
    return stored;
}

// The operations of every format (on the word, or without one on the values), and those that
// need a word.
const char* const kValueItems[] = {"MenuAnd",       "MenuOr",         "MenuXor", "MenuNot",
                                   "MenuShiftLeft", "MenuShiftRight", "MenuMod"};
const char* const kWordOnlyItems[] = {"MenuRotateLeft",   "MenuRotateRight",   "MenuBitCount",
                                      "MenuLeadingZeros", "MenuTrailingZeros", "MenuByteSwap",
                                      "MenuBitReverse"};

// The items that act at once, as NOT does; the others are operators.
bool ActsAtOnce(const QString& item) {
    for (const char* name : {"MenuNot", "MenuBitCount", "MenuLeadingZeros", "MenuTrailingZeros",
                             "MenuByteSwap", "MenuBitReverse"}) {
        if (item == QLatin1String(name))
            return true;
    }
    return false;
}

QMenu* OpenMenu(const Windows& windows) {
    windows.form1->ShowContextMenu(windows.form1->mapToGlobal(QPoint(150, 150)));
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void CloseMenu() {
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QCoreApplication::processEvents();
}

QAction* Item(const Windows& windows, const char* name) {
    return windows.form1->findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace

class ContextMenuTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_settings.Clear(); }
    void cleanup() { CloseMenu(); }

    // Typed on the window, in the unsigned 2-digit word with hexadecimal input.
    void KeysReachTheOperators_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("hex");
        QTest::newRow("AND") << "f0&3c"
                             << "30.";
        QTest::newRow("OR") << "6|3"
                            << "7.";
        QTest::newRow("XOR") << "5x3"
                             << "6.";
        QTest::newRow("XOR, capital") << "5X3"
                                      << "6.";
        QTest::newRow("shift left") << "1<4"
                                    << "10.";
        QTest::newRow("shift right") << "80>1"
                                     << "40.";
        QTest::newRow("Mod") << "f9%10"
                             << "9.";
        QTest::newRow("NOT") << "3+5~"
                             << "FD.";
    }

    void KeysReachTheOperators() {
        QFETCH(QString, typed);
        QFETCH(QString, hex);
        m_settings.Store(WordSettings(0, 16));
        Windows windows(m_settings.Path());
        windows.Type(typed);
        windows.TypeKey(Qt::Key_Return);
        QCOMPARE(windows.Row2(), hex);
    }

    // In the unsigned 2-digit word, hexadecimal input: 6, the item, 3, Enter.
    void WordItemsSendTheirCommands_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("hex");
        QTest::newRow("AND") << "MenuAnd"
                             << "2.";
        QTest::newRow("OR") << "MenuOr"
                            << "7.";
        QTest::newRow("XOR") << "MenuXor"
                             << "5.";
        QTest::newRow("shift left") << "MenuShiftLeft"
                                    << "30.";
        QTest::newRow("shift right") << "MenuShiftRight"
                                     << "0.";
        QTest::newRow("Mod") << "MenuMod"
                             << "0.";
        QTest::newRow("NOT acts at once") << "MenuNot"
                                          << "F9.";
        QTest::newRow("rotate left") << "MenuRotateLeft"
                                     << "30.";
        QTest::newRow("rotate right") << "MenuRotateRight"
                                      << "C0.";
        QTest::newRow("bit count") << "MenuBitCount"
                                   << "2.";
        QTest::newRow("leading zeros") << "MenuLeadingZeros"
                                       << "5.";
        QTest::newRow("trailing zeros") << "MenuTrailingZeros"
                                        << "1.";
        QTest::newRow("byte swap of a byte") << "MenuByteSwap"
                                             << "6.";
        QTest::newRow("bit reverse") << "MenuBitReverse"
                                     << "60.";
    }

    void WordItemsSendTheirCommands() {
        QFETCH(QString, item);
        QFETCH(QString, hex);
        m_settings.Store(WordSettings(0, 16));
        Windows windows(m_settings.Path());
        windows.Type(QStringLiteral("6"));
        QMenu* menu = OpenMenu(windows);
        QVERIFY(menu != nullptr);
        QAction* action = Item(windows, item.toLatin1().constData());
        QVERIFY(action != nullptr);
        QVERIFY(action->isEnabled());
        action->trigger();
        menu->close();
        if (!ActsAtOnce(item)) {
            windows.Type(QStringLiteral("3"));
            windows.TypeKey(Qt::Key_Return);
        }
        QCOMPARE(windows.Row2(), hex);
    }

    // Without a word the operations that turn or count its bits are disabled; AND to Mod, NOT,
    // the clipboard items and About stay.
    void WordItemsWaitForAWord() {
        Windows windows(m_settings.Path());
        QVERIFY(OpenMenu(windows) != nullptr);
        for (const char* name : kWordOnlyItems)
            QVERIFY2(!Item(windows, name)->isEnabled(), name);
        for (const char* name : kValueItems)
            QVERIFY2(Item(windows, name)->isEnabled(), name);
        for (const char* name : {"MenuCopy", "MenuCopyOther", "MenuPaste", "MenuAbout"})
            QVERIFY2(Item(windows, name)->isEnabled(), name);
        // A word chosen in the settings dialog enables them at the next opening.
        CloseMenu();
        windows.WithDialog([](TForm2& dialog) {
            dialog.findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->click();
            dialog.accept();
        });
        QVERIFY(OpenMenu(windows) != nullptr);
        for (const char* name : kWordOnlyItems)
            QVERIFY2(Item(windows, name)->isEnabled(), name);
    }

    // Without a word AND acts on the values: 6 AND 3 is 2.
    void ValueItemsWorkWithoutAWord() {
        Windows windows(m_settings.Path());
        windows.Type(QStringLiteral("6"));
        QMenu* menu = OpenMenu(windows);
        QVERIFY(menu != nullptr);
        Item(windows, "MenuAnd")->trigger();
        menu->close();
        windows.Type(QStringLiteral("3"));
        windows.TypeKey(Qt::Key_Return);
        QCOMPARE(windows.Row1(), QStringLiteral("2."));
    }

    // Shift+F10 and the Menu key (a context-menu event of the keyboard) open the menu below
    // the hexadecimal row; a right click opens it where it was made.
    void OpensFromTheKeyboardAndTheMouse() {
        Windows windows(m_settings.Path());
        const QPoint belowRows = windows.form1->mapToGlobal(QPoint(64, 65));
        QKeyEvent shiftF10(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
        QApplication::sendEvent(windows.KeyTarget(), &shiftF10);
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup != nullptr);
        QCOMPARE(popup->pos(), belowRows);
        CloseMenu();

        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                  windows.form1->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(windows.form1.get(), &menuKey);
        QVERIFY(QApplication::activePopupWidget() != nullptr);
        QCOMPARE(QApplication::activePopupWidget()->pos(), belowRows);
        CloseMenu();

        QWidget* button = windows.Button("Button7");
        const QPoint click(10, 10);
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, click, button->mapToGlobal(click));
        QApplication::sendEvent(button, &rightClick);
        QVERIFY(QApplication::activePopupWidget() != nullptr);
        QCOMPARE(QApplication::activePopupWidget()->pos(), button->mapToGlobal(click));
    }

    // The hexadecimal row shows the bits while any mouse button is held there: a right click
    // on it opens no menu.
    void NoMenuOverTheHexadecimalRow() {
        Windows windows(m_settings.Path());
        QWidget* row = windows.Find<QLabel>("Label2");
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5),
                                     row->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(row, &rightClick);
        QVERIFY(QApplication::activePopupWidget() == nullptr);
    }

    // The captions in English, each operator with its key.
    void EnglishCaptions() {
        ui_test::CaptionLanguage english(ui_test::English());
        QVERIFY(english.IsEnglish());
        Windows windows(m_settings.Path());
        QVERIFY(OpenMenu(windows) != nullptr);
        const QStringList expected = {"Copy",
                                      "Copy the other row",
                                      "Paste",
                                      "AND",
                                      "OR",
                                      "XOR",
                                      "NOT",
                                      "Shift left",
                                      "Shift right",
                                      "Mod",
                                      "Rotate left",
                                      "Rotate right",
                                      "Bit count",
                                      "Leading zeros",
                                      "Trailing zeros",
                                      "Byte swap",
                                      "Bit reverse",
                                      "From float",
                                      "Bits panel",
                                      "Tape",
                                      "About Tavolin"};
        QStringList captions;
        for (QAction* action : QApplication::activePopupWidget()->actions()) {
            if (!action->isSeparator())
                captions << action->text();
        }
        QCOMPARE(captions, expected);
        QCOMPARE(Item(windows, "MenuAnd")->shortcut(), QKeySequence(Qt::Key_Ampersand));
        QCOMPARE(Item(windows, "MenuXor")->shortcut(), QKeySequence(Qt::Key_X));
        QCOMPARE(Item(windows, "MenuMod")->shortcut(), QKeySequence(Qt::Key_Percent));
        QCOMPARE(Item(windows, "MenuRotateLeft")->shortcut(), QKeySequence(Qt::Key_Colon));
        QCOMPARE(Item(windows, "MenuBitReverse")->shortcut(), QKeySequence(Qt::Key_Dollar));
        QCOMPARE(Item(windows, "MenuBitsPanel")->shortcut(), QKeySequence(Qt::Key_F8));
        QCOMPARE(Item(windows, "MenuTape")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    }

    // About names the version and the manual, and closes with its button.
    void AboutBox() {
        Windows windows(m_settings.Path());
        QVERIFY(OpenMenu(windows) != nullptr);
        CloseMenu();
        QString text;
        QTimer::singleShot(0, windows.form1.get(), [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            text = box->text();
            box->accept();
        });
        Item(windows, "MenuAbout")->trigger();
        QVERIFY(text.contains(QStringLiteral(TAVOLIN_VERSION)));
        QVERIFY(text.contains(QStringLiteral("man&nbsp;tavolin")));
    }

private:
    ui_test::SettingsFolder m_settings;
};

int RunContextMenuTests(int argc, char** argv) {
    ContextMenuTest test;
    return ui_test::RunTests(test, argc, argv);
}

#include "ContextMenuTest.moc"
