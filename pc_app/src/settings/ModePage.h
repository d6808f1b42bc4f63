// The settings window's Mode page: sync, averaging, memory channel with the
// multi-channel choices, circuit, flicker standard, shutter and integration
// time. The page owns its controls, their handlers and what the settings
// load read into them; the window (its frame) reads the page's values into
// the probe setting through ReadSync and ReadChannelsAndAveraging.
//
// GUI thread only.
#pragma once

#include <map>
#include <vector>

#include <wx/event.h>
#include <wx/string.h>

class wxBoxSizer;
class wxChoice;
class wxCustomCheckBox;
class wxCustomRadioButton;
class wxCustomTextCtrl;
class wxFlexGridSizer;
class wxFocusEvent;
class wxKeyEvent;
class wxPanel;
class wxScanButton;
class wxStaticText;

namespace MX_SDK {
class ProbeData;
}

namespace Chroma {

class FormSetting;
class ProbeSetting;

class ModePage : public wxEvtHandler {
public:
    // Builds the page's controls in panel.
    ModePage(FormSetting& frame, wxPanel* panel);
    ModePage(const ModePage&) = delete;
    ModePage& operator=(const ModePage&) = delete;

    wxPanel* GetPanel() const { return m_panel; }

    void OnKeyDown(wxKeyEvent& event);
    void OnSyncModeIntKillFocus(wxFocusEvent& event);
    void OnSyncModeIntSetFocus(wxFocusEvent& event);
    void OnSyncModeIntTextChanged(wxCommandEvent& event);
    void OnSyncModeManKillFocus(wxFocusEvent& event);
    void OnSyncModeManSetFocus(wxFocusEvent& event);
    void OnSyncModeManTextChanged(wxCommandEvent& event);
    void cmb_SyncMode_EXT_Voltage_Id_OnChanged(wxCommandEvent& event);
    void radio_SyncMode_INT_CheckedChanged(wxCommandEvent& event);
    void radio_SyncMode_EXT_CheckedChanged(wxCommandEvent& event);
    void radio_SyncMode_MAN_CheckedChanged(wxCommandEvent& event);
    void radio_SyncMode_Others_CheckedChanged(wxCommandEvent& event);
    void OnAveModeClick(wxCommandEvent& event);
    void OnAveTimesTextChanged(wxCommandEvent& event);
    void OnShutterClick(wxCommandEvent& event);
    void OnIntegrationTimeClick(wxCommandEvent& event);
    void cmb_MemInfo_Id_OnChanged(wxCommandEvent& event);
    void check_AutoCHSelect_Click(wxCommandEvent& event);
    void cmb_CH_ID_OnChanged(wxCommandEvent& event);
    void cmb_Reference_Color_OnChanged(wxCommandEvent& event);
    void check_InterpolateSelect_Click(wxCommandEvent& event);
    void OnCircuitClick(wxCommandEvent& event);
    void OnFlickerStdSelected(wxCommandEvent& event);
    // Shutter rows shown with the colour tab or the XYZ circuit; the radios
    // usable only on the MX-9A.
    void UpdateShutterDisplay();
    // The CH-ID, comment, reference-colour and interpolation labels white
    // or grey; the interpolation box enabled as on.
    void EnableMultiChannelLabel(bool on);
    void EnableSyncModeIntLabel(bool on);
    // The circuit radios by the instrument's capabilities.
    void EnableFOS(bool on);
    // The window's enabling rules for the page's controls.
    void ButtonStatus(bool enable);
    void ChangeMeasurementSpeedEnable(bool on);
    void ChangeIntegrationTimeEnable(bool on);
    // Which controls the sync radios leave on after a switch to the page.
    void ApplySyncRules();
    // The blank-comment rule of leaving the page: true when the automatic
    // channel choice is on and the channel ID chosen is blank.
    bool BlankCommentBlocks() const;
    // A sync field's text changed: Apply, the armed flag and the field's
    // limit (its text's length, at least 6).
    void SyncTextChanged(wxCustomTextCtrl* field, bool keptWhileApplying);

    // The scan button: the instrument finds the display's emission
    // frequency, the internal-sync field takes it.
    void OnScan_Click(wxMouseEvent& event);
    // The detection's result that found no frequency in range.
    static constexpr int kScanFailed = 445;
    bool IsScanRunning() const { return scanRunning; }

