// The bits panel in the main window: opened and closed by F8 and the context menu, the window's
// size following it and the designed part unchanged; a click on a bit in every word, the
// keyboard path through the bits, the readings, From float and the operation buttons; and
// whether it is open, remembered in the preferences file across starts, shared by two windows
// and read from a damaged file.
#include "BitsPanel.h"
#include "FileSupport.h"
#include "PanelPlaces.h"
#include "RunTests.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScreen>

#include <sys/stat.h>

using ui_test::ReadBytes;
using ui_test::Windows;
using ui_test::WriteBytes;

namespace {

// The settings file of a start: the word, its sign bit and the input radix.
StoredSettings Start(int32_t widthMode, bool signBit = false, int32_t radix = 16) {
    return {0, 0, {widthMode, signBit, false, false, radix}};
}

BitsPanel* PanelOf(const Windows& windows) { return windows.form1->findChild<BitsPanel*>(); }
BitGrid* GridOf(const Windows& windows) { return windows.form1->findChild<BitGrid*>(); }

// The cell of bit n in the window's coordinates, found as assistive technology finds it: the
// grid's child named "bit n, ..." (English) or "ビット n、..." (Japanese).
QRect CellOf(const Windows& windows, int bit) {
    BitGrid* grid = GridOf(windows);
    if (grid == nullptr)
        return {};
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(grid);
    for (int i = 0; i < accessible->childCount(); ++i) {
        QAccessibleInterface* cell = accessible->child(i);
        const QString name = cell->text(QAccessible::Name);
        if (name.startsWith(QStringLiteral("bit %1, ").arg(bit)) ||
            name.startsWith(QStringLiteral("ビット %1、").arg(bit))) {
            const QRect global = cell->rect();
            return QRect(windows.form1->mapFromGlobal(global.topLeft()), global.size());
        }
    }
    return {};
}

void ClickBit(const Windows& windows, int bit) {
    const QRect cell = CellOf(windows, bit);
    QVERIFY2(!cell.isEmpty(), qPrintable(QStringLiteral("no cell of bit %1").arg(bit)));
    BitGrid* grid = GridOf(windows);
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier,
                      grid->mapFrom(windows.form1.get(), cell.center()));
}

void PressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// The context menu opened from the keyboard, and one of its items.
QMenu* OpenMenu(const Windows& windows) {
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(10, 10),
                            windows.form1->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(windows.form1.get(), &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}
QAction* MenuItem(const Windows& windows, const char* name) {
    return windows.form1->findChild<QAction*>(QString::fromLatin1(name));
}
void CloseMenu() {
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
}

// The geometry of every control of the designed part, by name.
QMap<QString, QRect> DesignedPart(const TForm1& form) {
    QMap<QString, QRect> places;
    for (const QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<const BitsPanel*>(child) == nullptr && !child->isWindow() &&
            !child->objectName().isEmpty())
            places.insert(child->objectName(), child->geometry());
    }
    return places;
}

} // namespace

class BitsPanelWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_settings.Clear(); }

    // Closed, the window is the design's, and nothing of the panel is made; F8 opens the panel
    // below the keypad with the window grown to hold it, every designed control where it was;
    // F8 again gives the designed window back.
    void F8OpensAndCloses() {
        m_settings.Store(Start(2));
        Windows windows(m_settings.Path());
        TForm1& form = *windows.form1;
        QCOMPARE(form.size(), kDesignedClientSize);
        QVERIFY(PanelOf(windows) == nullptr);
        const QMap<QString, QRect> designed = DesignedPart(form);
        QCOMPARE(designed.size(), 36); // 31 buttons, 2 radio buttons, 2 rows, the indicator

        windows.TypeKey(Qt::Key_F8);
        BitsPanel* panel = PanelOf(windows);
        QVERIFY(panel != nullptr);
        QVERIFY(panel->isVisible());
        QVERIFY(form.IsBitsPanelOpen());
        QCOMPARE(panel->geometry(), QRect(QPoint(0, 241), panel->sizeHint()));
        QCOMPARE(form.size(), QSize(377, 241 + panel->height()));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(DesignedPart(form), designed);
        // Before the first command the rows show no number and the panel no bits; then the
        // 32 cells of the word lie inside the window.
        QCOMPARE(GridOf(windows)->BitCount(), 0);
        windows.Type(QStringLiteral("0"));
        QVERIFY(form.rect().contains(CellOf(windows, 31)));
        QVERIFY(form.rect().contains(CellOf(windows, 0)));

        windows.TypeKey(Qt::Key_F8);
        QVERIFY(!panel->isVisible());
        QVERIFY(!form.IsBitsPanelOpen());
        QCOMPARE(form.size(), kDesignedClientSize);
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(DesignedPart(form), designed);
        // Held down, F8 acts once.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&form, &repeat);
        QVERIFY(!form.IsBitsPanelOpen());
    }

    // The context menu's item is checked while the panel is open and opens or closes it.
    void MenuOpensAndCloses() {
        Windows windows(m_settings.Path());
        QVERIFY(OpenMenu(windows) != nullptr);
        QAction* item = MenuItem(windows, "MenuBitsPanel");
        QVERIFY(item != nullptr);
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked());
        QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F8));
        item->trigger();
        CloseMenu();
        QVERIFY(windows.form1->IsBitsPanelOpen());
        QCOMPARE(windows.form1->height(), 241 + PanelOf(windows)->height());

        QVERIFY(OpenMenu(windows) != nullptr);
        QVERIFY(item->isChecked());
        item->trigger();
        CloseMenu();
        QVERIFY(!windows.form1->IsBitsPanelOpen());
        QCOMPARE(windows.form1->size(), kDesignedClientSize);
    }

    // The window's height follows the panel's for each format, also when the settings dialog
    // changes the format while the panel is open.
    void WindowFollowsTheFormat() {
        QMap<int, int> heights;
        for (const int widthMode : {0, 1, 2, 3, 4, 5, 6}) {
            m_settings.Store(Start(widthMode));
            Windows windows(m_settings.Path());
            windows.form1->SetBitsPanelOpen(true);
            const int panel = PanelOf(windows)->height();
            QCOMPARE(windows.form1->size(), QSize(377, 241 + panel));
            heights.insert(widthMode, panel);
        }
        // One row of bits up to 32, two for 64, four for 128; the float line in the 16-, 32-
        // and 64-bit words; no bits in the floating format.
        QCOMPARE(heights[0], heights[5]);
        QVERIFY(heights[1] > heights[0]);
        QCOMPARE(heights[1], heights[2]);
        QVERIFY(heights[3] > heights[2]);
        QVERIFY(heights[4] > heights[3]);
        QVERIFY(heights[6] < heights[0]);

        m_settings.Store(Start(6));
        Windows windows(m_settings.Path());
        windows.form1->SetBitsPanelOpen(true);
        QCOMPARE(windows.form1->height(), 241 + heights[6]);
        windows.WithDialog([](TForm2& dialog) {
            dialog.findChild<QRadioButton*>(QStringLiteral("RadioButton5"))->click(); // 128 bits
            dialog.accept();
        });
        QCOMPARE(windows.form1->size(), QSize(377, 241 + heights[4]));
        QCOMPARE(PanelOf(windows)->y(), 241);
    }

    void ClickFlipsTheBit_data() {
        QTest::addColumn<int>("widthMode");
        QTest::addColumn<bool>("signBit");
        QTest::addColumn<int>("radix");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QList<int>>("bits");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("hex");
        // clang-format off
        QTest::newRow("8-bit, the lowest and the top bit") << 0 << false << 16 << "A5" << QList<int>{0, 7} << "36." << "24.";
        QTest::newRow("8-bit signed, the sign bit of -1") << 0 << true << 10 << "1r" << QList<int>{7} << "127." << "7F.";
        QTest::newRow("16-bit, the top bit") << 1 << false << 16 << "3C00" << QList<int>{15} << "48128." << "BC00.";
        QTest::newRow("32-bit, the lowest bit") << 2 << false << 16 << "40066666" << QList<int>{0} << "1074161255." << "40066667.";
        QTest::newRow("64-bit, the top bit") << 3 << false << 16 << "0" << QList<int>{63} << "9223372036854775808." << "8000000000000000.";
        QTest::newRow("64-bit, bit 32 on the second row") << 3 << false << 16 << "0" << QList<int>{32} << "4294967296." << "100000000.";
        QTest::newRow("128-bit, the top bit") << 4 << false << 16 << "1" << QList<int>{127} << "170141183460469231731687303715884105729." << "80000000000000000000000000000001.";
        QTest::newRow("128-bit, bit 64 on the third row") << 4 << false << 16 << "0" << QList<int>{64} << "18446744073709551616." << "10000000000000000.";
        QTest::newRow("4:4, the lowest fraction bit") << 5 << false << 16 << "1" << QList<int>{0} << "1.0000152587890625" << "1.0001";
        QTest::newRow("4:4 signed, the sign bit of -1.5") << 5 << true << 16 << "1.8r" << QList<int>{31} << "32766.5" << "7FFE.8000";
        // clang-format on
    }

    // A click on the cell of bit n flips bit n of the value on display: both rows follow, the
    // cell shows the new bit, and the keyboard stays with the window.
    void ClickFlipsTheBit() {
        QFETCH(int, widthMode);
        QFETCH(bool, signBit);
        QFETCH(int, radix);
        QFETCH(QString, keys);
        QFETCH(QList<int>, bits);
        QFETCH(QString, decimal);
        QFETCH(QString, hex);
        m_settings.Store(Start(widthMode, signBit, radix));
        Windows windows(m_settings.Path());
        windows.form1->SetBitsPanelOpen(true);
        windows.Type(keys);
        for (const int bit : bits) {
            const bool before = GridOf(windows)->IsSet(bit);
            ClickBit(windows, bit);
            QCOMPARE(GridOf(windows)->IsSet(bit), !before);
        }
        QCOMPARE(windows.Row1(), decimal);
        QCOMPARE(windows.Row2(), hex);
        QCOMPARE(QApplication::focusWidget(), windows.form1.get());
    }

    // Tab reaches the bits last, after the radio button of the input radix, and goes on from
    // them to the start of the chain; the arrow keys move the bit cursor and Space flips the
    // bit under it; every other key goes on to the calculator as typed on the window (a digit,
    // an operator, Enter as equals, Backspace, a shortcut); Shift+Tab leaves them.
    void KeyboardThroughTheBits() {
        m_settings.Store(Start(0, false, 10));
        Windows windows(m_settings.Path());
        windows.form1->SetBitsPanelOpen(true);
        BitGrid* grid = GridOf(windows);
        QRadioButton* radix = windows.Radio("RadioButton1");
        windows.Type(QStringLiteral("0"));
        radix->setFocus(Qt::TabFocusReason);
        windows.TypeKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), grid);
        windows.TypeKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), radix);
        windows.TypeKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), grid);

        windows.TypeKey(Qt::Key_Space); // bit 0
        QCOMPARE(windows.Row1(), QStringLiteral("1."));
        windows.TypeKey(Qt::Key_Left);
        windows.TypeKey(Qt::Key_Left);
        windows.TypeKey(Qt::Key_Space); // bit 2
        QCOMPARE(windows.Row1(), QStringLiteral("5."));
        windows.Type(QStringLiteral("+3"));
        QCOMPARE(windows.Row1(), QStringLiteral("3."));
        windows.TypeKey(Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(windows.Row1(), QStringLiteral("8."));
        QCOMPARE(QApplication::focusWidget(), grid);
        // Backspace takes back a digit there, and Shift+Esc is AC.
        windows.Type(QStringLiteral("12"));
        windows.TypeKey(Qt::Key_Backspace);
        QCOMPARE(windows.Row1(), QStringLiteral("1."));
        PressKey(grid, Qt::Key_Escape, Qt::ShiftModifier);
        QCOMPARE(windows.Row1(), QStringLiteral("0."));
        QCOMPARE(QApplication::focusWidget(), grid);

        PressKey(grid, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), radix);

        // F8 from the bits closes the panel and gives the keyboard to the window.
        grid->setFocus(Qt::TabFocusReason);
        windows.TypeKey(Qt::Key_F8);
        QVERIFY(!windows.form1->IsBitsPanelOpen());
        QCOMPARE(QApplication::focusWidget(), windows.form1.get());
    }

    // A click on a bit while the bits have the keyboard leaves it with them.
    void ClickKeepsTheKeyboardWithTheBits() {
        m_settings.Store(Start(1));
        Windows windows(m_settings.Path());
        windows.form1->SetBitsPanelOpen(true);
        windows.Type(QStringLiteral("0"));
        GridOf(windows)->setFocus(Qt::TabFocusReason);
        ClickBit(windows, 9);
        QCOMPARE(windows.Row2(), QStringLiteral("200."));
        QCOMPARE(QApplication::focusWidget(), GridOf(windows));
        windows.TypeKey(Qt::Key_Space); // the cursor went to the clicked bit
        QCOMPARE(windows.Row2(), QStringLiteral("0."));
    }

    // What a flip, a move of the bit cursor and a command draw anew, on top of what was on the
    // screen, is what a whole new drawing of the window shows: no cell is left as it was.
    void DrawnAsAWhole() {
        m_settings.Store(Start(4));
        Windows windows(m_settings.Path());
        windows.form1->SetBitsPanelOpen(true);
        windows.Type(QStringLiteral("F0F0"));
        QScreen* screen = windows.form1->screen();
        const auto onScreen = [&] {
            QApplication::processEvents();
            return screen->grabWindow(windows.form1->winId())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        const auto whole = [&] {
            return windows.form1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        QCOMPARE(onScreen(), whole());
        ClickBit(windows, 100);
        QCOMPARE(onScreen(), whole());
        GridOf(windows)->setFocus(Qt::TabFocusReason);
        windows.TypeKey(Qt::Key_Left);
        windows.TypeKey(Qt::Key_Space); // under the cursor's frame
        QCOMPARE(onScreen(), whole());
        windows.Type(QStringLiteral("~"));
        QCOMPARE(onScreen(), whole());
        ClickBit(windows, 0);
        QCOMPARE(onScreen(), whole());
    }

    // The head, the readings and the message of the floating format, as the panel shows them
    // after commands in the window, in English.
    void Readings() {
        const ui_test::CaptionLanguage english(ui_test::English());
        QVERIFY(english.IsEnglish());
        m_settings.Store(Start(2, false, 10));
        Windows windows(m_settings.Path());
        windows.form1->SetBitsPanelOpen(true);
        BitsPanel* panel = PanelOf(windows);
        const auto text = [panel](const char* name) {
            return panel->findChild<QLabel*>(QString::fromLatin1(name))->text();
        };
        QCOMPARE(text("PanelFormat"), QStringLiteral("32-bit unsigned"));
        windows.Type(QStringLiteral("1r"));
        QCOMPARE(text("SignedReading"), QStringLiteral("-1"));
        QCOMPARE(text("UnsignedReading"), QStringLiteral("4294967295"));
        QCOMPARE(text("OctalReading"), QStringLiteral("37777777777"));
        QCOMPARE(text("FloatReading"), QStringLiteral("nan"));
        // "Error" shows no word.
        windows.Type(QStringLiteral("/0"));
        windows.TypeKey(Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(windows.Row1(), QStringLiteral("Error"));
        QCOMPARE(text("SignedReading"), QString());
        QCOMPARE(GridOf(windows)->BitCount(), 0);

        // The floating format has no word, and says how to choose one.
        windows.WithDialog([](TForm2& dialog) {
            dialog.findChild<QRadioButton*>(QStringLiteral("RadioButton7"))->click();
            dialog.accept();
        });
        QCOMPARE(text("PanelFormat"), QStringLiteral("floating"));
        QVERIFY(panel->findChild<QLabel*>(QStringLiteral("PanelNoWord"))->isVisible());
        QVERIFY(text("PanelNoWord").contains(QStringLiteral("Ctrl+,")));
        QVERIFY(!GridOf(windows)->isVisible());
    }

    // From float, from the panel's button and from the context menu, in the words of a float
    // only: the value on display rounded to the nearest float of the word's width.
    void FromFloat() {
        m_settings.Store(Start(2, false, 10));
        Windows windows(m_settings.Path());
        windows.form1->SetBitsPanelOpen(true);
        windows.Type(QStringLiteral("2.1"));
        QTest::mouseClick(PanelOf(windows)->findChild<QPushButton*>("PanelFromFloat"),
                          Qt::LeftButton);
        QCOMPARE(windows.Row1(), QStringLiteral("1074161254."));
        QCOMPARE(windows.Row2(), QStringLiteral("40066666."));
        QCOMPARE(PanelOf(windows)->findChild<QLabel*>("FloatReading")->text(),
                 QStringLiteral("2.1"));
        QCOMPARE(QApplication::focusWidget(), windows.form1.get());

        windows.Type(QStringLiteral("1r"));
        QVERIFY(OpenMenu(windows) != nullptr);
        QAction* item = MenuItem(windows, "MenuFromFloat");
        QVERIFY(item->isEnabled());
        item->trigger();
        CloseMenu();
        QCOMPARE(windows.Row2(), QStringLiteral("BF800000."));

        // Not in the 8-bit word.
        windows.WithDialog([](TForm2& dialog) {
            dialog.findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->click();
            dialog.accept();
        });
        QVERIFY(OpenMenu(windows) != nullptr);
        QVERIFY(!item->isEnabled());
        CloseMenu();
        QVERIFY(!PanelOf(windows)->findChild<QPushButton*>("PanelFromFloat")->isEnabled());
    }

    // The operation buttons send their commands as their keys do, and the window keeps the
    // keyboard; in the floating format only those that work there are shown.
    void OperationButtons() {
        m_settings.Store(Start(0));
        Windows windows(m_settings.Path());
        windows.form1->SetBitsPanelOpen(true);
        BitsPanel* panel = PanelOf(windows);
        const auto click = [panel](const char* name) {
            QTest::mouseClick(panel->findChild<QPushButton*>(QString::fromLatin1(name)),
                              Qt::LeftButton);
        };
        GridOf(windows)->setFocus(Qt::TabFocusReason);
        windows.Type(QStringLiteral("C"));
        click("PanelAnd");
        QCOMPARE(QApplication::focusWidget(), windows.form1.get());
        windows.Type(QStringLiteral("A"));
        windows.TypeKey(Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(windows.Row2(), QStringLiteral("8."));
        click("PanelNot");
        QCOMPARE(windows.Row2(), QStringLiteral("F7."));
        click("PanelRotateLeft");
        windows.Type(QStringLiteral("4"));
        windows.TypeKey(Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(windows.Row2(), QStringLiteral("7F."));
        click("PanelBitCount");
        QCOMPARE(windows.Row2(), QStringLiteral("7."));

        windows.WithDialog([](TForm2& dialog) {
            dialog.findChild<QRadioButton*>(QStringLiteral("RadioButton7"))->click();
            dialog.accept();
        });
        QVERIFY(panel->findChild<QPushButton*>("PanelAnd")->isVisible());
        QVERIFY(!panel->findChild<QPushButton*>("PanelRotateLeft")->isVisible());
        windows.Type(QStringLiteral("6"));
        click("PanelAnd");
        windows.Type(QStringLiteral("3"));
        windows.TypeKey(Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(windows.Row1(), QStringLiteral("2."));
    }

    void AccessibleNames_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("item");
        QTest::newRow("English") << true << "bit 1, 1"
                                 << "Bits panel";
        QTest::newRow("Japanese") << false << "ビット 1、1"
                                  << "ビットパネル";
    }

    // In the window, a screen reader hears each cell by its bit and value, each button by its
    // operation; the menu item is named in the language of the captions.
    void AccessibleNames() {
        QFETCH(bool, english);
        QFETCH(QString, cell);
        QFETCH(QString, item);
        const ui_test::CaptionLanguage language(ui_test::CaptionLocale(english));
        QCOMPARE(language.IsEnglish(), english);
        m_settings.Store(Start(0));
        Windows windows(m_settings.Path());
        windows.form1->SetBitsPanelOpen(true);
        windows.Type(QStringLiteral("2"));
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(GridOf(windows));
        QCOMPARE(grid->childCount(), 8);
        QCOMPARE(grid->child(6)->text(QAccessible::Name), cell);
        for (QPushButton* button : PanelOf(windows)->findChildren<QPushButton*>()) {
            if (button->objectName() != QLatin1String("PanelFromFloat"))
                QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(button->objectName()));
        }
        QVERIFY(OpenMenu(windows) != nullptr);
        QCOMPARE(MenuItem(windows, "MenuBitsPanel")->text(), item);
        CloseMenu();
    }

    // Whether the panel is open is remembered across starts in the preferences file, written
    // when it changes, and a panel remembered open is made before the window shows.
    void RememberedAcrossStarts() {
        const QString preferences = ui_test::PreferencesPathBeside(m_settings.Path());
        {
            Windows windows(m_settings.Path());
            windows.TypeKey(Qt::Key_F8);
            QCOMPARE(ReadBytes(preferences), QByteArray("[panels]\nbits=true\ntape=false\n"));
        }
        {
            const TForm1 form(m_settings.Path(), preferences);
            QVERIFY(form.IsBitsPanelOpen());
            QCOMPARE(form.height(), 241 + form.findChild<BitsPanel*>()->height());
        }
        Windows windows(m_settings.Path());
        QVERIFY(windows.form1->IsBitsPanelOpen());
        windows.TypeKey(Qt::Key_F8);
        QCOMPARE(ReadBytes(preferences), QByteArray("[panels]\nbits=false\ntape=false\n"));
        windows.Close();
        Windows closed(m_settings.Path());
        QVERIFY(PanelOf(closed) == nullptr);
        QCOMPARE(closed.form1->size(), kDesignedClientSize);
    }

    // Two windows share the file: each writes only what it changed, nothing at its end, and
    // keeps the keys and lines of others (the tape's key among them).
    void TwoWindowsShareTheFile() {
        const QString preferences = ui_test::PreferencesPathBeside(m_settings.Path());
        WriteBytes(preferences, "; mine\n[panels]\ntape=true\n[later]\nkey=1\n");
        Windows one(m_settings.Path());
        const TForm1 other(m_settings.Path(), preferences);
        QVERIFY(!other.IsBitsPanelOpen());
        one.TypeKey(Qt::Key_F8);
        const QByteArray saved = "; mine\n[panels]\ntape=true\nbits=true\n[later]\nkey=1\n";
        QCOMPARE(ReadBytes(preferences), saved);
        one.Close();
        QCOMPARE(ReadBytes(preferences), saved);
        // The other window, which never opened it, ends without a word.
        QVERIFY(!other.IsBitsPanelOpen());
    }

    // A damaged file starts the window with the panel closed; opening it writes the key and
    // keeps every other line.
    void DamagedFile() {
        const QString preferences = ui_test::PreferencesPathBeside(m_settings.Path());
        const char bytes[] = "\x00\xff\xfe junk\n[panels\nbits=maybe\n[panels]\nbits=??\n";
        const QByteArray damaged(bytes, sizeof bytes - 1);
        WriteBytes(preferences, damaged);
        Windows windows(m_settings.Path());
        QVERIFY(PanelOf(windows) == nullptr);
        QCOMPARE(windows.form1->size(), kDesignedClientSize);
        windows.TypeKey(Qt::Key_F8);
        QVERIFY(windows.form1->IsBitsPanelOpen());
        QByteArray expected = damaged;
        expected.replace("bits=??", "bits=true");
        QCOMPARE(ReadBytes(preferences), expected);
    }

    // A place that the save may not use (a folder that other users can write) keeps the panel
    // working and is said once on standard error.
    void RefusedPlaceIsSaidOnce() {
        const QString folder = m_settings.FilePath(QStringLiteral("open"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(chmod(QFile::encodeName(folder).constData(), 0777) == 0);
        const QString preferences = folder + QStringLiteral("/tavolin.ini");
        ui_test::StandardErrorCapture errors;
        {
            TForm1 form(m_settings.Path(), preferences);
            form.SetBitsPanelOpen(true);
            QVERIFY(form.IsBitsPanelOpen());
            form.SetBitsPanelOpen(false);
            form.SetBitsPanelOpen(true);
        }
        const QByteArray said = errors.Text();
        QCOMPARE(said, "tavolin: the preferences are not saved: " + QFile::encodeName(folder) +
                           " is a folder that other users can write\n");
        QVERIFY(!QFile::exists(preferences));
    }

    void PanelPlaces_data() {
        QTest::addColumn<QSize>("bits"); // empty: closed
        QTest::addColumn<QSize>("tape");
        QTest::addColumn<QRect>("bitsPlace");
        QTest::addColumn<QRect>("tapePlace");
        QTest::addColumn<QSize>("window");
        // clang-format off
        QTest::newRow("none") << QSize() << QSize() << QRect() << QRect() << QSize(377, 241);
        QTest::newRow("bits") << QSize(376, 187) << QSize() << QRect(0, 241, 376, 187) << QRect() << QSize(377, 428);
        QTest::newRow("wide bits") << QSize(500, 100) << QSize() << QRect(0, 241, 500, 100) << QRect() << QSize(500, 341);
        QTest::newRow("tape") << QSize() << QSize(200, 100) << QRect() << QRect(377, 0, 200, 241) << QSize(577, 241);
        QTest::newRow("tall tape") << QSize() << QSize(200, 300) << QRect() << QRect(377, 0, 200, 300) << QSize(577, 300);
        QTest::newRow("both") << QSize(376, 187) << QSize(200, 100) << QRect(0, 241, 376, 187) << QRect(377, 0, 200, 428) << QSize(577, 428);
        QTest::newRow("both, wide bits") << QSize(500, 100) << QSize(200, 100) << QRect(0, 241, 500, 100) << QRect(500, 0, 200, 341) << QSize(700, 341);
        // clang-format on
    }

    // The one place that works out the window from the panels open: the bits below the
    // designed part, the tape to the right of both.
    void PanelPlaces() {
        QFETCH(QSize, bits);
        QFETCH(QSize, tape);
        QFETCH(QRect, bitsPlace);
        QFETCH(QRect, tapePlace);
        QFETCH(QSize, window);
        const auto open = [](QSize size) {
            return size.isValid() ? std::optional(size) : std::nullopt;
        };
        const ::PanelPlaces places = PlacePanels(open(bits), open(tape));
        QCOMPARE(places.bits, bitsPlace);
        QCOMPARE(places.tape, tapePlace);
        QCOMPARE(places.window, window);
    }

private:
    ui_test::SettingsFolder m_settings;
};

int RunBitsPanelWindowTests(int argc, char** argv) {
    BitsPanelWindowTest test;
    return ui_test::RunTests(test, argc, argv);
}

#include "BitsPanelWindowTest.moc"
