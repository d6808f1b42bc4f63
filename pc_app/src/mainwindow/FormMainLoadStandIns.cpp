// The least of what the window's load calls and later issues build: the
// instrument state and settings, the stored configuration, the box shown
// with the controls greyed and the tab services. Each later issue replaces its block whole.
#include <wx/intl.h>

#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxDeviceInfoPanel.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

namespace {

bool IsColourOnlyProbeType(int type)
{
    return type == 800 || type == 801 || type == 808 || type == 809 || type == 820 || (type >= 840 && type <= 889);
}

}  // namespace

// ---- Instrument state and status panel ------------------------------------

bool FormMain::UpdateDeviceState(bool, bool)
{
    Settings::IsVRRSupported = sdk->IsVRRSupported();
    colorOnlyProbe = false;
    Settings::IsBoxTypeDeviceWithoutProbeConnected = false;
    Settings::IsNormalProbeTypeDeviceConnected = false;
    Settings::IsWaveformSupported = sdk->IsWaveformSupported();
    bool mx9Series = false;
    Settings::IsBoxTypeDeviceConnected = sdk->IsDPDevice();
    if (Settings::IsBoxTypeDeviceConnected) {
        if (selectedBodyProbeNo == -1) {
            Settings::IsBoxTypeDeviceWithoutProbeConnected = true;
            _circuit = 1;
        }
    } else {
        mx9Series = sdk->IsMX9ADevice();
    }
    Settings::IsMX9ADevice = mx9Series;
    SelectWaveformLayout(mx9Series);
    if (!Settings::IsBoxTypeDeviceWithoutProbeConnected) {
        int type = 0;
        if (sdk->getProbeTypeNo(type) != 0)
            return false;
        if (mx9Series) {
            Settings::IsNormalProbeTypeDeviceConnected = true;
        } else if (IsColourOnlyProbeType(type)) {
            colorOnlyProbe = true;
            _circuit = 0;
        } else if (type >= 800 && type <= 899) {
            Settings::IsNormalProbeTypeDeviceConnected = true;
            if (!Settings::IsWaveformSupported)
                _circuit = 1;
        }
    }
    Settings::IsNewDeviceConnected = false;
    return true;
}

bool FormMain::GetDeviceSetting()
{
    wxString type, serial;
    if (sdk->getMxType(type) != 0)
        return false;
    deviceInfoPanel->SetDeviceTypeLabel(CatalogFormat::FormatText("STATUS_DEVICE_TYPE_LABEL", type));
    if (sdk->getMxSerialNo(serial) != 0)
        return false;
    deviceInfoPanel->SetDeviceSerialNoLabel(CatalogFormat::FormatText("STATUS_DEVICE_SERIAL_NO_LABEL", serial));
    return true;
}


// ---- Configuration persistence ----------------------------------------------

void FormMain::ApplyAppConfig() {}

// ---- Tab services ------------------------------------------------------------------

void FormMain::MakeContextMenuDataGrid() {}
void FormMain::MakeContextMenuChromaGraph() {}
void FormMain::MakeContextMenuColorGraph() {}
void FormMain::MakeContextMenuGraph() {}
void FormMain::MakeContextMenuWaveformGraph() {}
void FormMain::MakeContextMenuWaveformGraphNewProbe() {}
void FormMain::MakeContextMenuSpectrumGraph() {}
void FormMain::MakeContextMenuSpectrumGraphNewProbe() {}
void FormMain::MakeContextMenuVRRGraph() {}
void FormMain::CIE1931xyChart() {}
void FormMain::UpdateJEITADataList(int) {}
void FormMain::SetJEITASpeedCmb(double) {}
void FormMain::UpdateWaveformTrendZoomCmb() {}
void FormMain::SetJEITAModeRadios(int) {}

}  // namespace Chroma
