// The JEITA/VESA tab against a simulated MX-7 body and a simulated MX-9A on
// emulated USB, through the real wrapper and SDK, in the program's English
// texts: the frequency-resolution choice, the method radios and the sync
// behind the fixed frequency, the list's column sets and rows, the current
// values after a measurement, and two screenshots.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/translation.h>

#include "ContinuousKit.h"
#include "MainLoopKit.h"
#include "SingleKit.h"
#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"
#include "core/ConstData.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "graphs/TrendGraph.h"
#include "graphs/WaveformGraphType.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"
#include "widgets/IconType.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomGridCellRenderer.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxListDataButton.h"
#include "widgets/wxTopTabButton.h"

namespace {

// The initialiser stands at namespace scope, so the environment is installed during static
// initialisation, before the first test body here can build a window.
auto* const kGui = TestSupport::InstallGuiEnvironment("tabs_jeita_usb_test");

using Chroma::FormMain;
using Chroma::JeitaTab;
using Strings = std::vector<std::string>;

// Answers handed to AnsweredBoxes in the order the boxes are expected. In these tests kYes lets a
// clearing or a change go on, and kNo leaves the results and the method or resolution as they are.
constexpr int kYes = 4, kNo = 16;

wxString Tr(const char* key) { return wxGetTranslation(key); }
std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }
// Gives the text expected in a two-decimal cell: -40.0 becomes "-40.00". Rounding with the
// Formatter before printing means a tie is settled by its rule and not by that of printf.
wxString TwoPlaces(double v) { return Chroma::CLocalePrintf("%.2F", Chroma::Formatter::RoundToNthDecPlace(v, 2)); }

// Fixture for the tests that talk to a simulated instrument. A test calls OpenOn first; the other
// helpers then act on m_window, m_wrapper and m_sim. A failed ASSERT inside a helper leaves just
// that helper, so a test that relies on the result looks at HasFatalFailure before it goes on.
class JeitaTabUsb : public MeasurementTest::SimWindowTest {
protected:
    // The flicker standard and the date format are global settings that two of the tests change,
    // so they are set to JEITA and the year-first format before a test begins, whatever ran
    // earlier. The expected titles and messages are looked up in the English catalogue.
    void SetUp() override
    {
        SimWindowTest::SetUp();
        ASSERT_TRUE(ZeroCalKit::UseEnglishTexts(MEASUREMENT_LOCALE_DIR));
        Settings::FlickerStandards = "JEITA";
        Settings::DateFormat = "%Y/%m/%d";
    }
    void TearDown() override
    {
        SimWindowTest::TearDown();
        // wxTranslations::Set owns the object it is given and deletes the former one. Null
        // therefore drops the English catalogue, after which wxGetTranslation returns the key
        // itself. It comes after the base's teardown, while the window may still need its texts.
        wxTranslations::Set(nullptr);
        Settings::FlickerStandards = "JEITA";
        Settings::DateFormat = "%Y/%m/%d";
    }

    // Opens the instrument with its probe looking at the light and shows the
    // JEITA/VESA tab as its first opening leaves it.
    void OpenOn(mxsim::Instrument in, bool mx9, mxsim::Modulation light = mxsim::Modulation::Steady())
    {
        // The modulation goes into the by-value copy of the instrument before that copy is handed
        // to Open. The at() call throws if the instrument has no probe.
        in.probes.at(0).light.modulation = light;
        Open(in, mx9);
        // A fatal assertion inside Open ends Open alone, so the failure flag is looked at here
        // before m_window is used.
        ASSERT_FALSE(HasFatalFailure());
        // A press of the tab button as the user makes it: its first opening
        // brings the conditions in line with the instrument.
        TestSupport::AnsweredBoxes none;
        // The event carries the button both as its object and by its ID, so that a handler looking
        // at either one finds it. ProcessEvent runs the handlers synchronously, which is why the
        // box answers above must already be in place.
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(m_window->jeitaTabButton);
        down.SetId(m_window->jeitaTabButton->GetId());
        m_window->jeitaTabButton->GetEventHandler()->ProcessEvent(down);
        TestSupport::ProcessPendingEvents();
        // Both checks are needed by what follows: the tab must be the selected one, and its first
        // opening must be over, or a later press would bring the conditions in line in the middle
        // of a test.
        ASSERT_EQ(m_window->selectedTab, Chroma::MainTabJEITA);
        ASSERT_TRUE(m_window->jeitaTabVisited);
        // Drops the commands that opening the instrument and the tab sent, so that a test's later
        // look at the log finds just its own.
        ClearLog();
    }
    JeitaTab& Tab() { return m_window->jeitaTab(); }
    wxCustomGrid* Grid() { return Tab().jeitaDataGrid; }

    // Results held as a measurement leaves them: in the list and the grid.
    void HoldResults(int count, size_t spectrumValues = 0)
    {
        // Row i gets the value -30 - i, a spectrum level of -40 - i and the time 10:20:30 + i, so
        // rows can be told apart. A count of up to 30 keeps the seconds below 60.
        for (int i = 0; i < count; ++i) {
            MX_SDK::JEITA_MeasureData record;
            record.setJEITA(-30.0 - i);
            record.setDetectedFreq(30.0);
            // With the default of 0 the spectrum is empty. A test of the spectrum cells passes the
            // number of values it wants, which may be smaller than the number of frequency
            // columns.
            record.setSpectrum(std::vector<double>(spectrumValues, -40.0 - i));
            record.setDate(wxDateTime(5, wxDateTime::Apr, 2023, 10, 20, 30 + i));
            // The record goes to the session's list and to the grid, as the tests compare the two
            // sizes separately: a clearing must empty both, a refusal must leave both.
            m_window->session().JEITAList.Append(record);
            Tab().Add_DataGrid_JEITA(record, true);
        }
    }
    // A selection of the choice as the user makes it.
    void Choose(int index)
    {
        // SetSelection on a wxChoice sends no event, so the selection is set first and the event
        // then sent by hand. The tab's handler thus finds the new entry already selected, as after
        // a user's choice.
        Tab().jeitaSpeedChoice->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, Tab().jeitaSpeedChoice->GetId());
        event.SetEventObject(Tab().jeitaSpeedChoice);
        event.SetInt(index);
        Tab().jeitaSpeedChoice->GetEventHandler()->ProcessEvent(event);
    }
    // A press on a radio button as the mouse makes it.
    void Press(wxCustomRadioButton* radio)
    {
        // The left-button press alone is sent, with no release. The handler runs inside
        // ProcessEvent, so an AnsweredBoxes object has to exist before the call if a question may
        // come up.
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(radio);
        radio->GetEventHandler()->ProcessEvent(down);
    }
    int EntryOf(double resolution)
    {
        const std::vector<double>& table = Chroma::ConstData::JEITA_SPEED;
        // The comparison allows 1e-9, since the resolution may have been read back from the
        // instrument. EntryOf(10.0) gives 21. A value outside the table, such as 0.25, gives -1,
        // which is also wxNOT_FOUND, so callers that need an entry must check for it.
        for (size_t i = 0; i < table.size(); ++i)
            if (std::fabs(table[i] - resolution) < 1e-9)
                return static_cast<int>(i);
        return -1;
    }
    // Another entry than the one in force.
    int OtherEntry() { return EntryOf(m_window->jeitaFrequencyResolution) == 12 ? 13 : 12; }
    Strings CommandsOf(const std::string& prefix) const { return CommandsStarting(prefix); }
    std::vector<wxString> Titles()
    {
        std::vector<wxString> titles;
        for (int c = 0; c < Grid()->GetNumberCols(); ++c)
            titles.push_back(Grid()->GetColLabelValue(c));
        return titles;
    }
    // Sets the instrument's sync mode and the window's copy of it.
    void SetSync(int mode, double value)
    {
        // The instrument is set before the window's copy. If it refuses, the ASSERT returns with
        // the copy unchanged, so the two still agree.
        ASSERT_EQ(m_wrapper->setSyncMode(mode, value), 0) << m_sim->Log().Dump();
        // The tab takes its sync labels from this copy, so setting the instrument alone would
        // leave the tab working with the former mode.
        m_window->probeSetting.syncMode = mode;
        m_window->probeSetting.syncValue = value;
    }
    // Sets the resolution on the instrument and reads it back into the
    // window, as the load does.
    void SetResolution(double resolution)
    {
        // The resolution is sent, then read back into the window, so the window holds what the
        // instrument reports and not what was asked for. The caller still has to call
        // UpdateJEITADataList to get the matching columns.
        ASSERT_EQ(m_wrapper->SetJEITAFlickerParam(resolution), 0) << m_sim->Log().Dump();
        ASSERT_EQ(m_wrapper->GetJEITAFlickerParam(m_window->jeitaFrequencyResolution, m_window->jeitaSamplingCode), 0);
        // The precision is state held by the Formatter and derived from the resolution read back.
        // FrequencyTitle uses it, so expected titles must be built after this call to carry the
        // right number of decimals.
        Chroma::Formatter::SetJEITASpeedPrecision(m_window->jeitaFrequencyResolution);
    }
    wxString FrequencyTitle(double f)
    {
        const wxString precision = Chroma::Formatter::GetJEITASpeedPrecision();
        // The buffer may merely point into the string it came from, so both precision and format
        // are named objects that live until CLocalePrintf has read the characters.
        const wxScopedCharBuffer format = precision.utf8_str();
        return Chroma::CLocalePrintf(format.data(), f) + Tr("JEITA_MEASUREMENT_TABLE_SAMPLE_COL");
    }
    void Screenshot(const char* name)
    {
        // One fixed size for the window keeps the layout of the pictures the same from run to run.
        m_window->SetSize(wxRect(0, 0, 1280, 730));
        m_window->Show();
        m_window->Layout();
        m_window->Raise();
        // Lets the pending layout and paint events run, so that the capture shows the tab as it
        // now is and not as it was before the resize.
        TestSupport::ProcessPendingEvents();
        const wxImage shot = TestSupport::CaptureWindow(m_window);
        // Ends the helper before an invalid image is written. The test itself goes on.
        ASSERT_TRUE(shot.IsOk());
        EXPECT_TRUE(TestSupport::WriteScreenshot(shot, name));
    }
};