    // Last internal-sync frequency (Hz) and manual-sync period (ms) known to
    // the window, -1 for a field whose text is no number; and the EXT
    // voltage index last chosen or read. The next window starts from them.
    static double _curSyncModeInt;
    static double _curSyncModeMan;
    static int _curEXTVoltSelected;
    // _curEXTVoltSelected was read from the instrument once.
    static bool _isCurEXTVoltSelInit;

    // The page's controls, for tests and the window's sync-assist page.
    struct ModeControls {
        wxCustomRadioButton *ntsc, *pal, *univ, *intSync, *ext, *manual;
        wxCustomTextCtrl *syncInt, *syncMan;
        wxStaticText *syncIntUnit, *syncManUnit;
        wxChoice* extVoltage;
        wxScanButton* scan;
        wxPanel* avePanel;
        wxCustomRadioButton *aveAuto, *aveFast, *aveSlow, *aveLtdAuto;
        wxCustomTextCtrl* aveTimes;
        wxChoice* memChannel;
        wxCustomTextCtrl *refX, *refY, *refLv;
        wxCustomCheckBox* autoCh;
        wxStaticText* autoChLabel;
        wxChoice *chId, *refColor;
        wxCustomCheckBox* interpolate;
        wxCustomRadioButton *circuitAdc, *circuitAfe;
        wxChoice* flickerStd;
        wxPanel* shutterPanel;
        wxCustomRadioButton *shutterOpen, *shutterClose, *integrationFull, *integrationHalf;
    };
    ModeControls GetModeControls() const;
    bool IsSyncTextArmed() const { return syncTextArmed; }

    // ---- the settings load ----
    void LoadSyncAndAveraging(const MX_SDK::ProbeData& snapshot);
    void LoadMemoryChannels(const MX_SDK::ProbeData& snapshot, bool multiChannel);
    // A box without a probe measures nothing: the page's controls off.
    void DisableForProbelessBox();
    // The flicker standard usable as the main window allows; sync and
    // averaging on.
    void EnableForDeviceKind(bool usable);
    // The shutter as the program has it, and its rows.
    void LoadShutter(bool closed);
    void SetLvUnitLabel(const wxString& text);
    // The channel-ID items: each comment that two or more channels carry,
    // once, in channel order.
    void handleCHComment(const std::vector<wxString>& comments);
    void AppenCHIDSelection(const std::vector<wxString>& texts);
    void appendItemRefColor();
    void updateDisplayMultiMode(const std::vector<int>& flags, const wxString& listText, int calibColour,
                                bool multiChannel);
    // Selects the list text's item, else appends the flagged channels'
    // range, the one flagged channel, or a blank item, and selects it.
    void handleSelectionCHIDComment(const std::vector<int>& flags, const wxString& listText, bool multiChannel);
    void UpdateFOSState();
    // The channel's reference x, y and Lv from the instrument into the
    // three fields (0 where the read fails).
    void GetMemInfoSettingData(int channel);
    // "TDR" for the channel: the reference colour's three values counted
    // from the reply's end; -1 for a short reply or bad arguments, else the
    // command's code.
    int TargetDataRequest(int channel, int model, int kind, double* first, double* second, double* third);
    // A reply's comma fields, a backslash escaping the next character.
    static wxArrayString SplitReplyFields(const wxString& reply);

    // ---- checking before an apply ----
    // The sync radios and fields into setting; false after the message of
    // a value refused. fmaFlicker narrows the ranges.
    bool ReadSync(ProbeSetting& setting, bool fmaFlicker);
    // The memory channel, the multi-channel choices, averaging and
    // integration into setting; false after the message of a value refused.
    bool ReadChannelsAndAveraging(ProbeSetting& setting);
    // The flicker circuit (not the XYZ one) is chosen.
    bool IsFlickerCircuitChosen() const;
    // The main window's measuring circuit for the radios: 0 the XYZ one.
    int ChosenCircuit() const;
    // "VESA" or "JEITA" as chosen.
    wxString ChosenFlickerStandard() const;
    // The shutter radios open, when the XYZ circuit leaves the colour tab.
    void OpenShutter();
    bool IsShutterOpen() const;
    // The sync fields' numbers, -1 for one that is none, into the window's
    // remembered values.
    void RememberSyncFields();

