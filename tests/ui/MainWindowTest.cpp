// The main window: clicks and typed keys reach the core and the rows, the focus rule, the
// enabled states, the indicator, the bit view and the layout.
#include "RunTests.h"
#include "TestSupport.h"

#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>

using ui_test::Windows;

// Drives the main window as a user would: each test builds its own pair of windows on the shared
// settings folder, sends clicks or keys, then compares the two rows, a widget's state or a picture
// of it. A slot ending in _data fills the table that Qt Test feeds, row by row, to the slot of the
// same name. No window outlives its test, so input never carries over, but the settings folder
// does, which is why it is cleared before each run.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every data row, not just once per test, so the 8-bit format stored
    // by the bit view test cannot reach a later one.
    void init() { m_settings.Clear(); }

    // clang-format off
    void TypedKeysReachTheRows_data() {
        QTest::addColumn<QString>("typed");
        // A key without a character of its own, such as Return or Escape, cannot be part of the
        // typed text and so has its own column.
        QTest::addColumn<Qt::Key>("finalKey"); // Key_unknown: none
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("hex");
        QTest::newRow("enter is equals") << QStringLiteral("12+3") << Qt::Key_Return << "15." << "F.";
        // 7 × 6 = 42, and 42 = 2 × 16 + 10, hence 2A.
        QTest::newRow("keypad enter is equals") << QStringLiteral("7*6") << Qt::Key_Enter << "42." << "2A.";
        QTest::newRow("esc is C") << QStringLiteral("12") << Qt::Key_Escape << "0." << "0.";
        QTest::newRow("= is equals") << QStringLiteral("12+3=") << Qt::Key_unknown << "15." << "F.";
        // The space neither ends the number nor starts a new one: 12 and 3 join to 123 = 7 × 16 +
        // 11, hence 7B.
        QTest::newRow("space sends nothing") << QStringLiteral("12 3") << Qt::Key_unknown << "123." << "7B.";
        // In decimal input both "a" and "F" are dropped, whatever their case, and only the 1
        // remains.
        QTest::newRow("letters wait for radix 16") << QStringLiteral("1aF") << Qt::Key_unknown << "1." << "1.";
        // An accented letter, a kana and a full-width digit one stand between the 5 and the 1. If
        // the full-width digit counted as a digit, the row would read 511 instead of 51.
        QTest::newRow("non-ASCII sends nothing") << QStringLiteral("5") + QChar(0xE9) + QChar(0x3042) + QChar(0xFF11) + QStringLiteral("1") << Qt::Key_unknown << "51." << "33.";
    }
    // clang-format on

    void TypedKeysReachTheRows() {
        QFETCH(QString, typed);
        QFETCH(Qt::Key, finalKey);
        QFETCH(QString, decimal);
        QFETCH(QString, hex);
        Windows windows(m_settings.Path());
        QVERIFY(windows.activated);
        windows.Type(typed);
        if (finalKey != Qt::Key_unknown)
            windows.TypeKey(finalKey);
        // Guards the Escape row above all: the key has to clear the entry and must not close the
        // window.
        QVERIFY(windows.form1->isVisible());
        QCOMPARE(windows.Row1(), decimal);
        QCOMPARE(windows.Row2(), hex);
    }

    // Each button sends the code of its Tag: a digit shows itself, an operator computes.
    void DigitButtonsSendTheirTags_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("digit");
        // The button numbers run one ahead of the digits: Button1 is 0, Button10 is 9 and Button16
        // is F.
        for (int digit = 0; digit < 16; ++digit) {
            const QByteArray name = "Button" + QByteArray::number(digit + 1);
            QTest::newRow(name.constData()) << QString::fromLatin1(name) << digit;
        }
    }

    void DigitButtonsSendTheirTags() {
        QFETCH(QString, name);
        QFETCH(int, digit);
        Windows windows(m_settings.Path());
        // Radix 16 has to come first: the buttons for A to F are disabled in decimal input, and a
        // click on a disabled button does nothing.
        QTest::mouseClick(windows.Radio("RadioButton2"), Qt::LeftButton);
        // AC replaces the title text that the rows show at the start.
        windows.Click("Button29");
        windows.Click(name.toLatin1().constData());
        // For digit 11, Button12, the conversion gives "b", then "B", and the expected row is
        // "B.".
        QCOMPARE(windows.Row2(), QString::number(digit, 16).toUpper() + QLatin1Char('.'));
    }

    // clang-format off
    void OperatorButtonsSendTheirTags_data() {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("decimal");
        // Button7 is the digit 6 and Button4 the digit 3, so the four operators give 9, 3, 18 and
        // 2; Button24 is equals.
        QTest::newRow("add") << QStringList{"Button7", "Button17", "Button4", "Button24"} << "9.";
        QTest::newRow("subtract") << QStringList{"Button7", "Button18", "Button4", "Button24"} << "3.";
        QTest::newRow("multiply") << QStringList{"Button7", "Button19", "Button4", "Button24"} << "18.";
        QTest::newRow("divide") << QStringList{"Button7", "Button20", "Button4", "Button24"} << "2.";
        QTest::newRow("point") << QStringList{"Button2", "Button21", "Button6"} << "1.5";
        // The root and the sign change act at once on the number shown, so these rows need no
        // equals.
        QTest::newRow("square root") << QStringList{"Button10", "Button22"} << "3.";
        QTest::newRow("change sign") << QStringList{"Button6", "Button23"} << "-5.";
        // 6 + 3, then C drops only the 3; the 1 typed next takes its place and 6 + 1 gives 7. Had
        // C dropped the sum as well, the result would be 1.
        QTest::newRow("C keeps the pending sum") << QStringList{"Button7", "Button17", "Button4", "Button30", "Button2", "Button24"} << "7.";
    }
    // clang-format on

    void OperatorButtonsSendTheirTags() {
        QFETCH(QStringList, buttons);
        QFETCH(QString, decimal);
        Windows windows(m_settings.Path());
        windows.Click("Button29");
        for (const QString& name : buttons)
            windows.Click(name.toLatin1().constData());
        QCOMPARE(windows.Row1(), decimal);
    }

    // After a click no button keeps the focus: Space then does nothing and the next typed
    // key reaches the window.
    void SpaceAfterAClickDoesNothing() {
        Windows windows(m_settings.Path());
        // Without an active window no widget has the focus, and the focus check below would pass
        // without proving anything.
        QVERIFY(windows.activated);
        windows.Click("Button6");
        // The cast gives null both when nothing has the focus and when a widget other than a push
        // button has it; either is accepted.
        QVERIFY(qobject_cast<QPushButton*>(QApplication::focusWidget()) == nullptr);
        windows.TypeKey(Qt::Key_Space, QStringLiteral(" "));
        // A button that still had the focus would be pressed by Space and enter a second 5, making
        // this "55.".
        QCOMPARE(windows.Row1(), QStringLiteral("5."));
        windows.Type(QStringLiteral("5"));
        QCOMPARE(windows.Row1(), QStringLiteral("55."));
    }

    // A key typed on a focused radio button is the same key typed on the window; the radio
    // button loses the focus, and Space does not toggle it.
    void KeysOnAFocusedRadioButton() {
        Windows windows(m_settings.Path());
        QVERIFY(windows.activated);
        QRadioButton* hex = windows.Radio("RadioButton2");
        hex->setFocus(Qt::TabFocusReason);
        QVERIFY(hex->hasFocus());
        windows.TypeKey(Qt::Key_Space, QStringLiteral(" "));
        QVERIFY(!hex->isChecked());
        QVERIFY(!hex->hasFocus());
        // Button11 is the digit A. That it is still disabled shows that the input radix stayed
        // decimal, beyond the look of the radio button.
        QVERIFY(!windows.Button("Button11")->isEnabled());

        // The Space above took the focus away, so it has to be given back before the next key is
        // tried.
        hex->setFocus(Qt::TabFocusReason);
        windows.Type(QStringLiteral("7"));
        QCOMPARE(QApplication::focusWidget(), windows.form1.get());
        windows.Type(QStringLiteral("+"));
        windows.TypeKey(Qt::Key_Return);
        // Equals with no second number uses the one shown: 7 + 7 = 14. It also proves that the 7
        // arrived exactly once, since a doubled key would give 77 + 77 = 154.
        QCOMPARE(windows.Row1(), QStringLiteral("14."));

        // A click checks it and leaves the focus with the window.
        QTest::mouseClick(hex, Qt::LeftButton);
        QVERIFY(hex->isChecked());
        QCOMPARE(QApplication::focusWidget(), windows.form1.get());
    }

    // Goes from decimal to hexadecimal and back, because the letter buttons must follow both
    // changes, the second one with a number already entered.
    void LetterButtonsFollowTheInputRadix() {
        Windows windows(m_settings.Path());
        const char* letters[] = {"Button11", "Button12", "Button13",
                                 "Button14", "Button15", "Button16"};
        for (const char* name : letters)
            QVERIFY2(!windows.Button(name)->isEnabled(), name);
        QTest::mouseClick(windows.Radio("RadioButton2"), Qt::LeftButton);
        for (const char* name : letters)
            QVERIFY2(windows.Button(name)->isEnabled(), name);
        windows.Type(QStringLiteral("ff"));
        // FF = 15 × 16 + 15 = 255; typed letters count as digits once the radix is 16.
        QCOMPARE(windows.Row1(), QStringLiteral("255."));
        QCOMPARE(windows.Row2(), QStringLiteral("FF."));
        QTest::mouseClick(windows.Radio("RadioButton1"), Qt::LeftButton);
        for (const char* name : letters)
            QVERIFY2(!windows.Button(name)->isEnabled(), name);
        QVERIFY(windows.Radio("RadioButton1")->isChecked());
    }

    // Follows the memory through store, AC, recall and clear; the recall button and the indicator
    // must change together at each step.
    void MemoryIndicatorAndRecall() {
        Windows windows(m_settings.Path());
        QPushButton* recall = windows.Button("Button25");
        QLabel* indicator = windows.Indicator();
        QVERIFY(!recall->isEnabled());
        QVERIFY(!indicator->isVisible());

        // The "[" key stores the 5 shown into the memory.
        windows.Type(QStringLiteral("5["));
        QVERIFY(recall->isEnabled());
        QVERIFY(indicator->isVisible());
        QCOMPARE(indicator->text(), QStringLiteral("M"));
        // The indicator lies over the top-left corner of the decimal row.
        QCOMPARE(windows.form1->childAt(66, 10), indicator);

        // AC empties the rows but not the memory, so the 5 recalled next can only come from there.
        windows.Click("Button29");
        QVERIFY(indicator->isVisible());
        windows.Click("Button25");
        QCOMPARE(windows.Row1(), QStringLiteral("5."));

        // The "^" key clears the memory.
        windows.Type(QStringLiteral("^"));
        QVERIFY(!recall->isEnabled());
        QVERIFY(!indicator->isVisible());
        windows.Click("Button29");
        // The backslash is the key of MR. Unlike the disabled button it can still be typed with
        // the memory empty, and it must not bring the old 5 back.
        windows.Type(QStringLiteral("\\"));
        QCOMPARE(windows.Row1(), QStringLiteral("0."));
    }

    // The indicator's "M" reads as a capital M at 96 dpi: at least 5 × 6 pixels, two stems
    // over its full height, two strokes from the stems' tops meeting in the middle column
    // below the top, and nothing between the stems under that meeting point.
    void MemoryIndicatorIsLegible() {
        Windows windows(m_settings.Path());
        windows.Type(QStringLiteral("5["));
        QLabel* indicator = windows.Indicator();
        QVERIFY(indicator->isVisible());
        const QImage image = indicator->grab().toImage();
        // The grabbed picture is in device pixels, so this also demands a scale of 1, on which the
        // pixel checks below rely.
        QCOMPARE(image.size(), QSize(17, 9));
        const auto ink = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
        // The bounds start inside out, so a picture without ink gives a width of -1 - 17 + 1 = -17
        // and fails the size check before any pixel is read through them.
        int left = image.width(), right = -1, top = image.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (ink(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        QVERIFY2(
            right - left + 1 >= 5 && bottom - top + 1 >= 6,
            qPrintable(QStringLiteral("ink %1 x %2").arg(right - left + 1).arg(bottom - top + 1)));
        for (int y = top; y <= bottom; ++y) {
            QVERIFY(ink(left, y));
            QVERIFY(ink(right, y));
        }
        // For an even width this is the column left of the centre, as the division rounds down.
        const int middle = (left + right) / 2;
        int meeting = top;
        // The test for the bottom comes first and ends the search in an empty column; meeting is
        // then bottom + 1 and fails the next check.
        while (meeting <= bottom && !ink(middle, meeting))
            ++meeting;
        // Ink in the middle of the top row would be a bar across the stems, and a meeting point on
        // the bottom row would leave no open space below it.
        QVERIFY(meeting > top && meeting < bottom);
        for (int y = top + 1; y < meeting; ++y) {
            bool leftStroke = false, rightStroke = false;
            for (int x = left + 1; x < middle; ++x)
                leftStroke = leftStroke || ink(x, y);
            for (int x = middle + 1; x < right; ++x)
                rightStroke = rightStroke || ink(x, y);
            // An H also has ink in its middle column below the top, but it fails here: above its
            // bar nothing stands between the stems.
            QVERIFY(leftStroke && rightStroke);
        }
        for (int y = meeting + 1; y <= bottom; ++y) {
            for (int x = left + 1; x < right; ++x)
                QVERIFY(!ink(x, y));
        }
    }

    // The captions of the three short buttons of the top row stand in the middle of their 17
    // pixels: as many rows above the caption's glyphs as below them, give or take one.
    void ShortButtonCaptionsAreCentred_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("C") << "Button30";
        QTest::newRow("AC") << "Button29";
        QTest::newRow("設定") << "Button31";
    }

    void ShortButtonCaptionsAreCentred() {
        QFETCH(QString, name);
        Windows windows(m_settings.Path());
        QPushButton* button = windows.Button(name.toLatin1().constData());
        QCOMPARE(button->height(), 17);
        const QImage image = button->grab().toImage();
        // Equal sizes mean one picture pixel per widget pixel, so rows counted in the picture are
        // rows of the button.
        QCOMPARE(image.size(), button->size());
        // Dark pixels inside the border are the caption's.
        int top = image.height();
        int bottom = -1;
        // Skips two rows and three columns at each edge, or the dark border would be taken for the
        // caption.
        for (int y = 2; y < image.height() - 2; ++y) {
            for (int x = 3; x < image.width() - 3; ++x) {
                if (qGray(image.pixel(x, y)) < 100) {
                    top = std::min(top, y);
                    // The rows are scanned downwards, so the last one with a dark pixel is the
                    // bottom and needs no std::max.
                    bottom = y;
                }
            }
        }
        // With no dark pixel found, top is still 17 and bottom -1, and the test stops here.
        QVERIFY(bottom >= top);
        const int above = top;
        const int below = image.height() - 1 - bottom;
        // One row of difference has to be allowed: glyphs 8 rows high leave 9 of the 17, which
        // split at best into 4 and 5.
        QVERIFY2(std::abs(above - below) <= 1,
                 qPrintable(QStringLiteral("%1 rows above, %2 below").arg(above).arg(below)));
    }

    // Any mouse button held on the hexadecimal row shows the bits; the release shows the
    // row again. A double click's second press is a press too.
    void BitViewOnPressAndRelease() {
        StoredSettings stored;
        stored.settings.widthMode = 0;
        stored.settings.signBit = 1;
        // Written before the windows are built so that they start in the 8-bit signed format,
        // which gives the bit view its eight digits.
        m_settings.Store(stored);
        Windows windows(m_settings.Path());
        auto* row = windows.Find<QLabel>("Label2");

        windows.Type(QStringLiteral("5"));
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            QTest::mousePress(row, button);
            // 5 = 4 + 1, so bits 2 and 0 are set; the leading zeros fill the word's 8 bits. The
            // decimal row must not change meanwhile.
            QCOMPARE(windows.Row2(), QStringLiteral("00000101."));
            QCOMPARE(windows.Row1(), QStringLiteral("5."));
            QTest::mouseRelease(row, button);
            QCOMPARE(windows.Row2(), QStringLiteral("5."));
        }

        const QPointF centre = QRectF(row->rect()).center();
        // Qt reports the second press of a double click as an event type of its own, not as
        // MouseButtonPress, so the presses above do not cover it.
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, centre, row->mapToGlobal(centre),
                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(row, &doubleClick);
        QCOMPARE(windows.Row2(), QStringLiteral("00000101."));
        QTest::mouseRelease(row, Qt::LeftButton);
        QCOMPARE(windows.Row2(), QStringLiteral("5."));

        // Zero has no bit view: the press and release change nothing.
        windows.Click("Button29");
        QTest::mousePress(row, Qt::LeftButton);
        QCOMPARE(windows.Row2(), QStringLiteral("0."));
        QTest::mouseRelease(row, Qt::LeftButton);
        QCOMPARE(windows.Row2(), QStringLiteral("0."));
    }

    // clang-format off
    void ControlsStandWhereTheDesignPutsThem_data() {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption"); // null: not checked
        // The captions of the three labels are left out because their text changes with the
        // calculator's state.
        QTest::newRow("Label1") << QRect(64, 8, 305, 25) << QString();
        QTest::newRow("Label2") << QRect(64, 40, 305, 25) << QString();
        // Shares its top-left corner with Label1 and covers 17 × 9 pixels of it.
        QTest::newRow("Label3") << QRect(64, 8, 17, 9) << QString();
        QTest::newRow("RadioButton1") << QRect(8, 8, 49, 25) << QStringLiteral("10進");
        QTest::newRow("RadioButton2") << QRect(8, 40, 49, 25) << QStringLiteral("16進");
        QTest::newRow("Button31") << QRect(8, 72, 41, 17) << QStringLiteral("設定");
        QTest::newRow("Button25") << QRect(56, 72, 49, 25) << QStringLiteral("MR");
        QTest::newRow("Button30") << QRect(280, 72, 41, 17) << QStringLiteral("C");
        QTest::newRow("Button29") << QRect(328, 72, 41, 17) << QStringLiteral("AC");
        // The keypad is a grid with a step of 56 pixels across and 32 down from (24, 112):
        // Button24, third column and fourth row, stands at 24 + 2 × 56 = 136 and 112 + 3 × 32 =
        // 208.
        QTest::newRow("Button8") << QRect(24, 112, 49, 25) << QStringLiteral("７");
        QTest::newRow("Button11") << QRect(304, 112, 49, 25) << QStringLiteral("Ａ");
        QTest::newRow("Button23") << QRect(248, 144, 49, 25) << QStringLiteral("+/-");
        QTest::newRow("Button15") << QRect(248, 176, 49, 25) << QStringLiteral("Ｅ");
        QTest::newRow("Button19") << QRect(192, 176, 49, 25) << QStringLiteral("×");
        QTest::newRow("Button1") << QRect(24, 208, 49, 25) << QStringLiteral("０");
        QTest::newRow("Button24") << QRect(136, 208, 49, 25) << QStringLiteral("＝");
        QTest::newRow("Button20") << QRect(192, 208, 49, 25) << QStringLiteral("÷");
        QTest::newRow("Button14") << QRect(304, 208, 49, 25) << QStringLiteral("Ｄ");
    }
    // clang-format on

    void ControlsStandWhereTheDesignPutsThem() {
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        Windows windows(m_settings.Path());
        ui_test::CheckPlaced(*windows.form1, geometry, caption);
    }

    void LayoutMatchesTheDesign() {
        Windows windows(m_settings.Path());
        TForm1& form = *windows.form1;
        QCOMPARE(form.size(), QSize(377, 241));
        // Equal minimum and maximum sizes keep the user from resizing the window.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
        // Only direct children are counted, as the settings dialog is a child of this window and
        // has push buttons of its own.
        QCOMPARE(form.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly).size(), 31);

        for (const char* name : {"Label1", "Label2"}) {
            QCOMPARE(windows.Find<QLabel>(name)->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        }
        // The Japanese gothic face, 12-pixel characters; the indicator's are 8 pixels.
        const QFontInfo rowFont(windows.Find<QLabel>("Label1")->font());
        // QFontInfo tells the font really used, not the one asked for, so this fails where the
        // IPAGothic font is not installed.
        QCOMPARE(rowFont.family(), QStringLiteral("IPAGothic"));
        QCOMPARE(rowFont.pixelSize(), 12);
        QCOMPARE(QFontInfo(windows.Indicator()->font()).pixelSize(), 8);
        for (QPushButton* button : form.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
            // This policy refuses the focus from both clicks and the Tab key, which is what leaves
            // typed keys with the window after a click.
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }
    }

private:
    // Belongs to the test object, so the folder outlasts every window that a test opens on it.
    ui_test::SettingsFolder m_settings;
};

// The test object lives on the stack for the whole run, and its settings folder with it.
int RunMainWindowTests(int argc, char** argv) {
    MainWindowTest test;
    return ui_test::RunTests(test, argc, argv);
}

#include "MainWindowTest.moc"
