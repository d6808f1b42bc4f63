// The right column of the waveform tab in both layouts, on the real main
// window against a simulated MX-7 body and MX-9A on emulated USB measuring
// a light modulated at 100 Hz by 10 %: the first images, the graphs after a
// measurement read on their pixels, the zoom kinds and drags on the trend
// and the spectrum, the SVM views' scales, the spectrum's scale dialog, a
// resize, and the screenshots build/screens/waveform_graphs_mx9a.png,
// waveform_graphs_zoom_xy1.png and waveform_graphs_mx7.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/translation.h>

#include "SingleKit.h"
#include "TabsKit.h"
#include "core/Settings.h"
#include "graphs/FormChangeScale.h"
#include "graphs/PaintSub.h"
#include "graphs/SpectrumGeometry.h"
#include "graphs/WaveformGeometry.h"
#include "mainwindow/FormMain.h"
#include "measurement/MeasurementSession.h"
#include "support/GuiEnvironment.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "tabs/waveform/WaveformTab.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomMouseEvent.h"
#include "widgets/wxCustomRadioButtonExtended.h"
#include "widgets/wxMainMeasureButton.h"

namespace {

// The initializer of this namespace-scope pointer installs the environment during static
// initialization, so it is in place before the test runner starts the first test.
auto* const kGui = TestSupport::InstallGuiEnvironment("tabs_waveform_graphs_test");

using Chroma::FormMain;
using Chroma::WaveformTab;

// The helper below sets only depth and frequency, so this mean has to agree with the light the
// kit's instrument already carries. The trend test expects the extremes 100 * 1.1 = 110 and 100 *
// 0.9 = 90.
constexpr double kMeanY = 100.0;
constexpr double kDepth = 0.1;
constexpr double kFrequency = 100.0;

// Takes the instrument by value and hands back the changed copy. Only the modulation of each
// probe's light is replaced, the rest stays as the kit built it.
mxsim::Instrument WithModulatedLight(mxsim::Instrument instrument)
{
    for (mxsim::Probe& probe : instrument.probes)
        probe.light.modulation = mxsim::Modulation::SumOfSines({{kFrequency, kDepth, 0.0}});
    return instrument;
}

// The window built with the English catalog, its waveform tab shown.
template <class Base>
class Graphs : public Base {
protected:
    // The qualified call fetches the kit's own instrument, which keeps this wrapper usable over
    // both the MX-7 and the MX-9A kit.
    mxsim::Instrument MakeInstrument() override { return WithModulatedLight(Base::MakeInstrument()); }
    void SetUp() override
    {
        // The catalog has to be loaded before the base builds the window, because labels are
        // translated when the controls are created. If this fails, the fatal assertion ends SetUp
        // and the test body is skipped.
        ASSERT_TRUE(ZeroCalKit::UseEnglishTexts(CATALOG_BUILD_DIR));
        Base::SetUp();
    }
    void TearDown() override
    {
        // The base goes first, so that the window is taken down while the device flag and the
        // translations it was built with are still in force.
        Base::TearDown();
        // This flag and the translations object below belong to the whole process. Without the
        // reset the next test would start with the state this one left.
        Settings::IsMX9ADevice = false;
        wxTranslations::Set(nullptr);
    }
    WaveformTab& Tab() { return this->m_window->waveformTab(); }

    // The tab on the screen, the graphs drawn at the size the window gives.
    void ShowTab()
    {
        ASSERT_TRUE(ZeroCalKit::ShowOnScreen(this->m_window));
        this->ClickTab(this->m_window->waveformTabButton);
        ASSERT_EQ(this->m_window->GetSelectedTab(), Chroma::MainTabWaveform);
        // The layout gets its real sizes only once the window system has shown it, so the redraw
        // below waits for the graph to be visible.
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return Tab().ActiveTrendGraph()->IsShownOnScreen(); },
                                           "the layout's trend graph on the screen"));
        Tab().RedrawWaveformGraphs(true);
        TestSupport::ProcessPendingEvents();
    }

    // One single measurement of that many samples, as the measure button
    // starts it.
    void Measure(int samplingNumber)
    {
        // The sampling number is set before ValidateMeasParams, which passes the conditions on,
        // and that in turn comes before the measurement. Afterwards the list must hold exactly one
        // record, which the drawing tests rely on.
        Tab().SetWaveformSamplingNumberCmb(samplingNumber);
        MeasurementTest::SelectTab(this->m_window, Chroma::MainTabWaveform);
        // The conditions go to the instrument as the measure button sends them.
        ASSERT_TRUE(this->m_window->ValidateMeasParams());
        ASSERT_TRUE(MeasurementTest::MeasureOnce(this->m_window));
        ASSERT_EQ(this->m_window->session().WAVEFORMList.Size(), 1u);
        TestSupport::ProcessPendingEvents();
    }

    ::testing::AssertionResult Screenshot(const std::string& name)
    {
        // Refresh marks the window as dirty, Update paints it at once, and the pending events are
        // then worked off, so the capture shows the current state and not an earlier one.
        this->m_window->Refresh();
        this->m_window->Update();
        TestSupport::ProcessPendingEvents();
        return TestSupport::WriteScreenshot(TestSupport::CaptureWindow(this->m_window), name);
    }
};

