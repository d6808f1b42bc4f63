// The device information panel and the decorative panels: sizes, what each
// paints (pixel probes of renders at their drawing geometry), the drawing
// size that follows Layout() only under automatic layout, the grid panel's
// size handler, the shape panel's points and offsets, and the caption.
#include <gtest/gtest.h>

#include <memory>

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "PanelKit.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxBarSeparatorPanel.h"
#include "widgets/wxCustomLabel.h"
#include "widgets/wxCustomRoundedPanel.h"
#include "widgets/wxDeviceInfoPanel.h"
#include "widgets/wxGridPanel.h"
#include "widgets/wxRoundedPanel.h"
#include "widgets/wxShapeDrawnPanel.h"
#include "widgets/wxStatusBarSeparatorPanel.h"
#include "widgets/wxTabPanelGrid.h"

namespace {

// Renders each decorative panel into an image whose size the test chooses, then compares single
// pixels with an expected colour or a named background tile. Because the image may be larger than
// the panel, probes beyond the old edge show which size a panel still draws at. Tests of size
// changes attach a SizeCounter before calling Resize, or call SetSize and then Layout() by hand,
// and probe on both sides of that step. Text is located by the difference between a render with it
// and one without. The panels are children of the fixture's frame, which owns them.
static auto* const kGui = TestSupport::InstallGuiEnvironment("widgets_panels_decor_test");

using namespace PanelKit;
using Chroma::CustomColor;
using Chroma::Fonts;

// The lighter half of the double lines: it stands one column to the right of a black line in the
// device information and status bar separator panels.
const wxColour kLineGrey(90, 90, 90);

// Within a few steps of the colour: the lines and fills are drawn on the
// pixel grid, anti-aliasing touches only edges.
::testing::AssertionResult Near(const wxImage& image, int x, int y, const wxColour& expected, int tolerance = 8)
{
    const wxColour c = Pixel(image, x, y);
    // A tolerance of 0 demands the exact colour; the tests use that for plain ground outside a
    // panel's drawing.
    if (Distance(c, expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << Name(c) << ", not " << Name(expected);
}

::testing::AssertionResult Tile(const wxImage& image, int x, int y, const std::string& tile = "toptab_bg")
{
    const wxColour c = Pixel(image, x, y);
    // The tile is matched by name through IsTileColour, not against one fixed colour as in Near,
    // so a probe need not know which part of the tile it hits.
    if (IsTileColour(tile, c))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << Name(c) << ", not " << tile;
}

// Adds nothing to ShownFrame; it only gives these tests their own suite name and the m_frame they
// use as parent.
class PanelTest : public ShownFrame {};

// The extra row matters to the renders below: a rounded panel made with height 20 is really 21
// high, so its last row is y = 20. The bar separator is the counterexample and keeps the height it
// was given.
TEST_F(PanelTest, RoundedAndShapePanelsAreOnePixelTaller)
{
    EXPECT_EQ((new wxRoundedPanel(m_frame, 0, wxSize(10, 62)))->GetSize(), wxSize(10, 63));
    EXPECT_EQ(
        (new wxShapeDrawnPanel(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(25, 610), wxTAB_TRAVERSAL, "shape"))->GetSize(),
        wxSize(25, 611));
    EXPECT_EQ((new wxBarSeparatorPanel(m_frame, wxSize(10, 62)))->GetSize(), wxSize(10, 62));
}

TEST_F(PanelTest, RoundedPanelCornersByMode)
{
    const wxColour band(200, 40, 40);
    struct Case {
        // The mode passed to the constructor selects which ends are rounded; mode 7 leaves the
        // band colour out altogether.
        int mode;
        bool leftRound, rightRound, filled;
    };
    const Case cases[] = {
        {0, true, true, true},   // the whole band
        {1, true, false, true},  // left end
        {2, false, true, true},  // right end
        {7, true, true, false},  // nothing but black
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto* panel = new wxRoundedPanel(m_frame, c.mode, wxSize(40, 20));
        panel->setBackgroundColor(band);
        const wxImage image = Render(panel, wxSize(40, 21));
        auto corner = [&](int x, int y, bool round) {
            // An unfilled panel takes this branch for all four corners whatever its round flags
            // say, since black is expected everywhere.
            if (round || !c.filled) {
                // Outside the arc: black, at most tinted by the edge.
                EXPECT_LT(Distance(Pixel(image, x, y), CustomColor::Black), 100) << x << "," << y;
                // The second bound keeps a dark tint of the band from passing as black: the pixel
                // must be near black and also far from the band colour.
                EXPECT_GT(Distance(Pixel(image, x, y), band), 100) << x << "," << y;
            } else {
                EXPECT_TRUE(Near(image, x, y, band, 30));  // the square edge is anti-aliased too
            }
        };
        corner(0, 0, c.leftRound);
        corner(0, 20, c.leftRound);
        corner(39, 0, c.rightRound);
        corner(39, 20, c.rightRound);
        EXPECT_TRUE(Near(image, 20, 10, c.filled ? band : CustomColor::Black));
        // Column 3 at mid-height lies inside the arc even on a rounded end, so the fill has to
        // reach it in modes 0 to 2.
        EXPECT_TRUE(Near(image, 3, 10, c.filled ? band : CustomColor::Black));
        panel->Destroy();
    }
    // CustomGray until a colour is set.
    auto* plain = new wxRoundedPanel(m_frame, 0, wxSize(40, 20));
    EXPECT_TRUE(Near(Render(plain, wxSize(40, 21)), 20, 10, CustomColor::CustomGray));
}

TEST_F(PanelTest, CustomRoundedPanelIsItsBackgroundColourOnBlack)
{
    auto* panel = new wxCustomRoundedPanel(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(30, 20));
    panel->SetBackgroundColour(wxColour(40, 120, 200));
    // The client size is asked for instead of repeating 30 x 20, so the image fits whatever size
    // the constructor settled on.
    const wxImage image = Render(panel, panel->GetClientSize());
    EXPECT_TRUE(Near(image, 15, 10, wxColour(40, 120, 200)));
    EXPECT_LT(Distance(Pixel(image, 0, 0), CustomColor::Black), 100);
    EXPECT_LT(Distance(Pixel(image, 29, 19), CustomColor::Black), 100);
}

TEST_F(PanelTest, DeviceInfoPanelWithoutLayoutDrawsAt250By56)
{
    // Neither the 100 pixels given here nor the 120 set below is the drawing width; the render
    // shows the panel still drawing for 250.
    auto* panel = new wxDeviceInfoPanel(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(100, 56));
    SizeCounter sizes(panel);
    // Automatic layout is off: a size change leaves the drawing size alone.
    ASSERT_TRUE(Resize(panel, sizes, wxSize(120, 56)));
    const wxImage image = Render(panel, wxSize(250, 56));
    // The line pair stands 100 pixels from the right edge of the drawing: 250 - 100 = 150. At a
    // drawing width of 100 the same rule puts it at 0, which the next test checks.
    EXPECT_TRUE(Near(image, 150, 28, CustomColor::Black));
    EXPECT_TRUE(Near(image, 151, 28, kLineGrey));
    EXPECT_TRUE(Tile(image, 0, 28));
    EXPECT_TRUE(Tile(image, 249, 55));
    // The default texts "-" stand at x = 160.
    panel->SetDeviceTypeLabel("");
    panel->SetDeviceSerialNoLabel("");
    // With both labels emptied, the only pixels that differ from the first render belong to the
    // two dashes, so the box of the difference is the box of the text.
    const Diff dashes = Difference(image, Render(panel, wxSize(250, 56)));
    ASSERT_GT(dashes.count, 0);
    // The text begins 10 pixels right of the line at 150; up to two more columns are allowed for
    // the glyph's own left margin.
    EXPECT_GE(dashes.box.x, 160);
    EXPECT_LE(dashes.box.x, 162);
}

TEST_F(PanelTest, DeviceInfoPanelAfterLayoutInA100PixelSlot)
{
    auto* panel = new wxDeviceInfoPanel(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(250, 56));
    SizeCounter sizes(panel);
    // With automatic layout on, the size event leads to Layout(), and the panel takes its new
    // width of 100 as the drawing size. It has to be set before the resize, or that event would
    // pass without a layout.
    panel->SetAutoLayout(true);
    ASSERT_TRUE(Resize(panel, sizes, wxSize(100, 56)));

    panel->SetDeviceTypeLabel("");
    panel->SetDeviceSerialNoLabel("");
    // This render without text is the baseline for both differences below, so the labels must be
    // empty by now.
    const wxImage empty = Render(panel, wxSize(100, 56));
    EXPECT_TRUE(Near(empty, 0, 28, CustomColor::Black));
    EXPECT_TRUE(Near(empty, 1, 28, kLineGrey));
    // Rows 2 and 53 show that the lines run nearly the full height of 56, unlike the status bar
    // separator's, which stop 10 pixels short.
    EXPECT_TRUE(Near(empty, 0, 2, CustomColor::Black));
    EXPECT_TRUE(Near(empty, 1, 53, kLineGrey));
    EXPECT_TRUE(Tile(empty, 2, 28));
    EXPECT_TRUE(Tile(empty, 99, 55));

    const wxString type = "MX-9A", serial = "12345678";
    panel->SetDeviceTypeLabel(type);
    const Diff first = Difference(Render(panel, wxSize(100, 56)), empty);
    // The type is cleared before the serial number is set, so each difference holds one text only
    // and its box can be held against that text's own row.
    panel->SetDeviceTypeLabel("");
    panel->SetDeviceSerialNoLabel(serial);
    const Diff second = Difference(Render(panel, wxSize(100, 56)), empty);
    for (const auto& [diff, text, y] : {std::make_tuple(first, type, 11), std::make_tuple(second, serial, 31)}) {
        SCOPED_TRACE(text.ToStdString());
        ASSERT_GT(diff.count, 0);
        const wxSize extent = TextExtent(Fonts::font_status, text);
        // The changed pixels must stay inside the measured text rectangle at x = 10, which catches
        // a text on the wrong row as well as one drawn in a larger font.
        EXPECT_TRUE(wxRect(10, y, extent.GetWidth(), extent.GetHeight()).Contains(diff.box));
        EXPECT_LE(diff.box.x, 12);
        // Anti-aliased edges are dimmer than the text colour, so only the strongest difference is
        // compared with white.
        EXPECT_LE(Distance(diff.strongest, CustomColor::White), 40) << Name(diff.strongest);
    }
}

TEST_F(PanelTest, StatusBarSeparatorLinesOnlyWhenAskedFor)
{
    auto* with = new wxStatusBarSeparatorPanel(m_frame, wxSize(20, 56), true);
    auto* without = new wxStatusBarSeparatorPanel(m_frame, wxSize(20, 56), false);
    const wxImage lines = Render(with, wxSize(20, 56));
    EXPECT_TRUE(Near(lines, 0, 28, CustomColor::Black));
    EXPECT_TRUE(Near(lines, 1, 28, kLineGrey));
    EXPECT_TRUE(Tile(lines, 0, 5));  // 10 pixels short of either end
    EXPECT_TRUE(Tile(lines, 0, 50));
    const wxImage plain = Render(without, wxSize(20, 56));
    // Every pixel is checked, because a few probes could miss a stray line.
    for (int y = 0; y < 56; ++y) {
        for (int x = 0; x < 20; ++x)
            ASSERT_TRUE(Tile(plain, x, y));
    }
}

TEST_F(PanelTest, BarSeparatorIsADoubleLineOnGrey)
{
    auto* panel = new wxBarSeparatorPanel(m_frame, wxSize(21, 60));
    const wxImage image = Render(panel, wxSize(21, 60));
    // The black line stands at half the width, cut to a whole pixel: 21 / 2 = 10, with the lighter
    // one beside it at 11.
    EXPECT_TRUE(Near(image, 10, 30, CustomColor::Black));
    EXPECT_TRUE(Near(image, 11, 30, CustomColor::CustomGray2));
    EXPECT_TRUE(Near(image, 10, 5, CustomColor::CustomGray));
    EXPECT_TRUE(Near(image, 10, 55, CustomColor::CustomGray));
    EXPECT_TRUE(Near(image, 3, 30, CustomColor::CustomGray));
    EXPECT_TRUE(Near(image, 15, 30, CustomColor::CustomGray));
}

TEST_F(PanelTest, PanelsThatFollowLayoutDrawAtTheirNewSizeAfterIt)
{
    auto* tab = new wxTabPanelGrid(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 50));
    wxImage image = Render(tab, wxSize(300, 50));
    // 100 x 35 until the first Layout(), on CustomGray.
    EXPECT_TRUE(Tile(image, 50, 20));
    EXPECT_TRUE(Near(image, 150, 20, CustomColor::CustomGray, 0));
    EXPECT_TRUE(Near(image, 50, 40, CustomColor::CustomGray, 0));
    // Called by hand, so the new drawing size is taken without a size event or automatic layout
    // being involved.
    EXPECT_TRUE(tab->Layout());
    image = Render(tab, wxSize(300, 50));
    EXPECT_TRUE(Tile(image, 250, 45));

    auto* bar = new wxBarSeparatorPanel(m_frame, wxSize(21, 60));
    bar->SetSize(41, 60);
    // The bar is already 41 wide but still draws its line at the middle of 21. After Layout() it
    // moves to 41 / 2 = 20, and column 10 turns back to plain grey.
    EXPECT_TRUE(Near(Render(bar, wxSize(41, 60)), 10, 30, CustomColor::Black));
    EXPECT_TRUE(bar->Layout());
    image = Render(bar, wxSize(41, 60));
    EXPECT_TRUE(Near(image, 20, 30, CustomColor::Black));
    EXPECT_TRUE(Near(image, 10, 30, CustomColor::CustomGray));

    auto* rounded = new wxRoundedPanel(m_frame, 0, wxSize(10, 20));
    rounded->setBackgroundColor(wxColour(200, 40, 40));
    rounded->SetSize(30, 21);
    // Column 20 lies beyond the old 10-pixel band, so it stays black until Layout() lets the band
    // grow to 30.
    EXPECT_TRUE(Near(Render(rounded, wxSize(30, 21)), 20, 10, CustomColor::Black));
    EXPECT_TRUE(rounded->Layout());
    EXPECT_TRUE(Near(Render(rounded, wxSize(30, 21)), 20, 10, wxColour(200, 40, 40)));
}

TEST_F(PanelTest, GridPanelSizeHandlerLaysOutItsChildren)
{
    auto* grid = new wxGridPanel(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(120, 60));
    auto* child = new wxPanel(grid, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(child, 1, wxEXPAND | wxALL, 5);
    grid->SetSizer(sizer);
    // This has to come after SetSizer(), which turns automatic layout on itself; in the other
    // order wxWidgets would lay out the child and the test would prove nothing about the handler.
    grid->SetAutoLayout(false);  // only the panel's own handler lays out

    wxImage image = Render(grid, wxSize(200, 100));
    EXPECT_TRUE(Near(image, 0, 30, CustomColor::CustomGray2));
    // The frame's right edge is the last column of the 120-pixel panel; x = 150 below is already
    // outside it, though inside the image.
    EXPECT_TRUE(Near(image, 119, 30, CustomColor::CustomGray2));
    EXPECT_TRUE(Tile(image, 60, 30, "mesbottan_bg"));
    EXPECT_TRUE(Near(image, 150, 30, CustomColor::CustomGray, 0));

    SizeCounter sizes(grid);
    ASSERT_TRUE(Resize(grid, sizes, wxSize(200, 100)));
    // The child fills the new size less the 5-pixel border on each side: 200 - 10 = 190 and 100 -
    // 10 = 90.
    EXPECT_EQ(child->GetRect(), wxRect(5, 5, 190, 90));
    image = Render(grid, wxSize(200, 100));
    EXPECT_TRUE(Near(image, 199, 50, CustomColor::CustomGray2));
    EXPECT_TRUE(Near(image, 100, 99, CustomColor::CustomGray2));
    EXPECT_TRUE(Tile(image, 150, 30, "mesbottan_bg"));
}

TEST_F(PanelTest, ShapePanelKeepsItsOwnPointsAndDrawsWithoutClearing)
{
    auto* shape = new wxShapeDrawnPanel(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(40, 30), wxTAB_TRAVERSAL, "shape");
    const wxColour fill(0, 200, 0);
    {
        // The caller's list and its points are gone once it is handed over.
        wxPointList points;
        // Makes the list delete its points when it goes out of scope, so a panel that had kept the
        // caller's pointers would draw from freed memory.
        points.DeleteContents(true);
        for (const wxPoint& p : {wxPoint(0, 0), wxPoint(6, 0), wxPoint(6, 10), wxPoint(0, 10)})
            points.Append(new wxPoint(p));
        shape->setShapePoints(points);
    }
    shape->setColors(CustomColor::Black, fill, fill);
    wxImage image = Render(shape, wxSize(40, 31));
    EXPECT_TRUE(Near(image, 3, 5, fill));
    EXPECT_EQ(Pixel(image, 20, 20), kUntouched);  // nothing cleared

    shape->setOffsets(10, 15);
    image = Render(shape, wxSize(40, 31));
    // The offsets are added to each point: the probe at (3, 5) inside the 6 x 10 rectangle moves
    // to (13, 20).
    EXPECT_TRUE(Near(image, 13, 20, fill));
    EXPECT_EQ(Pixel(image, 3, 5), kUntouched);
}

TEST_F(PanelTest, ShapeOffsetsShowAtTheNextRepaintAndAskForNone)
{
    auto* shape = new wxShapeDrawnPanel(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(40, 30), wxTAB_TRAVERSAL, "shape");
    // A second panel whose own paints serve as the yardstick: Settle and NoPaintPending use them
    // to judge whether the shape still has a paint to come.
    auto* sentinel = new wxPanel(m_frame, wxID_ANY, wxPoint(100, 0), wxSize(30, 30));
    PaintCounter shapePaints(shape), sentinelPaints(sentinel);
    // The first paint after creation has to be over, or it would be taken for one caused by
    // setOffsets.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return shapePaints.count() > 0; }, "the shape's first paint"));
    ASSERT_TRUE(Settle(sentinel, sentinelPaints));
    shape->setOffsets(10, 15);
    EXPECT_TRUE(NoPaintPending(shapePaints, sentinel, sentinelPaints));
    const int before = shapePaints.count();
    // The contrast to setOffsets: a colour change asks for a repaint by itself, which also shows
    // that the counter does see paints.
    shape->setColors(CustomColor::Black, CustomColor::White, CustomColor::White);
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return shapePaints.count() > before; }, "the paint after setColors"));
}

