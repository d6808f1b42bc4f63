// The colour trend graph of every display mode: automatic and custom axis
// limits, the labels they give, where the series stand, the slots of the
// scale record that are written, and a screenshot.
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "GraphsTestSupport.h"
#include "core/ConfigEnums.h"
#include "core/MeasureData.h"
#include "graphs/GraphGeometry.h"
#include "graphs/TrendGeometry.h"
#include "graphs/TrendGraph.h"
#include "support/EnglishCatalog.h"
#include "widgets/GuiStyle.h"

namespace {

using Chroma::AxisScale;
using Chroma::Rect;
using Chroma::TrendGraph;
using GraphsTest::Pixels;
namespace Geometry = Chroma::GraphGeometry;
namespace Trend = Chroma::TrendGeometry;

// Draws trend graphs from made-up colour results and checks the resulting bitmaps by their pixels,
// together with the limits written into the scale record. A test fills Values, Records turns them
// into measurement records, and DrawGraph returns the picture, a bare grid of the same size and
// the plot rectangle. SeriesAt, ExpectLabels and ExpectTitle then look for lines and text at
// places worked out with the geometry helpers. The fonts come from the fixture's renderer at the
// time of the check, so a graph is checked before that renderer draws another. The brightness unit
// is static state outside the fixture, saved before a test and put back after it.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const wxColour kBlack(0, 0, 0), kWhite(255, 255, 255), kCyan(0, 255, 255);
// The tests find a series by colour alone, so these must stay further apart than the tolerances of
// 12 and 24 used below. The closest pair is malachite and dark pastel green, 44 apart in red.
const wxColour kDazzleRose(255, 68, 230), kMalachite(44, 248, 84);
const wxColour kSasquatch(255, 72, 121), kDarkPastelGreen(0, 219, 73), kCerulean(0, 175, 239);

// The values of one colour result; the rest invalid.
struct Values {
    // Infinity marks a quantity as not measured, so a test sets just the fields its mode reads.
    // The order of the fields matters: the test of repeated draws fills them by position.
    double X = kInf, Y = kInf, Z = kInf, x = kInf, y = kInf, Lv = kInf;
    double u = kInf, v = kInf, T = kInf, duv = kInf, ld = kInf, Pe = kInf;
};

// Goes through the setters one by one. The chromaticity x and y have setters of their own, setsX
// and setsY, beside setX and setY for the capital X and Y; swapping them would still compile.
MX_SDK::ColorMeasureData Record(const Values& v)
{
    MX_SDK::ColorMeasureData r;
    r.setX(v.X);
    r.setY(v.Y);
    r.setZ(v.Z);
    r.setsX(v.x);
    r.setsY(v.y);
    r.setLv(v.Lv);
    r.setud(v.u);
    r.setvd(v.v);
    r.setT(v.T);
    r.setduv(v.duv);
    r.setld(v.ld);
    r.setPe(v.Pe);
    return r;
}

std::vector<MX_SDK::ColorMeasureData> Records(const std::vector<Values>& values)
{
    std::vector<MX_SDK::ColorMeasureData> out;
    for (const Values& v : values)
        out.push_back(Record(v));
    return out;
}

// A record whose every slot holds a value no draw computes.
AxisScale Sentinels()
{
    // The flags and the custom X and Y1 limits are left at the record's defaults. A test that
    // wants custom axes sets those itself after calling this.
    AxisScale s;
    s.autoMaxX = 7001;
    s.autoMinX = -7001;
    s.autoMaxY1 = 7002;
    s.autoMinY1 = -7002;
    s.autoMaxY2 = 7003;
    s.autoMinY2 = -7003;
    s.customMaxY2 = 7004;
    s.customMinY2 = -7004;
    return s;
}

// The greatest difference in a single channel, alpha left out. White against dazzle rose gives
// 187, from the green channel (255 - 68), though red is equal.
int Distance(const wxColour& a, const wxColour& b)
{
    return std::max({std::abs(a.Red() - b.Red()), std::abs(a.Green() - b.Green()), std::abs(a.Blue() - b.Blue())});
}

class ColourTrendTest : public ::testing::Test {
protected:
    Chroma::TrendGraph renderer;

    // The unit is a static member shared with whatever else runs in the process. Fixing it at 1
    // keeps the result of a test independent of the tests before it.
    void SetUp() override
    {
        m_unit = MX_SDK::ColorMeasureData::mBrightnessUnit;
        MX_SDK::ColorMeasureData::mBrightnessUnit = 1;
    }
    // GoogleTest runs this after a failed ASSERT as well, so the saved unit comes back however the
    // test body ends.
    void TearDown() override { MX_SDK::ColorMeasureData::mBrightnessUnit = m_unit; }

    struct Drawn {
        wxBitmap graph, grid;
        Rect rect;
    };
    // The scale is both input and output: its flags and custom limits steer the drawing, and the
    // limits used are written back into it. The grid is made with the same size, result count and
    // background as the graph, so that a pixel differing between the two comes from the series or
    // the text.
    Drawn DrawGraph(const std::vector<MX_SDK::ColorMeasureData>& results, int mode, AxisScale& scale, int unit = 1,
                    const wxColour& background = kBlack)
    {
        Drawn d;
        d.graph = renderer.Draw(900, 250, results, background, static_cast<tagDisplayModes>(mode), unit, scale);
        // Taken straight after Draw, so that the rectangle stays with this picture when the
        // renderer goes on to draw another.
        d.rect = renderer.PixelRect;
        d.grid = renderer.Gridline(900, 250, static_cast<int>(results.size()), 4, 3, background);
        return d;
    }

    // The series of a colour passes within a pixel of the point: a pixel of
    // its colour that the bare grid does not have.
    static ::testing::AssertionResult SeriesAt(const Drawn& d, const wxColour& colour, double x, double y)
    {
        // The point is normalised: 0, 0 is the lower left corner of the plot and 1, 1 the upper
        // right one. The search covers the nine pixels around it, which allows for rounding.
        const wxPoint p = Geometry::MapClamped(d.rect, x, y, false);
        const Pixels graph(d.graph), grid(d.grid);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const wxColour c = graph.At(p.x + dx, p.y + dy);
                // Both conditions are needed. The first allows a little antialiasing; the second
                // keeps a grid pixel that happens to have the colour from passing as the series,
                // which matters most for the white line.
                if (Distance(c, colour) <= 12 && Distance(c, grid.At(p.x + dx, p.y + dy)) > 0)
                    return ::testing::AssertionSuccess();
            }
        return ::testing::AssertionFailure() << "no series of (" << int(colour.Red()) << ", " << int(colour.Green())
                                             << ", " << int(colour.Blue()) << ") at (" << p.x << ", " << p.y << ")";
    }

