// The bits panel on its own: a click on the cell drawn for a bit names that bit in every word,
// the keyboard's bit cursor, the readings, the cells as assistive technology reads them, the
// keyboard focus left where it was, and the buttons.
#include "BitsPanel.h"
#include "RunTests.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>

using ui_test::CaptionLanguage;

namespace {

// A window holding the panel after a line edit (the Tab chain's stop before the bits), that
// keeps the keyboard itself as the main window does and records the keys that reach it.
class Host : public QWidget {
public:
    Host() {
        setFocusPolicy(Qt::ClickFocus);
        edit = new QLineEdit(this);
        edit->setGeometry(0, 0, 60, 20);
        panel = new BitsPanel(this);
        panel->move(0, 24);
    }

    // Shows a word and the host at the panel's size, active, the host with the keyboard.
    void Show(int32_t widthMode, bool signBit, std::optional<WordBits> pattern) {
        panel->ShowWord(WordFormat(widthMode), signBit, pattern);
        panel->adjustSize();
        resize(panel->width(), panel->y() + panel->height());
        show();
        QApplication::setActiveWindow(this);
        QVERIFY(QTest::qWaitForWindowActive(this));
        setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    std::vector<int> keys; // the keys that reached the window, modifiers aside

    QLineEdit* edit;
    BitsPanel* panel;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Control && event->key() != Qt::Key_Shift)
            keys.push_back(event->key());
    }
};

QAccessibleInterface* GridInterface(BitGrid* grid) {
    return QAccessible::queryAccessibleInterface(grid);
}

// The cell of bit n as assistive technology finds it: the child named "bit n, ...".
QAccessibleInterface* CellOf(BitGrid* grid, int bit) {
    QAccessibleInterface* accessible = GridInterface(grid);
    const QString prefix = QStringLiteral("bit %1, ").arg(bit);
    const QString japanese = QStringLiteral("ビット %1、").arg(bit);
    for (int i = 0; i < accessible->childCount(); ++i) {
        QAccessibleInterface* cell = accessible->child(i);
        const QString name = cell->text(QAccessible::Name);
        if (name.startsWith(prefix) || name.startsWith(japanese))
            return cell;
    }
    return nullptr;
}

// The cell's rectangle in the grid's coordinates.
QRect LocalRect(BitGrid* grid, QAccessibleInterface* cell) {
    const QRect global = cell->rect();
    return QRect(grid->mapFromGlobal(global.topLeft()), global.size());
}

// The smallest rectangle that holds every pixel in which two images of one size differ.
QRect Difference(const QImage& a, const QImage& b) {
    QRect changed;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
        }
    }
    return changed;
}

WordBits Bit(int n) { return WordBits{1} << n; }

} // namespace

class BitsPanelTest : public QObject {
    Q_OBJECT

private slots:
    void ClickOnTheDrawnBit_data() {
        QTest::addColumn<int>("widthMode");
        QTest::addColumn<int>("bit");
        // clang-format off
        QTest::newRow("8-bit lowest") << 0 << 0;
        QTest::newRow("8-bit 4") << 0 << 4;
        QTest::newRow("8-bit top") << 0 << 7;
        QTest::newRow("16-bit 3") << 1 << 3;
        QTest::newRow("16-bit 8") << 1 << 8;
        QTest::newRow("16-bit top") << 1 << 15;
        QTest::newRow("32-bit 7") << 2 << 7;
        QTest::newRow("32-bit 24") << 2 << 24;
        QTest::newRow("32-bit top") << 2 << 31;
        QTest::newRow("64-bit 31") << 3 << 31;
        QTest::newRow("64-bit 32") << 3 << 32;
        QTest::newRow("64-bit top") << 3 << 63;
        QTest::newRow("128-bit lowest") << 4 << 0;
        QTest::newRow("128-bit 32") << 4 << 32;
        QTest::newRow("128-bit 95") << 4 << 95;
        QTest::newRow("128-bit 96") << 4 << 96;
        QTest::newRow("128-bit top") << 4 << 127;
        QTest::newRow("4:4 lowest fraction bit") << 5 << 0;
        QTest::newRow("4:4 highest fraction bit") << 5 << 15;
        QTest::newRow("4:4 lowest integer bit") << 5 << 16;
        QTest::newRow("4:4 top") << 5 << 31;
        // clang-format on
    }

