// The status strip: what it draws where, as the list its layout function
// returns from measured text widths, over the panel modes, the JEITA flag,
// the sync labels and the status kinds; the catalog formats of its numbers;
// the integration-time rule of its drawing; and pixel probes of a render.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <tuple>
#include <vector>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "PanelKit.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"
#include "widgets/StatusStripLayout.h"
#include "widgets/wxStatusPanel.h"

namespace {

// Set at namespace scope, so the call runs during static initialization, before the first test
// body.
static auto* const kGui = TestSupport::InstallGuiEnvironment("widgets_panels_status_test");

using namespace PanelKit;
using Chroma::CustomColor;
using Chroma::Fonts;

// One text and its top left corner, cut down from the layout's own type so that expected lists can
// be written as plain braces. The order is y, then x, then text: a sorted list reads row by row
// from left to right, and the order of drawing does not matter to a comparison.
struct Drawn {
    std::string text;
    int x, y;
    bool operator<(const Drawn& o) const { return std::tie(y, x, text) < std::tie(o.y, o.x, o.text); }
    bool operator==(const Drawn& o) const { return std::tie(y, x, text) == std::tie(o.y, o.x, o.text); }
};

// gtest prints a failed comparison of lists through this operator. It has to stand in the
// namespace of Drawn to be found.
std::ostream& operator<<(std::ostream& os, const Drawn& d)
{
    return os << "\"" << d.text << "\" at (" << d.x << ", " << d.y << ")";
}

std::vector<Drawn> Sorted(std::vector<Drawn> list)
{
    std::sort(list.begin(), list.end());
    return list;
}

std::vector<Drawn> Sorted(const Chroma::StatusStripLayout& layout)
{
    std::vector<Drawn> list;
    for (const Chroma::StatusStripText& t : layout.texts)
        list.push_back({t.text.ToStdString(), t.at.x, t.at.y});
    return Sorted(list);
}

// Width of a text in the strip's font, measured as the strip measures.
int W(const wxString& text) { return TextExtent(Fonts::font_status, text).GetWidth(); }

// Tops of the first two rows. They are 17 pixels apart, so they hold while a line of row 1 is no
// taller than that.
constexpr int kRow1 = 4, kRow2 = 21;
// Row 3 stands at 37, or where row 2's line ends when a line of the
// strip's font is taller than the 16 pixels between them (it is on GTK).
int Row3()
{
    const wxSize line = TextExtent(Fonts::font_status, "[");
    return std::max(37, kRow2 + line.GetHeight());
}

Chroma::StatusStripLayout LayoutOf(wxStatusPanel* strip)
{
    // A memory context needs a bitmap selected before it can measure text. Nothing is drawn on it,
    // so 8 by 8 is enough.
    wxBitmap bitmap(8, 8, 24);
    wxMemoryDC dc(bitmap);
    return strip->ComputeLayout(dc);
}

std::vector<Drawn> Shown(wxStatusPanel* strip) { return Sorted(LayoutOf(strip)); }

// Matches the exact y: a text one pixel off its row is missing from the result and the comparison
// fails. The row comes out sorted by x, so an expected list with several texts must be sorted too.
std::vector<Drawn> Row(wxStatusPanel* strip, int y)
{
    std::vector<Drawn> row;
    for (const Drawn& d : Shown(strip)) {
        if (d.y == y)
            row.push_back(d);
    }
    return row;
}

// What a paint does: render on a context.
void Paint(wxStatusPanel* strip) { Render(strip, wxSize(335, 56)); }

// The frame is not shown, so these tests look at computed layouts and at renders they ask for
// themselves; ShownStripTest covers the paints of the toolkit.
class StripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The catalog comes before any strip, because a strip translates its formats when it is
        // made.
        m_catalog = std::make_unique<CatalogInUse>(StripCatalog());
        m_frame = new wxFrame(nullptr, wxID_ANY, "strip", wxPoint(160, 120), wxSize(400, 100));
    }
    void TearDown() override
    {
        // Destroy() on a top-level window only schedules the deletion. The pending events are
        // handled before the catalog is released, and strips still in the frame go with it.
        m_frame->Destroy();
        TestSupport::ProcessPendingEvents();
        m_catalog.reset();
    }
    // The frame owns the strip. Tests that make strips in a loop destroy each one themselves, so
    // that they do not pile up in the frame.
    wxStatusPanel* New() { return new wxStatusPanel(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(335, 56)); }
    std::unique_ptr<CatalogInUse> m_catalog;
    wxFrame* m_frame = nullptr;
};

