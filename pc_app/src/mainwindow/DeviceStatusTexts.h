// What the main window shows of the connected instrument, as plain functions
// of the values read through the SDK wrapper: the texts of the status strip,
// the device panel and the probe button, which sync read counts as read, the
// flicker display modes each measuring circuit needs, and what a probe type
// means for the circuit.
//
// How Chroma::FormMain uses them:
// - GetDeviceSetting reads channel, sync mode, averaging mode, integration
//   mode, identity and probe through the wrapper in its order, stops at the
//   first required read that fails, and hands each value read to the text
//   function here before it calls the status setter (SetSyncModeStatus,
//   SetSpeedStatus, SetChannelStatus through UpdateChPanel, SetIntTimeStatus,
//   SetFOSStatus, SetDeviceTypeStatus, SetDeviceSerialNoStatus and the three
//   probe setters), so that texts shown before a failed read stay.
// - UpdateDeviceCircuitState sends CircuitDisplayModes in order between
//   remembering and restoring the instrument's display mode.
// - UpdateDeviceState classifies the probe type with ClassifyProbeType and,
//   when the series changed and rows would be cleared, shows the warning box
//   with JEITASeriesChangeBox or WaveformSeriesChangeBox.
//
// Translated texts come from the catalog (Chroma::CatalogFormat); numbers in
// them are written in the C locale whatever the process locale.
#pragma once

#include <array>

#include <wx/string.h>

#include "core/ConfigEnums.h"
#include "core/MainTab.h"

namespace Chroma {

class DeviceStatusTexts {
public:
    DeviceStatusTexts() = delete;

    // The SDK's code for a sync query the instrument answered with ER20.
    static constexpr int kSyncReplyER20 = 520;
    // Channels from this number on are no memory channel of their own.
    static constexpr int kFirstChannelWithoutNumber = 100;

    struct SyncText {
        wxString label;
        wxString value;
    };

    struct ProbeTexts {
        wxString number;
        wxString type;
        wxString serial;
    };

    // A getSyncMode result that still counts as read: success, the ER20
    // reply, or external sync (whose frequency the instrument may not give).
    static bool IsSyncReadAccepted(int result, int mode);

    // Label and value of a sync mode: 0 NTSC, 1 PAL, 2 EXT, 3 UNIV (fixed
    // "10.00[Hz]"), 4 INT and any mode above 5 with the frequency, 5 MANUAL
    // with the frequency. A negative mode counts as INT too.
    static SyncText SyncModeText(int mode, double frequency);
    // "----" under MANUAL sync; else by averaging mode: 0 slow, 1 fast,
    // 2 limited auto, any other auto.
    static wxString SpeedText(int averagingMode, int syncMode);
    // "CH--" for channel 100 and above, else the channel's label.
    static wxString ChannelText(int channel);
    // Half for mode 1, full for any other.
    static wxString IntegrationText(int integrationMode);
    // On the VRR tab of an instrument outside the MX-9 series that measures
    // VRR, the fixed VRR sensor text; else the circuit's (1 flicker, other
    // XYZ).
    static wxString FlickerOutputSensorText(MainTab selectedTab, bool vrrSupported, bool mx9Series, int circuit);
    static wxString DeviceTypeText(const wxString& type);
    static wxString DeviceSerialText(const wxString& serial);

    // True when the probe button shows "-" three times: no display-probe
    // body open, one open without a probe, no probes, or several probes and
    // none chosen (-1).
    static bool ShowsNoProbe(bool displayProbeBody, bool bodyWithoutProbe, int probeCount, int selectedBodyProbeNo);
    static ProbeTexts NoProbeTexts();
    // The probe button's texts of a probe read from the instrument; the type
    // is named for the instrument's series.
    static ProbeTexts ProbeButtonTexts(int probeNumber, int probeType, const wxString& probeSerial, bool mx9Series);

    // The four flicker display modes set for a circuit: 14, 10, 8, 6 on the
    // flicker circuit (circuit not 0) or when waveform measurement is not
    // available, else 15, 13, 12, 11.
    static std::array<tagDisplayModes, 4> CircuitDisplayModes(int circuit, bool waveformSupported);

    // The warning box before the JEITA/VESA or the waveform data are
    // cleared on a change of instrument series. The title key's text takes
    // the selected tab's title only when it holds exactly one text
    // conversion; otherwise the title shows as it stands.
    struct BoxTexts {
        wxString message;
        wxString title;
    };
    static BoxTexts JEITASeriesChangeBox(const wxString& flickerStandard, const wxString& selectedTabString);
    static BoxTexts WaveformSeriesChangeBox(const wxString& selectedTabString);

    // Probe types that measure only through the XYZ circuit: 800, 801, 808,
    // 809, 820 and 840 to 889.
    static bool IsColorOnlyProbeType(int type);
    // A probe of types 800 to 899 that is not colour-only.
    static bool IsFlickerProbeType(int type);

    // What a probe type of the open instrument means (the probe part of
    // UpdateDeviceState). circuit is -1 where the circuit stays.
    struct ProbeTypeEffects {
        bool colorOnlyProbe = false;
        bool normalProbeTypeConnected = false;
        int circuit = -1;
        bool updateWaveformSettings = false;  // UpdateWAVEFORMSettings(false)
        bool disableFlickerTab = false;
        bool disableWaveformTab = false;
        bool bodyOnlyState = false;  // SwitchToBodyOnlyState(true, false)
        bool averagingModeToThree = false;
    };
    // averagingMode: the mode read from the probe (-1 when not read).
    static ProbeTypeEffects ClassifyProbeType(int type, bool mx9Series, bool waveformSupported, bool displayProbeBody,
                                              int averagingMode);
};

}  // namespace Chroma