// TEST_F builds class names from the fixture's name and therefore needs a plain identifier. These
// two empty classes give the template instances one each.
class Mx7Graphs : public Graphs<TabsKit::Mx7Window> {};
class Mx9Graphs : public Graphs<TabsKit::Mx9Window> {};

bool FullyTransparent(const wxBitmap& bitmap)
{
    // A single alpha byte other than 0 makes the result false, so even one drawn overlay pixel is
    // noticed.
    const wxImage image = bitmap.ConvertToImage();
    // An image without an alpha channel is opaque, and its GetAlpha returns null, so it has to be
    // answered before the scan.
    if (!image.HasAlpha())
        return false;
    const unsigned char* alpha = image.GetAlpha();
    return std::all_of(alpha, alpha + image.GetWidth() * image.GetHeight(), [](unsigned char a) { return a == 0; });
}

bool SameColour(const wxImage& image, int x, int y, const wxColour& colour)
{
    // The match is exact, with no tolerance: a pixel blended with its background does not count as
    // the curve's colour.
    return image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
           image.GetBlue(x, y) == colour.Blue();
}

// A drag on the control from one point to another: two moves and the
// release, as the graph raises them.
void Drag(wxWindow* control, wxPoint from, wxPoint to)
{
    // The start point stays the same in all three events and only the current point moves. For a
    // drag from (10, 20) to (31, 40) the first move is at (20, 30), as the division drops the
    // half, and the second at (31, 40).
    const wxPoint middle((from.x + to.x) / 2, (from.y + to.y) / 2);
    for (const wxPoint& at : {middle, to}) {
        wxCustomMouseEvent event(EVT_CUSTOM_MOUSE, 0);
        event.setStartPoint(from);
        event.setCurrentPoint(at);
        event.SetEventObject(control);
        // ProcessEvent runs the handlers before it returns, so the tests can read the axis scales
        // and overlays straight after a drag.
        control->GetEventHandler()->ProcessEvent(event);
    }
    wxCustomMouseEvent release(EVT_CUSTOM_MOUSE, 0);
    release.setStartPoint(from);
    release.setCurrentPoint(to);
    // Only this flag sets the release apart from the last move, which has the same two points.
    release.setMouseUp(true);
    release.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(release);
}

void Choose(wxChoice* choice, int index)
{
    // SetSelection raises no event in wxWidgets, so the choice event is sent by hand. The
    // selection is set first so that a handler finds the new entry whether it asks the control or
    // the event.
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(event);
}

void Pick(wxCustomRadioButtonExtended* radio)
{
    // The value is set before the event goes out, so a handler that reads the radio button already
    // sees it chosen.
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetEventObject(radio);
    radio->GetEventHandler()->ProcessEvent(event);
}

double Round(double value, int decimals)
{
    // Rounds halves away from zero, as std::round does. Round(0.012345678, 4) scales to 123.45678,
    // rounds to 123 and gives 0.0123.
    const double factor = std::pow(10.0, decimals);
    return std::round(value * factor) / factor;
}

// The value a pixel shows on an axis pair of a plot's width or height.
double AtX(Chroma::Rect plot, const Chroma::AxisScale& s, int px)
{
    // The custom limits count once an axis has been zoomed, the automatic ones until then.
    // PixelToValue takes the maximum before the minimum.
    const double max = s.isAutoX ? s.autoMaxX : s.customMaxX, min = s.isAutoX ? s.autoMinX : s.customMinX;
    return Chroma::WaveformGeometry::PixelToValue(max, min, Chroma::PaintSub::PixelToRealX(plot, px));
}
double AtY(Chroma::Rect plot, double max, double min, int py)
{
    // The limits come from the caller because the trend has two Y axes, and the same conversion
    // serves both.
    return Chroma::WaveformGeometry::PixelToValue(max, min, Chroma::PaintSub::PixelToRealY(plot, py));
}

