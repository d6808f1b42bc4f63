// The gamma measurement window: the tone count, wait time and target gamma
// of a run, the gamma graph of the normalised red, green, blue and white
// curves against the target curve, and the difference graph of one colour's
// chromaticity across the levels. Colours are indexed red, green, blue,
// white everywhere, the order of the session's gamma result lists.
//
// The main window builds it over the session's four gamma lists, runs it
// modally and destroys it when the loop ends; meanwhile it calls SetEnabled
// on an instrument's loss and return and asks isGammaMeasuring before it
// shows an SDK error of its own.
//
// GUI thread only, but for the lists, which lock themselves, and the queue
// of results that a run's thread fills under _mutexNewData.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/string.h>
#include <wx/thread.h>

#include "core/CalibrationData.h"
#include "core/MeasureData.h"
#include "gamma/GammaSteps.h"
#include "graphs/GammaGraph.h"
#include "measurement/ResultList.h"
#include "measurement/SubWindowHost.h"
#include "widgets/IconType.h"
#include "widgets/wxModalWindow.h"

class FormInfo;
class wxBoxSizer;
class wxChoice;
class wxCustom2Button;
class wxCustomCheckBox;
class wxCustomGenericStaticBitmap;
class wxCustomSpinCtrlDouble;
class wxCustomStaticText;
class wxCustomTextCtrl;
class wxDC;
class wxMenu;
class wxPanel;
class wxSpinDoubleEvent;
class wxThreadEvent;

namespace MX_SDK {
class MXSDK;
}

namespace Chroma {

class FormColorWnd;

class FormGamma : public wxModalWindow {
public:
    // Sent to the window itself once it is built: the colour patch window
    // opens after the gamma window is on the screen.
    static constexpr int ID_MSG_SHOW_COLOR_WINDOW = 6113;
    // A run's events; each carries its run's serial as the extra long.
    static constexpr int ID_MSG_GAMMA_CANCELLED = 6118;
    static constexpr int ID_MSG_GAMMA_AUTOSIZE_LIST = 6119;
    static constexpr int ID_MSG_GAMMA_THREAD_FINISHED = 6120;
    static constexpr int ID_MSG_GAMMA_REFRESH_COLOR_WINDOW = 6121;
    static constexpr int ID_MSG_GAMMA_COLOR_DONE = 6122;
    static constexpr int ID_MSG_GAMMA_NEW_DATA = 6123;
    static constexpr int ID_MSG_GAMMA_REFRESH = 6124;
    enum {
        ID_TEXT_WAIT_TIME = 18001,
        ID_CHECK_RED = 18005,
        ID_CHECK_GREEN = 18006,
        ID_CHECK_BLUE = 18007,
        ID_CHECK_WHITE = 18008,
        ID_CHECK_DIFF_POINTS = 18009,
        ID_CHECK_DIFF_X = 18010,
        ID_CHECK_DIFF_Y = 18011,
        ID_CHECK_DIFF_Z = 18012,
        ID_CHECK_TARGET = 18013,
        ID_IMAGE_GAMMA = 18014,
        ID_IMAGE_DIFF = 18015,
        ID_BTN_START = 18016,
        ID_BTN_SAVE_CSV = 18017,
        ID_SPIN_TARGET = 18049,
    };

    using GammaLists = std::array<ResultList<MX_SDK::ColorMeasureData>, 4>;

    // host may be null: the window then stands alone.
    FormGamma(SubWindowHost* host, wxString title, MX_SDK::MXSDK* sdk, GammaLists& gammaData);
    ~FormGamma() override;

    // ---- Settings and enabling ----
    void ApplyAppConfig();
    void SaveAppConfig();
    void OnTargetSpinChange(wxSpinDoubleEvent& event);
    void OnTargetSpinTextChanged(wxCommandEvent& event);
    void OnTargetSpinEnter(wxCommandEvent& event);
    void HandleSpinEnter();
    void OnChoiceGammaToneChanged(wxCommandEvent& event);
    int GetGammaToneSelected() const;
    wxString GetGammaToneSelectedStrValue() const;
    int GetGammaColorSelected() const;
    // The graph selectors, and the program's tool tips with them.
    void EnableGraphItems(bool enable);
    // Enabling the start button needs a connected user interface.
    void ButtonStatus(bool enable);
    // ButtonStatus, and the start button stays off without an instrument.
    void SetEnabled(bool enable);
    bool isGammaMeasuring() const { return gammaMeasuring; }
    // Ctrl+M presses the start button while it is enabled.
    void OnKeyEvent(wxKeyEvent& event);
    void FormGamma_SizeChanged(wxSizeEvent& event);
    void ResetRGBWGammaLabels();
    // A size x size check box at (x, y) for the exported legends.
    static void DrawCheckbox(wxDC& dc, int x, int y, bool checked, int size);

