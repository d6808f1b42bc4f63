// The 2-D cross-section panel under Xvfb: its first picture, the layout of
// the grid and the outlines, the outlines at each level and their pixels,
// the level field, the colour system's texts, small windows, and the picture
// save through the chooser and the message boxes.
//
// The lists are a BT.709 display (gamma 2.2 at level/255, 100 cd/m2) as the
// measured volume and the BT.2020 reference at the same peak.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "../support/VolumeRecords.h"
#include "colourvolume/ColorVolumeCalculation.h"
#include "colourvolume/FormColorVolume.h"
#include "colourvolume/MappingPanel2D.h"
#include "core/MXSDK.h"
#include "support/EnglishCatalog.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomFrame.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomLabel.h"
#include "widgets/wxCustomSpinCtrl.h"

namespace {

// Drives the cross-section panel with computed colour lists and reads the result back from its
// bitmap, its outline vectors and the files it saves. One fixture puts the panel on a bare frame
// and hands it lists, properties and the drawing flag itself; the other opens the whole
// colour-volume window and answers its file chooser and message boxes. Input is simulated by
// setting texts and dispatching events, after which pending events are processed. The pixel
// helpers project an outline as the panel does and look for its colour along the way. The GUI
// environment is installed during static initialisation, before any test runs.
auto* const kGui = TestSupport::InstallGuiEnvironment("colourvolume_panel2d_test");

using Chroma::MappingPanel2D;
using Chroma::Vector2;
using ColorVolume::ColorVolumeCalculation;
using List = ColorVolumeCalculation::List;
using Layout = MappingPanel2D::GraphLayout;

// Pure red marks the reference outline, pure cyan the measured one and mid grey the grid. They are
// far enough apart that the tolerance in Near cannot take one for another.
const wxColour kRed(255, 0, 0);
const wxColour kCyan(0, 255, 255);
const wxColour kGrey(127, 127, 127);

// ---- Lists ----

// The property's pattern measured on a display with the BT.709 primaries,
// gamma 2.2 at level/255 and a white of 100 cd/m2.
List Bt709Display(const ColorVolume::ColorVolumeProperty& props)
{
    // The standard is changed on a copy, so the caller's properties keep the reference they were
    // set up with.
    ColorVolume::ColorVolumeProperty bt709 = props;
    bt709.standard.SetType(ColorVolume::BT709);
    const ColorVolume::StdWRGB m = ColorVolumeCalculation::CalcStandardXYZ(bt709, 100);
    List list;
    for (unsigned i = 0; i < props.colorPattern.GetColorPatternSize(); ++i) {
        const wxColour c = props.colorPattern.GetColorOfIndex(i);
        // Level 255 gives 1 and level 0 gives 0. Level 128 gives (128 / 255)^2.2, about 0.22, so
        // grey 128 gets about 22 % of white's X, Y and Z.
        const double r = std::pow(c.Red() / 255.0, 2.2);
        const double g = std::pow(c.Green() / 255.0, 2.2);
        const double b = std::pow(c.Blue() / 255.0, 2.2);
        // Light adds, so X, Y and Z are each the sum of the three primaries' shares. The red,
        // green and blue levels are stored in the record beside them.
        list.push_back(volumetest::Record(c.Red(), c.Green(), c.Blue(), m.RX * r + m.GX * g + m.BX * b,
                                          m.RY * r + m.GY * g + m.BY * b, m.RZ * r + m.GZ * g + m.BZ * b));
    }
    return list;
}

void Convert(List& list, const ColorVolume::ColorVolumeProperty& props)
{
    // All three systems are filled whichever one is set, so a list fits any system the panel may
    // draw. Only the Lab step takes the properties.
    ColorVolumeCalculation::CalculateLab(list, props);
    ColorVolumeCalculation::CalculateYxy(list);
    ColorVolumeCalculation::CalculateYudvd(list);
}

// ---- Pixels ----

bool Near(const wxImage& image, int x, int y, const wxColour& c)
{
    // Lines off the axes are drawn smoothed.
    for (int dy = -1; dy <= 1; ++dy) {
        // The eight neighbours count as well, so a line may lie one pixel off the computed place
        // or be blended with its background.
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= image.GetWidth() || py >= image.GetHeight())
                continue;
            // Every channel must be less than 90 away. For the grey 127 that accepts 38 to 216 and
            // so excludes pure black and pure white.
            if (std::abs(image.GetRed(px, py) - c.Red()) < 90 && std::abs(image.GetGreen(px, py) - c.Green()) < 90 &&
                std::abs(image.GetBlue(px, py) - c.Blue()) < 90)
                return true;
        }
    }
    return false;
}

// Pixels of the colour within the rectangle.
int CountIn(const wxImage& image, const wxRect& area, const wxColour& c)
{
    // Only exact colours count, unlike in Near, so smoothed edge pixels are left out. The
    // rectangle must lie inside the image, as nothing here clips it.
    int n = 0;
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            n += image.GetRed(x, y) == c.Red() && image.GetGreen(x, y) == c.Green() && image.GetBlue(x, y) == c.Blue();
    return n;
}