TEST_F(StripTest, FreshStripInColourMode)
{
    wxStatusPanel* strip = New();
    // Nothing has been set, so single dashes stand for the missing texts. There is no entry for
    // row 2: in this mode it holds the integration time alone, and that is still empty.
    const std::vector<Drawn> expected = Sorted({
        {"-", 285, kRow1},
        {"[", 179, kRow1},
        {"]", 250, kRow1},
        {"-", 216 - W("-") / 2, kRow1},  // speed, centred in its brackets
        {"[", 19, kRow1},
        {"]", 164, kRow1},
        {"-", 24, kRow1},  // sync label, its value empty
        {"-", 320 - W("-"), Row3()},
    });
    EXPECT_EQ(Shown(strip), expected);
    EXPECT_FALSE(LayoutOf(strip).emptiesIntTime);
    EXPECT_EQ(strip->getMultiCHPos(), 0);
}

enum class Sync { Empty, Ordinary, Manual, Universal };
enum class Kind { Text, One, Two };

// The sync kind picks the branch in the expectations, label and value go to the strip, and the
// name goes to the failure trace.
struct SyncCase {
    Sync sync;
    const char* label;
    const char* value;
    const char* name;
};
// "Manual" is the catalog's manual label; "Univ :" the universal one as
// the main window writes it ("%s :").
const SyncCase kSyncCases[] = {
    {Sync::Empty, "", "", "empty"},
    {Sync::Ordinary, "Ext", "59.94Hz", "ordinary"},
    {Sync::Manual, "Manual", "60.00Hz", "manual"},
    {Sync::Universal, "Univ :", "10.00[Hz]", "universal"},
};

// Row 1 written out independently of the layout function: the channel, both bracket pairs, the
// speed and the sync field.
std::vector<Drawn> ExpectedRow1(int mode, int jeita, const SyncCase& s)
{
    std::vector<Drawn> row = {
        {"CH01", 285, kRow1}, {"[", 179, kRow1}, {"]", 250, kRow1}, {"[", 19, kRow1}, {"]", 164, kRow1}};
    // The speed shows in mode 0 and with a sync label set; otherwise four dashes take its place.
    // Either is centred on 216, so a text 28 pixels wide starts at 216 - 14 = 202.
    const wxString speed = mode == 0 && s.sync != Sync::Empty ? "Fast" : "----";
    row.push_back({speed.ToStdString(), 216 - W(speed) / 2, kRow1});
    // Dashes replace the whole sync field, label and value, centred on 112. The empty label has to
    // be tested before the branch for mode 1, since it gives dashes there too when the flag is 1.
    if (mode == 4 || (mode == 1 && jeita == 0) || s.sync == Sync::Empty) {
        row.push_back({"----", 112 - W("----") / 2, kRow1});
    } else if (mode == 1) {
        // With the flag at 1 the label stands 20 pixels right of its usual 24. The value's usual
        // end at 162 would move by as much, which is where 182 comes from.
        row.push_back({s.label, 44, kRow1});
        // Its place would end at 182, over the closing bracket at 164: it
        // ends at the bracket instead.
        row.push_back({s.value, 164 - W(s.value), kRow1});
    } else {
        row.push_back({s.label, 24, kRow1});
        // The value is set from its right end, two pixels short of the bracket at 164, so a longer
        // value grows towards the label.
        row.push_back({s.value, 162 - W(s.value), kRow1});
    }
    return row;
}

// Row 2 has two uses: the integration time in mode 0, the bracketed sensor field in the others. An
// empty sync label leaves the integration time in place just as an ordinary one does.
std::vector<Drawn> ExpectedRow2(int mode, const SyncCase& s)
{
    if (mode != 0)
        return {{"[", 39, kRow2}, {"]", 317, kRow2}, {"FOS", 44, kRow2}, {": Y", 199, kRow2}};
    if (s.sync == Sync::Manual || s.sync == Sync::Universal)
        return {};
    return {{"Auto", 248, kRow2}};
}

// A text status is aligned right, ending at 320, without brackets. Numbers start at fixed places
// inside brackets, the first at 44 and the second at 199.
std::vector<Drawn> ExpectedRow3(Kind kind)
{
    switch (kind) {
        case Kind::Text:
            return {{"Ready", 320 - W("Ready"), Row3()}};
        case Kind::One:
            return {{"[", 39, Row3()}, {"]", 317, Row3()}, {"Time 1.500 s", 44, Row3()}};
        case Kind::Two:
            return {{"[", 39, Row3()}, {"]", 317, Row3()}, {"Time 2.000 s", 44, Row3()}, {"3.0 /s", 199, Row3()}};
    }
    // Every kind returns above; this gives the function a value on the path after the switch.
    return {};
}