    // The scale labels: both sides, or only the left's three-label scale.
    void ExpectLabels(const Drawn& d, const std::vector<wxString>& left, const std::vector<wxString>& right,
                      const wxColour& textColour = kWhite, const wxColour& background = kBlack)
    {
        const wxFont& font = renderer.ScaleFont;
        const int fontHeight = renderer.ScaleFont->GetPixelSize().GetHeight();
        // Index 0 is the top label, so the lists run from the maximum through the middle to the
        // minimum.
        for (std::size_t i = 0; i < left.size(); ++i) {
            const wxSize s = GraphsTest::TextExtent(left[i], font);
            // An empty right list means a graph with one axis, as for X, Y, Z, and its three
            // labels are placed by a rule of their own.
            const wxPoint at = right.empty() ? Trend::ThreeLabelTopLeft(d.rect, i, s, fontHeight)
                                             : Trend::TwoSidedLabelTopLeft(d.rect, false, i, s, fontHeight);
            EXPECT_TRUE(GraphsTest::TextDrawnAt(d.graph, left[i], font, at, textColour, background));
        }
        for (std::size_t i = 0; i < right.size(); ++i) {
            const wxSize s = GraphsTest::TextExtent(right[i], font);
            EXPECT_TRUE(GraphsTest::TextDrawnAt(d.graph, right[i], font,
                                                Trend::TwoSidedLabelTopLeft(d.rect, true, i, s, fontHeight), textColour,
                                                background));
        }
    }

    // The title stands clear of the scale labels, so its place depends on the widest of them. The
    // labels passed in must therefore be those of the same side as the title. The text is looked
    // for turned by 90 degrees, in cyan.
    void ExpectTitle(const Drawn& d, const wxString& title, const std::vector<wxString>& labels, bool right,
                     const wxColour& background = kBlack)
    {
        const wxFont& font = renderer.ScaleFont;
        int widest = 0;
        for (const wxString& l : labels)
            widest = std::max(widest, GraphsTest::TextExtent(l, font).GetWidth());
        const wxSize size = GraphsTest::TextExtent(title, font);
        const wxPoint at =
            right ? Trend::RightTitleAnchor(d.rect, size, widest) : Trend::LeftTitleAnchor(d.rect, size, widest);
        EXPECT_TRUE(GraphsTest::TextDrawnAt(d.graph, title, font, at, kCyan, background, 90)) << title;
    }

    // The brightness unit found by SetUp, kept for TearDown.
    int m_unit = 1;
};

struct Point {
    wxColour colour;
    // Along the width, 0 is the first result and 1 the last; along the height, 0 is the lower axis
    // limit and 1 the upper one.
    double x, y;  // normalised
};

// One graph and what it should give. In the scale record the X pair is the left axis, not the
// horizontal one, and the Y1 pair is the right axis, so maxX and minX go with the left labels and
// y1 with the right ones.
struct ModeCase {
    const char* name;
    int mode;
    std::vector<Values> results;
    std::vector<wxString> left, right;  // right empty: one axis
    double maxX, minX;
    std::optional<std::pair<double, double>> y1;  // none: the Y1 slot untouched
    std::vector<Point> points;
};