struct Share {
    int hits = 0;
    int samples = 0;
    // No samples gives 0 instead of a division by zero, so an outline that was never drawn fails a
    // lower limit.
    double Value() const { return samples == 0 ? 0 : static_cast<double>(hits) / samples; }
};

// How much of the outline, projected as the panel projects it, shows the
// colour: one sample per pixel along every drawn segment.
Share AlongOutline(const MappingPanel2D& panel, const std::vector<Vector2>& outline, const Layout& layout,
                   const wxImage& image, const wxColour& c)
{
    Share share;
    // Writing i + 1 < size keeps an empty outline from wrapping the unsigned index. No segment is
    // added from the last point back to the first.
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        // wxPoint holds integers, so the fractions of the coordinates are cut off before the
        // projection.
        const wxPoint from(static_cast<int>(outline[i].x), static_cast<int>(outline[i].y));
        wxPoint to(static_cast<int>(outline[i + 1].x), static_cast<int>(outline[i + 1].y));
        wxPoint a, b;
        // A segment that ProjectSegment rejects adds neither hits nor samples, so it does not
        // lower the share.
        if (!panel.ProjectSegment(from, to, layout.scale, layout.origin, a, b))
            continue;
        // The longer of the two extents sets the number of steps, so neighbouring samples are at
        // most one pixel apart on either axis. From (10, 10) to (16, 13) there are 6 steps and 7
        // samples.
        const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        for (int s = 0; s <= steps; ++s) {
            // When both ends fall on one pixel there are 0 steps; t is then 0 and that pixel is
            // sampled once.
            const double t = steps == 0 ? 0 : static_cast<double>(s) / steps;
            share.hits += Near(image, static_cast<int>(std::lround(a.x + t * (b.x - a.x))),
                               static_cast<int>(std::lround(a.y + t * (b.y - a.y))), c);
            ++share.samples;
        }
    }
    return share;
}

// Reads the bitmap the control holds and not the screen, so nothing covering the window can affect
// the result.
wxImage Shown(const MappingPanel2D& panel) { return panel.graphImage->GetBitmap().ConvertToImage(); }

std::string FileBytes(const wxString& path)
{
    // Binary mode returns the bytes unchanged. A file that cannot be opened yields an empty
    // string, which then fails a comparison with its expected text.
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// ---- The panel on a frame of its own ----

class CrossSectionPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The frame's width determines the picture's: (1135 - 288) * 0.37 = 313.39, cut to 313 on
        // a redraw.
        m_frame = new wxCustomFrame(nullptr, wxID_ANY, "2-D", wxDefaultPosition, wxSize(1135, 650));
        m_panel = new MappingPanel2D(m_frame);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(m_panel, 1, wxEXPAND);
        m_frame->SetSizer(sizer);
        m_frame->Layout();
        // These settings reach the panel only through GiveLists; until then it draws with its own
        // defaults.
        m_props.colorPattern = ColorVolume::ColorPatternData(ColorVolume::PATTERN_602, 0, 255);
        m_props.whitePoint.SetType(ColorVolume::D65);
        m_props.standard.SetType(ColorVolume::BT2020);
    }
    void TearDown() override
    {
        // Destroy on a top-level window queues the deletion, so events are processed for it to
        // happen before the next test.
        m_frame->Destroy();
        TestSupport::ProcessPendingEvents();
    }
    // Both lists in the current colour system, given to the panel with the
    // drawing flag set.
    void GiveLists()
    {
        // The measured list takes its colours from the pattern in m_props and the reference is
        // computed for the same 100 cd/m2, so both volumes have one peak. Both are converted
        // before the panel receives them.
        m_meas = Bt709Display(m_props);
        ColorVolumeCalculation::GetAllStandard(m_std, m_props, ColorVolumeCalculation::CalcStandardXYZ(m_props, 100));
        Convert(m_meas, m_props);
        Convert(m_std, m_props);
        m_panel->SetData(m_meas);
        m_panel->SetStdData(m_std);
        m_panel->SetCVProps(m_props);
        m_panel->SetParentFrame(*m_frame);
        m_panel->SetDrawData(true);
    }
    void Type(const wxString& text)
    {
        // SetValue sends a text event as typing does, whereas ChangeValue would stay silent and
        // leave the panel unaware.
        m_panel->lSpin->GetTextCtrl()->SetValue(text);
        TestSupport::ProcessPendingEvents();
    }
    Layout CurrentLayout() const
    {
        // The size comes from the picture on show, so the layout still fits after a redraw that
        // kept the old one. The colour system comes from m_props, which must match what the panel
        // was given.
        const wxBitmap shown = m_panel->graphImage->GetBitmap();
        return MappingPanel2D::LayoutOf(shown.GetWidth(), shown.GetHeight(),
                                        m_props.colorSystem.GetType() == ColorVolume::LAB);
    }
    wxRect GraphArea() const
    {
        const wxBitmap shown = m_panel->graphImage->GetBitmap();
        // The legend strip is left out because it contains red and cyan even when no outline is
        // drawn.
        return wxRect(0, 0, shown.GetWidth(), shown.GetHeight() - MappingPanel2D::kLegendHeight);
    }

    wxCustomFrame* m_frame = nullptr;
    MappingPanel2D* m_panel = nullptr;
    ColorVolume::ColorVolumeProperty m_props;
    List m_meas;
    List m_std;
};

