// The main window's left column, on a simulated MX-7 body and MX-9A, in
// English and Japanese: on every tab, in each state its rows can be put in
// (every weighting entry, both circuits' labels, the frequency range's
// ends), every shown text of the column is drawn whole inside the column's
// view, measured in its control's own font; the column keeps the width
// the tab was given when the window was built, and the Measure button stays
// where it was through a run and a relabel.
//
// Screenshots (English): build/screens/left_column_<tab>_<instrument>.png.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

#include "../tabs/TabsKit.h"
#include "SingleKit.h"
#include "core/MainWindowConfig.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "tabs/vrr/VrrTab.h"
#include "tabs/waveform/WaveformTab.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxTopTabButton.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("mainwindow_left_column_test");

using Chroma::FormMain;
using Chroma::MainTab;

int TextWidth(const wxFont& font, const wxString& text)
{
    wxBitmap bitmap(8, 8, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(font);
    wxCoord width = 0, height = 0;
    dc.GetMultiLineTextExtent(text, &width, &height);
    return width;
}

std::string Utf8(const wxString& text) { return text.ToStdString(wxConvUTF8); }

// The control's rectangle in the coordinates of the view it stands in.
wxRect InView(wxWindow* control, wxWindow* view)
{
    wxPoint at;
    for (wxWindow* w = control; w != nullptr && w != view; w = w->GetParent())
        at += w->GetPosition();
    return wxRect(at, control->GetSize());
}

// What the control draws, in the view's coordinates: a label's text where
// its alignment puts it, the other controls whole (a choice's entries are
// checked against its arrow on the way).
struct Drawn {
    wxString what;
    int left;
    int right;  // one past the last column
};

std::vector<Drawn> DrawnParts(wxWindow* control, wxWindow* view)
{
    const wxRect r = InView(control, view);
    if (auto* label = dynamic_cast<wxStaticText*>(control)) {
        const wxString text = label->GetLabel();
        if (text.empty())
            return {};
        const int width = TextWidth(label->GetFont(), text);
        int left = r.x;
        if (label->HasFlag(wxALIGN_RIGHT))
            left = r.GetRight() + 1 - width;
        else if (label->HasFlag(wxALIGN_CENTRE_HORIZONTAL))
            left = r.x + (r.width - width) / 2;
        return {{"\"" + text + "\"", left, left + width}};
    }
    if (auto* choice = dynamic_cast<wxChoice*>(control)) {
        // Every entry and a space before the arrow within the choice: the
        // rest of the choice is what GTK puts around an empty text.
        const int room = choice->GetSize().x - choice->GetSizeFromTextSize(0).x;
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            EXPECT_LE(TextWidth(choice->GetFont(), choice->GetString(i) + " "), room)
                << "entry \"" << Utf8(choice->GetString(i)) << "\" against the choice's arrow";
        return {{"choice \"" + choice->GetStringSelection() + "\"", r.x, r.GetRight() + 1}};
    }
    if (dynamic_cast<wxCustomTextCtrl*>(control) != nullptr || dynamic_cast<wxCustomCheckBox*>(control) != nullptr ||
        dynamic_cast<wxCustomRadioButton*>(control) != nullptr || dynamic_cast<wxGrid*>(control) != nullptr)
        return {{control->GetName() + " \"" + control->GetLabel() + "\"", r.x, r.GetRight() + 1}};
    return {};
}

void Collect(wxWindow* w, std::vector<wxWindow*>& found)
{
    if (!w->IsShown())
        return;
    found.push_back(w);
    // A text field's own parts are its frame's.
    if (dynamic_cast<wxCustomTextCtrl*>(w) != nullptr || dynamic_cast<wxGrid*>(w) != nullptr)
        return;
    for (wxWindow* child : w->GetChildren())
        Collect(child, found);
}

// The shown scrolled window of the tab's current-data panel, or the panel
// itself where it scrolls nothing.
wxWindow* ColumnView(wxWindow* panel)
{
    for (wxWindow* child : panel->GetChildren())
        if (child->IsShown() && dynamic_cast<wxScrolledWindow*>(child) != nullptr)
            return child;
    return panel;
}

// One state of a tab's rows, as the program puts them in.
struct RowState {
    std::string name;
    std::function<void(FormMain&)> apply;
};

std::vector<RowState> StatesOf(MainTab tab, bool mx9)
{
    std::vector<RowState> states{{"as built", [](FormMain&) {}}};
    // Both circuits' labels of the sampling rows.
    for (int circuit : {0, 1}) {
        if (tab == Chroma::MainTabWaveform || (tab == Chroma::MainTabVRR && mx9))
            states.push_back({"circuit " + std::to_string(circuit), [circuit, mx9](FormMain& w) {
                                  w.conditions()._circuit = circuit;
                                  w.ResetSamplingFieldsForCircuit(mx9);
                              }});
    }
    if (tab == Chroma::MainTabVRR && mx9) {
        // The lowest frequency gives the longest measuring time.
        states.push_back({"the lowest frequency", [](FormMain& w) {
                              const double lowest = Chroma::MainWindowConfig::VRRSamplingFrequencyRange(0).lower;
                              w.vrrTab().DisplayVRRMeasurementTimeRangelabelFromSamplingFreq(lowest);
                          }});
    }
    if (tab == Chroma::MainTabWaveform) {
        // Every weighting shows its own fields beside the choice.
        for (int filter = 0; filter < 8; ++filter)
            states.push_back({"weighting " + std::to_string(filter),
                              [filter](FormMain& w) { w.waveformTab().SetWaveformWeightingFactorCmb(filter); }});
        states.push_back({"VESA names", [mx9](FormMain& w) {
                              Settings::FlickerStandards = "VESA";
                              w.RefillWaveformWeightingNames(mx9);
                          }});
    }
    return states;
}

const char* const kTabNames[] = {"colour", "jeita", "fma", "waveform", "vrr"};

class Column : public TabsKit::SetupWindow {
protected:
    const char* CatalogDir() const override { return CATALOG_BUILD_DIR; }
    void SetUp() override
    {
        SetupWindow::SetUp();
        if (HasFatalFailure())
            return;
        // What each tab's column was given when it was built.
        for (int t = Chroma::MainTabColor; t <= Chroma::MainTabVRR; ++t)
            m_builtWidths[t] = CurrentDataPanel(static_cast<MainTab>(t))->GetMinSize().x;
    }
    void TearDown() override
    {
        SetupWindow::TearDown();
        Settings::IsMX9ADevice = false;
    }

    wxTopTabButton* TabButton(MainTab tab)
    {
        wxTopTabButton* buttons[] = {m_window->colorTabButton, m_window->jeitaTabButton, m_window->fmaTabButton,
                                     m_window->waveformTabButton, m_window->vrrTabButton};
        return buttons[static_cast<int>(tab)];
    }

    // The tab's panel of the column as the window shows it.
    wxWindow* CurrentDataPanel(MainTab tab)
    {
        switch (tab) {
            case Chroma::MainTabColor:
                return m_window->colorCurrentDataPanel;
            case Chroma::MainTabJEITA:
                return m_window->jeitaCurrentDataPanel;
            case Chroma::MainTabFMA:
                return m_window->fmaCurrentDataPanel;
            case Chroma::MainTabWaveform:
                return GetParam().mx9 ? m_window->waveformCurrentDataNewProbePanel
                                      : m_window->waveformCurrentDataOldProbePanel;
            case Chroma::MainTabVRR:
                return m_window->vrrCurrentDataPanel;
        }
        return nullptr;
    }

    void ExpectRowsInView(MainTab tab, const std::string& state)
    {
        SCOPED_TRACE(std::string(kTabNames[tab]) + " tab, " + state);
        wxWindow* panel = CurrentDataPanel(tab);
        ASSERT_TRUE(panel->IsShownOnScreen());
        wxWindow* view = ColumnView(panel);
        if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(view))
            scrolled->Scroll(0, 0);
        m_window->currentDataLeftPanel->Layout();
        TestSupport::ProcessPendingEvents();
        // The view stands inside the column.
        const wxRect inColumn = InView(view, m_window->currentDataLeftPanel);
        EXPECT_LE(inColumn.GetRight(), m_window->currentDataLeftPanel->GetSize().x - 1);
        const int visible = view->GetClientSize().x;
        std::vector<wxWindow*> controls;
        for (wxWindow* child : view->GetChildren())
            Collect(child, controls);
        int checked = 0;
        for (wxWindow* control : controls)
            for (const Drawn& part : DrawnParts(control, view)) {
                ++checked;
                EXPECT_GE(part.left, 0) << Utf8(part.what) << " cut at the left";
                EXPECT_LE(part.right, visible) << Utf8(part.what) << " at " << part.left << ".." << part.right
                                               << " past the column's view of " << visible;
            }
        EXPECT_GT(checked, 0) << "nothing drawn in the column";
    }

    void ExpectEveryRowInViewOnEachTab()
    {
        for (int t = Chroma::MainTabColor; t <= Chroma::MainTabVRR; ++t) {
            const MainTab tab = static_cast<MainTab>(t);
            if (!TabButton(tab)->IsEnabled())
                continue;
            ClickTab(TabButton(tab));
            TestSupport::ProcessPendingEvents();
            ASSERT_EQ(m_window->GetSelectedTab(), tab);
            for (const RowState& state : StatesOf(tab, GetParam().mx9)) {
                state.apply(*m_window);
                ExpectRowsInView(tab, state.name);
                EXPECT_EQ(m_window->currentDataLeftPanel->GetSize().x, m_builtWidths[tab])
                    << kTabNames[tab] << " tab, " << state.name;
            }
        }
    }

    // Where the Measure button is, in the main panel's coordinates.
    wxRect MeasureButton() const
    {
        wxPoint at;
        for (wxWindow* w = m_window->measureButton; w != nullptr && w != m_window->mainPanel; w = w->GetParent())
            at += w->GetPosition();
        return wxRect(at, m_window->measureButton->GetSize());
    }

    int m_builtWidths[5] = {};
};