// Runs 5 modes x 2 flags x 4 sync cases x 3 status kinds = 120 combinations, each against a full
// list, so a text too many fails as surely as a missing one.
TEST_F(StripTest, LayoutOverModesJeitaFlagSyncLabelsAndStatusKinds)
{
    for (int mode = 0; mode <= 4; ++mode) {
        for (int jeita = 0; jeita <= 1; ++jeita) {
            for (const SyncCase& s : kSyncCases) {
                for (Kind kind : {Kind::Text, Kind::One, Kind::Two}) {
                    std::ostringstream trace;
                    trace << "mode " << mode << ", JEITA flag " << jeita << ", sync label " << s.name
                          << ", status kind " << static_cast<int>(kind);
                    SCOPED_TRACE(trace.str());
                    // A new strip for each combination, so that no number, label or mode is left
                    // over from the one before.
                    wxStatusPanel* strip = New();
                    strip->SetStatusPanelMode(static_cast<Chroma::MainTab>(mode));
                    strip->SetJEITAMode(jeita);
                    strip->SetChannelLabel("CH01");
                    strip->SetSpeedLabel("Fast");
                    strip->SetFOSLabel("Y");
                    strip->SetIntTimeLabel("Auto");
                    strip->SetSyncModeLabel(s.label, s.value);
                    switch (kind) {
                        case Kind::Text:
                            strip->SetStatusLabel(wxString("Ready"));
                            break;
                        case Kind::One:
                            strip->SetStatusLabel(1.5);
                            break;
                        case Kind::Two:
                            strip->SetStatusLabel(2.0, 3.0);
                            break;
                    }
                    std::vector<Drawn> expected = ExpectedRow1(mode, jeita, s);
                    for (const Drawn& d : ExpectedRow2(mode, s))
                        expected.push_back(d);
                    for (const Drawn& d : ExpectedRow3(kind))
                        expected.push_back(d);
                    const Chroma::StatusStripLayout layout = LayoutOf(strip);
                    EXPECT_EQ(Sorted(layout), Sorted(expected));
                    // The layout only reports that the integration time is to be emptied; the
                    // drawing acts on it. That is why the flag is checked here apart from the
                    // texts.
                    EXPECT_EQ(layout.emptiesIntTime,
                              mode == 0 && (s.sync == Sync::Manual || s.sync == Sync::Universal));
                    strip->Destroy();
                }
            }
        }
    }
}

// A flag of 2 neither hides the sync field, as 0 does, nor shifts it, as 1 does: the label is back
// at 24 and the value ends at 162.
TEST_F(StripTest, JeitaFlagOtherThanOnePlacesTheSyncFieldAsInTheOtherModes)
{
    wxStatusPanel* strip = New();
    strip->SetStatusPanelMode(Chroma::MainTabJEITA);
    strip->SetJEITAMode(2);
    strip->SetSyncModeLabel("Ext", "59.94Hz");
    const std::vector<Drawn> row = Row(strip, kRow1);
    EXPECT_NE(std::find(row.begin(), row.end(), Drawn{"Ext", 24, kRow1}), row.end());
    EXPECT_NE(std::find(row.begin(), row.end(), Drawn{"59.94Hz", 162 - W("59.94Hz"), kRow1}), row.end());
}