// ---- A fresh tab ---------------------------------------------------------------------

class JeitaTabBuilt : public MainWindowTest::WindowFixture {};

// The window is built but its tab is not pressed, so the choice has its 22 entries and none
// selected. With no frequencies known the grid has the value column and the five trailing ones,
// that is 0 + 6 columns.
TEST_F(JeitaTabBuilt, AFreshTabHasSixColumnsTheResolutionMethodAndNoValues)
{
    FormMain* w = Build();
    JeitaTab& tab = w->jeitaTab();
    std::vector<wxString> titles;
    for (int c = 0; c < tab.jeitaDataGrid->GetNumberCols(); ++c)
        titles.push_back(tab.jeitaDataGrid->GetColLabelValue(c));
    EXPECT_EQ(titles, (std::vector<wxString>{
                          Tr("JEITA_MEASUREMENT_TABLE_JEITA_COL"), Tr("JEITA_MEASUREMENT_TABLE_ERR_COL"),
                          Tr("JEITA_MEASUREMENT_TABLE_WF_COL"), Tr("JEITA_MEASUREMENT_TABLE_DATE_COL"),
                          Tr("JEITA_MEASUREMENT_TABLE_TIME_COL"), Tr("JEITA_MEASUREMENT_TABLE_COMMENT_COL")}));
    // Column 5 is the comment, the last of the six. Its index moves with the number of frequency
    // columns, so 5 holds for this empty set alone.
    EXPECT_EQ(tab.jeitaDataGrid->GetEditableColumns(), std::set<int>{5});
    // The current systems' drawing (no compatibility branch on Linux).
    wxGridCellRenderer* renderer = tab.jeitaDataGrid->GetDefaultRendererForType(wxGRID_VALUE_STRING);
    EXPECT_NE(dynamic_cast<wxCustomGridCellRenderer*>(renderer), nullptr);
    // GetDefaultRendererForType hands out a reference that the caller must release. A null
    // renderer already fails the cast check above, so here it is just skipped.
    if (renderer != nullptr)
        renderer->DecRef();
    EXPECT_EQ(tab.jeitaDataGrid->GetCornerLabel(), Tr("TABLE_NUM_COL"));

    EXPECT_TRUE(tab.jeitaFreqResolutionRadio->GetValue());
    EXPECT_FALSE(tab.jeitaFixedFreqRadio->GetValue());
    // Both radios carry the same ID, so the ID alone cannot tell a handler which of them was
    // pressed.
    EXPECT_EQ(tab.jeitaFreqResolutionRadio->GetId(), JeitaTab::ID_METHOD_RADIO);
    EXPECT_EQ(tab.jeitaFixedFreqRadio->GetId(), JeitaTab::ID_METHOD_RADIO);
    EXPECT_EQ(tab.jeitaSpeedChoice->GetCount(), 22u);
    EXPECT_EQ(tab.jeitaSpeedChoice->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(tab.jeitaValueLabel->GetLabel(), "----");
    EXPECT_EQ(tab.jeitaDetectedFreqLabel->GetLabel(), "----");
    EXPECT_EQ(tab.jeitaPowerBitmap->GetBitmap().GetSize(), wxSize(422, 175));
    EXPECT_EQ(tab.jeitaWaveBitmap->GetBitmap().GetSize(), wxSize(422, 175));
    EXPECT_EQ(m_window->conditions().JEITAModeSelected, 0);
}

// ---- The frequency-resolution choice ----------------------------------------------

// ---- Views and graphs of a shown tab ---------------------------------------------

bool SameImage(const wxBitmap& a, const wxBitmap& b)
{
    // True when the two pictures agree pixel by pixel. The sizes are compared first, which keeps
    // std::equal from reading past the end of y. The count is three colour bytes a pixel, 221550
    // for a 422 by 175 graph; a mask or alpha channel takes no part.
    const wxImage x = a.ConvertToImage(), y = b.ConvertToImage();
    return x.GetSize() == y.GetSize() &&
           std::equal(x.GetData(), x.GetData() + 3 * x.GetWidth() * x.GetHeight(), y.GetData());
}

// Fixture for views and graphs without opening an instrument. The window is shown at a fixed size
// because the expected pictures are drawn at the size the controls really have, and a test fills
// the results in by hand through Hold.
class JeitaViews : public MainWindowTest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        Build();
        ShowAt(wxSize(1280, 730));
        m_window->ShowCurrentData(Chroma::MainTabJEITA);
        m_window->ShowDataListGraph(Chroma::MainTabJEITA);
        m_window->Layout();
    }
    void TearDown() override
    {
        // The device flag is global and the waveform test switches it, so it is put back here even
        // when that test ends early.
        Settings::IsMX9ADevice = false;
        WindowFixture::TearDown();
    }
    JeitaTab& Tab() { return m_window->jeitaTab(); }
    void Hold(double jeita, double spectrumLevel)
    {
        MX_SDK::JEITA_MeasureData record;
        record.setJEITA(jeita);
        // The spectrum takes its length from the window's frequencies at this moment, so a test
        // that needs a real curve sets jeitaSpectrumFrequencies before calling Hold. The same
        // level at every frequency makes a result recognisable in the picture.
        record.setSpectrum(std::vector<double>(m_window->jeitaSpectrumFrequencies.size(), spectrumLevel));
        record.setDate(wxDateTime(5, wxDateTime::Apr, 2023, 10, 20, 30));
        m_window->session().JEITAList.Append(record);
        Tab().Add_DataGrid_JEITA(record, true);
    }
    void Press(wxListDataButton* button)
    {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(button);
        down.SetId(button->GetId());
        button->GetEventHandler()->ProcessEvent(down);
    }
    // A picture the tab never draws, to see whether it drew.
    static void Mark(wxCustomGenericStaticBitmap* graph) { graph->SetBitmap(wxBitmap(7, 7)); }
    static bool Marked(wxCustomGenericStaticBitmap* graph) { return graph->GetBitmap().GetSize() == wxSize(7, 7); }
    // Draws the picture the tab should show for a flat spectrum, with the tab's own graph object,
    // for comparison by SameImage. It uses the control's present size, so it must be called after
    // the layout in which the tab drew. The scale is a fresh automatic one each time.
    wxBitmap Spectrum(wxCustomGenericStaticBitmap* graph, double level)
    {
        std::vector<double> values(m_window->jeitaSpectrumFrequencies.size(), level);
        Chroma::AxisScale automatic;
        const wxSize size = graph->GetSize();
        return Tab().spectrumGraph.Draw(size.x, size.y, values, m_window->jeitaSpectrumFrequencies,
                                        Chroma::BackColor::Spectrum, m_window->conditions()._jeita_last_circuit, true,
                                        automatic, 1.0, true, true);
    }
};