    // The pixels that change when bit n changes lie in one cell at least 10 by 14 pixels, the
    // one that assistive technology names bit n; a click there sends bit n.
    void ClickOnTheDrawnBit() {
        QFETCH(int, widthMode);
        QFETCH(int, bit);
        Host host;
        const WordBits pattern = 0x5A;
        host.Show(widthMode, false, pattern);
        BitGrid* grid = host.panel->Grid();
        const QImage before = grid->grab().toImage();
        host.panel->ShowWord(WordFormat(widthMode), false, pattern ^ Bit(bit));
        const QImage after = grid->grab().toImage();
        const QRect drawn = Difference(before, after);
        QVERIFY(!drawn.isEmpty());
        QAccessibleInterface* cell = CellOf(grid, bit);
        QVERIFY(cell != nullptr);
        const QRect named = LocalRect(grid, cell);
        QVERIFY2(named.contains(drawn), qPrintable(QStringLiteral("drawn %1,%2 %3x%4")
                                                       .arg(drawn.x())
                                                       .arg(drawn.y())
                                                       .arg(drawn.width())
                                                       .arg(drawn.height())));
        QVERIFY(named.width() >= 10 && named.height() >= 14);

        QSignalSpy clicks(host.panel, &BitsPanel::BitClicked);
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, drawn.center());
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).toInt(), bit);
    }

    // The cells' places: most significant first, a row of 32, the rows' cells one above the
    // other, a gap between nibbles and a wider one between bytes, nothing sent for a click
    // between cells.
    void CellsInRows() {
        Host host;
        host.Show(4, false, WordBits{0});
        BitGrid* grid = host.panel->Grid();
        const auto rectOf = [grid](int bit) { return LocalRect(grid, CellOf(grid, bit)); };
        for (int bit = 0; bit < 128; ++bit) {
            const QRect cell = rectOf(bit);
            if (bit % 32 != 31) {
                const QRect higher = rectOf(bit + 1);
                QCOMPARE(higher.top(), cell.top());
                const int gap = cell.left() - higher.right() - 1;
                if (bit % 8 == 7)
                    QVERIFY(gap > 4); // a byte
                else if (bit % 4 == 3)
                    QVERIFY(gap >= 2 && gap <= 4); // a nibble
                else
                    QCOMPARE(gap, 0);
            }
            if (bit >= 32) {
                const QRect below = rectOf(bit - 32);
                QCOMPARE(below.left(), cell.left());
                QVERIFY(below.top() > cell.bottom());
            }
        }
        QSignalSpy clicks(host.panel, &BitsPanel::BitClicked);
        const QRect nibbleEnd = rectOf(4);
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier,
                          QPoint(nibbleEnd.right() + 1, nibbleEnd.center().y()));
        QCOMPARE(clicks.count(), 0);
    }

    // Tab reaches the bits from the stop before them and Shift+Tab leaves them; the arrow keys
    // move the cursor (left to the higher bits, up and down by a row of 32, stopping at the
    // ends), Space flips the bit under it, and every other key goes on to the window.
    void Keyboard() {
        Host host;
        host.Show(4, false, WordBits{0});
        BitGrid* grid = host.panel->Grid();
        host.edit->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(host.edit, Qt::Key_Tab);
        QVERIFY(grid->hasFocus());
        QSignalSpy clicks(host.panel, &BitsPanel::BitClicked);
        const auto flipAfter = [&](std::initializer_list<Qt::Key> moves) {
            for (const Qt::Key key : moves)
                QTest::keyClick(grid, key);
            QTest::keyClick(grid, Qt::Key_Space);
            return clicks.isEmpty() ? -1 : clicks.takeLast().at(0).toInt();
        };
        QCOMPARE(flipAfter({}), 0);
        QCOMPARE(flipAfter({Qt::Key_Left, Qt::Key_Left, Qt::Key_Left}), 3);
        QCOMPARE(flipAfter({Qt::Key_Up}), 35);
        QCOMPARE(flipAfter({Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}), 99); // the top row stops it
        QCOMPARE(flipAfter({Qt::Key_Down}), 67);
        QCOMPARE(flipAfter({Qt::Key_Right, Qt::Key_Right}), 65);
        QCOMPARE(flipAfter(std::initializer_list<Qt::Key>(
                     {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right})),
                 0); // bit 1, then 0, where it stops
        QVERIFY(host.keys.empty());

        // The cursor stays within a narrower word.
        host.panel->ShowWord(WordFormat(0), false, WordBits{0});
        QCOMPARE(flipAfter({Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left,
                            Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Up}),
                 7);

        for (const Qt::Key key : {Qt::Key_5, Qt::Key_A, Qt::Key_Return, Qt::Key_Escape,
                                  Qt::Key_Backspace, Qt::Key_Plus})
            QTest::keyClick(grid, key);
        QTest::keyClick(grid, Qt::Key_Left, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(host.keys,
                 (std::vector<int>{Qt::Key_5, Qt::Key_A, Qt::Key_Return, Qt::Key_Escape,
                                   Qt::Key_Backspace, Qt::Key_Plus, Qt::Key_Left, Qt::Key_Space}));
        QVERIFY(clicks.isEmpty());

        // While "Error" shows there is no bit: the arrows and Space go on too.
        host.keys.clear();
        host.panel->ShowWord(WordFormat(0), false, std::nullopt);
        QTest::keyClick(grid, Qt::Key_Left);
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(host.keys, (std::vector<int>{Qt::Key_Left, Qt::Key_Space}));
        QVERIFY(clicks.isEmpty());

        QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(host.edit->hasFocus());
    }

    // A click flips a bit and leaves the keyboard where it was: with the window, or with the
    // bits when Tab took it there. The buttons take it neither.
    void ClickKeepsTheFocus() {
        Host host;
        host.Show(2, false, WordBits{0});
        BitGrid* grid = host.panel->Grid();
        QSignalSpy clicks(host.panel, &BitsPanel::BitClicked);
        const QPoint cell = LocalRect(grid, CellOf(grid, 9)).center();
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, cell);
        QCOMPARE(clicks.count(), 1);
        QVERIFY(host.hasFocus());
        QTest::mouseClick(host.panel->findChild<QPushButton*>("PanelXor"), Qt::LeftButton);
        QTest::mouseClick(host.panel->findChild<QPushButton*>("PanelFromFloat"), Qt::LeftButton);
        QVERIFY(host.hasFocus());

        grid->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, cell);
        QCOMPARE(clicks.count(), 2);
        QVERIFY(grid->hasFocus());
        // The cursor went to the clicked bit.
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(clicks.count(), 3);
        QCOMPARE(clicks.at(2).at(0).toInt(), 9);
    }

    void Readings_data() {
        QTest::addColumn<int>("widthMode");
        QTest::addColumn<bool>("signBit");
        QTest::addColumn<QString>("pattern"); // hexadecimal; empty while "Error" shows
        QTest::addColumn<QString>("head");
        QTest::addColumn<QStringList>("readings"); // signed, unsigned, octal, float
        QTest::addColumn<bool>("hasFloat");
        // clang-format off
        QTest::newRow("8-bit") << 0 << false << "A5" << "8-bit unsigned"
                               << QStringList{"-91", "165", "245", ""} << false;
        QTest::newRow("16-bit signed") << 1 << true << "3300" << "16-bit signed"
                                       << QStringList{"13056", "13056", "31400", "0.2188"} << true;
        QTest::newRow("32-bit") << 2 << false << "40066666" << "32-bit unsigned"
                                << QStringList{"1074161254", "1074161254", "10001463146", "2.1"}
                                << true;
        QTest::newRow("64-bit") << 3 << false << "C3E0000000000000" << "64-bit unsigned"
                                << QStringList{"-4332462841530417152", "14114281232179134464",
                                               "1417400000000000000000", "-9.223372036854776e+18"}
                                << true;
        QTest::newRow("128-bit") << 4 << true << "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"
                                 << "128-bit signed"
                                 << QStringList{"-1", "340282366920938463463374607431768211455",
                                                "3777777777777777777777777777777777777777777", ""}
                                 << false;
        QTest::newRow("4:4") << 5 << true << "FFFE8000" << "4:4 signed"
                             << QStringList{"-1.5", "65534.5", "37777500000", ""} << false;
        QTest::newRow("Error") << 2 << false << "" << "32-bit unsigned"
                               << QStringList{"", "", "", ""} << true;
        // clang-format on
    }

    // The English head and readings, as lines of text that can be selected; the float line
    // only in the 16-, 32- and 64-bit words; nothing but the head while "Error" shows.
    void Readings() {
        QFETCH(int, widthMode);
        QFETCH(bool, signBit);
        QFETCH(QString, pattern);
        QFETCH(QString, head);
        QFETCH(QStringList, readings);
        QFETCH(bool, hasFloat);
        const CaptionLanguage language(ui_test::English());
        QVERIFY(language.IsEnglish());
        std::optional<WordBits> word;
        if (!pattern.isEmpty()) {
            word = 0;
            for (const QChar digit : pattern)
                *word = *word << 4 | static_cast<WordBits>(QString(digit).toUInt(nullptr, 16));
        }
        Host host;
        host.Show(widthMode, signBit, word);
        QCOMPARE(host.panel->findChild<QLabel*>("PanelFormat")->text(), head);
        const char* names[] = {"SignedReading", "UnsignedReading", "OctalReading", "FloatReading"};
        for (int i = 0; i < 4; ++i) {
            auto* line = host.panel->findChild<QLabel*>(names[i]);
            QVERIFY(line != nullptr);
            QCOMPARE(line->text(), readings[i]);
            QVERIFY(line->textInteractionFlags() & Qt::TextSelectableByMouse);
            QCOMPARE(line->isVisible(), i < 3 || hasFloat);
        }
        const int kBits[] = {8, 16, 32, 64, 128, 32};
        QCOMPARE(host.panel->Grid()->BitCount(), word ? kBits[widthMode] : 0);
        QVERIFY(!host.panel->findChild<QLabel*>("PanelNoWord")->isVisible());
    }

    // The floating format has no word: a message instead of the bits and readings, and only
    // the buttons of the operations that work there.
    void FloatingFormat() {
        Host host;
        host.Show(6, false, WordBits{5});
        QVERIFY(host.panel->findChild<QLabel*>("PanelNoWord")->isVisible());
        QVERIFY(host.panel->findChild<QLabel*>("PanelNoWord")->text().contains("Ctrl+,"));
        QVERIFY(!host.panel->Grid()->isVisible());
        QVERIFY(!host.panel->findChild<QLabel*>("SignedReading")->isVisible());
        QStringList shown;
        for (QPushButton* button : host.panel->findChildren<QPushButton*>()) {
            if (button->isVisible())
                shown << button->objectName();
        }
        shown.sort();
        QCOMPARE(shown, (QStringList{"PanelAnd", "PanelMod", "PanelNot", "PanelOr",
                                     "PanelShiftLeft", "PanelShiftRight", "PanelXor"}));
        // Back to a word: every button again.
        host.panel->ShowWord(WordFormat(0), false, WordBits{0});
        for (QPushButton* button : host.panel->findChildren<QPushButton*>())
            QVERIFY(button->isVisible());
    }

    void Buttons_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        // The command of each button, as its key sends it.
        const struct {
            const char* name;
            char key;
        } kButtons[] = {
            {"PanelAnd", '&'},       {"PanelOr", '|'},         {"PanelXor", 'x'}, {"PanelNot", '~'},
            {"PanelShiftLeft", '<'}, {"PanelShiftRight", '>'}, {"PanelMod", '%'},
        };
        for (const auto& button : kButtons)
            QTest::newRow(button.name) << button.name << static_cast<int>(*MapKey(button.key));
        // Those whose keys come with the operations of their own issue.
        QTest::newRow("PanelRotateLeft") << "PanelRotateLeft" << 33;
        QTest::newRow("PanelRotateRight") << "PanelRotateRight" << 34;
        QTest::newRow("PanelBitCount") << "PanelBitCount" << 35;
        QTest::newRow("PanelLeadingZeros") << "PanelLeadingZeros" << 36;
        QTest::newRow("PanelTrailingZeros") << "PanelTrailingZeros" << 37;
        QTest::newRow("PanelByteSwap") << "PanelByteSwap" << 38;
        QTest::newRow("PanelBitReverse") << "PanelBitReverse" << 39;
    }

    void Buttons() {
        QFETCH(QString, name);
        QFETCH(int, code);
        Host host;
        host.Show(0, false, WordBits{0});
        auto* button = host.panel->findChild<QPushButton*>(name);
        QVERIFY(button != nullptr);
        QSignalSpy operations(host.panel, &BitsPanel::OperationClicked);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(operations.count(), 1);
        QCOMPARE(operations.at(0).at(0).toInt(), code);
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(!button->accessibleName().isEmpty());
        QVERIFY(!button->toolTip().isEmpty());
    }

    // "From float" works in the 16-, 32- and 64-bit words only.
    void FromFloat() {
        Host host;
        host.Show(0, false, WordBits{0});
        auto* fromFloat = host.panel->findChild<QPushButton*>("PanelFromFloat");
        QSignalSpy pressed(host.panel, &BitsPanel::FromFloatClicked);
        for (int widthMode = 0; widthMode < 6; ++widthMode) {
            host.panel->ShowWord(WordFormat(widthMode), false, WordBits{0});
            const bool isFloat = widthMode >= 1 && widthMode <= 3;
            QCOMPARE(fromFloat->isEnabled(), isFloat);
            QTest::mouseClick(fromFloat, Qt::LeftButton);
        }
        QCOMPARE(pressed.count(), 3);
    }

    void AccessibleCells_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("bit12");
        QTest::addColumn<QString>("bit15");
        QTest::newRow("English") << true << "bit 12, 1"
                                 << "bit 15, 0";
        QTest::newRow("Japanese") << false << "ビット 12、1"
                                  << "ビット 15、0";
    }

    // Each cell is a check box named by its bit and value, in the order drawn; its toggle
    // flips the bit; the cell under the cursor has the focus while the bits have it.
    void AccessibleCells() {
        QFETCH(bool, english);
        QFETCH(QString, bit12);
        QFETCH(QString, bit15);
        const CaptionLanguage language(ui_test::CaptionLocale(english));
        QCOMPARE(language.IsEnglish(), english);
        Host host;
        host.Show(1, false, WordBits{0x1000});
        BitGrid* grid = host.panel->Grid();
        QAccessibleInterface* accessible = GridInterface(grid);
        QCOMPARE(accessible->childCount(), 16);
        QAccessibleInterface* top = accessible->child(0);
        QCOMPARE(top->text(QAccessible::Name), bit15);
        QAccessibleInterface* twelve = accessible->child(3);
        QCOMPARE(twelve->text(QAccessible::Name), bit12);
        QCOMPARE(twelve->role(), QAccessible::CheckBox);
        QVERIFY(twelve->state().checked);
        QVERIFY(!top->state().checked);
        QCOMPARE(accessible->indexOfChild(twelve), 3);
        QCOMPARE(twelve->parent(), accessible);
        const QRect cell = twelve->rect();
        QCOMPARE(accessible->childAt(cell.center().x(), cell.center().y()), twelve);

        QSignalSpy clicks(host.panel, &BitsPanel::BitClicked);
        QAccessibleActionInterface* action = twelve->actionInterface();
        QVERIFY(action != nullptr);
        QVERIFY(action->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        action->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).toInt(), 12);

        QVERIFY(accessible->focusChild() == nullptr);
        grid->setFocus(Qt::TabFocusReason);
        QCOMPARE(accessible->focusChild(), twelve); // the click moved the cursor
        QVERIFY(twelve->state().focused);

        // A narrower word has fewer cells, named after their own bits.
        host.panel->ShowWord(WordFormat(0), false, WordBits{0x80});
        QCOMPARE(accessible->childCount(), 8);
        QCOMPARE(accessible->child(0)->text(QAccessible::Name),
                 english ? QStringLiteral("bit 7, 1") : QStringLiteral("ビット 7、1"));
        host.panel->ShowWord(WordFormat(0), false, std::nullopt);
        QCOMPARE(accessible->childCount(), 0);
    }

    // The cells take the palette's colours: a 0 on the entry fields' base, a 1 on another
    // colour, also in a dark palette.
    void CellsFollowThePalette() {
        const QPalette before = QApplication::palette();
        QPalette dark = before;
        dark.setColor(QPalette::Base, QColor(30, 30, 40));
        dark.setColor(QPalette::Text, QColor(220, 220, 200));
        dark.setColor(QPalette::Window, QColor(50, 50, 50));
        dark.setColor(QPalette::Highlight, QColor(40, 120, 200));
        for (const QPalette& palette : {before, dark}) {
            QApplication::setPalette(palette);
            Host host;
            host.Show(0, false, WordBits{0x01});
            BitGrid* grid = host.panel->Grid();
            const QImage image = grid->grab().toImage();
            const QRect zero = LocalRect(grid, CellOf(grid, 1));
            const QRect one = LocalRect(grid, CellOf(grid, 0));
            const QColor base = palette.color(QPalette::Base);
            QCOMPARE(QColor(image.pixel(zero.topLeft() + QPoint(1, 1))), base);
            QVERIFY(QColor(image.pixel(one.topLeft() + QPoint(1, 1))) != base);
        }
        QApplication::setPalette(before);
    }
};

int RunBitsPanelTests(int argc, char** argv) {
    BitsPanelTest test;
    return ui_test::RunTests(test, argc, argv);
}

#include "BitsPanelTest.moc"
