// The colour-volume window's 3-D view: an OpenGL canvas with its own
// context and a scene of seven nodes (the measured and the reference
// volume, the axes of L*a*b*, Yxy and Yu'v', the L*a*b* and the
// chromaticity grid) under six fixed lights. The mouse, the wheel and the
// keys 1 to 8 turn, roll, pan and zoom all nodes together; F1 to F5 switch
// parts of the scene.
//
// GUI thread only. The context is made current only while the canvas is
// shown on the screen.
#pragma once

#include <wx/glcanvas.h>
#include <wx/image.h>

#include "colourvolume/SceneGraph.h"

namespace Chroma {

class SceneView : public wxGLCanvas {
public:
    SceneView(wxWindow* parent, int* attribList);
    ~SceneView() override;

    SceneView(const SceneView&) = delete;
    SceneView& operator=(const SceneView&) = delete;

    int getWidth();
    int getHeight();

    // Viewport, projection (45 degrees, near 0.1, far 20000) and an identity
    // model-view; an extent below 1 counts as 1.
    void prepare3DViewport(int x0, int y0, int x1, int y1);

    // Makes the context current on this canvas; false while the canvas is
    // not shown on the screen or has no usable context.
    bool MakeContextCurrent();
    // Draws one frame of the given size into whatever the current context
    // draws to (the back buffer, or a frame-buffer object of a capture),
    // without swapping.
    void DrawFrame(int width, int height);
    // One frame drawn into a frame-buffer object of that size (at least
    // 1 x 1) and read back upright; the canvas's own buffers are untouched,
    // so the size may exceed the canvas. An invalid image when the context
    // cannot be made current or the frame buffer is not complete.
    wxImage DrawFrameOffScreen(int width, int height);

    Scene* scene = nullptr;
    StandardVolume* standardVolumeNode = nullptr;
    SceneNode* measuredVolumeNode = nullptr;
    SceneNode* labAxesNode = nullptr;
    SceneNode* xyAxesNode = nullptr;
    SceneNode* uvAxesNode = nullptr;
    SceneNode* labGridNode = nullptr;
    SceneNode* chromaticityGridNode = nullptr;
    bool gridShown = false;
    bool axesShown = true;
    bool labMode = true;
    bool xyMode = false;
    bool uvMode = false;
    wxGLContext* context = nullptr;
    wxPoint lastMousePosition{0, 0};
    bool dragStarted = false;
    bool rollMode = false;

    // The placement a double-click restores.
    static constexpr float kVolumeDepth = -520.0f;
    static constexpr float kChromaticityDepth = -440.0f;

private:
    void BuildScene();
    void RestorePlacement();
    void WrapAngles();

    void mouseMoved(wxMouseEvent& event);
    void mouseDown(wxMouseEvent& event);
    void mouseReleased(wxMouseEvent& event);
    void rightClick(wxMouseEvent& event);
    void mouseEnterWindow(wxMouseEvent& event);
    void mouseLeftWindow(wxMouseEvent& event);
    void resized(wxSizeEvent& event);
    void keyPressed(wxKeyEvent& event);
    void keyReleased(wxKeyEvent& event);
    void mouseWheelMoved(wxMouseEvent& event);
    void render(wxPaintEvent& event);
    void leftDoubleClick(wxMouseEvent& event);

    wxDECLARE_EVENT_TABLE();
};

}  // namespace Chroma