TEST_F(JeitaViews, TheThreeButtonsShowHideAndRedraw)
{
    // Two flat spectra over eight frequencies are held, -40 first and -20 last, so that the
    // picture drawn later tells which of the results was taken.
    m_window->jeitaSpectrumFrequencies = {1, 2, 3, 4, 5, 6, 7, 8};
    Hold(-30, -40);
    Hold(-31, -20);
    EXPECT_TRUE(Tab().jeitaListTrendButton->isSelected());
    EXPECT_FALSE(Tab().jeitaSpectrumPanel->IsShown());

    // The selected button only takes the focus.
    Mark(Tab().jeitaTrendBitmap);
    Press(Tab().jeitaListTrendButton);
    EXPECT_TRUE(Marked(Tab().jeitaTrendBitmap));

    // List only: the trend hidden, nothing drawn.
    Mark(Tab().jeitaPowerBitmap);
    Press(Tab().jeitaListButton);
    EXPECT_TRUE(Tab().jeitaListButton->isSelected());
    EXPECT_FALSE(Tab().jeitaListTrendButton->isSelected());
    EXPECT_TRUE(Tab().jeitaListPanel->IsShown());
    EXPECT_FALSE(Tab().jeitaGraphPanel->IsShown());
    // The mark from the step before is still on the trend, so the two checks together show that
    // hiding the graph panel drew neither graph.
    EXPECT_TRUE(Marked(Tab().jeitaTrendBitmap));
    EXPECT_TRUE(Marked(Tab().jeitaPowerBitmap));
    EXPECT_FALSE(m_window->IsTrendGraphVisible(Chroma::MainTabJEITA));
    // The flag must be down again once the handler has returned from changing the view.
    EXPECT_FALSE(m_window->viewSwitching);

    // Trend only: drawn again at the size it now has, with the newest
    // result's spectrum in the small power graph.
    Press(Tab().jeitaTrendButton);
    EXPECT_FALSE(Tab().jeitaListPanel->IsShown());
    EXPECT_TRUE(Tab().jeitaGraphPanel->IsShown());
    EXPECT_FALSE(Marked(Tab().jeitaTrendBitmap));
    // The trend alone gets a different room from the trend beside the list, so the bitmap must
    // match the control's size after the new layout.
    EXPECT_EQ(Tab().jeitaTrendBitmap->GetBitmap().GetSize(), Tab().jeitaTrendBitmap->GetSize());
    EXPECT_TRUE(m_window->IsTrendGraphVisible(Chroma::MainTabJEITA));
    EXPECT_TRUE(SameImage(Tab().jeitaPowerBitmap->GetBitmap(), Spectrum(Tab().jeitaPowerBitmap, -20)));
    // This guards the check above: if the level did not show in the picture, both results would
    // give the same image and a match with -20 would say nothing about which one was drawn.
    EXPECT_FALSE(SameImage(Tab().jeitaPowerBitmap->GetBitmap(), Spectrum(Tab().jeitaPowerBitmap, -40)));

    // A copy of more results than the list holds leaves the trend.
    Mark(Tab().jeitaTrendBitmap);
    // The list holds two results, so a copy of three is turned down before anything is drawn, and
    // a copy of two is drawn and kept in jeitaTrendCopy.
    Tab().TrendGraphCopyThenSet_JEITA(3);
    EXPECT_TRUE(Marked(Tab().jeitaTrendBitmap));
    Tab().TrendGraphCopyThenSet_JEITA(2);
    EXPECT_FALSE(Marked(Tab().jeitaTrendBitmap));
    EXPECT_EQ(Tab().jeitaTrendCopy.size(), 2u);

    Press(Tab().jeitaListTrendButton);
    EXPECT_TRUE(Tab().jeitaListPanel->IsShown());
    EXPECT_TRUE(Tab().jeitaGraphPanel->IsShown());
}

TEST_F(JeitaViews, AnEmptyListGivesTheEmptySpectrumGrid)
{
    // The mark makes a redraw that leaves the graph alone fail the comparison, as a 7 by 7 picture
    // cannot equal the grid.
    Mark(Tab().jeitaPowerBitmap);
    Tab().RedrawJeitaGraphs();
    const wxSize size = Tab().jeitaPowerBitmap->GetSize();
    EXPECT_TRUE(SameImage(Tab().jeitaPowerBitmap->GetBitmap(),
                          Tab().spectrumGraph.Gridline(size.x, size.y, Chroma::BackColor::Spectrum,
                                                       m_window->conditions()._jeita_last_circuit, true, true)));
}

TEST_F(JeitaViews, TheContinuousViewDrawsTheLargeSpectrumAndGivesTheSelectedViewBack)
{
    m_window->jeitaSpectrumFrequencies = {1, 2, 3, 4, 5, 6, 7, 8};
    // The trend-only view is chosen beforehand because it is not the one a fresh tab has. When the
    // list is still hidden at the end, the tab has gone back to the selected button and not to the
    // starting view.
    Press(Tab().jeitaTrendButton);
    Tab().toSpectrumGraphView();
    EXPECT_FALSE(Tab().jeitaListPanel->IsShown());
    EXPECT_FALSE(Tab().jeitaGraphPanel->IsShown());
    EXPECT_TRUE(Tab().jeitaSpectrumPanel->IsShown());
    // IsShownOnScreen also takes the parents into account, so it is false when a panel around the
    // graph is hidden, whatever the graph's own state.
    EXPECT_FALSE(Tab().jeitaPowerBitmap->IsShownOnScreen());
    EXPECT_FALSE(Tab().jeitaWaveBitmap->IsShownOnScreen());
    const wxSize large = Tab().jeitaSpectrumBitmap->GetSize();
    EXPECT_EQ(Tab().jeitaSpectrumBitmap->GetBitmap().GetSize(), large);

    // While the run goes on the newest result goes to the large graph only.
    Hold(-30, -40);
    Hold(-31, -20);
    Mark(Tab().jeitaPowerBitmap);
    // No run is started: the flag alone tells RedrawJeitaGraphs that one is going on. It is raised
    // around this one call so that the later return to the normal view is tested with no run in
    // progress.
    m_window->session().ContinueFlg = true;
    Tab().RedrawJeitaGraphs();
    m_window->session().ContinueFlg = false;
    EXPECT_TRUE(Marked(Tab().jeitaPowerBitmap));
    // The picture must come from the result held last, -20, which shows that the list's newest
    // entry is the one drawn.
    EXPECT_TRUE(SameImage(Tab().jeitaSpectrumBitmap->GetBitmap(), Spectrum(Tab().jeitaSpectrumBitmap, -20)));

    Tab().toJeitaNormalView();
    EXPECT_FALSE(Tab().jeitaSpectrumPanel->IsShown());
    EXPECT_TRUE(Tab().jeitaTrendButton->isSelected());
    EXPECT_FALSE(Tab().jeitaListPanel->IsShown());
    EXPECT_TRUE(Tab().jeitaGraphPanel->IsShown());
    EXPECT_TRUE(Tab().jeitaPowerBitmap->IsShownOnScreen());
    EXPECT_TRUE(Tab().jeitaWaveBitmap->IsShownOnScreen());
}

TEST_F(JeitaViews, TheWaveformSpansTheMeasuringTimeOrTheResolutionsReciprocal)
{
    constexpr int kSamples = 100;
    m_window->session().jeitaSamples.Update([&](auto& jeita) {
        std::vector<double> samples(kSamples);
        for (int i = 0; i < kSamples; ++i)
            samples[static_cast<size_t>(i)] = 100 + 10 * std::sin(i * 0.3);
        jeita.series.data[MX_SDK::kLuminanceSeries] = samples;
        // The series carries its own circuit and unit. They are set here so that the last part of
        // the test can make the current circuit differ from the stored one.
        jeita.series.circuit = 0;
        jeita.series.luminanceUnit = 1;
    });
    m_window->session().jeitaSamples.Update([](Chroma::JeitaSamples& jeita) { jeita.measureTime = 0.5; });
    m_window->jeitaFrequencyResolution = 4.0;
    struct Case {
        bool mx9a;
        int method;
        double seconds;
    };
    // The measured 0.5 s counts only on the MX-9A with method 1. In the other two cases the span
    // is the reciprocal of the resolution, 1 / 4.0 = 0.25 s.
    const Case cases[] = {{true, 1, 0.5}, {true, 0, 0.25}, {false, 1, 0.25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mx9a << " " << c.method);
        Settings::IsMX9ADevice = c.mx9a;
        m_window->conditions().JEITAModeSelected = c.method;
        Tab().RedrawJeitaGraphs();
        // The renderer's X range in ms: the last sample's time.
        EXPECT_NEAR(Tab().jeitaWaveScale.autoMaxX, 1000.0 * c.seconds * (kSamples - 1) / kSamples, 0.01);
        EXPECT_NEAR(Tab().jeitaWaveScale.autoMinX, 0.0, 1e-9);
    }

    // The stored series' own circuit and unit, not the current ones.
    m_window->conditions()._circuit = 1;
    // The current circuit is now 1 while the series still holds 0, so this redraw shows which of
    // the two the tab goes by.
    Tab().RedrawJeitaGraphs();
    std::vector<double> samples = m_window->session().jeitaSamples.Copy().series.data[MX_SDK::kLuminanceSeries];
    const wxSize size = Tab().jeitaWaveBitmap->GetSize();
    Chroma::AxisScale scale;
    // The last case left the device flag off, so the span is a quarter of a second, which is why
    // the expected picture is drawn with 4.0f.
    EXPECT_TRUE(SameImage(Tab().jeitaWaveBitmap->GetBitmap(),
                          Chroma::TrendGraph::Draw(4.0f, size.x, size.y, samples, Chroma::BackColor::Waveform, scale, 0,
                                                   1, Chroma::WaveformSeries)));
    // The same picture drawn with the current circuit must differ, or the match above would not
    // show that the stored circuit was used.
    EXPECT_FALSE(SameImage(Tab().jeitaWaveBitmap->GetBitmap(),
                           Chroma::TrendGraph::Draw(4.0f, size.x, size.y, samples, Chroma::BackColor::Waveform, scale,
                                                    1, 1, Chroma::WaveformSeries)));
}

