// The memory indicator: the 17 × 9 label over the top-left corner of the decimal row that
// shows "M" while the memory holds a value.
#pragma once

#include <QLabel>

// At 8 pixels no font draws a capital M that reads on every machine (the gothic face gives a
// blob of 4 × 6 pixels), so the indicator draws its "M" itself, from strokes one pixel wide,
// 7 pixels high and wide, as many device pixels wide as the scale has (two at 1.5 and 2
// times). The text stays the label's, for assistive technology; any other text is drawn by
// the label as usual.
class MemoryIndicator : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};
