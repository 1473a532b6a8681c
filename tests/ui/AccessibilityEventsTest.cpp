// What a screen reader is told while the calculator is used: the text updates of the two
// rows and the showing of the memory indicator, caught with an update handler. Qt sends these
// events only while a platform accessibility bridge is active, so this program runs under
// tests/ui/with-accessibility-bus (a virtual X server with the AT-SPI bus switched on).
#include "Application.h"
#include "TestSupport.h"

#include <QAccessible>

#include <memory>
#include <vector>

namespace {

struct SeenEvent {
    QObject* object;
    QAccessible::Event type;
    QString inserted; // of a text update
    QString value;    // what the row's interface gives when the event arrives
};
std::vector<SeenEvent> g_seenEvents;

void RecordEvent(QAccessibleEvent* event) {
    SeenEvent seen{event->object(), event->type(), {}, {}};
    if (event->type() == QAccessible::TextUpdated) {
        seen.inserted = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
        if (QAccessibleInterface* row = event->accessibleInterface()) {
            seen.value = row->text(QAccessible::Value);
        }
    }
    g_seenEvents.push_back(seen);
}

// The texts that the row reported, in order, each checked against the row's value then.
QStringList ReportedTexts(QObject* row) {
    QStringList texts;
    for (const SeenEvent& seen : g_seenEvents) {
        if (seen.object != row || seen.type != QAccessible::TextUpdated)
            continue;
        texts << seen.inserted;
        if (seen.value != seen.inserted)
            texts << QStringLiteral("(value %1)").arg(seen.value);
    }
    return texts;
}

bool Reported(QObject* object, QAccessible::Event type) {
    for (const SeenEvent& seen : g_seenEvents) {
        if (seen.object == object && seen.type == type)
            return true;
    }
    return false;
}

} // namespace

class AccessibilityEventsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The bridge switches on once it has reached the AT-SPI bus.
        QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(),
                                  "accessibility is off: run under with-accessibility-bus", 10000);
        m_settings.Clear();
    }

    void cleanup() {
        QAccessible::installUpdateHandler(m_previous);
        m_form.reset();
    }

    // Both rows report each new text, so a screen reader can announce the value after every
    // key; a key that leaves a row as it was reports nothing for it.
    void RowsReportEachNewText() {
        Open(6);
        Type(QStringLiteral("12+3\r /0\r\x1b"));
        QCOMPARE(ReportedTexts(Row("Label1")),
                 QStringList({"1.", "12.", "3.", "15.", "0.", "Error", "0."}));
        QCOMPARE(ReportedTexts(Row("Label2")),
                 QStringList({"1.", "C.", "3.", "F.", "0.", "Error", "0."}));
    }

    // The bit view and its end are new texts of the hexadecimal row.
    void BitViewIsReported() {
        Open(0);
        Type(QStringLiteral("5"));
        g_seenEvents.clear();
        m_form->Label2MouseDown();
        m_form->Label2MouseUp();
        QCOMPARE(ReportedTexts(Row("Label2")), QStringList({"00000101.", "5."}));
        QCOMPARE(ReportedTexts(Row("Label1")), QStringList());
    }

    // The memory indicator appears and disappears for assistive technology too.
    void MemoryIndicatorIsReported() {
        Open(6);
        QObject* indicator = Row("Label3");
        Type(QStringLiteral("5["));
        QVERIFY(Reported(indicator, QAccessible::ObjectShow));
        Type(QStringLiteral("^"));
        QVERIFY(Reported(indicator, QAccessible::ObjectHide));
    }

private:
    // The main window, shown, with the given word width and the sign bit; the events from
    // here on are recorded.
    void Open(int32_t widthMode) {
        StoredSettings stored;
        stored.settings.widthMode = widthMode;
        stored.settings.signBit = 1;
        m_settings.Store(stored);
        m_form = std::make_unique<TForm1>(m_settings.Path());
        m_form->show();
        g_seenEvents.clear();
        m_previous = QAccessible::installUpdateHandler(RecordEvent);
    }

    QLabel* Row(const char* name) const {
        return m_form->findChild<QLabel*>(QString::fromLatin1(name));
    }

    // Each character as a key typed on the window.
    void Type(const QString& text) const {
        for (const QChar character : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QApplication::sendEvent(m_form.get(), &press);
        }
    }

    ui_test::SettingsFolder m_settings;
    std::unique_ptr<TForm1> m_form;
    QAccessible::UpdateHandler m_previous = nullptr;
};

int main(int argc, char* argv[]) {
    TavolinApplication application(argc, argv);
    AccessibilityEventsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AccessibilityEventsTest.moc"
