// The tape panel: the rows of the entries and what they say, their drawing, the list's keyboard
// and clicks, and the panel's context menu.
#include "TapePanel.h"

#include "Controls.h"
#include "WordWidth.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

namespace {

constexpr int kFontSize = 12;      // the rows' face, as on the display rows
constexpr int kSmallFontSize = 10; // the format and the radix labels
constexpr int kPadding = 3;        // above and below an entry's lines
constexpr int kSideMargin = 5;
constexpr int kGap = 6;          // between a label and its value, the calculation and its format
constexpr int kMarkSize = 6;     // the input radix's mark, as a radio button's
constexpr int kShownEntries = 5; // the height the list asks for
// The widest result the list asks room for: a row of 40 digits with a sign, a point and an
// exponent, as the display shows it.
constexpr int kWidestResult = 46;
// The room the list asks for is worked out in pixels at scale 1, as the window's own controls
// have their places, never measured from a font: a tape remembered open is made before the
// window first shows, and the first question to a font loads the font database, which the
// window otherwise needs only to paint. The gothic face's half-width characters at 12 pixels
// are 6 pixels wide and its lines 13 pixels tall; the widest radix label, "16進" in 10-pixel
// characters, is 20 pixels wide ("Hex" 15).
constexpr int kDigitWidth = 6;
constexpr int kLineHeight = 13;
constexpr int kWidestLabel = 20;

QString Translated(const char* text) { return QCoreApplication::translate("TapePanel", text); }

// An operator as the tape writes it, as the keypad and the bits panel show it, and in words.
struct OperatorText {
    const char* tape;
    const char* shown;
    // The Japanese words, which desktop/tavolin_en.ts holds in English; none for an operator
    // that is said as it is written.
    const char* spoken;
};

constexpr OperatorText kOperators[] = {
    {"+", "＋", QT_TRANSLATE_NOOP("TapePanel", "足す")},
    {"-", "－", QT_TRANSLATE_NOOP("TapePanel", "引く")},
    {"*", "×", QT_TRANSLATE_NOOP("TapePanel", "掛ける")},
    {"/", "÷", QT_TRANSLATE_NOOP("TapePanel", "割る")},
    {"AND", "AND", nullptr},
    {"OR", "OR", nullptr},
    {"XOR", "XOR", nullptr},
    {"<<", "<<", QT_TRANSLATE_NOOP("TapePanel", "左シフト")},
    {">>", ">>", QT_TRANSLATE_NOOP("TapePanel", "右シフト")},
    {"MOD", "Mod", QT_TRANSLATE_NOOP("TapePanel", "剰余")},
    {"ROL", "RoL", QT_TRANSLATE_NOOP("TapePanel", "左ローテート")},
    {"ROR", "RoR", QT_TRANSLATE_NOOP("TapePanel", "右ローテート")},
    // The operands that a long chain leaves out.
    {"...", "...", QT_TRANSLATE_NOOP("TapePanel", "(中略)")},
};

// The calculation with each of its words (operands, operators, "...") replaced as `pick` says:
// an operand stays as it is.
template <typename Pick> QString ReplaceWords(const QString& calculation, const Pick& pick) {
    QString result;
    result.reserve(calculation.size() + 8);
    for (const QStringView word : QStringView(calculation).split(QLatin1Char(' '))) {
        if (!result.isEmpty())
            result += QLatin1Char(' ');
        const auto found =
            std::find_if(std::begin(kOperators), std::end(kOperators),
                         [word](const OperatorText& op) { return word == QLatin1String(op.tape); });
        if (found == std::end(kOperators))
            result += word;
        else
            result += pick(*found);
    }
    return result;
}

QString ShownCalculation(const QString& calculation) {
    return ReplaceWords(calculation,
                        [](const OperatorText& op) { return QString::fromUtf8(op.shown); });
}

QString SpokenCalculation(const QString& calculation) {
    return ReplaceWords(calculation, [](const OperatorText& op) {
        return op.spoken == nullptr ? QString::fromLatin1(op.tape) : Translated(op.spoken);
    });
}

// The entry's format: "8-bit signed", "4:4 unsigned", "floating".
QString FormatTag(int32_t widthMode, bool signBit) {
    return WordFormatCaption(WordFormat(widthMode), signBit);
}

QString RadixLabel(int32_t radix) {
    return radix == 16 ? TapePanel::tr("16進") : TapePanel::tr("10進");
}

QFont SmallFont() { return GothicFont(kSmallFontSize); }

// Draws each entry: its calculation with the format at the right on the first line, then the
// decimal and the hexadecimal result, each after its radix's label and the mark of the input
// radix (filled for the radix the entry was computed in), on the list's base in its text colour.
// The chosen entry is drawn in the highlight's colours while the list has the focus.
class TapeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        const QFontMetrics metrics(option.font);
        return {metrics.horizontalAdvance(QLatin1Char('0')) * 20,
                2 * kPadding + 3 * metrics.height() + 1};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto* model = static_cast<const TapeModel*>(index.model());
        const TapeModel::Row& row = model->RowAt(index.row());
        const QPalette& palette = option.palette;
        const bool focused = option.widget != nullptr && option.widget->hasFocus();
        const bool chosen = focused && (option.state & QStyle::State_Selected) != 0;
        const QColor base = palette.color(QPalette::Base);
        const QColor back = chosen ? palette.color(QPalette::Highlight) : base;
        const QColor text =
            chosen ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text);
        const QColor dim = Blend(text, back, 0.4);

        painter->save();
        painter->fillRect(option.rect, back);
        painter->setPen(Blend(base, palette.color(QPalette::Text), 0.2));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());

        const QFontMetrics metrics(option.font);
        const QFont small = SmallFont();
        const QFontMetrics smallMetrics(small);
        const int lineHeight = metrics.height();
        const int left = option.rect.left() + kSideMargin;
        const int right = option.rect.right() + 1 - kSideMargin;
        // Every text of a line stands on the baseline of the rows' face.
        int baseline = option.rect.top() + kPadding + metrics.ascent();

        // The format at the right, the calculation before it, its start left out when it is
        // too long: its newest operands show.
        painter->setFont(small);
        painter->setPen(dim);
        const int tagLeft =
            DrawText(painter, smallMetrics, left, right, baseline,
                     FormatTag(row.widthMode, row.signBit), Qt::AlignRight, Qt::ElideRight);
        painter->setFont(option.font);
        painter->setPen(text);
        DrawText(painter, metrics, left, tagLeft - kGap, baseline,
                 ShownCalculation(row.calculation), Qt::AlignLeft, Qt::ElideLeft);

        const QString labels[] = {RadixLabel(10), RadixLabel(16)};
        const int labelWidth = std::max(smallMetrics.horizontalAdvance(labels[0]),
                                        smallMetrics.horizontalAdvance(labels[1]));
        for (const int32_t radix : {10, 16}) {
            baseline += lineHeight;
            const int lineTop = baseline - metrics.ascent();
            // The mark: a dot for the input radix, a ring for the other, as on the window.
            const QRectF mark(left + 0.5, lineTop + (lineHeight - kMarkSize) / 2.0 + 0.5, kMarkSize,
                              kMarkSize);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(dim, 1));
            painter->setBrush(radix == row.radix ? QBrush(text) : QBrush(Qt::NoBrush));
            painter->drawEllipse(mark);
            painter->setRenderHint(QPainter::Antialiasing, false);
            const int labelLeft = left + kMarkSize + 3;
            painter->setFont(small);
            painter->setPen(dim);
            painter->drawText(QPoint(labelLeft, baseline), labels[radix == 10 ? 0 : 1]);
            painter->setFont(option.font);
            painter->setPen(text);
            DrawText(painter, metrics, labelLeft + labelWidth + kGap, right, baseline,
                     radix == 10 ? row.decimalRow : row.hexRow, Qt::AlignRight, Qt::ElideRight);
        }
        painter->restore();
    }