TEST_F(JeitaTabUsb, TheChoiceHoldsTheTableAndItsEntryInForceDoesNothing)
{
    OpenOn(MeasurementTest::Mx7Body(), false);
    const std::vector<double>& table = Chroma::ConstData::JEITA_SPEED;
    ASSERT_EQ(Tab().jeitaSpeedChoice->GetCount(), 22u);
    // The expected texts are built from the table through the same catalogue format as the tab's,
    // value first and reciprocal second. The first entry is also checked as plain text below: 1 /
    // 0.07 is 14.2857, shown as 14.29 s.
    for (unsigned i = 0; i < 22; ++i)
        EXPECT_EQ(Tab().jeitaSpeedChoice->GetString(i),
                  Chroma::CatalogFormat::FormatTextDouble(
                      "JEITA_DATA_FREQ_FORMAT", Chroma::Formatter::FormatJEITASamplingSpeed(table[i]), 1.0 / table[i]));
    EXPECT_EQ(Utf8(Tab().jeitaSpeedChoice->GetString(0)), "0.07 Hz (14.29 s)");
    const int inForce = EntryOf(m_window->jeitaFrequencyResolution);
    // An entry of -1 would equal wxNOT_FOUND, so the comparison below could pass with nothing
    // selected.
    ASSERT_GE(inForce, 0);
    EXPECT_EQ(Tab().jeitaSpeedChoice->GetSelection(), inForce);

    // Rows are held because a change of resolution with rows asks before clearing. Choosing the
    // entry in force must then bring up no box, send no command and keep both rows.
    HoldResults(2);
    TestSupport::AnsweredBoxes none;
    Choose(inForce);
    EXPECT_TRUE(none.shown.empty());
    EXPECT_TRUE(Commands().empty()) << m_sim->Log().Dump();
    EXPECT_EQ(Grid()->GetNumberRows(), 2);

    // Outside the table the choice reads 10 Hz.
    Tab().jeitaSpeedChoice->SetSelection(wxNOT_FOUND);
    // The value comes back through the reference, so it starts at 0 to show that the call really
    // wrote 10.
    double read = 0;
    Tab().GetJEITASpeedCmb(read);
    EXPECT_DOUBLE_EQ(read, 10.0);

    // Pairs of an entry and the count expected for it. The last two lie on either side of a
    // change: entry 15 gives 32768 and entry 16 gives 64.
    for (const auto& c : {std::pair<int, int>{5, 64}, {6, 64}, {15, 32768}, {16, 64}})
        EXPECT_EQ(Tab().GetJEITACountValue(c.first), c.second) << c.first;
}

TEST_F(JeitaTabUsb, WithRowsTheSecondButtonKeepsAllAndTheFirstSendsClearsAndRebuilds)
{
    OpenOn(MeasurementTest::Mx7Body(), false);
    HoldResults(2);
    const int inForce = EntryOf(m_window->jeitaFrequencyResolution);
    const int other = OtherEntry();
    // Kept for the check at the end that the new resolution has a different number of columns, so
    // that the grid must have been rebuilt and not just given new titles.
    const int columns = Grid()->GetNumberCols();
    {
        // Each answer list lives in its own block, so that the boxes of the refusal and those of
        // the confirmation are counted apart.
        TestSupport::AnsweredBoxes boxes({kNo});
        Choose(other);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, Tr("MSG_MEASUREMENT_JEITA_CHANGE_SPEED"));
        EXPECT_EQ(boxes.shown[0].title, Tr("MSG_TITLE_JEITA_MEASUREMENT"));
        EXPECT_EQ(boxes.shown[0].icon, static_cast<int>(Chroma::IconType::Warning));
    }
    EXPECT_EQ(Grid()->GetNumberRows(), 2);
    EXPECT_EQ(m_window->session().JEITAList.Size(), 2u);
    // Choose had already moved the control to the other entry, so this shows that the tab itself
    // put the selection back.
    EXPECT_EQ(Tab().jeitaSpeedChoice->GetSelection(), inForce);
    EXPECT_TRUE(CommandsOf("JCS").empty()) << m_sim->Log().Dump();

    {
        TestSupport::AnsweredBoxes boxes({kYes});
        Choose(other);
        EXPECT_EQ(boxes.shown.size(), 1u);
    }
    // One command and no more: putting the choice on the new entry after the change must not send
    // the resolution a second time.
    EXPECT_EQ(CommandsOf("JCS").size(), 1u) << m_sim->Log().Dump();
    EXPECT_EQ(Grid()->GetNumberRows(), 0);
    EXPECT_TRUE(m_window->session().JEITAList.Empty());
    // The window's value is the one read back after the command, hence the tolerance.
    EXPECT_NEAR(m_window->jeitaFrequencyResolution, Chroma::ConstData::JEITA_SPEED[static_cast<size_t>(other)], 1e-9);
    EXPECT_EQ(Tab().jeitaSpeedChoice->GetSelection(), other);
    // The columns of the value read back.
    const std::vector<double>& frequencies = m_window->jeitaSpectrumFrequencies;
    ASSERT_FALSE(frequencies.empty());
    // The six columns besides the frequencies are the value in front and the error, waveform,
    // date, time and comment at the end.
    EXPECT_EQ(Grid()->GetNumberCols(), static_cast<int>(frequencies.size()) + 6);
    EXPECT_NE(Grid()->GetNumberCols(), columns);
    EXPECT_EQ(Grid()->GetColLabelValue(1), FrequencyTitle(frequencies.front()));
}

TEST_F(JeitaTabUsb, ARefusedResolutionKeepsTheListTheColumnsAndTheChoice)
{
    OpenOn(MeasurementTest::Mx7Body(), false);
    HoldResults(2);
    const int inForce = EntryOf(m_window->jeitaFrequencyResolution);
    const std::vector<wxString> titles = Titles();
    // Makes the simulated instrument answer the resolution commands with an error, while the rest
    // of its traffic goes on as before.
    m_sim->InjectFor("JCS*", mxsim::Fault::Er(10), -1);
    {
        // One more answer than boxes expected, so that an additional message would show up in the
        // count.
        TestSupport::AnsweredBoxes boxes({kYes, kYes, kYes});
        Choose(OtherEntry());
        // The confirmation and the instrument's refusal, nothing more.
        EXPECT_EQ(boxes.shown.size(), 2u);
    }
    // The user had agreed to the clearing, yet the rows are still there: the list may be emptied
    // only once the instrument has accepted the new resolution.
    EXPECT_EQ(Grid()->GetNumberRows(), 2);
    EXPECT_EQ(m_window->session().JEITAList.Size(), 2u);
    EXPECT_EQ(Titles(), titles);
    EXPECT_EQ(Tab().jeitaSpeedChoice->GetSelection(), inForce);
}

// ---- The method -------------------------------------------------------------------

TEST_F(JeitaTabUsb, OnTheMx7TheFixedFrequencyIsOffWhateverTheRadiosAndNoFixedReadIsReached)
{
    OpenOn(MeasurementTest::Mx7Body(), false);
    EXPECT_FALSE(Tab().jeitaFixedFreqRadio->IsEnabled());
    EXPECT_EQ(Tab().jeitaSyncNameLabel->GetLabel(), wxString());
    EXPECT_FALSE(Tab().jeitaSyncValueLabel->IsShown());

    // As a former method 1 would leave it.
    m_window->conditions().JEITAModeSelected = 1;
    // Condition and radio are set directly, as the radio is disabled on this instrument and a
    // press is not how this state would come about.
    Tab().jeitaFixedFreqRadio->SetValue(true);
    {
        TestSupport::AnsweredBoxes none;
        // With the first argument false no confirmation is forced. The call must quietly bring
        // method and radios back to the resolution.
        Tab().update_JEITA_Checked(false, false, false);
        EXPECT_TRUE(none.shown.empty());
    }
    EXPECT_EQ(m_window->conditions().JEITAModeSelected, 0);
    EXPECT_TRUE(Tab().jeitaFreqResolutionRadio->GetValue());
    EXPECT_FALSE(Tab().jeitaFixedFreqRadio->GetValue());
    EXPECT_TRUE(Tab().jeitaSpeedChoice->IsEnabled());

    ClearLog();
    ASSERT_TRUE(MeasurementTest::MeasureOnce(m_window)) << m_sim->Log().Dump();
    // The resolution may still be sent with a JCS command, so each one is looked at for the
    // fixed-frequency form. Finding the prefix at position 0 with rfind is a test for how the
    // string begins.
    for (const std::string& c : CommandsOf("JCS"))
        EXPECT_NE(c.rfind("JCS,2,", 0), 0u) << c;
    ASSERT_EQ(m_window->session().JEITAList.Size(), 1u);
    EXPECT_EQ(m_window->session().JEITAList.Copy()[0].getErrCode(), 0);
    EXPECT_EQ(m_window->session().JEITAList.Copy()[0].getListMode(), 0);
}