TEST(CrossSectionLayout, FollowsTheImageSizeAndColourSystem)
{
    struct Row {
        int w, h;
        bool lab;
        int gh, R, left, right, top, bottom;
        double scale;
        wxPoint origin;
    };
    // First row: 476 - 56 leaves 420 for the graph, (312 - 120) / 2 = 96 gives R, and the centre
    // (156, 210) puts the top at 114 and the bottom at 306. Lab has its origin at the centre,
    // chromaticity at the lower left corner. The chromaticity scale is the whole side less 30: 192
    // - 30 = 162. For width 263 the half, 71.5, is kept in the Lab scale while R is cut to 71.
    const Row rows[] = {
        // Taller than wide: R from the width.
        {312, 476, true, 420, 96, 60, 252, 114, 306, 96, wxPoint(156, 210)},
        {312, 476, false, 420, 96, 60, 252, 114, 306, 162, wxPoint(60, 306)},
        // Wider than tall: R from the graph area's height.
        {600, 400, true, 344, 112, 188, 412, 60, 284, 112, wxPoint(300, 172)},
        {600, 400, false, 344, 112, 188, 412, 60, 284, 194, wxPoint(188, 284)},
        // Odd sizes: halves truncated.
        {263, 501, true, 445, 71, 60, 202, 151, 293, 71.5, wxPoint(131, 222)},
        {263, 501, false, 445, 71, 60, 202, 151, 293, 113, wxPoint(60, 293)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.w << " x " << r.h << (r.lab ? " Lab" : " chromaticity"));
        const Layout g = MappingPanel2D::LayoutOf(r.w, r.h, r.lab);
        EXPECT_EQ(g.graphHeight, r.gh);
        EXPECT_EQ(g.R, r.R);
        EXPECT_EQ(g.left, r.left);
        EXPECT_EQ(g.right, r.right);
        EXPECT_EQ(g.top, r.top);
        EXPECT_EQ(g.bottom, r.bottom);
        EXPECT_NEAR(g.scale, r.scale, 1e-12);
        EXPECT_EQ(g.origin, r.origin);
    }
}

TEST_F(CrossSectionPanel, TheFirstPictureIsTheEmptyLabGrid)
{
    // The level, grid and legend exist before any list is given; the drawing flag starts off.
    EXPECT_EQ(m_panel->cutPercent, 10);
    EXPECT_EQ(m_panel->lSpin->GetValue(), 10);
    EXPECT_FALSE(m_panel->GetDrawData());
    ASSERT_EQ(m_panel->graphBitmap.GetSize(), wxSize(312, 476));
    EXPECT_EQ(m_panel->graphImage->GetBitmap().GetSize(), wxSize(312, 476));

    const Layout g = CurrentLayout();
    std::vector<wxString> texts;
    for (const MappingPanel2D::AxisText& t : m_panel->AxisTextsOf(g))
        texts.push_back(t.text);
    // The texts are the catalog keys, since no catalog is loaded here. The order is the vertical
    // and the horizontal axis name, then three ticks for each axis.
    const std::vector<wxString> expected = {
        "COLORVOLUME_DATA_B", "COLORVOLUME_DATA_A", "0.0", "-150.0", "150.0", "0.0", "-150.0", "150.0"};
    EXPECT_EQ(texts, expected);
    // The horizontal ticks span the grid and 15 pixels on each side.
    EXPECT_EQ(m_panel->AxisTextsOf(g).back().where, wxRect(g.left - 15, g.bottom + 3, 2 * g.R + 30, 100));

    const wxImage image = Shown(*m_panel);
    EXPECT_EQ(CountIn(image, GraphArea(), kRed), 0) << "no reference outline";
    EXPECT_EQ(CountIn(image, GraphArea(), kCyan), 0) << "no measured outline";
    // The legend: the dashes and the line of the measured outline.
    const int w = image.GetWidth(), gh = g.graphHeight;
    // The four dashes are centred 12 pixels apart. The gap tested below, at w - 99, is 6 pixels
    // from its neighbours, beyond the one pixel that Near reaches.
    for (int x : {w - 105, w - 93, w - 81, w - 69})
        EXPECT_TRUE(Near(image, x, gh + 20, kRed)) << x;
    EXPECT_FALSE(Near(image, w - 99, gh + 20, kRed)) << "a gap between the dashes";
    EXPECT_TRUE(Near(image, w - 87, gh + 40, kCyan));
}

TEST_F(CrossSectionPanel, GridLinesLieAtTenthsOfTheSide)
{
    const Layout g = CurrentLayout();
    const wxImage image = Shown(*m_panel);
    // A short run below the first horizontal line, across every vertical
    // line and halfway between neighbours.
    auto greyInRun = [&](int x) {
        // The run stays between the first two horizontal lines, which are about 19 pixels apart at
        // this size. If it touched one of them, every x would find grey and the check between the
        // lines would fail.
        for (int y = g.top + 4; y < g.top + 12; ++y)
            if (Near(image, x, y, kGrey))
                return true;
        return false;
    };
    for (int i = 0; i <= 10; ++i) {
        // Multiplying before dividing keeps the integer error below one pixel: with R = 96 the
        // lines lie 0, 19, 38 and 57 pixels from the left, and the last exactly 192.
        const int x = g.left + i * 2 * g.R / 10;
        EXPECT_TRUE(greyInRun(x)) << "vertical line " << i << " at " << x;
        // The last line has no right-hand neighbour, so there is no gap to check after it.
        if (i < 10) {
            EXPECT_FALSE(greyInRun(x + g.R / 10)) << "between lines " << i << " and " << i + 1;
        }
    }
    // The frame's lines are solid.
    for (int y = g.top + 4; y < g.bottom - 4; y += 7)
        EXPECT_TRUE(Near(image, g.left, y, kGrey)) << y;
}