TEST_F(ColourTrendTest, AutomaticLimitsLabelsAndPointsOfEveryMode)
{
    Values d65;
    d65.Lv = 100;
    d65.x = 0.3127;
    d65.y = 0.3290;
    Values xyz;
    xyz.X = 95.05;
    xyz.Y = 100.0;
    xyz.Z = 108.9;
    Values tcp6504;
    tcp6504.T = 6504;
    tcp6504.duv = 0.001;
    // Keeps the duv of 0.001. The two temperatures lie on either side of a step of the axis: 6500
    // is its own maximum, while 6504 goes up to 7000.
    Values tcp6500 = tcp6504;
    tcp6500.T = 6500;
    Values invalidTcp;
    // The temperature counts as 0, which makes the left axis run from 0 to 0, yet the duv of the
    // same result is still drawn: (-0.003 + 0.02) / 0.04 = 0.425.
    invalidTcp.T = 1000;  // below the valid range
    invalidTcp.duv = -0.003;
    Values duvLow, duvHigh, duvWide;
    duvLow.T = duvHigh.T = duvWide.T = 5000;
    duvLow.duv = -0.005;
    duvHigh.duv = 0.003;
    // Beyond the usual band of 0.02, so the upper limit goes to 0.1 while the lower one stays at
    // -0.02. The point then stands at (0.05 + 0.02) / 0.12 = 0.583.
    duvWide.duv = 0.05;
    Values blue, orange;
    // On the axis from 400 to 800 this stands at 55 / 400 = 0.1375, and the 610.5 below at 210.5 /
    // 400 = 0.526.
    blue.ld = 455.0;
    blue.Pe = 45.6;
    orange.ld = 610.5;
    orange.Pe = 20.0;
    Values green, purple;
    green.ld = 550;
    green.Pe = 10;
    // A complementary wavelength is stored as a negative number. Next to 550 it makes the axis run
    // from -600 to 600, so this point stands at 120 / 1200 = 0.1. Alone, it gives an axis with
    // both limits at -480, where the height cannot be had by division and the point is expected at
    // 0.
    purple.ld = -480;
    purple.Pe = 10;
    const Values invalid;
    // The heights for the single result d65: 100 on an axis to 100, and the chromaticities on an
    // axis to 0.4, the next tenth above 0.329.
    const double lvTop = 1.0, x = 0.3127 / 0.4, y = 0.329 / 0.4;

    const ModeCase cases[] = {
        {"Lv, x, y of one result",
         0,
         {d65},
         {"100.0000", "50.0000", "0.0000"},
         {"0.40", "0.20", "0.00"},
         100,
         0,
         std::make_pair(0.4, 0.0),
         {{kWhite, 0, lvTop}, {kDazzleRose, 0, x}, {kMalachite, 0, y}}},
        {"X, Y, Z",
         7,
         {xyz, xyz},
         {"200.0000", "100.0000", "0.0000"},
         {},
         200,
         0,
         std::nullopt,
         {{kSasquatch, 0.5, 95.05 / 200}, {kDarkPastelGreen, 0.5, 0.5}, {kCerulean, 0.5, 108.9 / 200}}},
        {"X, Y, Z all invalid",
         7,
         {invalid, invalid},
         {"0.1000", "0.0500", "0.0000"},
         {},
         0.1,
         0,
         std::nullopt,
         {{kCerulean, 0.5, 0}}},
        {"Tcp 6504 K",
         1,
         {tcp6504, tcp6504},
         {"7000.0", "3500.0", "0.0"},
         {"0.020", "0.000", "-0.020"},
         7000,
         0,
         std::make_pair(0.02, -0.02),
         {{kDazzleRose, 0.5, 6504.0 / 7000}, {kMalachite, 0.5, 0.021 / 0.04}}},
        {"Tcp 6500 K",
         1,
         {tcp6500, tcp6500},
         {"6500.0", "3250.0", "0.0"},
         {"0.020", "0.000", "-0.020"},
         6500,
         0,
         std::make_pair(0.02, -0.02),
         {{kDazzleRose, 0.5, 1.0}}},
        {"Tcp invalid",
         1,
         {invalidTcp, invalidTcp},
         {"0.0", "0.0", "0.0"},
         {"0.020", "0.000", "-0.020"},
         0,
         0,
         std::make_pair(0.02, -0.02),
         {{kDazzleRose, 0.5, 0}, {kMalachite, 0.5, 0.017 / 0.04}}},
        {"duv within the band",
         1,
         {duvLow, duvHigh},
         {"5000.0", "2500.0", "0.0"},
         {"0.020", "0.000", "-0.020"},
         5000,
         0,
         std::make_pair(0.02, -0.02),
         {{kMalachite, 0, 0.015 / 0.04}, {kMalachite, 1, 0.023 / 0.04}}},
        {"duv above the band",
         1,
         {duvLow, duvWide},
         {"5000.0", "2500.0", "0.0"},
         {"0.100", "0.040", "-0.020"},
         5000,
         0,
         std::make_pair(0.1, -0.02),
         {{kMalachite, 1, 0.07 / 0.12}}},
        {"wavelengths 455 and 610.5 nm, purity 45.6 %",
         9,
         {blue, orange},
         {"800.0", "600.0", "400.0"},
         {"60.0", "30.0", "0.0"},
         800,
         400,
         std::make_pair(60.0, 0.0),
         {{kDazzleRose, 0, 55.0 / 400}, {kDazzleRose, 1, 210.5 / 400}, {kMalachite, 0, 45.6 / 60}}},
        {"a complementary wavelength",
         9,
         {green, purple},
         {"600.0", "0.0", "-600.0"},
         {"10.0", "5.0", "0.0"},
         600,
         -600,
         std::make_pair(10.0, 0.0),
         {{kDazzleRose, 0, 1150.0 / 1200}, {kDazzleRose, 1, 120.0 / 1200}}},
        {"a single complementary wavelength",
         9,
         {purple},
         {"-480.0", "-480.0", "-480.0"},
         {"10.0", "5.0", "0.0"},
         -480,
         -480,
         std::make_pair(10.0, 0.0),
         {{kDazzleRose, 0, 0}}},
        {"all Lv below zero",
         0,
         {[] {
              // The greatest of -0.5 and -2 is still below zero, so the axis falls back to 0 to
              // 0.1 instead of turning upside down. The 0.3 of x and y is already a full tenth and
              // stays the maximum, which puts that line at the top edge.
              Values v;
              v.Lv = -0.5;
              v.x = 0.3;
              v.y = 0.3;
              return v;
          }(),
          [] {
              Values v;
              v.Lv = -2;
              v.x = 0.3;
              v.y = 0.3;
              return v;
          }()},
         {"0.1000", "0.0500", "0.0000"},
         {"0.30", "0.15", "0.00"},
         0.1,
         0,
         std::make_pair(0.3, 0.0),
         {{kMalachite, 0.5, 1.0}}},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled afresh for each case, so that a slot left alone shows its sentinel and not the
        // limit of the case before.
        AxisScale scale = Sentinels();
        const Drawn d = DrawGraph(Records(c.results), c.mode, scale);
        ExpectLabels(d, c.left, c.right);
        // The lower and upper limits may be equal, as for the invalid temperature (0 and 0) and
        // the lone complementary wavelength (-480 twice).
        EXPECT_DOUBLE_EQ(scale.autoMaxX, c.maxX);
        EXPECT_DOUBLE_EQ(scale.autoMinX, c.minX);
        // The automatic rule gives an upright axis.
        EXPECT_GE(scale.autoMaxX, scale.autoMinX);
        if (c.y1) {
            EXPECT_DOUBLE_EQ(scale.autoMaxY1, c.y1->first);
            EXPECT_DOUBLE_EQ(scale.autoMinY1, c.y1->second);
        } else {
            // With one axis the draw must leave this pair as it was, so the sentinels are still
            // there.
            EXPECT_EQ(scale.autoMaxY1, 7002);
            EXPECT_EQ(scale.autoMinY1, -7002);
        }
        // Y2 belongs to no colour graph.
        EXPECT_EQ(scale.autoMaxY2, 7003);
        EXPECT_EQ(scale.autoMinY2, -7003);
        EXPECT_EQ(scale.customMaxY2, 7004);
        for (const Point& p : c.points)
            EXPECT_TRUE(SeriesAt(d, p.colour, p.x, p.y)) << "at " << p.x << ", " << p.y;
    }
}

