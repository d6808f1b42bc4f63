// The memory readout window: reads every measurement (100 data numbers of
// ten probe slots) and every interval log (100) the instrument has stored,
// with a progress window and a remaining-time estimate, and shows them on
// two tabs, a 26-column measurement grid viewed by data number or by probe
// number and a 3-column log grid.
//
// The main window builds it, calls Load and shows it modally only when Load
// gave true; on a disconnection it calls SetEnabled(false) and
// CloseChildWindows and ends the modal loop.
//
// GUI thread only, but for the loading task (LoadingThreadBody and the two
// reads), which alone touches the three record lists until its future is
// ready, and the three loadProgress_ values it writes.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include <wx/datetime.h>
#include <wx/string.h>

#include "memory/LogSaveProgress.h"
#include "widgets/wxModalWindow.h"

class FormInfo;
class FormProgress;
class wxBoxSizer;
class wxCustom2Button;
class wxCustomGrid;
class wxCustomRadioButton;
class wxCustomSpinCtrl;
class wxCustomStaticText;
class wxGridEvent;
class wxMenu;
class wxPanel;
class wxTabPanelGrid;
class wxThreadEvent;
class wxTimer;
class wxTimerEvent;
class wxTopTabButton;
struct tagMXSDK2Date;
struct tagMXSDK2IntervalMetadata;
struct tagMXSDK2MeasData;

namespace MX_SDK {
class MXSDK;
}

namespace Chroma {

struct SaveFailure;

class FormReadData : public wxModalWindow {
public:
    enum ID_TABS { ID_TAB_MEAS_DATA = 0, ID_TAB_LOG_DATA = 1 };
    enum ALERT_TYPE { ALERT_TYPE_INFO = 0, ALERT_TYPE_ERROR = 1, ALERT_TYPE_CONFIRM = 2 };
    enum DT_FORMAT { DT_FORMAT_DISPLAY = 0, DT_FORMAT_COMPACT = 1 };

    // Control ids.
    enum {
        ID_TAB_MEAS = 16001,
        ID_TAB_LOG = 16002,
        ID_BTN_FILE_SAVE = 16003,
        ID_BTN_DELETE = 16004,
        ID_BTN_DELETE_ALL = 16005,
        ID_RB_DATA_NO = 16006,
        ID_RB_PROBE_NO = 16007,
        ID_LBL_DATA_LIST = 16008,
        ID_SPIN_DATA_NO = 16009,
        ID_SPIN_PROBE_NO = 16010,
        ID_GRID_MEAS = 16011,
        ID_GRID_LOG = 16012,
    };
    static constexpr int kMeasColumns = 26;
    static constexpr int kLogColumns = 3;
    static constexpr int kDataNumbers = 100;
    static constexpr int kProbeSlots = 10;
    static constexpr int kLogs = 100;
    // A stored FMA or JEITA value at or below this was not measured.
    static constexpr double kNotMeasured = -99999999;

    // Base of both records: the result of the read that made it and whether
    // it holds stored data.
    class SDKData {
    public:
        virtual ~SDKData() = default;
        virtual void validate() = 0;
        virtual void invalidate() { valid = false; }
        virtual bool isValid() const { return valid; }

        int sdkResult = 0;
        bool valid = false;
    };

    // One stored measurement of one probe.
    class MeasData : public SDKData {
    public:
        MeasData() { reset(); }
        void reset();
        // Valid unless the channel, model and serial texts are all empty and
        // the calibration type is -1.
        void validate() override;

        int probeNo;
        int dataNo;
        wxDateTime dateTime;
        double X, Y, Z, sX, sY, Lv, ud, vd, T, duv, ld, Pe, dT;
        double FMA, JEITA, JEITAFreq;
        wxString calibCh;
        wxString calibChID;
        int calibType;
        wxString modelName;
        wxString serialNo;
        int syncMode;
        double syncValExt, syncValInt, syncValManual;
        int trigger;
        int measSpeed;
    };

