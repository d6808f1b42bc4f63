// The user-calibration window: the 100 memory channels of the instrument's
// current probe in a grid, and three tabs of work on the channel picked
// there (a matrix or single-point calibration with its targets, an
// ND-filter calibration on the MX-9A, the channel's ID and comment).
//
// The main window builds it with the SDK wrapper, calls FormCalib_Load and
// runs it modally only when that succeeded; on the instrument's removal it
// calls DismissUserCalColorWindow and SetEnabled(false), on reconnection
// SetEnabled(true). Closing the window takes the instrument out of user
// calibration mode and gives it back its display mode, channel and
// multi-channel state.
//
// GUI thread only, except the channel reading, which runs as one task that
// the GUI thread waits for.
#pragma once

#include <array>
#include <map>
#include <utility>
#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "core/CalibrationData.h"
#include "core/ConfigEnums.h"
#include "measurement/SubWindowHost.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/Seams.h"
#include "widgets/wxCustomFloatingPointValidator.h"
#include "widgets/wxModalWindow.h"

class FormInfo;
class wxBoxSizer;
class wxSizer;
class wxClipboardTextEvent;
class wxCustomMessageBoxBase;
class wxMoveEvent;
class wxSizeEvent;
class wxCustom2Button;
class wxCustomCheckBox;
class wxCustomGrid;
class wxCustomRadioButton;
class wxCustomTextCtrl;
class wxGridEvent;
class wxListDataButton;
class wxMeasureButton;
class wxPanel;
class wxStaticText;
class wxThreadEvent;

namespace MX_SDK {
class MXSDK;
}

namespace Chroma {

class FormColorWnd;

class FormCalib : public wxModalWindow {
public:
    // Thread event the window posts to itself after a successful load.
    static constexpr int ID_MSG_SHOW_COLOR_WINDOW = 6113;

    // Control ids.
    static constexpr int kMeasuredFieldFirstId = 17001;  // red Lv, x, y .. white Lv, x, y
    static constexpr int kTargetFieldFirstId = 17013;
    static constexpr int kIdFieldId = 17028;
    static constexpr int kCommentFieldId = 17029;
    static constexpr int kChannelFieldId = 17030;
    static constexpr int kZeroCalButtonId = 17031;
    static constexpr int kApplyButtonId = 17032;
    static constexpr int kCalibrationTabId = 17033;
    static constexpr int kNdOnlyTabId = 17034;
    static constexpr int kSetIdTabId = 17035;
    static constexpr int kLoadChannelButtonId = 17036;
    static constexpr int kSaveChannelButtonId = 17037;
    static constexpr int kMeasureButtonFirstId = 17038;  // white, red, green, blue
    static constexpr int kRgbwMatrixRadioId = 17043;
    static constexpr int kSinglePointRadioId = 17044;
    static constexpr int kNdMeasureButtonFirstId = 17047;  // white, red, green, blue, all
    static constexpr int kChannelCaptionId = 17066;
    static constexpr int kGridId = 17069;
    static constexpr int kLoadTargetsButtonId = 17070;
    static constexpr int kWithNdCheckBoxId = 17072;
    static constexpr int kNdRgbwMatrixRadioId = 17073;
    static constexpr int kNdSinglePointRadioId = 17074;

    // Grid columns.
    enum GridColumn {
        COL_ID = 0,
        COL_CALP,
        COL_CAL_MODE,
        COL_ND_MODE,
        COL_X,
        COL_Y,
        COL_LV,
        COL_DATE,
        COL_TIME,
        COL_COMMENT,
        COL_COUNT
    };

    enum tagCalibMode {
        CALIB_RGBW_MATRIX = 0,
        CALIB_WHITE_SINGLE_POINT = 1,
        CALIB_SET_ID = 2,
        CALIB_ND_RGBW_MATRIX = 3,
        CALIB_ND_WHITE_SINGLE_POINT = 4,
    };

    // What the display under test is for the ND calibration.
    enum tagDUTType {
        DUT_TYPE_A = 0,
        DUT_TYPE_B = 1,
    };

    // Which calibration colours were measured.
    struct MeasureFlag {
        bool measuredW = false;
        bool measuredR = false;
        bool measuredG = false;
        bool measuredB = false;

        void Reset() { measuredW = measuredR = measuredG = measuredB = false; }
        bool DidMeasureW() const { return measuredW; }
        bool DidMeasureWRGB() const { return measuredW && measuredR && measuredG && measuredB; }
        // Any colour outside 0..3 is ignored.
        void SetFlag(int colour, bool value);
    };