// With one result there is no width to spread points over. The horizontal axis is still numbered 1
// and 2, as if a second result were to come, and the result takes the place of the first.
TEST_F(ColourTrendTest, OneResultReadsOneAndTwoAndStandsAtTheLeft)
{
    Values d65;
    d65.Lv = 100;
    d65.x = 0.3127;
    d65.y = 0.3290;
    AxisScale scale;
    const Drawn d = DrawGraph(Records({d65}), 0, scale);
    const wxFont& font = renderer.ScaleFont;
    // The numbers are centred under the left and right edges, a fiftieth of the plot's height
    // below it, hence the -0.02.
    for (const auto& n : {std::make_pair(0.0, "1"), std::make_pair(1.0, "2")}) {
        const wxSize s = GraphsTest::TextExtent(n.second, font);
        EXPECT_TRUE(GraphsTest::TextDrawnAt(d.graph, n.second, font,
                                            Geometry::CentredTextTopLeft(d.rect, n.first, -0.02, s.GetWidth()), kWhite,
                                            kBlack));
    }
    // The dot of each series at the left edge only.
    const Pixels px(d.graph);
    // Starts ten pixels in, to leave room for the width of the dot. ASSERT ends the test at the
    // first stray pixel instead of reporting thousands of them.
    for (int x = d.rect.getLeft() + 10; x < d.rect.getRight(); ++x)
        for (int y = d.rect.getTop() + 1; y < d.rect.getBottom(); ++y)
            ASSERT_GT(Distance(px.At(x, y), kDazzleRose), 12) << x << ", " << y;
    // No catalogue is loaded in this test, so wxWidgets hands back the message keys and the keys
    // themselves are what the graph shows.
    ExpectTitle(d, "GRAPH_BRIGHTNESS_UNIT_CDM_AXIS_LABEL", {"100.0000", "50.0000", "0.0000"}, false);
    ExpectTitle(d, "GRAPH_LVX_LVY_AXIS_LABEL", {"0.40", "0.20", "0.00"}, true);
}