    // The metadata of one interval log.
    class LogData : public SDKData {
    public:
        // Valid when both the log number and the count are positive.
        void validate() override;

        int logNo = 0;
        bool isBlank = true;
        wxDateTime startTime;
        wxDateTime stopTime;
        int dataCount = 0;
    };

    // The record texts: "----" for an invalid date-time.
    class ReadDataFormatter {
    public:
        static wxString FormatDateAsStr(wxDateTime& dateTime);
        static wxString FormatTimeAsStr(wxDateTime& dateTime);
        static wxString FormatDateTimeAsStr(wxDateTime& dateTime, DT_FORMAT format);
        // At least width digits, zero-padded; "%d" for a width below 1.
        static wxString FormatIntAsStr(int value, int width);
        // Invalid for a negative field and for any field out of its range
        // (month 13, day 0, 31 February, hour 24 and more, ...).
        static void ConvertToWxDateTime(tagMXSDK2Date& date, wxDateTime& dateTime);
    };

    // Slot `slot` (1..10) of the block read for dataNo; `unit` is the
    // instrument's brightness unit (1 cd/m2, 0 fL), used only for a slot
    // that holds data.
    static MeasData MakeMeasData(const tagMXSDK2MeasData& record, int slot, int dataNo, int unit);
    static bool SlotHoldsData(const tagMXSDK2MeasData& record);
    // The log asked as logNo, from the metadata the read left (all -1
    // before it) and the read's result.
    static LogData MakeLogData(const tagMXSDK2IntervalMetadata& metadata, int logNo, int result);

    FormReadData(MX_SDK::MXSDK* sdk, wxWindow* main);
    ~FormReadData() override;

    // Reads the stored data with a progress window and fills both grids;
    // true when everything was read.
    bool Load();
    // Enabling is ignored while the user interface shows no instrument.
    void SetEnabled(bool enable);
    // On a disconnection: cancels a log save and closes what is open over
    // this window.
    void CloseChildWindows();

    void OnClose(wxCloseEvent& event);
    void OnMessage(wxThreadEvent& event);
    void OnSwitchTab(wxMouseEvent& event);

    void ResetMeasDataGrid();
    void ResetLogDataGrid();
    void PopulateMeasDataGrid();
    void PopulateLogDataGrid();
    void InitMeasData();
    void InitLogData();
    void ClearGridSelection();

    bool LoadingThreadBody();
    bool GetMeasDataFromDevice(int dataNo);
    bool GetLogDataFromDevice(int logNo);

    // Row writers: the caller has appended the row.
    void AddMeasDataToGrid(MeasData& data, int row, std::vector<wxString>& rowTexts);
    void AddBlankMeasDataToGrid(int number, int row, std::vector<wxString>& rowTexts);
    void AddLogDataToGrid(LogData& data, int row);
    void AddBlankLogDataToGrid(int number, int row);
    static wxString getMeasSpeedString(int speed, int syncMode);
    static wxString getCalibTypeString(int type);

    // Message boxes: 4 for the first button, 16 for the second; a type
    // other than the three gives 16 and shows nothing.
    int Alert(ALERT_TYPE type, wxString title, wxString message);
    // Every control of the window, the close button and box included.
    void setButtonState(bool enabled);
    // The three action buttons and the close button only.
    void EnableButtons(bool enabled);

    // The view filter.
    void HandleSpinUpdate(wxCustomSpinCtrl* spin);
    // The selection list: one (row, row) per row of the current grid with a
    // selected cell, then only those whose first column holds data.
    void UpdateGridSelection();
    void RemoveBlankRowsFromSelection();
    bool HasValidDisplayedData() const;

    // Copying the measurement grid's selection.
    void OnGridContextMenuClick(wxCommandEvent& event);
    void DoCopyToClipboard(bool fromKey);
    void CopyDataGrid(wxCustomGrid* grid, wxString* out);
    void AddToClipboardStringBuffer(wxString& text, bool reset);
    void SetClipboardTextData();

