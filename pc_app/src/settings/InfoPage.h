// The settings window's Info page: the program's date format and brightness
// unit, the instruments found by the last search in the device list and the
// fields of the selected instrument and its probe, with the button that
// opens the probe selection. The page owns and shows its controls; which
// instrument is listed, chosen and connected is the window's
// (FormSettingDevices.cpp).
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
class wxPanel;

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

    // Builds the page's controls in panel.
    InfoPage(FormSetting& frame, wxPanel* panel);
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

private:
    // One group of radios in a column, each bound to handler.
    wxBoxSizer* RadioColumn(const std::vector<wxCustomRadioButton*>& radios,
                            void (InfoPage::*handler)(wxCommandEvent&));

    FormSetting& m_frame;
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