    // Field of a colour row: the order of the ids.
    enum FieldPart { PART_LV = 0, PART_X = 1, PART_Y = 2 };

    FormCalib(MX_SDK::MXSDK* sdk, wxWindow* parent);
    ~FormCalib() override;

    // Reads the channel list under an information window; on success posts
    // ID_MSG_SHOW_COLOR_WINDOW to the window itself.
    bool FormCalib_Load();
    bool FormCalib_LoadThreadBody();
    // Reads the 100 channel records of probeNumber and fills the grid; false
    // with the grid empty when one cannot be read.
    bool ReadCalibData();
    // One channel record; on failure selects selectedChannel again.
    bool Get_CalibData(MX_SDK::CalibMemoryData& record, int channel);
    void Set_DataGrid(MX_SDK::CalibMemoryData& record, int row, bool autosize);

    void OnSelectRow(wxGridEvent& event);
    void UpdateCHText();
    // Moves the focus along the current mode's tab order (Shift: backwards).
    void HandleTabKey(const wxKeyEvent& event);
    // The field HandleTabKey moves to, null when the key's control is in
    // none of the mode's lists.
    wxCustomTextCtrl* TabTarget(const wxKeyEvent& event) const;
    void UpdateCalibrationMode();

    // Enabling is ignored while the user interface counts as disconnected.
    void SetEnabled(bool enable);
    void ButtonStatus(bool enable);
    void TextInputStatus(bool enable);

    void OnMessage(wxThreadEvent& event);
    void OnClose(wxCloseEvent& event);

    // ---- Calibration measurements and the colour patch window ----------------
    // One calibration-colour measurement for a measure button and its
    // measured Lv, x and y fields.
    void Measure(wxMeasureButton* button, wxCustomTextCtrl* lv, wxCustomTextCtrl* x, wxCustomTextCtrl* y);
    // Shows the colour and asks for the start; true when confirmed.
    bool ShowColorWindow(wxColour colour, wxString title, wxString message);
    // Shows the colour without asking.
    void ShowColorWindowNoMess(wxColour colour);
    // Keeps the shown patch window's place and hides it; unless hideOnly,
    // destroys it (after an open start box has ended with 16).
    void DismissUserCalColorWindow(bool hideOnly);
    void EnableColorWindowClose(bool enable);
    void UpdateColorWindowSizePos();
    void OnColorWindowClose(wxCloseEvent& event);
    void OnColorWndResize(wxSizeEvent& event);
    void OnColorWndMove(wxMoveEvent& event);
    // False only in external sync outside 0.5 .. 240 Hz.
    bool ValidateSyncMode();
    bool PerformZeroCal(bool keepControlsDisabled);
    // One ND run for the colour of button; its result text ("COMP",
    // "NOT COMP", "----") into result when not null. Nothing without the
    // ND filter.
    void NDFilter(wxMeasureButton* button, wxString* result, bool interactive, bool allColours);
    // Judges the shown full colour and sets its DUT type from it and black.
    bool DUTCheck(MX_SDK::ICIr colour, wxColour full, wxColour black, MX_SDK::NDLuminanceJudgment* judgment,
                  double* luminance, double* reference);
    // Bisects the patch tone until a pre-measurement is in range.
    bool GradaionSearch(MX_SDK::ICIr colour);
    // True when a calibration with ND data may be entered.
    bool ApplyND();
    // The shared runner: the task on its own thread, the GUI yielding to
    // all but thread events meanwhile.
    template <typename F>
    auto RunAsyncAndYieldWhileWaiting(F&& task)
    {
        return Chroma::RunAsyncAndYieldWhileWaiting(std::forward<F>(task));
    }

    // ---- Applying ----------------------------------------------------------------------
    bool Calib_Matrix();
    bool Calib_White();
    // Reads and checks one colour's targets into calibTargets; shows the
    // first bad value's message.
    bool Read_CalibrateData(MX_SDK::ICIr colour, tagCalibMode mode);
    // Sends the colour's target; code is the instrument's answer.
    bool Calib_Sub(MX_SDK::ICIr colour, int& code);
    bool ValidateIDComment(wxString& id, wxString& comment);
    bool Calib_SetID(int channel, wxString id, bool& duplicate);
    bool Calib_SetComment(int channel, wxString comment);
    void OnPaste(wxClipboardTextEvent& event, int selectionLength);
    // The text without its characters of 128 and above.
    static wxString removeInvalid(wxString text);