TEST_F(CrossSectionPanel, TheOutlinesFollowTheLevel)
{
    struct Row {
        ColorVolume::ColorSystemType system;
        int percent;
        bool footprints;
        bool crossSections;
    };
    // Level 0 shows the footprints, levels from 1 to 99 the cross-sections and level 100 nothing.
    // Rows of one colour system stand together so that the lists are rebuilt only when the system
    // changes.
    const Row rows[] = {{ColorVolume::LAB, 0, true, false},    {ColorVolume::LAB, 1, false, true},
                        {ColorVolume::LAB, 50, false, true},   {ColorVolume::LAB, 99, false, true},
                        {ColorVolume::LAB, 100, false, false}, {ColorVolume::YXY, 0, true, false},
                        {ColorVolume::YXY, 50, false, true},   {ColorVolume::YUV, 0, true, false},
                        {ColorVolume::YUV, 50, false, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "system " << r.system << ", " << r.percent << " %");
        // The second condition is for the first row: the properties already start in LAB, so
        // comparing the systems alone would never give the panel its lists.
        if (r.system != m_props.colorSystem.GetType() || m_meas.empty()) {
            m_props.colorSystem.SetType(r.system);
            GiveLists();
        }
        Type(wxString::Format("%d", r.percent));
        // The redraw is asked for directly, so the picture is current even if typing the level
        // changed nothing.
        m_panel->Update2DGraph();
        ASSERT_EQ(m_panel->cutPercent, r.percent);
        const wxImage image = Shown(*m_panel);
        const Layout g = CurrentLayout();
        ASSERT_EQ(image.GetWidth(), static_cast<int>((m_frame->GetSize().GetWidth() - 288) * 0.37));
        // The loop moves on here because at the top level there are no outlines to measure; the
        // picture must simply be free of both colours.
        if (r.percent == 100) {
            EXPECT_EQ(CountIn(image, GraphArea(), kRed), 0);
            EXPECT_EQ(CountIn(image, GraphArea(), kCyan), 0);
            continue;
        }
        // Every row that gets this far shows an outline of one kind, so the footprint must be
        // filled even where only the cross-section is drawn.
        EXPECT_EQ(m_panel->stdFootprint.size() > 3, r.footprints || r.crossSections) << "the footprint is kept";
        EXPECT_EQ(m_panel->stdCrossSection.size() > 3, r.crossSections);
        EXPECT_EQ(m_panel->measCrossSection.size() > 3, r.crossSections);
        // Measures the outlines the level should show; sampling the other pair would look for
        // lines that were not drawn.
        const std::vector<Vector2>& reference = r.footprints ? m_panel->stdFootprint : m_panel->stdCrossSection;
        const std::vector<Vector2>& measured = r.footprints ? m_panel->measFootprint : m_panel->measCrossSection;
        ASSERT_GT(measured.size(), 3u);
        const Share red = AlongOutline(*m_panel, reference, g, image, kRed);
        const Share cyan = AlongOutline(*m_panel, measured, g, image, kCyan);
        EXPECT_GT(cyan.Value(), 0.95) << "solid: " << cyan.hits << " of " << cyan.samples;
        // On a short outline a few dashes and gaps decide the whole share, so with 40 samples or
        // fewer a single hit is enough.
        if (red.samples > 40) {
            // Long dashes: most of the way, with gaps.
            EXPECT_GT(red.Value(), 0.4) << red.hits << " of " << red.samples;
            EXPECT_LT(red.Value(), 0.97) << red.hits << " of " << red.samples;
        } else {
            EXPECT_GT(red.hits, 0);
        }
    }
}

