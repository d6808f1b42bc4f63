// The right column of the waveform tab in both layouts: the trend and
// spectrum graphs with their zoom bars and overlays, the curve check boxes,
// the SVM amplitude radios and the clear button; and the graphs' redraw,
// zoom kinds, drag zoom and spectrum scale dialog.
#include <cmath>

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/thread.h>

#include "core/MXSDK.h"
#include "core/Settings.h"
#include "graphs/FormChangeScale.h"
#include "graphs/PaintSub.h"
#include "graphs/SpectrumGeometry.h"
#include "graphs/WaveformGeometry.h"
#include "measurement/MeasurementSession.h"
#include "measurement/TabHost.h"
#include "tabs/GraphMenus.h"
#include "tabs/waveform/WaveformTab.h"
#include "widgets/ColorWindowControlPanel.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomMouseEvent.h"
#include "widgets/wxCustomRadioButtonExtended.h"
#include "widgets/wxCustomStaticText.h"

namespace Chroma {

namespace {

// Both layouts give their clear button this same ID, and the two curve IDs further down belong to
// the single-channel layout only.
constexpr int ID_WAVEFORM_CLEAR = 14003;
constexpr int ID_GRAPH_PANEL = 6012;
constexpr int ID_TREND_GRAPH = 14010;
constexpr int ID_SPECTRUM_GRAPH = 14011;
constexpr int ID_ORIGINAL_DATA_CHECK = 14006;
constexpr int ID_WEIGHTED_DATA_CHECK = 14005;
// The first of ten consecutive IDs, one for each channel check box: 14024 + 0 up to 14024 + 9 =
// 14033. A new ID in this tab must stay out of that run.
constexpr int ID_FIRST_CHANNEL_CHECK = 14024;
constexpr int ID_SVM_NORMALIZED_FFT = 14040;
constexpr int ID_SVM_WEIGHTED = 14041;
// Width of the images drawn while the column is being built, before layout has given the graphs a
// real size. The two heights below serve the same purpose, one for each layout.
constexpr int kFirstWidth = 750;
constexpr int kFirstHeightOldProbe = 250;
constexpr int kFirstHeightNewProbe = 180;
// Pixels taken off the free height in GetWaveformImageSize, on top of the measured window heights.
// Raising it makes both graphs shorter by half the change.
constexpr int kHeightReserve = 170;
// Index of the plain power spectrum in svmSpectrumAxisScales and waveformSpectrumSelections.
// Indexes 0 and 1 are the normalized FFT and weighted SVM views, so loops up to and including this
// value cover all three views.
constexpr int kPowerSpectrumView = 2;

// The lookup runs at each call, so a text is in the language active when its control is built.
// wxGetTranslation gives back the key itself when it finds no translation.
wxString Tr(const char* key) { return wxGetTranslation(key); }

// The order of the entries is a contract with SetZoomKind, which turns an entry's index into axes.
// The three-entry list matches the first three of the five, so one table serves both.
std::vector<wxString> ZoomItems(bool twoAxes)
{
    if (twoAxes)
        return {Tr("VRR_ZOOM_SELECTION_X_OPTION"), Tr("VRR_ZOOM_SELECTION_Y1_OPTION"),
                Tr("VRR_ZOOM_SELECTION_XY1_OPTION"), Tr("VRR_ZOOM_SELECTION_Y2_OPTION"),
                Tr("VRR_ZOOM_SELECTION_XY2_OPTION")};
    return {Tr("VRR_ZOOM_SELECTION_X_OPTION"), Tr("VRR_ZOOM_SELECTION_Y_OPTION"), Tr("VRR_ZOOM_SELECTION_XY_OPTION")};
}

// The zoom kind of a zoom choice's entry.
void SetZoomKind(SelectionBox& box, int index)
{
    // Each row is {kindX, kindY}. A kindX of 0 zooms X and 1 leaves it alone; a kindY of 0 zooms
    // the left axis, 1 the right axis and 2 neither. Entry 4, X with Y2, therefore gives {0, 1}.
    static const int kKinds[5][2] = {{0, 2}, {1, 0}, {0, 0}, {1, 1}, {0, 1}};
    if (index >= 0 && index < 5) {
        box.kindX = kKinds[index][0];
        box.kindY = kKinds[index][1];
    } else {
        // Any other index, such as wxNOT_FOUND from a choice with nothing selected, gives a box
        // that zooms no axis.
        box.kindX = 1;
        box.kindY = 2;
    }
}

// Half away from zero, to that many decimals.
double RoundTo(double value, int decimals)
{
    // For example, 1.23456 to 4 decimals becomes 12345.6, rounds to 12346 and comes back as
    // 1.2346.
    const double factor = std::pow(10.0, decimals);
    return std::round(value * factor) / factor;
}

// These four return the limits in force on an axis: the automatic pair while its isAuto flag is
// set, otherwise the custom pair. The spectrum drag turns pixels into values with them, so a
// second zoom starts from the range already zoomed to.
double ActiveMaxX(const AxisScale& s) { return s.isAutoX ? s.autoMaxX : s.customMaxX; }
double ActiveMinX(const AxisScale& s) { return s.isAutoX ? s.autoMinX : s.customMinX; }
double ActiveMaxY1(const AxisScale& s) { return s.isAutoY1 ? s.autoMaxY1 : s.customMaxY1; }
double ActiveMinY1(const AxisScale& s) { return s.isAutoY1 ? s.autoMinY1 : s.customMinY1; }

// Shows the image; the graph's width then follows its panel, its height
// the image.
void ShowImage(wxCustomGenericStaticBitmap* graph, const wxBitmap& image)
{
    // An image that could not be drawn leaves the previous one on screen instead of blanking the
    // graph.
    if (graph == nullptr || !image.IsOk())
        return;
    graph->SetBitmap(image);
    // A minimum width of 1 lets the panel shrink below the image's width, while wxEXPAND in the
    // sizer stretches the graph back to the panel. The height is fixed by the image, because the
    // graph has proportion 0 there.
    graph->SetMinSize(wxSize(1, image.GetHeight()));
    graph->Refresh();
}

// A plain coloured panel that acts as the legend next to a curve's check box. The parent window
// owns it, so callers need not keep the pointer.
wxPanel* Swatch(wxWindow* parent, const wxSize& size, const wxColour& colour)
{
    auto* swatch = new wxPanel(parent, wxID_ANY, wxDefaultPosition, size);
    // An empty panel has no content to give it a best size, so the sizer needs this minimum to
    // keep the swatch at its intended size.
    swatch->SetMinSize(size);
    swatch->SetBackgroundColour(colour);
    return swatch;
}

// The size passed in is a lower bound, not a fixed size: a longer translation widens the caption
// instead of being cut off. The new-probe layout relies on the resulting minimum width to line up
// its two rows.
wxCustomStaticText* Caption(wxWindow* parent, const char* key, const wxSize& size, const wxFont& font)
{
    auto* text = new wxCustomStaticText(parent, wxID_ANY, Tr(key), wxDefaultPosition, size, 0, "staticText");
    text->SetFont(font);
    // Text larger than the given size keeps its whole size; wxGTK's best
    // size is taken before the font, so the text is measured in it.
    const wxSize best = text->GetBestSize();
    const wxSize measured = text->GetTextExtent(text->GetLabel());
    // Width and height are each the largest of three candidates. With a given width of 120, a best
    // width of 90 and a measured width of 140, the caption gets 140.
    text->SetMinSize(wxSize(std::max({size.x, best.x, measured.x}), std::max({size.y, best.y, measured.y})));
    return text;
}

// The box itself shows no text: the visible caption is a separate control placed after the swatch,
// and the translated name is handed over as the last argument.
wxCustomCheckBox* CurveCheck(wxWindow* parent, int id, const char* nameKey)
{
    auto* box = new wxCustomCheckBox(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, Tr(nameKey));
    box->SetBackgroundColour(CustomColor::Black);
    box->SetFont(Fonts::font_default);
    return box;
}

}  // namespace

// Builds one bordered block: a zoom bar on top and the graph with its hidden overlay below. The
// trend flag picks the IDs and the handlers. The zoom bar gets no sizer here, so the caller must
// set one after adding what else belongs in the bar. The windows belong to their parents, and the
// returned struct only carries pointers.
WaveformTab::GraphFrame WaveformTab::MakeGraphFrame(wxPanel* host, int zoomId, const std::vector<wxString>& zoomItems,
                                                    bool trend, const wxBitmap& image, const wxBitmap& overlayImage)
{
    GraphFrame f;
    f.frame = new wxPanel(host, wxID_ANY);
    f.frame->SetBackgroundColour(wxColour(50, 50, 50));
    f.zoomBar = new wxPanel(f.frame, wxID_ANY);
    f.zoomBar->SetBackgroundColour(CustomColor::Black);
    f.panel = new wxPanel(f.frame, ID_GRAPH_PANEL, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    f.panel->SetBackgroundColour(CustomColor::Black);
    f.zoom = new wxChoice(f.zoomBar, zoomId, wxDefaultPosition, wxSize(160, 30));
    // Bound before the entries are added, yet the handler does not run during set-up, because
    // Append and SetSelection on a wxChoice send no events. That is why the callers set the
    // matching zoom kind themselves.
    f.zoom->Bind(wxEVT_CHOICE,
                 trend ? &WaveformTab::OnWaveformTrendZoomSelectionSelected
                       : &WaveformTab::OnWaveformSpectrumZoomSelectionSelected,
                 this);
    for (const wxString& item : zoomItems)
        f.zoom->Append(item);
    f.zoom->SetSelection(0);
    f.zoomLabel = Caption(f.zoomBar, "VRR_ZOOM_LABEL", wxSize(120, 20), Fonts::font_text_default);

    const int id = trend ? ID_TREND_GRAPH : ID_SPECTRUM_GRAPH;
    const wxString graphName = Tr(trend ? "NAME_WAVEFORM_GRAPH_WAVEFORM" : "NAME_WAVEFORM_GRAPH_POWER_SPECTRUM");
    f.graph =
        new wxCustomGenericStaticBitmap(f.panel, id, image, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, graphName);
    f.graph->SetAutoLayout(true);
    // The overlay shares the graph's parent and ID, so an ID alone does not tell the two apart;
    // handlers must compare the event object.
    f.overlay = new wxCustomGenericStaticBitmap(f.panel, id, overlayImage, wxDefaultPosition, wxDefaultSize,
                                                wxBORDER_NONE, Tr("NAME_WAVEFORM_GRAPH_WAVEFORM"));
    f.overlay->SetAutoLayout(true);
    f.overlay->SetBackgroundColour(wxColour(0, 0, 0, 0));
    // The graph paints the overlay's image and hands the overlay the
    // pointer events that the overlay's handlers take.
    f.overlay->Hide();
    wxCustomGenericStaticBitmap* graph = f.graph;
    wxCustomGenericStaticBitmap* overlay = f.overlay;
    // The handler does not skip the event, so the control's own painting does not run after it and
    // cannot cover the overlay. The captured pointers are siblings under one panel and are
    // destroyed along with it.
    f.graph->Bind(wxEVT_PAINT, [this, graph, overlay](wxPaintEvent&) { PaintGraphWithOverlay(graph, overlay); });
    f.graph->Bind(EVT_CUSTOM_MOUSE, [overlay](wxCustomMouseEvent& event) {
        // A copy is sent on, with the overlay as its source, so handlers that look at the event
        // object or the ID see the overlay and the graph's own event stays unchanged.
        wxCustomMouseEvent passed(event);
        passed.SetEventObject(overlay);
        passed.SetId(overlay->GetId());
        overlay->GetEventHandler()->ProcessEvent(passed);
    });
    // Right clicks go the same way, so a handler bound to the overlay gets them although the
    // overlay is never shown by this code.
    f.graph->Bind(wxEVT_RIGHT_UP, [overlay](wxMouseEvent& event) {
        wxMouseEvent passed(event);
        passed.SetEventObject(overlay);
        passed.SetId(overlay->GetId());
        overlay->GetEventHandler()->ProcessEvent(passed);
    });
    // Both graphs are bound, but OnGraphResize acts only on the active trend graph, whose width is
    // used for both images.
    f.graph->Bind(wxEVT_SIZE, &WaveformTab::OnGraphResize, this);
    f.graph->Bind(wxEVT_ENTER_WINDOW, &GraphMenus::OnGraphHover, &m_host.graphMenus());
    f.graph->Bind(wxEVT_LEAVE_WINDOW, &GraphMenus::OnGraphLeave, &m_host.graphMenus());
    if (trend)
        f.overlay->Bind(EVT_CUSTOM_MOUSE, &WaveformTab::OnWaveformTrendSelectionEvent, this);
    else
        f.overlay->Bind(EVT_CUSTOM_MOUSE, &WaveformTab::OnWaveformSpectrumSelectionEvent, this);

    auto* graphSizer = new wxBoxSizer(wxVERTICAL);
    // With proportion 0 the graph keeps the height of its image, and the stretch spacer below
    // takes whatever the panel has left.
    graphSizer->Add(f.graph, 0, wxEXPAND, 0);
    graphSizer->AddStretchSpacer(1);
    f.panel->SetSizer(graphSizer);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    // The 1 pixel borders leave the frame's grey background visible as a thin outline. The bar has
    // no bottom border and the panel no top one, so no line runs between them.
    frameSizer->Add(f.zoomBar, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 1);
    frameSizer->Add(f.panel, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 1);
    f.frame->SetSizer(frameSizer);
    return f;
}

void WaveformTab::PaintGraphWithOverlay(wxCustomGenericStaticBitmap* graph, wxCustomGenericStaticBitmap* overlay)
{
    // wxWidgets requires a wxPaintDC in every paint handler, even when there is nothing to draw;
    // without it some platforms keep sending paint events for the same area.
    wxPaintDC dc(graph);
    const wxBitmap image = graph->GetBitmap();
    if (image.IsOk())
        dc.DrawBitmap(image, 0, 0, false);
    const wxBitmap top = overlay->GetBitmap();
    // The last argument turns on transparency, so the graph shows through wherever the overlay's
    // image is empty. The graph image below is opaque and is drawn without it, and it has to come
    // first.
    if (top.IsOk())
        dc.DrawBitmap(top, 0, 0, true);
}

// Produces the four starting images at a fixed width and the given height. It reads the axis
// scales, so the caller must reset those first. The curves list is passed for both the plain and
// the weighted series, so each channel starts with both shown or both hidden.
WaveformTab::FirstImages WaveformTab::DrawFirstImages(int height, const std::vector<bool>& curves,
                                                      const SelectionBox& trendBox, const SelectionBox& spectrumBox)
{
    MX_SDK::WaveformData original, weighted;
    std::vector<double> times;
    // The series are copied inside Read and drawn afterwards, so the list is not held during the
    // drawing.
    m_host.session().WAVEFORMList.Read([&](auto&, auto& wave) {
        original = wave.raw;
        weighted = wave.weighted;
        times = wave.time;
    });
    FirstImages first;
    const int w = kFirstWidth, h = height;
    first.trend = TrendGraph::DrawWaveformTrend(
        static_cast<float>(m_host.session().conditions().WaveformSamplingFreq), w, h, original.data, weighted.data,
        BackColor::Waveform, waveformGraphAxisScale, curves, curves, times, original.circuit, original.conversionFlag,
        original.luminanceUnit, false, 1.0, WaveformTrend);
    first.trendOverlay = TrendGraph::DrawWaveformTrendZoomSelection(w, h, original.data, weighted.data,
                                                                    waveformGraphAxisScale, times, trendBox);
    // The first spectrum is only an empty grid, even if the list already holds results;
    // RedrawWaveformGraphs puts the measured spectrum in later.
    first.spectrum =
        spectrumGraph.Gridline(w, h, BackColor::Spectrum, m_host.session().conditions()._circuit, false, false);
    // The spectrum overlay needs a series and frequencies as arguments, and empty ones will do for
    // the rectangle.
    std::vector<double> none, noFrequencies;
    first.spectrumOverlay = SpectrumGraph::DrawZoomSelection(w, h, none, noFrequencies,
                                                             svmSpectrumAxisScales[kPowerSpectrumView], spectrumBox);
    return first;
}

// Builds the column for a probe with one curve pair. The order matters: the scales are reset, the
// images drawn from them, the controls created around those images, and only then are the sizers
// filled and attached to the host.
void WaveformTab::InitializeWaveformListTrendOldProbe(wxPanel* host)
{
    host->SetForegroundColour(*wxWHITE);
    waveformGraphAxisScale = AxisScale();
    // This layout uses only the power spectrum slot; ActiveSpectrumScale returns the same one for
    // it.
    svmSpectrumAxisScales[kPowerSpectrumView] = AxisScale();
    std::vector<bool> onlyY(5, false);
    // Series 1 is the Y channel, in the same channel order as the labels of the ten-box layout: X,
    // Y, Z, X low, Y low.
    onlyY[1] = true;
    const FirstImages first =
        DrawFirstImages(kFirstHeightOldProbe, onlyY, waveformTrendSelectionOldProbe, waveformSpectrumSelectionOldProbe);

    waveformClearButtonOldProbe = new wxCustomButton(host, ID_WAVEFORM_CLEAR, Tr("WAVEFORM_CLEAR_BUTTON"),
                                                     Tr("NAME_WAVEFORM_BTN_CLEAR"), *wxBLACK, wxSize(100, 44));
    waveformClearButtonOldProbe->SetSize(wxSize(110, 42));
    // The sizer goes by the minimum size, so SetSize alone would not hold once the host is laid
    // out.
    waveformClearButtonOldProbe->SetMinSize(wxSize(110, 42));
    GraphFrame trend = MakeGraphFrame(host, 14036, ZoomItems(false), true, first.trend, first.trendOverlay);
    waveformTrendPanelOldProbe = trend.panel;
    waveformTrendZoomChoiceOldProbe = trend.zoom;
    waveformTrendGraphOldProbe = trend.graph;
    waveformTrendZoomOverlayOldProbe = trend.overlay;
    // The choice starts on its first entry without sending an event, so the selection box is told
    // here that the drag zooms X only.
    SetZoomKind(waveformTrendSelectionOldProbe, 0);

    wxCustomStaticText* curveCaption = Caption(host, "WAVEFORM_CHECKBOX_LABEL", wxDefaultSize, Fonts::font_default);
    originalDataCheck = CurveCheck(host, ID_ORIGINAL_DATA_CHECK, "NAME_WAVEFORM_CHECK_ORIGINAL_DATA");
    weightedDataCheck = CurveCheck(host, ID_WEIGHTED_DATA_CHECK, "NAME_WAVEFORM_CHECK_WEIGHTED_DATA");
    originalDataCheckLabel = Caption(host, "WAVEFORM_ORIGINAL_DATA_CHECK", wxDefaultSize, Fonts::font_default);
    weightedDataCheckLabel = Caption(host, "WAVEFORM_WEIGHTED_DATA_CHECK", wxDefaultSize, Fonts::font_default);
    originalDataCheck->SetValue(true);
    weightedDataCheck->SetValue(true);
    originalDataCheck->Bind(wxEVT_CHECKBOX, &WaveformTab::check_DrawWaveformSelect_Click, this);
    weightedDataCheck->Bind(wxEVT_CHECKBOX, &WaveformTab::check_DrawWaveformSelect_Click, this);
    wxPanel* originalSwatch = Swatch(host, wxSize(20, 20), CustomGraphColor::White);
    wxPanel* weightedSwatch = Swatch(host, wxSize(20, 20), CustomGraphColor::DazzleRose);

    GraphFrame spectrum = MakeGraphFrame(host, 14038, ZoomItems(false), false, first.spectrum, first.spectrumOverlay);
    waveformSpectrumPanelOldProbe = spectrum.panel;
    waveformSpectrumZoomChoiceOldProbe = spectrum.zoom;
    waveformSpectrumGraphOldProbe = spectrum.graph;
    waveformSpectrumZoomOverlayOldProbe = spectrum.overlay;
    SetZoomKind(waveformSpectrumSelectionOldProbe, 0);
    wxCustomStaticText* spectrumTitle =
        Caption(host, "JEITA_DATA_POWER_GRAPH_LABEL", wxDefaultSize, Fonts::font_default);

    // The zoom bars are laid out here because MakeGraphFrame leaves them without a sizer. Both
    // bars are alike in this layout, so one loop does for the two.
    for (const GraphFrame* f : {&trend, &spectrum}) {
        auto* bar = new wxBoxSizer(wxHORIZONTAL);
        bar->Add(f->zoomLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, 10);
        bar->Add(10, 0);
        bar->Add(f->zoom, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 15);
        bar->Add(5, 0);
        f->zoomBar->SetSizer(bar);
    }
    auto* curveRow = new wxBoxSizer(wxHORIZONTAL);
    curveRow->Add(1, 0);
    curveRow->Add(curveCaption, 0, wxTOP, 20);
    curveRow->Add(13, 0);
    curveRow->Add(originalDataCheck, 0, wxTOP, 15);
    curveRow->Add(originalSwatch, 0, wxTOP, 17);
    curveRow->Add(10, 0);
    curveRow->Add(originalDataCheckLabel, 0, wxTOP, 22);
    curveRow->Add(10, 0);
    curveRow->Add(weightedDataCheck, 0, wxTOP, 15);
    curveRow->Add(weightedSwatch, 0, wxTOP, 17);
    curveRow->Add(10, 0);
    curveRow->Add(weightedDataCheckLabel, 0, wxTOP, 22);
    auto* topRow = new wxBoxSizer(wxHORIZONTAL);
    topRow->Add(curveRow, 0, wxTOP, 4);
    topRow->AddStretchSpacer(1);
    // The stretch spacer before it pushes the clear button to the right edge, however wide the
    // column becomes.
    topRow->Add(waveformClearButtonOldProbe, 0, 0, 0);

    // Kept in a member because RedrawWaveformGraphs lays it out again after a size change. The
    // host owns it from SetSizer on, so it must not be deleted separately.
    waveformRightSizerOldProbe = new wxBoxSizer(wxVERTICAL);
    waveformRightSizerOldProbe->Add(topRow, 0, wxEXPAND, 0);
    waveformRightSizerOldProbe->Add(0, 5);
    // The trend and spectrum frames both have proportion 1, so they share the height left over by
    // the fixed rows equally.
    waveformRightSizerOldProbe->Add(trend.frame, 1, wxEXPAND, 0);
    waveformRightSizerOldProbe->Add(0, 5);
    waveformRightSizerOldProbe->Add(spectrumTitle, 0, wxEXPAND, 0);
    waveformRightSizerOldProbe->Add(0, 5);
    waveformRightSizerOldProbe->Add(spectrum.frame, 1, wxEXPAND, 0);
    waveformRightSizerOldProbe->Layout();
    host->SetSizer(waveformRightSizerOldProbe);
    host->Layout();

    waveformClearButtonOldProbe->Bind(wxEVT_LEFT_UP, &WaveformTab::OnWaveformClear, this);
    waveformClearButtonOldProbe->Bind(wxEVT_MOUSEWHEEL, &TabHost::common_MouseWheel, &m_host);
}

// Builds the column for a probe with five channels: ten curve boxes in two rows, a trend with a
// second Y axis to zoom, and a spectrum bar that also holds the SVM radios. It follows the same
// order as the old-probe layout, scales first and sizers last.
void WaveformTab::InitializeWaveformListTrendNewProbe(wxPanel* host)
{
    host->SetForegroundColour(*wxWHITE);
    waveformGraphAxisScale = AxisScale();
    // Three spectrum scales are reset, one for each view the spectrum graph can show.
    for (int view = 0; view <= kPowerSpectrumView; ++view)
        svmSpectrumAxisScales[view] = AxisScale();
    const FirstImages first = DrawFirstImages(kFirstHeightNewProbe, std::vector<bool>(5, true),
                                              waveformTrendSelectionNewProbe, waveformSpectrumSelections[2]);
    GraphFrame trend = MakeGraphFrame(host, 14035, ZoomItems(true), true, first.trend, first.trendOverlay);
    waveformTrendPanelNewProbe = trend.panel;
    waveformTrendZoomChoiceNewProbe = trend.zoom;
    waveformTrendGraphNewProbe = trend.graph;
    waveformTrendZoomOverlayNewProbe = trend.overlay;
    SetZoomKind(waveformTrendSelectionNewProbe, 0);

    wxCustomStaticText* curveCaption = Caption(host, "WAVEFORM_CHECKBOX_LABEL", wxSize(120, 20), Fonts::font_default);
    wxCustomStaticText* originalTitle =
        Caption(host, "WAVEFORM_ORIGINAL_DATA_LABEL", wxSize(120, 22), Fonts::font_default);
    wxCustomStaticText* weightedTitle =
        Caption(host, "WAVEFORM_WEIGHTED_DATA_LABEL", wxSize(120, 22), Fonts::font_default);
    // Plain and weighted labels alternate, channel by channel. Label i belongs to check box i, so
    // entries 2 and 3 are the plain and weighted Y curves. Changing the order would put captions
    // next to the wrong boxes.
    static const char* const kLabels[10] = {
        "WAVEFORM_CHECKBOX_DATA_X_LABEL",     "WAVEFORM_CHECKBOX_WEIGHTED_DATA_X_LABEL",
        "WAVEFORM_CHECKBOX_DATA_Y_LABEL",     "WAVEFORM_CHECKBOX_WEIGHTED_DATA_Y_LABEL",
        "WAVEFORM_CHECKBOX_DATA_Z_LABEL",     "WAVEFORM_CHECKBOX_WEIGHTED_DATA_Z_LABEL",
        "WAVEFORM_CHECKBOX_DATA_X_LOW_LABEL", "WAVEFORM_CHECKBOX_WEIGHTED_DATA_X_LOW_LABEL",
        "WAVEFORM_CHECKBOX_DATA_Y_LOW_LABEL", "WAVEFORM_CHECKBOX_WEIGHTED_DATA_Y_LOW_LABEL"};
    // Cleared first so that building the column again does not leave pointers to earlier boxes at
    // the front, where the index arithmetic would find them.
    waveformChannelChecks.clear();
    waveformChannelCheckLabels.clear();
    for (int i = 0; i < 10; ++i) {
        waveformChannelChecks.push_back(
            CurveCheck(host, ID_FIRST_CHANNEL_CHECK + i,
                       i % 2 == 0 ? "NAME_WAVEFORM_CHECK_ORIGINAL_DATA" : "NAME_WAVEFORM_CHECK_WEIGHTED_DATA"));
        // Integer division makes this true for i = 2 and i = 3 only, so the plain and weighted Y
        // curves start checked and the other eight boxes start empty.
        waveformChannelChecks.back()->SetValue(i / 2 == 1);
    }
    for (int i = 0; i < 10; ++i)
        waveformChannelCheckLabels.push_back(Caption(host, kLabels[i], wxDefaultSize, Fonts::font_default));

    auto* originalRow = new wxBoxSizer(wxHORIZONTAL);
    originalRow->Add(curveCaption, 0, wxTOP, 20);
    originalRow->Add(10, 0);
    originalRow->Add(originalTitle, 0, wxTOP, 20);
    originalRow->Add(5, 0);
    auto* weightedRow = new wxBoxSizer(wxHORIZONTAL);
    // A blank as wide as the caption in the row above. It uses the caption's measured minimum, so
    // the two rows still start their titles at the same place when a translation is longer than
    // 120 pixels.
    weightedRow->Add(curveCaption->GetMinSize().x, 0);
    weightedRow->Add(10, 0);
    weightedRow->Add(weightedTitle, 0, wxTOP, 20);
    weightedRow->Add(5, 0);
    for (size_t channel = 0; channel < 5; ++channel) {
        for (size_t kind = 0; kind < 2; ++kind) {
            // Channel and kind give the position in the flat list: channel 3 with kind 1 is 2 * 3
            // + 1 = 7, the weighted X low box. ChannelOriginalCheck and ChannelWeightedCheck use
            // the same formula, so all three must change together.
            const size_t i = 2 * channel + kind;
            wxPanel* swatch = Swatch(host, wxSize(14, 14),
                                     kind == 0 ? ConstData::waveformDataGraphColor[channel]
                                               : ConstData::waveformFilterDataGraphColor[channel]);
            waveformChannelChecks[i]->Bind(wxEVT_CHECKBOX, &WaveformTab::check_DrawWaveformSelect_Click, this);
            wxBoxSizer* row = kind == 0 ? originalRow : weightedRow;
            row->Add(waveformChannelChecks[i], 0, wxTOP, 15);
            row->Add(swatch, 0, wxTOP, 20);
            row->Add(5, 0);
            row->Add(waveformChannelCheckLabels[i], 0, wxTOP, 22);
            row->Add(30, 0);
        }
    }
    waveformClearButtonNewProbe = new wxCustomButton(host, ID_WAVEFORM_CLEAR, Tr("WAVEFORM_CLEAR_BUTTON"),
                                                     Tr("NAME_WAVEFORM_BTN_CLEAR"), *wxBLACK, wxSize(100, 44));

    GraphFrame spectrum = MakeGraphFrame(host, 14037, ZoomItems(false), false, first.spectrum, first.spectrumOverlay);
    waveformSpectrumPanelNewProbe = spectrum.panel;
    waveformSpectrumZoomChoiceNewProbe = spectrum.zoom;
    waveformSpectrumGraphNewProbe = spectrum.graph;
    waveformSpectrumZoomOverlayNewProbe = spectrum.overlay;
    // One zoom choice serves all three spectrum views, so each view's selection box gets the same
    // kind.
    for (int view = 0; view <= kPowerSpectrumView; ++view)
        SetZoomKind(waveformSpectrumSelections[view], 0);
    // The SVM controls are children of the spectrum's zoom bar, not of the host, because a sizer
    // may only place children of the window it is set on.
    wxCustomStaticText* svmCaption =
        Caption(spectrum.zoomBar, "WAVEFORM_SVM_AMPLITUDE_LABEL", wxSize(120, 25), Fonts::font_text_default);
    svmNormalizedFftRadio = new wxCustomRadioButtonExtended(spectrum.zoomBar, ID_SVM_NORMALIZED_FFT,
                                                            Tr("WAVEFORM_SVM_NORMALIZED_FFT_LABEL"), wxEmptyString,
                                                            wxDefaultPosition, wxDefaultSize, wxEmptyString);
    svmWeightedRadio = new wxCustomRadioButtonExtended(
        spectrum.zoomBar, ID_SVM_WEIGHTED, Tr("WAVEFORM_SVM_WEIGHTED_LABEL"), Tr("WAVEFORM_SVM_WEIGHTED_LABEL_POW"),
        wxDefaultPosition, wxDefaultSize, wxEmptyString);
    for (wxCustomRadioButtonExtended* radio : {svmNormalizedFftRadio, svmWeightedRadio}) {
        radio->SetBackgroundColour(CustomColor::Black);
        radio->SetForegroundColour(*wxWHITE);
        radio->Bind(wxEVT_RADIOBUTTON, &WaveformTab::radio_Waveform_SVMSpectrumCheckedChanged, this);
    }
    // The link is made in both directions, since each radio is handed only the other one as a
    // member of its group.
    svmNormalizedFftRadio->AddToGroup(svmWeightedRadio);
    svmWeightedRadio->AddToGroup(svmNormalizedFftRadio);
    svmNormalizedFftRadio->SetValue(true);
    powerSpectrumLabelNewProbe = Caption(host, "JEITA_DATA_POWER_GRAPH_LABEL", wxDefaultSize, Fonts::font_default);

    {
        auto* bar = new wxBoxSizer(wxHORIZONTAL);
        bar->Add(trend.zoomLabel, 0, wxEXPAND | wxLEFT | wxTOP, 10);
        bar->Add(10, 0);
        bar->Add(trend.zoom, 0, wxEXPAND | wxTOP, 5);
        bar->Add(5, 0);
        trend.zoomBar->SetSizer(bar);
    }
    svmAmplitudeSizer = new wxBoxSizer(wxHORIZONTAL);
    // This row gets its own sizer so that its caption and both radios can be shown or hidden with
    // a single call.
    svmAmplitudeSizer->Add(svmCaption, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 3);
    svmAmplitudeSizer->Add(svmNormalizedFftRadio, 0, 0, 0);
    svmAmplitudeSizer->Add(20, 0);
    svmAmplitudeSizer->Add(svmWeightedRadio, 0, 0, 0);
    {
        auto* bar = new wxBoxSizer(wxHORIZONTAL);
        bar->Add(spectrum.zoomLabel, 0, wxLEFT | wxTOP, 10);
        bar->Add(10, 0);
        bar->Add(spectrum.zoom, 0, wxTOP, 5);
        bar->Add(50, 0);
        bar->Add(svmAmplitudeSizer, 0, wxTOP, 10);
        spectrum.zoomBar->SetSizer(bar);
    }
    auto* curveBlock = new wxBoxSizer(wxVERTICAL);
    curveBlock->Add(0, 12);
    curveBlock->Add(originalRow, 0, 0, 0);
    curveBlock->Add(10, 6);
    curveBlock->Add(weightedRow, 0, 0, 0);
    auto* topRow = new wxBoxSizer(wxHORIZONTAL);
    topRow->Add(curveBlock, 0, 0, 0);
    topRow->AddStretchSpacer(1);
    topRow->Add(waveformClearButtonNewProbe, 0, 0, 0);
    // ShowItems affects only what the sizer already holds, so it has to come after the adds. The
    // SVM row is therefore hidden until it is switched on for an SVM filter result.
    svmAmplitudeSizer->ShowItems(false);

    waveformRightSizerNewProbe = new wxBoxSizer(wxVERTICAL);
    waveformRightSizerNewProbe->Add(topRow, 0, wxEXPAND, 0);
    waveformRightSizerNewProbe->Add(trend.frame, 1, wxEXPAND, 0);
    waveformRightSizerNewProbe->Add(0, 5);
    waveformRightSizerNewProbe->Add(powerSpectrumLabelNewProbe, 0, wxEXPAND, 0);
    waveformRightSizerNewProbe->Add(0, 5);
    waveformRightSizerNewProbe->Add(spectrum.frame, 1, wxEXPAND, 0);
    waveformRightSizerNewProbe->Layout();
    host->SetSizer(waveformRightSizerNewProbe);
    host->Layout();

    waveformClearButtonNewProbe->Bind(wxEVT_LEFT_UP, &WaveformTab::OnWaveformClear, this);
    waveformClearButtonNewProbe->Bind(wxEVT_MOUSEWHEEL, &TabHost::common_MouseWheel, &m_host);
}

// Series 0 to 4 map to the even entries of the check box list, so series 1 gives entry 2. The
// result is null when the series is out of range or the ten boxes have not been built, so callers
// must test it.
wxCustomCheckBox* WaveformTab::ChannelOriginalCheck(size_t series) const
{
    return 2 * series < waveformChannelChecks.size() ? waveformChannelChecks[2 * series] : nullptr;
}

// The weighted box follows the plain one, so series 1 gives entry 3. The same null rule applies.
wxCustomCheckBox* WaveformTab::ChannelWeightedCheck(size_t series) const
{
    return 2 * series + 1 < waveformChannelChecks.size() ? waveformChannelChecks[2 * series + 1] : nullptr;
}

// Refills the new-probe trend's zoom choice to suit the selected circuit and keeps the user's
// entry where it still exists. It changes nothing for the old probe or before the choice has been
// built.
void WaveformTab::UpdateWaveformTrendZoomCmb()
{
    wxChoice* choice = waveformTrendZoomChoiceNewProbe;
    if (!Settings::IsMX9ADevice || choice == nullptr)
        return;
    // Read before Clear, which drops the selection along with the entries.
    int index = choice->GetSelection();
    choice->Clear();
    // Only the XYZ circuit draws a second axis.
    const bool twoAxes = m_host.session().conditions()._circuit == 0;
    for (const wxString& item : ZoomItems(twoAxes))
        choice->Append(item);
    // Going from five entries to three, a selected index of 3 or 4 no longer exists and falls back
    // to 0, the X zoom. Indexes 0 to 2 mean the same axes in both lists and are kept.
    if (!twoAxes && (index < 0 || index >= static_cast<int>(choice->GetCount())))
        index = 0;
    choice->SetSelection(index);
    // The drag zooms what the choice shows.
    SetZoomKind(waveformTrendSelectionNewProbe, choice->GetSelection());
}

// The two layouts keep separate members, and the device flag decides which set is live. This and
// the following Active methods are the one place for that choice, so drawing, overlay and drag all
// work on the same graph.
wxCustomGenericStaticBitmap* WaveformTab::ActiveTrendGraph() const
{
    return Settings::IsMX9ADevice ? waveformTrendGraphNewProbe : waveformTrendGraphOldProbe;
}

wxCustomGenericStaticBitmap* WaveformTab::ActiveSpectrumGraph() const
{
    return Settings::IsMX9ADevice ? waveformSpectrumGraphNewProbe : waveformSpectrumGraphOldProbe;
}

wxCustomGenericStaticBitmap* WaveformTab::ActiveTrendOverlay() const
{
    return Settings::IsMX9ADevice ? waveformTrendZoomOverlayNewProbe : waveformTrendZoomOverlayOldProbe;
}

wxCustomGenericStaticBitmap* WaveformTab::ActiveSpectrumOverlay() const
{
    return Settings::IsMX9ADevice ? waveformSpectrumZoomOverlayNewProbe : waveformSpectrumZoomOverlayOldProbe;
}

SelectionBox& WaveformTab::ActiveTrendSelection()
{
    return Settings::IsMX9ADevice ? waveformTrendSelectionNewProbe : waveformTrendSelectionOldProbe;
}

SelectionBox& WaveformTab::ActiveSpectrumSelection()
{
    // Each new-probe spectrum view has a selection box of its own, so the amplitude index must
    // stay between 0 and 2. The code here sets it to 0, 1 or kPowerSpectrumView.
    return Settings::IsMX9ADevice ? waveformSpectrumSelections[waveformSVMSpectrumAmplitude]
                                  : waveformSpectrumSelectionOldProbe;
}

AxisScale& WaveformTab::ActiveSpectrumScale()
{
    // The old probe has no separate scale and shares the power spectrum slot, while its selection
    // box is a separate member.
    return svmSpectrumAxisScales[Settings::IsMX9ADevice ? waveformSVMSpectrumAmplitude : kPowerSpectrumView];
}

// Circuit 1 is the flicker circuit, and any other value is drawn as XYZ. The old probe has a
// single kind of graph, whatever the circuit.
WaveformGraphType WaveformTab::TrendGraphKind(int circuit) const
{
    if (!Settings::IsMX9ADevice)
        return WaveformTrend;
    return circuit == 1 ? WaveformTrendFlicker : WaveformTrendXYZ;
}

bool WaveformTab::HasWaveformResult() { return !m_host.session().WAVEFORMList.Empty(); }

// Gives the size for one graph image: the width of the graph passed in, and half of the main
// panel's height that the surrounding controls leave. The height is not taken from the graph
// itself, since that follows the image already shown and could not grow or shrink with the window.
wxSize WaveformTab::GetWaveformImageSize(wxCustomGenericStaticBitmap* graph) const
{
    // A window that does not exist counts as 0 pixels high, so the sum also works for controls
    // that have not been built.
    auto height = [](wxWindow* window) { return window != nullptr ? window->GetSize().GetHeight() : 0; };
    wxChoice* zoom = Settings::IsMX9ADevice ? waveformTrendZoomChoiceNewProbe : waveformTrendZoomChoiceOldProbe;
    // For example, a main panel of 1000 with a choice of 30, a tab panel of 40, a button panel of
    // 60, a colour control of 80 and a label of 20 leaves 1000 - 230 - 170 = 600, so each graph
    // gets 300. In a small window the result can fall to zero or below, which the drawing methods
    // test for.
    const int free = height(m_host.MainPanel()) - height(zoom) - height(m_host.TabPanel()) -
                     height(m_host.MeasureButtonPanel()) - height(m_host.ColorWindowControl()) -
                     height(powerSpectrumLabelNewProbe) - kHeightReserve;
    return wxSize(graph != nullptr ? graph->GetSize().GetWidth() : 0, free / 2);
}

// The size used for both the trend and the spectrum image. Its width comes from the trend graph,
// so the two plots stay equally wide.
wxSize WaveformTab::WaveformDrawSize() const
{
    const wxSize size = GetWaveformImageSize(ActiveTrendGraph());
    return wxSize(size.GetWidth(), size.GetHeight() - graphHeightMargin);
}

void WaveformTab::OnGraphResize(wxSizeEvent& event)
{
    // Skipped first, so that the normal size handling still runs even when the method returns
    // early.
    event.Skip();
    if (event.GetEventObject() != ActiveTrendGraph() || m_host.ViewSwitching())
        return;
    // Drawn after the layout that resized the graph has ended; the trend is
    // drawn whole when the size came with the switch to this tab.
    const bool switching = m_host.IsSwitchingToWaveformTab();
    CallAfter([this, switching] { RedrawWaveformGraphs(switching); });
}

// Redraws the images of both graphs and then their overlays. The trend is drawn only when forced
// or when the size has changed, whereas the spectrum is drawn on each call with a usable size.
// Callers that change the trend's scale must pass true, as the size alone would not show the
// change.
void WaveformTab::RedrawWaveformGraphs(bool forceTrend)
{
    wxCustomGenericStaticBitmap* trendGraph = ActiveTrendGraph();
    wxCustomGenericStaticBitmap* spectrum = ActiveSpectrumGraph();
    if (trendGraph == nullptr || spectrum == nullptr)
        return;
    const wxSize size = WaveformDrawSize();
    const int w = size.GetWidth(), h = size.GetHeight();
    // Compared with the size stored at the end of the last call. The layout below can raise
    // another size event, and if that one brings the same size it causes no further layout, which
    // ends the cycle.
    const bool resized = h != waveformGraphHeight || w != waveformGraphWidth;
    if (w > 0 && h > 0) {
        MeasurementSession& s = m_host.session();
        // The drawing happens inside Update, so the series and the frequencies cannot be replaced
        // halfway through an image.
        s.WAVEFORMList.Update([&](auto& waveforms, auto& wave) {
            if (forceTrend || resized) {
                // Chooses the spectrum view from the device, the selected filter and the radios.
                // It has to be settled before the overlays are redrawn, since ActiveSpectrumScale
                // and ActiveSpectrumSelection use it as their index. If neither radio is set, the
                // previous view stays.
                if (!Settings::IsMX9ADevice ||
                    !MX_SDK::MXSDK::IsWaveformSVM(m_host.session().conditions().WaveformFilterSelected))
                    waveformSVMSpectrumAmplitude = kPowerSpectrumView;
                else if (svmNormalizedFftRadio != nullptr && svmNormalizedFftRadio->GetValue())
                    waveformSVMSpectrumAmplitude = 0;
                else if (svmWeightedRadio != nullptr && svmWeightedRadio->GetValue())
                    waveformSVMSpectrumAmplitude = 1;
                const wxBitmap image = TrendGraph::DrawWaveformTrend(
                    static_cast<float>(m_host.JeitaFrequencyResolution()), w, h, wave.raw.data, wave.weighted.data,
                    BackColor::Waveform, waveformGraphAxisScale, waveformShowUnweighted, waveformShowWeighted,
                    wave.time, wave.raw.circuit, wave.raw.conversionFlag, wave.raw.luminanceUnit, false, 1.0,
                    TrendGraphKind(wave.raw.circuit));
                ShowImage(trendGraph, image);
                _waveform_last_graph = image;
            }
            // Without a result there is only a grid, of the SVM kind when an SVM filter is
            // selected. With results, the newest one at the back of the list is drawn.
            if (waveforms.empty()) {
                if (MX_SDK::MXSDK::IsWaveformSVM(m_host.session().conditions().WaveformFilterSelected))
                    ShowImage(spectrum, spectrumGraph.GridlineSVM(w, h, BackColor::Spectrum));
                else
                    ShowImage(spectrum, spectrumGraph.Gridline(w, h, BackColor::Spectrum,
                                                               m_host.session().conditions()._waveform_last_circuit,
                                                               false, !Settings::IsMX9ADevice));
            } else {
                ShowImage(spectrum, m_host.DrawWaveformSpectrum(waveforms.back(), wave.spectrumFrequencies, size));
            }
        });
    }
    if (resized) {
        // Stored even if the size was not usable and nothing was drawn. The next usable size then
        // differs from it, so the trend is drawn at that point.
        waveformGraphHeight = h;
        waveformGraphWidth = w;
        if (wxBoxSizer* right = Settings::IsMX9ADevice ? waveformRightSizerNewProbe : waveformRightSizerOldProbe)
            right->Layout();
    }
    // Called after the Update above has returned, because each overlay method takes the list for
    // itself. They run last so that the rectangles match the new scales and size.
    RedrawWaveformTrendZoom();
    RedrawWaveformSpectrumZoom();
}

// Copies the newest trend data into members and draws the trend from those copies, so the list is
// held only for the copying and not for the drawing. The spectrum and the overlays are left as
// they are.
void WaveformTab::TrendGraphCopyThenSet_WAVEFORM()
{
    waveformOriginalCopy.clear();
    waveformWeightedCopy.clear();
    waveformTimeCopy.clear();
    int circuit = 1, sensor = 1, unit = 1;
    {
        MeasurementSession& s = m_host.session();
        s.WAVEFORMList.Read([&](auto&, auto& wave) {
            circuit = wave.raw.circuit;
            sensor = wave.raw.conversionFlag;
            unit = wave.raw.luminanceUnit;
            for (int key = 0; key < 5; ++key) {
                // A lookup with find does not add missing channels to the measured data. Channels
                // without data get an empty series in the copies, so keys 0 to 4 all exist there.
                const auto original = wave.raw.data.find(key);
                const auto weighted = wave.weighted.data.find(key);
                waveformOriginalCopy[key] = original != wave.raw.data.end() ? original->second : std::vector<double>();
                waveformWeightedCopy[key] =
                    weighted != wave.weighted.data.end() ? weighted->second : std::vector<double>();
            }
            waveformTimeCopy = wave.time;
        });
    }
    wxCustomGenericStaticBitmap* graph = ActiveTrendGraph();
    const wxSize size = WaveformDrawSize();
    if (graph == nullptr || size.GetWidth() <= 0 || size.GetHeight() <= 0)
        return;
    const wxBitmap image = TrendGraph::DrawWaveformTrend(
        static_cast<float>(m_host.JeitaFrequencyResolution()), size.GetWidth(), size.GetHeight(), waveformOriginalCopy,
        waveformWeightedCopy, BackColor::Waveform, waveformGraphAxisScale, waveformShowUnweighted, waveformShowWeighted,
        waveformTimeCopy, circuit, sensor, unit, false, 1.0, TrendGraphKind(circuit));
    ShowImage(graph, image);
    _waveform_last_graph = image;
}

// Draws the selection rectangle into the overlay's bitmap without touching the graph image, which
// keeps a redraw during a drag cheaper than a whole graph.
void WaveformTab::RedrawWaveformTrendZoom()
{
    wxCustomGenericStaticBitmap* graph = ActiveTrendGraph();
    wxCustomGenericStaticBitmap* overlay = ActiveTrendOverlay();
    const wxSize size = WaveformDrawSize();
    if (graph == nullptr || overlay == nullptr || size.GetWidth() <= 0 || size.GetHeight() <= 0)
        return;
    {
        MeasurementSession& s = m_host.session();
        s.WAVEFORMList.Update([&](auto&, auto& wave) {
            overlay->SetBitmap(TrendGraph::DrawWaveformTrendZoomSelection(
                size.GetWidth(), size.GetHeight(), wave.raw.data, wave.weighted.data, waveformGraphAxisScale, wave.time,
                ActiveTrendSelection()));
        });
    }
    // The graph is refreshed, not the overlay, because the overlay is hidden and its bitmap
    // appears only through the graph's paint handler.
    graph->Refresh();
}

void WaveformTab::RedrawWaveformSpectrumZoom()
{
    wxCustomGenericStaticBitmap* graph = ActiveSpectrumGraph();
    wxCustomGenericStaticBitmap* overlay = ActiveSpectrumOverlay();
    const wxSize size = WaveformDrawSize();
    if (graph == nullptr || overlay == nullptr || size.GetWidth() <= 0 || size.GetHeight() <= 0)
        return;
    {
        // The overlay reads no series; the lock keeps the frequencies still.
        MeasurementSession& s = m_host.session();
        s.WAVEFORMList.Update([&](auto&, auto& wave) {
            std::vector<double> none;
            overlay->SetBitmap(SpectrumGraph::DrawZoomSelection(size.GetWidth(), size.GetHeight(), none,
                                                                wave.spectrumFrequencies, ActiveSpectrumScale(),
                                                                ActiveSpectrumSelection()));
        });
    }
    graph->Refresh();
}

void WaveformTab::OnWaveformTrendZoomSelectionSelected(wxCommandEvent& event)
{
    auto* choice = dynamic_cast<wxChoice*>(event.GetEventObject());
    // If the event does not come from a wxChoice, the index is wxNOT_FOUND and the box ends up
    // zooming no axis.
    SetZoomKind(ActiveTrendSelection(), choice != nullptr ? choice->GetSelection() : wxNOT_FOUND);
}

void WaveformTab::OnWaveformSpectrumZoomSelectionSelected(wxCommandEvent& event)
{
    auto* choice = dynamic_cast<wxChoice*>(event.GetEventObject());
    const int index = choice != nullptr ? choice->GetSelection() : wxNOT_FOUND;
    if (Settings::IsMX9ADevice) {
        // Set for all three views, so switching the SVM amplitude later keeps the axes that the
        // one visible choice shows.
        for (int view = 0; view <= kPowerSpectrumView; ++view)
            SetZoomKind(waveformSpectrumSelections[view], index);
    } else {
        SetZoomKind(waveformSpectrumSelectionOldProbe, index);
    }
}

// Handles the second half of a drag event, after the caller has put the current range into the
// box. It returns true only on a release with a range to zoom to, and the caller then applies the
// zoom. While the button is held it just keeps the rectangle up to date.
bool WaveformTab::FollowDrag(wxCustomMouseEvent& event, SelectionBox& box, int& dragCount, int decimals,
                             void (WaveformTab::*redrawOverlay)())
{
    if (!event.isMouseUp()) {
        // The overlay follows every second move.
        if (dragCount % 2 == 0) {
            (this->*redrawOverlay)();
            dragCount = 0;
        }
        ++dragCount;
        return false;
    }
    box.isShown = false;
    dragCount = 0;
    // Rounded before the comparison below, so two ends that differ only beyond the kept decimals
    // count as an empty range. With 4 decimals, 1.23451 and 1.23454 both become 1.2345.
    box.startX = RoundTo(box.startX, decimals);
    box.endX = RoundTo(box.endX, decimals);
    box.startY = RoundTo(box.startY, decimals);
    box.endY = RoundTo(box.endY, decimals);
    // Only the axes taking part in the zoom are tested. A box that zooms X alone may have equal Y
    // ends, and the other way round. An empty range would otherwise give an axis whose maximum
    // equals its minimum.
    if ((box.kindX == 0 && box.startX == box.endX) || (box.kindY != 2 && box.startY == box.endY)) {
        // An empty range keeps the scale; only the rectangle goes.
        (this->*redrawOverlay)();
        return false;
    }
    return true;
}

// Runs at the start of every selection event, not just the first of a drag. It returns false when
// there is no rectangle or no result to zoom, and the caller must then stop before converting
// pixels.
bool WaveformTab::StartDrag(wxCustomMouseEvent& event, SelectionBox& box, void (WaveformTab::*redrawOverlay)())
{
    const wxRect r = event.getSelectionBox();
    if (r.width == 0 || r.height == 0 || !HasWaveformResult()) {
        // A release without a rectangle leaves none behind.
        if (event.isMouseUp() && box.isShown) {
            box.isShown = false;
            (this->*redrawOverlay)();
        }
        return false;
    }
    box.isShown = true;
    return true;
}

namespace {

// Zooms the axes the box takes part in to its range.
void ApplyZoom(AxisScale& scale, const SelectionBox& box)
{
    // The range goes into both the automatic and the custom pair, so the two agree until the
    // automatic limits are set again. Clearing the isAuto flag makes the custom pair the one in
    // force.
    if (box.kindX == 0) {
        scale.isAutoX = false;
        scale.customMaxX = scale.autoMaxX = box.endX;
        scale.customMinX = scale.autoMinX = box.startX;
    }
    if (box.kindY == 0) {
        scale.isAutoY1 = false;
        scale.customMaxY1 = scale.autoMaxY1 = box.endY;
        scale.customMinY1 = scale.autoMinY1 = box.startY;
    } else if (box.kindY == 1) {
        scale.isAutoY2 = false;
        scale.customMaxY2 = scale.autoMaxY2 = box.endY;
        scale.customMinY2 = scale.autoMinY2 = box.startY;
    }
}

}  // namespace

// Turns the dragged rectangle into axis values on the trend, shows it during the drag and zooms on
// release. The steps are StartDrag to filter, conversion into the box, FollowDrag to decide, then
// ApplyZoom and a forced redraw.
void WaveformTab::OnWaveformTrendSelectionEvent(wxCustomMouseEvent& event)
{
    SelectionBox& box = ActiveTrendSelection();
    if (!StartDrag(event, box, &WaveformTab::RedrawWaveformTrendZoom))
        return;
    const wxRect r = event.getSelectionBox();
    const wxSize image = ActiveTrendGraph()->GetBitmap().GetSize();
    AxisScale& scale = waveformGraphAxisScale;
    // The conversions below are not passed a plot area, so the renderer's must be set first. It is
    // taken from the bitmap's size, as the pixels have to match the image the user sees.
    waveformTrendRenderer.PixelRect = WaveformGeometry::PlotRect(image.GetWidth(), image.GetHeight(), WaveformTrend);
    std::vector<double> times;
    // A copy, so the list is free again before the overlay redraw takes it.
    m_host.session().WAVEFORMList.Read([&](auto&, auto& wave) { times = wave.time; });
    box.startX = waveformTrendRenderer.VRRPixelToXValue(scale, times, r.x, false);
    // The rectangle's last pixel is its start plus its width minus 1: from 100 with a width of 50
    // the range ends at pixel 149.
    box.endX = waveformTrendRenderer.VRRPixelToXValue(scale, times, r.x + r.width - 1, false);
    if (box.kindY == 0) {
        // Pixel rows count downwards while values grow upwards, so the bottom edge gives the lower
        // end and the top edge the upper one.
        box.startY = waveformTrendRenderer.VRRPixelToY1Value(scale, r.y + r.height - 1);
        box.endY = waveformTrendRenderer.VRRPixelToY1Value(scale, r.y);
    } else if (box.kindY == 1) {
        box.startY = waveformTrendRenderer.VRRPixelToY2Value(scale, r.y + r.height - 1);
        box.endY = waveformTrendRenderer.VRRPixelToY2Value(scale, r.y);
    }
    if (!FollowDrag(event, box, trendDragCount, 4, &WaveformTab::RedrawWaveformTrendZoom))
        return;
    ApplyZoom(scale, box);
    // Forced, because a zoom leaves the size unchanged and the trend would otherwise not be
    // redrawn. The overlay redraw at its end also removes the rectangle, which FollowDrag has
    // already marked as hidden.
    RedrawWaveformGraphs(true);
}

// Follows the same steps as the trend's drag, but on the scale and the selection box of the
// spectrum view currently shown.
void WaveformTab::OnWaveformSpectrumSelectionEvent(wxCustomMouseEvent& event)
{
    SelectionBox& box = ActiveSpectrumSelection();
    if (!StartDrag(event, box, &WaveformTab::RedrawWaveformSpectrumZoom))
        return;
    const wxRect r = event.getSelectionBox();
    const wxSize image = ActiveSpectrumGraph()->GetBitmap().GetSize();
    AxisScale& scale = ActiveSpectrumScale();
    Rect plot = SpectrumGeometry::PlotRect(image.GetWidth(), image.GetHeight(), true);
    // Maps a column to its place within the plot area and then to a value between the limits in
    // force. The scale is held by reference and changes only in ApplyZoom, after the last
    // conversion.
    auto xAt = [&](int px) {
        return WaveformGeometry::PixelToValue(ActiveMaxX(scale), ActiveMinX(scale), PaintSub::PixelToRealX(plot, px));
    };
    auto yAt = [&](int py) {
        return WaveformGeometry::PixelToValue(ActiveMaxY1(scale), ActiveMinY1(scale), PaintSub::PixelToRealY(plot, py));
    };
    box.startX = xAt(r.x);
    box.endX = xAt(r.x + r.width - 1);
    // Only the left axis zooms on a spectrum.
    if (box.kindY == 0) {
        box.startY = yAt(r.y + r.height - 1);
        box.endY = yAt(r.y);
    }
    // Spectrum ranges keep 6 decimals where the trend keeps 4, so a narrower range still counts as
    // a zoom here.
    if (!FollowDrag(event, box, spectrumDragCount, 6, &WaveformTab::RedrawWaveformSpectrumZoom))
        return;
    ApplyZoom(scale, box);
    RedrawWaveformGraphs(true);
}

// Switches between the two SVM spectrum views, redraws, and shows the newest result's figures
// again for the chosen view.
void WaveformTab::radio_Waveform_SVMSpectrumCheckedChanged(wxCommandEvent&)
{
    int view = kPowerSpectrumView;
    if (svmNormalizedFftRadio != nullptr && svmNormalizedFftRadio->GetValue())
        view = 0;
    else if (svmWeightedRadio != nullptr && svmWeightedRadio->GetValue())
        view = 1;
    if (view != kPowerSpectrumView) {
        // Both SVM views keep one frequency axis.
        const AxisScale& other = svmSpectrumAxisScales[1 - view];
        AxisScale& shown = svmSpectrumAxisScales[view];
        shown.isAutoX = other.isAutoX;
        shown.customMaxX = other.customMaxX;
        shown.customMinX = other.customMinX;
    }
    // Set before the redraw, since the overlay finds its scale and selection box through it. The
    // redraw is not forced, so the trend is left alone unless the size has changed.
    waveformSVMSpectrumAmplitude = view;
    RedrawWaveformGraphs(false);
    MX_SDK::Waveform_MeasureData newest;
    // The newest result is copied out, and the display call comes after Read has returned. With an
    // empty list the callback returns false and the figures stay as they are.
    if (!m_host.session().WAVEFORMList.Read([&](auto& waveforms, auto&) {
            if (waveforms.empty())
                return false;
            newest = waveforms.back();
            return true;
        }))
        return;
    DataDisplay_WVFM_NewProbe(newest);
}

// Lets the user set the scale of the spectrum shown, then redraws that spectrum and its overlay.
// It does nothing without a result, and a dialog that returns false leaves the graph as it was.
void WaveformTab::DoChangeScaleSpectrumGraph()
{
    int filter = 0;
    if (!m_host.session().WAVEFORMList.Read([&](auto& waveforms, auto&) {
            if (waveforms.empty())
                return false;
            // The filter comes from the newest result and not from the current conditions, so the
            // dialog fits the spectrum that was measured even if another filter has been selected
            // since.
            filter = waveforms.back().weightingFilter;
            return true;
        }))
        return;
    const bool svm = Settings::IsMX9ADevice && MX_SDK::MXSDK::IsWaveformSVM(filter);
    // The dialog edits the active scale through the reference. It runs between the two accesses to
    // the list, so the list is not held while the user is deciding.
    if (!m_host.graphMenus().RunScaleDialog(ActiveSpectrumScale(), svm ? SVMSpectrum : FlickerSpectrum,
                                            MeasurementCircuit_Flicker))
        return;
    wxCustomGenericStaticBitmap* spectrum = ActiveSpectrumGraph();
    const wxSize size = WaveformDrawSize();
    if (spectrum == nullptr || size.GetWidth() <= 0 || size.GetHeight() <= 0)
        return;
    m_host.session().WAVEFORMList.Update([&](auto& waveforms, auto& wave) {
        // Tested again because the list was released while the dialog was open and may have been
        // emptied in the meantime; back() on an empty list is undefined.
        if (!waveforms.empty())
            ShowImage(spectrum, m_host.DrawWaveformSpectrum(waveforms.back(), wave.spectrumFrequencies, size));
    });
    RedrawWaveformSpectrumZoom();
}

}  // namespace Chroma