    int AlertConfDelete(wxString message);
    void AlertErrNoAvailableData(wxString title);
    void AlertErrNoAvailableDataToDelete(wxString title);
    void AlertErrNoSelectedData(wxString title);

    // Deleting. The data numbers of the selected rows (the one shown in the
    // data-number view); their records leave the window only once the
    // instrument has deleted them (RemoveMeasDataFromGrid with those).
    std::set<int> SelectedDataNumbers() const;
    void RemoveMeasDataFromGrid(const std::set<int>& deleted);
    bool HasValidData() const;
    void ShowDeleteInfoMessage(bool show, wxString text);
    // What a delete task gives back: 0 deleted, else the instrument's code;
    // kSkipped when it was not asked (not connected, remote mode lost).
    static constexpr int kSkipped = -1;
    int DeleteOneMeasDataFromDevice(int dataNo);
    int DeleteAllMeasDataFromDevice();
    int DeleteAllLogDataFromDevice();

    // Saving to files: the SDK writes every file.
    enum ReadDataThread { THREAD_SAVE_LOG_DATA = 0 };
    struct SaveLogDataThreadParams {
        int logNumber = 0;
        wxString filePath;
        std::atomic<bool> isSaved{false};
    };
    void DoSaveMeasDataToFile();
    void DoSaveSingleLogDataToFile();
    void DoSaveMultipleLogDataToFile();
    bool PrepareOutputFilePath(wxString& defaultName, wxString& path);
    bool PrepareOutputDirPath(wxString& folder);
    // One log's save on its own thread, the GUI thread waiting; both
    // threads have ended when it returns.
    void RunAndWaitForCompletion(ReadDataThread job, std::shared_ptr<SaveLogDataThreadParams> params);
    static void SaveLogDataThread(FormReadData* window, MX_SDK::MXSDK* sdk,
                                  std::shared_ptr<SaveLogDataThreadParams> params);
    static void CheckRecoveryThread(FormReadData* window, MX_SDK::MXSDK* sdk);
    static void MxLogSaveCallback(void* progress, void* context);
    static void OnCancelSaveClick(wxMouseEvent& event);
    void OnProgressUpdate(wxTimerEvent& event);
    void ForceUpdateLogProgressEstimate();
    // The name of a log's file: its start and stop in the compact form.
    static wxString LogFileName(LogData& log);
    // A file that can be written without opening it: an existing one
    // writable, else its folder; failure (when given) says why not.
    static bool CanWriteFile(wxString& path, SaveFailure* failure = nullptr);

    // Handlers of the grids, the filter and the action buttons.
    void OnFileSaveBtnClick(wxMouseEvent& event);
    void OnDeleteBtnClick(wxMouseEvent& event);
    void OnDeleteAllBtnClick(wxMouseEvent& event);
    void OnRadioBtnClick(wxCommandEvent& event);
    void OnSpinTextChange(wxCommandEvent& event);
    void OnList_LeftClickOnCell(wxGridEvent& event);
    void OnList_LeftClickOnLabel(wxGridEvent& event);
    void OnList_RightClickOnCell(wxGridEvent& event);
    void OnList_RightClickOnLabel(wxGridEvent& event);
    void OnGridLostFocus(wxFocusEvent& event);
    void OnKeyCopy(wxKeyEvent& event);
    void OnGridRightClick(wxGridEvent& event);
    void OnGridLabelLeftClick(wxGridEvent& event);
    void PrepareContextMenu(ID_TABS tab);

    // Written by the loading task only, read by the GUI thread.
    static std::atomic<int> loadProgress_Pctg;
    static std::atomic<bool> loadProgress_IsEstimating;
    static std::atomic<int> loadProgress_RemainingTimeSecs;