TEST_F(CrossSectionPanel, TheLevelFieldRedrawsOnlyOnAChange)
{
    GiveLists();
    Type("50");
    // IsSameAs compares the shared data behind two bitmaps, not their pixels, so it tells whether
    // the control was given a new picture even if that would look the same.
    const wxBitmap at50 = m_panel->graphImage->GetBitmap();
    Type("50");
    EXPECT_TRUE(m_panel->graphImage->GetBitmap().IsSameAs(at50)) << "the same value typed again";
    Type("5");
    EXPECT_EQ(m_panel->cutPercent, 5);
    EXPECT_FALSE(m_panel->graphImage->GetBitmap().IsSameAs(at50));

    // Beyond the range the field's clamped value counts, and Enter shows it.
    wxTextCtrl* text = m_panel->lSpin->GetTextCtrl();
    Type("150");
    // The level is clamped at once while the field may still read 150; the text is corrected only
    // by the Enter event sent below.
    EXPECT_EQ(m_panel->cutPercent, 100);
    // The event is built by hand and handed to the text control's handler, so the test needs
    // neither the keyboard nor the focus.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, text->GetId());
    enter.SetEventObject(text);
    text->GetEventHandler()->ProcessEvent(enter);
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(text->GetValue(), "100");
    // A text that is no number keeps the level, draws nothing new, and the
    // field puts the level back when it loses the focus.
    const wxBitmap at100 = m_panel->graphImage->GetBitmap();
    // An empty field and a lone minus sign occur in the middle of typing, so they must not count
    // as level 0.
    for (const char* typed : {"", "-", "abc"}) {
        SCOPED_TRACE(typed);
        Type(typed);
        EXPECT_EQ(m_panel->cutPercent, 100);
        EXPECT_TRUE(m_panel->graphImage->GetBitmap().IsSameAs(at100));
    }
    // The losing of the focus is simulated as well. The text still reads abc at this point, so 100
    // can only come from the panel's own level.
    wxFocusEvent lost(wxEVT_KILL_FOCUS, text->GetId());
    lost.SetEventObject(text);
    text->GetEventHandler()->ProcessEvent(lost);
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(text->GetValue(), "100");
    EXPECT_EQ(m_panel->cutPercent, 100);
}

TEST_F(CrossSectionPanel, ChromaticityTicksAndTheLevelLabel)
{
    // The text is looked up by its id inside the composite label widget; the cast returns null if
    // the window found is of another class, and the assertion then stops the test.
    auto* label = dynamic_cast<wxStaticText*>(m_panel->lLabel->FindWindow(MappingPanel2D::ID_L_LABEL));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetLabel(), "COLORVOLUME_DATA_L");
    struct Row {
        ColorVolume::ColorSystemType system;
        const char* vertical;
        const char* horizontal;
        const char* level;
    };
    // LAB comes last although the panel starts with it, so its texts have to be restored after two
    // other systems.
    const Row rows[] = {{ColorVolume::YXY, "COLORVOLUME_DATA_SY", "COLORVOLUME_DATA_SX", "COLORVOLUME_DATA_Y"},
                        {ColorVolume::YUV, "COLORVOLUME_DATA_DV", "COLORVOLUME_DATA_DU", "COLORVOLUME_DATA_Y"},
                        {ColorVolume::LAB, "COLORVOLUME_DATA_B", "COLORVOLUME_DATA_A", "COLORVOLUME_DATA_L"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.horizontal);
        // The system is set before GiveLists, which passes m_props on to the panel together with
        // the lists.
        m_props.colorSystem.SetType(r.system);
        GiveLists();
        m_panel->Update2DGraph();
        m_panel->updateColorSystem();
        EXPECT_EQ(label->GetLabel(), r.level);
        const Layout g = CurrentLayout();
        const std::vector<MappingPanel2D::AxisText> texts = m_panel->AxisTextsOf(g);
        ASSERT_EQ(texts.size(), 8u);
        EXPECT_EQ(texts[0].text, r.vertical);
        EXPECT_EQ(texts[1].text, r.horizontal);
        const bool lab = r.system == ColorVolume::LAB;
        // Centre, minimum and maximum of the vertical axis, then of the
        // horizontal one.
        std::vector<wxString> ticks;
        // The first two entries are the axis names, so the ticks start at index 2.
        for (size_t i = 2; i < texts.size(); ++i)
            ticks.push_back(texts[i].text);
        // The tick values depend only on the kind of system, so YXY and YUV share one set although
        // their axis names differ.
        const std::vector<wxString> expected =
            lab ? std::vector<wxString>{"0.0", "-150.0", "150.0", "0.0", "-150.0", "150.0"}
                : std::vector<wxString>{"0.5", "0.0", "1.0", "0.5", "0.0", "1.0"};
        EXPECT_EQ(ticks, expected);
        // In the chromaticity systems the tick span is one pixel wider.
        EXPECT_EQ(texts[7].where.width, 2 * g.R + (lab ? 30 : 17));
    }
}

TEST_F(CrossSectionPanel, ItsWidthFollowsTheWindow)
{
    GiveLists();
    m_frame->SetSize(1000, 650);
    // Layout gives the child windows their new sizes at once, so the redraw does not depend on a
    // size event having been handled.
    m_frame->Layout();
    m_panel->Update2DGraph();
    EXPECT_EQ(m_panel->graphImage->GetBitmap().GetWidth(), 263) << "(1000 - 288) * 0.37";
    EXPECT_EQ(m_panel->graphImage->GetBitmap().GetHeight(), m_panel->graphPanel->GetSize().GetHeight());

    // With the drawing flag off a redraw still draws the empty picture at
    // the new size.
    m_panel->SetDrawData(false);
    m_frame->SetSize(1135, 650);
    m_frame->Layout();
    m_panel->Update2DGraph();
    // (1135 - 288) * 0.37 = 313.39, cut to 313.
    EXPECT_EQ(m_panel->graphImage->GetBitmap().GetWidth(), 313);
    EXPECT_EQ(CountIn(Shown(*m_panel), GraphArea(), kCyan), 0);
}

