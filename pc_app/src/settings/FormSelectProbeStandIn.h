// Stand-in of the probe-selection window: the probes of one multi-probe
// body (type number 100) in one program-wide list, and a small modal window
// in which the user picks one of them. The full window (ten fixed rows, one
// per probe number, drawn grid) replaces it whole.
//
// The window lists the static list as it is when the window is built, in
// list order, and marks the caller's current probe. ShowModal gives 4 after
// OK (the choice is then in the caller's record: the chosen probe's whole
// record, or only probe number -1 when no row is selected), 16 after Cancel
// and 5101 when the close box hid the window; a caller treats everything
// but 4 as leaving its record unchanged.
//
// GUI thread only, statics included: the device search hands its lists to
// the GUI thread before anything fills this list, so no other thread ever
// reaches it and it has no lock.
#pragma once

#include <vector>

#include <wx/string.h>

#include "core/DeviceDataExpanded.h"
#include "widgets/wxModalWindow.h"

class wxCustom2Button;
class wxListCtrl;

class FormSelectProbe : public wxModalWindow {
public:
    static constexpr int kOkButtonId = 23002;
    static constexpr int kCancelButtonId = 23003;
    static constexpr int kListId = 23004;
    static constexpr int kCaptionId = 23001;

    // The probes of the selected body, in the order of the list they were
    // taken from, and that body's serial number.
    static std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded> SelectProbeDataList;
    static wxString _pSelectedProbeParent;

    // body: in, its probe number is the probe shown as current; out, the
    // choice on OK.
    FormSelectProbe(wxWindow* parent, MX_SDK::tagMXSDK2DeviceDataExpanded& body);
    ~FormSelectProbe() override;

    // Empties the list; for a body of type number 100 remembers its serial
    // as the selected parent and appends every record of all whose parent
    // serial equals it. Another body leaves the parent as it was. Returns
    // the number of entries.
    static int UpdateSelectProbeDataList(const MX_SDK::tagMXSDK2DeviceDataExpanded& body,
                                         std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded>& all);
    static int GetSelectProbeDataListCount();
    // Probe number of the first entry, 0 when the list is empty.
    static int GetFirstProbeNumber();
    // Probe number of the first entry with that serial, -1 when none.
    static int FindProbeNumberBySerial(wxString serial);
    // Serial number of the entry with that probe number (the last one when
    // several have it), empty when none.
    static wxString GetSelectProbeNumberSerial(int probeNo);
    static wxString GetSelectedProbeParent();

    // The row selected in the list (an index into the list as the window
    // showed it), -1 when none; for tests and the screenshot.
    int GetSelectedRow() const;
    void SelectRow(int row);
    wxListCtrl* GetList() const { return m_list; }

private:
    void InitializeComponent();
    void SaveSelectedProbeInfo();
    void OnBtnClick(wxMouseEvent& event);

    MX_SDK::tagMXSDK2DeviceDataExpanded& m_bodyRecord;
    std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded> m_shown;
    wxListCtrl* m_list = nullptr;
    wxCustom2Button* m_okButton = nullptr;
    wxCustom2Button* m_cancelButton = nullptr;
};
