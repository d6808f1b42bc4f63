// What a test of the 3-D view reads back from GL: every primitive of a
// drawing as feedback reports it (after transformation, clipping and
// culling), a read of the current read buffer, the window position of a
// node's vertex with the canvas's own projection, and colour probes.
// Needs the canvas's context current (the calls make it so).
#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include "colourvolume/SceneView.h"

namespace CanvasTest {

using V3 = Chroma::Vector3<float>;

// A vertex as feedback reports it: window coordinates and colour.
struct FedVertex {
    float x, y, z;
    float r, g, b, a;
};

struct Feedback {
    std::vector<std::vector<FedVertex>> lines;
    std::vector<std::vector<FedVertex>> polygons;
    std::vector<FedVertex> points;
};

// What draw(width, height) gives in a viewport of the canvas's client size.
Feedback FeedbackOf(Chroma::SceneView& view, const std::function<void(int width, int height)>& draw);
// The current read buffer's lower-left width x height, upright.
wxImage ReadPixelsUpright(int width, int height);
// Window position (x right, y down from the top) of a vertex of the node
// with the node's placement, in a viewport of that size.
wxRealPoint ProjectedVertex(Chroma::SceneView& view, const Chroma::SceneNode& node, const V3& vertex, int width,
                            int height);

// Mean colour of the 3 x 3 pixels around a position; fails outside the image.
wxImage::RGBValue Around(const wxImage& image, wxRealPoint at);
// The brightest of the 3 x 3 pixels around a position: where a line runs.
wxImage::RGBValue Brightest(const wxImage& image, wxRealPoint at);
::testing::AssertionResult ColourNear(const wxImage::RGBValue& actual, int r, int g, int b, int tolerance = 3);

}  // namespace CanvasTest
