// The pop-up menus of the chromaticity chart and of the colour, flicker,
// waveform and VRR graphs: which graph opens which menu, the graphs' hover
// texts and their redraw on a size change, the axis-scale dialog of the
// trend graphs, the data commands of the waveform and VRR menus, and the
// graph images copied or saved from the menus (each drawn again from the
// graph's data on the chosen background). The main window owns one;
// everything runs on the GUI thread.
#pragma once

#include <initializer_list>
#include <memory>

#include <wx/colour.h>
#include <wx/event.h>

#include "core/ConfigEnums.h"
#include "graphs/AxisScale.h"
#include "graphs/WaveformGraphType.h"

class wxMenu;
class wxWindow;

namespace Chroma {

class TabHost;

// An event handler, so that what the menus and graphs bind to it ends with
// it.
class GraphMenus : public wxEvtHandler {
public:
    // Menu items.
    static constexpr int ID_CLIPBOARD_BLACK = 6027;
    static constexpr int ID_CLIPBOARD_WHITE = 6028;
    static constexpr int ID_CHART_FILE_BLACK = 6043;
    static constexpr int ID_CHART_FILE_WHITE = 6044;
    static constexpr int ID_FILE_BLACK_50 = 6054;  // .. 6057: 50 to 200 %
    static constexpr int ID_FILE_WHITE_50 = 6059;  // .. 6062
    static constexpr int ID_CHANGE_SCALE = 6063;
    static constexpr int ID_CHANGE_SCALE_SPECTRUM = 6064;
    static constexpr int ID_DEFAULT_SCALE_WAVEFORM = 6065;
    static constexpr int ID_DEFAULT_SCALE_SPECTRUM = 6066;
    static constexpr int ID_DEFAULT_SCALE_VRR = 6067;
    static constexpr int ID_COPY_WAVEFORM_DATA = 6037;  // also the VRR record's
    static constexpr int ID_COPY_SPECTRUM_DATA = 6038;
    static constexpr int ID_SAVE_WAVEFORM_DATA = 6045;
    static constexpr int ID_SAVE_VRR_DATA = 6046;
    static constexpr int ID_SAVE_SPECTRUM_DATA = 6047;

    explicit GraphMenus(TabHost& host);
    ~GraphMenus() override;

    // ---- Menus, built once by the load --------------------------------------
    void MakeContextMenuChromaGraph();
    void MakeContextMenuColorGraph();
    void MakeContextMenuGraph();
    void OnSelectChromaContextMenu(wxCommandEvent& event);
    void OnSelectGraphContextMenu(wxCommandEvent& event);
    // The chart's menu over the chart.
    void PopupChromaMenu(wxWindow* chart);

    // ---- Graph controls ---------------------------------------------------------
    // Binds the right click, hover, leave and size handlers on a graph.
    void BindGraph(wxWindow* graph);
    void OnGraphRightClick(wxMouseEvent& event);
    void OnGraphHover(wxMouseEvent& event);
    void OnGraphLeave(wxMouseEvent& event);
    void OnGraphResize(wxSizeEvent& event);
    // A hidden main window's layout passes draw no graph (start-up lays the
    // window out a score of times before it shows): what they would have
    // drawn is drawn once, here, when it shows.
    void RedrawGraphsResizedWhileHidden();

    // ---- Scale and images -------------------------------------------------------
    // The axis-scale dialog of the shown tab's trend graph.
    void DoChangeScaleTrendGraph();
    void SendTo_Clipboard_2(wxColour background);
    void SendTo_File_2(wxColour background, double scale);
    void SendTo_Clipboard_3(bool white);
    void SendTo_File_3(bool white, double scale);
    // The graph of that id drawn again at width x height (times scale for a
    // file) on its black or white background; null bitmap for an id without
    // drawing.
    wxBitmap DrawGraphImage(int id, int width, int height, bool white, double scale);

    // A waveform, spectrum or VRR graph's menu: the main menu (owned here)
    // and its four sub-menus (owned by it), never changed once built.
    struct GraphContextMenus {
        std::unique_ptr<wxMenu> main;
        wxMenu* clipboard = nullptr;
        wxMenu* file = nullptr;
        wxMenu* blackScale = nullptr;
        wxMenu* whiteScale = nullptr;
    };
    // Builds such a menu with its four own ids, bound to
    // OnSelectGraphContextMenu.
    void MakeWaveformStyleMenu(GraphContextMenus& menus, int defaultScaleId, int changeScaleId, int copyDataId,
                               int saveDataId);
    GraphContextMenus waveformGraphMenus, waveformGraphNewProbeMenus, spectrumGraphMenus, spectrumGraphNewProbeMenus,
        vrrGraphMenus;

    // The scale dialog over the window as its top modal window, the
    // controls held; true on OK.
    bool RunScaleDialog(AxisScale& scale, WaveformGraphType kind, tagMeasurementCircuit circuit);

    std::unique_ptr<wxMenu> chromaGraphMenu;
    std::unique_ptr<wxMenu> colorGraphMenu;
    std::unique_ptr<wxMenu> graphMenu;

private:
    // The menu a graph id opens; null for none.
    wxMenu* MenuOf(int id) const;
    // The window the open graph menu was popped over; null for none.
    wxWindow* InvokingGraph() const;
    // The waveform tab's and the VRR tab's trend: nothing without samples.
    void ChangeScaleWaveformTrend();
    void ChangeScaleVRRGraph();
    // The JEITA luminance waveform on the screen's time axis and scale.
    wxBitmap DrawJeitaWaveform(int width, int height, const wxColour& background);
    void RedrawJeitaWaveform();
    // The waveform tab's and the VRR graph's images from the same data,
    // curves and scales as the screen.
    wxBitmap DrawWaveformTrendImage(int width, int height, bool white, double scale);
    wxBitmap DrawWaveformSpectrumImage(int width, int height, bool white);
    wxBitmap DrawVRRImage(int width, int height, bool white, double scale);
    // The size a graph's image is drawn at.
    wxSize ImageSizeOf(wxWindow* graph) const;
    // Saves the image under the key's name with the controls held.
    void SaveImage(const wxImage& image, const wxString& defaultName);
    // The default image name of a graph id.
    wxString DefaultImageName(int id) const;
    // The selected tab's graphs after a size change.
    void RedrawSelectedTabGraphs();

    // Pops the menu up over `over` with the hover texts of the tipped
    // windows taken down while it is open, and put back after it.
    void PopupWithoutHoverText(wxWindow* over, std::initializer_list<wxWindow*> tipped, wxMenu& menu);

    TabHost& m_host;
    bool m_resizedWhileHidden = false;
    bool m_menuOpen = false;
};

}  // namespace Chroma
