// The drawing of group box captions on the frame and of button captions centred on their ink.
#include "CaptionStyle.h"

#include <QImage>
#include <qdrawutil.h>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>
#include <utility>

namespace {

// Where a group box's caption begins on the frame's top line, and the space kept clear on
// each side of it.
constexpr int kCaptionLeft = 8;
constexpr int kCaptionPadding = 2;

// The rows that a text's glyphs cover, from the first to the last, counted from the baseline
// (negative above it; "C" gives -9 to -1 in the 12-pixel gothic face). Measured by drawing the
// text, since the font's own boxes are whole-pixel bounds of the glyphs before hinting and
// run a pixel taller. A row counts when a pixel in it is at least half covered.
std::pair<int, int> InkRows(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    const int margin = 2;
    QImage image(metrics.horizontalAdvance(text) + 2 * margin, metrics.height() + 2 * margin,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int baseline = margin + metrics.ascent();
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(margin, baseline, text);
    }
    int first = image.height();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) >= 128) {
                first = std::min(first, y);
                last = y;
                break;
            }
        }
    }
    if (last < 0)
        return {-metrics.ascent(), -1};
    return {first - baseline, last - baseline};
}

} // namespace

QRect CaptionStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl subControl, const QWidget* widget) const {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || box == nullptr)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const QFontMetrics& metrics = box->fontMetrics;
    const QRect& area = box->rect;
    const QRect frame = area.adjusted(0, metrics.height() / 2, 0, 0);
    switch (subControl) {
    case SC_GroupBoxFrame: return frame;
    case SC_GroupBoxLabel:
        if (box->text.isEmpty())
            return {};
        return QRect(area.left() + kCaptionLeft, area.top(),
                     metrics.horizontalAdvance(box->text) + 2 * kCaptionPadding, metrics.height());
    case SC_GroupBoxContents: {
        const int width = proxy()->pixelMetric(PM_DefaultFrameWidth, option, widget);
        return QRect(area.left() + width, area.top() + metrics.height(), area.width() - 2 * width,
                     area.height() - metrics.height() - width);
    }
    default: return {};
    }
}

void CaptionStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || box == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // An etched frame from the palette's shades; the base style's own group box frame may keep
    // room for a caption above it.
    const QRect caption = proxy()->subControlRect(control, option, SC_GroupBoxLabel, widget);
    const QRect frame = proxy()->subControlRect(control, option, SC_GroupBoxFrame, widget);
    painter->save();
    painter->setClipRegion(QRegion(box->rect).subtracted(caption));
    qDrawShadeRect(painter, frame, box->palette, true, 1, 0);
    painter->restore();
    if (!caption.isEmpty()) {
        proxy()->drawItemText(painter, caption, Qt::AlignCenter, box->palette,
                              box->state & State_Enabled, box->text, QPalette::WindowText);
    }
}

void CaptionStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButtonLabel || button == nullptr || !button->icon.isNull() ||
        button->text.isEmpty()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // Centred across by the caption's advance, as the style does, and up and down by the
    // rows that its glyphs cover.
    const QFontMetrics& metrics = button->fontMetrics;
    const auto [inkTop, inkBottom] = CachedInkRows(painter->font(), button->text);
    const QRect& area = button->rect;
    const int left = area.left() + (area.width() - metrics.horizontalAdvance(button->text)) / 2;
    const int inkHeight = inkBottom - inkTop + 1;
    const int baseline = area.top() + (area.height() - inkHeight) / 2 - inkTop;
    painter->save();
    painter->setPen(button->palette.color(QPalette::ButtonText));
    painter->drawText(QPoint(left, baseline), button->text);
    painter->restore();
}

// Drawing the text into an image at every paint cost more than the paint; a window has a few
// captions and fonts, so the rows are kept per font and text.
std::pair<int, int> CaptionStyle::CachedInkRows(const QFont& font, const QString& text) const {
    const QString key = font.key() + QChar(u'\n') + text;
    const auto found = m_inkRows.constFind(key);
    if (found != m_inkRows.constEnd())
        return *found;
    const std::pair<int, int> rows = InkRows(font, text);
    m_inkRows.insert(key, rows);
    return rows;
}
