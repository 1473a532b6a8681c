// The settings dialog: what it shows at opening, its enabling rules, OK fitting the
// registers and redrawing, Cancel changing nothing, and its place over the main window.
#include "RunTests.h"
#include "TestSupport.h"

#include <cstdlib>
#include <memory>

using ui_test::Windows;

Q_DECLARE_METATYPE(Settings)

class SettingsDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_settings.Clear(); }

    // The dialog shows the settings: the radio button of widthMode and the three flags, with
    // the enabled states of the format.
    void OpensWithTheSettings_data() {
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<QList<bool>>("enabled");
        // clang-format off
        QTest::newRow("floating: all disabled, states kept") << Settings{6, 1, 0, 1, 10} << QList<bool>{false, false, false};
        QTest::newRow("word, no sign bit") << Settings{2, 0, 1, 1, 10} << QList<bool>{true, true, false};
        QTest::newRow("word with sign bit") << Settings{4, 1, 0, 0, 10} << QList<bool>{true, true, true};
        QTest::newRow("fixed 4:4") << Settings{5, 0, 0, 0, 16} << QList<bool>{true, true, false};
        // clang-format on
    }

    void OpensWithTheSettings() {
        QFETCH(Settings, settings);
        QFETCH(QList<bool>, enabled);
        StoredSettings stored;
        stored.settings = settings;
        m_settings.Store(stored);
        Windows windows(m_settings.Path());
        windows.WithDialog([&](TForm2& dialog) {
            for (int mode = 0; mode <= 6; ++mode) {
                QVERIFY2(dialog.FormatButton(mode)->isChecked() == (mode == settings.widthMode),
                         qPrintable(QString::number(mode)));
            }
            const int32_t flags[] = {settings.signBit, settings.syncDecimal,
                                     settings.roundToMinusInf};
            for (int i = 0; i < 3; ++i) {
                QVERIFY2(dialog.OptionBox(i)->isChecked() == (flags[i] == 1),
                         qPrintable(QString::number(i)));
                QVERIFY2(dialog.OptionBox(i)->isEnabled() == enabled[i],
                         qPrintable(QString::number(i)));
            }
            QVERIFY(dialog.OkButton()->hasFocus());
        });
    }

    // A disabled box keeps its checked state (kept, K8 in docs/ODDITIES.md).
    void EnablingRules() {
        StoredSettings stored;
        stored.settings.widthMode = 2;
        m_settings.Store(stored);
        Windows windows(m_settings.Path());
        windows.WithDialog([](TForm2& dialog) {
            QCheckBox* sign = dialog.OptionBox(0);
            QCheckBox* sync = dialog.OptionBox(1);
            QCheckBox* round = dialog.OptionBox(2);
            QVERIFY(!round->isEnabled());
            QTest::mouseClick(sign, Qt::LeftButton);
            QVERIFY(sign->isChecked());
            QVERIFY(round->isEnabled());
            QTest::mouseClick(round, Qt::LeftButton);
            QTest::mouseClick(sign, Qt::LeftButton);
            QVERIFY(!round->isEnabled());
            QVERIFY(round->isChecked());

            QTest::mouseClick(sign, Qt::LeftButton);
            QTest::mouseClick(dialog.FormatButton(6), Qt::LeftButton);
            for (QCheckBox* box : {sign, sync, round})
                QVERIFY(!box->isEnabled());
            QVERIFY(sign->isChecked());
            QVERIFY(round->isChecked());

            QTest::mouseClick(dialog.FormatButton(5), Qt::LeftButton);
            for (QCheckBox* box : {sign, sync, round})
                QVERIFY(box->isEnabled());
        });
    }

    // OK fits the registers to the new word and redraws both rows; the dialog shows the new
    // settings when opened again.
    void OkFitsTheRegistersAndRedraws() {
        Windows windows(m_settings.Path());
        QTest::mouseClick(windows.Radio("RadioButton2"), Qt::LeftButton);
        windows.Type(QStringLiteral("1FF"));
        QCOMPARE(windows.Row2(), QStringLiteral("1FF."));
        windows.WithDialog([](TForm2& dialog) {
            QTest::mouseClick(dialog.FormatButton(0), Qt::LeftButton);
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        });
        QCOMPARE(windows.Row2(), QStringLiteral("FF."));
        QCOMPARE(windows.Row1(), QStringLiteral("255."));
        // The entry is a finished value now: the next digit starts a new number.
        windows.Type(QStringLiteral("7"));
        QCOMPARE(windows.Row2(), QStringLiteral("7."));

        windows.WithDialog([](TForm2& dialog) {
            QVERIFY(dialog.FormatButton(0)->isChecked());
            QVERIFY(dialog.OptionBox(0)->isEnabled());
        });
    }

    // "40" with OK keeps a sign bit that the disabled box still shows checked (kept, K8 in
    // docs/ODDITIES.md).
    void FloatingKeepsTheDisabledFlags() {
        StoredSettings stored;
        stored.settings.widthMode = 2;
        stored.settings.signBit = 1;
        m_settings.Store(stored);
        Windows windows(m_settings.Path());
        windows.WithDialog([](TForm2& dialog) {
            QTest::mouseClick(dialog.FormatButton(6), Qt::LeftButton);
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        });
        windows.Close();
        const StoredSettings saved = ui_test::Parse(ui_test::ReadBytes(m_settings.Path()));
        QCOMPARE(saved.settings.widthMode, 6);
        QCOMPARE(saved.settings.signBit, 1);
    }

    void CancelChangesNothing() {
        Windows windows(m_settings.Path());
        windows.Type(QStringLiteral("300"));
        windows.WithDialog([](TForm2& dialog) {
            QTest::mouseClick(dialog.FormatButton(0), Qt::LeftButton);
            QTest::mouseClick(dialog.OptionBox(0), Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Button2")),
                              Qt::LeftButton);
        });
        QCOMPARE(windows.Row1(), QStringLiteral("300."));
        QCOMPARE(windows.Row2(), QStringLiteral("12C."));
        // The entry goes on: Cancel did not finish it.
        windows.Type(QStringLiteral("1"));
        QCOMPARE(windows.Row1(), QStringLiteral("3001."));

        windows.WithDialog([](TForm2& dialog) {
            QVERIFY(dialog.FormatButton(6)->isChecked());
            QVERIFY(!dialog.OptionBox(0)->isChecked());
            QVERIFY(!dialog.OptionBox(0)->isEnabled());
        });
        windows.Close();
        const StoredSettings saved = ui_test::Parse(ui_test::ReadBytes(m_settings.Path()));
        QCOMPARE(saved.settings.widthMode, 6);
        QCOMPARE(saved.settings.signBit, 0);
    }

    // Enter is OK and Esc is Cancel wherever the focus is: "2" and "10進を同期" are clicked, the
    // focus is put on the control of the row, and the key closes the dialog.
    void EnterIsOkEscIsCancel_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("accepted");
        const int enter = Qt::Key_Return;
        const int keypadEnter = Qt::Key_Enter;
        const int esc = Qt::Key_Escape;
        // clang-format off
        QTest::newRow("Enter on a radio button") << "RadioButton1" << enter << true;
        QTest::newRow("keypad Enter on a radio button") << "RadioButton1" << keypadEnter << true;
        QTest::newRow("Enter on a check box") << "CheckBox2" << enter << true;
        QTest::newRow("Enter on OK") << "Button1" << enter << true;
        QTest::newRow("Enter on Cancel") << "Button2" << enter << true;
        QTest::newRow("Esc on a radio button") << "RadioButton1" << esc << false;
        QTest::newRow("Esc on a check box") << "CheckBox2" << esc << false;
        QTest::newRow("Esc on OK") << "Button1" << esc << false;
        QTest::newRow("Esc on Cancel") << "Button2" << esc << false;
        // clang-format on
    }

    void EnterIsOkEscIsCancel() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, accepted);
        Windows windows(m_settings.Path());
        windows.WithDialog([&](TForm2& dialog) {
            QTest::mouseClick(dialog.FormatButton(0), Qt::LeftButton);
            QTest::mouseClick(dialog.OptionBox(1), Qt::LeftButton);
            auto* control = dialog.findChild<QWidget*>(focus);
            QVERIFY(control != nullptr);
            if (!control->hasFocus())
                control->setFocus(Qt::TabFocusReason);
            QVERIFY(control->hasFocus());
            const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
            QTest::keyClick(control, static_cast<Qt::Key>(key), modifiers);
            QVERIFY(!dialog.isVisible());
        });
        windows.Close();
        const StoredSettings saved = ui_test::Parse(ui_test::ReadBytes(m_settings.Path()));
        QCOMPARE(saved.settings.widthMode, accepted ? 0 : 6);
        QCOMPARE(saved.settings.syncDecimal, accepted ? 1 : 0);
    }

    // Centred over the main window: the 321 × 161 dialog over the 377 × 241 window, both in
    // the offscreen platform's 2-pixel frame, stands 28 pixels right of the window's outer left
    // edge and 40 below its outer top, wherever the window is.
    void CentredOverTheMainWindow_data() {
        QTest::addColumn<QPoint>("mainAt");
        QTest::addColumn<QPoint>("dialogAt");
        QTest::newRow("at 100, 101") << QPoint(100, 101) << QPoint(128, 141);
        QTest::newRow("at the origin") << QPoint(0, 0) << QPoint(28, 40);
    }

    void CentredOverTheMainWindow() {
        QFETCH(QPoint, mainAt);
        QFETCH(QPoint, dialogAt);
        Windows windows(m_settings.Path());
        windows.form1->move(mainAt);
        QCOMPARE(windows.form1->frameGeometry(), QRect(mainAt, QSize(381, 245)));
        QPoint shownAt;
        QSize outer;
        windows.WithDialog([&](TForm2& dialog) {
            shownAt = dialog.pos();
            outer = dialog.frameGeometry().size();
        });
        QCOMPARE(outer, QSize(325, 165));
        QCOMPARE(shownAt, dialogAt);
        QCOMPARE(windows.form2->size(), QSize(321, 161));
    }

    // The program gives the main window a maker of the dialog, not a dialog: nothing of the
    // hidden dialog is made before the window shows. The first click of "設定" makes it, the
    // next ones show the same dialog, centred as one made at start.
    void MadeAtTheFirstClick() {
        TForm1 form1(m_settings.Path());
        std::unique_ptr<TForm2> made; // destroyed before its owner, as in the program
        int calls = 0;
        form1.SetSettingsDialogMaker([&]() -> TForm2& {
            ++calls;
            made = std::make_unique<TForm2>(&form1);
            return *made;
        });
        form1.move(100, 101);
        form1.show();
        QApplication::setActiveWindow(&form1);
        QVERIFY(QTest::qWaitForWindowActive(&form1));
        QCOMPARE(calls, 0);
        for (int click = 1; click <= 2; ++click) {
            TForm2* shown = nullptr;
            QTimer::singleShot(0, &form1, [&] {
                shown = qobject_cast<TForm2*>(QApplication::activeModalWidget());
                if (shown != nullptr) {
                    QCOMPARE(shown->pos(), QPoint(128, 141));
                    shown->reject();
                }
            });
            QTest::mouseClick(form1.findChild<QPushButton*>(QStringLiteral("Button31")),
                              Qt::LeftButton);
            QCOMPARE(calls, 1);
            QVERIFY(shown != nullptr);
            QCOMPARE(shown, made.get());
        }
    }

    // The group box's caption stands on the frame's top line, so the frame runs above the
    // first row of radio buttons and "整数" (16 pixels down), not through it.
    void GroupBoxCaptionStandsOnTheFrame() {
        Windows windows(m_settings.Path());
        auto* box = windows.form2->findChild<QWidget*>(QStringLiteral("GroupBox1"));
        QVERIFY(box != nullptr);
        windows.form2->show();
        const QImage image = box->grab().toImage();
        windows.form2->hide();
        QCOMPARE(image.size(), QSize(305, 89));
        const int background = qGray(image.pixel(image.width() / 2, image.height() / 2));
        // The top line: the first row that differs from the background over the right half,
        // where no caption stands.
        int line = -1;
        for (int y = 0; y < image.height() && line < 0; ++y) {
            int differing = 0;
            for (int x = image.width() / 2; x < image.width() - 10; ++x)
                differing += std::abs(qGray(image.pixel(x, y)) - background) > 8 ? 1 : 0;
            if (differing * 10 > (image.width() / 2 - 10) * 9)
                line = y;
        }
        QVERIFY2(line >= 0 && line < 16, qPrintable(QString::number(line)));
        // The caption's dark glyphs, in the left half, lie above and below the line.
        bool inkAbove = false;
        bool inkBelow = false;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < image.width() / 2; ++x) {
                if (qGray(image.pixel(x, y)) < 100) {
                    inkAbove = inkAbove || y < line;
                    inkBelow = inkBelow || y > line;
                }
            }
        }
        QVERIFY(inkAbove);
        QVERIFY(inkBelow);
    }

    // clang-format off
    void ControlsStandWhereTheDesignPutsThem_data() {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption"); // null: not checked
        QTest::newRow("GroupBox1") << QRect(8, 8, 305, 89) << QString();
        QTest::newRow("RadioButton1") << QRect(64, 16, 41, 17) << QStringLiteral("2");
        QTest::newRow("RadioButton5") << QRect(256, 16, 41, 17) << QStringLiteral("32");
        QTest::newRow("RadioButton6") << QRect(64, 40, 41, 17) << QStringLiteral("4:4");
        QTest::newRow("RadioButton7") << QRect(64, 64, 41, 17) << QStringLiteral("40");
        QTest::newRow("CheckBox1") << QRect(8, 104, 73, 17) << QStringLiteral("符号ビット");
        QTest::newRow("CheckBox3") << QRect(176, 104, 137, 17) << QStringLiteral("丸めは負の無限大方向");
        QTest::newRow("Button1") << QRect(80, 128, 75, 25) << QStringLiteral("ＯＫ");
        QTest::newRow("Button2") << QRect(168, 128, 75, 25) << QStringLiteral("キャンセル");
    }
    // clang-format on

    void ControlsStandWhereTheDesignPutsThem() {
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        Windows windows(m_settings.Path());
        ui_test::CheckPlaced(*windows.form2, geometry, caption);
    }

    void LayoutMatchesTheDesign() {
        Windows windows(m_settings.Path());
        TForm2& dialog = *windows.form2;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("設定"));
        for (int mode = 0; mode <= 6; ++mode) {
            QVERIFY(dialog.FormatButton(mode)->parentWidget()->objectName() ==
                    QLatin1String("GroupBox1"));
        }
    }

private:
    ui_test::SettingsFolder m_settings;
};

int RunSettingsDialogTests(int argc, char** argv) {
    SettingsDialogTest test;
    return ui_test::RunTests(test, argc, argv);
}

#include "SettingsDialogTest.moc"