TEST_F(StripTest, IntegrationTimeShiftsByItsText)
{
    wxStatusPanel* strip = New();
    struct Case {
        const char* text;
        std::vector<Drawn> row;
    };
    // The full-integration label starts 6 pixels further left than other texts, at 242 instead of
    // 248. An empty text leaves no entry at all, not an empty one.
    const Case cases[] = {
        {"Full", {{"Full", 242, kRow2}}},  // the catalog's full-integration label
        {"Auto", {{"Auto", 248, kRow2}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        strip->SetIntTimeLabel(c.text);
        EXPECT_EQ(Row(strip, kRow2), c.row);
    }
}

// The strip is reused on purpose: the second number of the earlier call must not linger at 199,
// and a text must take the brackets away along with the numbers.
TEST_F(StripTest, OneNumberAfterTwoShowsOnlyTheFirst)
{
    wxStatusPanel* strip = New();
    strip->SetStatusLabel(2.0, 3.0);
    strip->SetStatusLabel(1.5);
    EXPECT_EQ(Row(strip, Row3()), Sorted({{"[", 39, Row3()}, {"]", 317, Row3()}, {"Time 1.500 s", 44, Row3()}}));
    strip->SetStatusLabel(wxString("Busy"));
    EXPECT_EQ(Row(strip, Row3()), std::vector<Drawn>({{"Busy", 320 - W("Busy"), Row3()}}));
}

TEST_F(StripTest, NumberFormatsComeFromTheCatalogOnlyWhenTheyTakeOneDouble)
{
    struct Case {
        const char* format;
        const char* shown;  // for the value 2.5
    };
    // A format is applied when it holds exactly one conversion and that one takes a double;
    // otherwise it is shown as it stands. "%s", "%d" and "%n" expect another type, "%f and %f" a
    // second value, and "%*f" an int for the width first. In "100%% %.0f" the doubled sign is no
    // conversion, and 2.5 lies halfway and rounds to the even 2.
    const Case cases[] = {
        {"%.2f s", "2.50 s"}, {"100%% %.0f", "100% 2"},   {"%s s", "%s s"},
        {"%d s", "%d s"},     {"%f and %f", "%f and %f"}, {"%n", "%n"},
        {"%*f", "%*f"},       {"no number", "no number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Both keys get the same format, so one call of SetStatusLabel tests the check in both
        // places, at 44 and at 199.
        CatalogInUse catalog({{"STATUS_LABEL_MEASURE_SPEED", c.format}, {"STATUS_LABEL_MEASURE_PERF", c.format}});
        wxStatusPanel* strip = New();
        strip->SetStatusLabel(2.5, 2.5);
        EXPECT_EQ(Row(strip, Row3()),
                  Sorted({{"[", 39, Row3()}, {"]", 317, Row3()}, {c.shown, 44, Row3()}, {c.shown, 199, Row3()}}));
        strip->Destroy();
    }
}

TEST_F(StripTest, WithoutCatalogTheKeysShowThemselves)
{
    // The fixture's catalog has to go first, or its translations could still answer for the keys.
    m_catalog.reset();
    CatalogInUse none({});
    wxStatusPanel* strip = New();
    strip->SetStatusPanelMode(Chroma::MainTabFMA);
    strip->SetStatusLabel(2.0, 3.0);
    // The two keys are wider than their places: each gives way to the left
    // of its right neighbour, and the strip grows by what they then need at
    // its left.
    const Chroma::StatusStripLayout layout = LayoutOf(strip);
    // The right bracket moves with the strip's right edge, to 317 + grow, and the rest is reckoned
    // back from it. With made-up widths of 4 for the bracket, 190 for the first key and 180 for
    // the second, a grow of 61 puts the second at 198, the first at 8 and the opening bracket at
    // 4.
    const int grow = layout.width - 335;
    const int perf = 317 + grow - W("STATUS_LABEL_MEASURE_PERF");
    const int speed = perf - W("STATUS_LABEL_MEASURE_SPEED");
    EXPECT_GT(grow, 0);
    EXPECT_EQ(speed - W("["), 4) << "the opening bracket at the strip's left margin";
    EXPECT_EQ(Row(strip, Row3()), Sorted({{"[", speed - W("["), Row3()},
                                          {"]", 317 + grow, Row3()},
                                          {"STATUS_LABEL_MEASURE_SPEED", speed, Row3()},
                                          {"STATUS_LABEL_MEASURE_PERF", perf, Row3()}}));
    // The grown width is also the strip's minimum size, which is how a sizer learns that it needs
    // more room.
    EXPECT_EQ(strip->GetMinSize().x, layout.width);
    const std::vector<Drawn> row2 = Row(strip, kRow2);
    // Looks for the text alone, because this test makes no claim about where the wide key stands
    // in its row.
    EXPECT_NE(std::find_if(row2.begin(), row2.end(), [](const Drawn& d) { return d.text == "STATUS_LABEL_FOS"; }),
              row2.end());
}

TEST_F(StripTest, FormatsAreTranslatedOnceWhenTheStripIsMade)
{
    wxStatusPanel* strip = New();
    // Comes into use after the strip was made, so neither its time format nor its sensor label may
    // show, even though the mode and the number are set later.
    CatalogInUse other({{"STATUS_LABEL_MEASURE_SPEED", "%.1f sec"}, {"STATUS_LABEL_FOS", "Sensor"}});
    strip->SetStatusPanelMode(Chroma::MainTabWaveform);
    strip->SetStatusLabel(1.5);
    const std::vector<Drawn> row3 = Row(strip, Row3());
    EXPECT_NE(std::find(row3.begin(), row3.end(), Drawn{"Time 1.500 s", 44, Row3()}), row3.end());
    const std::vector<Drawn> row2 = Row(strip, kRow2);
    EXPECT_NE(std::find(row2.begin(), row2.end(), Drawn{"FOS", 44, kRow2}), row2.end());
}

TEST_F(StripTest, DrawingUnderTheManualOrUniversalLabelEmptiesTheIntegrationTimeForGood)
{
    struct Case {
        const char* label;
        bool empties;
    };
    // The label must match in full: "Univ" without its colon and "Manual " with a trailing space
    // count as ordinary labels.
    const Case cases[] = {{"Manual", true}, {"Univ :", true}, {"Univ", false}, {"Manual ", false}, {"Ext", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        wxStatusPanel* strip = New();
        strip->SetIntTimeLabel("Auto");
        strip->SetSyncModeLabel(c.label, "60.00Hz");
        EXPECT_EQ(Row(strip, kRow2).empty(), c.empties);
        // Laying out alone changes nothing: another label shows the text again.
        strip->SetSyncModeLabel("Ext", "59.94Hz");
        EXPECT_EQ(Row(strip, kRow2), std::vector<Drawn>({{"Auto", 248, kRow2}}));
        // Drawing under the label empties it; another label does not bring it back.
        strip->SetSyncModeLabel(c.label, "60.00Hz");
        // The render is what makes the loss permanent. The label is changed to "Ext" before the
        // next check, so an empty row there cannot come from the label merely hiding the text.
        Paint(strip);
        strip->SetSyncModeLabel("Ext", "59.94Hz");
        EXPECT_EQ(Row(strip, kRow2).empty(), c.empties);
        // Until a new integration time is set.
        strip->SetIntTimeLabel("Auto");
        EXPECT_EQ(Row(strip, kRow2), std::vector<Drawn>({{"Auto", 248, kRow2}}));
        strip->Destroy();
    }
}

TEST_F(StripTest, TheRuleHoldsOnlyInTheColourMode)
{
    wxStatusPanel* strip = New();
    strip->SetIntTimeLabel("Auto");
    strip->SetStatusPanelMode(Chroma::MainTabJEITA);
    strip->SetSyncModeLabel("Manual", "60.00Hz");
    // Drawn under the manual label but in another mode, so the text has to survive. Nothing is
    // drawn between the return to the colour mode and the change of label, which would empty it.
    Paint(strip);
    strip->SetStatusPanelMode(Chroma::MainTabColor);
    strip->SetSyncModeLabel("Ext", "59.94Hz");
    EXPECT_EQ(Row(strip, kRow2), std::vector<Drawn>({{"Auto", 248, kRow2}}));
}

TEST_F(StripTest, PixelsOfTheEdgeLinesTheTileAndADrawnText)
{
    wxStatusPanel* strip = New();
    // An empty status gives a picture without text in row 3, to be compared with the second render
    // below.
    strip->SetStatusLabel(wxString(""));
    // Wider and taller than the strip: it draws at its own size only.
    const wxSize area(400, 70);
    const wxImage without = Render(strip, area);
    // Probes y = 2, 19, 36 and 53, spread over the height of 56. Column 333 is the black line, 334
    // the grey one, and 332 must still be the tile.
    for (int y = 2; y <= 53; y += 17) {
        SCOPED_TRACE(y);
        EXPECT_LE(Distance(Pixel(without, 333, y), CustomColor::Black), 8) << Name(Pixel(without, 333, y));
        EXPECT_LE(Distance(Pixel(without, 334, y), wxColour(90, 90, 90)), 8) << Name(Pixel(without, 334, y));
        EXPECT_TRUE(IsTileColour("toptab_bg", Pixel(without, 332, y))) << Name(Pixel(without, 332, y));
    }
    EXPECT_TRUE(IsTileColour("toptab_bg", Pixel(without, 2, 52)));
    EXPECT_TRUE(IsTileColour("toptab_bg", Pixel(without, 334, 0)));  // the lines start at y = 1
    // The context is cleared to CustomGray outside the strip's rectangle.
    EXPECT_EQ(Pixel(without, 360, 28), CustomColor::CustomGray);
    EXPECT_EQ(Pixel(without, 100, 62), CustomColor::CustomGray);

    // The letter H has upright strokes at both ends, so its pixels come close to both edges of the
    // measured cell.
    const wxString text = "HHHH";
    strip->SetStatusLabel(text);
    const Diff drawn = Difference(Render(strip, area), without);
    // Stops here when the two renders are equal, since the box and colour checked below would then
    // mean nothing.
    ASSERT_GT(drawn.count, 0);
    const wxSize extent = TextExtent(Fonts::font_status, text);
    const wxRect cell(320 - extent.GetWidth(), Row3(), extent.GetWidth(), extent.GetHeight());
    EXPECT_TRUE(cell.Contains(drawn.box))
        << "text pixels " << drawn.box.x << "," << drawn.box.y << " " << drawn.box.width << "x" << drawn.box.height;
    // Lying inside the cell is not enough, as a shifted or cut text could do that. At most two
    // pixels may stay free at either end.
    EXPECT_LE(drawn.box.x - cell.x, 2);
    EXPECT_LE(cell.GetRight() - drawn.box.GetRight(), 2);
    EXPECT_LE(Distance(drawn.strongest, CustomColor::White), 40) << Name(drawn.strongest);
}

// The rows' lines from the heights of their texts, measured by a stand-in
// of the strip's font: the texts "tall2" (row 2's sensor text) and "tall3"
// (row 3's time) have the line given; every other text that of the font.
TEST(StripRows, EachRowStandsBelowTheLineAboveOnOneBaseline)
{
    struct Line {
        int height, descent;
    };
    struct Case {
        const char* name;
        Line font, tall2, tall3;
        int row1, row2, row3, height;  // the rows' tops and the strip's height
    };
    // In the third case the row lines are 17, 19 and 20 pixels high. Row 3 gets 20 because it
    // joins the time's ascent of 15 to the font's descent of 5. From the top at 4 they would end
    // at 60, so all move up by 4, to 0, 17 and 36, and end exactly at 56. In the last case 3 x 25
    // = 75 exceeds 56 even from the top edge.
    const Case cases[] = {
        // Lines 16 pixels high fit the rows' places.
        {"lines as high as the places allow", {16, 4}, {16, 4}, {16, 4}, 4, 21, 37, 56},
        // One more pixel, and row 3 moves down to where row 2 ends.
        {"lines of GTK's font", {17, 5}, {17, 5}, {17, 5}, 4, 21, 38, 56},
        // A fallback font's taller lines push the rows down; past the
        // bottom, they move up as far as the top edge lets them.
        {"taller lines of a fallback font", {17, 5}, {19, 5}, {19, 4}, 0, 17, 36, 56},
        // What still does not fit grows the strip.
        {"lines taller than the strip", {25, 5}, {25, 5}, {25, 5}, 0, 25, 50, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is filled in by hand and passed straight to the layout function, so no window
        // or real font affects the numbers.
        Chroma::StatusStripState state;
        state.mode = Chroma::MainTabFMA;
        state.fos = "tall2";
        state.fosLabel = "FOS";
        state.speedFormat = "tall3";
        state.statusKind = 1;
        auto measure = [&](const wxString& text) {
            // The layout puts ": " before the sensor text, so the tall line has to be given to the
            // joined text.
            const Line line = text == ": tall2" ? c.tall2 : text == "tall3" ? c.tall3 : c.font;
            return Chroma::StatusStripMetrics{static_cast<int>(text.length()) * 7, line.height, line.descent};
        };
        const Chroma::StatusStripLayout layout = Chroma::LayOutStatusStrip(state, measure);
        EXPECT_EQ(layout.height, c.height);
        const int tops[] = {c.row1, c.row2, c.row3};
        const Line tall[] = {c.font, c.tall2, c.tall3};
        // In drawing order: row 1's seven texts (channel, two bracket
        // pairs, speed and sync label), row 2's four, row 3's three.
        ASSERT_EQ(layout.texts.size(), 14u);
        for (size_t i = 0; i < layout.texts.size(); ++i) {
            const Chroma::StatusStripText& t = layout.texts[i];
            const int row = i < 7 ? 0 : i < 11 ? 1 : 2;
            const Chroma::StatusStripMetrics m = measure(t.text);
            // A row's baseline lies below its top by the largest ascent in it. In row 3 of the
            // fallback case that is max(12, 15) = 15, so the baseline is 36 + 15 = 51: the time
            // starts at 36 and the brackets, with an ascent of 12, at 39.
            const int ascent = std::max(c.font.height - c.font.descent, tall[row].height - tall[row].descent);
            EXPECT_EQ(t.at.y + m.height - m.descent, tops[row] + ascent)
                << "\"" << t.text << "\" off row " << row + 1 << "'s baseline";
        }
    }
}

// The strip's texts in English and in Japanese, whose texts fall back to a
// taller font, after one and after two numbers: measured in the strip's
// font, no text stands over another or past the strip, and the texts of a
// row share a baseline.
TEST(StripRows, RealTextsStandApartOnTheirBaselinesInEachLanguage)
{
    struct Case {
        const char* name;
        const char* speed;
        const char* perf;
        const char* fos;
    };
    const Case cases[] = {
        {"English", "Time %.3f s", "%.2f meas./s", "Flicker"},
        {"Japanese", "測定時間 %.3f 秒", "%.2f 回/s", "フリッカ"},
    };
    auto* frame = new wxFrame(nullptr, wxID_ANY, "strip", wxPoint(160, 120), wxSize(400, 100));
    for (const Case& c : cases) {
        // One number leaves the second place empty and two fill both, so the time text meets a
        // different right neighbour in each run.
        for (int numbers : {1, 2}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(numbers) + " number(s)");
            CatalogInUse catalog({{"STATUS_LABEL_MEASURE_SPEED", c.speed},
                                  {"STATUS_LABEL_MEASURE_PERF", c.perf},
                                  {"STATUS_LABEL_FOS", "FOS"}});
            auto* strip = new wxStatusPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(335, 56));
            strip->SetStatusPanelMode(Chroma::MainTabJEITA);
            strip->SetChannelLabel("CH00");
            strip->SetFOSLabel(wxString::FromUTF8(c.fos));
            if (numbers == 1)
                strip->SetStatusLabel(0.003);
            else
                strip->SetStatusLabel(0.003, 333.33);
            const Chroma::StatusStripLayout layout = LayoutOf(strip);
            EXPECT_EQ(strip->GetMinSize(), wxSize(layout.width, layout.height));
            wxBitmap bitmap(8, 8, 24);
            wxMemoryDC dc(bitmap);
            // This context is separate from the one inside LayoutOf, so it needs the strip's font
            // set before its extents can be compared with the layout.
            dc.SetFont(Fonts::font_status);
            struct Box {
                wxString text;
                wxRect rect;
                int baseline;
            };
            std::vector<Box> boxes;
            for (const Chroma::StatusStripText& t : layout.texts) {
                wxCoord w = 0, h = 0, descent = 0;
                dc.GetTextExtent(t.text, &w, &h, &descent);
                boxes.push_back({t.text, wxRect(t.at, wxSize(w, h)), t.at.y + h - descent});
            }
            auto name = [](const Box& b) {
                return "\"" + b.text.ToStdString(wxConvUTF8) + "\" at " + std::to_string(b.rect.x) + "," +
                       std::to_string(b.rect.y) + " " + std::to_string(b.rect.width) + "x" +
                       std::to_string(b.rect.height);
            };
            // The edge lines stand in the last two columns.
            const wxRect inside(0, 0, layout.width - 2, layout.height);
            for (size_t i = 0; i < boxes.size(); ++i) {
                EXPECT_TRUE(inside.Contains(boxes[i].rect)) << name(boxes[i]) << " past the strip";
                // Starting at i + 1 checks each pair once and no text against itself. Texts that
                // merely touch edge to edge do not intersect and pass.
                for (size_t j = i + 1; j < boxes.size(); ++j) {
                    EXPECT_FALSE(boxes[i].rect.Intersects(boxes[j].rect))
                        << name(boxes[i]) << " over " << name(boxes[j]);
                    // Texts whose lines share rows of pixels are one row.
                    const bool sameRow = boxes[i].rect.y < boxes[j].rect.GetBottom() &&
                                         boxes[j].rect.y < boxes[i].rect.GetBottom() &&
                                         std::abs(boxes[i].baseline - boxes[j].baseline) < 8;
                    // Baselines 1 to 7 pixels apart still count as one row, so a text slightly off
                    // fails here. At 8 or more the two are taken for different rows.
                    if (sameRow)
                        EXPECT_EQ(boxes[i].baseline, boxes[j].baseline)
                            << name(boxes[i]) << " beside " << name(boxes[j]);
                }
            }
            strip->Destroy();
        }
    }
    frame->Destroy();
    TestSupport::ProcessPendingEvents();
}

// Puts a strip into a frame on the screen and counts its paints, to test what the setters ask of
// the toolkit and what the real paint handler does.
class ShownStripTest : public ShownFrame {
protected:
    void SetUp() override
    {
        m_catalog = std::make_unique<CatalogInUse>(StripCatalog());
        ShownFrame::SetUp();
        m_strip = new wxStatusPanel(m_frame, wxID_ANY, wxPoint(10, 10), wxSize(335, 56));
        // Stands at y = 100, clear of the strip, which ends at 66, so the strip's repaints do not
        // reach it. The test for no paint uses it as its reference.
        m_sentinel = new wxPanel(m_frame, wxID_ANY, wxPoint(10, 100), wxSize(40, 40));
        m_stripPaints = std::make_unique<PaintCounter>(m_strip);
        m_sentinelPaints = std::make_unique<PaintCounter>(m_sentinel);
        // The first paint has to be over, or the tests would take it for the effect of their own
        // calls.
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_stripPaints->count() > 0; }, "the strip's first paint"));
    }
    void TearDown() override
    {
        ShownFrame::TearDown();
        m_catalog.reset();
    }
    ::testing::AssertionResult Repainted()
    {
        // The count is taken after the caller's change, so call this before any events are
        // handled; a paint that has already come would not be counted, and the wait would fail.
        const int before = m_stripPaints->count();
        return TestSupport::WaitUntil([&] { return m_stripPaints->count() > before; }, "a paint of the strip");
    }
    std::unique_ptr<CatalogInUse> m_catalog;
    wxStatusPanel* m_strip = nullptr;
    wxPanel* m_sentinel = nullptr;
    std::unique_ptr<PaintCounter> m_stripPaints, m_sentinelPaints;
};

