// Stand-in of the settings window: the instrument bodies found by the last
// search, each followed by its probes, in one list. As the device-selection
// window (Chroma::SettingsMode 1) it is complete. As the settings dialog
// (mode 0) it edits no setting of its own; it only switches to another
// probe of the body in use, and makes the main window's calls: Apply
// switches, then ApplySettings(true) and getSelectedProbe(); OK switches and
// ends with 4; Cancel and the close box call setSettingApplyFlag(false) and,
// without a device change, UpdateSelectedBodyProbe and GetDeviceSetting.
// The full settings window replaces this whole.
//
// OK writes the chosen row through the caller's references: a body row
// gives its device id and, for a body with probes, its first probe's
// number (-1 otherwise); a probe row gives its body's device id and its own
// probe number; the probe's serial goes to the text reference (empty
// without a probe). OK is greyed while no row is selected.
//
// ShowModal gives 4 after OK, 16 after Cancel, after the close box and
// after ForceCloseWindow (which also records that it was force-closed);
// only OK writes the references.
//
// GUI thread only.
#pragma once

#include <vector>

#include <wx/string.h>

#include "core/DeviceDataExpanded.h"
#include "settings/SettingsMode.h"
#include "widgets/wxModalWindow.h"

class wxCloseEvent;
class wxCustom2Button;
class wxListCtrl;
class wxListEvent;

namespace MX_SDK {
class MXSDK;
}

namespace Chroma {

class FormSetting : public wxModalWindow {
public:
    static constexpr int kCancelButtonId = 15027;
    static constexpr int kOkButtonId = 15028;
    static constexpr int kDeviceListId = 15040;
    static constexpr int kApplyButtonId = 15026;

    using DeviceList = std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded>;

    FormSetting(MX_SDK::MXSDK* sdk, wxWindow* parent, const DeviceList& devices, const DeviceList& probes,
                long long& deviceId, int& probeNo, wxString& probeSerial, Chroma::SettingsMode mode);
    ~FormSetting() override;

    // Ends the modal run with 16 and records the forced close.
    void ForceCloseWindow();
    // Enables or disables OK and the device list.
    void SetEnabled(bool enable);
    // Copies both lists and shows them again. The row selected afterwards is
    // the body whose serial is serial when keepSerial is set, else the body
    // selected before; the first row when there is none.
    void UpdateDeviceList(const DeviceList& devices, const DeviceList& probes, bool keepSerial, wxString serial);

    // What the instrument answers to "STR,10" for that body: "OK00,"
    // followed by the probe numbers of the records whose parent serial is
    // bodySerial, in list order without separators; "OK00,1" when multi is
    // false.
    static wxString GetExpectedProbeList(bool multi, wxString bodySerial, DeviceList probes);

    // Settings mode: reads the instrument's settings; false when they
    // cannot be read (what a test chose, true unless set).
    bool OnLoadSetting();
    static void SetLoadSettingResult(bool result) { s_loadSettingResult = result; }
    // Settings mode: the Apply command.
    void PerformApplySettings();
    wxCustom2Button* GetApplyButton() const { return m_applyButton; }
    wxCustom2Button* GetOkButton() const { return m_okButton; }
    wxCustom2Button* GetCancelButton() const { return m_cancelButton; }

    bool IsForceClosed() const { return m_forcedClose; }
    Chroma::SettingsMode GetMode() const { return m_mode; }
    // The list and the rows it shows, for tests and screenshots.
    wxListCtrl* GetList() const { return m_list; }
    int GetSelectedRow() const;
    void SelectRow(int row);
    bool IsOkEnabled() const;

private:
    // One list row: a body, or a probe of that body.
    struct Row {
        size_t device;
        int probe;  // index into m_probeList, -1 for the body's own row
    };

    void InitializeComponent();
    void ShowList(const wxString& selectSerial);
    void UpdateOkButton();
    wxString SelectedBodySerial() const;
    void OnBtnClick(wxMouseEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnListSelection(wxListEvent& event);
    // Settings mode: makes the selected probe row of the body in use the
    // current probe; its number goes to the references.
    void SwitchToSelectedProbe();
    // Settings mode: what Cancel and the close box tell the main window.
    void TellMainWindowOfCancel();

    static bool s_loadSettingResult;

    MX_SDK::MXSDK* m_sdk;
    DeviceList m_deviceList;
    DeviceList m_probeList;
    long long& m_deviceIdRef;
    int& m_probeNoRef;
    wxString& m_probeSerialRef;
    Chroma::SettingsMode m_mode;
    long long m_deviceIdAtStart = -1;
    wxCustom2Button* m_applyButton = nullptr;
    std::vector<Row> m_rows;
    bool m_controlsEnabled = true;
    bool m_forcedClose = false;
    wxListCtrl* m_list = nullptr;
    wxCustom2Button* m_okButton = nullptr;
    wxCustom2Button* m_cancelButton = nullptr;
};

}  // namespace Chroma
