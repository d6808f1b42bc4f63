/*
 * Builds the context menus of the graphs, carries out their commands and redraws graphs after a
 * resize. BindGraph hooks a control; a right click looks up the menu by the control's window id
 * and pops it up over the graph, and the chosen command then finds that graph again through the
 * menu's invoking window. Image commands redraw the graph off screen from the session's data at
 * the wanted size and background, and hand the picture to the clipboard or the save dialog. Scale
 * commands edit an AxisScale in a modal dialog and redraw once it is accepted. The menus must have
 * been made before a click can show one, since a null menu is skipped.
 */
#include "tabs/GraphMenus.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <wx/image.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include "core/ConfigEnums.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "core/WaveformData.h"
#include "export/DataManager.h"
#include "graphs/FormChangeScale.h"
#include "graphs/SetupCromaChart.h"
#include "graphs/SpectrumGraph.h"
#include "graphs/TrendGraph.h"
#include "graphs/WaveformGraphType.h"
#include "measurement/MeasurementSession.h"
#include "measurement/TabHost.h"
#include "tabs/colour/ColourTab.h"
#include "tabs/fma/FmaTab.h"
#include "tabs/jeita/JeitaTab.h"
#include "tabs/vrr/VrrTab.h"
#include "tabs/waveform/WaveformExport.h"
#include "tabs/waveform/WaveformTab.h"
#include "widgets/GuiStyle.h"
#include "widgets/Seams.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxDataTabButton.h"

