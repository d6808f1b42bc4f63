// What the screen shows: the strip's channel moving only with its next
// paint, and the screenshot of a tab-bar-like strip above two progress
// bars. The screen is read back, so these tests hold the X server's shared
// lock.
#include <gtest/gtest.h>

#include <memory>

#include <wx/frame.h>
#include <wx/sizer.h>

#include "PanelKit.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxBarSeparatorPanel.h"
#include "widgets/wxCustomLabel.h"
#include "widgets/wxCustomProgressBar.h"
#include "widgets/wxDeviceInfoPanel.h"
#include "widgets/wxGridPanel.h"
#include "widgets/wxRoundedPanel.h"
#include "widgets/wxStatusBarSeparatorPanel.h"
#include "widgets/wxStatusPanel.h"

namespace {

// Checks pixels read back from the screen, where a paint may arrive later than the call that
// caused it. One test moves the channel text of a status strip and shows that the screen changes
// only after a repaint; the other lays out a whole window, saves a picture of it and probes each
// part. Both build their widgets in the fixture's hidden frame and show it only once they are in
// place. Screen contents that may lag behind are polled with WaitUntil, not read once.
static auto* const kGui = TestSupport::InstallGuiEnvironment("widgets_panels_screen_test");

using namespace PanelKit;
using Chroma::CustomColor;
using Chroma::Fonts;

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Put in place before any window exists and released in TearDown only after the frame is
        // gone, so it covers the whole life of the widgets.
        m_catalog = std::make_unique<CatalogInUse>(StripCatalog());
        // Bottom left, where no other window test opens its frames: what the
        // screen shows there is this test's own.
        m_frame = new wxFrame(nullptr, wxID_ANY, "status panels", wxPoint(40, 700), wxSize(600, 300));
        m_frame->SetBackgroundColour(CustomColor::Black);
    }
    void TearDown() override
    {
        m_frame->Destroy();
        // Destroy() on a top-level window only schedules its deletion; the events are processed
        // here so that it can happen before the catalog is released.
        TestSupport::ProcessPendingEvents();
        m_catalog.reset();
    }
    ::testing::AssertionResult ShowFrame()
    {
        m_frame->Show();
        return TestSupport::WaitUntil([&] { return m_frame->IsShownOnScreen(); }, "the frame on the screen");
    }

    std::unique_ptr<CatalogInUse> m_catalog;
    // A plain pointer, because wxWidgets deletes the frame after Destroy(); a smart pointer would
    // delete it twice.
    wxFrame* m_frame = nullptr;
};

// The leftmost bright column of the strip's row 1 right of the speed
// brackets: where the channel text starts on the screen.
int ChannelLeft(const wxImage& strip)
{
    const int height = TextExtent(Fonts::font_status, "CH01").GetHeight();
    // Columns are the outer loop, so the first hit is the leftmost one. The range ends before the
    // strip's edge lines at 333 and 334.
    for (int x = 256; x <= 330; ++x) {
        for (int y = 4; y < 4 + height; ++y) {
            const wxColour c = Pixel(strip, x, y);
            // All three channels must be above 150, which passes over the grey of the lines (90)
            // and the dimmest edges of the glyphs.
            if (c.Red() > 150 && c.Green() > 150 && c.Blue() > 150)
                return x;
        }
    }
    // No bright column found; -1 can satisfy neither the range check nor the comparison with a
    // shifted position in the test below.
    return -1;
}