TEST_F(JeitaTabUsb, TheSyncLabelsOfEachMode)
{
    OpenOn(MeasurementTest::Mx9(), true);
    ASSERT_TRUE(Settings::IsMX9ADevice);
    // Modes 0 to 3 have a name alone. Mode 4 adds a frequency with two decimals, 60.0 as "60.00",
    // and mode 5 a period with one decimal, 16.67 as "16.7".
    const struct {
        int mode;
        double value;
        const char* name;
        const char* value_text;  // empty: value and unit hidden
        const char* unit;
    } cases[] = {
        {0, 0, "SETTINGS_SYNC_NTSC_RADIO", "", ""},
        {1, 0, "SETTINGS_SYNC_PAL_RADIO", "", ""},
        {2, 0, "SETTINGS_SYNC_EXT_RADIO", "", ""},
        {3, 0, "SETTINGS_SYNC_UNIV_RADIO", "", ""},
        {4, 60.0, "SETTINGS_SYNC_INT_RADIO", "60.00", "JEITA_DATA_SYNC_INT_FREQ_UNIT"},
        {5, 16.67, "SETTINGS_SYNC_MANUAL_RADIO", "16.7", "SETTINGS_SYNC_MANUAL_MSEC_LABEL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // The window's copy alone is changed and the instrument left as it is, so the labels
        // checked below must come from probeSetting.
        m_window->probeSetting.syncMode = c.mode;
        m_window->probeSetting.syncValue = c.value;
        TestSupport::AnsweredBoxes none;
        Tab().update_JEITA_Checked(false, false, false);
        EXPECT_EQ(Tab().jeitaSyncNameLabel->GetLabel(), Tr(c.name));
        const bool shown = *c.value_text != '\0';
        EXPECT_EQ(Tab().jeitaSyncValueLabel->IsShown(), shown);
        EXPECT_EQ(Tab().jeitaSyncUnitLabel->IsShown(), shown);
        if (shown) {
            EXPECT_EQ(Utf8(Tab().jeitaSyncValueLabel->GetLabel()), c.value_text);
            EXPECT_EQ(Tab().jeitaSyncUnitLabel->GetLabel(), Tr(c.unit));
        }
        EXPECT_TRUE(Tab().jeitaFixedFreqRadio->IsEnabled());
        EXPECT_EQ(m_window->conditions().JEITAModeSelected, 0);
    }
}

TEST_F(JeitaTabUsb, TheFixedFrequencyMethodOnTheMx9A)
{
    OpenOn(MeasurementTest::Mx9(), true);
    SetSync(4, 60.0);
    ASSERT_FALSE(HasFatalFailure());
    // SetSync has sent a command of its own, which must not count among those the press causes.
    ClearLog();

    // Empty list: nothing asked; the frequency sent and the order columns.
    {
        TestSupport::AnsweredBoxes none;
        Press(Tab().jeitaFixedFreqRadio);
        EXPECT_TRUE(none.shown.empty());
    }
    EXPECT_EQ(m_window->conditions().JEITAModeSelected, 1);
    EXPECT_FALSE(Tab().jeitaSpeedChoice->IsEnabled());
    EXPECT_EQ(CommandsOf("JCS,2,"), Strings{"JCS,2,1,1,60.000000"}) << m_sim->Log().Dump();
    // Two leading columns for Y and the frequency, 13 orders in columns 2 to 14 and five trailing
    // ones make 20. The comment is therefore column 19.
    ASSERT_EQ(Grid()->GetNumberCols(), 20);
    EXPECT_EQ(Grid()->GetColLabelValue(0), Tr("JEITA_MEASUREMENT_TABLE_Y_COL"));
    EXPECT_EQ(Grid()->GetColLabelValue(2), Tr("JEITA_MEASUREMENT_TABLE_MEAS_ORDER_HALF_COL"));
    EXPECT_EQ(Grid()->GetColLabelValue(19), Tr("JEITA_MEASUREMENT_TABLE_COMMENT_COL"));

    // With rows, No keeps method and list and sends the frequency again.
    HoldResults(2);
    ClearLog();
    {
        // The press asks for the other method, and the answer No must undo it: the fixed-frequency
        // radio is the set one again, and the frequency goes out once more so that the instrument
        // stays in step with the method kept.
        TestSupport::AnsweredBoxes boxes({kNo});
        Press(Tab().jeitaFreqResolutionRadio);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, Tr("MSG_CONF_JEITA_CLEAR"));
        EXPECT_EQ(boxes.shown[0].title,
                  Chroma::CatalogFormat::FormatText("MSG_TITLE_MEASUREMENT", m_window->GetSelectedTabString()));
    }
    EXPECT_EQ(m_window->conditions().JEITAModeSelected, 1);
    EXPECT_TRUE(Tab().jeitaFixedFreqRadio->GetValue());
    EXPECT_EQ(Grid()->GetNumberRows(), 2);
    EXPECT_EQ(CommandsOf("JCS,2,"), Strings{"JCS,2,1,1,60.000000"});

    // A forced confirmation, Yes: cleared, the frequency sent again.
    ClearLog();
    {
        TestSupport::AnsweredBoxes boxes({kYes});
        // A true first argument asks even though the method does not change. On Yes the rows are
        // dropped and the frequency is sent, while the method stays 1.
        Tab().update_JEITA_Checked(true, false, false);
        EXPECT_EQ(boxes.shown.size(), 1u);
    }
    EXPECT_EQ(m_window->conditions().JEITAModeSelected, 1);
    EXPECT_EQ(Grid()->GetNumberRows(), 0);
    EXPECT_EQ(CommandsOf("JCS,2,"), Strings{"JCS,2,1,1,60.000000"});

    // Back to the resolution with rows, Yes: cleared once, the selected
    // resolution applied without a second question.
    HoldResults(1);
    ClearLog();
    {
        // There is a spare second answer, since switching back also applies the selected
        // resolution, and that change could ask its own question. A second box would show in the
        // count.
        TestSupport::AnsweredBoxes boxes({kYes, kYes});
        Press(Tab().jeitaFreqResolutionRadio);
        EXPECT_EQ(boxes.shown.size(), 1u);
    }
    EXPECT_EQ(m_window->conditions().JEITAModeSelected, 0);
    EXPECT_TRUE(Tab().jeitaSpeedChoice->IsEnabled());
    EXPECT_EQ(Grid()->GetNumberRows(), 0);
    EXPECT_EQ(Grid()->GetNumberCols(), static_cast<int>(m_window->jeitaSpectrumFrequencies.size()) + 6);

    // A refused frequency: its box, the method switched all the same.
    m_sim->InjectFor("JCS,2,*", mxsim::Fault::Er(10), -1);
    {
        TestSupport::AnsweredBoxes boxes({kYes});
        Press(Tab().jeitaFixedFreqRadio);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_NE(boxes.shown[0].message.Find("0.5"), wxNOT_FOUND) << Utf8(boxes.shown[0].message);
        EXPECT_EQ(boxes.shown[0].icon, static_cast<int>(Chroma::IconType::Caution));
    }
    // The method changes even when the instrument refuses the frequency, so a value of 1 here does
    // not prove that the instrument has taken it over.
    EXPECT_EQ(m_window->conditions().JEITAModeSelected, 1);
    m_sim->ClearFaults();
}

