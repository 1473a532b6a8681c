// The bits panel: the grid of bit cells with its keyboard and its accessible cells, the
// readings and the operation buttons.
#include "BitsPanel.h"

#include "Controls.h"
#include "FloatWord.h"
#include "WordReadings.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <map>

namespace {

constexpr int kBitsPerRow = 32;
// The cells, the gaps between nibbles and between bytes (where the 4:4 word's point is drawn)
// and the line of indices under a row, in pixels at scale 1, as the window's own controls have
// theirs: a cell reads and hits well (at least 10 by 14), and its 12-pixel digit fits with room.
// Nothing is measured from the fonts, so that the panel is placed without loading them: a
// window that starts with the panel open maps as soon as one without it. A margin of two
// pixels holds the bit cursor's frame.
constexpr int kCellWidth = 10;
constexpr int kCellHeight = 15;
constexpr int kIndexHeight = 10;
constexpr int kNibbleGap = 3;
constexpr int kByteGap = 8;
constexpr int kMargin = 2;
constexpr int kRowGap = 3;
constexpr int kCellFontSize = 12;
constexpr int kIndexFontSize = 9;

// The left edge of the cell in column c of a row (0 the leftmost): c cells, a gap after each
// of the c / 4 nibbles before it, the wider one after each of the c / 8 bytes.
constexpr int ColumnLeft(int column) {
    return kMargin + column * kCellWidth + (column / 4) * kNibbleGap +
           (column / 8) * (kByteGap - kNibbleGap);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The grid.

BitGrid::BitGrid(QWidget* parent) : QWidget(parent), m_indexFont(GothicFont(kIndexFontSize)) {
    // Before anything asks for the grid's accessible interface, so that it is the grid's own.
    InstallBitsPanelAccessibility();
    setObjectName(QStringLiteral("BitGrid"));
    setFocusPolicy(Qt::TabFocus);
    setFont(GothicFont(kCellFontSize));
    setAccessibleName(QCoreApplication::translate("BitsPanel", "ビット列"));
    setToolTip(QCoreApplication::translate(
        "BitsPanel", "クリックでビットを反転。矢印キーでビットを選び、スペースで反転"));
}

void BitGrid::ShowPattern(WordFormat format, std::optional<WordBits> pattern) {
    const int oldCount = BitCount();
    const std::optional<WordBits> oldPattern = m_pattern;
    const bool newFormat = !(format == m_format);
    m_format = format;
    m_pattern = format.HasWord() ? pattern : std::nullopt;
    m_cursor = std::clamp(m_cursor, 0, std::max(0, WordBitCount(m_format) - 1));
    if (newFormat)
        updateGeometry();
    if (newFormat || oldCount != BitCount() || !oldPattern || !m_pattern) {
        update();
        return;
    }
    // Only the cells that changed are drawn again (a flip draws one), with the cursor's frame
    // around them.
    const WordBits changed = *oldPattern ^ *m_pattern;
    for (int bit = 0; bit < BitCount(); ++bit) {
        if (((changed >> bit) & 1) != 0)
            update(CellRect(bit).adjusted(-kMargin, -kMargin, kMargin, kMargin));
    }
    ReportChanges(changed);
}

int BitGrid::BitCount() const { return m_pattern ? WordBitCount(m_format) : 0; }

bool BitGrid::IsSet(int bit) const {
    return m_pattern && bit >= 0 && bit < BitCount() && ((*m_pattern >> bit) & 1) != 0;
}

int BitGrid::RowCount() const {
    const int bits = WordBitCount(m_format);
    return bits == 0 ? 1 : (bits + kBitsPerRow - 1) / kBitsPerRow;
}

QRect BitGrid::CellRect(int bit) const {
    const int bits = WordBitCount(m_format);
    if (bit < 0 || bit >= bits)
        return {};
    const int perRow = std::min(bits, kBitsPerRow);
    const int row = (bits - 1 - bit) / perRow;
    const int column = perRow - 1 - bit % perRow;
    const int top = kMargin + row * (kCellHeight + kIndexHeight + kRowGap);
    return QRect(ColumnLeft(column), top, kCellWidth, kCellHeight);
}

int BitGrid::BitAtPoint(const QPoint& point) const {
    for (int bit = 0; bit < BitCount(); ++bit) {
        if (CellRect(bit).contains(point))
            return bit;
    }
    return -1;
}

QSize BitGrid::sizeHint() const {
    // The size of the word's rows, so that the panel does not change size when "Error" hides
    // the bits; the longest row (32 bits) without a word.
    const int bits = WordBitCount(m_format);
    const int perRow = bits == 0 ? kBitsPerRow : std::min(bits, kBitsPerRow);
    const int width = ColumnLeft(perRow - 1) + kCellWidth + kMargin;
    const int height = kMargin + RowCount() * (kCellHeight + kIndexHeight + kRowGap) - kRowGap;
    return {width, height + kMargin};
}

void BitGrid::ClickBit(int bit) {
    if (bit < 0 || bit >= BitCount())
        return;
    MoveCursor(bit);
    emit BitClicked(bit);
}

void BitGrid::paintEvent(QPaintEvent* event) {
    if (BitCount() == 0)
        return;
    QPainter painter(this);
    const QPalette& colours = palette();
    const QColor base = colours.color(QPalette::Base);
    const QColor text = colours.color(QPalette::Text);
    const QColor set = Blend(base, colours.color(QPalette::Highlight), 0.28);
    const QColor clearText = Blend(text, base, 0.45);
    const QColor frame = Blend(base, text, 0.35);
    // What lies outside the region to draw is left as it was drawn.
    const QRegion& dirty = event->region();
    for (int bit = 0; bit < BitCount(); ++bit) {
        const QRect cell = CellRect(bit);
        if (dirty.intersects(cell)) {
            const bool one = IsSet(bit);
            painter.fillRect(cell, one ? set : base);
            painter.setPen(frame);
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            painter.setPen(one ? text : clearText);
            painter.setFont(font());
            painter.drawText(cell, Qt::AlignCenter,
                             one ? QStringLiteral("1") : QStringLiteral("0"));
        }
        // The nibble's lowest index, under its lowest (rightmost) cell and ending there.
        const QRect under(cell.left() - 3 * kCellWidth, cell.bottom() + 1, 4 * kCellWidth,
                          kIndexHeight);
        if (bit % 4 == 0 && dirty.intersects(under)) {
            painter.setPen(colours.color(QPalette::WindowText));
            painter.setFont(m_indexFont);
            painter.drawText(under, Qt::AlignRight | Qt::AlignTop, QString::number(bit));
        }
    }
    if (m_format.FracDigits() > 0) {
        // The point between the integer and the fraction bits, on the cells' baseline.
        const int fractionBits = 4 * m_format.FracDigits();
        const QRect left = CellRect(fractionBits);
        const QRect right = CellRect(fractionBits - 1);
        const QPointF centre((left.right() + 1 + right.left()) / 2.0, left.bottom() - 3.0);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.color(QPalette::WindowText));
        painter.drawEllipse(centre, 1.6, 1.6);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    if (hasFocus()) {
        QPen pen(colours.color(QPalette::Highlight), 2);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(CellRect(m_cursor)).adjusted(-1, -1, 1, 1));
    }
}

void BitGrid::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton ? BitAtPoint(event->position().toPoint()) : -1;
    event->accept();
}