TEST_F(CrossSectionPanel, BelowTheMarginsThePictureStays)
{
    GiveLists();
    m_panel->Update2DGraph();
    const wxBitmap before = m_panel->graphImage->GetBitmap();
    // The picture's width would be (600 - 288) * 0.37 = 115, less than the two margins of 60
    // pixels; 288 gives 0 and 200 a negative width. In all three the control must keep the very
    // same bitmap.
    for (int frameWidth : {600, 288, 200}) {
        SCOPED_TRACE(frameWidth);
        m_frame->SetSize(frameWidth, 650);
        m_frame->Layout();
        m_panel->Update2DGraph();
        EXPECT_TRUE(m_panel->graphImage->GetBitmap().IsSameAs(before));
    }
    // A picture asked for below 1 x 1 is still a picture.
    const wxBitmap tiny = m_panel->generate2DGraph(0, -5, true);
    ASSERT_TRUE(tiny.IsOk());
    EXPECT_GE(tiny.GetWidth(), 1);
    // More than the legend's height means that the graph area keeps at least one row of pixels.
    EXPECT_GT(tiny.GetHeight(), MappingPanel2D::kLegendHeight);
}

TEST_F(CrossSectionPanel, InvalidMeasurementsLeaveTheReferenceDrawn)
{
    GiveLists();
    // SetData is not called again, so the test relies on the panel reading this list in place.
    for (auto& record : m_meas) {
        record.L = record.a = record.b = MX_SDK::kInvalidValue;
    }
    // NaN compares unequal to every number, kInvalidValue included, so a check for that value
    // alone would let this record through.
    m_meas[3].a = std::nan("");
    Type("50");
    // The reference must not suffer from the unusable measurements: its section is computed and,
    // as the last check shows, drawn.
    EXPECT_GT(m_panel->stdCrossSection.size(), 3u);
    EXPECT_TRUE(m_panel->measCrossSection.empty());
    const wxImage image = Shown(*m_panel);
    EXPECT_GT(AlongOutline(*m_panel, m_panel->stdCrossSection, CurrentLayout(), image, kRed).hits, 0);
}

// ---- Saving, on the colour-volume window ----

class CrossSectionSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        // As the program's start-up does: JPEG and BMP as well.
        static const bool handlers = (wxInitAllImageHandlers(), true);
        (void)handlers;
        // A writable array again, since mkdtemp fills in the name. Each test saves into a folder
        // of its own.
        char dir[] = "/tmp/cv2dXXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
    }
    void TearDown() override
    {
        // The installed answer captures this fixture, so it is removed before the fixture goes
        // away.
        Chroma::Seams::SetFileAnswer(nullptr);
        // The window is null if the test stopped before Open, for instance when the folder could
        // not be made.
        if (m_window != nullptr)
            m_window->Destroy();
        TestSupport::ProcessPendingEvents();
        // Removal is recursive because the tests leave pictures and even a subfolder behind.
        wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
    }
    // The window with a BT.709 display's run in BT.2020, L*a*b*, D65.
    Chroma::FormColorVolume& Open()
    {
        // The window is given the fixture's SDK object and list, which as members live until after
        // TearDown has destroyed it.
        m_window = new Chroma::FormColorVolume(nullptr, &m_sdk, m_points);
        Chroma::FormColorVolume& w = *m_window;
        w.cvProps.colorPattern = ColorVolume::ColorPatternData(ColorVolume::PATTERN_602, 0, 255);
        w.cvProps.whitePoint.SetType(ColorVolume::D65);
        // The pattern has to be set before this line, as the display's list gets one record per
        // pattern colour. The peak of 100 below matches that display's white, and the
        // recalculation has to come before the graph is drawn.
        w.measData = Bt709Display(w.cvProps);
        w.maxLv = 100;
        w.RecalculateData();
        w.mapping2D->SetDrawData(true);
        w.UpdateGraph();
        return w;
    }
    wxString Path(const char* name) const { return wxString::FromUTF8(m_dir + "/" + name); }
    // The button acts on the release, and only if it is in the pressed state, so that state is set
    // directly and a mouse-up is sent. ProcessEvent runs the handler to its end, so the whole save
    // is over on return.
    static void ClickSave(Chroma::FormColorVolume& w, bool pressed = true)
    {
        wxCustom2Button* button = w.mapping2D->saveImageButton;
        button->SetPressed(pressed);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(up);
    }
    // The answers to the chooser, which also record whether the window was
    // disabled while it was open.
    void Answer(std::vector<std::optional<wxString>> answers)
    {
        // Answers are used one per request, in order. The request list is cleared so that the
        // count starts afresh for each script.
        m_answers = std::move(answers);
        m_requests.clear();
        Chroma::Seams::SetFileAnswer([this](const Chroma::Seams::FileRequest& request) -> std::optional<wxString> {
            m_requests.push_back(request);
            // The flag is combined with its old value, so once the window was found enabled during
            // a choice it stays false for the rest of the test.
            m_disabledWhileChoosing =
                m_disabledWhileChoosing && !m_window->standardChoice->IsEnabled() && m_window->IsChildWindowOpen();
            // Past the end of the script the chooser counts as cancelled, so an unexpected further
            // question ends the save and does not repeat forever.
            if (m_requests.size() > m_answers.size())
                return std::nullopt;
            return m_answers[m_requests.size() - 1];
        });
    }
    static wxImage Load(const wxString& path, wxBitmapType type)
    {
        wxLogNull quiet;  // a missing file fails the test, not a log window
        wxImage image;
        // The expected type is named, not detected, so a picture written in another format than
        // its extension says fails to load.
        image.LoadFile(path, type);
        return image;
    }

    MX_SDK::MXSDK m_sdk;
    // The list a run of the window appends to.
    Chroma::ResultList<MX_SDK::ColorVolumeMeasureData> m_points{4096};
    Chroma::FormColorVolume* m_window = nullptr;
    std::string m_dir;
    std::vector<std::optional<wxString>> m_answers;
    std::vector<Chroma::Seams::FileRequest> m_requests;
    bool m_disabledWhileChoosing = true;
};