TEST_F(ColourTrendTest, LegendAndTitlesOfEveryMode)
{
    const struct {
        // The unit changes just the left title of the luminance modes: 0 gives the FL title, while
        // 1 and 3 both give the CDM one.
        int mode, unit;
        std::vector<wxString> legend;
        std::vector<wxColour> colours;
        const char* left;
        const char* right;  // nullptr: none
    } cases[] = {
        {0,
         1,
         {"GRAPH_LV_LABEL", "GRAPH_LVX_LABEL", "GRAPH_LVY_LABEL"},
         {kWhite, kDazzleRose, kMalachite},
         "GRAPH_BRIGHTNESS_UNIT_CDM_AXIS_LABEL",
         "GRAPH_LVX_LVY_AXIS_LABEL"},
        {0,
         0,
         {"GRAPH_LV_LABEL", "GRAPH_LVX_LABEL", "GRAPH_LVY_LABEL"},
         {kWhite, kDazzleRose, kMalachite},
         "GRAPH_BRIGHTNESS_UNIT_FL_AXIS_LABEL",
         "GRAPH_LVX_LVY_AXIS_LABEL"},
        {5,
         0,
         {"GRAPH_LV_LABEL", "GRAPH_U_LABEL", "GRAPH_V_LABEL"},
         {kWhite, kDazzleRose, kMalachite},
         "GRAPH_BRIGHTNESS_UNIT_FL_AXIS_LABEL",
         "GRAPH_U_V_AXIS_LABEL"},
        {5,
         3,
         {"GRAPH_LV_LABEL", "GRAPH_U_LABEL", "GRAPH_V_LABEL"},
         {kWhite, kDazzleRose, kMalachite},
         "GRAPH_BRIGHTNESS_UNIT_CDM_AXIS_LABEL",
         "GRAPH_U_V_AXIS_LABEL"},
        {7,
         1,
         {"GRAPH_X_LABEL", "GRAPH_Y_LABEL", "GRAPH_Z_LABEL"},
         {kSasquatch, kDarkPastelGreen, kCerulean},
         "GRAPH_X_Y_Z_AXIS_LABEL",
         nullptr},
        {1,
         1,
         {"GRAPH_TCP_LABEL", "GRAPH_DUV_LABEL"},
         {kDazzleRose, kMalachite},
         "GRAPH_TCP_K_AXIS_LABEL",
         "GRAPH_DUV_AXIS_LABEL"},
        {9,
         1,
         {"GRAPH_D_LABEL", "GRAPH_PE_LABEL"},
         {kDazzleRose, kMalachite},
         "GRAPH_DW_NM_AXIS_LABEL",
         "GRAPH_PE_AXIS_LABEL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " unit " << c.unit);
        // Without results: legend and titles only, the scale record kept.
        AxisScale scale = Sentinels();
        // An empty list of results takes the path that draws no series, which must return before
        // it writes any limits.
        const Drawn d = DrawGraph({}, c.mode, scale, c.unit);
        const AxisScale kept = Sentinels();
        EXPECT_EQ(scale.autoMaxX, kept.autoMaxX);
        EXPECT_EQ(scale.autoMinX, kept.autoMinX);
        EXPECT_EQ(scale.autoMaxY1, kept.autoMaxY1);
        EXPECT_EQ(scale.autoMinY1, kept.autoMinY1);
        const wxFont& font = renderer.ScaleFont;
        const int fontHeight = renderer.ScaleFont->GetPixelSize().GetHeight();
        const Pixels px(d.graph);
        for (std::size_t i = 0; i < c.legend.size(); ++i) {
            const Trend::LegendEntry e = Trend::Legend(d.rect, i, fontHeight);
            EXPECT_TRUE(GraphsTest::TextDrawnAt(d.graph, c.legend[i], font, e.textTopLeft, kWhite, kBlack));
            // Taken in the middle of the sample line, away from its ends, where the colour may be
            // blended with the background.
            EXPECT_TRUE(GraphsTest::Near(px.At((e.lineFrom.x + e.lineTo.x) / 2, e.lineFrom.y), c.colours[i], 12));
        }
        // Placed as if "10.0" stood on both sides.
        ExpectTitle(d, c.left, {"10.0", " ", " "}, false);
        if (c.right)
            ExpectTitle(d, c.right, {"10.0", " ", " "}, true);
        // No numbers and no scale labels.
        int white = 0;
        // Scans the margin left of the plot over the full height. The cyan title there is 255 away
        // from white in red and is not counted, whereas a scale label would be. The wide tolerance
        // of 60 takes in blurred edges of letters too.
        for (int y = 0; y < px.Height(); ++y)
            for (int x = 0; x < d.rect.getLeft() - 1; ++x)
                white += Distance(px.At(x, y), kWhite) <= 60 ? 1 : 0;
        EXPECT_EQ(white, 0);
    }
}

TEST_F(ColourTrendTest, NegativeLuminanceIsClippedInModeZeroAndZeroInModeFive)
{
    std::vector<Values> values(3);
    // On the axis from 0 to 100 these stand at 0.5, -0.2 and 0.8, at 0, 0.5 and 1 of the width.
    // The middle value is the one the two modes treat differently.
    const double lv[] = {50, -20, 80};
    for (int i = 0; i < 3; ++i) {
        values[i].Lv = lv[i];
        // Mode 0 reads x and y, mode 5 reads u and v, so both pairs are filled. The values are
        // high enough to keep their lines out of the bottom fifth, where the white line is looked
        // for.
        values[i].x = values[i].u = 0.6;
        values[i].y = values[i].v = 0.7;
    }
    // Where the white Lv line has pixels that the bare grid lacks, in the
    // column at x of the plot, below a fifth of its height.
    auto lowLine = [&](const Drawn& d, double x) {
        const Pixels graph(d.graph), grid(d.grid);
        const int column = Geometry::Map(d.rect, x, 0).x;
        int count = 0;
        // Goes three pixels past the bottom edge, so that a thick line lying on the edge is
        // counted in full.
        for (int y = Geometry::Map(d.rect, 0, 0.2).y; y <= d.rect.getBottom() + 3; ++y)
            count += Distance(graph.At(column, y), kWhite) <= 12 && Distance(graph.At(column, y), grid.At(column, y))
                         ? 1
                         : 0;
        return count;
    };
    // At 0.45 of the width the two treatments are far apart. In mode 0 the line heads for -0.2 and
    // is at 0.5 - 0.9 * 0.7 = -0.13, out of sight; in mode 5 it heads for 0 and is at 0.5 - 0.9 *
    // 0.5 = 0.05, within the bottom fifth.
    for (int mode : {0, 5}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        AxisScale scale;
        const Drawn d = DrawGraph(Records(values), mode, scale);
        EXPECT_DOUBLE_EQ(scale.autoMaxX, 100);
        const Pixels px(d.graph);
        // Nothing of the series below the plot.
        for (int x = d.rect.getLeft() + 1; x < d.rect.getRight(); ++x)
            ASSERT_GT(Distance(px.At(x, d.rect.getBottom() + 1), kWhite), 60) << x;
        if (mode == 0) {
            // The line runs down to where it crosses the bottom edge (0.357
            // and 0.6 of the width) and no further.
            EXPECT_EQ(lowLine(d, 0.45), 0);
            // Falling from 0.5 to -0.2 over half the width, the line meets 0 after 0.5 / 0.7 of
            // that half. On the way up it covers 1.0 in the other half and meets 0 after a fifth
            // of it, at 0.6.
            EXPECT_TRUE(SeriesAt(d, kWhite, 0.5 * 0.5 / 0.7, 0));
            EXPECT_TRUE(SeriesAt(d, kWhite, 0.6, 0));
        } else {
            // The value counts as 0: a point on the bottom edge.
            EXPECT_GT(lowLine(d, 0.45), 0);
            EXPECT_TRUE(SeriesAt(d, kWhite, 0.5, 0));
        }
    }
}

// The custom limits are used as given, without the rounding of the automatic rules. With 100 to
// 200 and 0 to 0.5 the points stand at 50 / 100 = 0.5, 0.45 / 0.5 = 0.9 and 0.1 / 0.5 = 0.2.
TEST_F(ColourTrendTest, CustomAxesAreUsedAndCopiedIntoTheAutomaticPairs)
{
    std::vector<Values> values(2);
    for (Values& v : values) {
        v.Lv = 150;
        v.x = 0.45;
        v.y = 0.1;
    }
    AxisScale scale = Sentinels();
    scale.isAutoX = false;
    scale.customMaxX = 200;
    scale.customMinX = 100;
    scale.isAutoY1 = false;
    scale.customMaxY1 = 0.5;
    scale.customMinY1 = 0.0;
    const Drawn d = DrawGraph(Records(values), 0, scale);
    EXPECT_TRUE(SeriesAt(d, kWhite, 0.5, 0.5));
    EXPECT_TRUE(SeriesAt(d, kDazzleRose, 0.5, 0.9));
    EXPECT_TRUE(SeriesAt(d, kMalachite, 0.5, 0.2));
    ExpectLabels(d, {"200.0000", "150.0000", "100.0000"}, {"0.50", "0.25", "0.00"});
    // The automatic pairs now hold the limits in use, in place of the sentinels. The flag and the
    // custom limits must survive, or the next draw would fall back to automatic axes.
    EXPECT_EQ(scale.autoMaxX, 200);
    EXPECT_EQ(scale.autoMinX, 100);
    EXPECT_EQ(scale.autoMaxY1, 0.5);
    EXPECT_EQ(scale.autoMinY1, 0.0);
    EXPECT_FALSE(scale.isAutoX);
    EXPECT_EQ(scale.customMaxX, 200);

    // A custom temperature axis without a positive maximum puts every point
    // at 0; values beyond a custom range are clipped at the edges.
    std::vector<Values> tcp(2);
    tcp[0].T = tcp[1].T = 6500;
    tcp[0].duv = 0.0;  // above the custom range: the line enters at the top edge
    tcp[1].duv = -0.03;
    AxisScale tcpScale;
    tcpScale.isAutoX = false;
    // The 6500 K lie far above this range, so plain clipping would put them at the top edge; the
    // rule for a maximum that is not positive puts them at the bottom.
    tcpScale.customMaxX = 0;
    tcpScale.customMinX = -100;
    tcpScale.isAutoY1 = false;
    tcpScale.customMaxY1 = -0.01;
    tcpScale.customMinY1 = -0.05;
    const Drawn t = DrawGraph(Records(tcp), 1, tcpScale);
    EXPECT_TRUE(SeriesAt(t, kDazzleRose, 0.5, 0));
    // On the range from -0.05 to -0.01 the values stand at 1.25 and 0.5. The line drops by 0.75
    // over the width and so comes down to 1 after 0.25 / 0.75, a third of the way.
    EXPECT_TRUE(SeriesAt(t, kMalachite, 1.0 / 3, 1));
    EXPECT_TRUE(SeriesAt(t, kMalachite, 1, (-0.03 - -0.05) / (-0.01 - -0.05)));
}

// Casts two numbers that no graph has for itself, one of them negative, to the mode type. Both
// must give the picture of mode 0 byte for byte, and 3 must give the same limits as well.
TEST_F(ColourTrendTest, OtherModesDrawAsModeZero)
{
    std::vector<Values> values(4);
    for (int i = 0; i < 4; ++i) {
        values[i].Lv = 40 + 10 * i;
        values[i].x = 0.3 + 0.01 * i;
        values[i].y = 0.32;
    }
    // One record for each draw, so that limits written by one cannot reach the next.
    AxisScale zero, three, other;
    const wxImage a = renderer.Draw(900, 250, Records(values), kBlack, DisplayMode_LvXY, 1, zero).ConvertToImage();
    const wxImage b =
        renderer.Draw(900, 250, Records(values), kBlack, static_cast<tagDisplayModes>(3), 1, three).ConvertToImage();
    const wxImage c =
        renderer.Draw(900, 250, Records(values), kBlack, static_cast<tagDisplayModes>(-4), 1, other).ConvertToImage();
    // Must come before the comparison: memcmp reads as many bytes as the first picture has, and
    // ASSERT stops the test if the second one has a different number. A wxImage holds three bytes,
    // red, green and blue, for each pixel.
    ASSERT_EQ(a.GetWidth() * a.GetHeight(), b.GetWidth() * b.GetHeight());
    EXPECT_EQ(std::memcmp(a.GetData(), b.GetData(), a.GetWidth() * a.GetHeight() * 3), 0);
    EXPECT_EQ(std::memcmp(a.GetData(), c.GetData(), a.GetWidth() * a.GetHeight() * 3), 0);
    EXPECT_EQ(zero.autoMaxX, three.autoMaxX);
    EXPECT_EQ(zero.autoMaxY1, three.autoMaxY1);
}

TEST_F(ColourTrendTest, AutomaticRulesAsValues)
{
    // A value that already lies on a step is kept, and the next one up is taken otherwise: 100
    // stays, 108.9 becomes 200.
    EXPECT_DOUBLE_EQ(Trend::MagnifiedCeiling(100).max, 100);
    EXPECT_DOUBLE_EQ(Trend::MagnifiedCeiling(108.9).max, 200);
    // Zero and negative maxima, even one just below zero, give 0.1, so that the axis has a height
    // to divide by.
    EXPECT_DOUBLE_EQ(Trend::MagnifiedCeiling(0).max, 0.1);
    EXPECT_DOUBLE_EQ(Trend::MagnifiedCeiling(-0.5).max, 0.1);
    EXPECT_DOUBLE_EQ(Trend::MagnifiedCeiling(-0.0001).max, 0.1);
    EXPECT_DOUBLE_EQ(Trend::MagnifiedCeiling(0.0035).max, 0.004);
    EXPECT_DOUBLE_EQ(Trend::TenthCeiling(0.329).max, 0.4);
    EXPECT_DOUBLE_EQ(Trend::TenthCeiling(0.0).max, 0.1);
    EXPECT_DOUBLE_EQ(Trend::TcpCeiling(6504).max, 7000);
    EXPECT_DOUBLE_EQ(Trend::TcpCeiling(6500).max, 6500);
    // The arguments are the greatest and the least value, in that order. The band is at least 0.02
    // to either side of zero and is widened on the side that needs it.
    EXPECT_DOUBLE_EQ(Trend::DuvBand(0.003, -0.005).max, 0.02);
    EXPECT_DOUBLE_EQ(Trend::DuvBand(0.003, -0.005).min, -0.02);
    EXPECT_DOUBLE_EQ(Trend::DuvBand(0.05, -0.05).max, 0.1);
    EXPECT_DOUBLE_EQ(Trend::DuvBand(0.05, -0.05).min, -0.1);
    EXPECT_DOUBLE_EQ(Trend::WavelengthRange(610.5, 455).max, 800);
    EXPECT_DOUBLE_EQ(Trend::WavelengthRange(610.5, 455).min, 400);
    // The lower limit is rounded away from zero, so -480 gives -600 and the point stays inside the
    // axis.
    EXPECT_DOUBLE_EQ(Trend::WavelengthRange(550, -480).min, -600);
    EXPECT_DOUBLE_EQ(Trend::PurityCeiling(45.6).max, 60);
    // A list of negative numbers shows that the search does not start from 0, which would hide an
    // axis lying wholly below zero.
    EXPECT_DOUBLE_EQ(Trend::Greatest({-3, -1, -2}), -1);
    EXPECT_DOUBLE_EQ(Trend::Least({3, 1, 2}), 1);
    EXPECT_EQ(Trend::AxisLabels("%0.3F", {0.02, -0.02}), (std::vector<wxString>{"0.020", "0.000", "-0.020"}));
    (void)kNaN;
}

// 40000 results, many to a pixel column, drawn as the graph draws them (a
// run from the lowest to the highest point of each column and one line to
// the next) against every point joined to the next one by a line of its
// own. The one-by-one drawing goes over the antialiased edges again and
// again and so makes them opaque; the curves are the same within a pixel:
// each pixel of a series' colour (within 24 a channel) in either picture
// has one within a pixel of it in the other.
TEST_F(ColourTrendTest, ManyResultsDrawTheCurveOfEveryPoint)
{
    constexpr int kResults = 40000;
    std::vector<Values> values(kResults);
    for (int i = 0; i < kResults; ++i) {
        // Repeatable noise from -1 to 1 in steps of 0.02. The unsigned product wraps around, which
        // is well defined, and the remainder lies between 0 and 100. It is cast to int before 50
        // is taken off, since an unsigned difference would wrap to a huge number.
        const double noise = (static_cast<int>(i * 2654435761u % 101) - 50) / 50.0;
        const double drift = std::sin(2 * M_PI * i / kResults);
        // The drift makes one full wave over the run, and the noise moves neighbouring results up
        // and down, so that one pixel column holds many heights. Lv stays between 66 and 134.
        values[static_cast<size_t>(i)].Lv = 100.0 + 30 * drift + 4 * noise;
        values[static_cast<size_t>(i)].x = 0.31 + 0.02 * drift + 0.002 * noise;
        values[static_cast<size_t>(i)].y = 0.33 - 0.03 * drift + 0.003 * noise;
    }
    const std::vector<MX_SDK::ColorMeasureData> results = Records(values);
    AxisScale scale;
    const Drawn d = DrawGraph(results, 0, scale);

    // Every point joined to the next one, on the limits the graph chose.
    wxBitmap oneByOne = d.grid;
    {
        wxMemoryDC dc(oneByOne);
        Rect rect = d.rect;
        const struct {
            // A pointer to the member, so that one loop serves the three series. They are drawn in
            // the order listed, and a later one covers an earlier one where they cross.
            double Values::*value;
            wxPen pen;
            double max, min;
        } series[] = {{&Values::Lv, wxPen(kWhite, 4), scale.autoMaxX, scale.autoMinX},
                      {&Values::x, wxPen(kDazzleRose, 2), scale.autoMaxY1, scale.autoMinY1},
                      {&Values::y, wxPen(kMalachite, 2), scale.autoMaxY1, scale.autoMinY1}};
        for (const auto& s : series)
            for (int i = 1; i < kResults; ++i) {
                auto at = [&](int k) { return (values[static_cast<size_t>(k)].*s.value - s.min) / (s.max - s.min); };
                // The first result is at 0 and the last at 1, hence the division by one less than
                // the count. The 1.0 and the cast keep it a floating-point division; with integers
                // nearly every position would come out as 0.
                renderer.Sub->LineTo(dc, s.pen, rect, (i - 1.0) / (kResults - 1), at(i - 1),
                                     static_cast<double>(i) / (kResults - 1), at(i));
            }
        // The bitmap has to be released from the device context before its pixels are read.
        dc.SelectObject(wxNullBitmap);
    }

    const Pixels a(d.graph), b(oneByOne);
    // Of the colour: within 24 in each channel, an edge half covered by the
    // next series included.
    auto isColour = [](const Pixels& p, int x, int y, const wxColour& c) { return Distance(p.At(x, y), c) <= 24; };
    auto near = [&](const Pixels& p, int x, int y, const wxColour& c) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (isColour(p, x + dx, y + dy, c))
                    return true;
        return false;
    };
    // Inside the plot, clear of its frame, where nothing but the series and
    // the grid is drawn.
    const wxRect plot(d.rect.getLeft() + 2, d.rect.getTop() + 2, d.rect.getWidth() - 3, d.rect.getHeight() - 3);
    for (const wxColour& c : {kWhite, kDazzleRose, kMalachite}) {
        SCOPED_TRACE(testing::Message() << c.GetAsString(wxC2S_CSS_SYNTAX));
        int drawn = 0, onlyReduced = 0, onlyFull = 0;
        for (int y = plot.GetTop(); y <= plot.GetBottom(); ++y)
            for (int x = plot.GetLeft(); x <= plot.GetRight(); ++x) {
                drawn += isColour(a, x, y, c);
                // Checked in both directions: this counts what the reduced drawing adds, the next
                // line what it loses, such as a peak that fell between two columns.
                onlyReduced += isColour(a, x, y, c) && !near(b, x, y, c);
                onlyFull += isColour(b, x, y, c) && !near(a, x, y, c);
            }
        // Guards the two zero counts below, which would also hold if no series had been drawn at
        // all.
        EXPECT_GT(drawn, plot.GetWidth()) << "the series crosses the plot";
        EXPECT_EQ(onlyReduced, 0);
        EXPECT_EQ(onlyFull, 0);
    }
}