// A click is a press and a release on the same cell, as on a button.
void BitGrid::mouseReleaseEvent(QMouseEvent* event) {
    const int pressed = m_pressed;
    m_pressed = -1;
    if (event->button() == Qt::LeftButton && pressed >= 0 &&
        BitAtPoint(event->position().toPoint()) == pressed) {
        ClickBit(pressed);
    }
    event->accept();
}

void BitGrid::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (BitCount() == 0 || modifiers != Qt::NoModifier) {
        event->ignore();
        return;
    }
    // Left is toward the higher bits, as they are drawn; up and down go a row of 32.
    const int bits = BitCount();
    switch (event->key()) {
    case Qt::Key_Left: MoveCursor(std::min(m_cursor + 1, bits - 1)); break;
    case Qt::Key_Right: MoveCursor(std::max(m_cursor - 1, 0)); break;
    case Qt::Key_Up:
        if (m_cursor + kBitsPerRow < bits)
            MoveCursor(m_cursor + kBitsPerRow);
        break;
    case Qt::Key_Down:
        if (m_cursor - kBitsPerRow >= 0)
            MoveCursor(m_cursor - kBitsPerRow);
        break;
    case Qt::Key_Space: ClickBit(m_cursor); break;
    default: event->ignore(); return;
    }
    event->accept();
}

void BitGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
    ReportFocus();
}

void BitGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void BitGrid::MoveCursor(int bit) {
    if (bit == m_cursor)
        return;
    m_cursor = bit;
    update();
    ReportFocus();
}

// The cells are the grid's children in the order they are drawn: child 0 the highest bit.
void BitGrid::ReportFocus() const {
    if (!hasFocus() || BitCount() == 0)
        return;
    QAccessibleEvent focus(const_cast<BitGrid*>(this), QAccessible::Focus);
    focus.setChild(BitCount() - 1 - m_cursor);
    QAccessible::updateAccessibility(&focus);
}

void BitGrid::ReportChanges(WordBits changed) const {
    if (changed == 0 || !QAccessible::isActive())
        return;
    for (int bit = 0; bit < BitCount(); ++bit) {
        if (((changed >> bit) & 1) == 0)
            continue;
        QAccessible::State checked;
        checked.checked = true;
        QAccessibleStateChangeEvent state(const_cast<BitGrid*>(this), checked);
        state.setChild(BitCount() - 1 - bit);
        QAccessible::updateAccessibility(&state);
        QAccessibleEvent name(const_cast<BitGrid*>(this), QAccessible::NameChanged);
        name.setChild(BitCount() - 1 - bit);
        QAccessible::updateAccessibility(&name);
    }
}

// ---------------------------------------------------------------------------------------------
// The cells for assistive technology.

namespace {

// One cell: a check box, checked when the bit is 1, named "bit 12, 1", whose toggle action
// flips it. It stands for the child at its index, whatever the word, so its bit follows the
// word's width.
class BitCellAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    BitCellAccessible(BitGrid* grid, int child) : m_grid(grid), m_child(child) {}

    int Bit() const { return m_grid->BitCount() - 1 - m_child; }
    int Child() const { return m_child; }

    bool isValid() const override { return m_grid && m_child < m_grid->BitCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_grid.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        if (!isValid())
            return {};
        const bool one = m_grid->IsSet(Bit());
        switch (kind) {
        case QAccessible::Name:
            return QCoreApplication::translate("BitsPanel", "ビット %1、%2")
                .arg(Bit())
                .arg(one ? 1 : 0);
        case QAccessible::Value: return one ? QStringLiteral("1") : QStringLiteral("0");
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect cell = m_grid->CellRect(Bit());
        return QRect(m_grid->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.checkable = true;
        state.checked = m_grid->IsSet(Bit());
        state.focusable = true;
        state.focused = m_grid->hasFocus() && m_grid->Cursor() == Bit();
        state.invisible = !m_grid->isVisible();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // QAccessibleActionInterface.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override {
        if (isValid() && name == toggleAction())
            m_grid->ClickBit(Bit());
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        return name == toggleAction() ? QStringList{QStringLiteral("Space")} : QStringList{};
    }

private:
    QPointer<BitGrid> m_grid;
    int m_child;
};

// The grid: a group of as many cells as the word has bits, their interfaces made when first
// asked for and kept while the grid lives.
class BitGridAccessible : public QAccessibleWidget {
public:
    explicit BitGridAccessible(BitGrid* grid) : QAccessibleWidget(grid, QAccessible::Grouping) {}
    ~BitGridAccessible() override {
        for (const auto& [child, id] : m_cells)
            QAccessible::deleteAccessibleInterface(id);
    }
    BitGridAccessible(const BitGridAccessible&) = delete;
    BitGridAccessible& operator=(const BitGridAccessible&) = delete;

    int childCount() const override { return Grid()->BitCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (const auto found = m_cells.find(index); found != m_cells.end())
            return QAccessible::accessibleInterface(found->second);
        auto* cell = new BitCellAccessible(Grid(), index);
        m_cells.emplace(index, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [index, id] : m_cells) {
            if (QAccessible::accessibleInterface(id) == child)
                return index < childCount() ? index : -1;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const int bit = Grid()->BitAtPoint(Grid()->mapFromGlobal(QPoint(x, y)));
        return bit < 0 ? nullptr : child(childCount() - 1 - bit);
    }
    QAccessibleInterface* focusChild() const override {
        if (!Grid()->hasFocus() || childCount() == 0)
            return nullptr;
        return child(childCount() - 1 - Grid()->Cursor());
    }

private:
    BitGrid* Grid() const { return static_cast<BitGrid*>(widget()); }

    mutable std::map<int, QAccessible::Id> m_cells;
};

QAccessibleInterface* BitGridFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("BitGrid") && object != nullptr && object->isWidgetType())
        return new BitGridAccessible(static_cast<BitGrid*>(object));
    return nullptr;
}

} // namespace

void InstallBitsPanelAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(BitGridFactory);
        return true;
    }();
    (void)installed;
}

// ---------------------------------------------------------------------------------------------
// The panel.

namespace {

struct OperationButton {
    const char* name;    // the button's object name
    const char* caption; // the same in every language, as the keypad's symbols are
    CommandCode code;
    const char* spokenName;
    const char* hint; // what it does, with its key
};

// The operations in the panel's order, eight to a row after "From float", which takes two
// places. The names and hints are the Japanese texts; desktop/tavolin_en.ts holds their English.
constexpr OperationButton kOperations[] = {
    {"PanelAnd", "AND", Command::And, QT_TRANSLATE_NOOP("BitsPanel", "論理積"),
     QT_TRANSLATE_NOOP("BitsPanel", "AND: ビットごとの論理積 (キー &)")},
    {"PanelOr", "OR", Command::Or, QT_TRANSLATE_NOOP("BitsPanel", "論理和"),
     QT_TRANSLATE_NOOP("BitsPanel", "OR: ビットごとの論理和 (キー |)")},
    {"PanelXor", "XOR", Command::Xor, QT_TRANSLATE_NOOP("BitsPanel", "排他的論理和"),
     QT_TRANSLATE_NOOP("BitsPanel", "XOR: ビットごとの排他的論理和 (キー X)")},
    {"PanelNot", "NOT", Command::Not, QT_TRANSLATE_NOOP("BitsPanel", "否定"),
     QT_TRANSLATE_NOOP("BitsPanel", "NOT: すべてのビットを反転 (キー ~)")},
    {"PanelShiftLeft", "<<", Command::ShiftLeft, QT_TRANSLATE_NOOP("BitsPanel", "左シフト"),
     QT_TRANSLATE_NOOP("BitsPanel", "左シフト: 右の数だけビットを左へ (キー <)")},
    {"PanelShiftRight", ">>", Command::ShiftRight, QT_TRANSLATE_NOOP("BitsPanel", "右シフト"),
     QT_TRANSLATE_NOOP("BitsPanel", "右シフト: 右の数だけビットを右へ (キー >)")},
    {"PanelMod", "Mod", Command::Mod, QT_TRANSLATE_NOOP("BitsPanel", "剰余"),
     QT_TRANSLATE_NOOP("BitsPanel", "Mod: 割り算の余り (キー %)")},
    {"PanelRotateLeft", "RoL", Command::RotateLeft, QT_TRANSLATE_NOOP("BitsPanel", "左ローテート"),
     QT_TRANSLATE_NOOP("BitsPanel", "左ローテート: 右の数だけビットを左へ回す (キー :)")},
    {"PanelRotateRight", "RoR", Command::RotateRight,
     QT_TRANSLATE_NOOP("BitsPanel", "右ローテート"),
     QT_TRANSLATE_NOOP("BitsPanel", "右ローテート: 右の数だけビットを右へ回す (キー ;)")},
    {"PanelBitCount", "Pop", Command::BitCount, QT_TRANSLATE_NOOP("BitsPanel", "ビットカウント"),
     QT_TRANSLATE_NOOP("BitsPanel", "ビットカウント: 1 のビットの数 (キー #)")},
    {"PanelLeadingZeros", "LZ", Command::LeadingZeros,
     QT_TRANSLATE_NOOP("BitsPanel", "先頭のゼロの数"),
     QT_TRANSLATE_NOOP("BitsPanel",
                       "先頭のゼロの数: いちばん上の 1 より上にある 0 のビットの数 (キー L)")},
    {"PanelTrailingZeros", "TZ", Command::TrailingZeros,
     QT_TRANSLATE_NOOP("BitsPanel", "末尾のゼロの数"),
     QT_TRANSLATE_NOOP("BitsPanel",
                       "末尾のゼロの数: いちばん下の 1 より下にある 0 のビットの数 (キー T)")},
    {"PanelByteSwap", "Swap", Command::ByteSwap, QT_TRANSLATE_NOOP("BitsPanel", "バイトスワップ"),
     QT_TRANSLATE_NOOP("BitsPanel", "バイトスワップ: バイトの順を逆に (キー @)")},
    {"PanelBitReverse", "Rev", Command::BitReverse, QT_TRANSLATE_NOOP("BitsPanel", "ビット順反転"),
     QT_TRANSLATE_NOOP("BitsPanel", "ビット順反転: ビットの順を逆に (キー $)")},
};

// The panel's places, in pixels at scale 1 as the window's own controls have theirs, none
// measured from the fonts (as the grid's cells): the format at the head, below it the bits and
// the readings or the message of the floating format, then the buttons, eight places to a row
// ("From float" taking two).
constexpr int kPanelMargin = 8; // left, right and below
constexpr int kPanelTop = 4;
constexpr int kLineHeight = 16;       // a line of 12-pixel text
constexpr int kNoWordHeight = 3 * 14; // the message, wrapped to at most three lines
constexpr int kSpacing = 4;           // between the parts
constexpr int kCaptionWidth = 72;     // the readings' captions
constexpr int kButtonHeight = 25;
constexpr int kButtonWidth = 41;
constexpr int kButtonSpacing = 4;
constexpr int kButtonsPerRow = 8;
// A row of 32 bits, and a row of buttons.
constexpr int kContentWidth =
    std::max(ColumnLeft(kBitsPerRow - 1) + kCellWidth + kMargin,
             kButtonsPerRow* kButtonWidth + (kButtonsPerRow - 1) * kButtonSpacing);
constexpr int kReadingRows = 4; // signed, unsigned, octal, float

QString Translated(const char* text) { return QCoreApplication::translate("BitsPanel", text); }

QLabel* PlainLabel(QWidget* parent, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    return label;
}

} // namespace