private:
    // Draws the text on the baseline between left and right, at the left or ending at the
    // right, shortened with an ellipsis where it is wider; gives where it begins. Drawn at a
    // point, not in a rectangle, which would lay the text out again for its alignment.
    static int DrawText(QPainter* painter, const QFontMetrics& metrics, int left, int right,
                        int baseline, const QString& text, Qt::Alignment alignment,
                        Qt::TextElideMode elide) {
        const int width = std::max(0, right - left);
        QString shown = text;
        int advance = metrics.horizontalAdvance(shown);
        if (advance > width) {
            shown = metrics.elidedText(text, elide, width);
            advance = metrics.horizontalAdvance(shown);
        }
        const int start = alignment == Qt::AlignRight ? right - advance : left;
        painter->drawText(QPoint(start, baseline), shown);
        return start;
    }
};

TapeModel::Row RowOf(const TapeEntry& entry) {
    const auto text = [](const std::string& ascii) {
        return QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size()));
    };
    return {text(entry.calculation),
            text(entry.decimalRow),
            text(entry.hexRow),
            entry.format.radix,
            entry.format.word.format.WidthMode(),
            entry.format.word.signBit};
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The rows.

void TapeModel::Show(const Tape& tape) {
    const uint64_t taken = tape.Taken();
    const uint64_t first = taken - tape.Size(); // the number of tape.At(0)
    const uint64_t shownEnd = m_first + m_rows.size();
    // Some of the rows shown are still on the tape: those from `first` on.
    const bool continues = m_tape == &tape && first >= m_first && first < shownEnd;
    if (!continues) {
        beginResetModel();
        m_rows.clear();
        for (size_t i = 0; i < tape.Size(); ++i)
            m_rows.push_back(RowOf(tape.At(i)));
        m_tape = &tape;
        m_first = first;
        endResetModel();
        return;
    }
    if (first > m_first) {
        const auto dropped = static_cast<int>(first - m_first);
        beginRemoveRows(QModelIndex(), 0, dropped - 1);
        m_rows.erase(m_rows.begin(), m_rows.begin() + dropped);
        m_first = first;
        endRemoveRows();
    }
    if (taken > shownEnd) {
        const int rows = rowCount();
        beginInsertRows(QModelIndex(), rows, rows + static_cast<int>(taken - shownEnd) - 1);
        for (uint64_t number = shownEnd; number < taken; ++number)
            m_rows.push_back(RowOf(tape.At(static_cast<size_t>(number - first))));
        endInsertRows();
    }
}

int TapeModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant TapeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row& row = RowAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.calculation + QLatin1String(" = ") + row.decimalRow + QLatin1String(" | ") +
               row.hexRow;
    case Qt::AccessibleTextRole:
        return TapePanel::tr("%1 は 10進 %2、16進 %3。%4、%5")
            .arg(SpokenCalculation(row.calculation), row.decimalRow, row.hexRow,
                 FormatTag(row.widthMode, row.signBit),
                 row.radix == 16 ? TapePanel::tr("16進入力") : TapePanel::tr("10進入力"));
    case Qt::ToolTipRole:
        return ShownCalculation(row.calculation) + QLatin1Char('\n') + RadixLabel(10) +
               QLatin1Char(' ') + row.decimalRow + QLatin1Char('\n') + RadixLabel(16) +
               QLatin1Char(' ') + row.hexRow + QLatin1Char('\n') +
               FormatTag(row.widthMode, row.signBit);
    default: return {};
    }
}

// ---------------------------------------------------------------------------------------------
// The list.

TapeList::TapeList(QWidget* parent) : QListView(parent) {
    setObjectName(QStringLiteral("TapeList"));
    // Tab reaches it; a click does not take the keyboard from the window.
    setFocusPolicy(Qt::TabFocus);
    setFont(GothicFont(kFontSize));
    setItemDelegate(new TapeDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTextElideMode(Qt::ElideRight);
    setDragEnabled(false);
    connect(this, &QAbstractItemView::clicked, this, &TapeList::Choose);
}

QSize TapeList::sizeHint() const {
    const int width = 2 * kSideMargin + kMarkSize + 3 + kWidestLabel + kGap +
                      kWidestResult * kDigitWidth + verticalScrollBar()->sizeHint().width() +
                      2 * frameWidth();
    const int entry = 2 * kPadding + 3 * kLineHeight + 1;
    return {width, kShownEntries * entry + 2 * frameWidth()};
}

void TapeList::Choose(const QModelIndex& index) {
    if (!index.isValid())
        return;
    const bool hadFocus = hasFocus();
    emit EntryChosen(model()->rowCount() - index.row());
    if (hadFocus)
        emit FocusReturned();
}

void TapeList::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool empty = model() == nullptr || model()->rowCount() == 0;
    if (modifiers != Qt::NoModifier || empty) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: QListView::keyPressEvent(event); break;
    case Qt::Key_Left:
    case Qt::Key_Right: break; // one column: nowhere to go, and nothing for the window
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!currentIndex().isValid()) {
            event->ignore();
            return;
        }
        Choose(currentIndex());
        break;
    case Qt::Key_Escape: emit FocusReturned(); break;
    default: event->ignore(); return;
    }
    event->accept();
}

