// What the 3-D view's axes and grid nodes hold: their line segments, with
// colours on a 0-255 scale that the drawing sends unscaled, so that every
// non-zero component shows at full intensity.
#pragma once

#include <vector>

#include "colourvolume/SceneGraph.h"

namespace Chroma {

struct SceneSegment {
    Vector3<float> from;
    Vector3<float> to;
    Vector3<float> fromColour;
    Vector3<float> toColour;
};

// L*a*b* axes with the letters L*, a*, b* (35 segments).
std::vector<SceneSegment> LabAxesSegments();
// Y, x and y axes with their letters on the square 0..256 (11 segments).
std::vector<SceneSegment> XyAxesSegments();
// Y, u' and v' axes with their letters on the square 0..256 (17 segments).
std::vector<SceneSegment> UvAxesSegments();
// The a*b* plane's grid every 10 with its frame (68 segments).
std::vector<SceneSegment> LabGridSegments();
// Floor, back and side walls of the chromaticity box every 10 (124 segments).
std::vector<SceneSegment> ChromaticityGridSegments();

// Makes the node a line list of the segments: two vertices and two colours
// per segment, indices 0, 1, 2, ... in vertex order.
void FillLineNode(SceneNode& node, const std::vector<SceneSegment>& segments);

}  // namespace Chroma
