// A rectangle selected with the mouse on a graph (a zoom box or a stored VRR
// range), in the units of the graph's axes. Passed to the renderers by value.
#pragma once

namespace Chroma {

struct SelectionBox {
    double startX = 0.0;  // X value of the left edge
    double endX = 0.0;    // X value of the right edge
    double startY = 0.0;  // Y value of the bottom edge
    double endY = 0.0;    // Y value of the top edge
    // A stored range that belongs to the range button that is pressed.
    bool isSelected = false;
    // The box is to be drawn.
    bool isShown = false;
    // 0: startX to endX; 1: the full width; other: no width.
    int kindX = 0;
    // 0: startY to endY on Y1; 1: the same on Y2; 2: the full height;
    // other: no height.
    int kindY = 0;
};

}  // namespace Chroma