namespace Chroma {

namespace {

// wxGetTranslation gives back the key itself when the loaded catalogue lacks it, so a missing
// entry shows up as its raw key. Menu texts are fetched while a menu is built, so a change of
// language needs the Make functions to run again.
wxString Tr(const char* key) { return wxGetTranslation(key); }

// Sets the three flags and leaves the stored limits alone, so a later switch back to a manual
// scale still finds the numbers entered before.
void SetAutomatic(AxisScale& scale)
{
    scale.isAutoX = true;
    scale.isAutoY1 = true;
    scale.isAutoY2 = true;
}

// The copy and save entries every graph menu ends with.
void AppendImageEntries(wxMenu& menu)
{
    // The sub-menus are created with plain new because AppendSubMenu hands them to the parent
    // menu, which deletes them. Nothing here may delete them as well.
    auto* clipboard = new wxMenu;
    clipboard->Append(GraphMenus::ID_CLIPBOARD_BLACK, Tr("GRAPH_CONTEXT_BLACK"));
    clipboard->Append(GraphMenus::ID_CLIPBOARD_WHITE, Tr("GRAPH_CONTEXT_WHITE"));
    auto* file = new wxMenu;
    for (const bool white : {false, true}) {
        auto* sizes = new wxMenu;
        // The four size entries take consecutive ids from this one on, in the order 50, 100, 150,
        // 200 percent. OnSelectGraphContextMenu computes the factor back from the distance to the
        // first id, so the ids, the order of the keys and that formula have to change together.
        const int first = white ? GraphMenus::ID_FILE_WHITE_50 : GraphMenus::ID_FILE_BLACK_50;
        const char* keys[] = {"GRAPH_CONTEXT_50_PERCENT", "GRAPH_CONTEXT_100_PERCENT", "GRAPH_CONTEXT_150_PERCENT",
                              "GRAPH_CONTEXT_200_PERCENT"};
        for (int i = 0; i < 4; ++i)
            sizes->Append(first + i, Tr(keys[i]));
        file->AppendSubMenu(sizes, Tr(white ? "GRAPH_CONTEXT_WHITE" : "GRAPH_CONTEXT_BLACK"));
    }
    menu.AppendSubMenu(clipboard, Tr("GRAPH_CONTEXT_CLIPBOARD"));
    menu.AppendSubMenu(file, Tr("GRAPH_CONTEXT_FILE"));
}

// The scale-dialog kind of a colour display mode; -1 for a mode without.
int ColourScaleKind(int mode)
{
    // The -1 makes DoChangeScaleTrendGraph return without opening a dialog, so a new display mode
    // has no scale dialog until it gets a case here.
    switch (mode) {
        case DisplayMode_XYZ:
            return ColorTrendXYZ;
        case DisplayMode_LvXY:
            return ColorTrendXyLv;
        case DisplayMode_UV:
            return ColorTrendUv;
        case DisplayMode_TcpDuv:
            return ColorTrendDuvT;
        case DisplayMode_DominantWavelength:
            return ColorTrendLdPe;
        default:
            return -1;
    }
}

// Window ids of the graph controls. They choose the menu, the drawing routine and the default file
// name, so a control created with another id gets no menu and an empty bitmap. OnGraphHover
// compares with 14010 and 25007 as plain numbers, which must stay equal to kWaveformTrend and
// kVrrGraph.
constexpr int kColourTrend = 11016, kJeitaSpectrum = 12007, kJeitaWaveform = 12008, kJeitaTrend = 12009,
              kFmaTrend = 13010, kWaveformTrend = 14010, kWaveformSpectrum = 14011, kVrrGraph = 25007;

}  // namespace

GraphMenus::GraphMenus(TabHost& host) : m_host(host) {}

// Defaulted here, where wx/menu.h has made wxMenu a complete type, as deleting the owned menus
// requires.
GraphMenus::~GraphMenus() = default;

// ---- Menus ---------------------------------------------------------------------

void GraphMenus::MakeContextMenuChromaGraph()
{
    // Assigning a new menu deletes the previous one together with its sub-menus, so this can be
    // called again to rebuild the texts.
    chromaGraphMenu = std::make_unique<wxMenu>();
    auto* clipboard = new wxMenu;
    clipboard->Append(ID_CLIPBOARD_BLACK, Tr("GRAPH_CONTEXT_BLACK"));
    clipboard->Append(ID_CLIPBOARD_WHITE, Tr("GRAPH_CONTEXT_WHITE"));
    auto* file = new wxMenu;
    // The chart has one file entry per background and no choice of size; its handler passes a
    // fixed factor of 1.0.
    file->Append(ID_CHART_FILE_BLACK, Tr("GRAPH_CONTEXT_BLACK"));
    file->Append(ID_CHART_FILE_WHITE, Tr("GRAPH_CONTEXT_WHITE"));
    chromaGraphMenu->AppendSubMenu(clipboard, Tr("GRAPH_CONTEXT_CLIPBOARD"));
    chromaGraphMenu->AppendSubMenu(file, Tr("GRAPH_CONTEXT_FILE"));
    // The chart needs a handler of its own because its clipboard entries carry the same ids as
    // those of the other graphs, but must copy the chart instead of looking for an invoking graph.
    chromaGraphMenu->Bind(wxEVT_MENU, &GraphMenus::OnSelectChromaContextMenu, this);
}

void GraphMenus::MakeContextMenuColorGraph()
{
    colorGraphMenu = std::make_unique<wxMenu>();
    // The scale entry has the general id, not one per graph: DoChangeScaleTrendGraph decides from
    // the selected tab which scale is edited.
    colorGraphMenu->Append(ID_CHANGE_SCALE, Tr("GRAPH_CONTEXT_CHANGE_SCALE"));
    AppendImageEntries(*colorGraphMenu);
    colorGraphMenu->Bind(wxEVT_MENU, &GraphMenus::OnSelectGraphContextMenu, this);
}

void GraphMenus::MakeContextMenuGraph()
{
    graphMenu = std::make_unique<wxMenu>();
    AppendImageEntries(*graphMenu);
    graphMenu->Bind(wxEVT_MENU, &GraphMenus::OnSelectGraphContextMenu, this);
}

// The four ids passed in are what tells the waveform, spectrum and VRR menus apart, since they all
// share one command handler. The image entries keep common ids, because their target is found
// through the invoking window instead.
void GraphMenus::MakeWaveformStyleMenu(GraphContextMenus& menus, int defaultScaleId, int changeScaleId, int copyDataId,
                                       int saveDataId)
{
    const char* sizes[] = {"GRAPH_CONTEXT_50_PERCENT", "GRAPH_CONTEXT_100_PERCENT", "GRAPH_CONTEXT_150_PERCENT",
                           "GRAPH_CONTEXT_200_PERCENT"};
    // Replacing main also deletes the sub-menus of an earlier build, so the raw pointers in menus
    // are stale until they are assigned anew below. They never own anything: once appended, each
    // sub-menu belongs to its parent.
    menus.main = std::make_unique<wxMenu>();
    menus.blackScale = new wxMenu;
    menus.whiteScale = new wxMenu;
    for (int i = 0; i < 4; ++i) {
        menus.blackScale->Append(ID_FILE_BLACK_50 + i, Tr(sizes[i]));
        menus.whiteScale->Append(ID_FILE_WHITE_50 + i, Tr(sizes[i]));
    }
    menus.clipboard = new wxMenu;
    menus.clipboard->Append(copyDataId, Tr("GRAPH_CONTEXT_EXCEL"));
    menus.clipboard->Append(ID_CLIPBOARD_BLACK, Tr("GRAPH_CONTEXT_BLACK"));
    menus.clipboard->Append(ID_CLIPBOARD_WHITE, Tr("GRAPH_CONTEXT_WHITE"));
    menus.file = new wxMenu;
    menus.file->Append(saveDataId, Tr("GRAPH_CONTEXT_CSV"));
    menus.file->AppendSubMenu(menus.blackScale, Tr("GRAPH_CONTEXT_BLACK"));
    menus.file->AppendSubMenu(menus.whiteScale, Tr("GRAPH_CONTEXT_WHITE"));
    menus.main->Append(defaultScaleId, Tr("GRAPH_CONTEXT_DEFAULT_SCALE"));
    menus.main->Append(changeScaleId, Tr("GRAPH_CONTEXT_CHANGE_SCALE"));
    menus.main->AppendSubMenu(menus.clipboard, Tr("GRAPH_CONTEXT_CLIPBOARD"));
    menus.main->AppendSubMenu(menus.file, Tr("GRAPH_CONTEXT_FILE"));
    // A sub-menu's command reaches its parents' handlers too: bound on the
    // main menu, every command arrives once.
    menus.main->Bind(wxEVT_MENU, &GraphMenus::OnSelectGraphContextMenu, this);
}

void GraphMenus::PopupChromaMenu(wxWindow* chart)
{
    if (chromaGraphMenu != nullptr && chart != nullptr)
        PopupWithoutHoverText(chart, {chart}, *chromaGraphMenu);
}

// Takes the hover texts off the given windows, shows the menu and puts the texts back. The tipped
// windows may include null, and may name the same window twice: the second entry then reads an
// already removed, empty text, which is not restored, so the first entry's text survives.
void GraphMenus::PopupWithoutHoverText(wxWindow* over, std::initializer_list<wxWindow*> tipped, wxMenu& menu)
{
    // The toolkit takes a shown hover text down with the window's text.
    std::vector<std::pair<wxWindow*, wxString>> texts;
    for (wxWindow* window : tipped) {
        if (window == nullptr)
            continue;
        texts.emplace_back(window, window->GetToolTipText());
        window->UnsetToolTip();
    }
    // OnGraphHover reads this flag: an enter event that arrives while the menu is up would
    // otherwise set a new hover text over it.
    m_menuOpen = true;
    Seams::PopupMenu(over, menu);
    m_menuOpen = false;
    for (const auto& [window, text] : texts)
        if (!text.empty())
            window->SetToolTip(text);
}

void GraphMenus::OnSelectChromaContextMenu(wxCommandEvent& event)
{
    switch (event.GetId()) {
        case ID_CLIPBOARD_BLACK:
            SendTo_Clipboard_2(BackColor::Chroma);
            break;
        case ID_CLIPBOARD_WHITE:
            SendTo_Clipboard_2(BackColor::Rev_Chroma);
            break;
        case ID_CHART_FILE_BLACK:
            SendTo_File_2(BackColor::Chroma, 1.0);
            break;
        case ID_CHART_FILE_WHITE:
            SendTo_File_2(BackColor::Rev_Chroma, 1.0);
            break;
        default:
            // An id that is not handled here goes on to other handlers, and the early return
            // spares the redraw, as the chart's bitmap was not touched.
            event.Skip();
            return;
    }
    // The screen's chart never keeps the export background.
    m_host.colourTab().ReDraw_Chroma(m_host.ChromaChartSetup(), true);
}

void GraphMenus::OnSelectGraphContextMenu(wxCommandEvent& event)
{
    // The image ids are decoded by range. With ID_FILE_WHITE_50 + 2 the factor is 0.5 * (2 + 1) =
    // 1.5, the 150 percent entry. The JEITA case of ID_DEFAULT_SCALE_WAVEFORM has to stand before
    // the general one, which would otherwise take the command and reset the waveform tab's scale.
    // Ids that match nothing are skipped on to other handlers.
    const int id = event.GetId();
    if (id == ID_CLIPBOARD_BLACK || id == ID_CLIPBOARD_WHITE)
        SendTo_Clipboard_3(id == ID_CLIPBOARD_WHITE);
    else if (id >= ID_FILE_BLACK_50 && id < ID_FILE_BLACK_50 + 4)
        SendTo_File_3(false, 0.5 * (id - ID_FILE_BLACK_50 + 1));
    else if (id >= ID_FILE_WHITE_50 && id < ID_FILE_WHITE_50 + 4)
        SendTo_File_3(true, 0.5 * (id - ID_FILE_WHITE_50 + 1));
    else if (id == ID_CHANGE_SCALE)
        DoChangeScaleTrendGraph();
    else if (id == ID_CHANGE_SCALE_SPECTRUM)
        m_host.waveformTab().DoChangeScaleSpectrumGraph();
    else if (id == ID_COPY_WAVEFORM_DATA)
        WaveformExport(m_host).WaveformCSV_Clip();
    else if (id == ID_COPY_SPECTRUM_DATA)
        WaveformExport(m_host).SpectrumCSV_Clip();
    else if (id == ID_SAVE_WAVEFORM_DATA)
        WaveformExport(m_host).WaveformCSV_File();
    else if (id == ID_SAVE_VRR_DATA)
        WaveformExport(m_host).VRRCSV_File();
    else if (id == ID_SAVE_SPECTRUM_DATA)
        WaveformExport(m_host).SpectrumCSV_File();
    else if (id == ID_DEFAULT_SCALE_WAVEFORM && m_host.SelectedTab() == MainTabJEITA) {
        // X and Y1 automatic; a manual Y2 stays.
        AxisScale& scale = m_host.jeitaTab().jeitaWaveScale;
        scale.isAutoX = true;
        scale.isAutoY1 = true;
        RedrawJeitaWaveform();
    } else if (id == ID_DEFAULT_SCALE_WAVEFORM) {
        // The limits stay for the next manual scale.
        SetAutomatic(m_host.waveformTab().waveformGraphAxisScale);
        m_host.waveformTab().RedrawWaveformGraphs(true);
    } else if (id == ID_DEFAULT_SCALE_SPECTRUM) {
        // Every amplitude kind, also those not shown.
        for (int kind = 0; kind < 3; ++kind)
            SetAutomatic(m_host.waveformTab().svmSpectrumAxisScales[kind]);
        m_host.waveformTab().RedrawWaveformGraphs(true);
    } else if (id == ID_DEFAULT_SCALE_VRR) {
        SetAutomatic(m_host.vrrTab().vrrAxisScale);
        m_host.vrrTab().RedrawVRRGraphs(false, false);
    } else
        event.Skip();
}

// Gives the menu for a graph's window id, or null for an id without one, on which the right click
// ends silently. On an MX-9A the waveform and spectrum graphs use their separate set of menus. The
// pointer stays owned by this class, and is null too while that menu has not been built.
wxMenu* GraphMenus::MenuOf(int id) const
{
    switch (id) {
        case kColourTrend:
            return colorGraphMenu.get();
        case kJeitaSpectrum:
        case kJeitaTrend:
        case kFmaTrend:
            return graphMenu.get();
        case kWaveformTrend:
            return (Settings::IsMX9ADevice ? waveformGraphNewProbeMenus : waveformGraphMenus).main.get();
        case kWaveformSpectrum:
            return (Settings::IsMX9ADevice ? spectrumGraphNewProbeMenus : spectrumGraphMenus).main.get();
        case kVrrGraph:
            return vrrGraphMenus.main.get();
        default:
            return nullptr;
    }
}

// wxWidgets keeps a menu's invoking window set while the menu is popped up, so the menu that has
// one is the open one and its window is the graph it was shown over. Outside a popup the result is
// null, and the image commands then do nothing. A new graph menu with image entries has to be
// added to this list. The chart's menu is absent because its commands never ask.
wxWindow* GraphMenus::InvokingGraph() const
{
    for (const wxMenu* menu :
         {graphMenu.get(), waveformGraphMenus.main.get(), colorGraphMenu.get(), spectrumGraphMenus.main.get(),
          vrrGraphMenus.main.get(), waveformGraphNewProbeMenus.main.get(), spectrumGraphNewProbeMenus.main.get()}) {
        if (menu != nullptr && menu->GetInvokingWindow() != nullptr)
            return menu->GetInvokingWindow();
    }
    return nullptr;
}

// ---- Graph controls ----------------------------------------------------------------

void GraphMenus::BindGraph(wxWindow* graph)
{
    // Null is accepted, so a graph that was not created needs no check by the caller. Bind each
    // control once: wxWidgets does not merge equal bindings, and a second call would run every
    // handler twice per event.
    if (graph == nullptr)
        return;
    graph->Bind(wxEVT_RIGHT_UP, &GraphMenus::OnGraphRightClick, this);
    graph->Bind(wxEVT_ENTER_WINDOW, &GraphMenus::OnGraphHover, this);
    graph->Bind(wxEVT_LEAVE_WINDOW, &GraphMenus::OnGraphLeave, this);
    graph->Bind(wxEVT_SIZE, &GraphMenus::OnGraphResize, this);
}

void GraphMenus::OnGraphRightClick(wxMouseEvent& event)
{
    // Skipped first, so that the click still reaches the control's other handlers whichever way
    // this one returns.
    event.Skip();
    auto* graph = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (graph == nullptr || !m_host.ShouldPopupMenu())
        return;
    const int id = graph->GetId();
    wxMenu* menu = MenuOf(id);
    if (menu == nullptr)
        return;
    // The waveform and VRR overlays raise the click; the menu shows over
    // the graph under them, whose id the image commands read.
    wxWindow* over = graph;
    // Stays null for the graphs without an overlay; the drag test below then answers false for it,
    // because a dynamic_cast of null is null.
    wxCustomGenericStaticBitmap* under = nullptr;
    if (id == kWaveformTrend)
        under = m_host.waveformTab().ActiveTrendGraph();
    else if (id == kWaveformSpectrum)
        under = m_host.waveformTab().ActiveSpectrumGraph();
    else if (id == kVrrGraph)
        under = m_host.vrrTab().vrrGraph;
    if (under != nullptr)
        over = under;
    // No menu over a drag selection in progress: on the control that raised
    // the click, on the graph under it, or on the VRR graph's own overlay.
    const bool selects =
        id == kVrrGraph || (Settings::IsMX9ADevice && (id == kWaveformTrend || id == kWaveformSpectrum));
    if (selects) {
        auto dragging = [](wxWindow* window) {
            auto* control = dynamic_cast<wxCustomGenericStaticBitmap*>(window);
            return control != nullptr && control->IsDragging();
        };
        if (dragging(graph) || dragging(under) || (id == kVrrGraph && dragging(m_host.vrrTab().vrrGraphOverlay)))
            return;
    }
    // The continuous spectrum shares the power spectrum's id; the menu is
    // the power spectrum's.
    if (id == kJeitaSpectrum && m_host.jeitaTab().jeitaPowerBitmap != nullptr)
        over = m_host.jeitaTab().jeitaPowerBitmap;
    // Both windows lose their hover text: the pointer rests on the control that was clicked, while
    // the menu belongs to the graph under it. Without an overlay the two are the same window.
    PopupWithoutHoverText(over, {graph, over}, *menu);
}

// Sets the text anew each time the pointer enters, so it follows the state at that moment. During
// an interval or continuous run, or with a sub-window open, an existing text is removed as well as
// none being set.
void GraphMenus::OnGraphHover(wxMouseEvent& event)
{
    event.Skip();
    auto* graph = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (graph == nullptr)
        return;
    const MeasurementSession& session = m_host.session();
    // Nothing over an open menu either.
    if (session.IntervalFlg || session.ContinueFlg || m_host.IsSubWindowOpen() || m_menuOpen) {
        graph->UnsetToolTip();
        return;
    }
    const int id = graph->GetId();
    const bool withScale = id == kJeitaWaveform || id == 14010 || id == 25007;
    graph->SetToolTip(Tr(withScale ? "GRAPH_TOOLTIP_CHANGE_SCALE_SAVE_IMAGE" : "GRAPH_TOOLTIP_SAVE_IMAGE"));
}

void GraphMenus::OnGraphLeave(wxMouseEvent& event)
{
    event.Skip();
    if (auto* graph = dynamic_cast<wxWindow*>(event.GetEventObject()))
        graph->UnsetToolTip();
}

// Redraws the selected tab's graphs at their new size, unless a view is being switched or the
// window is hidden. A resize during a switch is dropped and not remembered; one while hidden is
// noted in m_resizedWhileHidden for RedrawGraphsResizedWhileHidden.
void GraphMenus::OnGraphResize(wxSizeEvent& event)
{
    event.Skip();
    if (m_host.SelectedTab() == MainTabVRR) {
        // The list's scroll bar follows the new height after the layout.
        VrrTab& vrr = m_host.vrrTab();
        // Runs from the event loop after this handler has returned, when the sizes are settled.
        // The lambda holds a reference, so the VRR tab has to outlive the pending call.
        CallAfter([&vrr] { vrr.AdjustVRRListSize(); });
        // The header keeps in line with the rows sideways.
        vrr.ForceVRRHeaderSync();
    }
    if (m_host.ViewSwitching() || m_host.colourTab().viewSwitching)
        return;
    if (!m_host.HostWindow()->IsShown()) {
        // A flag rather than a count: however many resizes arrive while hidden, one redraw makes
        // up for them.
        m_resizedWhileHidden = true;
        return;
    }
    RedrawSelectedTabGraphs();
}

void GraphMenus::RedrawGraphsResizedWhileHidden()
{
    if (!m_resizedWhileHidden)
        return;
    // Cleared before the test for a view switch, so the request is used up by this call whether or
    // not it draws.
    m_resizedWhileHidden = false;
    if (!m_host.ViewSwitching() && !m_host.colourTab().viewSwitching)
        RedrawSelectedTabGraphs();
}

void GraphMenus::RedrawSelectedTabGraphs()
{
    // The waveform tab has no case, so a resize draws nothing for it from here.
    switch (m_host.SelectedTab()) {
        case MainTabJEITA:
            m_host.jeitaTab().RedrawJeitaGraphs();
            break;
        case MainTabFMA:
            m_host.fmaTab().RedrawFmaGraphs();
            break;
        case MainTabColor:
            m_host.colourTab().RedrawColorGraphs(false);
            break;
        case MainTabVRR:
            m_host.vrrTab().RedrawVRRGraphs(false, false);
            break;
        default:
            break;
    }
}

// ---- Axis scale -----------------------------------------------------------------------

void GraphMenus::DoChangeScaleTrendGraph()
{
    // Serves the one general scale command for four tabs, and returns without a dialog where there
    // is nothing to scale. For JEITA that is an empty luminance series; a missing one counts as
    // empty, since the [] lookup yields an empty series for an absent key.
    if (m_host.SelectedTab() == MainTabJEITA) {
        if (m_host.session().jeitaSamples.Update(
                [](JeitaSamples& jeita) { return jeita.series.data[MX_SDK::kLuminanceSeries].empty(); }))
            return;
        if (RunScaleDialog(m_host.jeitaTab().jeitaWaveScale, WaveformSeries,
                           static_cast<tagMeasurementCircuit>(m_host.session().conditions()._waveform_last_circuit)))
            RedrawJeitaWaveform();
        return;
    }
    if (m_host.SelectedTab() == MainTabWaveform) {
        ChangeScaleWaveformTrend();
        return;
    }
    if (m_host.SelectedTab() == MainTabVRR) {
        ChangeScaleVRRGraph();
        return;
    }
    if (m_host.SelectedTab() != MainTabColor)
        return;
    ColourTab& colour = m_host.colourTab();
    const bool modeShown = std::any_of(colour.colorModeButtons.begin(), colour.colorModeButtons.end(),
                                       [](const wxDataTabButton* button) { return button != nullptr; }) &&
                           std::any_of(colour.colorModeButtons.begin(), colour.colorModeButtons.end(),
                                       [](wxDataTabButton* button) { return button->isSelected(); });
    const int kind = ColourScaleKind(m_host.ColorMode());
    if (!modeShown || kind < 0)
        return;
    // The scale belongs to the display mode, so each mode keeps limits of its own and editing one
    // leaves the others as they were. The chart is redrawn only if the dialog was accepted.
    if (RunScaleDialog(colour.ColorTrendScale(m_host.ColorMode()), static_cast<WaveformGraphType>(kind),
                       MeasurementCircuit_Flicker))
        colour.ReDraw_ColorTrend();
}

void GraphMenus::ChangeScaleWaveformTrend()
{
    MeasurementSession& session = m_host.session();
    int circuit = 0;
    // The circuit is taken from the stored waveform itself, in the same access that checks for
    // samples, because the measuring conditions may have changed since it was recorded. The key is
    // looked up with find, as a const map has no [].
    const bool any = session.WAVEFORMList.Read([&](const auto&, const WaveformSamples& wave) {
        const auto series = wave.raw.data.find(MX_SDK::kLuminanceSeries);
        if (series == wave.raw.data.end() || series->second.empty())
            return false;
        circuit = wave.raw.circuit;
        return true;
    });
    if (!any)
        return;
    WaveformTab& waveform = m_host.waveformTab();
    // Without an MX-9A the kind is fixed. With one, a non-zero circuit gives the flicker kind and
    // 0 the XYZ kind.
    const WaveformGraphType kind = !Settings::IsMX9ADevice ? WaveformTrend
                                   : circuit != 0          ? WaveformTrendFlicker
                                                           : WaveformTrendXYZ;
    const auto dialogCircuit = static_cast<tagMeasurementCircuit>(
        Settings::IsMX9ADevice ? static_cast<int>(MeasurementCircuit_Flicker)
                               : m_host.session().conditions()._waveform_last_circuit);
    if (!RunScaleDialog(waveform.waveformGraphAxisScale, kind, dialogCircuit))
        return;
    waveform.TrendGraphCopyThenSet_WAVEFORM();
    waveform.RedrawWaveformTrendZoom();
}

// Edits the scale of the selected VRR record: its scale is copied into the tab's working scale,
// the dialog changes that copy, and only an accepted result is written back to the record. The
// record chosen at the start is kept in a local variable, so write-back goes to the same index
// even if the selection changes meanwhile.
void GraphMenus::ChangeScaleVRRGraph()
{
    MeasurementSession& session = m_host.session();
    VrrTab& vrr = m_host.vrrTab();
    const int selection = session._currentVRRSelection;
    // For a selection of -1 this conversion gives the largest size_t. The access below tests for a
    // negative selection first; the one after the dialog can rely on the index alone, because a
    // negative selection has returned by then.
    const auto index = static_cast<size_t>(selection);
    int circuit = 0;
    const bool any = session.VRRList.Read([&](const auto&, const VrrStores& vrrStores) {
        if (selection < 0 || index >= vrrStores.trends.size() || index >= m_host.vrrTab().VRRGraphHistory.size())
            return false;
        const MX_SDK::WaveformData& raw = vrrStores.trends[index].raw;
        const auto series = raw.data.find(MX_SDK::kLuminanceSeries);
        if (series == raw.data.end() || series->second.empty())
            return false;
        circuit = raw.circuit;
        // The record's own scale is the one edited.
        vrr.vrrAxisScale = m_host.vrrTab().VRRGraphHistory[index].scale;
        return true;
    });
    if (!any)
        return;
    if (!RunScaleDialog(vrr.vrrAxisScale, VRRTrend, static_cast<tagMeasurementCircuit>(circuit)))
        return;
    const bool kept = session.VRRList.Read([&](const auto&, const auto&) {
        // The list may have been cleared while the dialog was open.
        if (index >= m_host.vrrTab().VRRGraphHistory.size())
            return false;
        m_host.vrrTab().VRRGraphHistory[index].scale.CopyCustomScaleFrom(vrr.vrrAxisScale);
        return true;
    });
    if (!kept)
        return;
    // Drawn again with the entry's scale, stored in the entry and shown;
    // the working scale and the overlay follow the entry.
    vrr.RedrawVRRGraphs(false, true);
}

// Shows the modal scale dialog on the given scale and tells whether it was accepted. The dialog
// gets a pointer to scale, so the object must live until the dialog closes. Callers store and
// redraw only on true.
bool GraphMenus::RunScaleDialog(AxisScale& scale, WaveformGraphType kind, tagMeasurementCircuit circuit)
{
    int result = 0;
    {
        // The inner block destroys the dialog before the buttons are enabled again. TopModalWindow
        // is reset while the dialog still exists, so the host never holds a pointer to a destroyed
        // window.
        FormChangeScale dialog(m_host.HostWindow(), &scale, kind, circuit);
        m_host.BtnStatus(false, 14, false);
        m_host.SetChildWindowOpen(true);
        m_host.TopModalWindow() = &dialog;
        result = dialog.ShowModal();
        m_host.TopModalWindow() = nullptr;
        m_host.SetChildWindowOpen(false);
    }
    m_host.BtnStatus(true, 14, false);
    // Has to come after the general enabling above, which could otherwise undo what this call
    // disables for the unconnected state. SaveImage keeps the same order.
    if (!Settings::IsUIStatusConnected)
        m_host.BtnStatus(false, 10, false);
    // The dialog ends with its own code 4 on acceptance, not with wxID_OK; any other value counts
    // as cancelled.
    return result == 4;
}

// ---- Images -----------------------------------------------------------------------------

void GraphMenus::SendTo_Clipboard_2(wxColour background)
{
    // Works on a copy, so the host's chart setup keeps its screen colours. The drawing itself
    // still goes into the tab's own chromaBitmap, which is why OnSelectChromaContextMenu redraws
    // the chart afterwards.
    SetupCromaChart copy = m_host.ChromaChartSetup();
    copy.m_backgroundColour = background;
    ColourTab& colour = m_host.colourTab();
    colour.ReDraw_Chroma(copy, false);
    m_host.SetClipboardBitmapData(colour.chromaBitmap);
}

void GraphMenus::SendTo_File_2(wxColour background, double scale)
{
    SetupCromaChart copy = m_host.ChromaChartSetup();
    copy.m_backgroundColour = background;
    // The size is scaled before drawing, so an enlarged chart is really drawn larger and not
    // stretched. The fraction is cut off.
    copy.m_size = static_cast<int>(copy.m_size * scale);
    ColourTab& colour = m_host.colourTab();
    colour.ReDraw_Chroma(copy, false);
    if (colour.chromaBitmap.IsOk())
        SaveImage(colour.chromaBitmap.ConvertToImage(), Tr("SAVE_IMG_DEFAULT_FILENAME_CHROMA"));
}

// Draws the graph with this window id into a new bitmap; width and height are the size on screen,
// scale the factor from the menu. An unknown id gives an invalid bitmap, which the callers test
// with IsOk before using it.
wxBitmap GraphMenus::DrawGraphImage(int id, int width, int height, bool white, double scale)
{
    MeasurementSession& session = m_host.session();
    // Fractions are cut off: a graph 333 pixels wide gives 166 at 50 percent and 499 at 150
    // percent.
    const int w = static_cast<int>(width * scale);
    const int h = static_cast<int>(height * scale);
    switch (id) {
        case kColourTrend: {
            ColourTab& colour = m_host.colourTab();
            // The list is copied, so the drawing works on a fixed set of records.
            return colour.colorTrendGraph.Draw(w, h, session.MeasList.Copy(),
                                               white ? BackColor::Rev_Trend1 : BackColor::Trend1,
                                               static_cast<tagDisplayModes>(m_host.ColorMode()),
                                               m_host.GetLuminanceUnit(), colour.ColorTrendScale(m_host.ColorMode()));
        }
        case kJeitaTrend:
            return m_host.jeitaTab().jeitaTrendGraph.Draw(w, h, session.JEITAList.Copy(),
                                                          white ? BackColor::Rev_Trend2 : BackColor::Trend2);
        case kFmaTrend:
            return m_host.fmaTab().fmaTrendGraph.Draw(w, h, session.FMAList.Copy(),
                                                      white ? BackColor::Rev_Trend3 : BackColor::Trend3);
        case kJeitaSpectrum: {
            JeitaTab& jeita = m_host.jeitaTab();
            const wxColour background = white ? BackColor::Rev_Spectrum : BackColor::Spectrum;
            MX_SDK::JEITA_MeasureData newest;
            // With no record there is still a picture: the empty grid in the chosen background.
            if (!session.JEITAList.Newest(newest))
                return jeita.spectrumGraph.Gridline(w, h, background, m_host.session().conditions()._jeita_last_circuit,
                                                    true, true);
            std::vector<double> spectrum = newest.getSpectrum();
            std::vector<double> frequencies = m_host.JeitaSpectrumFrequencies();
            // A fresh scale object, so no limits set elsewhere enter the exported spectrum. The
            // drawing below gets the unscaled width and height together with the factor, unlike
            // the empty grid above, which gets the finished size.
            AxisScale automatic;
            return jeita.spectrumGraph.Draw(width, height, spectrum, frequencies, background,
                                            m_host.session().conditions()._jeita_last_circuit, true, automatic, scale,
                                            true, true);
        }
        case kJeitaWaveform: {
            const wxColour background = white ? BackColor::Rev_Waveform : BackColor::Waveform;
            // Below 100 % the full drawing is shrunk, so that nothing of it
            // is lost to a smaller frame.
            if (scale < 1.0) {
                // At 50 percent an 800 x 400 graph is drawn at 800 x 400 and shrunk to 400 x 200;
                // at 150 percent it is drawn directly at 1200 x 600.
                const wxImage full = DrawJeitaWaveform(width, height, background).ConvertToImage();
                return wxBitmap(full.Scale(w, h, wxIMAGE_QUALITY_HIGH));
            }
            return DrawJeitaWaveform(w, h, background);
        }
        case kWaveformTrend:
            return DrawWaveformTrendImage(w, h, white, scale);
        case kWaveformSpectrum:
            return DrawWaveformSpectrumImage(w, h, white);
        case kVrrGraph:
            return DrawVRRImage(w, h, white, scale);
        default:
            return wxBitmap();
    }
}

wxBitmap GraphMenus::DrawWaveformTrendImage(int width, int height, bool white, double scale)
{
    MeasurementSession& session = m_host.session();
    WaveformTab& waveform = m_host.waveformTab();
    MX_SDK::WaveformData original, weighted;
    std::vector<double> times;
    // Samples, weighted samples and times are copied in one access, so they belong to the same
    // measurement, and the drawing runs after the access has ended.
    session.WAVEFORMList.Read([&](auto&, auto& wave) {
        original = wave.raw;
        weighted = wave.weighted;
        times = wave.time;
    });
    const WaveformGraphType kind = !Settings::IsMX9ADevice ? WaveformTrend
                                   : original.circuit == 1 ? WaveformTrendFlicker
                                                           : WaveformTrendXYZ;
    // A copy: the export's automatic ranges must not move the screen's.
    AxisScale axes = waveform.waveformGraphAxisScale;
    return TrendGraph::DrawWaveformTrend(
        static_cast<float>(m_host.JeitaFrequencyResolution()), width, height, original.data, weighted.data,
        white ? BackColor::Rev_Waveform : BackColor::Waveform, axes, waveform.waveformShowUnweighted,
        waveform.waveformShowWeighted, times, original.circuit, original.conversionFlag, original.luminanceUnit, true,
        scale, kind);
}

wxBitmap GraphMenus::DrawWaveformSpectrumImage(int width, int height, bool white)
{
    MeasurementSession& session = m_host.session();
    WaveformTab& waveform = m_host.waveformTab();
    const wxColour background = white ? BackColor::Rev_Spectrum : BackColor::Spectrum;
    // A renderer of its own, so that the screen's plot stays where it is;
    // it starts from the screen's remembered Y range.
    SpectrumGraph renderer;
    renderer.minY1_pre = waveform.spectrumGraph.minY1_pre;
    renderer.maxY1_pre = waveform.spectrumGraph.maxY1_pre;
    MX_SDK::Waveform_MeasureData newest;
    std::vector<double> frequencies;
    bool any = false;
    session.WAVEFORMList.Read([&](auto& waveforms, auto& wave) {
        any = !waveforms.empty();
        if (any) {
            newest = waveforms.back();
            frequencies = wave.spectrumFrequencies;
        }
    });
    // Without a measurement an empty grid is drawn. The selected filter decides which kind, as
    // there is no record to tell; further down the record's own weighting filter decides.
    if (!any) {
        if (MX_SDK::MXSDK::IsWaveformSVM(m_host.session().conditions().WaveformFilterSelected))
            return renderer.GridlineSVM(width, height, background);
        return renderer.Gridline(width, height, background, m_host.session().conditions()._waveform_last_circuit, false,
                                 false);
    }
    const int kind = waveform.waveformSVMSpectrumAmplitude;
    // The amplitude kind indexes the scales and must be 0 to 2, the range the default-scale
    // command resets. It is a copy, so what the renderer does to it stays out of the screen's
    // scale.
    AxisScale axes = waveform.svmSpectrumAxisScales[kind];
    if (Settings::IsMX9ADevice && MX_SDK::MXSDK::IsWaveformSVM(newest.weightingFilter)) {
        std::vector<double>& amplitudes = kind == 0 ? newest.svm.spectrum1 : newest.svm.spectrum2;
        return renderer.DrawSVM(width, height, amplitudes, frequencies, background,
                                m_host.session().conditions()._waveform_last_circuit, axes, 1.0);
    }
    std::vector<double> spectrum = newest.jeita.getSpectrum();
    return renderer.Draw(width, height, spectrum, frequencies, background,
                         m_host.session().conditions()._waveform_last_circuit,
                         m_host.session().conditions()._waveform_last_filter != 0, axes, 1.0, false, false);
}

wxBitmap GraphMenus::DrawVRRImage(int width, int height, bool white, double scale)
{
    MeasurementSession& session = m_host.session();
    VrrTab& vrr = m_host.vrrTab();
    const wxColour background = white ? BackColor::Rev_Waveform : BackColor::Waveform;
    // The three check boxes are read without a null test, so the VRR tab's controls must exist
    // before an image is asked for. The export shows the same curves as are ticked on screen.
    const bool original = vrr.vrrOriginalCheck->GetValue(), weighted = vrr.vrrWeightedCheck->GetValue(),
               trend = vrr.vrrTrendCheck->GetValue();
    // A renderer of its own: the tab's keeps what a pointer position on the
    // screen's graph means.
    TrendGraph renderer;
    const int selection = session._currentVRRSelection;
    MX_SDK::VRRData samples;
    AxisScale axes = vrr.vrrAxisScale;
    bool shown = false;
    session.VRRList.Read([&](auto&, auto& vrrStores) {
        const auto index = static_cast<size_t>(selection);
        // Both the stored trends and the tab's history must hold the index, because samples come
        // from the one and the scale from the other. Otherwise, as with a selection of -1, an
        // empty plot is drawn from the current conditions with the tab's working scale.
        shown = selection >= 0 && index < vrrStores.trends.size() && index < m_host.vrrTab().VRRGraphHistory.size();
        if (shown) {
            samples = vrrStores.trends[index];
            axes = m_host.vrrTab().VRRGraphHistory[index].scale;
        }
    });
    const float speed = static_cast<float>(m_host.JeitaFrequencyResolution());
    if (!shown) {
        std::vector<double> none1, none2, none3;
        return renderer.DrawVRRTrend(speed, width, height, none1, none2, none3, background, axes, original, weighted,
                                     trend, {}, m_host.session().conditions()._circuit, 1, m_host.GetLuminanceUnit(),
                                     true, 1.0);
    }
    // samples is a local copy, so a series that [] adds for a missing key does not reach the
    // stored record.
    std::vector<double>& raw = samples.raw.data[MX_SDK::kLuminanceSeries];
    std::vector<double>& filtered = samples.filtered.data[MX_SDK::kLuminanceSeries];
    return renderer.DrawVRRTrend(speed, width, height, raw, filtered, samples.trend, background, axes, original,
                                 weighted, trend, samples.time, samples.raw.circuit, samples.raw.conversionFlag,
                                 samples.raw.luminanceUnit, true, scale);
}

// Draws the JEITA waveform for both the screen and the exports, so the two agree in time axis and
// scale; they differ in size and background alone.
wxBitmap GraphMenus::DrawJeitaWaveform(int width, int height, const wxColour& background)
{
    MeasurementSession& session = m_host.session();
    std::vector<double> samples;
    int circuit = m_host.session().conditions()._circuit, unit = 1;
    double measureTime = 0;
    session.jeitaSamples.Update([&](auto& jeita) {
        samples = jeita.series.data[MX_SDK::kLuminanceSeries];
        circuit = jeita.series.circuit;
        unit = jeita.series.luminanceUnit;
        measureTime = jeita.measureTime;
    });
    // The screen's time axis: the fixed-frequency method of an MX-9A draws
    // over its measuring time.
    const double step =
        Settings::IsMX9ADevice && m_host.session().conditions().JEITAModeSelected == 1 && measureTime > 0
            ? 1.0 / measureTime
            : m_host.JeitaFrequencyResolution();
    return TrendGraph::Draw(static_cast<float>(step), width, height, samples, background,
                            m_host.jeitaTab().jeitaWaveScale, circuit, unit, WaveformSeries);
}

void GraphMenus::RedrawJeitaWaveform()
{
    wxCustomGenericStaticBitmap* graph = m_host.jeitaTab().jeitaWaveBitmap;
    if (graph == nullptr)
        return;
    // A control not laid out yet can report a size of 0, for which no valid bitmap can be made, so
    // nothing is drawn.
    const wxSize size = graph->GetSize();
    if (size.GetWidth() > 0 && size.GetHeight() > 0)
        graph->SetBitmap(DrawJeitaWaveform(size.GetWidth(), size.GetHeight(), BackColor::Waveform));
}

wxSize GraphMenus::ImageSizeOf(wxWindow* graph) const
{
    // The waveform spectrum is drawn at its layout's trend size, as on the
    // screen.
    if (graph->GetId() == kWaveformSpectrum)
        if (wxWindow* trend = m_host.waveformTab().ActiveTrendGraph())
            return trend->GetSize();
    return graph->GetSize();
}

// Copies the graph at its screen size. It has to run while the menu is open, for InvokingGraph
// finds the graph through the open menu.
void GraphMenus::SendTo_Clipboard_3(bool white)
{
    wxWindow* graph = InvokingGraph();
    if (graph == nullptr)
        return;
    const wxSize size = ImageSizeOf(graph);
    wxBitmap drawn = DrawGraphImage(graph->GetId(), size.GetWidth(), size.GetHeight(), white, 1.0);
    if (!drawn.IsOk())
        return;
    wxImage image = drawn.ConvertToImage();
    // The option wxWidgets' JPEG writer reads, from 0 to 100; it takes effect only if the image is
    // encoded in that format.
    image.SetOption("quality", 100);
    m_host.SetClipboardImageData(image);
}

void GraphMenus::SendTo_File_3(bool white, double scale)
{
    wxWindow* graph = InvokingGraph();
    if (graph == nullptr)
        return;
    const wxSize size = ImageSizeOf(graph);
    // The size on screen is the base of the percentages: a graph of 600 x 300 becomes 900 x 450 at
    // 150 percent, so resizing the window changes the size of the saved picture.
    const wxBitmap drawn = DrawGraphImage(graph->GetId(), size.GetWidth(), size.GetHeight(), white, scale);
    if (drawn.IsOk())
        SaveImage(drawn.ConvertToImage(), DefaultImageName(graph->GetId()));
}

// The JEITA tab serves two standards, and its three graphs take their suggested name from the one
// set in Settings. An id without a name gives an empty string.
wxString GraphMenus::DefaultImageName(int id) const
{
    const bool vesa = Settings::FlickerStandards == "VESA";
    switch (id) {
        case kColourTrend:
            return Tr("SAVE_IMG_DEFAULT_FILENAME_TREND_GRAPH_COLOR");
        case kJeitaSpectrum:
            return Tr(vesa ? "SAVE_IMG_DEFAULT_FILENAME_VESA_POWER_SPECTRUM"
                           : "SAVE_IMG_DEFAULT_FILENAME_JEITA_POWER_SPECTRUM");
        case kJeitaWaveform:
            return Tr(vesa ? "SAVE_IMG_DEFAULT_FILENAME_VESA_WAVEFORM" : "SAVE_IMG_DEFAULT_FILENAME_JEITA_WAVEFORM");
        case kJeitaTrend:
            return Tr(vesa ? "SAVE_IMG_DEFAULT_FILENAME_TREND_GRAPH_VESA"
                           : "SAVE_IMG_DEFAULT_FILENAME_TREND_GRAPH_JEITA");
        case kFmaTrend:
            return Tr("SAVE_IMG_DEFAULT_FILENAME_TREND_GRAPH_FMA");
        case kWaveformTrend:
            return Tr("SAVE_IMG_DEFAULT_FILENAME_WAVEFORM_WAVEFORM");
        case kWaveformSpectrum:
            return Tr("SAVE_IMG_DEFAULT_FILENAME_WAVEFORM_POWER_SPECTRUM");
        case kVrrGraph:
            return Tr("SAVE_IMG_DEFAULT_FILENAME_VRR_WAVEFORM");
        default:
            return wxString();
    }
}

void GraphMenus::SaveImage(const wxImage& image, const wxString& defaultName)
{
    // Frame buttons and controls are locked while the save runs and released afterwards whatever
    // its outcome, as no result is read here. Each disabling call needs its counterpart below, so
    // an early return between them would leave the window locked.
    m_host.EnableFrameButtons(false);
    m_host.BtnStatus(false, 14, false);
    DataManager::ImageSave(image, defaultName, m_host.HostWindow());
    m_host.EnableFrameButtons(true);
    m_host.BtnStatus(true, 14, false);
    if (!Settings::IsUIStatusConnected)
        m_host.BtnStatus(false, 10, false);
}

}  // namespace Chroma