    // ---- Switching modes ----------------------------------------------------------------
    // True when nothing would be lost, or the user agreed.
    bool ConfirmSwitchView();
    void ResetCalibData();
    void ResetNDOnlyData();
    void ResetSetIdData();

    // ---- Message boxes, placed where the last one was left ------------------------
    // 4 OK, 16 Cancel.
    int ShowConfirmationMessage(wxString message, wxString title);
    void ShowErrorMessage(wxString message, wxString title);
    void ShowSuccessMessage(wxString message, wxString title);
    void ShowDetailWarningMessage(wxString message, wxString detail, wxString title);

    // ID and comment fields (grid fallback: the row's stored text).
    void SetChID(int channel, wxString text, bool fallback);
    void SetChComment(int channel, wxString text, bool fallback);

    // The field of a colour (MX_SDK::ICIr) and part.
    wxCustomTextCtrl* MeasuredField(int colour, FieldPart part) const;
    wxCustomTextCtrl* TargetField(int colour, FieldPart part) const;

    // ---- Mode panels --------------------------------------------------------
    void InitializeCalibModePanels(wxWindow* area);
    void InitializeCalibModeRadioButtonsCalibTab(wxWindow* parent);
    void InitializeCalibModeRadioButtonsNDOnlyTab(wxWindow* parent);
    void InitializeCalibrationTab(wxWindow* parent);
    void InitializeCalibrationWhiteCal(wxWindow* parent);
    void InitializeCalibrationUserCal(wxWindow* parent);
    void InitializeNDOnlyTab(wxWindow* parent);
    void InitializeNDCalibrationOnlyRGB(wxWindow* parent);
    void InitializeNDCalibrationOnlyWhite(wxWindow* parent);
    void InitializeNDCalibrationOnlyAll(wxWindow* parent);
    void InitializeSetIdTab(wxWindow* parent);
    void InitializeLabels(wxString& lv, wxString& x, wxString& y);

    // ---- Handlers of the tabs' work -------------------------------------------
    void OnKeyDownLvxy(wxKeyEvent& event);
    void OnPasteLvxy(wxClipboardTextEvent& event);
    void OnLostFocusLvxy(wxFocusEvent& event);
    void CalibLoadSaved_Btn_Click(wxMouseEvent& event);
    void Measure_White_Btn_Click(wxMouseEvent& event);
    void Measure_Red_Btn_Click(wxMouseEvent& event);
    void Measure_Green_Btn_Click(wxMouseEvent& event);
    void Measure_Blue_Btn_Click(wxMouseEvent& event);
    void ZeroCal_Btn_Click(wxMouseEvent& event);
    void Apply_Btn_Click(wxMouseEvent& event);
    void ND_White_Btn_Click(wxMouseEvent& event);
    void ND_Red_Btn_Click(wxMouseEvent& event);
    void ND_Green_Btn_Click(wxMouseEvent& event);
    void ND_Blue_Btn_Click(wxMouseEvent& event);
    void ND_All_Btn_Click(wxMouseEvent& event);
    void OnKeyDownIDComment(wxKeyEvent& event);
    void OnPasteID(wxClipboardTextEvent& event);
    void OnPasteComment(wxClipboardTextEvent& event);
    void OnLostFocusID(wxFocusEvent& event);
    void OnLostFocusComment(wxFocusEvent& event);
    // The channel file: the selected channel from and to a file.
    void CalibLoad_Btn_Click(wxMouseEvent& event);
    void CalibSave_Btn_Click(wxMouseEvent& event);
    void OnCHSetFocus(wxFocusEvent& event);
    void OnCalibTabClick(wxMouseEvent& event);
    void OnRadioBtnClick(wxCommandEvent& event);
    void check_NDFilter_Click(wxCommandEvent& event);
    void OnCheckBoxClicked(wxCommandEvent& event);

    // ---- State shared by every instance ----------------------------------------
    static bool isMultiModeSelect;
    static int toneColor;
    static int _tmpMode;
    static bool _ndStatusReseted;
    static bool ND_Mode;