    // ---- Fit and differences (no member state) ----
    static void Calc_GammaValue(const std::vector<MX_SDK::ColorMeasureData>& list, MX_SDK::ICIr colour, double& gamma);
    static void Calc_Slope(const std::vector<double>& x, const std::vector<double>& y, unsigned short n, double& gamma);
    static void Calc_GammaCurve(double gamma, int steps, std::vector<double>& out);
    static void Calc_Difference(const std::vector<MX_SDK::ColorMeasureData>& list, MX_SDK::DifferenceData& out);

    // ---- Run ----
    void OnClose(wxCloseEvent& event);
    void OnMessage(wxThreadEvent& event);
    void OnStartGamma(wxMouseEvent& event);
    // The run's worker: every selected colour at every level into the
    // lists, the results handed to the main window as they come.
    void GammaMeasureThread(GammaRunParameters params, long serial);
    // A colour's start on the worker: the settling time and the record's
    // conditions; false on a stop.
    bool Sub_Gamma(const GammaRunParameters& params, MX_SDK::ICIr colour, MX_SDK::ColorMeasureData& record);
    void OnEndGamma(bool handedOver, bool finished);
    // Zero calibration from this window; false when it did not succeed or
    // the instrument left remote mode.
    bool PerformZeroCal(bool disableButtons);
    bool IsValidMultiCH();
    void getPreCalibColor(int& first, int& second);
    void SetMultiCalColor(int first, int second);
    void ClearGammaGraphData();
    size_t GetGammaGraphDataSize() const;
    // True while a run's worker exists (from its start until its end event
    // has been handled).
    bool IsRunning() const { return threadRunning.load(); }
    // The serial of the newest run; events of older runs are ignored.
    long RunSerial() const { return runSerial; }

    // ---- Colour patch window ----
    void ShowColorWindow(wxColour colour);
    void EnableColorWindowClose(bool enable);
    void ResetColorWindowBgColor();
    void DismissGammaColorWindow(bool hideOnly);
    void UpdateColorWindowSizePos();
    void OnColorWindowClose(wxCloseEvent& event);
    void OnColorWndResize(wxSizeEvent& event);
    void OnColorWndMove(wxMoveEvent& event);

    // ---- Graphs and export ----
    // The graphs at a zoom (100: the window's size) on a background.
    // A zoom of 50 draws at 100 and halves the picture.
    wxBitmap DrawGammaCurve(wxColour background, double zoom, bool rebuildTarget);
    wxBitmap DrawDiffCurve(wxColour background, double zoom);
    // The graph with a drawn legend to its right, as the exports show it.
    wxBitmap GetCombinedBitmap(wxPanel* legendPanel, wxBitmap& graph, bool darkBackground);
    wxBitmap GetDiffCombinedBitmap(wxPanel* legendPanel, wxBitmap& graph);
    static wxBitmap ResizePicture(int width, int height, wxBitmap source);
    // width = (window width - panelMinWidth) x zoom / 100 - 10, height =
    // (window height - graphHeightMargin - panelMinHeight) x ratio x zoom / 100.
    wxSize GetImageSize(double zoom, double ratio) const;
    void MakeContextMenu();
    void OnMenu_Select(wxCommandEvent& event);
    void toClip_CSV();
    void toFile_CSV();
    void toClip_img(bool black, double zoom);
    void toFile_img(bool black, double zoom);
    // A caution box with one "MSG_CONF_OK".
    void ShowErrorMessage(wxString text, wxString title);
    // The id of the image the menu was last popped up on.
    int menuImageId = 0;
    void OnSaveToCsvClick(wxMouseEvent& event);
    void OnImage_RightClick(wxMouseEvent& event);
    void OnGraphHover(wxMouseEvent& event);
    void check_DrawSelect_Click(wxCommandEvent& event);
    void check_DrawSelect2_Click(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);

    // Results a run's thread measured and the GUI thread has not yet handed
    // to the main window.
    wxMutex _mutexNewData;
    std::vector<MX_SDK::ColorMeasureData> _newDataToAdd;
    std::atomic<bool> GammaThreadAddToMain{true};
    std::atomic<bool> GammaThreadFinished{false};

