// The JEITA/VESA tab's right-hand area: the view and command buttons, the
// list, the trend graph and, during a continuous run, the large spectrum;
// and the drawing of every graph of the tab.
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "core/Settings.h"
#include "graphs/WaveformGraphType.h"
#include "measurement/MeasurementSession.h"
#include "measurement/TabHost.h"
#include "tabs/GraphMenus.h"
#include "tabs/jeita/JeitaTab.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxListDataButton.h"

namespace Chroma {

namespace {

// Shows as a thin frame, since the sizers leave a border of one pixel around each graph.
const wxColour kAreaBackground(50, 50, 50);
// The size of the first picture only, drawn before the panels have been laid out. The minimum size
// is an eighth of it, 100 by 31, so the window can be made much smaller than the picture.
constexpr int kFirstTrendWidth = 800, kFirstTrendHeight = 250;
// Likewise for the large spectrum, whose minimum is a quarter of this size: 100 by 50.
constexpr int kFirstSpectrumWidth = 400, kFirstSpectrumHeight = 200;
// The left column's small graphs: their captions and panels.
constexpr size_t kFirstGraphItem = 2, kLastGraphItem = 5;

}  // namespace

// ---- Building -------------------------------------------------------------------

bool JeitaTab::InitializeJEITAListTrend(wxPanel* panel)
{
    // Stacks four panels in one column: the buttons, the list, the trend graph and the large
    // spectrum. The views differ only in which of them are shown, as a box sizer gives hidden
    // windows no room.
    panel->SetForegroundColour(*wxWHITE);
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Kept because each change of view must lay this column out again after showing or hiding
    // panels.
    jeitaListTrendSizer = column;

    jeitaViewSwitchPanel = new wxPanel(panel, ID_VIEW_SWITCH_PANEL);
    InitializeJeitaViewSwitch(jeitaViewSwitchPanel);
    column->Add(jeitaViewSwitchPanel, 0, wxEXPAND);

    jeitaListPanel = new wxPanel(panel, ID_LIST_PANEL);
    InitializeJeitaList(jeitaListPanel);
    column->Add(jeitaListPanel, 1, wxEXPAND);

    jeitaGraphPanel = new wxPanel(panel, wxID_ANY);
    jeitaGraphPanel->SetBackgroundColour(kAreaBackground);
    jeitaTrendBitmap = new wxCustomGenericStaticBitmap(
        jeitaGraphPanel, ID_TREND_BITMAP,
        jeitaTrendGraph.Gridline(kFirstTrendWidth, kFirstTrendHeight, 0, 5, 0, BackColor::Trend2), wxDefaultPosition,
        wxDefaultSize, wxBORDER_NONE, "graph");
    // The graph follows its panel, never the size of its first picture.
    jeitaTrendBitmap->SetMinSize(wxSize(kFirstTrendWidth / 8, kFirstTrendHeight / 8));
    m_host.graphMenus().BindGraph(jeitaTrendBitmap);
    auto* graphBorder = new wxBoxSizer(wxVERTICAL);
    graphBorder->Add(jeitaTrendBitmap, 1, wxEXPAND | wxALL, 1);
    jeitaGraphPanel->SetSizer(graphBorder);
    // The list and the graph have the same proportion, so together they share the height evenly,
    // and either one fills the area when the other is hidden.
    column->Add(jeitaGraphPanel, 1, wxEXPAND);

    jeitaSpectrumPanel = new wxPanel(panel, wxID_ANY);
    jeitaSpectrumPanel->SetBackgroundColour(kAreaBackground);
    auto* captionPanel = new wxPanel(jeitaSpectrumPanel, wxID_ANY);
    captionPanel->SetBackgroundColour(*wxBLACK);
    captionPanel->SetForegroundColour(*wxWHITE);
    auto* caption = new wxCustomStaticText(captionPanel, 12013, wxGetTranslation("JEITA_DATA_POWER_GRAPH_LABEL"),
                                           wxDefaultPosition, wxDefaultSize, 0, "label");
    caption->SetFont(Fonts::font_labels2);
    auto* captionRow = new wxBoxSizer(wxHORIZONTAL);
    captionRow->Add(m_host.CreateBar(captionPanel, caption), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    captionRow->Add(caption, 0, wxALIGN_CENTER_VERTICAL);
    captionPanel->SetSizer(captionRow);
    jeitaSpectrumBitmap = new wxCustomGenericStaticBitmap(
        jeitaSpectrumPanel, ID_POWER_BITMAP,
        spectrumGraph.Gridline(kFirstSpectrumWidth, kFirstSpectrumHeight, BackColor::Spectrum,
                               m_host.session().conditions()._circuit, true, true),
        wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "graph");
    m_host.graphMenus().BindGraph(jeitaSpectrumBitmap);
    jeitaSpectrumBitmap->SetMinSize(wxSize(kFirstSpectrumWidth / 4, kFirstSpectrumHeight / 4));
    auto* spectrumColumn = new wxBoxSizer(wxVERTICAL);
    spectrumColumn->Add(captionPanel, 0, wxEXPAND);
    spectrumColumn->Add(jeitaSpectrumBitmap, 1, wxEXPAND | wxALL, 1);
    jeitaSpectrumPanel->SetSizer(spectrumColumn);
    column->Add(jeitaSpectrumPanel, 1, wxEXPAND);

    panel->SetSizer(column);
    // Hidden until toSpectrumGraphView shows it for a continuous run; what is left matches the
    // list and trend view selected at the start.
    jeitaSpectrumPanel->Hide();
    return true;
}

bool JeitaTab::InitializeJeitaViewSwitch(wxPanel* panel)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Makes one view button and adds it to the row. All of them share one click handler, which
    // tells them apart by id.
    auto view = [&](int id, const char* key, int position) {
        auto* button = new wxListDataButton(panel, id, wxGetTranslation(key), position, *wxBLACK, wxSize(124, 46));
        row->Add(button, 0, wxLEFT, 10);
        button->Bind(wxEVT_LEFT_DOWN, &JeitaTab::Btn_JeitaDsp_Click, this);
        button->Bind(wxEVT_MOUSEWHEEL, &TabHost::common_MouseWheel, &m_host);
        return button;
    };
    jeitaListTrendButton = view(ID_LIST_TREND_BUTTON, "JEITA_MEASUREMENT_LIST_TREND_TAB", 0);
    jeitaListButton = view(ID_LIST_BUTTON, "JEITA_MEASUREMENT_LIST_TAB", 1);
    jeitaTrendButton = view(ID_TREND_BUTTON, "JEITA_MEASUREMENT_TREND_TAB", 2);
    // The stretching space takes up the spare width, which keeps the save and clear buttons at the
    // right edge.
    row->AddStretchSpacer(1);
    jeitaSaveButton = new wxCustomButton(panel, ID_SAVE_BUTTON, wxGetTranslation("JEITA_MEASUREMENT_SAVE_BUTTON"),
                                         "save", *wxBLACK, wxSize(100, 44));
    row->Add(jeitaSaveButton, 0, wxRIGHT, 10);
    row->Add(10, 0);
    jeitaClearButton = new wxCustomButton(panel, ID_CLEAR_BUTTON, wxGetTranslation("JEITA_MEASUREMENT_CLEAR_BUTTON"),
                                          "clear", *wxBLACK, wxSize(100, 44));
    row->Add(jeitaClearButton, 0, wxRIGHT, 10);
    jeitaSaveButton->Bind(wxEVT_LEFT_UP, &JeitaTab::OnJeitaSaveClick, this);
    jeitaClearButton->Bind(wxEVT_LEFT_UP, &JeitaTab::OnJeitaListClear, this);
    jeitaSaveButton->Bind(wxEVT_MOUSEWHEEL, &TabHost::common_MouseWheel, &m_host);
    jeitaClearButton->Bind(wxEVT_MOUSEWHEEL, &TabHost::common_MouseWheel, &m_host);
    // The buttons' selected states are the only record of the current view, so one must be
    // selected from the start. This one agrees with the panels as they are built.
    jeitaListTrendButton->selected(true);
    panel->SetSizer(row);
    return true;
}

// ---- Views ------------------------------------------------------------------------

void JeitaTab::Btn_JeitaDsp_Click(wxMouseEvent& event)
{
    // An id that belongs to none of the three buttons gives null, and the click is then ignored.
    wxListDataButton* pressed = event.GetId() == ID_LIST_TREND_BUTTON ? jeitaListTrendButton
                                : event.GetId() == ID_LIST_BUTTON     ? jeitaListButton
                                : event.GetId() == ID_TREND_BUTTON    ? jeitaTrendButton
                                                                      : nullptr;
    if (pressed == nullptr)
        return;
    // Pressing the button of the current view only moves the focus, which spares a new layout and
    // redraw.
    if (!pressed->isSelected()) {
        // Leaves exactly one button selected. This must happen before JEITADsp_Select, which reads
        // the view from the buttons.
        for (wxListDataButton* button : {jeitaListTrendButton, jeitaListButton, jeitaTrendButton})
            button->selected(button == pressed);
        JEITADsp_Select();
    }
    pressed->SetFocus();
}

// Two of the three views hold the trend, the combined one and the trend alone, so it is enough to
// ask whether the plain list is not selected.
bool JeitaTab::IsTrendShown() const { return !jeitaListButton->isSelected(); }

// Brings the panels in line with the selected button. The outer sizer is laid out first to give
// the panels their sizes, then each panel lays out its content, and only then is the bitmap's size
// read for drawing.
void JeitaTab::JEITADsp_Select()
{
    // Raised for the whole switch and lowered on the last line. A return added in between would
    // leave it set.
    m_host.ViewSwitching() = true;
    const bool trend = IsTrendShown();
    jeitaListPanel->Show(!jeitaTrendButton->isSelected());
    jeitaGraphPanel->Show(trend);
    jeitaListTrendSizer->Layout();
    // The panels' own layout now, so that the graph is drawn at its new size.
    jeitaListPanel->Layout();
    jeitaGraphPanel->Layout();
    jeitaListPanel->Update();
    jeitaDataGrid->Refresh();
    jeitaGraphPanel->Refresh();
    jeitaDataGrid->SetFocus();
    if (trend) {
        jeitaTrendBitmap->Refresh();
        const wxSize size = jeitaTrendBitmap->GetSize();
        // Without a size there is nothing to draw on, so the empty frame is skipped.
        if (size.x > 0 && size.y > 0) {
            // An empty frame at the new size replaces the picture made for the old one before the
            // curves are drawn.
            jeitaTrendBitmap->SetBitmap(jeitaTrendGraph.Gridline(size.x, size.y, 0, 4, 1, BackColor::Trend3));
            jeitaTrendBitmap->Refresh();
        }
        // Draws the spectrum, the waveform and the grid as well as the trend. In the plain list
        // view none of this is done.
        RedrawJeitaGraphs();
    }
    m_host.ViewSwitching() = false;
}

// Gives the whole area to the large spectrum and hides the left column's small graphs. Both
// layouts run before the size is read, otherwise the frame would be drawn at the size the bitmap
// had before.
void JeitaTab::toSpectrumGraphView()
{
    jeitaListPanel->Hide();
    jeitaGraphPanel->Hide();
    jeitaSpectrumPanel->Show();
    jeitaListTrendSizer->Layout();
    jeitaSpectrumPanel->Layout();
    const wxSize size = jeitaSpectrumBitmap->GetSize();
    if (size.x > 0 && size.y > 0)
        jeitaSpectrumBitmap->SetBitmap(spectrumGraph.Gridline(size.x, size.y, BackColor::Spectrum,
                                                              m_host.session().conditions()._circuit, true, true));
    jeitaSpectrumBitmap->Refresh();
    // Items are addressed by their position in the left column's sizer, 2 to 5 here. Adding or
    // removing an item before them shifts the range, and toJeitaNormalView uses the same one.
    for (size_t item = kFirstGraphItem; item <= kLastGraphItem; ++item)
        m_leftColumn->Show(item, false);
    m_leftColumn->Layout();
}

// Undoes toSpectrumGraphView. Both panels are shown first whatever the view, and JEITADsp_Select
// at the end hides the one the selected button does not want.
void JeitaTab::toJeitaNormalView()
{
    jeitaListPanel->Show();
    jeitaGraphPanel->Show();
    jeitaSpectrumPanel->Hide();
    jeitaListTrendSizer->Layout();
    for (size_t item = kFirstGraphItem; item <= kLastGraphItem; ++item)
        m_leftColumn->Show(item, true);
    m_leftColumn->Layout();
    JEITADsp_Select();
}

// ---- Graphs -----------------------------------------------------------------------------

void JeitaTab::RedrawJeitaGraphs()
{
    // Draws every graph from the shared session. Each part takes what it needs inside a Read call
    // and sets its bitmap after that call has returned.
    MeasurementSession& session = m_host.session();

    // 1. The trend; during an interval run from a copy, drawn outside the lock.
    if (session.IntervalFlg) {
        // The list may change between this count and the copy. Should it have become shorter,
        // TrendGraphCopyThenSet_JEITA refuses the count and the picture stays as it is.
        long count = 0;
        count = static_cast<long>(session.JEITAList.Size());
        TrendGraphCopyThenSet_JEITA(count);
    } else {
        // Read before the lock is taken, so no window is asked for anything while the list is
        // held.
        const wxSize size = jeitaTrendBitmap->GetSize();
        // Shown outside the lock: the new bitmap's size event redraws.
        const wxBitmap trend = session.JEITAList.Read(
            [&](auto& jeitas, auto&) { return jeitaTrendGraph.Draw(size.x, size.y, jeitas, BackColor::Trend3); });
        jeitaTrendBitmap->SetBitmap(trend);
    }
    jeitaTrendBitmap->Refresh();

    // 2. The spectrum of the newest result, copied under the lock.
    bool hasNewest = false;
    // Only the spectrum is copied, not the whole result, and the drawing then works without the
    // lock.
    std::vector<double> newest;
    session.JEITAList.Read([&](auto& jeitas, auto&) {
        if (!jeitas.empty()) {
            hasNewest = true;
            newest = jeitas.back().getSpectrum();
        }
    });
    // With no result the small spectrum becomes an empty frame, and during a continuous run the
    // large one does too, as that is the one on view.
    if (!hasNewest) {
        const wxSize power = jeitaPowerBitmap->GetSize();
        jeitaPowerBitmap->SetBitmap(spectrumGraph.Gridline(power.x, power.y, nullptr, BackColor::Spectrum,
                                                           m_host.session().conditions()._jeita_last_circuit, true,
                                                           true));
        if (session.ContinueFlg) {
            const wxSize large = jeitaSpectrumBitmap->GetSize();
            jeitaSpectrumBitmap->SetBitmap(spectrumGraph.Gridline(
                large.x, large.y, BackColor::Spectrum, m_host.session().conditions()._jeita_last_circuit, true, true));
        }
    } else {
        // A continuous run shows the large spectrum and hides the small graphs, so the newest
        // result goes to whichever of the two is in use.
        wxCustomGenericStaticBitmap* target = session.ContinueFlg ? jeitaSpectrumBitmap : jeitaPowerBitmap;
        const wxSize size = target->GetSize();
        AxisScale automatic;
        // Uses the circuit of the last run, not the one set now: the result was measured with that
        // one, and the setting may have changed since.
        target->SetBitmap(spectrumGraph.Draw(size.x, size.y, newest, m_host.JeitaSpectrumFrequencies(),
                                             BackColor::Spectrum, m_host.session().conditions()._jeita_last_circuit,
                                             true, automatic, 1.0, true, true));
    }
    jeitaPowerBitmap->Refresh();
    jeitaSpectrumBitmap->Refresh();

    // 3. The waveform over the measuring time.
    const wxBitmap wave = session.jeitaSamples.Read([&](auto& jeita) {
        // In mode 1 on an MX9A device a measureTime of 2 gives 0.5. A time of 0 or less takes the
        // general resolution, so there is no division by zero.
        const double frequency =
            Settings::IsMX9ADevice && m_host.session().conditions().JEITAModeSelected == 1 && jeita.measureTime > 0
                ? 1.0 / jeita.measureTime
                : m_host.JeitaFrequencyResolution();
        std::vector<double> samples;
        // Looked up with find, because the index operator would insert an empty series into the
        // shared samples.
        const auto series = jeita.series.data.find(MX_SDK::kLuminanceSeries);
        if (series != jeita.series.data.end())
            samples = series->second;
        // Stored samples are drawn with the circuit and unit they were measured in. With none, the
        // empty graph takes the current settings.
        const bool stored = !samples.empty();
        const int circuit = stored ? jeita.series.circuit : m_host.session().conditions()._circuit;
        const int unit = stored ? jeita.series.luminanceUnit : m_host.GetLuminanceUnit();
        const wxSize size = jeitaWaveBitmap->GetSize();
        return TrendGraph::Draw(static_cast<float>(frequency), size.x, size.y, samples, BackColor::Waveform,
                                jeitaWaveScale, circuit, unit, WaveformSeries);
    });
    // Set after Read has returned, so any size event the new bitmap raises is handled without the
    // samples being held.
    jeitaWaveBitmap->SetBitmap(wave);
    jeitaWaveBitmap->Refresh();

    // 4. The grid.
    jeitaDataGrid->Update();
    jeitaDataGrid->Refresh();
}

// Copies the first count results into jeitaTrendCopy inside Read and draws from that copy, so the
// worker can add results while the graph is drawn.
void JeitaTab::TrendGraphCopyThenSet_JEITA(long count)
{
    const wxSize size = jeitaTrendBitmap->GetSize();
    const bool held = m_host.session().JEITAList.Read([&](const auto& jeitas, const auto&) {
        // Asking for 5 when the list holds 3 returns false, and both the earlier copy and its
        // picture are kept. A count of 0 passes and draws an empty trend.
        if (count < 0 || jeitas.size() < static_cast<size_t>(count))
            return false;
        jeitaTrendCopy.assign(jeitas.begin(), jeitas.begin() + count);
        return true;
    });
    if (!held)
        return;
    jeitaTrendBitmap->SetBitmap(jeitaTrendGraph.Draw(size.x, size.y, jeitaTrendCopy, BackColor::Trend3));
    jeitaTrendBitmap->Refresh();
}

// The size to draw the next image at. UpdateJEITATabContinuousUI reads it, draws, and hands the
// image to SetJeitaSpectrumImage, without needing to know the control.
wxSize JeitaTab::JeitaSpectrumImageSize() const { return jeitaSpectrumBitmap->GetSize(); }

void JeitaTab::SetJeitaSpectrumImage(const wxBitmap& image)
{
    jeitaSpectrumBitmap->SetBitmap(image);
    jeitaSpectrumBitmap->Refresh();
}

wxSize JeitaTab::JeitaWaveformImageSize() const { return jeitaWaveBitmap->GetSize(); }

// The counterpart for the waveform: the image is expected at the size JeitaWaveformImageSize
// gives.
void JeitaTab::SetJeitaWaveformImage(const wxBitmap& image)
{
    jeitaWaveBitmap->SetBitmap(image);
    jeitaWaveBitmap->Refresh();
}

}  // namespace Chroma