    // ---- State ----------------------------------------------------------------
    MX_SDK::MXSDK* sdk = nullptr;
    // The main window when it is the parent.
    SubWindowHost* mainWindow = nullptr;
    FormColorWnd* colorWindow = nullptr;
    FormInfo* infoWindow = nullptr;
    bool isLoaded = false;
    std::vector<MX_SDK::CalibMemoryData> calibMemoryData;
    std::vector<MX_SDK::CalibData> calibTargets;
    wxCustomFloatingPointValidator<double> lvValidator{6};
    wxCustomFloatingPointValidator<double> xyValidator{6};
    wxSize lvxyFieldSize{95, 28};
    int brightnessUnit = 1;
    int selectedTabId = kCalibrationTabId;
    tagCalibMode calibMode = CALIB_RGBW_MATRIX;
    std::map<MX_SDK::ICIr, tagDUTType> dutTypes;
    std::map<MX_SDK::ICIr, bool> ndColorFlags;
    std::map<MX_SDK::ICIr, MX_SDK::NDCalibStatus> ndCalibStatus;
    bool withNDFilter = false;
    wxSize colorSwatchSize{8, 30};
    wxSize separatorSize{1036, 2};
    wxSize modeAreaSize{1060, 340};
    wxSize tabRowMinSize{1062, 45};
    wxSize headerRowMinSize{1062, 45};
    wxSize idFieldSize{200, 28};
    wxSize commentFieldSize{600, 100};
    wxString emptyText;
    int toneMessageResult = 0;
    bool calibRunning = false;
    bool lvxyCalModeOn = false;
    int selectedChannel = 0;
    int probeNumber = 1;
    bool pasteIntoComment = false;
    tagDisplayModes savedDisplayMode = static_cast<tagDisplayModes>(0);
    int savedChannel = 0;
    bool inputModified = false;
    bool isMeasuring = false;
    std::vector<wxCustomTextCtrl*> measuredTabOrder, targetTabOrder, whiteMeasuredTabOrder, whiteTargetTabOrder,
        idCommentTabOrder;
    MeasureFlag measureFlag;
    bool toneChanged = true;
    bool toneChosen = false;
    int multiChannelFlags[100] = {};
    char multiChannelList[51] = {};
    int multiCalibColor[2] = {-1, -1};
    int channelInterpolation = -1;
    // The start box while it runs, else null.
    wxCustomMessageBoxBase* startBox = nullptr;
    // The patch window was dismissed while the start box ran: it goes once
    // the box has.
    bool colorWindowDismissed = false;
    bool placingColorWindow = false;