    // Log saving: its lock guards the timer and the progress window.
    static std::mutex LogSaveTimerMutex;
    static FormProgress* _formProgress;
    static wxTimer* _tmLogSaveTimer;
    static std::atomic<bool> sIsThreadCancelled;
    static std::atomic<bool> deviceRecovered;
    static std::atomic<bool> sIsThreadFinished;
    static LogSaveProgress logSaveProgress;

    MX_SDK::MXSDK* pSdk;
    std::vector<MeasData> measDataList;
    std::vector<std::shared_ptr<MeasData>> measDataRows;
    std::vector<std::vector<wxString>> measGridRowTexts;
    std::vector<LogData> logDataList;
    std::vector<LogData> memErrorLogList;
    wxString measGridColLabels[kMeasColumns];
    wxString logGridColLabels[kLogColumns];
    wxWindow* parentWindow;

    wxPanel* mainPanel = nullptr;
    wxBoxSizer* mainSizer = nullptr;
    wxPanel* contentPanel = nullptr;
    wxBoxSizer* contentSizer = nullptr;
    wxPanel* tabsPanel = nullptr;
    wxBoxSizer* tabsSizer = nullptr;
    wxTopTabButton* tabMeasData = nullptr;
    wxTopTabButton* tabLogData = nullptr;
    wxTabPanelGrid* tabFiller = nullptr;
    wxPanel* buttonsPanel = nullptr;
    wxBoxSizer* buttonsSizer = nullptr;
    wxCustom2Button* btnFileSave = nullptr;
    wxCustom2Button* btnDelete = nullptr;
    wxCustom2Button* btnDeleteAll = nullptr;
    wxPanel* dataLabelPanel = nullptr;
    wxBoxSizer* dataLabelSizer = nullptr;
    wxCustomStaticText* lblDataList = nullptr;
    wxPanel* dataLabelBar = nullptr;
    wxPanel* dataPanel = nullptr;
    wxBoxSizer* dataSizer = nullptr;
    wxPanel* measDataPanel = nullptr;
    wxPanel* measFilterPanel = nullptr;
    wxPanel* measGridInnerPanel = nullptr;
    wxPanel* measGridPanel = nullptr;
    wxBoxSizer* measDataSizer = nullptr;
    wxBoxSizer* measFilterSizer = nullptr;
    wxBoxSizer* measGridInnerSizer = nullptr;
    wxBoxSizer* measGridSizer = nullptr;
    wxCustomRadioButton* rbDataNo = nullptr;
    wxCustomRadioButton* rbProbeNo = nullptr;
    wxCustomSpinCtrl* spinDataNo = nullptr;
    wxCustomSpinCtrl* spinProbeNo = nullptr;
    wxCustomGrid* gridMeasData = nullptr;
    wxPanel* logDataPanel = nullptr;
    wxPanel* logGridInnerPanel = nullptr;
    wxPanel* logGridPanel = nullptr;
    wxBoxSizer* logDataSizer = nullptr;
    wxBoxSizer* logGridInnerSizer = nullptr;
    wxBoxSizer* logGridSizer = nullptr;
    wxCustomGrid* gridLogData = nullptr;
    wxMenu* gridContextMenu = nullptr;

    ID_TABS curTab = ID_TAB_MEAS_DATA;
    int measDataFilter = ID_RB_DATA_NO;
    int selDataNo = 1;
    int selProbeNo = 1;
    std::vector<std::pair<unsigned, unsigned>> selectedRows;
    bool isAlertShown = false;
    bool isRowLabelSelection = false;
    bool isBusy = false;
    wxString* clipboardText = nullptr;
    FormInfo* infoWindow = nullptr;

private:
    void BuildPanels();
    wxCustomGrid* MakeGrid(wxWindow* parent, int id, const wxString& corner);
    void ShowTab(ID_TABS tab);
    // Yellow text in every cell of a row.
    void ColourRow(wxCustomGrid* grid, int row, const wxColour& colour);
};

}  // namespace Chroma
