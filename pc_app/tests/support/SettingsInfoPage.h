// Drives the settings window's Info page as a person does: an instrument
// chosen in the device choice, a probe picked through the select-probe
// button and the probe-selection window it opens.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/grid.h>

#include "settings/FormSelectProbe.h"
#include "settings/FormSetting.h"
#include "settings/InfoPage.h"
#include "support/GridClick.h"
#include "support/ModalScript.h"
#include "support/WindowKit.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomGrid.h"

namespace TestSupport {

// Selects the item and sends the choice's own event.
inline void ChooseDevice(Chroma::FormSetting* window, int index)
{
    wxChoice* choice = window->GetInfoPage().GetDeviceChoice();
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(event);
}

// The item whose text holds the serial, else -1.
inline int DeviceItemOf(Chroma::FormSetting* window, const std::string& serial)
{
    const wxArrayString items = window->GetInfoPage().GetDeviceListStrings();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Contains(wxString(serial)))
            return static_cast<int>(i);
    return -1;
}

// Opens the probe selection with the button and answers it with the probe
// of that number (-1: a row without a probe), then OK. False when the
// window did not come.
inline bool PickProbe(Chroma::FormSetting* window, int probeNo)
{
    ModalScript script;
    script
        .WaitFor(
            [window] {
                FormSelectProbe* w = window->GetInfoPage().GetProbeSelectionWindow();
                return w != nullptr && w->IsModal() && w->IsShown();
            },
            "the probe-selection window")
        .Then([window, probeNo] {
            FormSelectProbe* w = window->GetInfoPage().GetProbeSelectionWindow();
            wxGrid* grid = w->GetProbeGrid();
            int row = -1;
            for (int r = 0; r < grid->GetNumberRows() && row < 0; ++r) {
                const wxString serial = grid->GetCellValue(r, FormSelectProbe::ColumnSerial);
                const bool empty = serial == "-";
                if (probeNo == -1 ? empty : (!empty && r == probeNo - 1))
                    row = r;
            }
            EXPECT_NE(row, -1) << "no row for probe " << probeNo;
            // A click on the row marked as current would take it back.
            if (row >= 0 && row != w->GetSelectedRow())
                ClickGridCell(grid, row, FormSelectProbe::ColumnSerial);
            WindowKit::Send(w->FindWindow(FormSelectProbe::kOkButtonId), wxEVT_LEFT_DOWN);
            WindowKit::Send(w->FindWindow(FormSelectProbe::kOkButtonId), wxEVT_LEFT_UP);
        });
    script.Start();
    WindowKit::Send(window->GetInfoPage().GetSelectProbeButton(), wxEVT_LEFT_DOWN);
    WindowKit::Send(window->GetInfoPage().GetSelectProbeButton(), wxEVT_LEFT_UP);
    return script.Finished();
}

// The instruments the window lists, each followed by the probes of its body,
// as serials.
inline std::vector<std::string> ListedSerials(Chroma::FormSetting* window)
{
    std::vector<std::string> serials;
    for (const MX_SDK::tagMXSDK2DeviceDataExpanded& device : window->GetInfoPage().GetDeviceList()) {
        const std::string body = MX_SDK::SerialBytes(device.serialNo);
        serials.push_back(body);
        for (const MX_SDK::tagMXSDK2DeviceDataExpanded& probe : window->GetInfoPage().GetProbeList())
            if (MX_SDK::SerialBytes(probe.parentSerialNo) == body)
                serials.push_back(MX_SDK::SerialBytes(probe.serialNo));
    }
    return serials;
}

// Chooses a row of ListedSerials: an instrument in the device choice, or a
// probe through its body and the select-probe button.
inline void ChooseListedRow(Chroma::FormSetting* window, int row)
{
    int at = 0;
    const Chroma::FormSetting::DeviceList& devices = window->GetInfoPage().GetDeviceList();
    for (size_t d = 0; d < devices.size(); ++d) {
        const std::string body = MX_SDK::SerialBytes(devices[d].serialNo);
        if (at++ == row) {
            ChooseDevice(window, static_cast<int>(d));
            return;
        }
        for (const MX_SDK::tagMXSDK2DeviceDataExpanded& probe : window->GetInfoPage().GetProbeList())
            if (MX_SDK::SerialBytes(probe.parentSerialNo) == body && at++ == row) {
                ChooseDevice(window, static_cast<int>(d));
                EXPECT_TRUE(PickProbe(window, probe.probeNo));
                return;
            }
    }
    ADD_FAILURE() << "no listed row " << row;
}

}  // namespace TestSupport