    // ---- Controls ---------------------------------------------------------------
    wxPanel* outerPanel = nullptr;
    wxPanel* innerPanel = nullptr;
    wxPanel* memoryDataPanel = nullptr;
    wxCustomGrid* memoryDataList = nullptr;
    wxPanel* tabRowPanel = nullptr;
    wxPanel* modeAreaPanel = nullptr;
    wxPanel* closePanel = nullptr;
    wxListDataButton* calibrationTabButton = nullptr;
    wxListDataButton* ndOnlyTabButton = nullptr;
    wxListDataButton* setIdTabButton = nullptr;
    wxCustomTextCtrl* channelField = nullptr;
    wxStaticText* channelCaption = nullptr;
    wxCustom2Button* loadChannelButton = nullptr;
    wxCustom2Button* saveChannelButton = nullptr;
    std::array<wxCustomTextCtrl*, 12> measuredFields{};
    std::array<wxCustomTextCtrl*, 12> targetFields{};
    std::array<wxMeasureButton*, 4> measureButtons{};    // white, red, green, blue
    std::array<wxMeasureButton*, 5> ndMeasureButtons{};  // white, red, green, blue, all
    std::array<wxStaticText*, 5> ndStatusTexts{};
    wxCustomRadioButton* rgbwMatrixRadio = nullptr;
    wxCustomRadioButton* singlePointRadio = nullptr;
    wxCustomRadioButton* ndRgbwMatrixRadio = nullptr;
    wxCustomRadioButton* ndSinglePointRadio = nullptr;
    wxCustomCheckBox* withNDCheckBox = nullptr;
    wxPanel* withNDBar = nullptr;
    wxCustomCheckBox* autoCalibCheckBox = nullptr;
    wxStaticText* autoCalibCaption = nullptr;
    wxStaticText* autoCalibDetailCaption = nullptr;
    wxCustom2Button* zeroCalButton = nullptr;
    wxCustom2Button* ndZeroCalButton = nullptr;
    wxCustom2Button* applyButton = nullptr;
    wxCustom2Button* loadTargetsButton = nullptr;
    wxCustomTextCtrl* idField = nullptr;
    wxCustomTextCtrl* commentField = nullptr;
    wxPanel* calibRadioRowPanel = nullptr;
    wxPanel* ndRadioRowPanel = nullptr;
    wxPanel* modeSeparator = nullptr;
    wxPanel* calibrationPanel = nullptr;
    wxPanel* whiteRowsPanel = nullptr;
    wxPanel* rgbRowsPanel = nullptr;
    wxPanel* ndOnlyPanel = nullptr;
    wxPanel* ndCaptionPanel = nullptr;
    wxPanel* ndWhitePanel = nullptr;
    wxPanel* ndAllPanel = nullptr;
    wxPanel* ndRgbPanel = nullptr;
    wxPanel* setIdPanel = nullptr;
    wxPanel* autoCalibPanel = nullptr;
    // The Lv, x and y captions of the two blocks as built.
    wxString measuredLvCaption, measuredXCaption, measuredYCaption;
    wxString targetLvCaption, targetXCaption, targetYCaption;
    std::vector<wxStaticText*> columnCaptions;

private:
    void BuildControls();
    // The target-file load's error box.
    void ShowTargetFileError(const char* key);
    // "MSG_TITLE_WHITECAL_OPTION" in single point, else "MSG_TITLE_USERCAL_OPTION".
    wxString ModeTitle() const;
    // Steps of Measure from the sync check to the ND step.
    void MeasureColour(wxMeasureButton* button, wxCustomTextCtrl* lv, wxCustomTextCtrl* x, wxCustomTextCtrl* y);
    // The calibration measurement the firmware and the auto box choose.
    int RunCalibMeasurement(MX_SDK::ICIr colour, MX_SDK::CalibData& record, int& warning);
    void SetShutter(bool open);
    void CreateColorWindow();
    void PlaceColorWindow();
    void PlaceStartBox(wxWindow& box);
    void ReadToneIfNeeded(MX_SDK::ICIr colour);
    template <class Box>
    int RunStartBox(Box& box);
    // The matrix (red, green, blue, white) or single-point calibration.
    bool Calibrate(tagCalibMode mode);
    // Mode 2 of the apply.
    void ApplyIdComment();
    // Reads the channel's record again into its grid row; false, with the
    // row as it was, when that fails.
    bool RefreshChannelRow(int channel);
    // A file chooser over the window, with the child-window flag set while
    // it is shown; false when cancelled.
    bool ChooseFileOver(const Seams::FileRequest& request, wxString& path);
    // Shows why and gives the controls back for a channel of 100 or more.
    bool RefuseChannelOutOfRange();
    // "MSG_ERR_USERCAL_CALIBRATION_FAILED" with the channel and the
    // instrument's text for the code.
    wxString WriteFailedText(int code) const;
    // The ND-only tab's apply (modes 3 and 4).
    void ApplyNDOnly();
    // One pre- or ND measurement of the colour as shown.
    int MeasureND(MX_SDK::ICIr colour, MX_SDK::NDLuminanceJudgment* judgment, double* luminance, double* reference,
                  bool preMeasurement);
    // The ND buttons' common start.
    bool BeginNDPress(wxMeasureButton* button);
    void NDSingle(int index);
    // "MSG_TITLE_WHITECAL_OPTION" in the white modes, else the user one.
    wxString NDTitle() const;
    void FitToContents();
    void BuildHeaderRow(wxWindow* parent, wxBoxSizer* sizer);
    void BuildGrid(wxWindow* parent);
    void BuildTabRow(wxWindow* parent);
    void BuildTabOrders();
    void ReadMultiChannelState();
    void WriteMultiChannelState();
    // The field's key, paste and focus handlers.
    void BindLvxyField(wxCustomTextCtrl* field, bool target);
    // A colour row: caption, swatch, x, y, Lv fields and, in the measured
    // block, the measure button.
    wxBoxSizer* ColourRow(wxWindow* parent, const char* captionKey, const wxColour& swatch, int colour, bool measured);
    // The caption row above the white row of one block.
    wxBoxSizer* CaptionRow(wxWindow* parent, const wxString& lv, const wxString& x, const wxString& y, bool measured);
    void AddMethodRadios(wxWindow* parent, wxBoxSizer* row, int matrixId, int singleId, wxCustomRadioButton*& matrix,
                         wxCustomRadioButton*& single);
    wxCustom2Button* AddZeroCalButton(wxWindow* parent, wxBoxSizer* row);
    // A black panel that build fills, added to sizer.
    wxPanel* AddPanel(wxWindow* parent, wxSizer* sizer, void (FormCalib::*build)(wxWindow*), int flags, int border = 0);
    wxBoxSizer* NdRow(wxWindow* parent, const char* captionKey, const std::vector<wxColour>& swatches, int index);
};

}  // namespace Chroma