TEST_F(JeitaTabUsb, TheVesaTexts)
{
    OpenOn(MeasurementTest::Mx9(), true);
    HoldResults(1);
    // The setting is changed first because UpdateForFlickerStandard goes by it. The update also
    // empties the grid, so a row is held again further down for the clearing question.
    Settings::FlickerStandards = "VESA";
    Tab().UpdateForFlickerStandard();
    EXPECT_EQ(Tab().jeitaValueCaption->GetLabel(), Tr("JEITA_DATA_VESA_LABEL"));
    EXPECT_EQ(Grid()->GetNumberRows(), 0);
    EXPECT_EQ(Tab().GetFlickerTabDialogTitle(), Tr("MSG_TITLE_VESA_MEASUREMENT"));

    HoldResults(1);
    {
        TestSupport::AnsweredBoxes boxes({kNo});
        Press(Tab().jeitaFixedFreqRadio);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, Tr("MSG_CONF_VESA_CLEAR"));
    }
    MX_SDK::JEITA_MeasureData record;
    record.setWeightingProfileCode(2);
    Tab().DataDisplay_JEITA(record);
    EXPECT_EQ(Tab().jeitaValueCaption->GetLabel(), Tr("JEITA_DATA_VESA_LABEL"));
    // The setting still says VESA, yet the caption changes with the record: code 2 brings the VESA
    // label and code 1 the JEITA one. The caption of a shown result follows its own weighting
    // code.
    record.setWeightingProfileCode(1);
    Tab().DataDisplay_JEITA(record);
    EXPECT_EQ(Tab().jeitaValueCaption->GetLabel(), Tr("JEITA_DATA_MAX_LABEL"));
}

// ---- The columns and rows ------------------------------------------------------------

TEST_F(JeitaTabUsb, FrequencyColumnsFollowTheValidFrequencies)
{
    OpenOn(MeasurementTest::Mx9(), true);
    // 8 Hz on the MX-9A: 48 Hz to 200 Hz, 20 frequencies.
    SetResolution(8.0);
    Tab().UpdateJEITADataList(0);
    ASSERT_EQ(m_window->jeitaSpectrumFrequencies.size(), 20u);
    // From 48 Hz to 200 Hz in steps of 8 there are 152 / 8 + 1 = 20 frequencies, in columns 1 to
    // 20. With the six others that makes 26, and the error column is number 21.
    ASSERT_EQ(Grid()->GetNumberCols(), 26);
    EXPECT_EQ(Grid()->GetColLabelValue(0), Tr("JEITA_MEASUREMENT_TABLE_JEITA_COL"));
    EXPECT_EQ(Grid()->GetColLabelValue(1), FrequencyTitle(m_window->jeitaSpectrumFrequencies[0]));
    EXPECT_EQ(Grid()->GetColLabelValue(21), Tr("JEITA_MEASUREMENT_TABLE_ERR_COL"));

    // A result of 18 values: the last two spectrum cells blank.
    HoldResults(1, 18);
    // Value k stands in column 1 + k, so the 18th and last value is in column 18. Columns 19 and
    // 20 have a frequency but no value and must show the dashes.
    EXPECT_EQ(Grid()->GetCellValue(0, 18), TwoPlaces(-40.0));
    EXPECT_EQ(Grid()->GetCellValue(0, 19), "----");
    EXPECT_EQ(Grid()->GetCellValue(0, 20), "----");

    // The date column after a format change; the time column stays.
    const wxString time = Grid()->GetCellValue(0, 24);
    // Changing the setting does not touch the rows already in the grid. The call below rewrites
    // their date cells, found here in column 23, and must leave the time in column 24.
    Settings::DateFormat = "%d/%m/%Y";
    Tab().DataGridView_JEITA_UpdateSettings();
    EXPECT_EQ(Utf8(Grid()->GetCellValue(0, 23)), "05/04/2023");
    EXPECT_EQ(Grid()->GetCellValue(0, 24), time);
    EXPECT_FALSE(time.empty());

    // An unchanged first title retitles nothing.
    Grid()->SetColLabelValue(2, "mark");
    Tab().UpdateJEITADataList(0);
    EXPECT_EQ(Grid()->GetColLabelValue(2), "mark");

    // The fixed sets of both circuits.
    Tab().UpdateJEITADataList(1);
    EXPECT_EQ(Grid()->GetNumberCols(), 20);
    EXPECT_EQ(Grid()->GetColLabelValue(0), Tr("JEITA_MEASUREMENT_TABLE_Y_COL"));
    // Circuit 0 has three leading value columns instead of one, so its fixed set is two columns
    // wider than that of circuit 1, 22 against 20, and the frequency moves to column 3.
    m_window->conditions()._circuit = 0;
    Tab().UpdateJEITADataList(1);
    EXPECT_EQ(Grid()->GetNumberCols(), 22);
    EXPECT_EQ(Grid()->GetColLabelValue(0), Tr("JEITA_MEASUREMENT_TABLE_LVX_COL"));
    EXPECT_EQ(Grid()->GetColLabelValue(2), Tr("JEITA_MEASUREMENT_TABLE_LV_COL"));
    EXPECT_EQ(Grid()->GetColLabelValue(3), Tr("JEITA_MEASUREMENT_TABLE_MEAS_FREQ_COL"));
    // Changing the set of columns keeps the number of rows. Emptying the list belongs to the
    // change of method or resolution, not to UpdateJEITADataList.
    EXPECT_EQ(Grid()->GetNumberRows(), 1);
}

// Two sets of different kind but equal width are put one after the other: 22 fixed columns, then
// 63 - 18 = 45, 45 / 3 + 1 = 16 frequencies plus 6. With the width unchanged the tab must still
// give every column its new title.
TEST_F(JeitaTabUsb, AFixedSetOfEqualWidthIsRetitledNotRebuilt)
{
    OpenOn(MeasurementTest::Mx7Body(), false);
    // The XYZ circuit's fixed set has 22 columns; 3 Hz on the MX-7's ADC
    // circuit gives 18 Hz to 63 Hz, 16 frequencies: 22 columns as well.
    m_window->conditions()._circuit = 0;
    Tab().UpdateJEITADataList(1);
    ASSERT_EQ(Grid()->GetNumberCols(), 22);
    HoldResults(1);
    // A cell text that no result would give serves as a witness: deleting and inserting the
    // columns would lose it, changing the titles does not.
    Grid()->SetCellValue(0, 3, "kept");
    m_window->conditions()._circuit = 1;
    SetResolution(3.0);
    Tab().UpdateJEITADataList(0);
    ASSERT_EQ(m_window->jeitaSpectrumFrequencies.size(), 16u);
    ASSERT_EQ(Grid()->GetNumberCols(), 22);
    EXPECT_EQ(Grid()->GetCellValue(0, 3), "kept");
    EXPECT_EQ(Grid()->GetColLabelValue(0), Tr("JEITA_MEASUREMENT_TABLE_JEITA_COL"));
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(Grid()->GetColLabelValue(1 + static_cast<int>(i)),
                  FrequencyTitle(m_window->jeitaSpectrumFrequencies[i]))
            << i;
    EXPECT_EQ(Grid()->GetColLabelValue(17), Tr("JEITA_MEASUREMENT_TABLE_ERR_COL"));
}

TEST_F(JeitaTabUsb, OrderCellsFollowTheSyncModeReadOncePerRow)
{
    OpenOn(MeasurementTest::Mx9(), true);
    // The method is set directly and not by a press, so the columns have to be asked for as well.
    // The cells are then filled by the order rules for a record whose orders the test makes up.
    m_window->conditions().JEITAModeSelected = 1;
    Tab().UpdateJEITADataList(1);
    ASSERT_EQ(Grid()->GetNumberCols(), 20);
    // Orders in columns 2 to 14: 0.4, 120, 180, then 60 Hz, the last 250 Hz.
    MX_SDK::JEITA_MeasureData record;
    record.setSpectrum(std::vector<double>(13, -50.0));
    // The getter returns a reference, so the assignments below change the record itself. Index 0
    // belongs to column 2, which puts 120 Hz in column 3, 180 Hz in column 4 and 250 Hz in column
    // 14.
    std::vector<double>& orders = record.getFixedSpectrumFreq();
    orders.assign(13, 60.0);
    orders[0] = 0.4;
    orders[1] = 120.0;
    orders[2] = 180.0;
    orders[12] = 250.0;
    const wxString shown = TwoPlaces(-50.0);
    // An empty text stands for the value itself. Internal sync at 60 Hz blanks 0.4 and 250 Hz;
    // mode 0 blanks none of them. The user weighting, reaching from 0.5 to 150 Hz, also blanks 180
    // Hz. The 120 Hz cell lies within the limits in all five cases.
    const struct {
        int mode;
        double value;
        bool userWeighting;  // its upper limit at 150 Hz
        const char* at04;
        const char* at180;
        const char* at250;
    } cases[] = {
        {4, 60.0, false, "----", "", "----"},    {0, 0.0, false, "", "", ""},
        {2, 0.0, true, "----", "----", "----"},  {4, 60.0, true, "----", "----", "----"},
        {5, 16.7, true, "----", "----", "----"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.userWeighting ? " with the user weighting" : ""));
        SetSync(c.mode, c.value);
        ASSERT_FALSE(HasFatalFailure());
        // The weighting is set on each pass, so a case does not depend on what the one before
        // left. The 300 points at 0.5 Hz end at 300 * 0.5 = 150 Hz, the upper limit given.
        if (c.userWeighting)
            ASSERT_EQ(m_wrapper->SetCustomFSF(0.5, 150.0, 0.5, 300, std::vector<double>(300, 1.0),
                                              std::vector<double>(300, 0.0)),
                      0);
        else
            ASSERT_EQ(m_wrapper->SetOriginalFSF(), 0);
        // The commands that set the mode and the weighting are dropped, so that the counts below
        // cover the adding of the row alone.
        ClearLog();
        Tab().Add_DataGrid_JEITA(record, false);
        // The rows add up over the cases, so the last one is the row just added.
        const int row = Grid()->GetNumberRows() - 1;
        auto expect = [&](const char* text) { return *text == '\0' ? shown : wxString(text); };
        EXPECT_EQ(Grid()->GetCellValue(row, 2), expect(c.at04));
        EXPECT_EQ(Grid()->GetCellValue(row, 3), shown) << "120 Hz";
        EXPECT_EQ(Grid()->GetCellValue(row, 4), expect(c.at180));
        EXPECT_EQ(Grid()->GetCellValue(row, 14), expect(c.at250));
        // Each instrument read once for the row, not per cell.
        const Strings sent = Commands();
        // Any command found twice in the log would mean a read repeated for the cells of one row,
        // which slows the list down with its 13 order columns.
        for (const std::string& command : sent)
            EXPECT_EQ(std::count(sent.begin(), sent.end(), command), 1) << command;
        EXPECT_LE(sent.size(), 4u) << m_sim->Log().Dump();
    }
}

