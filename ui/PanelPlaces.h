// Where the main window's parts lie and how large the window is: the design's part at the top
// left as it is drawn, the bits panel below it, the tape to the right of both. The one place
// that works out the window's size from the panels that are open.
#pragma once

#include <QRect>
#include <QSize>

#include <optional>

// The client area of the window as the design draws it: the whole window while no panel is
// open.
constexpr QSize kDesignedClientSize(377, 241);

struct PanelPlaces {
    QRect bits; // empty while the bits panel is closed
    QRect tape; // empty while the tape is closed
    QSize window;
};

// The places of the panels that are open (each at the size it asks for) and the window that
// holds them: the bits panel at the left edge below the design's part, the window as wide as
// the wider of the two; the tape to the right of both, as tall as the window (at least as tall
// as it asks for), the window growing to the right for it.
PanelPlaces PlacePanels(std::optional<QSize> bits, std::optional<QSize> tape);
