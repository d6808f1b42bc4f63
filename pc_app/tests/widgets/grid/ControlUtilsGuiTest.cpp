// The text measuring of the controls and the graph tooltip, on the display.
#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/panel.h>

#include "GridTestKit.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomControlUtils.h"
#include "widgets/wxCustomGraphToolTip.h"

namespace {

// The expected height is measured apart from the control: a client DC on the same panel, with the
// same font, gives the extent of the same text, and the returned height must be exactly 6 pixels
// more for both fonts.
TEST(ControlUtils, TextDisplayHeightIsTheMeasuredHeightPlusSix)
{
    wxFrame* frame = gridtest::NewShownFrame(wxSize(300, 200));
    wxPanel* panel = new wxPanel(frame);
    for (const wxFont* font : {&Chroma::Fonts::font_grid, &Chroma::Fonts::font_lrg_value}) {
        wxClientDC dc(panel);
        dc.SetFont(*font);
        const wxSize extent = dc.GetTextExtent("Lv 123.4");
        // A zero extent would leave only the constant 6 to compare.
        ASSERT_GT(extent.y, 0);
        EXPECT_EQ(wxCustomControlUtils::GetTextDisplayHeight(panel, "Lv 123.4", *font), extent.y + 6);
    }
    // A larger font measures taller.
    EXPECT_GT(wxCustomControlUtils::GetTextDisplayHeight(panel, "X", Chroma::Fonts::font_lrg_value),
              wxCustomControlUtils::GetTextDisplayHeight(panel, "X", Chroma::Fonts::font_grid));
    // Destroy on a top-level window only queues its deletion, so events are processed before the
    // next test starts.
    frame->Destroy();
    TestSupport::ProcessPendingEvents();
}

TEST(GraphToolTip, CarriesItsText)
{
    wxFrame* frame = gridtest::NewShownFrame(wxSize(300, 200));
    wxPanel* panel = new wxPanel(frame);
    panel->SetToolTip(new wxCustomGraphToolTip("x 0.3127  y 0.3290"));
    ASSERT_NE(panel->GetToolTip(), nullptr);
    EXPECT_EQ(panel->GetToolTip()->GetTip(), "x 0.3127  y 0.3290");
    // The panel must hold the derived tooltip itself, not a plain one with the same text.
    EXPECT_NE(dynamic_cast<wxCustomGraphToolTip*>(panel->GetToolTip()), nullptr);
    frame->Destroy();
    TestSupport::ProcessPendingEvents();
}

}  // namespace