TEST_F(CrossSectionSave, TheExtensionChoosesTheFormat)
{
    Chroma::FormColorVolume& w = Open();
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // the save begins.
    std::ofstream(Path("old.JPG").fn_str()) << "keep";
    struct Row {
        const char* chosen;
        const char* written;  // nullptr: refused
        wxBitmapType type;
    };
    // A name without an extension gets .png, and a capital .BMP keeps its spelling. The refused
    // old.JPG already exists, so the check after the loop can show that the refusal left its
    // content alone.
    const Row rows[] = {{"cut", "cut.png", wxBITMAP_TYPE_PNG},       {"cut.BMP", "cut.BMP", wxBITMAP_TYPE_BMP},
                        {"cut.jpg", "cut.jpg", wxBITMAP_TYPE_JPEG},  {"cut.jpeg", "cut.jpeg", wxBITMAP_TYPE_JPEG},
                        {"old.JPG", nullptr, wxBITMAP_TYPE_INVALID}, {"cut.gif", nullptr, wxBITMAP_TYPE_INVALID}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.chosen);
        Answer({Path(r.chosen)});
        // The answers must be in place before the click, because the box is shown and answered
        // while the click is being handled.
        TestSupport::AnsweredBoxes boxes({4});
        ClickSave(w);
        ASSERT_EQ(m_requests.size(), 1u);
        EXPECT_TRUE(m_requests[0].save);
        EXPECT_EQ(m_requests[0].message, "SAVE_IMG_TITLE");
        EXPECT_EQ(m_requests[0].file, "SAVE_IMG_DEFAULT_FILENAME_COLORVOLUME_COLOR_2D");
        EXPECT_TRUE(m_requests[0].style & wxFD_OVERWRITE_PROMPT);
        EXPECT_TRUE(m_disabledWhileChoosing);
        EXPECT_TRUE(w.standardChoice->IsEnabled()) << "enabled again";
        EXPECT_FALSE(w.IsChildWindowOpen());
        if (r.written == nullptr) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].message, "MSG_ERR_IMG_FORMAT");
            EXPECT_EQ(boxes.shown[0].title, "MSG_SAVE_GRAPH_TITLE");
            EXPECT_EQ(boxes.shown[0].buttons, std::vector<wxString>{"MSG_CONF_OK"});
            EXPECT_FALSE(wxFileExists(Path("cut.gif")));
            continue;
        }
        EXPECT_TRUE(boxes.shown.empty());
        const wxImage image = Load(Path(r.written), r.type);
        ASSERT_TRUE(image.IsOk());
        // The picture is saved at the size of the graph panel, legend included.
        EXPECT_EQ(image.GetSize(), w.mapping2D->graphPanel->GetSize());
    }
    EXPECT_EQ(FileBytes(Path("old.JPG")), "keep") << "a refused save leaves the file";
}

TEST_F(CrossSectionSave, AnAddedExtensionNamingAFileAsksAgain)
{
    Chroma::FormColorVolume& w = Open();
    std::ofstream(Path("cut.png").fn_str()) << "old";
    // The chooser can only ask about overwriting the name it was given, cut, and not cut.png,
    // which results from adding the extension. So the user is asked a second time with the full
    // name filled in, and that answer is then taken.
    Answer({Path("cut"), Path("cut.png")});
    ClickSave(w);
    ASSERT_EQ(m_requests.size(), 2u);
    EXPECT_EQ(m_requests[1].file, "cut.png");
    EXPECT_EQ(m_requests[1].folder, wxString::FromUTF8(m_dir));
    EXPECT_TRUE(Load(Path("cut.png"), wxBITMAP_TYPE_PNG).IsOk()) << "replaced once the question was answered";

    // Cancelled on the second question: nothing is written.
    std::ofstream(Path("two.png").fn_str()) << "old";
    Answer({Path("two"), std::nullopt});
    ClickSave(w);
    EXPECT_EQ(m_requests.size(), 2u);
    // The existing file keeps its bytes, so nothing may be written before the second question is
    // answered.
    EXPECT_EQ(FileBytes(Path("two.png")), "old");
    EXPECT_TRUE(w.standardChoice->IsEnabled());
}

