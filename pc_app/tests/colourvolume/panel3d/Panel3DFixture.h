// The colour-volume window shown on the screen with its 3-D panel, the
// window's lists filled as a complete run leaves them, and what the canvas
// draws of one frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/GlProbe.h"
#include "colourvolume/FormColorVolume.h"
#include "colourvolume/MappingPanel3D.h"
#include "core/MXSDK.h"
#include "support/EnglishCatalog.h"

class wxChoice;

namespace panel3dtest {

// Line tokens of a frame, split by what drew them: the reference volume
// and the grids are half transparent, the axes opaque.
struct LineCounts {
    std::size_t halfTransparent = 0;
    std::size_t opaque = 0;
};
LineCounts CountLines(const CanvasTest::Feedback& feedback);

class Panel3D : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A complete run of the BT.709 display model (100 cd/m2 white, black 0,
    // gamma 2.2 at level/255) over the pattern, in the order it is measured;
    // then the window's recalculation and redraw with drawData set.
    void FillDisplayRun(ColorVolume::ColorPattern pattern);
    // The same order with the colours of an sRGB display (IEC 61966-2-1).
    void FillSrgbRun(ColorVolume::ColorPattern pattern);
    void Redraw();

    // The control's own event, as a user's choice sends it.
    static void Choose(wxChoice* choice, int index);
    // A key pressed in the canvas.
    void Key(int keyCode);
    // The scene 300 units farther away, so that the widest volume and every
    // axis lie inside the view whatever the canvas's shape: nothing is
    // clipped away from what a frame's primitives are counted against.
    void ZoomOut();

    CanvasTest::Feedback FeedbackOfFrame();
    // Whether the window's controls are usable (a save has ended).
    bool WindowEnabled() const;

    std::string Path(const std::string& name) const { return m_dir + "/" + name; }
    static std::string Read(const std::string& path);
    static void Write(const std::string& path, const std::string& bytes);

    std::unique_ptr<TestSupport::EnglishCatalog> m_english;
    MX_SDK::MXSDK m_sdk;
    // The list a run of the window appends to.
    Chroma::ResultList<MX_SDK::ColorVolumeMeasureData> m_points{4096};
    Chroma::FormColorVolume* m_window = nullptr;
    Chroma::MappingPanel3D* m_panel = nullptr;
    Chroma::SceneView* m_view = nullptr;
    std::string m_dir;
};

}  // namespace panel3dtest