// A graph is drawn on a copy of a grid kept from the graphs before it: after
// an append, a change of scale, size or background each redraw is the graph
// that a first drawing of its results gives, never one of those before.
TEST_F(ColourTrendTest, RedrawsAfterAnAppendOrAChangeOfScaleOrSizeAreTheirOwnGraphs)
{
    std::vector<Values> values(25);
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i].Lv = 80 + 30 * std::sin(0.6 * i);
        values[i].x = 0.31 + 0.02 * std::cos(0.5 * i);
        values[i].y = 0.33;
    }
    const std::vector<MX_SDK::ColorMeasureData> all = Records(values);
    // The rows are drawn one after the other and the order is the test: most steps change one
    // thing against the row before, so a grid kept from that row is the likely wrong one to be
    // reused. Going back to five results also returns to a size and background used earlier.
    const struct {
        const char* name;
        std::size_t count;
        bool customScale;
        int width;
        wxColour background;
    } redraws[] = {
        {"five results", 5, false, 900, kBlack},       {"a sixth appended", 6, false, 900, kBlack},
        {"a custom scale", 6, true, 900, kBlack},      {"the automatic scale again", 6, false, 900, kBlack},
        {"a wider window", 6, false, 960, kBlack},     {"the white background", 6, false, 960, kWhite},
        {"a seventh appended", 7, false, 960, kWhite}, {"back to the first", 5, false, 900, kBlack},
        {"twenty results", 20, false, 900, kBlack},    {"twenty-five results", 25, false, 900, kBlack},
    };
    auto draw = [&](const auto& r) {
        AxisScale scale;
        scale.isAutoX = !r.customScale;
        scale.customMaxX = 150;
        scale.customMinX = 50;
        // The first results of one common list, so that a higher count is a true append and the
        // earlier points stay the same.
        const std::vector<MX_SDK::ColorMeasureData> results(all.begin(), all.begin() + r.count);
        return renderer.Draw(r.width, 250, results, r.background, DisplayMode_LvXY, 1, scale);
    };
    std::vector<wxBitmap> first;
    for (const auto& r : redraws) {
        // Cleared before each drawing, which makes these the reference pictures: none of them can
        // build on a grid from another row.
        renderer.ForgetGrids();
        first.push_back(draw(r));
    }
    // Cleared once more and then left alone, so that the second pass starts empty and gathers
    // grids from row to row.
    renderer.ForgetGrids();
    for (std::size_t i = 0; i < std::size(redraws); ++i) {
        SCOPED_TRACE(redraws[i].name);
        const std::vector<wxPoint> differ =
            GraphsTest::DifferingPixels(draw(redraws[i]), first[i], wxRect(0, 0, redraws[i].width, 250), 0);
        EXPECT_TRUE(differ.empty()) << differ.size() << " pixels differ";
    }
}