TEST_F(Mx7Graphs, BothLayoutsStartWithEmptyGridsAtTheirFirstSizes)
{
    // A second tab beside the window's own, with both layouts built on bare panels, so the sizes
    // checked are those set at creation and not those of a laid-out window.
    WaveformTab fresh(*m_window);
    wxPanel* hosts[2] = {new wxPanel(m_window), new wxPanel(m_window)};
    fresh.InitializeWaveformListTrendOldProbe(hosts[0]);
    fresh.InitializeWaveformListTrendNewProbe(hosts[1]);
    // The rows below fill this struct by position, so a new member needs its value at the same
    // place in both. The trend list has 3 entries for the older series and 5 for the MX-9A, whose
    // two extra kinds zoom the second Y axis.
    const struct {
        const char* name;
        wxCustomGenericStaticBitmap *trend, *trendOverlay, *spectrum, *spectrumOverlay;
        wxChoice *trendZoom, *spectrumZoom;
        int height, trendZoomId, spectrumZoomId;
        size_t trendEntries;
        wxCustomButton* clear;
    } layouts[] = {
        {"older series", fresh.waveformTrendGraphOldProbe, fresh.waveformTrendZoomOverlayOldProbe,
         fresh.waveformSpectrumGraphOldProbe, fresh.waveformSpectrumZoomOverlayOldProbe,
         fresh.waveformTrendZoomChoiceOldProbe, fresh.waveformSpectrumZoomChoiceOldProbe, 250, 14036, 14038, 3,
         fresh.waveformClearButtonOldProbe},
        {"MX-9A", fresh.waveformTrendGraphNewProbe, fresh.waveformTrendZoomOverlayNewProbe,
         fresh.waveformSpectrumGraphNewProbe, fresh.waveformSpectrumZoomOverlayNewProbe,
         fresh.waveformTrendZoomChoiceNewProbe, fresh.waveformSpectrumZoomChoiceNewProbe, 180, 14035, 14037, 5,
         fresh.waveformClearButtonNewProbe},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.name);
        for (wxCustomGenericStaticBitmap* graph : {l.trend, l.trendOverlay, l.spectrum, l.spectrumOverlay})
            EXPECT_EQ(graph->GetBitmap().GetSize(), wxSize(750, l.height));
        // The menus and handlers tell the layouts apart by model, not by id.
        EXPECT_EQ(l.trend->GetId(), 14010);
        EXPECT_EQ(l.trendOverlay->GetId(), 14010);
        EXPECT_EQ(l.spectrum->GetId(), 14011);
        EXPECT_EQ(l.spectrumOverlay->GetId(), 14011);
        EXPECT_EQ(l.trend->GetParent()->GetId(), 6012);
        EXPECT_EQ(l.clear->GetId(), 14003);
        EXPECT_TRUE(FullyTransparent(l.trendOverlay->GetBitmap()));
        EXPECT_TRUE(FullyTransparent(l.spectrumOverlay->GetBitmap()));
        // The graph paints the overlay: the overlay's own window stays hidden.
        EXPECT_FALSE(l.trendOverlay->IsShown());
        EXPECT_EQ(l.trendZoom->GetId(), l.trendZoomId);
        EXPECT_EQ(l.spectrumZoom->GetId(), l.spectrumZoomId);
        // This count is fatal on mismatch, since the GetString calls further down need the entries
        // to exist.
        ASSERT_EQ(l.trendZoom->GetCount(), l.trendEntries);
        ASSERT_EQ(l.spectrumZoom->GetCount(), 3u);
        EXPECT_EQ(l.trendZoom->GetSelection(), 0);
        EXPECT_EQ(l.spectrumZoom->GetSelection(), 0);
        EXPECT_EQ(l.trendZoom->GetString(0), "X axis");
        EXPECT_EQ(l.spectrumZoom->GetString(2), wxGetTranslation("VRR_ZOOM_SELECTION_XY_OPTION"));
    }
    EXPECT_EQ(fresh.waveformTrendZoomChoiceNewProbe->GetString(4), wxGetTranslation("VRR_ZOOM_SELECTION_XY2_OPTION"));
    EXPECT_EQ(fresh.waveformClearButtonOldProbe->GetMinSize(), wxSize(110, 42));

    EXPECT_TRUE(fresh.originalDataCheck->GetValue());
    EXPECT_TRUE(fresh.weightedDataCheck->GetValue());
    ASSERT_EQ(fresh.waveformChannelChecks.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(fresh.waveformChannelChecks[i]->GetId(), 14024 + i);
        // Integer division picks one pair out of ten: i / 2 is 1 only for 2 and 3, so those two
        // boxes start checked and the other eight do not.
        EXPECT_EQ(fresh.waveformChannelChecks[i]->GetValue(), i / 2 == 1) << i;
    }
    EXPECT_EQ(fresh.waveformChannelCheckLabels[3]->GetLabel(),
              wxGetTranslation("WAVEFORM_CHECKBOX_WEIGHTED_DATA_Y_LABEL"));
    // The normalized view is already chosen while both radio buttons are still hidden, so a view
    // is defined before the user can pick one.
    EXPECT_TRUE(fresh.svmNormalizedFftRadio->GetValue());
    EXPECT_FALSE(fresh.svmWeightedRadio->GetValue());
    EXPECT_FALSE(fresh.svmNormalizedFftRadio->IsShown());
    EXPECT_FALSE(fresh.svmWeightedRadio->IsShown());
    // Every zoom starts on the X kind.
    for (const Chroma::SelectionBox* box :
         {&fresh.waveformTrendSelectionOldProbe, &fresh.waveformTrendSelectionNewProbe,
          &fresh.waveformSpectrumSelectionOldProbe, &fresh.waveformSpectrumSelections[0],
          &fresh.waveformSpectrumSelections[1], &fresh.waveformSpectrumSelections[2]}) {
        // For X, 0 means the axis is zoomed. For Y, 0 is the first axis, 1 the second and 2 none,
        // so the pair 0 and 2 zooms X alone, while 0 and 0 would be X with the first Y axis.
        EXPECT_EQ(box->kindX, 0);
        EXPECT_EQ(box->kindY, 2);
    }
    // The panels are children of the main window and would stay on it, controls included, after
    // the local tab has gone out of scope.
    for (wxPanel* host : hosts)
        host->Destroy();
}