TEST_F(ScreenTest, MultiChannelOffsetMovesTheChannelOnTheScreenAtTheNextPaint)
{
    auto* strip = new wxStatusPanel(m_frame, wxID_ANY, wxPoint(10, 10), wxSize(335, 56));
    auto* sentinel = new wxPanel(m_frame, wxID_ANY, wxPoint(10, 100), wxSize(40, 40));
    // The counters are attached before the frame is shown, so they see the first paints too.
    PaintCounter stripPaints(strip), sentinelPaints(sentinel);
    ASSERT_TRUE(ShowFrame());
    strip->SetChannelLabel("CH01");
    ASSERT_TRUE(Settle(sentinel, sentinelPaints));
    // The text's first column, a glyph's side bearing right of x = 285.
    auto atFirstPlace = [&] {
        const int left = ChannelLeft(TestSupport::ShownNow(strip));
        return left >= 285 && left <= 288;
    };
    ASSERT_TRUE(TestSupport::WaitUntil(atFirstPlace, "the channel at x = 285 on the screen"))
        << "it starts at " << ChannelLeft(TestSupport::ShownNow(strip));
    // The measured column is kept instead of 285, so the glyph's side bearing drops out: a text
    // starting at 286 must later start at 266, still inside the scanned range.
    const int before = ChannelLeft(TestSupport::ShownNow(strip));

    strip->setMultiCHPos(20);
    // Has to hold before the screen is read again; with a paint still on its way, an unchanged
    // screen would prove nothing.
    ASSERT_TRUE(NoPaintPending(stripPaints, sentinel, sentinelPaints));
    EXPECT_EQ(ChannelLeft(TestSupport::ShownNow(strip)), before);

    // Taken before Refresh(), or a quick paint could already be in the count and the wait would
    // never end well.
    const int painted = stripPaints.count();
    strip->Refresh();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return stripPaints.count() > painted; }, "the next paint"));
    // Polled once more, since a counted paint need not be visible on the screen at that moment.
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return ChannelLeft(TestSupport::ShownNow(strip)) == before - 20; },
                                       "the channel 20 pixels further left on the screen"))
        << "it starts at " << ChannelLeft(TestSupport::ShownNow(strip));
}