// A run's refresh draws the graph again and again with the same count: each
// picture is the one a first drawing of its results gives, and the picture
// handed out before (the one the control still shows) keeps its pixels
// while the next is drawn.
TEST_F(ColourTrendTest, RepeatedDrawsAreTheirOwnGraphsAndLeaveTheShownPictureAsItWas)
{
    const int modes[] = {DisplayMode_LvXY, DisplayMode_XYZ, DisplayMode_UV, DisplayMode_TcpDuv,
                         DisplayMode_DominantWavelength};
    const wxRect whole(0, 0, 900, 250);
    for (int mode : modes) {
        SCOPED_TRACE(mode);
        renderer.ForgetGrids();
        // A copied wxBitmap shares its pixels with the one it came from. If the renderer drew the
        // next graph into the picture it had handed out, the change would show up here.
        wxBitmap shown, shownAsDrawn;
        for (int step = 0; step < 6; ++step) {
            SCOPED_TRACE(step);
            std::vector<Values> values(30);
            for (std::size_t i = 0; i < values.size(); ++i) {
                // Each step moves the curves along by three results, so that successive pictures
                // differ although their count and size are equal.
                const double t = 0.4 * static_cast<double>(i + 3 * static_cast<std::size_t>(step));
                // By position, in the order of the fields of Values: X, Y, Z, x, y, Lv, u, v, T,
                // duv, ld and Pe. With every quantity filled, one set of results serves the five
                // modes.
                values[i] = {40 + 10 * std::sin(t),     50 + 20 * std::cos(t),     30 + 5 * std::sin(t),
                             0.31 + 0.02 * std::cos(t), 0.33 + 0.01 * std::sin(t), 80 + 30 * std::sin(t),
                             0.20 + 0.01 * std::sin(t), 0.46 + 0.01 * std::cos(t), 6500 + 300 * std::sin(t),
                             0.002 * std::cos(t),       480 + 20 * std::sin(t),    40 + 10 * std::cos(t)};
            }
            const std::vector<MX_SDK::ColorMeasureData> results = Records(values);
            AxisScale scale, freshScale;
            const wxBitmap graph =
                renderer.Draw(900, 250, results, kBlack, static_cast<tagDisplayModes>(mode), 1, scale);
            // A renderer without any earlier drawing gives the reference for this step.
            TrendGraph fresh;
            const wxBitmap first =
                fresh.Draw(900, 250, results, kBlack, static_cast<tagDisplayModes>(mode), 1, freshScale);
            const std::vector<wxPoint> differ = GraphsTest::DifferingPixels(graph, first, whole, 0);
            EXPECT_TRUE(differ.empty()) << differ.size() << " pixels differ from a first drawing";
            if (shown.IsOk()) {
                const std::vector<wxPoint> changed = GraphsTest::DifferingPixels(shown, shownAsDrawn, whole, 0);
                EXPECT_TRUE(changed.empty()) << changed.size() << " pixels of the shown picture changed";
            }
            // The control takes the new picture and lets the one before go.
            shown = graph;
            // Taken from the other renderer, not copied from the graph: a copy would share the
            // graph's pixels and change along with them, and the comparison could not fail.
            shownAsDrawn = first;
        }
    }
}

