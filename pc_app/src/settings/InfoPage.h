// The settings window's Info page: the program's date format and brightness
// unit, the instruments found by the last search in the device list and the
// fields of the selected instrument and its probe, with the button that
// opens the probe selection. The page owns its controls and which
// instrument is listed, chosen and connected: choosing an instrument or a
// probe, connecting to it and the check that runs when the instrument or
// its probes changed behind the user's back are in InfoPageDevices.cpp. The
// chosen instrument's id, its probe number (-1 without) and the probe's
// serial are the window's caller's references; the window's apply and
// cancel paths read and set the page's state.
//
// GUI thread only.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/string.h>

#include "core/DeviceDataExpanded.h"

class wxBoxSizer;
class wxChoice;
class wxCustom2Button;
class wxCustomRadioButton;
class wxCustomTextCtrl;
class wxMouseEvent;
class wxPanel;
class FormSelectProbe;

namespace Chroma {

class FormSetting;

class InfoPage : public wxEvtHandler {
public:
    static constexpr int kDeviceListId = 15040;
    static constexpr int kDateFormat1Id = 15035;
    static constexpr int kDateFormat2Id = 15036;
    static constexpr int kDateFormat3Id = 15037;
    static constexpr int kBrightnessCdId = 15038;
    static constexpr int kBrightnessFLId = 15039;
    static constexpr int kInstrumentVersionId = 15041;
    static constexpr int kInstrumentSerialId = 15042;
    static constexpr int kProbeNumberId = 15043;
    static constexpr int kProbeTypeId = 15044;
    static constexpr int kProbeVersionId = 15045;
    static constexpr int kProbeSerialId = 15046;
    static constexpr int kSelectProbeId = 15047;
    static constexpr int kRescans = 5;
    static constexpr int kRescanPauseMs = 1000;

    using DeviceList = std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded>;

    // Builds the page's controls in panel; devices and probes are the last
    // search's, the references the window's results.
    InfoPage(FormSetting& frame, wxPanel* panel, const DeviceList& devices, const DeviceList& probes,
             long long& deviceId, int& probeNo, wxString& probeSerial);
    InfoPage(const InfoPage&) = delete;
    InfoPage& operator=(const InfoPage&) = delete;

    void OnDateFormatClick(wxCommandEvent& event);
    void OnBrightnessUnitClick(wxCommandEvent& event);
    // The window's enabling rules for the page's controls; the device list
    // only when listUsable, the probe button only without a device check.
    void ButtonStatus(bool enable, bool listUsable);

    // The program's date format and the instrument's brightness unit into
    // the radios; the chosen date format into the program's settings.
    void ShowDateFormat(const wxString& format);
    void ShowBrightnessUnit(bool candela);
    void ApplyDateSetting();
    // The unit the brightness radios choose: 1 for cd/m2, 0 for fL; -1
    // without the radios.
    int ChosenBrightnessUnit() const;

    void UpdateDeviceInfo(const MX_SDK::tagMXSDK2DeviceDataExpanded& device);
    // The fields of a usable probe; "-" in each otherwise.
    void ShowProbeInfo(const MX_SDK::tagMXSDK2DeviceDataExpanded& probe);
    void ResetMXInfo();
    void ResetProbeInfo();
    // A box instrument offers the probe selection; any other has no probe
    // fields.
    void ShowProbeChoice(bool boxType);

    wxChoice* GetDeviceChoice() const { return deviceChoice; }
    wxCustom2Button* GetSelectProbeButton() const { return selectProbeButton; }
    wxCustomRadioButton* GetDateFormatRadio(int id) const;
    wxCustomRadioButton* GetBrightnessRadio(bool cd) const { return cd ? brightnessCdRadio : brightnessFLRadio; }
    // The text of one of the six instrument and probe fields, by its id.
    wxString GetInfoText(int id) const;
    wxArrayString GetDeviceListStrings() const;