    SubWindowHost* host;
    MX_SDK::MXSDK* sdk;
    GammaLists& gammaData;
    GammaGraph* gammaGraph = nullptr;
    std::vector<double> gammaValues;
    std::vector<MX_SDK::DifferenceData> differences;
    double targetGamma = 2.2;
    std::vector<wxString> toneOptions;
    std::vector<wxString> colorOptions;
    FormColorWnd* colorWindow = nullptr;
    FormInfo* infoWindow = nullptr;
    std::atomic<bool> threadRunning{false};
    bool gammaMeasuring = false;
    // Kept by the GUI thread, read by the worker.
    std::atomic<bool> colorWindowShown{false};
    wxColour blackBgColor;
    wxColour whiteBgColor;
    double diffRange = 0.1;
    int panelMinWidth = 240;
    int graphHeightMargin = 57;
    int panelMinHeight = 180;
    int zoomBase = 100;
    double gammaGraphRatio = 0.6;
    double diffGraphRatio = 0.4;
    wxBitmap gammaBitmap;
    wxBitmap diffBitmap;

    wxPanel* outerPanel = nullptr;
    wxPanel* mainPanel = nullptr;
    wxCustom2Button* btnSaveToCsv = nullptr;
    wxPanel* gammaGraphPanel = nullptr;
    wxCustomGenericStaticBitmap* imageGamma = nullptr;
    wxPanel* gammaLegendPanel = nullptr;
    wxPanel* diffGraphPanel = nullptr;
    wxCustomGenericStaticBitmap* imageDiff = nullptr;
    wxPanel* diffLegendPanel = nullptr;
    wxChoice* choiceGammaTone = nullptr;
    wxCustomTextCtrl* textWaitTime = nullptr;
    wxCustom2Button* btnStartGamma = nullptr;
    wxBoxSizer* gammaGraphSizer = nullptr;
    wxBoxSizer* diffGraphSizer = nullptr;

    wxCustomCheckBox* checkRed = nullptr;
    wxCustomCheckBox* checkGreen = nullptr;
    wxCustomCheckBox* checkBlue = nullptr;
    wxCustomCheckBox* checkWhite = nullptr;
    wxCustomCheckBox* checkTarget = nullptr;
    wxPanel* sampleRed = nullptr;
    wxPanel* sampleGreen = nullptr;
    wxPanel* sampleBlue = nullptr;
    wxPanel* sampleWhite = nullptr;
    wxPanel* sampleTarget = nullptr;
    wxCustomStaticText* labelGammaRed = nullptr;
    wxCustomStaticText* labelGammaGreen = nullptr;
    wxCustomStaticText* labelGammaBlue = nullptr;
    wxCustomStaticText* labelGammaWhite = nullptr;
    wxCustomSpinCtrlDouble* spinTarget = nullptr;
    wxCustomStaticText* labelGammaCurve = nullptr;

    wxCustomStaticText* labelDifference = nullptr;
    wxCustomCheckBox* checkDiffX = nullptr;
    wxCustomCheckBox* checkDiffY = nullptr;
    wxCustomCheckBox* checkDiffZ = nullptr;
    wxPanel* sampleX = nullptr;
    wxPanel* sampleY = nullptr;
    wxPanel* sampleZ = nullptr;
    wxChoice* choiceGammaColor = nullptr;
    wxCustomCheckBox* checkDiffPoints = nullptr;
    wxCustomStaticText* labelSettings = nullptr;

    wxMenu* contextMenu = nullptr;

private:
    bool HasCurvePoints() const;
    void ShowNoDataBox();
    // The table file, with or without the colour lists.
    void SaveTable(bool withColourLists);
    void BuildGammaLegend();
    void BuildDiffLegend();
    wxBoxSizer* BuildSettingsRow();
    void RedrawGraphs(bool diffToo);
    void OnCancelledRun();
    void MoveQueuedResultsToMain();
    // Waits 100 ms, then repaints this window and the colour window.
    void RefreshAfterRun();
    // A box of this window at the remembered place; the place it was left
    // at is remembered. Returns the box's answer.
    int ShowGammaBox(const wxString& message, IconType icon, const wxString& first, const wxString& second);
    // Worker side: the level's colour applied and painted on the GUI thread;
    // false when it cannot be (no colour window, a loss, a stop).
    bool PaintLevelColour(GammaRgb colour, long serial);
    bool WorkerShouldStop() const;
    // Sleeps, ending early on a stop request.
    void WorkerSleep(int ms);
    // Joins the worker after a stop request (the destructor, a close that
    // cannot be vetoed).
    void StopWorker();

    // The hooks of a run's levels on the worker.
    GammaStepHooks RunHooks(long serial);

    std::thread worker;
    std::atomic<bool> stopRequested{false};
    // The host's flags a worker polls and raises, none without a host.
    std::atomic<bool>* interruptedFlag = nullptr;
    std::atomic<bool>* runningFlag = nullptr;
    long runSerial = 0;
    std::mutex paintMutex;
    std::condition_variable paintChanged;
    uint64_t paintAsked = 0;
    uint64_t paintDone = 0;
};

}  // namespace Chroma