TEST_F(PanelTest, CaptionKeepsItsBarAndLayoutWhenTheTextGrows)
{
    constexpr int kTextId = 20101;
    auto* label = new wxCustomLabel(m_frame, kTextId, "Axis", Fonts::font_status);
    label->SetSize(label->GetBestSize());
    label->Layout();
    // The id given to the constructor must lead to the inner static text; the cast yields null if
    // it leads to a window of another type.
    auto* text = dynamic_cast<wxStaticText*>(label->FindWindow(kTextId));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetLabel(), "Axis");
    EXPECT_EQ(text->GetFont(), Fonts::font_status);
    wxWindow* bar = nullptr;
    // The bar has no id known to the test, so it is found as the child that is not the text.
    for (wxWindow* child : label->GetChildren()) {
        if (child != text)
            bar = child;
    }
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(label->GetBackgroundColour(), CustomColor::Black);
    EXPECT_EQ(label->GetForegroundColour(), CustomColor::White);
    EXPECT_EQ(bar->GetBackgroundColour(), CustomColor::CustomGray);
    EXPECT_EQ(bar->GetRect(), wxRect(0, 0, 2, text->GetSize().GetHeight()));
    EXPECT_EQ(text->GetPosition(), wxPoint(7, 0));  // after the bar's 5-pixel border

    const wxRect barBefore = bar->GetRect();
    const wxPoint textBefore = text->GetPosition();
    label->SetLabel("A longer caption\nover two lines");
    EXPECT_EQ(text->GetLabel(), "A longer caption\nover two lines");
    // Guards the two checks after it: unless the new text really needs more height than the bar
    // has, an unchanged bar would mean nothing.
    ASSERT_GT(text->GetBestSize().GetHeight(), barBefore.GetHeight());
    EXPECT_EQ(bar->GetRect(), barBefore);
    EXPECT_EQ(text->GetPosition(), textBefore);
}

TEST_F(PanelTest, EraseRequestsOfTheDeviceInfoPanelAreConsumed)
{
    auto* panel = new wxDeviceInfoPanel(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(100, 56));
    // The event carries no device context, so it asks only whether the panel takes the request,
    // not what it would draw.
    wxEraseEvent erase(panel->GetId(), nullptr);
    erase.SetEventObject(panel);
    // ProcessEvent() returns true only if a handler took the event without skipping it, and erase
    // events do not travel up to the parent frame.
    EXPECT_TRUE(panel->GetEventHandler()->ProcessEvent(erase));
}

}  // namespace