BitsPanel::BitsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BitsPanel"));
    setFont(GothicFont(kCellFontSize));
    const int width = kContentWidth;

    m_head = PlainLabel(this, QString(), QRect(kPanelMargin, kPanelTop, width, kLineHeight));
    m_head->setObjectName(QStringLiteral("PanelFormat"));

    const int top = kPanelTop + kLineHeight + kSpacing;
    m_noWord = PlainLabel(this,
                          BitsPanel::tr("浮動小数点の形式にはワードがありません。ワードを使うには、"
                                        "設定 (Ctrl+,) で数の形式を選んでください。"),
                          QRect(kPanelMargin, top, width, kNoWordHeight));
    m_noWord->setObjectName(QStringLiteral("PanelNoWord"));
    m_noWord->setWordWrap(true);
    m_noWord->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_noWord->hide();

    m_grid = new BitGrid(this);
    m_grid->move(kPanelMargin, top);
    connect(m_grid, &BitGrid::BitClicked, this, &BitsPanel::BitClicked);

    // The readings: a caption and a line of selectable text each.
    m_readings = new QWidget(this);
    const struct {
        const char* name;
        const char* caption;
        QLabel* BitsPanel::*value;
    } kReadings[kReadingRows] = {
        {"SignedReading", QT_TRANSLATE_NOOP("BitsPanel", "符号付き:"), &BitsPanel::m_signed},
        {"UnsignedReading", QT_TRANSLATE_NOOP("BitsPanel", "符号なし:"), &BitsPanel::m_unsigned},
        {"OctalReading", QT_TRANSLATE_NOOP("BitsPanel", "8進:"), &BitsPanel::m_octal},
        {"FloatReading", QT_TRANSLATE_NOOP("BitsPanel", "浮動小数点:"), &BitsPanel::m_float},
    };
    for (int row = 0; row < kReadingRows; ++row) {
        const int y = row * kLineHeight;
        QLabel* caption = PlainLabel(m_readings, Translated(kReadings[row].caption),
                                     QRect(0, y, kCaptionWidth, kLineHeight));
        QLabel* value = PlainLabel(m_readings, QString(),
                                   QRect(kCaptionWidth, y, width - kCaptionWidth, kLineHeight));
        value->setObjectName(QString::fromLatin1(kReadings[row].name));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setAccessibleName(caption->text());
        this->*kReadings[row].value = value;
        if (row == kReadingRows - 1)
            m_floatCaption = caption;
    }

    m_fromFloat = new QPushButton(BitsPanel::tr("浮動小数から"), this);
    m_fromFloat->setObjectName(QStringLiteral("PanelFromFloat"));
    m_fromFloat->setToolTip(
        BitsPanel::tr("浮動小数から: 表示中の値にいちばん近い IEEE 754 の浮動小数点数のビット列 "
                      "(16、32、64ビットのワード)"));
    m_fromFloat->setFocusPolicy(Qt::NoFocus);
    m_fromFloat->resize(2 * kButtonWidth + kButtonSpacing, kButtonHeight);
    connect(m_fromFloat, &QPushButton::clicked, this, &BitsPanel::FromFloatClicked);
    for (const OperationButton& operation : kOperations) {
        auto* button = new QPushButton(QString::fromLatin1(operation.caption), this);
        button->setObjectName(QString::fromLatin1(operation.name));
        button->setAccessibleName(Translated(operation.spokenName));
        button->setToolTip(Translated(operation.hint));
        // The window keeps the keyboard, as with the keypad.
        button->setFocusPolicy(Qt::NoFocus);
        button->resize(kButtonWidth, kButtonHeight);
        connect(button, &QPushButton::clicked, this,
                [this, code = operation.code] { emit OperationClicked(code); });
        m_operations.push_back({button, !NeedsWord(operation.code)});
    }
    ShowWord(WordFormat(WordFormat::kFloatingMode), false, std::nullopt);
}

