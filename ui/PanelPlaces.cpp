// The panels' places beside the design's part.
#include "PanelPlaces.h"

#include <algorithm>

PanelPlaces PlacePanels(std::optional<QSize> bits, std::optional<QSize> tape) {
    PanelPlaces places;
    // The left column: the design's part, and below it the bits panel.
    QSize left = kDesignedClientSize;
    if (bits) {
        places.bits = QRect(QPoint(0, kDesignedClientSize.height()), *bits);
        left = QSize(std::max(left.width(), bits->width()), left.height() + bits->height());
    }
    places.window = left;
    if (tape) {
        const int height = std::max(left.height(), tape->height());
        places.tape = QRect(left.width(), 0, tape->width(), height);
        places.window = QSize(left.width() + tape->width(), height);
    }
    return places;
}