TEST_F(CrossSectionSave, AFailedWriteIsReported)
{
    Chroma::FormColorVolume& w = Open();
    // A folder that bears the picture's name makes the write fail although its parent exists; the
    // other name fails because its parent folder does not.
    ASSERT_EQ(mkdir((m_dir + "/folder.png").c_str(), 0700), 0);
    for (const char* name : {"missing/cut.png", "folder.png"}) {
        SCOPED_TRACE(name);
        Answer({Path(name)});
        TestSupport::AnsweredBoxes boxes({4});
        ClickSave(w);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, "MSG_ERR_SAVE_FILE_FAILED");
        EXPECT_EQ(boxes.shown[0].title, "SAVE_IMG_TITLE");
        // The window must become usable again after a failed save too, not just after a successful
        // one.
        EXPECT_TRUE(w.standardChoice->IsEnabled());
    }
    EXPECT_TRUE(wxDirExists(Path("folder.png")));
}

TEST_F(CrossSectionSave, CancelAndAButtonNotPressedWriteNothing)
{
    Chroma::FormColorVolume& w = Open();
    Answer({std::nullopt});
    ClickSave(w);
    EXPECT_EQ(m_requests.size(), 1u);
    EXPECT_TRUE(w.standardChoice->IsEnabled());
    // Answer is not called again, so the count from the cancelled save still stands and would rise
    // to 2 if this release opened the chooser.
    ClickSave(w, false);
    EXPECT_EQ(m_requests.size(), 1u) << "a release without a press asks nothing";
}

TEST_F(CrossSectionSave, TheWindowsEnablingReachesTheLevelAndTheSave)
{
    Chroma::FormColorVolume& w = Open();
    // The call goes to the window and the checks look at the panel's controls, so the state has to
    // be passed down in both directions.
    w.SetEnabled(false);
    EXPECT_FALSE(w.mapping2D->lSpin->IsEnabled());
    EXPECT_FALSE(w.mapping2D->saveImageButton->IsEnabled());
    w.SetEnabled(true);
    EXPECT_TRUE(w.mapping2D->lSpin->IsEnabled());
    EXPECT_TRUE(w.mapping2D->saveImageButton->IsEnabled());
}

TEST_F(CrossSectionSave, WithoutTheDrawingFlagThePictureHasNoOutlines)
{
    Chroma::FormColorVolume& w = Open();
    Chroma::MappingPanel2D& panel = *w.mapping2D;
    // Makes sure that outlines exist to be drawn, so their absence from the second picture comes
    // from the flag and not from empty data.
    ASSERT_GT(panel.stdCrossSection.size(), 3u);
    for (bool draw : {true, false}) {
        SCOPED_TRACE(draw);
        // No redraw is asked for after the flag changes; the saved picture itself has to follow
        // it.
        panel.SetDrawData(draw);
        const wxString path = Path(draw ? "with.png" : "without.png");
        Answer({path});
        ClickSave(w);
        const wxImage image = Load(path, wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(image.IsOk());
        // The image is split at the legend because the legend has to show both colours whatever
        // the flag says, while the graph above may not.
        const int gh = image.GetHeight() - MappingPanel2D::kLegendHeight;
        const wxRect graph(0, 0, image.GetWidth(), gh);
        const wxRect legend(0, gh, image.GetWidth(), MappingPanel2D::kLegendHeight);
        EXPECT_EQ(CountIn(image, graph, kRed) > 0, draw);
        EXPECT_EQ(CountIn(image, graph, kCyan) > 0, draw);
        EXPECT_GT(CountIn(image, legend, kRed), 0);
        EXPECT_GT(CountIn(image, legend, kCyan), 0);
        EXPECT_GT(CountIn(image, graph, kGrey), 0) << "the grid";
    }
}

// ---- Screenshots ----

TEST_F(CrossSectionSave, Screenshots)
{
    // Created before the window, so the window's texts are already taken from the catalog when it
    // is built, and kept until the test ends.
    const TestSupport::EnglishCatalog english;
    Chroma::FormColorVolume& w = Open();
    w.Show();
    w.SetSize(1135, 650);
    // Show does not mean that the window is already on the screen, so the test waits for that
    // before capturing.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return w.mapping2D->IsShownOnScreen(); }, "the panel on the screen"));
    w.mapping2D->lSpin->GetTextCtrl()->SetValue("50");
    TestSupport::ProcessPendingEvents();
    EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(w.mapping2D), "colourvolume_2d_lab_50"));

    // SetSelection sends no event, so the choice event is built and dispatched below. The enum
    // value doubles as the list position, which holds only while the entries are in the enum's
    // order; the assertion on the resulting type checks this for YXY.
    w.colorSystemChoice->SetSelection(ColorVolume::YXY);
    wxCommandEvent choice(wxEVT_CHOICE, w.colorSystemChoice->GetId());
    choice.SetEventObject(w.colorSystemChoice);
    choice.SetInt(ColorVolume::YXY);
    w.colorSystemChoice->GetEventHandler()->ProcessEvent(choice);
    // Level 0 makes the second screenshot show the footprints, whereas the first shows a
    // cross-section at 50.
    w.mapping2D->lSpin->GetTextCtrl()->SetValue("0");
    TestSupport::ProcessPendingEvents();
    ASSERT_EQ(w.cvProps.colorSystem.GetType(), ColorVolume::YXY);
    EXPECT_GT(w.mapping2D->measFootprint.size(), 3u);
    EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(w.mapping2D), "colourvolume_2d_yxy_0"));
}

}  // namespace
