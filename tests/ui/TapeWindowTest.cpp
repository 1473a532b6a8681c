// The tape in the main window: opened and closed by Ctrl+H and the context menu, the window's
// size following it beside the bits panel and the designed part unchanged; an entry per equals,
// shown and appended to the file at once; reuse by a click and by the keyboard; Copy tape and
// Clear tape; the file read at the first opening or the first entry and never before the window
// shows, the tape back after a restart, two windows sharing the file, the preference
// remembered, and damaged files.
#include "BitsPanel.h"
#include "FileSupport.h"
#include "PanelPlaces.h"
#include "RunTests.h"
#include "TapePanel.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

using ui_test::ReadBytes;
using ui_test::Windows;
using ui_test::WriteBytes;

namespace {

// The version line of the tape file and a few entries' lines, as the file holds them.
const QByteArray kHeader = "tavolin-tape 1\n";
const QByteArray kTwelvePlusThree = "6 0 0 0 10 10:+:15:1 12 + 3 = 15 | F\n";
const QByteArray kFourTimesFive = "6 0 0 0 10 10:+:2:1 4 * 5 = 20 | 14\n";
const QByteArray kSevenMinusNine = "6 0 0 0 10 10:-:2:0 7 - 9 = -2 | -2\n";

TapePanel* PanelOf(const Windows& windows) { return windows.form1->findChild<TapePanel*>(); }
TapePanel* PanelOf(const TForm1& form) { return form.findChild<TapePanel*>(); }

// What the panel shows, a line each ("12 + 3 = 15 | F"), oldest first.
QStringList Shown(const TapePanel* panel) {
    QStringList lines;
    const QAbstractItemModel* model = panel->List()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        lines << model->data(model->index(row, 0)).toString();
    return lines;
}

QRect RowRect(const TapePanel* panel, int row) {
    const TapeList* list = panel->List();
    return list->visualRect(list->model()->index(row, 0));
}

void ClickRow(const TapePanel* panel, int row) {
    QTest::mouseClick(panel->List()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      RowRect(panel, row).center());
}

void PressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = {}, bool autoRepeat = false) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text, autoRepeat);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text, autoRepeat);
    QApplication::sendEvent(target, &release);
}

// Ctrl+H where the keyboard is.
void CtrlH(const Windows& windows) {
    PressKey(windows.KeyTarget(), Qt::Key_H, Qt::ControlModifier, QStringLiteral("\x08"));
}

void Enter(const Windows& windows) { windows.TypeKey(Qt::Key_Return, QStringLiteral("\r")); }

void AllClear(const Windows& windows) { windows.Click("Button29"); }

// Makes the window the active one, so that the keys typed reach it.
void Activate(const Windows& windows) {
    QApplication::setActiveWindow(windows.form1.get());
    QTRY_VERIFY(QApplication::activeWindow() == windows.form1.get());
}

QMenu* OpenMenu(const Windows& windows) {
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(10, 10),
                            windows.form1->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(windows.form1.get(), &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}
QAction* Action(const QObject& owner, const char* name) {
    return owner.findChild<QAction*>(QString::fromLatin1(name));
}
void CloseMenus() {
    while (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
}

// The geometry of every control of the designed part, by name.
QMap<QString, QRect> DesignedPart(const TForm1& form) {
    QMap<QString, QRect> places;
    for (const QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<const BitsPanel*>(child) == nullptr &&
            qobject_cast<const TapePanel*>(child) == nullptr && !child->isWindow() &&
            !child->objectName().isEmpty())
            places.insert(child->objectName(), child->geometry());
    }
    return places;
}

// The tape as it asks to stand beside the window: its width, the design's height at least.
int TapeWidth(const TapePanel* panel) { return panel->sizeHint().width(); }

} // namespace

class TapeWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_settings.Clear(); }
    void cleanup() {
        CloseMenus();
        QCoreApplication::processEvents();
    }

    // Closed, the window is the design's and nothing of the tape is made or read; Ctrl+H opens
    // the tape to the right of the designed part, as tall as it, every designed control where it
    // was; Ctrl+H again gives the designed window back. Held down, it acts once.
    void CtrlHOpensAndCloses() {
        WriteBytes(TapePath(), kHeader + "damaged\n");
        ui_test::StandardErrorCapture errors;
        Windows windows(m_settings.Path());
        TForm1& form = *windows.form1;
        QCOMPARE(form.size(), kDesignedClientSize);
        QVERIFY(PanelOf(windows) == nullptr);
        const QMap<QString, QRect> designed = DesignedPart(form);
        QCOMPARE(designed.size(), 36);

        CtrlH(windows);
        TapePanel* panel = PanelOf(windows);
        QVERIFY(panel != nullptr);
        QVERIFY(panel->isVisible());
        QVERIFY(form.IsTapeOpen());
        QCOMPARE(panel->geometry(), QRect(377, 0, TapeWidth(panel), 241));
        QCOMPARE(form.size(), QSize(377 + TapeWidth(panel), 241));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(DesignedPart(form), designed);
        // The list lies inside the panel, its top at the rows' top.
        QCOMPARE(panel->List()->mapTo(&form, QPoint(0, 0)).y(), 8);
        QVERIFY(form.rect().contains(panel->List()->geometry().translated(panel->pos())));

        CtrlH(windows);
        QVERIFY(!panel->isVisible());
        QVERIFY(!form.IsTapeOpen());
        QCOMPARE(form.size(), kDesignedClientSize);
        QCOMPARE(DesignedPart(form), designed);
        PressKey(&form, Qt::Key_H, Qt::ControlModifier, QStringLiteral("\x08"), true);
        QVERIFY(!form.IsTapeOpen());
        // The file was read at the opening: its damaged line said once.
        QCOMPARE(errors.Text().count("tavolin: "), 1);
    }

    // The context menu's item "Tape" is checked while the tape is open and opens or closes it;
    // Ctrl+H works from a focused radio button too.
    void TapeMenuOpensAndCloses() {
        Windows windows(m_settings.Path());
        QVERIFY(OpenMenu(windows) != nullptr);
        QAction* item = Action(*windows.form1, "MenuTape");
        QVERIFY(item != nullptr);
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked());
        QCOMPARE(item->text(), QStringLiteral("テープ"));
        QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
        item->trigger();
        CloseMenus();
        QVERIFY(windows.form1->IsTapeOpen());
        QCOMPARE(windows.form1->width(), 377 + TapeWidth(PanelOf(windows)));

        QVERIFY(OpenMenu(windows) != nullptr);
        QVERIFY(item->isChecked());
        item->trigger();
        CloseMenus();
        QVERIFY(!windows.form1->IsTapeOpen());
        QCOMPARE(windows.form1->size(), kDesignedClientSize);

        QRadioButton* radio = windows.Radio("RadioButton1");
        radio->setFocus(Qt::TabFocusReason);
        CtrlH(windows);
        QVERIFY(windows.form1->IsTapeOpen());
    }

    void BesideTheBitsPanel_data() {
        QTest::addColumn<bool>("tapeFirst"); // which panel is made first
        QTest::newRow("bits first") << false;
        QTest::newRow("tape first") << true;
    }

    // With both panels open the bits panel lies below the keypad and the tape to the right of
    // both, as tall as the window; the Tab chain goes from the radio button to the bits, then to
    // the tape, whichever was made first; each closes back to the other's window.
    void BesideTheBitsPanel() {
        QFETCH(bool, tapeFirst);
        m_settings.Store({0, 0, {2, false, false, false, 10}});
        Windows windows(m_settings.Path());
        TForm1& form = *windows.form1;
        const QMap<QString, QRect> designed = DesignedPart(form);
        if (tapeFirst) {
            form.SetTapeOpen(true);
            form.SetBitsPanelOpen(true);
        } else {
            form.SetBitsPanelOpen(true);
            form.SetTapeOpen(true);
        }
        auto* bits = form.findChild<BitsPanel*>();
        TapePanel* tape = PanelOf(windows);
        const int below = bits->height();
        QCOMPARE(bits->geometry(), QRect(QPoint(0, 241), bits->sizeHint()));
        QCOMPARE(tape->geometry(), QRect(377, 0, TapeWidth(tape), 241 + below));
        QCOMPARE(form.size(), QSize(377 + TapeWidth(tape), 241 + below));
        QCOMPARE(DesignedPart(form), designed);

        windows.Type(QStringLiteral("0"));
        QRadioButton* radio = windows.Radio("RadioButton1");
        radio->setFocus(Qt::TabFocusReason);
        windows.TypeKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bits->Grid());
        windows.TypeKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tape->List());
        windows.TypeKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), radio);
        PressKey(radio, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), tape->List());

        form.SetBitsPanelOpen(false);
        QCOMPARE(tape->geometry(), QRect(377, 0, TapeWidth(tape), 241));
        QCOMPARE(form.size(), QSize(377 + TapeWidth(tape), 241));
        form.SetBitsPanelOpen(true);
        form.SetTapeOpen(false);
        QCOMPARE(form.size(), QSize(377, 241 + below));
        QCOMPARE(DesignedPart(form), designed);
    }

    // Each equals that computes adds an entry, shown at once and in the file at once (not at
    // the end); an equals with nothing pending, and one that shows "Error", add none.
    void EntryPerEquals() {
        Windows windows(m_settings.Path());
        windows.form1->SetTapeOpen(true);
        TapePanel* panel = PanelOf(windows);
        QCOMPARE(panel->EntryCount(), 0);
        windows.Type(QStringLiteral("12+3"));
        Enter(windows);
        QCOMPARE(Shown(panel), QStringList{"12 + 3 = 15 | F"});
        QCOMPARE(ReadBytes(TapePath()), kHeader + kTwelvePlusThree);
        windows.Type(QStringLiteral("4*5"));
        Enter(windows);
        QCOMPARE(ReadBytes(TapePath()), kHeader + kTwelvePlusThree + kFourTimesFive);
        Enter(windows); // repeated: 20 * 5
        AllClear(windows);
        windows.Type(QStringLiteral("7"));
        Enter(windows); // nothing pending
        windows.Type(QStringLiteral("1/0"));
        Enter(windows);
        QCOMPARE(windows.Row1(), QStringLiteral("Error"));
        AllClear(windows);
        QCOMPARE(Shown(panel),
                 (QStringList{"12 + 3 = 15 | F", "4 * 5 = 20 | 14", "20 * 5 = 100 | 64"}));
        QCOMPARE(ReadBytes(TapePath()).count('\n'), 4);
        // The newest is in view, also after the window grew and shrank with the bits panel.
        for (int n = 0; n < 12; ++n) {
            windows.Type(QString::number(n) + QStringLiteral("+1"));
            Enter(windows);
        }
        QCOMPARE(panel->EntryCount(), 15);
        const auto newestInView = [panel] {
            QApplication::processEvents();
            return panel->List()->viewport()->rect().contains(RowRect(panel, 14));
        };
        QVERIFY(newestInView());
        windows.form1->SetBitsPanelOpen(true);
        QVERIFY(newestInView());
        windows.form1->SetBitsPanelOpen(false);
        QVERIFY(newestInView());
    }

    // A click on an entry enters its value as MR enters the memory, in the input radix, and
    // leaves the keyboard with the window: the next Enter is equals.
    void ReuseByClick() {
        Windows windows(m_settings.Path());
        windows.form1->SetTapeOpen(true);
        TapePanel* panel = PanelOf(windows);
        windows.Type(QStringLiteral("12+3"));
        Enter(windows);
        windows.Type(QStringLiteral("10/4"));
        Enter(windows);
        AllClear(windows);
        ClickRow(panel, 0);
        QCOMPARE(windows.Row1(), QStringLiteral("15."));
        QCOMPARE(windows.Row2(), QStringLiteral("F."));
        QCOMPARE(QApplication::focusWidget(), windows.form1.get());
        windows.Type(QStringLiteral("+"));
        ClickRow(panel, 1);
        QCOMPARE(windows.Row1(), QStringLiteral("2.5"));
        Enter(windows);
        QCOMPARE(windows.Row1(), QStringLiteral("17.5"));
        QCOMPARE(Shown(panel).last(), QStringLiteral("15 + 2.5 = 17.5 | 11.8"));
        // In hexadecimal input the value is converted and entered there.
        windows.Radio("RadioButton2")->click();
        ClickRow(panel, 1);
        QCOMPARE(windows.Row2(), QStringLiteral("2.8"));
        QCOMPARE(QApplication::focusWidget(), windows.form1.get());
    }

    // Tab reaches the list (after the radio button), which chooses the newest entry; the arrows
    // choose, Enter reuses and gives the keyboard back, so that the next Enter is equals; Esc
    // gives it back; every other key goes on to the calculator; Ctrl+H there closes the tape and
    // gives the keyboard to the window.
    void ReuseByKeyboard() {
        Windows windows(m_settings.Path());
        windows.form1->SetTapeOpen(true);
        TapePanel* panel = PanelOf(windows);
        TapeList* list = panel->List();
        for (const char* sum : {"1+1", "2+2", "3+3"}) {
            windows.Type(QString::fromLatin1(sum));
            Enter(windows);
        }
        QRadioButton* radio = windows.Radio("RadioButton1");
        radio->setFocus(Qt::TabFocusReason);
        windows.TypeKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list);
        windows.TypeKey(Qt::Key_Up);
        windows.TypeKey(Qt::Key_Up);
        windows.Type(QStringLiteral("*"));
        QCOMPARE(QApplication::focusWidget(), list);
        Enter(windows); // reuses "1 + 1 = 2"
        QCOMPARE(windows.Row1(), QStringLiteral("2."));
        QCOMPARE(QApplication::focusWidget(), windows.form1.get());
        Enter(windows); // equals: 6 * 2
        QCOMPARE(windows.Row1(), QStringLiteral("12."));
        QCOMPARE(Shown(panel).last(), QStringLiteral("6 * 2 = 12 | C"));

        // A digit, an operator, Backspace and Shift+Esc typed there reach the calculator as
        // typed on the window; the list keeps the keyboard.
        list->setFocus(Qt::TabFocusReason);
        windows.Type(QStringLiteral("75"));
        windows.TypeKey(Qt::Key_Backspace, QStringLiteral("\b"));
        QCOMPARE(windows.Row1(), QStringLiteral("7."));
        windows.Type(QStringLiteral("-9"));
        QCOMPARE(QApplication::focusWidget(), list);
        windows.TypeKey(Qt::Key_Escape, QStringLiteral("\x1b"));
        QCOMPARE(QApplication::focusWidget(), windows.form1.get());
        QCOMPARE(windows.Row1(), QStringLiteral("9.")); // Esc there is no C
        Enter(windows);
        QCOMPARE(windows.Row1(), QStringLiteral("-2."));
        list->setFocus(Qt::TabFocusReason);
        PressKey(list, Qt::Key_Escape, Qt::ShiftModifier, QStringLiteral("\x1b"));
        QCOMPARE(windows.Row1(), QStringLiteral("0."));

        list->setFocus(Qt::TabFocusReason);
        CtrlH(windows);
        QVERIFY(!windows.form1->IsTapeOpen());
        QCOMPARE(QApplication::focusWidget(), windows.form1.get());
    }

    // "Copy tape": every entry, a line each, oldest first, as tavolin-keys --tape writes them
    // after "tape: ". "Clear tape" empties the tape and the file to its version line. Both in the
    // tape's own menu, which Shift+F10 opens from the list.
    void CopyAndClear() {
        Windows windows(m_settings.Path());
        windows.form1->SetTapeOpen(true);
        TapePanel* panel = PanelOf(windows);
        windows.Type(QStringLiteral("12+3"));
        Enter(windows);
        Enter(windows);
        windows.Radio("RadioButton2")->click();
        windows.Type(QStringLiteral("FF*2"));
        Enter(windows);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        Action(*panel, "TapeCopy")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("12 + 3 = 15 | F\n15 + 3 = 18 | 12\nFF * 2 = 510 | 1FE\n"));

        panel->List()->setFocus(Qt::TabFocusReason);
        PressKey(panel->List(), Qt::Key_F10, Qt::ShiftModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->objectName(), QStringLiteral("TapeMenu"));
        Action(*panel, "TapeClear")->trigger();
        CloseMenus();
        QCOMPARE(panel->EntryCount(), 0);
        QCOMPARE(ReadBytes(TapePath()), kHeader);
        // The calculator goes on, and the tape with it.
        windows.Type(QStringLiteral("1+1"));
        Enter(windows);
        QCOMPARE(Shown(panel), QStringList{"1 + 1 = 2 | 2"});
        windows.Close();
        Windows again(m_settings.Path()); // the tape remembered open
        QVERIFY(again.form1->IsTapeOpen());
        QTRY_COMPARE(Shown(PanelOf(again)), QStringList{"1 + 1 = 2 | 2"});
    }

    void BackAfterARestart_data() {
        QTest::addColumn<bool>("openFirst"); // opened before the first entry of the run
        QTest::newRow("entries first") << false;
        QTest::newRow("opened first") << true;
    }

    // The entries of an earlier run come back; this run's follow them in their order, in the file
    // and on the tape, nothing lost or twice, whether the tape was opened before the run's first
    // entry or after some.
    void BackAfterARestart() {
        QFETCH(bool, openFirst);
        WriteBytes(TapePath(), kHeader + kTwelvePlusThree);
        {
            Windows windows(m_settings.Path());
            if (openFirst)
                windows.form1->SetTapeOpen(true);
            windows.Type(QStringLiteral("4*5"));
            Enter(windows);
            windows.Type(QStringLiteral("7-9"));
            Enter(windows);
            QCOMPARE(ReadBytes(TapePath()),
                     kHeader + kTwelvePlusThree + kFourTimesFive + kSevenMinusNine);
            windows.form1->SetTapeOpen(true);
            QCOMPARE(Shown(PanelOf(windows)),
                     (QStringList{"12 + 3 = 15 | F", "4 * 5 = 20 | 14", "7 - 9 = -2 | -2"}));
            windows.form1->SetTapeOpen(false);
            windows.form1->SetTapeOpen(true);
            QCOMPARE(PanelOf(windows)->EntryCount(), 3);
        }
        Windows windows(m_settings.Path());
        QVERIFY(windows.form1->IsTapeOpen());
        QTRY_COMPARE(PanelOf(windows)->EntryCount(), 3);
        ClickRow(PanelOf(windows), 1);
        QCOMPARE(windows.Row1(), QStringLiteral("20."));
    }

    // Two windows append to the one file: each shows the other's entries at its next opening,
    // neither loses any.
    void TwoWindowsShareTheTape() {
        Windows one(m_settings.Path());
        Windows other(m_settings.Path());
        one.form1->SetTapeOpen(true);
        other.form1->SetTapeOpen(true);
        Activate(one);
        one.Type(QStringLiteral("12+3"));
        Enter(one);
        Activate(other);
        other.Type(QStringLiteral("4*5"));
        Enter(other);
        Activate(one);
        one.Type(QStringLiteral("7-9"));
        Enter(one);
        QCOMPARE(Shown(PanelOf(one)), (QStringList{"12 + 3 = 15 | F", "7 - 9 = -2 | -2"}));
        QCOMPARE(Shown(PanelOf(other)), QStringList{"4 * 5 = 20 | 14"});
        const QStringList all = {"12 + 3 = 15 | F", "4 * 5 = 20 | 14", "7 - 9 = -2 | -2"};
        for (const Windows* windows : {&one, &other}) {
            windows->form1->SetTapeOpen(false);
            windows->form1->SetTapeOpen(true);
            QCOMPARE(Shown(PanelOf(*windows)), all);
        }
        QCOMPARE(ReadBytes(TapePath()),
                 kHeader + kTwelvePlusThree + kFourTimesFive + kSevenMinusNine);
    }

    // Whether the tape is open is remembered in the preferences file; a tape remembered open is
    // made before the window shows, at its full size, and its file is read only once the window
    // has shown.
    void TapeRememberedAcrossStarts() {
        const QString preferences = ui_test::PreferencesPathBeside(m_settings.Path());
        {
            Windows windows(m_settings.Path());
            CtrlH(windows);
            QCOMPARE(ReadBytes(preferences), QByteArray("[panels]\nbits=false\ntape=true\n"));
        }
        WriteBytes(TapePath(), kHeader + kTwelvePlusThree + kFourTimesFive);
        {
            TForm1 form(m_settings.Path(), preferences, TapePath());
            QVERIFY(form.IsTapeOpen());
            TapePanel* panel = PanelOf(form);
            QCOMPARE(form.size(), QSize(377 + TapeWidth(panel), 241));
            QCOMPARE(panel->EntryCount(), 0);
            QCoreApplication::processEvents();
            QCOMPARE(panel->EntryCount(), 0); // not shown, not read
            form.show();
            QCOMPARE(panel->EntryCount(), 0);
            QTRY_COMPARE(panel->EntryCount(), 2);
        }
        Windows windows(m_settings.Path());
        CtrlH(windows);
        QCOMPARE(ReadBytes(preferences), QByteArray("[panels]\nbits=false\ntape=false\n"));
        windows.Close();
        Windows closed(m_settings.Path());
        QVERIFY(PanelOf(closed) == nullptr);
        QCOMPARE(closed.form1->size(), kDesignedClientSize);
    }

    void DamagedTapeFile_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("message"); // a part of the one line said
        QTest::addColumn<QStringList>("read");   // the entries read from it
        QTest::addColumn<bool>("keeps");         // the file takes the new entries
        // clang-format off
        QTest::newRow("a damaged line")
            << kHeader + kTwelvePlusThree + "6 0 0 0 10 16:+:G:0 1 + 1 = 2 | 2\n" + kFourTimesFive
            << QByteArray("1 damaged line skipped (line 3: ") << QStringList{"12 + 3 = 15 | F", "4 * 5 = 20 | 14"} << true;
        QTest::newRow("binary junk")
            << kHeader + QByteArray("\x00\xff\xfe\n", 4) + kFourTimesFive + "\x80\x81"
            << QByteArray("2 damaged lines skipped (line 2: ") << QStringList{"4 * 5 = 20 | 14"} << true;
        QTest::newRow("another kind of file")
            << QByteArray("tavolin-tape 9\n") + kTwelvePlusThree
            << QByteArray("does not begin with \"tavolin-tape 1\"") << QStringList{} << false;
        // clang-format on
    }

    // A damaged file is read for what it holds, says so once on standard error, and stops
    // nothing: the calculator computes, the tape records and shows its entries; a file of another
    // kind is left as it was, and the window's tape keeps this run's entries across openings.
    // Nothing is read before the first opening or the first entry.
    void DamagedTapeFile() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, message);
        QFETCH(QStringList, read);
        QFETCH(bool, keeps);
        WriteBytes(TapePath(), file);
        ui_test::StandardErrorCapture errors;
        Windows windows(m_settings.Path());
        windows.Type(QStringLiteral("7"));
        QCoreApplication::processEvents();
        windows.Type(QStringLiteral("-9"));
        Enter(windows);
        QCOMPARE(windows.Row1(), QStringLiteral("-2."));
        windows.form1->SetTapeOpen(true);
        windows.Type(QStringLiteral("1+1"));
        Enter(windows);
        QCOMPARE(windows.Row1(), QStringLiteral("2."));
        windows.form1->SetTapeOpen(false);
        windows.form1->SetTapeOpen(true);
        const QStringList mine = {"7 - 9 = -2 | -2", "1 + 1 = 2 | 2"};
        QCOMPARE(Shown(PanelOf(windows)), read + mine);
        windows.Close();
        const QByteArray said = errors.Text();
        QVERIFY2(said.startsWith("tavolin: ") && said.count('\n') == 1 && said.contains(message),
                 said.constData());
        if (keeps)
            QVERIFY(ReadBytes(TapePath())
                        .endsWith(kSevenMinusNine + "6 0 0 0 10 10:+:2:0 1 + 1 = 2 | 2\n"));
        else
            QCOMPARE(ReadBytes(TapePath()), file);
    }

    // No file is read before the window's first entry or opening of the tape: a damaged one says
    // nothing until then.
    void NothingReadWhileClosed() {
        WriteBytes(TapePath(), kHeader + "damaged\n");
        ui_test::StandardErrorCapture errors;
        {
            Windows windows(m_settings.Path());
            windows.Type(QStringLiteral("5"));
            Enter(windows);
            windows.form1->SetBitsPanelOpen(true);
            QCoreApplication::processEvents();
        }
        QCOMPARE(errors.Text(), QByteArray());
        QCOMPARE(ReadBytes(TapePath()), kHeader + "damaged\n");
    }

    void AccessibleEntriesInTheWindow_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("entry");
        QTest::newRow("English") << true << "Tape"
                                 << "12 plus 3 equals 15 decimal, F hexadecimal; floating, "
                                    "decimal input";
        QTest::newRow("Japanese") << false << "テープ"
                                  << "12 足す 3 は 10進 15、16進 F。浮動小数点、10進入力";
    }

    // In the window a screen reader hears the list by its name and an entry as its calculation
    // and result, in the language of the captions, and the menu item is named in it.
    void AccessibleEntriesInTheWindow() {
        QFETCH(bool, english);
        QFETCH(QString, item);
        QFETCH(QString, entry);
        const ui_test::CaptionLanguage language(ui_test::CaptionLocale(english));
        QCOMPARE(language.IsEnglish(), english);
        Windows windows(m_settings.Path());
        windows.form1->SetTapeOpen(true);
        windows.Type(QStringLiteral("12+3"));
        Enter(windows);
        QAccessibleInterface* list =
            QAccessible::queryAccessibleInterface(PanelOf(windows)->List());
        QCOMPARE(list->text(QAccessible::Name), item);
        QCOMPARE(list->childCount(), 1);
        QCOMPARE(list->child(0)->text(QAccessible::Name), entry);
        QVERIFY(OpenMenu(windows) != nullptr);
        QCOMPARE(Action(*windows.form1, "MenuTape")->text(), item);
    }

private:
    QString TapePath() const { return ui_test::TapePathBeside(m_settings.Path()); }

    ui_test::SettingsFolder m_settings;
};

int RunTapeWindowTests(int argc, char** argv) {
    TapeWindowTest test;
    return ui_test::RunTests(test, argc, argv);
}

#include "TapeWindowTest.moc"