// The focus chooses the newest entry unless one is chosen already, so that Enter has one.
void TapeList::focusInEvent(QFocusEvent* event) {
    if (model() != nullptr && model()->rowCount() > 0) {
        QModelIndex current = currentIndex();
        if (!current.isValid())
            current = model()->index(model()->rowCount() - 1, 0);
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
        scrollTo(current);
    }
    QListView::focusInEvent(event);
    viewport()->update();
}

// An empty tape says what will come there.
void TapeList::paintEvent(QPaintEvent* event) {
    if (model() != nullptr && model()->rowCount() > 0) {
        QListView::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    const QPalette& colours = palette();
    painter.setPen(Blend(colours.color(QPalette::Text), colours.color(QPalette::Base), 0.4));
    painter.drawText(viewport()->rect().adjusted(kSideMargin, kSideMargin, -kSideMargin, 0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     TapePanel::tr("まだ何もありません。計算するたびに、ここに記録されます。"));
}

// ---------------------------------------------------------------------------------------------
// The panel.

TapePanel::TapePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TapePanel"));
    auto* layout = new QVBoxLayout(this);
    // The window's right margin lies before the panel: none on its left.
    layout->setContentsMargins(0, 8, 8, 8);
    m_model = new TapeModel(this);
    m_list = new TapeList(this);
    m_list->setModel(m_model);
    layout->addWidget(m_list);
    connect(m_list, &TapeList::EntryChosen, this, &TapePanel::EntryChosen);
    connect(m_list, &TapeList::FocusReturned, this, &TapePanel::FocusReturned);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("TapeMenu"));
    m_copy = m_menu->addAction(QString());
    m_copy->setObjectName(QStringLiteral("TapeCopy"));
    connect(m_copy, &QAction::triggered, this, &TapePanel::CopyTapeRequested);
    m_clear = m_menu->addAction(QString());
    m_clear->setObjectName(QStringLiteral("TapeClear"));
    connect(m_clear, &QAction::triggered, this, &TapePanel::ClearTapeRequested);
    Translate();
}

void TapePanel::Translate() {
    m_list->setAccessibleName(tr("テープ"));
    m_list->setToolTip(tr("クリックでその値を入力。Tab で選び、矢印キーで移り、Enter で入力、Esc "
                          "で戻る"));
    m_copy->setText(tr("テープをコピー"));
    m_clear->setText(tr("テープを消去"));
}

void TapePanel::ShowTape(const Tape& tape) {
    m_model->Show(tape);
    m_list->scrollToBottom();
}

int TapePanel::EntryCount() const { return m_model->rowCount(); }

void TapePanel::ShowContextMenu(const QPoint& globalPosition) {
    const bool any = EntryCount() > 0;
    m_copy->setEnabled(any);
    m_clear->setEnabled(any);
    m_menu->popup(globalPosition);
}

void TapePanel::contextMenuEvent(QContextMenuEvent* event) {
    ShowContextMenu(event->globalPos());
    event->accept();
}

void TapePanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        Translate();
    QWidget::changeEvent(event);
}
