// The tape panel on its own: the entries in their order with both radices where they are drawn,
// the newest in view, 1,000 entries and the changes of a full tape, a click and Enter giving the
// entry that ReuseTapeEntry counts, Esc, the keys that go on to the window, the focus left with
// the window, the context menu, what assistive technology reads, and the palette.
#include "RunTests.h"
#include "TapePanel.h"
#include "TapeText.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>

#include <map>

using ui_test::CaptionLanguage;

namespace {

// A window holding the panel after a line edit (the Tab chain's stop before the list), that
// keeps the keyboard itself as the main window does, takes it back when the panel gives it, and
// records the keys that reach it.
class Host : public QWidget {
public:
    Host() {
        setFocusPolicy(Qt::ClickFocus);
        edit = new QLineEdit(this);
        edit->setGeometry(0, 0, 60, 20);
        panel = new TapePanel(this);
        panel->move(0, 24);
        panel->resize(panel->sizeHint());
        resize(panel->width(), panel->y() + panel->height());
        QObject::connect(panel, &TapePanel::FocusReturned, this,
                         [this] { setFocus(Qt::OtherFocusReason); });
    }

    // Shows the tape and the host, active, the host with the keyboard.
    void Show(const Tape& tape) {
        panel->ShowTape(tape);
        show();
        QApplication::setActiveWindow(this);
        QVERIFY(QTest::qWaitForWindowActive(this));
        setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    TapeList* List() const { return panel->List(); }
    QRect RowRect(int row) const { return List()->visualRect(List()->model()->index(row, 0)); }
    void ClickRow(int row) const {
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          RowRect(row).center());
    }

    std::vector<int> keys; // the keys that reached the window, modifiers aside

    QLineEdit* edit;
    TapePanel* panel;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Control && event->key() != Qt::Key_Shift)
            keys.push_back(event->key());
    }
};

// Presses keys by the window's key mapping on the calculator; 'H' and 'D' switch the radix.
void Type(Calculator& calculator, const char* keys) {
    for (const char* key = keys; *key != '\0'; ++key) {
        if (*key == 'H' || *key == 'D') {
            calculator.ExecuteCommand(*key == 'H' ? Command::HexInput : Command::DecimalInput);
            continue;
        }
        const std::optional<CommandCode> code = MapKey(*key);
        QVERIFY(code.has_value());
        calculator.ExecuteCommand(*code);
    }
}

// An entry read from its file line.
TapeEntry EntryOf(const std::string& line) {
    std::string reason;
    const std::optional<TapeEntry> entry = ParseTapeFileLine(line, reason);
    if (!entry)
        qWarning("%s: %s", line.c_str(), reason.c_str());
    return entry.value_or(TapeEntry{});
}

// "n + 1 = n+1 | hex" in decimal, floating.
TapeEntry Numbered(int n) {
    const int sum = n + 1;
    std::string digits = std::to_string(sum);
    const size_t exponent = digits.size() - 1;
    while (digits.back() == '0')
        digits.pop_back();
    return EntryOf("6 0 0 0 10 10:+:" + digits + ':' + std::to_string(exponent) + ' ' +
                   std::to_string(n) + " + 1 = " + std::to_string(sum) + " | " +
                   QString::number(sum, 16).toUpper().toStdString());
}

