// A 3-D view canvas shown in a frame of its own, with what a test needs to
// check its drawing: GL feedback of one frame, a read of the back buffer
// or of a frame-buffer object, and the window position of a node's vertex.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "../support/GlProbe.h"
#include "colourvolume/SceneView.h"

namespace CanvasTest {

class Canvas : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The canvas's client area; returns once it is shown at that size with
    // its context current.
    void Resize(int width, int height);

    // What one frame of the canvas's own drawing gives, after clipping and
    // culling.
    Feedback FeedbackOfFrame();
    // The same for one node drawn alone in the canvas's projection.
    Feedback FeedbackOfNode(Chroma::SceneNode& node);
    // One frame drawn into the back buffer and read back upright, not swapped.
    wxImage BackBufferOfFrame();
    // One frame drawn into a frame-buffer object of that size, read back upright.
    wxImage FrameBufferOfFrame(int width, int height);

    // Window position (x right, y down from the top) of a vertex of the node
    // with the node's placement, in a viewport of that size.
    wxRealPoint Projected(const Chroma::SceneNode& node, const V3& vertex, int width, int height);
    wxRealPoint Projected(const Chroma::SceneNode& node, const V3& vertex);

private:
    Feedback FeedbackOf(const std::function<void(int width, int height)>& draw);

protected:
    wxFrame* m_frame = nullptr;
    Chroma::SceneView* m_view = nullptr;
};

// The eight-corner RGB cube of a colour-volume mesh (N = 2) centred on the
// origin, edge 200, coloured by its drive levels: 12 triangles.
void MakeCubeVolume(Chroma::SceneNode& node);

// The Yxy and Yu'v' nodes moved to centre on the z axis, as the 3-D panel
// does the first time it shows these systems.
void CentreChromaticityNodes(Chroma::SceneView& view);

}  // namespace CanvasTest