TEST_F(Mx9Graphs, BeforeAResultTheSpectrumShowsItsEmptyGridOrTheSvmGrid)
{
    ShowTab();
    // The reference grids are drawn at this size, so the comparison below can go byte by byte.
    const wxSize size = Tab().WaveformDrawSize();
    ASSERT_GT(size.GetWidth(), 0);
    ASSERT_GT(size.GetHeight(), 0);
    // A separate graph object draws the expected pictures, independent of the one the tab uses.
    // Both are finished when the table is initialized, before the loop changes the filter.
    Chroma::SpectrumGraph reference;
    const struct {
        int filter;
        wxBitmap expected;
    } cases[] = {
        {0, reference.Gridline(size.GetWidth(), size.GetHeight(), Chroma::BackColor::Spectrum,
                               m_window->conditions()._waveform_last_circuit, false, false)},
        {7, reference.GridlineSVM(size.GetWidth(), size.GetHeight(), Chroma::BackColor::Spectrum)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        // Filter 7 selects the SVM grid, filter 0 the ordinary one. The tab reads the selection on
        // the redraw, so it is set first.
        m_window->conditions().WaveformFilterSelected = c.filter;
        Tab().RedrawWaveformGraphs(false);
        const wxImage shown = Tab().waveformSpectrumGraphNewProbe->GetBitmap().ConvertToImage();
        const wxImage expected = c.expected.ConvertToImage();
        // The sizes must match before the bytes are compared: std::equal takes its length from the
        // first buffer alone and would read past a smaller second one.
        ASSERT_EQ(shown.GetSize(), expected.GetSize());
        EXPECT_TRUE(std::equal(shown.GetData(), shown.GetData() + 3 * shown.GetWidth() * shown.GetHeight(),
                               expected.GetData()));
    }
    m_window->conditions().WaveformFilterSelected = 0;
}

// Reads the drawn pixels back into physical values: the trend's extreme rows against the light's
// luminance, then the tallest spectrum column against its frequency. The zoom comes last because
// it changes the scale that the earlier checks use.
TEST_F(Mx9Graphs, AMeasurementDrawsTheLightsExtremesAndItsFrequency)
{
    ShowTab();
    Measure(8192);
    WaveformTab& t = Tab();
    const wxSize size = t.WaveformDrawSize();
    const wxImage trend = t.waveformTrendGraphNewProbe->GetBitmap().ConvertToImage();
    ASSERT_EQ(trend.GetSize(), size);
    EXPECT_EQ(size.GetWidth(), t.waveformTrendGraphNewProbe->GetSize().GetWidth());
    EXPECT_EQ(m_window->waveformTab()._waveform_last_graph.GetSize(), size);

    // The Y curves' highest and lowest pixels where the plot puts the
    // light's extremes on the left axis.
    Chroma::Rect plot = Chroma::WaveformGeometry::PlotRect(size.GetWidth(), size.GetHeight(), Chroma::WaveformTrend);
    const Chroma::AxisScale& s = t.waveformGraphAxisScale;
    // Linear from the bottom upwards, since rows grow downwards. With limits 80 and 120, a plot
    // 100 rows high and its bottom at row 110, the value 110 lies at 110 - 0.75 * 100 = row 35.
    auto rowOf = [&](double value) {
        return plot.getBottom() - (value - s.autoMinY1) / (s.autoMaxY1 - s.autoMinY1) * plot.getHeight();
    };
    // Both start outside the values expected, so if no curve pixel is found they stay at the image
    // height and at -1 and the checks below fail.
    int top = size.GetHeight(), bottom = -1;
    for (int y = plot.getTop(); y <= plot.getBottom(); ++y)
        for (int x = plot.getLeft() + 1; x < plot.getRight(); ++x)
            if (SameColour(trend, x, y, Chroma::ConstData::waveformDataGraphColor[1]) ||
                SameColour(trend, x, y, Chroma::ConstData::waveformFilterDataGraphColor[1])) {
                // Pixels of the unweighted and the weighted Y curve count alike, so the result is
                // the envelope of both. The first and last plot columns are left out of the scan.
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Two rows of tolerance leave room for the pen's width and for rounding to whole pixels.
    EXPECT_NEAR(top, rowOf(kMeanY * (1 + kDepth)), 2.0);
    EXPECT_NEAR(bottom, rowOf(kMeanY * (1 - kDepth)), 2.0);

    // The spectrum's tallest line stands at the light's frequency.
    const wxImage spectrum = t.waveformSpectrumGraphNewProbe->GetBitmap().ConvertToImage();
    ASSERT_EQ(spectrum.GetSize(), size);
    Chroma::Rect sp = Chroma::SpectrumGeometry::PlotRect(size.GetWidth(), size.GetHeight(), true);
    int tallestColumn = -1, tallest = 0;
    for (int x = sp.getLeft() + 1; x < sp.getRight(); ++x) {
        int run = 0;
        // Counts white pixels upwards from just above the bottom edge and stops at the first other
        // colour, so white further up, separated from the line, does not add to its height.
        for (int y = sp.getBottom() - 2; y > sp.getTop() && SameColour(spectrum, x, y, *wxWHITE); --y)
            ++run;
        // The strict comparison keeps the leftmost of equally tall columns.
        if (run > tallest) {
            tallest = run;
            tallestColumn = x;
        }
    }
    // Fatal, because without a line tallestColumn would still be -1 and the frequency worked out
    // from it meaningless.
    ASSERT_GT(tallest, 10) << "no spectrum line drawn";
    // Index 2 holds the scale of the power spectrum; 0 and 1 belong to the two SVM views.
    const Chroma::AxisScale& power = t.svmSpectrumAxisScales[2];
    const double hertzPerPixel = (power.autoMaxX - power.autoMinX) / sp.getWidth();
    // The tolerance grows with the coarseness of the axis: at 2 Hz per pixel it is 2 * 2 + 3 = 7
    // Hz around the 100 Hz line.
    EXPECT_NEAR(AtX(sp, power, tallestColumn), kFrequency, 2 * hertzPerPixel + 3.0);
    EXPECT_TRUE(Screenshot("waveform_graphs_mx9a"));

    // The middle half of the time and the upper half of the luminance.
    Choose(t.waveformTrendZoomChoiceNewProbe, 2);
    Drag(t.waveformTrendGraphNewProbe, wxPoint(plot.getLeft() + plot.getWidth() / 4, plot.getTop()),
         wxPoint(plot.getLeft() + plot.getWidth() * 3 / 4, plot.getTop() + plot.getHeight() / 2));
    EXPECT_FALSE(t.waveformGraphAxisScale.isAutoX);
    EXPECT_FALSE(t.waveformGraphAxisScale.isAutoY1);
    EXPECT_TRUE(Screenshot("waveform_graphs_zoom_xy1"));
}

// A hand-made result of the XYZ circuit: five series on two axes.
void PutXyzResult(FormMain* window)
{
    Chroma::MeasurementSession& s = window->session();
    // The record list and the curve data are changed inside one Update call, so the two are
    // replaced together.
    s.WAVEFORMList.Update([&](auto& waveforms, auto& wave) {
        // Replaces whatever records there were by a single default one, which is enough for the
        // tab to count as having a result.
        waveforms.assign(1, MX_SDK::Waveform_MeasureData());
        wave.raw.circuit = 0;
        wave.weighted.circuit = 0;
        wave.time.clear();
        for (int key = 0; key < 5; ++key) {
            std::vector<double> samples;
            // Each series swings by 1 around its own level: key 0 around 10, key 4 around 50. The
            // curves therefore stay apart and the axes get a range that is not empty.
            for (int i = 0; i < 300; ++i)
                samples.push_back(10.0 * (key + 1) + std::sin(i * 0.1));
            wave.raw.data[key] = samples;
            wave.weighted.data[key] = samples;
        }
        // One time per sample, 300 in all, running from 0 to 299 / 3000, about 0.0997. The cleared
        // vector above keeps old times from shifting them.
        for (int i = 0; i < 300; ++i)
            wave.time.push_back(i / 3000.0);
    });
}

// For each entry of the zoom list the same drag is made from a fresh automatic scale. The axes the
// kind names must take the limits under the dragged pixels, and the others must stay automatic.
TEST_F(Mx9Graphs, EachZoomKindZoomsItsAxesFromTheDraggedPixels)
{
    ShowTab();
    WaveformTab& t = Tab();
    PutXyzResult(m_window);
    // The XYZ circuit's five zoom kinds.
    m_window->conditions()._circuit = 0;
    // The list is rebuilt from the circuit, so the circuit has to be set before this call;
    // otherwise entries 3 and 4 might not be there to choose.
    t.UpdateWaveformTrendZoomCmb();
    t.waveformShowUnweighted.assign(5, true);
    t.waveformShowWeighted.assign(5, true);
    wxCustomGenericStaticBitmap* graph = t.waveformTrendGraphNewProbe;
    const struct {
        int index;
        bool x, y1, y2;
    } kinds[] = {{0, true, false, false},
                 {1, false, true, false},
                 {2, true, true, false},
                 {3, false, false, true},
                 {4, true, false, true}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.index);
        // Clears the zoom of the previous kind. The redraw then works out the automatic limits
        // anew, and the drag's expected values are computed from those.
        t.waveformGraphAxisScale = Chroma::AxisScale();
        t.RedrawWaveformGraphs(true);
        // A copy and not a reference, because the drag overwrites the tab's scale.
        const Chroma::AxisScale before = t.waveformGraphAxisScale;
        const wxSize size = graph->GetBitmap().GetSize();
        Chroma::Rect plot =
            Chroma::WaveformGeometry::PlotRect(size.GetWidth(), size.GetHeight(), Chroma::WaveformTrend);
        // With the plot's left at 50 and a width of 400, the drag runs from column 150 to column
        // 250. Starting at the upper left makes the start the minimum in X but the maximum in Y.
        const wxPoint from(plot.getLeft() + plot.getWidth() / 4, plot.getTop() + plot.getHeight() / 5);
        const wxPoint to(plot.getLeft() + plot.getWidth() / 2, plot.getTop() + plot.getHeight() * 3 / 5);
        Choose(t.waveformTrendZoomChoiceNewProbe, k.index);
        // The graph hands its drag to the overlay's handler.
        Drag(graph, from, to);
        const Chroma::AxisScale& after = t.waveformGraphAxisScale;
        EXPECT_EQ(after.isAutoX, !k.x);
        EXPECT_EQ(after.isAutoY1, !k.y1);
        EXPECT_EQ(after.isAutoY2, !k.y2);
        if (k.x) {
            EXPECT_DOUBLE_EQ(after.customMinX, Round(AtX(plot, before, from.x), 4));
            // The far limit is taken one pixel before the release point, and the tab rounds trend
            // limits to four decimals, so the expectation does both.
            EXPECT_DOUBLE_EQ(after.customMaxX, Round(AtX(plot, before, to.x - 1), 4));
        }
        if (k.y1) {
            // The upper row gives the maximum, as rows count downwards while values grow upwards.
            EXPECT_DOUBLE_EQ(after.customMaxY1, Round(AtY(plot, before.autoMaxY1, before.autoMinY1, from.y), 4));
            EXPECT_DOUBLE_EQ(after.customMinY1, Round(AtY(plot, before.autoMaxY1, before.autoMinY1, to.y - 1), 4));
        }
        if (k.y2) {
            EXPECT_DOUBLE_EQ(after.customMaxY2, Round(AtY(plot, before.autoMaxY2, before.autoMinY2, from.y), 4));
            EXPECT_DOUBLE_EQ(after.customMinY2, Round(AtY(plot, before.autoMaxY2, before.autoMinY2, to.y - 1), 4));
        }
        // The release leaves no rectangle.
        EXPECT_TRUE(FullyTransparent(t.waveformTrendZoomOverlayNewProbe->GetBitmap()));
    }
}

// Each case begins on the XYZ circuit, where all five entries exist, picks one and then switches
// the circuit. The list, its selection and the zoom kinds must still agree after the rebuild.
TEST_F(Mx9Graphs, TheTrendZoomChoiceOffersTheSecondAxisOnlyOnTheXyzCircuit)
{
    WaveformTab& t = Tab();
    wxChoice* zoom = t.waveformTrendZoomChoiceNewProbe;
    const struct {
        int circuit, before;
        size_t entries;
        int after, kindX, kindY;
    } cases[] = {
        {0, 4, 5, 4, 0, 1},  // XY2 stays on the XYZ circuit
        {1, 4, 3, 0, 0, 2},  // beyond the one-axis list: back to X
        {1, 2, 3, 2, 0, 0},  // XY keeps its place
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        m_window->conditions()._circuit = 0;
        t.UpdateWaveformTrendZoomCmb();
        Choose(zoom, c.before);
        m_window->conditions()._circuit = c.circuit;
        // In the second case entry 4 no longer fits a list of three, so the selection falls back
        // to 0 and the kinds to 0 and 2. In the third, entry 2 still fits and its kinds 0 and 0
        // are kept.
        t.UpdateWaveformTrendZoomCmb();
        EXPECT_EQ(zoom->GetCount(), c.entries);
        EXPECT_EQ(zoom->GetSelection(), c.after);
        EXPECT_EQ(t.waveformTrendSelectionNewProbe.kindX, c.kindX);
        EXPECT_EQ(t.waveformTrendSelectionNewProbe.kindY, c.kindY);
    }
    // Puts the circuit back to a one-axis one after the last case.
    m_window->conditions()._circuit = 1;
}

TEST_F(Mx9Graphs, AOnePixelDragOnlyClearsItsRectangleAndNoResultMeansNoZoom)
{
    ShowTab();
    WaveformTab& t = Tab();
    wxCustomGenericStaticBitmap* graph = t.waveformTrendGraphNewProbe;
    const wxSize size = graph->GetBitmap().GetSize();
    Chroma::Rect plot = Chroma::WaveformGeometry::PlotRect(size.GetWidth(), size.GetHeight(), Chroma::WaveformTrend);
    const wxPoint from(plot.getLeft() + 50, plot.getTop() + 10);

    // No result: nothing changes.
    Drag(graph, from, from + wxPoint(100, 40));
    EXPECT_TRUE(t.waveformGraphAxisScale.isAutoX);

    Measure(8192);
    t.RedrawWaveformGraphs(true);
    const Chroma::AxisScale before = t.waveformGraphAxisScale;
    wxCustomMouseEvent move(EVT_CUSTOM_MOUSE, 0);
    move.setStartPoint(from);
    // The far limit lies one pixel before the release, so a drag one pixel wide would give minimum
    // and maximum the same column, a range of width zero. The height of 40 does not help, as the
    // zoom kind is still X.
    move.setCurrentPoint(from + wxPoint(1, 40));
    move.SetEventObject(graph);
    graph->GetEventHandler()->ProcessEvent(move);
    // While dragging the overlay shows the rectangle, painted by the graph.
    EXPECT_FALSE(FullyTransparent(t.waveformTrendZoomOverlayNewProbe->GetBitmap()));
    // The copy carries over both points and the event object. Move and release are sent separately
    // here, and not through Drag, so that the overlay can be examined between them.
    wxCustomMouseEvent release(move);
    release.setMouseUp(true);
    graph->GetEventHandler()->ProcessEvent(release);
    EXPECT_TRUE(FullyTransparent(t.waveformTrendZoomOverlayNewProbe->GetBitmap()));
    EXPECT_TRUE(t.waveformGraphAxisScale.isAutoX);
    EXPECT_EQ(t.waveformGraphAxisScale.autoMaxX, before.autoMaxX);
}

// Zooms the weighted view in X and Y, then switches to the normalized one. The X limits must
// follow the switch, the Y limits must remain with the view they were dragged in.
TEST_F(Mx9Graphs, TheSvmViewsShareTheirFrequencyRangeButNotTheirAmplitudeRange)
{
    ShowTab();
    WaveformTab& t = Tab();
    // A hand-made SVM result: a peak at 100 Hz in both amplitude series.
    MX_SDK::Waveform_MeasureData record;
    record.weightingFilter = 7;
    for (int i = 0; i <= 200; ++i) {
        // The two series have different peaks, 1.0 and 3.0, so their automatic amplitude ranges
        // differ and a shared one would show.
        record.svm.spectrum1.push_back(i == 100 ? 1.0 : 0.1);
        record.svm.spectrum2.push_back(i == 100 ? 3.0 : 0.2);
    }
    m_window->session().WAVEFORMList.Update([&](auto& waveforms, auto& wave) {
        waveforms.push_back(record);
        wave.spectrumFrequencies.clear();
        // 201 frequencies, 0 to 200, one for each point of the two series, which puts the peak at
        // index 100 on 100 Hz.
        for (int i = 0; i <= 200; ++i)
            wave.spectrumFrequencies.push_back(i);
    });
    m_window->conditions().WaveformFilterSelected = 7;
    Pick(t.svmWeightedRadio);
    // Amplitude 1 is the weighted view and 0 the normalized one; the same number indexes the axis
    // scales below.
    ASSERT_EQ(t.waveformSVMSpectrumAmplitude, 1);
    Choose(t.waveformSpectrumZoomChoiceNewProbe, 2);
    // The zoom kind is common to the three views, although each has its own selection box.
    for (int view = 0; view < 3; ++view)
        EXPECT_EQ(t.waveformSpectrumSelections[view].kindY, 0) << view;

    const wxSize size = t.waveformSpectrumGraphNewProbe->GetBitmap().GetSize();
    Chroma::Rect plot = Chroma::SpectrumGeometry::PlotRect(size.GetWidth(), size.GetHeight(), true);
    const Chroma::AxisScale before = t.svmSpectrumAxisScales[1];
    const wxPoint from(plot.getLeft() + plot.getWidth() / 4, plot.getTop() + plot.getHeight() / 4);
    const wxPoint to(plot.getLeft() + plot.getWidth() * 3 / 4, plot.getTop() + plot.getHeight() * 3 / 4);
    Drag(t.waveformSpectrumGraphNewProbe, from, to);
    const Chroma::AxisScale& weighted = t.svmSpectrumAxisScales[1];
    ASSERT_FALSE(weighted.isAutoX);
    ASSERT_FALSE(weighted.isAutoY1);
    // Spectrum limits are rounded to six decimals, where the trend's are rounded to four.
    EXPECT_DOUBLE_EQ(weighted.customMinX, Round(AtX(plot, before, from.x), 6));
    EXPECT_DOUBLE_EQ(weighted.customMaxY1, Round(AtY(plot, before.autoMaxY1, before.autoMinY1, from.y), 6));
    // The drag itself leaves the other view alone. Its X range changes only when that view is
    // picked, which the next step does.
    EXPECT_TRUE(t.svmSpectrumAxisScales[0].isAutoX);

    Pick(t.svmNormalizedFftRadio);
    ASSERT_EQ(t.waveformSVMSpectrumAmplitude, 0);
    const Chroma::AxisScale& fft = t.svmSpectrumAxisScales[0];
    EXPECT_FALSE(fft.isAutoX);
    // Compared exactly, since the second view must take over the very same limits and not compute
    // its own.
    EXPECT_EQ(fft.customMinX, weighted.customMinX);
    EXPECT_EQ(fft.customMaxX, weighted.customMaxX);
    EXPECT_TRUE(fft.isAutoY1);
    m_window->conditions().WaveformFilterSelected = 0;
}

TEST_F(Mx9Graphs, TheSpectrumScaleDialogChangesTheScaleOnlyOnOk)
{
    ShowTab();
    WaveformTab& t = Tab();
    // Without a result there is no dialog.
    t.DoChangeScaleSpectrumGraph();
    Measure(8192);
    auto dialog = [] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* scale = dynamic_cast<FormChangeScale*>(window);
                scale != nullptr && !wxPendingDelete.Member(scale))
                return scale;
        // The cast gives both return statements the same type, which the lambda's deduced return
        // type requires.
        return static_cast<FormChangeScale*>(nullptr);
    };
    // The shown control of that id (the power spectrum's rows share ids).
    std::function<wxWindow*(wxWindow*, int)> shown = [&](wxWindow* in, int id) -> wxWindow* {
        for (wxWindow* child : in->GetChildren()) {
            if (!child->IsShown())
                continue;
            if (child->GetId() == id)
                return child;
            if (wxWindow* found = shown(child, id))
                return found;
        }
        return nullptr;
    };
    auto send = [&](int id, wxEventType type) {
        wxWindow* control = shown(dialog(), id);
        ASSERT_NE(control, nullptr) << id;
        wxMouseEvent event(type);
        event.SetEventObject(control);
        event.SetId(id);
        control->GetEventHandler()->ProcessEvent(event);
    };
    // Cancel has to come first: it must leave the X axis automatic, whereas OK ends that. The
    // other way round, the cancelled pass would start from a scale that is already manual.
    for (int id : {FormChangeScale::kCancelButtonId, FormChangeScale::kOkButtonId}) {
        SCOPED_TRACE(id);
        TestSupport::ModalScript script;
        // The script's steps run while the modal dialog does, so what can be seen only then is
        // stored here and checked after it has closed.
        bool disabledMeanwhile = false;
        bool topModal = false;
        script.WaitFor([&] { return dialog() != nullptr && dialog()->IsModal(); }, "the scale dialog running")
            .Then([&] {
                disabledMeanwhile = !m_window->measureButton->IsEnabled();
                // The main window parents its boxes on it and knows a
                // sub-window is open, as for every other scale dialog.
                topModal = m_window->topModalWindow != nullptr && m_window->topModalWindow == dialog();
                // Choosing the manual scale is the change that Cancel must discard and OK must
                // keep.
                send(FormChangeScale::kManualRadioId, wxEVT_LEFT_DOWN);
                send(id, wxEVT_LEFT_DOWN);
                send(id, wxEVT_LEFT_UP);
            });
        // Started before the dialog opens, because the call below returns only once the dialog has
        // been closed.
        script.Start();
        const wxBitmap before = t.waveformSpectrumGraphNewProbe->GetBitmap();
        t.DoChangeScaleSpectrumGraph();
        EXPECT_TRUE(script.Finished());
        EXPECT_TRUE(disabledMeanwhile);
        EXPECT_TRUE(topModal);
        EXPECT_EQ(m_window->topModalWindow, nullptr);
        EXPECT_TRUE(m_window->measureButton->IsEnabled());
        EXPECT_EQ(dialog(), nullptr);
        const bool cancelled = id == FormChangeScale::kCancelButtonId;
        // After Cancel the axis must still be automatic, after OK it must not, so the flag equals
        // cancelled in both passes.
        EXPECT_EQ(t.svmSpectrumAxisScales[2].isAutoX, cancelled);
        // Only OK draws the spectrum again.
        EXPECT_EQ(t.waveformSpectrumGraphNewProbe->GetBitmap().IsSameAs(before), cancelled);
    }
}