// Places the parts for the format from the top down, and takes the size they need: the grid's
// rows, the readings (the float line only in the 16-, 32- and 64-bit words) and the buttons
// that work in the format.
void BitsPanel::LayOut(WordFormat format) {
    const bool hasWord = format.HasWord();
    const bool isFloat = FloatFormatOf(format).has_value();
    int y = kPanelTop + kLineHeight + kSpacing;
    if (hasWord) {
        m_grid->resize(m_grid->sizeHint());
        y += m_grid->height() + kSpacing;
        const int rows = isFloat ? kReadingRows : kReadingRows - 1;
        m_readings->setGeometry(kPanelMargin, y, kContentWidth, rows * kLineHeight);
        y += m_readings->height() + kSpacing;
    } else {
        y += m_noWord->height() + kSpacing;
    }
    m_floatCaption->setVisible(isFloat);
    m_float->setVisible(isFloat);

    int place = 0;
    const auto put = [&](QPushButton* button, int places) {
        if (place % kButtonsPerRow + places > kButtonsPerRow)
            place += kButtonsPerRow - place % kButtonsPerRow;
        button->move(kPanelMargin + (place % kButtonsPerRow) * (kButtonWidth + kButtonSpacing),
                     y + (place / kButtonsPerRow) * (kButtonHeight + kButtonSpacing));
        place += places;
    };
    m_fromFloat->setVisible(hasWord);
    if (hasWord)
        put(m_fromFloat, 2);
    for (const auto& [button, inFloating] : m_operations) {
        const bool shown = hasWord || inFloating;
        button->setVisible(shown);
        if (shown)
            put(button, 1);
    }
    const int buttonRows = (place + kButtonsPerRow - 1) / kButtonsPerRow;
    y += buttonRows * kButtonHeight + (buttonRows - 1) * kButtonSpacing;
    m_size = QSize(kPanelMargin + kContentWidth + kPanelMargin, y + kPanelMargin);
    resize(m_size);
    updateGeometry();
}

void BitsPanel::ShowWord(WordFormat format, bool signBit, std::optional<WordBits> pattern) {
    m_head->setText(WordFormatCaption(format, signBit));
    const bool hasWord = format.HasWord();
    m_noWord->setVisible(!hasWord);
    m_grid->setVisible(hasWord);
    m_readings->setVisible(hasWord);
    m_grid->ShowPattern(format, pattern);
    if (!(m_laidOut == format)) {
        m_laidOut = format;
        LayOut(format);
    }
    if (!hasWord)
        return;
    const WordReadings readings = ReadWord(format, signBit, pattern);
    const auto show = [](QLabel* label, const std::optional<std::string>& text) {
        label->setText(QString::fromStdString(text.value_or(std::string())));
    };
    show(m_signed, readings.signedValue);
    show(m_unsigned, readings.unsignedValue);
    show(m_octal, readings.octal);
    show(m_float, readings.floatValue);
    m_fromFloat->setEnabled(FloatFormatOf(format).has_value());
}