    // ---- instruments and probes ----
    // Refills the device list and selects an instrument: the body whose
    // serial is serial when useGivenSerial is set, else the first.
    void ShowList(bool useGivenSerial, wxString serial);
    void OnDeviceListChanged(wxCommandEvent& event);
    // Instrument and probe fields of deviceList[index]; nothing outside it.
    void UpdateMxInfo(int index);
    // The probe shown and chosen for that instrument.
    void UpdateProbeSelection(const MX_SDK::tagMXSDK2DeviceDataExpanded& device);
    void AddToDeviceList(MX_SDK::tagMXSDK2DeviceDataExpanded device);
    // Replaces both lists (unless they are the page's own) and shows them
    // again: the instrument whose serial is serial when keepSerial is set,
    // else the connected one; the first when none matches.
    void UpdateDeviceList(const DeviceList& devices, const DeviceList& probes, bool keepSerial, wxString serial);
    // Selects the item of the instrument the connection is open on, else
    // item 0.
    void SelectCurrentDevice();
    // Equal once every CR and blank is removed.
    static bool AreProbeListsEqual(wxString a, wxString b);
    // The id as the device list writes it: eight hex digits of its low 32
    // bits when it lies in [-2^32, 2^32), else sixteen.
    static wxString DeviceIdText(long long id);
    // After connecting to a body: true when its probe list (and, unless
    // listOnly, its current probe) is not what the search found.
    bool UserPerformedIllegalProbeChange(bool listOnly, bool isMainBody, wxString bodySerial, wxString probeSerial);
    bool IsBodyProbeChanged();
    bool ConnectToSelectedBodyProbe(int probeNo);
    // Opens deviceIdRef / probeNoRef; unless noFallback, a failure reopens
    // the previous instrument (and posts 6108 when that fails too).
    bool ConnectToSelectedDevice(MX_SDK::tagMXSDK2DeviceDataExpanded& device, bool noFallback);
    // Up to five rescans for the instrument and its chosen probe; true when
    // nothing needs the caller's attention.
    bool UnexpectedDeviceChangeCheckSequence(MX_SDK::tagMXSDK2DeviceDataExpanded& device);
    void OnSelectProbeClick(wxMouseEvent& event);
    void CloseProbeSelectionWindow();
    // The record selected in deviceChoice, else the default record.
    MX_SDK::tagMXSDK2DeviceDataExpanded SelectedRecord() const;

    const DeviceList& GetDeviceList() const { return deviceList; }
    const DeviceList& GetProbeList() const { return probeList; }
    FormSelectProbe* GetProbeSelectionWindow() const { return probeSelectionWindow; }
    wxString GetChosenDeviceSerial() const { return chosenDeviceSerial; }
    wxString GetChosenProbeSerial() const { return chosenProbeSerial; }
    long long GetConnectedDeviceId() const { return connectedDeviceId; }
    int GetConnectedProbeNo() const { return connectedProbeNo; }
    bool IsDeviceChangeCheckActive() const { return deviceChangeCheckActive; }

private:
    // The window's apply and cancel paths connect, reconnect and reset the
    // chosen instrument and probe.
    friend class FormSetting;

    // A rescan for the check: an empty pid file, then one USB search.
    void Rescan(DeviceList& devices, DeviceList& probes);
    // The check's pause: the window paints, its input waits.
    void PauseBetweenRescans();

    // One group of radios in a column, each bound to handler.
    wxBoxSizer* RadioColumn(const std::vector<wxCustomRadioButton*>& radios,
                            void (InfoPage::*handler)(wxCommandEvent&));

    FormSetting& m_frame;
    wxPanel* m_panel;
    long long& deviceIdRef;
    int& probeNoRef;
    wxString& probeSerialRef;
    DeviceList deviceList;
    DeviceList probeList;
    long long connectedDeviceId;
    int connectedProbeNo;
    wxString openedDeviceSerial, openedProbeSerial;
    wxString chosenDeviceSerial, chosenProbeSerial;
    bool deviceChangeCheckActive = false;
    int selectedDeviceIndex = -1;
    FormSelectProbe* probeSelectionWindow = nullptr;
    wxCustomRadioButton* dateFormat1Radio = nullptr;
    wxCustomRadioButton* dateFormat2Radio = nullptr;
    wxCustomRadioButton* dateFormat3Radio = nullptr;
    wxCustomRadioButton* brightnessCdRadio = nullptr;
    wxCustomRadioButton* brightnessFLRadio = nullptr;
    wxChoice* deviceChoice = nullptr;
    wxCustomTextCtrl* instrumentVersionText = nullptr;
    wxCustomTextCtrl* instrumentSerialText = nullptr;
    wxCustom2Button* selectProbeButton = nullptr;
    wxCustomTextCtrl* probeNumberText = nullptr;
    wxCustomTextCtrl* probeTypeText = nullptr;
    wxCustomTextCtrl* probeVersionText = nullptr;
    wxCustomTextCtrl* probeSerialText = nullptr;
};

}  // namespace Chroma