TEST_P(Column, EveryRowShowsItsTextsInsideTheColumnsView)
{
    for (const wxSize size : {wxSize(1280, 800), wxSize(1920, 1080)}) {
        SCOPED_TRACE("frame " + std::to_string(size.x) + " x " + std::to_string(size.y));
        ShowFrame(size);
        if (HasFatalFailure())
            return;
        ExpectEveryRowInViewOnEachTab();
        if (HasFatalFailure())
            return;
    }
}

TEST_P(Column, TheMeasureButtonStaysPutThroughARunAndARelabel)
{
    ShowFrame(wxSize(1280, 730));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(m_window->currentDataLeftPanel->GetSize().x, m_builtWidths[Chroma::MainTabColor])
        << "the column changed when it was shown";
    for (MainTab tab : {Chroma::MainTabWaveform, Chroma::MainTabVRR, Chroma::MainTabColor}) {
        if (!TabButton(tab)->IsEnabled())
            continue;
        SCOPED_TRACE(std::string(kTabNames[tab]) + " tab");
        ClickTab(TabButton(tab));
        ASSERT_EQ(m_window->GetSelectedTab(), tab);
        TestSupport::ProcessPendingEvents();
        EXPECT_EQ(m_window->currentDataLeftPanel->GetSize().x, m_builtWidths[tab]) << "after the tab switch";
        const wxRect button = MeasureButton();

        ASSERT_TRUE(MeasurementTest::MeasureOnce(m_window)) << m_sim->Log().Dump();
        TestSupport::ProcessPendingEvents();
        EXPECT_EQ(MeasureButton(), button) << "after a run";
        EXPECT_EQ(m_window->currentDataLeftPanel->GetSize().x, m_builtWidths[tab]) << "after a run";
        // The result's values and units too.
        ExpectRowsInView(tab, "a result shown");

        for (const RowState& state : StatesOf(tab, GetParam().mx9)) {
            state.apply(*m_window);
            TestSupport::ProcessPendingEvents();
            EXPECT_EQ(MeasureButton(), button) << "after the relabel: " << state.name;
            EXPECT_EQ(m_window->currentDataLeftPanel->GetSize().x, m_builtWidths[tab]) << state.name;
        }
    }
}

TEST_P(Column, Screenshots)
{
    if (std::string(GetParam().language) != "en")
        GTEST_SKIP() << "the screenshots show the English texts";
    ShowFrame(wxSize(1280, 800));
    if (HasFatalFailure())
        return;
    for (int t = Chroma::MainTabColor; t <= Chroma::MainTabVRR; ++t) {
        const MainTab tab = static_cast<MainTab>(t);
        if (!TabButton(tab)->IsEnabled())
            continue;
        ClickTab(TabButton(tab));
        ASSERT_EQ(m_window->GetSelectedTab(), tab);
        TestSupport::ProcessPendingEvents();
        const std::string name = std::string("left_column_") + kTabNames[t] + "_" + (GetParam().mx9 ? "mx9" : "mx7");
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(m_window->currentDataLeftPanel), name));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Column, ::testing::ValuesIn(TabsKit::kWindowSetups), TabsKit::WindowSetupName);

}  // namespace
