// The memory indicator's "M", drawn from strokes.
#include "MemoryIndicator.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <iterator>

void MemoryIndicator::paintEvent(QPaintEvent* event) {
    if (text() != QLatin1String("M")) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Drawn in the pixels of the device: at 1.5 and 2 times the strokes are two pixels wide, as
    // the digits' strokes are, not hairlines beside them. One pixel wide, a stroke is a
    // cosmetic line through the pixels' corners, which draws every diagonal step; wider, it is
    // centred on its pixels.
    // The ratio of the device painted on (the window's, or an image's that the label is
    // rendered into).
    const qreal ratio = painter.paintEngine()->paintDevice()->devicePixelRatioF();
    const int weight = std::max(1, qRound(ratio));
    painter.scale(1 / ratio, 1 / ratio);
    QPen pen(palette().color(foregroundRole()), weight == 1 ? 0 : weight);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    const qreal centre = weight == 1 ? 0 : weight / 2.0;
    // Up the left stem, down to the middle, up again and down the right stem: pixel columns 1
    // and 7, rows 1 to 7, the strokes meeting at column 4, row 4.
    const int points[][2] = {{1, 7}, {1, 1}, {4, 4}, {7, 1}, {7, 7}};
    QPointF strokes[std::size(points)];
    for (std::size_t i = 0; i < std::size(points); ++i) {
        strokes[i] =
            QPointF(qRound(points[i][0] * ratio) + centre, qRound(points[i][1] * ratio) + centre);
    }
    painter.drawPolyline(strokes, static_cast<int>(std::size(strokes)));
}
