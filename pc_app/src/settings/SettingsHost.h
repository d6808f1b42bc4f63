// What the settings window asks of the main window that opened it; the
// main window implements it. A settings window without one (opened over
// another frame) leaves the main window's state alone.
//
// GUI thread only.
#pragma once

#include <functional>

#include <wx/string.h>

#include "core/MainTab.h"
#include "measurement/SubWindowHost.h"

namespace Chroma {

class JeitaTab;
class MeasurementSession;
class WaveformTab;

class SettingsHost {
public:
    // A text another thread posted for the main window's error box.
    static constexpr int ID_MSG_SDK_ERROR = 6093;

    // ---- what the main window shows ----
    virtual MainTab GetSelectedTab() = 0;
    // Only the colour tab can be used with this instrument and probe.
    virtual bool IsColorTabOnly() = 0;
    virtual bool IsColorOnlyProbe() const = 0;
    // The JEITA/VESA list is empty (the FMA list does not count).
    virtual bool IsFlickerTabEmpty() = 0;
    virtual MeasurementSession& session() = 0;
    virtual JeitaTab& jeitaTab() = 0;
    virtual WaveformTab& waveformTab() = 0;

    // ---- the measuring conditions the settings decide ----
    // 0 the XYZ circuit, 1 the flicker circuit.
    virtual int MeasuringCircuit() const = 0;
    // Records whether the circuit changed, then takes it.
    virtual void ChooseMeasuringCircuit(int circuit) = 0;
    virtual void ResetColorShutterMode() = 0;
    virtual void SetMeasurementShutter(ShutterMode mode) = 0;
    virtual bool UpdateDisplayMode() = 0;

    // ---- the instrument in use ----
    virtual void ApplySettings(bool applyFlag) = 0;
    virtual void setSettingApplyFlag(bool flag) = 0;
    virtual int getSelectedProbe() const = 0;
    virtual void UpdateSelectedBodyProbe(int probeNo) = 0;
    virtual bool GetDeviceSetting() = 0;
    virtual void SetCurrentSerial(wxString serial) = 0;
    virtual void ForceDisconnectDevice() = 0;
    // Starts body on a thread that the main window's close waits for; 0,
    // else the error.
    virtual int StartCountedThread(std::function<void()> body) = 0;

protected:
    ~SettingsHost() = default;
};

}  // namespace Chroma