TEST_F(ScreenTest, ScreenshotOfTheTabBarStripAndTheProgressBars)
{
    auto* root = new wxBoxSizer(wxVERTICAL);

    // The tab bar: status strip, a separator with lines, a stretching filler
    // without, and the device information panel in a 100-pixel slot.
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    auto* strip = new wxStatusPanel(m_frame, wxID_ANY, wxDefaultPosition, wxSize(335, 56));
    strip->SetChannelLabel("CH00");
    strip->SetSpeedLabel("FAST");
    strip->SetSyncModeLabel("INT", "60.00Hz");
    strip->SetIntTimeLabel("Auto");
    strip->SetStatusLabel(1.234, 5.6);
    auto* separator = new wxStatusBarSeparatorPanel(m_frame, wxSize(2, 56), true);
    auto* filler = new wxStatusBarSeparatorPanel(m_frame, wxSize(100, 56), false);
    // The filler is stretched by the sizer, and only with automatic layout does its drawing follow
    // that width.
    filler->SetAutoLayout(true);
    auto* device = new wxDeviceInfoPanel(m_frame, wxID_ANY, wxDefaultPosition, wxSize(100, 56));
    // Without it the panel would draw for a width of 250 and its lines would fall outside the
    // 100-pixel slot.
    device->SetAutoLayout(true);
    device->SetDeviceTypeLabel("MX-9A");
    device->SetDeviceSerialNoLabel("90000123");
    bar->Add(strip, 0);
    bar->Add(separator, 0);
    // The one item with a proportion, so it takes all the spare width: 600 - 335 - 2 - 100 = 163
    // pixels.
    bar->Add(filler, 1, wxEXPAND);
    bar->Add(device, 0);
    root->Add(bar, 0, wxEXPAND);

    // A rounded band with a bar separator in its middle.
    auto* band = new wxBoxSizer(wxHORIZONTAL);
    // Made 40 high but really 41, like the middle panels and the separator, so the band has one
    // even height.
    auto* left = new wxRoundedPanel(m_frame, 1, wxSize(15, 40));
    auto* right = new wxRoundedPanel(m_frame, 2, wxSize(15, 40));
    auto middle = [&] {
        auto* p = new wxPanel(m_frame, wxID_ANY, wxDefaultPosition, wxSize(200, 41));
        p->SetBackgroundColour(CustomColor::CustomGray);
        return p;
    };
    band->Add(left, 0);
    band->Add(middle(), 1, wxEXPAND);
    band->Add(new wxBarSeparatorPanel(m_frame, wxSize(20, 41)), 0);
    band->Add(middle(), 1, wxEXPAND);
    band->Add(right, 0);
    root->Add(band, 0, wxEXPAND | wxALL, 8);

    // Two progress bars with a caption, on a dialog's ground.
    auto* ground = new wxGridPanel(m_frame, wxID_ANY, wxDefaultPosition, wxSize(520, 100));
    auto* groundSizer = new wxBoxSizer(wxVERTICAL);
    auto* caption = new wxCustomLabel(ground, wxID_ANY, "PROGRESS", Fonts::font_status);
    auto* determinate = new wxCustomProgressBar(ground, wxID_ANY, wxDefaultPosition, wxSize(400, 16), wxTAB_TRAVERSAL,
                                                "progress", wxColour(0, 255, 0), CustomColor::White);
    auto* pulsing = new wxCustomProgressBar(ground, wxID_ANY, wxDefaultPosition, wxSize(400, 16), wxTAB_TRAVERSAL,
                                            "progress", wxColour(0, 255, 0), CustomColor::White);
    // The bar's image is built at this call from its present width, so the size given to the
    // constructor has to be the one it keeps in the layout; 70 percent of 400 ends the block at
    // 280.
    determinate->SetValue(70);
    pulsing->SetIsDeterminate(false);
    // Two pulses take the block from the first place to the third: a fifth of 400 is 80, so it
    // stands from 160 to 240.
    pulsing->Pulse();
    pulsing->Pulse();
    groundSizer->Add(caption, 0, wxALL, 8);
    groundSizer->Add(determinate, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    groundSizer->Add(pulsing, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    ground->SetSizer(groundSizer);
    root->Add(ground, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);

    m_frame->SetSizer(root);
    // The height adds up from the tab bar (56), the band (41), the band's two 8-pixel borders (16)
    // and 130 for the ground with its lower border.
    m_frame->SetClientSize(600, 56 + 41 + 16 + 130);
    m_frame->Layout();
    ASSERT_TRUE(ShowFrame());
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return device->GetSize().GetWidth() == 100; }, "the tab bar's layout"));

    const wxImage shot = TestSupport::CaptureWindow(m_frame);
    // Written before the probes, so the picture exists even when one of them fails.
    ASSERT_TRUE(TestSupport::WriteScreenshot(shot, "toolkit_status_panels"));

    // The screen shows what the panels draw.
    auto at = [&](wxWindow* w, int x, int y) {
        // Turns a position inside a widget into one in the picture, whose origin is taken to be
        // the frame's corner on the screen.
        return Pixel(shot, w->GetScreenPosition() - m_frame->GetScreenPosition() + wxPoint(x, y));
    };
    EXPECT_LE(Distance(at(strip, 333, 28), CustomColor::Black), 8);
    EXPECT_LE(Distance(at(strip, 334, 28), wxColour(90, 90, 90)), 8);
    EXPECT_LE(Distance(at(separator, 0, 28), CustomColor::Black), 8);
    EXPECT_LE(Distance(at(device, 0, 28), CustomColor::Black), 8);
    EXPECT_LE(Distance(at(device, 1, 28), wxColour(90, 90, 90)), 8);
    // The last column of the stretched filler is tiled only if its drawing really followed the
    // layout beyond its first 100 pixels.
    EXPECT_TRUE(IsTileColour("toptab_bg", at(filler, filler->GetSize().GetWidth() - 1, 28)));
    EXPECT_EQ(at(determinate, 10, 8), wxColour(0, 255, 0));
    // The block's outline reaches half the bar's height past its end, 280 + 8 = 288; three more
    // columns clear the anti-aliased edge.
    EXPECT_EQ(at(determinate, 280 + 8 + 3, 8), CustomColor::White);
    // The middle of the third place; x = 40 below is the middle of the first, which the block has
    // left.
    EXPECT_EQ(at(pulsing, 160 + 40, 8), wxColour(0, 255, 0));
    EXPECT_EQ(at(pulsing, 40, 8), CustomColor::White);
    // No colour was set on the rounded end, so it shows its default grey and joins the middle
    // panels without a visible seam.
    EXPECT_EQ(at(left, 10, 20), CustomColor::CustomGray);
}

}  // namespace