TEST_F(ColourTrendTest, Screenshot)
{
    std::vector<Values> values(20);
    for (int i = 0; i < 20; ++i) {
        // The dip at the fourteenth result takes Lv from about 125 down to about 65, a sharp spike
        // in an otherwise smooth curve.
        values[i].Lv = 120 + 25 * std::sin(i * 0.5) + (i == 13 ? -60 : 0);
        values[i].x = 0.3127 + 0.01 * std::cos(i * 0.4);
        values[i].y = 0.3290 + 0.008 * std::sin(i * 0.3);
    }
    values[7].x = kInf;  // an invalid chromaticity counts as 0
    // As a user sees it: the English legend beside the series' lines, and
    // the series across the plot.
    const TestSupport::EnglishCatalog english;
    const struct {
        wxColour background, text;
        const char* name;
    } shots[] = {
        {Chroma::BackColor::Trend1, kWhite, "graphs_colour_trend_black"},
        {Chroma::BackColor::Rev_Trend1, kBlack, "graphs_colour_trend_white"},
    };
    for (const auto& s : shots) {
        SCOPED_TRACE(s.name);
        AxisScale scale;
        const wxBitmap graph = renderer.Draw(900, 250, Records(values), s.background, DisplayMode_LvXY, 1, scale);
        const auto rect = renderer.PixelRect;
        const wxFont font = renderer.ScaleFont;
        const int fontHeight = font.GetPixelSize().GetHeight();
        const Pixels px(graph);
        const char* legend[] = {"GRAPH_LV_LABEL", "GRAPH_LVX_LABEL", "GRAPH_LVY_LABEL"};
        // Lv is drawn in the text colour, white on the black background and black on the white
        // one; the other two keep their colours.
        const wxColour colours[] = {s.text, kDazzleRose, kMalachite};
        for (std::size_t i = 0; i < 3; ++i) {
            const wxString text = wxGetTranslation(legend[i]);
            // Without a catalogue the lookup returns the key itself, and the text check below
            // would then pass on untranslated labels.
            EXPECT_NE(text, legend[i]);
            const Trend::LegendEntry e = Trend::Legend(rect, i, fontHeight);
            EXPECT_TRUE(GraphsTest::TextDrawnAt(graph, text, font, e.textTopLeft, s.text, s.background)) << text;
            EXPECT_TRUE(GraphsTest::Near(px.At((e.lineFrom.x + e.lineTo.x) / 2, e.lineFrom.y), colours[i], 12));
        }
        // The x series crosses most of the plot.
        int columns = 0;
        for (int x = rect.getLeft() + 1; x < rect.getRight(); ++x)
            for (int y = rect.getTop() + 1; y < rect.getBottom(); ++y)
                if (Distance(px.At(x, y), kDazzleRose) <= 12) {
                    ++columns;
                    // Ends the search in this column, so that a steep stretch of the line counts
                    // once and the total is a number of columns, not of pixels.
                    break;
                }
        EXPECT_GT(columns, (rect.getRight() - rect.getLeft()) / 2);
        // The checks above use EXPECT and do not end the test, so the picture is written even when
        // one of them fails.
        GraphsTest::WriteScreenshot(graph, s.name);
    }
}

}  // namespace