// ---- End to end and screenshots ---------------------------------------------------------

TEST_F(JeitaTabUsb, AJeitaMeasurementOfA30HzSinusoidInTheResolutionMethod)
{
    // 10 % depth: the flicker power is a^2/2 of the mean's, -23 dB before the
    // weighting, which leaves 30 Hz within a few dB.
    OpenOn(MeasurementTest::Mx7Body(), false, mxsim::Modulation::Sine(30.0, 0.1));
    {
        TestSupport::AnsweredBoxes none;
        Choose(EntryOf(1.0));
        // The list is still empty, so changing the resolution has nothing to clear and must not
        // ask.
        EXPECT_TRUE(none.shown.empty());
    }
    ASSERT_NEAR(m_window->jeitaFrequencyResolution, 1.0, 1e-9);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(MeasurementTest::MeasureOnce(m_window)) << m_sim->Log().Dump();
    ASSERT_EQ(m_window->session().JEITAList.Size(), 3u);
    // The conditions are given back after each measurement.
    EXPECT_TRUE(Tab().jeitaSpeedChoice->IsEnabled());
    EXPECT_TRUE(Tab().jeitaFreqResolutionRadio->IsEnabled());
    const MX_SDK::JEITA_MeasureData newest = m_window->session().JEITAList.Copy().back();
    EXPECT_NEAR(newest.getDetectedFreq(), 30.0, 1.0);
    // With a depth of 0.1 the expected level is 10 * log10(0.1 * 0.1 / 2) = 10 * log10(0.005),
    // about -23.0. The tolerance of 6 leaves room for what the weighting takes off at 30 Hz.
    EXPECT_NEAR(newest.getJEITA(), 10 * std::log10(0.1 * 0.1 / 2), 6.0);
    EXPECT_EQ(Tab().jeitaValueLabel->GetLabel(), Chroma::Formatter::getJEITA(newest));
    EXPECT_EQ(Tab().jeitaDetectedFreqLabel->GetLabel(), Chroma::Formatter::getJEITADetectedFreq(newest));
    ASSERT_EQ(Grid()->GetNumberRows(), 3);
    EXPECT_EQ(Grid()->GetCellValue(2, 0), Chroma::Formatter::getJEITA(newest));
    const std::vector<double>& spectrum = newest.getSpectrum();
    const int block = Grid()->GetNumberCols() - 6;
    ASSERT_GT(block, 0);
    // The frequency columns begin at 1, after the JEITA value. The loop stops at the shorter of
    // columns and spectrum, and values the Formatter calls invalid are passed over, since their
    // cells do not hold a number.
    for (int k = 0; k < block && k < static_cast<int>(spectrum.size()); ++k) {
        if (!Chroma::Formatter::isInvalid_JEITASpectrum(spectrum[static_cast<size_t>(k)]))
            EXPECT_EQ(Grid()->GetCellValue(2, 1 + k), TwoPlaces(spectrum[static_cast<size_t>(k)])) << k;
    }
    Screenshot("jeita_conditions_resolution");
}

TEST_F(JeitaTabUsb, FiveResultsThenAContinuousRunWithTheLargeSpectrum)
{
    // The continuous stop waits through the main loop.
    RunnerKit::RunInMainLoop([&] {
        OpenOn(MeasurementTest::Mx7Body(), false, mxsim::Modulation::Sine(30.0, 0.1));
        // The code runs in a lambda returning void, so ASSERT may be used in it, but a failure
        // inside OpenOn has to be looked for here before the window is shown.
        ASSERT_FALSE(HasFatalFailure());
        m_window->SetSize(wxRect(0, 0, 1280, 730));
        m_window->Show();
        m_window->Layout();
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(MeasurementTest::MeasureOnce(m_window)) << m_sim->Log().Dump();
        ASSERT_EQ(Grid()->GetNumberRows(), 5);
        EXPECT_EQ(Tab().jeitaTrendBitmap->GetBitmap().GetSize(), Tab().jeitaTrendBitmap->GetSize());
        Screenshot("jeita_list_trend");

        // The size is taken before the run, while the large spectrum's panel is still hidden. The
        // later comparison then shows that the panel was laid out anew when the view changed.
        const wxSize large = Tab().jeitaSpectrumBitmap->GetSize();
        MeasurementTest::ToggleContinuous(m_window);
        ASSERT_TRUE(MeasurementTest::WaitForResults(m_window, 2));
        EXPECT_FALSE(Tab().jeitaListPanel->IsShown());
        EXPECT_FALSE(Tab().jeitaGraphPanel->IsShown());
        EXPECT_TRUE(Tab().jeitaSpectrumPanel->IsShown());
        EXPECT_FALSE(Tab().jeitaPowerBitmap->IsShownOnScreen());
        EXPECT_FALSE(Tab().jeitaWaveBitmap->IsShownOnScreen());
        // The newest result's spectrum replaces the empty grid.
        const wxSize size = Tab().jeitaSpectrumBitmap->GetSize();
        const wxBitmap empty = Tab().spectrumGraph.Gridline(size.x, size.y, Chroma::BackColor::Spectrum,
                                                            m_window->conditions()._circuit, true, true);
        // Results in the list do not mean that the graph has been painted, so the events are
        // processed again and again until the picture differs from the empty grid, or the wait
        // gives up.
        EXPECT_TRUE(TestSupport::WaitUntil(
            [&] {
                TestSupport::ProcessPendingEvents();
                return !SameImage(Tab().jeitaSpectrumBitmap->GetBitmap(), empty);
            },
            "a spectrum drawn on the large graph"));
        EXPECT_NE(size, large);
        Screenshot("jeita_continuous_spectrum");
        MeasurementTest::ToggleContinuous(m_window);
        // The run must have come to rest before the normal view is checked, and before the lambda
        // ends and the main loop with it.
        MeasurementTest::ExpectContinuousIdle(m_window);
        EXPECT_FALSE(Tab().jeitaSpectrumPanel->IsShown());
        EXPECT_TRUE(Tab().jeitaListPanel->IsShown());
        EXPECT_TRUE(Tab().jeitaGraphPanel->IsShown());
        EXPECT_TRUE(Tab().jeitaPowerBitmap->IsShownOnScreen());
    });
}

TEST_F(JeitaTabUsb, AFixedFrequencyMeasurementOnTheMx9A)
{
    OpenOn(MeasurementTest::Mx9(), true, mxsim::Modulation::Sine(30.0, 0.1));
    SetSync(4, 60.0);
    ASSERT_FALSE(HasFatalFailure());
    {
        TestSupport::AnsweredBoxes none;
        Press(Tab().jeitaFixedFreqRadio);
        EXPECT_TRUE(none.shown.empty());
    }
    ASSERT_EQ(m_window->conditions().JEITAModeSelected, 1);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(MeasurementTest::MeasureOnce(m_window)) << m_sim->Log().Dump();
    ASSERT_EQ(Grid()->GetNumberRows(), 3);
    ASSERT_EQ(Grid()->GetNumberCols(), 20);
    const MX_SDK::JEITA_MeasureData newest = m_window->session().JEITAList.Copy().back();
    EXPECT_EQ(newest.getErrCode(), 0);
    EXPECT_EQ(Grid()->GetCellValue(2, 0), Chroma::Formatter::getY(newest));
    // Column 1 holds the frequency derived from the sync signal, taken from the record itself and
    // shown with two decimals.
    EXPECT_EQ(Grid()->GetCellValue(2, 1), TwoPlaces(newest.getFreqFromSync()));
    EXPECT_EQ(Tab().jeitaSyncNameLabel->GetLabel(), Tr("SETTINGS_SYNC_INT_RADIO"));
    EXPECT_EQ(Utf8(Tab().jeitaSyncValueLabel->GetLabel()), "60.00");
    Screenshot("jeita_conditions_fixed");
}