    // Read by the settings load, compared with by the handlers: the
    // memory-channel index, the channel-ID and reference-colour indexes,
    // the interpolation box, and the index of the blank channel-ID entry
    // (-1 without one).
    int loadedMemoryChannel = 0;
    int loadedChIdSelection = -1;
    int loadedRefColorSelection = -1;
    bool loadedInterpolate = false;
    int chIdBlankIndex = -1;
    // The instrument's channel interpolation, -1 until read.
    int channelInterpolation = -1;
    // The channel-ID item of a range (or one channel) the load added, -1
    // without one, and its first and last channel.
    int chRangeItemIndex = -1;
    int chRangeFirst = -1;
    int chRangeLast = -1;
    // The flicker standard may be changed with this instrument.
    bool flickerStdEnabled = false;

private:
    // The scan from its question on, with the controls off and the colour
    // patch shown.
    void ScanEmissionFrequency();

    FormSetting& m_frame;
    wxPanel* m_panel;
    bool scanRunning = false;
    // Set by the first text change of either sync field: the one the
    // settings load makes enables nothing.
    bool syncTextArmed = false;
    // refColorChoice position to the instrument's multi-channel display
    // code, and the map applied to that code.
    std::map<int, int> refColorToDisplayCode{{0, 3}, {1, 0}, {2, 1}, {3, 2}};
    std::map<int, int> displayCodeToRefColor{{0, 0}, {1, 1}, {2, 2}, {3, 1}};

    wxPanel* syncPanel = nullptr;
    wxCustomRadioButton* syncNtscRadio = nullptr;
    wxCustomRadioButton* syncPalRadio = nullptr;
    wxCustomRadioButton* syncUnivRadio = nullptr;
    wxCustomRadioButton* syncIntRadio = nullptr;
    wxCustomRadioButton* syncExtRadio = nullptr;
    wxCustomRadioButton* syncManualRadio = nullptr;
    wxCustomTextCtrl* syncIntText = nullptr;
    wxStaticText* syncIntUnitText = nullptr;
    wxStaticText* syncManUnitText = nullptr;
    wxChoice* extVoltageChoice = nullptr;
    wxCustomTextCtrl* syncManText = nullptr;
    wxScanButton* scanButton = nullptr;
    wxPanel* avePanel = nullptr;
    wxCustomRadioButton* aveAutoRadio = nullptr;
    wxCustomRadioButton* aveFastRadio = nullptr;
    wxCustomRadioButton* aveSlowRadio = nullptr;
    wxCustomRadioButton* aveLtdAutoRadio = nullptr;
    wxCustomTextCtrl* aveTimesText = nullptr;
    wxPanel* memInfoPanel = nullptr;
    wxChoice* memChannelChoice = nullptr;
    wxCustomTextCtrl* refXText = nullptr;
    wxCustomTextCtrl* refYText = nullptr;
    wxCustomTextCtrl* refLvText = nullptr;
    wxStaticText* refLvLabel = nullptr;
    wxCustomCheckBox* autoChCheck = nullptr;
    wxStaticText* autoChText = nullptr;
    wxStaticText* chIdText = nullptr;
    wxStaticText* chCommentText = nullptr;
    wxChoice* chIdChoice = nullptr;
    wxStaticText* refColorText = nullptr;
    wxChoice* refColorChoice = nullptr;
    wxCustomCheckBox* interpolateCheck = nullptr;
    wxStaticText* interpolateText = nullptr;
    wxPanel* circuitPanel = nullptr;
    wxCustomRadioButton* circuitAdcRadio = nullptr;
    wxCustomRadioButton* circuitAfeRadio = nullptr;
    wxChoice* flickerStdChoice = nullptr;
    wxPanel* shutterPanel = nullptr;
    wxCustomRadioButton* shutterOpenRadio = nullptr;
    wxCustomRadioButton* shutterCloseRadio = nullptr;
    wxBoxSizer* shutterLabelSizer = nullptr;
    wxPanel* integrationPanel = nullptr;
    wxCustomRadioButton* integrationFullRadio = nullptr;
    wxCustomRadioButton* integrationHalfRadio = nullptr;
    wxFlexGridSizer* modeRightGrid = nullptr;
};

}  // namespace Chroma