QString DisplayText(const TapePanel* panel, int row) {
    const QAbstractItemModel* model = panel->List()->model();
    return model->data(model->index(row, 0), Qt::DisplayRole).toString();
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

QImage ViewportImage(const Host& host) { return host.List()->viewport()->grab().toImage(); }

QString RectText(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

} // namespace

class TapePanelTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QCoreApplication::processEvents();
    }

    // What the calculator records, in the order recorded: each row its entry's line.
    void EntriesInOrder() {
        HeadlessView view;
        Calculator calculator(view);
        calculator.Start(Settings{6, 0, 0, 0, 10});
        Type(calculator, "12+3=10+HA=DHFF*2=D7/2=");
        const Tape& tape = calculator.RecordedTape();
        Host host;
        host.Show(tape);
        QCOMPARE(host.panel->EntryCount(), 4);
        const QStringList expected = {"12 + 3 = 15 | F", "10 + A = 20 | 14", "FF * 2 = 510 | 1FE",
                                      "7 / 2 = 3.5 | 3.8"};
        for (int row = 0; row < 4; ++row) {
            QCOMPARE(DisplayText(host.panel, row), expected[row]);
            QCOMPARE(DisplayText(host.panel, row),
                     QString::fromStdString(TapeCopyLine(tape.At(static_cast<size_t>(row)))));
            if (row > 0) {
                QCOMPARE(host.RowRect(row).top(), host.RowRect(row - 1).bottom() + 1);
                QCOMPARE(host.RowRect(row).size(), host.RowRect(0).size());
            }
        }
        // Every row fits the list's width: nothing drawn off its right edge.
        QCOMPARE(host.RowRect(0).width(), host.List()->viewport()->width());
    }

    void PartsWhereDrawn_data() {
        QTest::addColumn<QString>("changed"); // the line of the entry that differs
        QTest::addColumn<int>("line");        // 0 the calculation, 1 decimal, 2 hexadecimal
        QTest::addColumn<bool>("right");      // drawn at the right of its line
        QTest::newRow("calculation") << "6 0 0 0 10 10:+:15:1 12 + 4 = 15 | F" << 0 << false;
        QTest::newRow("format") << "2 0 0 0 10 10:+:15:1 12 + 3 = 15 | F" << 0 << true;
        QTest::newRow("decimal row") << "6 0 0 0 10 10:+:15:1 12 + 3 = 16 | F" << 1 << true;
        QTest::newRow("hexadecimal row") << "6 0 0 0 10 10:+:15:1 12 + 3 = 15 | E" << 2 << true;
        QTest::newRow("input radix") << "6 0 0 0 16 10:+:15:1 12 + 3 = 15 | F" << -1 << false;
    }

    // Each part of an entry is drawn in its own place: the pixels that change with it lie in its
    // line of the entry's row, the calculation at the left, the format and the two results at
    // the right; the input radix moves the mark from the decimal line to the hexadecimal one.
    void PartsWhereDrawn() {
        QFETCH(QString, changed);
        QFETCH(int, line);
        QFETCH(bool, right);
        Tape tape;
        tape.Append(EntryOf("6 0 0 0 10 10:+:15:1 12 + 3 = 15 | F"));
        Host host;
        host.Show(tape);
        const QImage before = ViewportImage(host);
        Tape other;
        other.Append(EntryOf(changed.toStdString()));
        host.panel->ShowTape(other);
        const QImage after = ViewportImage(host);
        const QRect drawn = Difference(before, after);
        QVERIFY(!drawn.isEmpty());
        const QRect row = host.RowRect(0);
        QVERIFY2(row.contains(drawn), qPrintable(RectText(drawn)));
        const int third = row.height() / 3;
        if (line < 0) {
            // The marks at the left of both result lines, nothing else.
            QVERIFY2(drawn.top() >= row.top() + third && drawn.right() < row.left() + 20,
                     qPrintable(RectText(drawn)));
            return;
        }
        const int top = row.top() + line * third;
        QVERIFY2(drawn.top() >= top - 1 && drawn.bottom() <= top + third + 1,
                 qPrintable(RectText(drawn)));
        if (right)
            QVERIFY2(drawn.left() > row.center().x(), qPrintable(RectText(drawn)));
        else
            QVERIFY2(drawn.right() < row.center().x(), qPrintable(RectText(drawn)));
    }

    // 1,000 entries: all there, in order, the newest in view at the bottom. A new entry on the
    // full tape drops the oldest row and adds the newest, the rows between kept (an index on one
    // follows it); Clear empties the list, and a tape read anew replaces every row.
    void AThousandEntries() {
        Tape tape;
        for (int n = 0; n < 1000; ++n)
            tape.Append(Numbered(n));
        Host host;
        host.Show(tape);
        QCOMPARE(host.panel->EntryCount(), 1000);
        QCOMPARE(DisplayText(host.panel, 0), QStringLiteral("0 + 1 = 1 | 1"));
        QCOMPARE(DisplayText(host.panel, 999), QStringLiteral("999 + 1 = 1000 | 3E8"));
        const QRect viewport = host.List()->viewport()->rect();
        QVERIFY(viewport.contains(host.RowRect(999)));
        QVERIFY(!viewport.intersects(host.RowRect(990)));

        const QAbstractItemModel* model = host.List()->model();
        const QPersistentModelIndex middle = model->index(500, 0);
        tape.Append(Numbered(1000));
        host.panel->ShowTape(tape);
        QCOMPARE(host.panel->EntryCount(), 1000);
        QCOMPARE(middle.row(), 499);
        QCOMPARE(middle.data().toString(), QStringLiteral("500 + 1 = 501 | 1F5"));
        QCOMPARE(DisplayText(host.panel, 0), QStringLiteral("1 + 1 = 2 | 2"));
        QCOMPARE(DisplayText(host.panel, 999), QStringLiteral("1000 + 1 = 1001 | 3E9"));
        QVERIFY(viewport.contains(host.RowRect(999)));

        // Three more at once, as after a read of another window's entries appended.
        for (int n = 1001; n <= 1003; ++n)
            tape.Append(Numbered(n));
        host.panel->ShowTape(tape);
        QCOMPARE(middle.row(), 496);
        QCOMPARE(DisplayText(host.panel, 999), QStringLiteral("1003 + 1 = 1004 | 3EC"));

        tape.Clear();
        host.panel->ShowTape(tape);
        QCOMPARE(host.panel->EntryCount(), 0);
        QVERIFY(!middle.isValid());
        tape.Append(Numbered(7));
        host.panel->ShowTape(tape);
        QCOMPARE(host.panel->EntryCount(), 1);
        QCOMPARE(DisplayText(host.panel, 0), QStringLiteral("7 + 1 = 8 | 8"));

        // The same numbers of entries on another tape: its own rows.
        Tape other;
        other.Append(Numbered(40));
        other.Append(Numbered(41));
        host.panel->ShowTape(other);
        QCOMPARE(host.panel->EntryCount(), 2);
        QCOMPARE(DisplayText(host.panel, 0), QStringLiteral("40 + 1 = 41 | 29"));
    }

    // A click on an entry reuses it, counted from the newest as ReuseTapeEntry counts, and leaves
    // the keyboard with the window; so does a click while the list has the focus.
    void ClickReusesAndKeepsTheFocus() {
        Tape tape;
        for (int n = 0; n < 3; ++n)
            tape.Append(Numbered(n));
        Host host;
        host.Show(tape);
        QSignalSpy chosen(host.panel, &TapePanel::EntryChosen);
        QSignalSpy returned(host.panel, &TapePanel::FocusReturned);
        for (int row = 0; row < 3; ++row) {
            host.ClickRow(row);
            QCOMPARE(chosen.count(), 1);
            QCOMPARE(chosen.takeFirst().at(0).toInt(), 3 - row);
            QVERIFY(host.hasFocus());
            QVERIFY(!host.List()->hasFocus());
        }
        QCOMPARE(returned.count(), 0); // the list never had the keyboard to give back
        host.List()->setFocus(Qt::TabFocusReason);
        host.ClickRow(1);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.takeFirst().at(0).toInt(), 2);
        QCOMPARE(returned.count(), 1);
        QVERIFY(host.hasFocus());
        // Another button than the left one reuses nothing.
        QTest::mouseClick(host.List()->viewport(), Qt::MiddleButton, Qt::NoModifier,
                          host.RowRect(0).center());
        QVERIFY(chosen.isEmpty());
    }

    // Tab reaches the list, which chooses the newest entry; the arrows choose another, Enter
    // reuses it and gives the keyboard back, Esc gives it back; every other key goes on.
    void Keyboard() {
        Tape tape;
        for (int n = 0; n < 20; ++n)
            tape.Append(Numbered(n));
        Host host;
        host.Show(tape);
        TapeList* list = host.List();
        host.edit->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(host.edit, Qt::Key_Tab);
        QVERIFY(list->hasFocus());
        QCOMPARE(list->currentIndex().row(), 19);
        QSignalSpy chosen(host.panel, &TapePanel::EntryChosen);
        QSignalSpy returned(host.panel, &TapePanel::FocusReturned);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.takeFirst().at(0).toInt(), 1);
        QCOMPARE(returned.count(), 1);
        QVERIFY(host.hasFocus());

        struct Move {
            std::vector<Qt::Key> keys;
            int newest; // the entry that Enter then reuses
        };
        const Move moves[] = {
            {{Qt::Key_Up, Qt::Key_Up}, 3},
            {{Qt::Key_Down}, 2},
            {{Qt::Key_Left, Qt::Key_Right}, 2}, // one column: they go nowhere
            {{Qt::Key_Home}, 20},
            {{Qt::Key_Up}, 20}, // the oldest stops it
            {{Qt::Key_End, Qt::Key_Down}, 1},
            {{Qt::Key_PageUp}, -1}, // some page up: more than one
        };
        for (const Move& move : moves) {
            list->setFocus(Qt::TabFocusReason); // the chosen entry stays chosen
            for (const Qt::Key key : move.keys)
                QTest::keyClick(list, key);
            QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
            QCOMPARE(chosen.count(), 1);
            const int newest = chosen.takeFirst().at(0).toInt();
            if (move.newest > 0)
                QCOMPARE(newest, move.newest);
            else
                QVERIFY(newest > 2);
        }
        QVERIFY(host.keys.empty());

        list->setFocus(Qt::TabFocusReason);
        returned.clear();
        QTest::keyClick(list, Qt::Key_Escape);
        QCOMPARE(returned.count(), 1);
        QVERIFY(host.hasFocus());
        QVERIFY(chosen.isEmpty());

        // Digits, letters, operators, Backspace, Delete, Space and keys with a modifier go on to
        // the window, nothing reused; Enter with Ctrl too.
        list->setFocus(Qt::TabFocusReason);
        for (const Qt::Key key : {Qt::Key_5, Qt::Key_A, Qt::Key_Plus, Qt::Key_Asterisk,
                                  Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Space, Qt::Key_F5})
            QTest::keyClick(list, key);
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(list, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(list, Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(host.keys, (std::vector<int>{Qt::Key_5, Qt::Key_A, Qt::Key_Plus, Qt::Key_Asterisk,
                                              Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Space,
                                              Qt::Key_F5, Qt::Key_C, Qt::Key_Return, Qt::Key_Up}));
        QVERIFY(chosen.isEmpty());
        QVERIFY(list->hasFocus());

        // An empty list has nothing to choose: the arrows and Enter go on too.
        host.keys.clear();
        Tape empty;
        host.panel->ShowTape(empty);
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(host.keys, (std::vector<int>{Qt::Key_Up, Qt::Key_Return}));
        QVERIFY(chosen.isEmpty());

        QTest::keyClick(list, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(host.edit->hasFocus());
    }

    void ContextMenu_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("copy");
        QTest::addColumn<QString>("clear");
        QTest::newRow("English") << true << "Copy tape"
                                 << "Clear tape";
        QTest::newRow("Japanese") << false << "テープをコピー"
                                  << "テープを消去";
    }

    // A right click opens the panel's own menu: "Copy tape" and "Clear tape", each sending its
    // request, both disabled while the tape is empty.
    void ContextMenu() {
        QFETCH(bool, english);
        QFETCH(QString, copy);
        QFETCH(QString, clear);
        const CaptionLanguage language(ui_test::CaptionLocale(english));
        QCOMPARE(language.IsEnglish(), english);
        Tape tape;
        tape.Append(Numbered(1));
        Host host;
        host.Show(tape);
        QSignalSpy copies(host.panel, &TapePanel::CopyTapeRequested);
        QSignalSpy clears(host.panel, &TapePanel::ClearTapeRequested);

        const QPoint at = host.RowRect(0).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at,
                                host.List()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(host.List()->viewport(), &click);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->objectName(), QStringLiteral("TapeMenu"));
        const QList<QAction*> items = menu->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->text(), copy);
        QCOMPARE(items[1]->text(), clear);
        QVERIFY(items[0]->isEnabled() && items[1]->isEnabled());
        items[0]->trigger();
        QCOMPARE(copies.count(), 1);
        QCOMPARE(clears.count(), 0);
        items[1]->trigger();
        QCOMPARE(clears.count(), 1);
        menu->close();

        Tape empty;
        host.panel->ShowTape(empty);
        host.panel->ShowContextMenu(host.mapToGlobal(QPoint(10, 40)));
        QCOMPARE(QApplication::activePopupWidget(), menu);
        QVERIFY(!items[0]->isEnabled() && !items[1]->isEnabled());
    }

    void AccessibleEntries_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("English")
            << true << "Tape"
            << QStringList{"12 plus 3 equals 15 decimal, F hexadecimal; floating, decimal input",
                           "FF times 2 minus 1 equals -3 decimal, FD hexadecimal; 8-bit signed, "
                           "hexadecimal input",
                           "1 shifted left by 4 equals 16 decimal, 10 hexadecimal; 16-bit "
                           "unsigned, hexadecimal input"};
        QTest::newRow("Japanese")
            << false << "テープ"
            << QStringList{"12 足す 3 は 10進 15、16進 F。浮動小数点、10進入力",
                           "FF 掛ける 2 引く 1 は 10進 -3、16進 FD。8ビット符号付き、16進入力",
                           "1 左シフト 4 は 10進 16、16進 10。16ビット符号なし、16進入力"};
    }

    // Assistive technology reads the list by its name and each entry as its calculation in words
    // and its result in both radices, with its format and input radix.
    void AccessibleEntries() {
        QFETCH(bool, english);
        QFETCH(QString, list);
        QFETCH(QStringList, entries);
        const CaptionLanguage language(ui_test::CaptionLocale(english));
        QCOMPARE(language.IsEnglish(), english);
        Tape tape;
        tape.Append(EntryOf("6 0 0 0 10 10:+:15:1 12 + 3 = 15 | F"));
        tape.Append(EntryOf("0 1 0 0 16 16:-:3:0 FF * 2 - 1 = -3 | FD"));
        tape.Append(EntryOf("1 0 0 0 16 16:+:1:1 1 << 4 = 16 | 10"));
        Host host;
        host.Show(tape);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(host.List());
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Name), list);
        QCOMPARE(accessible->role(), QAccessible::List);
        QCOMPARE(accessible->childCount(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(accessible->child(i)->text(QAccessible::Name), entries[i]);
    }

    // The rows take the palette's colours: an entry on the list's base, the text in the text
    // colour, also in a dark palette; the chosen entry in the highlight while the list has the
    // focus, and not otherwise.
    void EntriesFollowThePalette() {
        const QPalette before = QApplication::palette();
        QPalette dark = before;
        dark.setColor(QPalette::Base, QColor(30, 30, 40));
        dark.setColor(QPalette::Text, QColor(220, 220, 200));
        dark.setColor(QPalette::Window, QColor(50, 50, 50));
        dark.setColor(QPalette::Highlight, QColor(40, 120, 200));
        dark.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
        for (const QPalette& palette : {before, dark}) {
            QApplication::setPalette(palette);
            Tape tape;
            tape.Append(Numbered(887));
            Host host;
            host.Show(tape);
            const QRect row = host.RowRect(0);
            const auto colours = [&] {
                const QImage image = ViewportImage(host);
                std::map<QRgb, int> counts;
                for (int y = row.top(); y < row.bottom(); ++y) {
                    for (int x = row.left(); x <= row.right(); ++x)
                        ++counts[image.pixel(x, y)];
                }
                return counts;
            };
            const QRgb base = palette.color(QPalette::Base).rgb();
            const QRgb text = palette.color(QPalette::Text).rgb();
            std::map<QRgb, int> counts = colours();
            // Mostly base, with text drawn on it (anti-aliased text has some pixels of the
            // colour itself).
            QVERIFY(counts[base] > row.width() * row.height() / 2);
            QVERIFY(counts[text] > 0);
            host.List()->setFocus(Qt::TabFocusReason);
            counts = colours();
            QVERIFY(counts[palette.color(QPalette::Highlight).rgb()] >
                    row.width() * row.height() / 2);
            QVERIFY(counts[palette.color(QPalette::HighlightedText).rgb()] > 0);
        }
        QApplication::setPalette(before);
    }
};

int RunTapePanelTests(int argc, char** argv) {
    TapePanelTest test;
    return ui_test::RunTests(test, argc, argv);
}

#include "TapePanelTest.moc"