TEST_F(JeitaTabUsb, TheControlStatesFollowTheMethodThroughAMeasurement)
{
    OpenOn(MeasurementTest::Mx9(), true);
    SetSync(4, 60.0);
    ASSERT_FALSE(HasFatalFailure());
    // This object lives to the end of the test, so its list covers both presses. The grid stays
    // empty throughout, hence no question is expected.
    TestSupport::AnsweredBoxes none;
    Press(Tab().jeitaFixedFreqRadio);
    ASSERT_EQ(m_window->conditions().JEITAModeSelected, 1);
    // Taken while the controls are enabled, as the reference for the label's colour when it is
    // switched off and on again below.
    const wxColour white = Tab().jeitaSyncNameLabel->GetForegroundColour();

    // While a measurement runs every condition is off.
    m_window->BtnStatus(false, 2, false);
    EXPECT_FALSE(Tab().jeitaSpeedChoice->IsEnabled());
    EXPECT_FALSE(Tab().jeitaFreqResolutionRadio->IsEnabled());
    EXPECT_FALSE(Tab().jeitaFixedFreqRadio->IsEnabled());
    EXPECT_NE(Tab().jeitaSyncNameLabel->GetForegroundColour(), white);
    EXPECT_FALSE(Tab().jeitaPowerBitmap->IsEnabled());
    EXPECT_FALSE(Tab().jeitaWaveBitmap->IsEnabled());

    // After it, the fixed-frequency method has no resolution to choose.
    m_window->BtnStatus(true, 2, false);
    // Giving the controls back does not simply enable them: the method decides about the choice,
    // which stays off in method 1 and comes on again in method 0 at the end of the test.
    EXPECT_FALSE(Tab().jeitaSpeedChoice->IsEnabled());
    EXPECT_TRUE(Tab().jeitaFreqResolutionRadio->IsEnabled());
    EXPECT_TRUE(Tab().jeitaFixedFreqRadio->IsEnabled());
    EXPECT_EQ(Tab().jeitaSyncNameLabel->GetForegroundColour(), white);
    EXPECT_TRUE(Tab().jeitaPowerBitmap->IsEnabled());
    EXPECT_TRUE(Tab().jeitaWaveBitmap->IsEnabled());

    Press(Tab().jeitaFreqResolutionRadio);
    ASSERT_EQ(m_window->conditions().JEITAModeSelected, 0);
    m_window->BtnStatus(false, 2, false);
    m_window->BtnStatus(true, 2, false);
    EXPECT_TRUE(Tab().jeitaSpeedChoice->IsEnabled());
    EXPECT_TRUE(none.shown.empty());
}

// ---- What the simulator cannot be brought to report ------------------------------------

// The real wrapper, with what it reads back set by the test: a resolution
// outside the choice's table and a manual period the wrapper itself refuses
// to set, either of which an instrument may hold all the same.
class ReadBackSeam : public MX_SDK::MXSDK {
public:
    int GetJEITAFlickerParam(double& resolution, int& code) override
    {
        // The real read runs first, so the command still goes out and both the sampling code and
        // the result are the instrument's. The resolution alone is replaced, and only when the
        // test has set a positive one.
        const int result = MXSDK::GetJEITAFlickerParam(resolution, code);
        if (resolutionRead > 0)
            resolution = resolutionRead;
        return result;
    }
    int getSyncMode(int& mode, double& value) override
    {
        // Unlike the resolution, a mode set by the test is returned at once with success, without
        // asking the instrument.
        if (syncMode < 0)
            return MXSDK::getSyncMode(mode, value);
        mode = syncMode;
        value = syncValue;
        return 0;
    }
    // Zero passes on what the instrument reported, as a real resolution is positive.
    double resolutionRead = 0;
    // Negative means not set, since 0 is itself a sync mode. The value below counts only once a
    // mode has been set.
    int syncMode = -1;
    double syncValue = 0;
};

// Fixture that puts ReadBackSeam between the window and the simulated MX-9A. The base gets both
// through MakeInstrument and MakeWrapper, and a test then sets the values to be read back through
// Seam().
class JeitaSeamUsb : public ZeroCalKit::UsbWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ZeroCalKit::UseEnglishTexts(MEASUREMENT_LOCALE_DIR));
        UsbWindowTest::SetUp();
        // A fatal failure in the base's setup returns from that function alone. Without this check
        // the tab would be selected in a window that may not exist.
        if (HasFatalFailure())
            return;
        MeasurementTest::SelectTab(m_window, Chroma::MainTabJEITA);
        ClearLog();
    }
    void TearDown() override
    {
        UsbWindowTest::TearDown();
        wxTranslations::Set(nullptr);
    }
    mxsim::Instrument MakeInstrument() override { return MeasurementTest::Mx9(); }
    std::unique_ptr<MX_SDK::MXSDK> MakeWrapper() override { return std::make_unique<ReadBackSeam>(); }
    // The static cast holds because MakeWrapper of this fixture creates nothing but a
    // ReadBackSeam.
    ReadBackSeam& Seam() { return static_cast<ReadBackSeam&>(*m_wrapper); }
    JeitaTab& Tab() { return m_window->jeitaTab(); }
};

TEST_F(JeitaSeamUsb, AReadBackOutsideTheTableWithARefusingInstrumentEndsAfterOneMessage)
{
    Seam().resolutionRead = 0.25;
    ASSERT_EQ(m_wrapper->GetJEITAFlickerParam(m_window->jeitaFrequencyResolution, m_window->jeitaSamplingCode), 0);
    ASSERT_NEAR(m_window->jeitaFrequencyResolution, 0.25, 1e-9);
    m_sim->InjectFor("JCS*", mxsim::Fault::Er(10), -1);
    ClearLog();
    // Four answers for one expected box: if the refusal led to another attempt and another
    // message, the count would show it.
    TestSupport::AnsweredBoxes boxes({kYes, kYes, kYes, kYes});
    // The table has no 0.25, so the choice falls back on its 10 Hz entry. Sending that is refused,
    // and the tab must stop there: one command, one box, and no new round started by reading 0.25
    // back once more.
    Tab().SetJEITASpeedCmb(0.25);
    EXPECT_EQ(boxes.shown.size(), 1u);
    size_t sent = 0;
    for (const std::string& c : Commands())
        sent += c.rfind("JCS", 0) == 0 ? 1 : 0;
    EXPECT_EQ(sent, 1u) << m_sim->Log().Dump();
    // The 10 Hz entry stands for the value outside the table.
    EXPECT_EQ(Tab().jeitaSpeedChoice->GetSelection(), 21);
    // The window keeps the value read back even though the choice shows 10 Hz, so the selection is
    // not a reliable source for the resolution in force.
    EXPECT_NEAR(m_window->jeitaFrequencyResolution, 0.25, 1e-9);
}

TEST_F(JeitaSeamUsb, AManualPeriodOf2_5msFailsEvenWhenQuiet)
{
    // 400 Hz, above the 240 Hz the fixed frequency allows.
    Seam().syncMode = 5;
    Seam().syncValue = 2.5;
    {
        TestSupport::AnsweredBoxes boxes({kYes});
        // A period of 2.5 ms is 1000 / 2.5 = 400 Hz. The call must report failure and show its box
        // although the argument is true.
        EXPECT_FALSE(Tab().FixedFreqSelected(true));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, Tr("MSG_MEASUREMENT_FIXED_MANUAL_ERROR"));
        EXPECT_EQ(boxes.shown[0].icon, static_cast<int>(Chroma::IconType::Caution));
    }
    // The period is checked before anything is sent, so no fixed-frequency command may appear in
    // the log.
    for (const std::string& c : Commands())
        EXPECT_NE(c.rfind("JCS,2,", 0), 0u) << c;
    // Off the tab nothing is shown.
    MeasurementTest::SelectTab(m_window, Chroma::MainTabColor);
    TestSupport::AnsweredBoxes none;
    // With another tab selected the result is still false but the box is left out, so a caller has
    // to go by the return value and not by a message having been shown.
    EXPECT_FALSE(Tab().FixedFreqSelected(false));
    EXPECT_TRUE(none.shown.empty());
}

}  // namespace