TEST_F(Mx9Graphs, AResizeRecomputesTheGraphHeight)
{
    ShowTab();
    WaveformTab& t = Tab();
    const int first = t.waveformGraphHeight;
    ASSERT_GT(first, 0);
    // Only the height grows, by 160 pixels, which is what the graphs' height depends on.
    m_window->SetSize(m_window->GetSize() + wxSize(0, 160));
    // The redraw follows the resize through the event loop, so the test waits until the stored
    // height equals the control's image height less the margin.
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&] {
            return t.waveformGraphHeight ==
                   t.GetWaveformImageSize(t.waveformTrendGraphNewProbe).GetHeight() - t.graphHeightMargin;
        },
        "the graphs redrawn at the new height"));
    // The awaited equation could also hold before the resize takes effect; a height different from
    // the first shows that it was worked out again.
    EXPECT_NE(t.waveformGraphHeight, first);
    EXPECT_EQ(t.waveformTrendGraphNewProbe->GetBitmap().GetHeight(), t.waveformGraphHeight);
}

TEST_F(Mx9Graphs, TheGraphsOfBothLayoutsShowTheirHoverTextsOnlyWhileNothingRuns)
{
    ShowTab();
    WaveformTab& t = Tab();
    // Sends the mouse event to the graph and returns the tooltip the handlers left. It is read
    // back at once, as they have run when ProcessEvent returns.
    auto hover = [](wxWindow* graph, wxEventType type) {
        wxMouseEvent event(type);
        event.SetEventObject(graph);
        event.SetId(graph->GetId());
        graph->GetEventHandler()->ProcessEvent(event);
        return graph->GetToolTipText();
    };
    const wxString withScale = wxGetTranslation("GRAPH_TOOLTIP_CHANGE_SCALE_SAVE_IMAGE");
    const wxString imageOnly = wxGetTranslation("GRAPH_TOOLTIP_SAVE_IMAGE");
    // If both texts were the same, the cases below could not tell a graph that offers the scale
    // change from one that only saves its image.
    ASSERT_NE(withScale, imageOnly);
    const struct {
        const char* what;
        wxWindow* graph;
        wxString text;
    } cases[] = {
        {"older trend", t.waveformTrendGraphOldProbe, withScale},
        {"older spectrum", t.waveformSpectrumGraphOldProbe, imageOnly},
        {"MX-9A trend", t.waveformTrendGraphNewProbe, withScale},
        {"MX-9A spectrum", t.waveformSpectrumGraphNewProbe, imageOnly},
    };
    // Each graph goes from idle to a continuous run to an open sub-window. The leave event empties
    // the text first, so the two later checks show that entering did not set it again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hover(c.graph, wxEVT_ENTER_WINDOW), c.text);
        EXPECT_EQ(hover(c.graph, wxEVT_LEAVE_WINDOW), "");
        m_window->session().ContinueFlg = true;
        EXPECT_EQ(hover(c.graph, wxEVT_ENTER_WINDOW), "") << "during a continuous run";
        // Both flags are cleared within the pass, so that the next graph starts idle.
        m_window->session().ContinueFlg = false;
        m_window->isSubWindowOpen = true;
        EXPECT_EQ(hover(c.graph, wxEVT_ENTER_WINDOW), "") << "while a sub-window is open";
        m_window->isSubWindowOpen = false;
    }
}

TEST_F(Mx7Graphs, TheOlderLayoutDrawsItsMeasurement)
{
    ShowTab();
    Measure(2048);
    WaveformTab& t = Tab();
    const wxSize size = t.WaveformDrawSize();
    EXPECT_EQ(t.waveformTrendGraphOldProbe->GetBitmap().GetSize(), size);
    EXPECT_EQ(t.waveformSpectrumGraphOldProbe->GetBitmap().GetSize(), size);
    // An ordinary measurement shows the power spectrum, amplitude 2, and not one of the SVM views
    // 0 and 1.
    EXPECT_EQ(t.waveformSVMSpectrumAmplitude, 2);
    EXPECT_TRUE(Screenshot("waveform_graphs_mx7"));
}

}  // namespace
