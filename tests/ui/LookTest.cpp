// The look follows the desktop: the rows take the palette's colours of an entry field, the
// memory indicator's "M" has the digits' weight at every scale, the English dialog has one
// font, and the hexadecimal row names the number format in force.
#include "MemoryIndicator.h"
#include "RunTests.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>

using ui_test::Windows;

namespace {

StoredSettings Stored(int32_t widthMode, int32_t signBit) {
    StoredSettings stored;
    stored.settings.widthMode = widthMode;
    stored.settings.signBit = signBit;
    return stored;
}

// The colour most of a widget's pixels have: its background.
QColor Background(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    QMap<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(most))
            most = it.key();
    }
    return QColor(most);
}

} // namespace

class LookTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_settings.Clear(); }

    // The rows and the indicator take Base and Text: white under black in the light palette,
    // as before, and the dark palette's colours under a dark theme.
    void RowsFollowThePalette() {
        {
            Windows windows(m_settings.Path());
            QCOMPARE(Background(windows.Find<QLabel>("Label1")), QColor(Qt::white));
        }
        const QPalette before = QApplication::palette();
        QPalette dark = before;
        dark.setColor(QPalette::Base, QColor(30, 30, 40));
        dark.setColor(QPalette::Text, QColor(220, 220, 200));
        dark.setColor(QPalette::Window, QColor(50, 50, 50));
        QApplication::setPalette(dark);
        {
            Windows windows(m_settings.Path());
            windows.Type(QStringLiteral("5["));
            for (const char* name : {"Label1", "Label2", "Label3"}) {
                QLabel* label = windows.Find<QLabel>(name);
                QCOMPARE(Background(label), QColor(30, 30, 40));
                QCOMPARE(label->palette().color(label->foregroundRole()), QColor(220, 220, 200));
            }
        }
        QApplication::setPalette(before);
    }

    // The "M" drawn at 1, 1.5 and 2 device pixels a pixel: its stems are as wide as the
    // digits' strokes, one device pixel at 1 and two at 1.5 and 2.
    void IndicatorStrokesAtEveryScale_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("stem");
        QTest::newRow("1x") << qreal(1) << 1;
        QTest::newRow("1.5x") << qreal(1.5) << 2;
        QTest::newRow("2x") << qreal(2) << 2;
    }

    void IndicatorStrokesAtEveryScale() {
        QFETCH(qreal, ratio);
        QFETCH(int, stem);
        MemoryIndicator indicator;
        indicator.setFixedSize(17, 9);
        indicator.setText(QStringLiteral("M"));
        QImage image(qCeil(17 * ratio), qCeil(9 * ratio), QImage::Format_ARGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        indicator.render(&image);
        // The left stem, across the row in the middle of the letter's height.
        const int row = qRound(6 * ratio);
        int dark = 0;
        for (int x = 0; x < qRound(3 * ratio); ++x)
            dark += qGray(image.pixel(x, row)) < 128 ? 1 : 0;
        QCOMPARE(dark, stem);
    }

    // OK and Cancel take the labels' font in English; the full-width Japanese captions keep
    // the gothic face.
    void EnglishDialogHasOneFont() {
        {
            const ui_test::CaptionLanguage english(ui_test::English());
            Windows windows(m_settings.Path());
            windows.WithDialog([](TForm2& dialog) {
                const QFont labels = dialog.findChild<QLabel*>(QStringLiteral("Label1"))->font();
                QCOMPARE(dialog.OkButton()->font().family(), labels.family());
                QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("Button2"))->font().family(),
                         labels.family());
            });
        }
        Windows windows(m_settings.Path());
        windows.WithDialog([](TForm2& dialog) {
            QCOMPARE(dialog.OkButton()->font().family(), QStringLiteral("IPAGothic"));
        });
    }

    // The hexadecimal row's tooltip, which screen readers speak as its description, names the
    // format in force in both languages, and follows the settings dialog.
    void HexRowNamesTheFormat_data() {
        QTest::addColumn<int>("widthMode");
        QTest::addColumn<int>("signBit");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("name");
        QTest::newRow("16-bit signed") << 1 << 1 << true << "16-bit signed word";
        QTest::newRow("8-bit unsigned") << 0 << 0 << true << "8-bit unsigned word";
        QTest::newRow("128-bit signed") << 4 << 1 << true << "128-bit signed word";
        QTest::newRow("4:4 unsigned") << 5 << 0 << true << "4:4 fixed point, unsigned";
        QTest::newRow("floating") << 6 << 1 << true << "floating, 40 significant digits";
        QTest::newRow("16-bit signed ja") << 1 << 1 << false << "16ビット符号付きワード";
        QTest::newRow("4:4 signed ja") << 5 << 1 << false << "4:4 固定小数点、符号付き";
        QTest::newRow("floating ja") << 6 << 0 << false << "浮動小数点 (有効数字40桁)";
    }

    void HexRowNamesTheFormat() {
        QFETCH(int, widthMode);
        QFETCH(int, signBit);
        QFETCH(bool, english);
        QFETCH(QString, name);
        std::optional<ui_test::CaptionLanguage> language;
        if (english)
            language.emplace(ui_test::English());
        m_settings.Store(Stored(widthMode, signBit));
        Windows windows(m_settings.Path());
        QLabel* row = windows.Find<QLabel>("Label2");
        QVERIFY2(row->toolTip().startsWith(name), qPrintable(row->toolTip()));
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(row);
        QVERIFY(spoken != nullptr);
        QVERIFY(spoken->text(QAccessible::Description).startsWith(name));
        // Another format chosen in the dialog is named at once.
        windows.WithDialog([](TForm2& dialog) {
            dialog.FormatButton(2)->setChecked(true);
            dialog.OptionBox(0)->setChecked(true);
            dialog.accept();
        });
        const QString chosen = english ? QStringLiteral("32-bit signed word")
                                       : QStringLiteral("32ビット符号付きワード");
        QVERIFY2(row->toolTip().startsWith(chosen), qPrintable(row->toolTip()));
    }

private:
    ui_test::SettingsFolder m_settings;
};

int RunLookTests(int argc, char** argv) {
    LookTest test;
    return ui_test::RunTests(test, argc, argv);
}

#include "LookTest.moc"