TEST_F(ShownStripTest, EverySetterRepaints)
{
    // The mode set by the fourth entry stays for the later ones, so SetIntTimeLabel has to repaint
    // even in a mode that does not show its text.
    const std::vector<std::function<void()>> setters = {
        [&] { m_strip->SetStatusLabel(wxString("Ready")); },
        [&] { m_strip->SetStatusLabel(1.0); },
        [&] { m_strip->SetStatusLabel(1.0, 2.0); },
        [&] { m_strip->SetStatusPanelMode(Chroma::MainTabVRR); },
        [&] { m_strip->SetChannelLabel("CH02"); },
        [&] { m_strip->SetSpeedLabel("Slow"); },
        [&] { m_strip->SetFOSLabel("X"); },
        [&] { m_strip->SetIntTimeLabel("Auto"); },
        [&] { m_strip->SetSyncModeLabel("Ext", "50Hz"); },
        [&] { m_strip->SetJEITAMode(1); },
    };
    for (size_t i = 0; i < setters.size(); ++i) {
        SCOPED_TRACE(i);
        setters[i]();
        EXPECT_TRUE(Repainted());
    }
}

TEST_F(ShownStripTest, MultiChannelOffsetAsksForNoPaint)
{
    m_strip->SetChannelLabel("CH01");
    ASSERT_TRUE(Repainted());
    // Lets earlier paints run out first; one still pending from SetChannelLabel would be blamed on
    // the offset.
    ASSERT_TRUE(Settle(m_sentinel, *m_sentinelPaints));
    m_strip->setMultiCHPos(20);
    EXPECT_EQ(m_strip->getMultiCHPos(), 20);
    EXPECT_TRUE(NoPaintPending(*m_stripPaints, m_sentinel, *m_sentinelPaints));
    // The next paint draws the channel 20 pixels to the left.
    const std::vector<Drawn> row = Row(m_strip, kRow1);
    // 285 - 20 = 265. The layout is computed on demand, so the new offset shows here without a
    // paint.
    EXPECT_NE(std::find(row.begin(), row.end(), Drawn{"CH01", 265, kRow1}), row.end());
    m_strip->setMultiCHPos(0);
    const std::vector<Drawn> back = Row(m_strip, kRow1);
    EXPECT_NE(std::find(back.begin(), back.end(), Drawn{"CH01", 285, kRow1}), back.end());
}

TEST_F(ShownStripTest, ThePaintOfTheToolkitAppliesTheIntegrationTimeRule)
{
    m_strip->SetIntTimeLabel("Auto");
    m_strip->SetSyncModeLabel("Manual", "60.00Hz");
    // Has to succeed before the label changes: the text is emptied by a paint under "Manual", and
    // without one it would show again under "Ext".
    ASSERT_TRUE(Repainted());
    m_strip->SetSyncModeLabel("Ext", "59.94Hz");
    EXPECT_TRUE(Row(m_strip, kRow2).empty());
}

TEST_F(ShownStripTest, EraseRequestsAreConsumed)
{
    wxClientDC dc(m_strip);
    wxEraseEvent erase(m_strip->GetId(), &dc);
    erase.SetEventObject(m_strip);
    // ProcessEvent returns true when a handler took the event without skipping it, so the
    // toolkit's own background erase does not follow.
    EXPECT_TRUE(m_strip->GetEventHandler()->ProcessEvent(erase));
}

}  // namespace
