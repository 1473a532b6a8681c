// The hexadecimal row's long tooltip on a screen wider than it: shown wrapped in both
// languages, as Qt wraps a plain tooltip only on a screen narrower than it. Runs under a
// virtual X server (xvfb-run) 1920 pixels wide.
#include "TestSupport.h"

#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>

#include <optional>

class X11TooltipTest : public QObject {
    Q_OBJECT

private slots:
    void HexRowTooltipWraps_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("Japanese") << false;
        QTest::newRow("English") << true;
    }

    void HexRowTooltipWraps() {
        QFETCH(bool, english);
        std::optional<ui_test::CaptionLanguage> language;
        if (english)
            language.emplace(ui_test::English());
        QVERIFY(m_settings.isValid());
        TForm1 form(m_settings.filePath(QStringLiteral("tavolin.Def")));
        form.show();
        auto* row = form.findChild<QLabel*>(QStringLiteral("Label2"));
        QVERIFY(row != nullptr);
        QVERIFY(QFontMetrics(QToolTip::font()).horizontalAdvance(row->toolTip()) <
                QGuiApplication::primaryScreen()->geometry().width());
        const QPoint at = row->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, row->mapToGlobal(at));
        QApplication::sendEvent(row, &help);
        QLabel* tip = nullptr;
        QTRY_VERIFY((tip = ShownTip()) != nullptr);
        QVERIFY(tip->wordWrap());
        QVERIFY2(tip->height() > 2 * QFontMetrics(tip->font()).height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(tip->width()).arg(tip->height())));
        QVERIFY2(tip->width() < 600, qPrintable(QString::number(tip->width())));
        QToolTip::hideText();
    }

private:
    static QLabel* ShownTip() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible())
                return qobject_cast<QLabel*>(widget);
        }
        return nullptr;
    }

    QTemporaryDir m_settings;
};

QTEST_MAIN(X11TooltipTest)

#include "X11TooltipTest.moc"
