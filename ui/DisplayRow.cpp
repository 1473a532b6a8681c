// The display rows and their accessible interface.
#include "DisplayRow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>

namespace {

// A read-only static text: the name is the row's accessible name, the value and the text
// interface give the row's text. No selection and no cursor.
class DisplayRowAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit DisplayRowAccessible(DisplayRow* row)
        : QAccessibleWidget(row, QAccessible::StaticText) {}

    // The value comes from the row at each call, so no copy of it can go stale here.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return Row()->text();
        return QAccessibleWidget::text(kind); // the name, and the tooltip as the description
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

    // The class has two bases, and the caller gets a bare void pointer. The cast makes it point at
    // the text interface part of the object; a plain `this` would point at the widget part.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // QAccessibleTextInterface.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        // The end offset is exclusive, while mid takes a length: offsets 2 and 5 give the three
        // characters at 2, 3 and 4.
        return Row()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Row()->text().size()); }

    // The row's text is right-aligned and vertically centred in the label.
    QRect characterRect(int offset) const override {
        const QString shown = Row()->text();
        // The offset just past the last character has no rectangle either, so an empty row gives
        // an empty one for every offset.
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics(Row()->font());
        const QRect area = Row()->contentsRect();
        // QRect::right() is the last pixel inside, hence the 1 added. With an area from 0 to 99, a
        // text 30 wide and 10 of it before the offset, left is 99 + 1 - 30 + 10 = 80.
        const int left = area.right() + 1 - metrics.horizontalAdvance(shown) +
                         metrics.horizontalAdvance(shown.left(offset));
        const int top = area.top() + (area.height() - metrics.height()) / 2;
        const QRect local(left, top, metrics.horizontalAdvance(shown.at(offset)), metrics.height());
        // Accessibility clients work in screen coordinates, and offsetAtPoint relies on this too
        // when it tests its point.
        return QRect(Row()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point))
                return offset;
        }
        // The point lies on no character, as in the blank part left of the text.
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    // The whole text is one run without attributes, whatever the offset asked for.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    DisplayRow* Row() const { return static_cast<DisplayRow*>(widget()); }
};

QAccessibleInterface* DisplayRowFactory(const QString& className, QObject* object) {
    // The class name is matched before the cast, which does no check of its own. For other objects
    // the null result lets Qt try its other factories.
    if (className == QLatin1String("DisplayRow") && object != nullptr && object->isWidgetType()) {
        return new DisplayRowAccessible(static_cast<DisplayRow*>(object));
    }
    return nullptr;
}

} // namespace

void DisplayRow::ShowText(const QString& text) {
    // Taken before setText, since the event reports both the old and the new text.
    const QString old = this->text();
    if (old == text)
        return;
    // Set before the event goes out, so a client that answers it by reading the row gets the new
    // text.
    setText(text);
    // The whole text is replaced: "12." becomes "123.".
    QAccessibleTextUpdateEvent event(this, 0, old, text);
    QAccessible::updateAccessibility(&event);
}

void InstallDisplayRowAccessibility() {
    // A local static is initialised once, so later calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(DisplayRowFactory);
        return true;
    }();
    (void)installed;
}
