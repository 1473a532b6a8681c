// The memory indicator's "M", drawn from strokes.
#include "MemoryIndicator.h"

#include <QPainter>

#include <iterator>

void MemoryIndicator::paintEvent(QPaintEvent* event) {
    if (text() != QLatin1String("M")) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(palette().color(foregroundRole()), 0));
    // Up the left stem, down to the middle, up again and down the right stem: pixel columns 1
    // and 7, rows 1 to 7, the strokes meeting at column 4, row 4.
    const QPoint strokes[] = {{1, 7}, {1, 1}, {4, 4}, {7, 1}, {7, 7}};
    painter.drawPolyline(strokes, static_cast<int>(std::size(strokes)));
}
