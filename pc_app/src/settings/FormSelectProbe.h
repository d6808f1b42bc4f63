// The probes of one multi-probe body (type number 100) in one program-wide
// list, and the small modal window in which the user picks one of them:
// ten rows, one per probe number 1 to 10, whether or not such a probe is
// plugged in.
//
// The window shows the static list as it is when the window is built and
// marks the caller's current probe. ShowModal gives 4 after OK (the choice
// is then in the caller's record: the chosen probe's whole record, or only
// probe number -1 when no row with a probe is selected), 16 after Cancel or
// an end from outside, 5101 when the close box hid the window; a caller
// treats everything but 4 as leaving its record unchanged.
//
// GUI thread only, statics included: the device search hands its lists to
// the GUI thread before anything fills this list, so no other thread ever
// reaches it and it has no lock.
#pragma once

#include <array>
#include <vector>

#include <wx/string.h>

#include "core/DeviceDataExpanded.h"
#include "widgets/wxModalWindow.h"

class wxCustom2Button;
class wxCustomGrid;
class wxGridEvent;
class wxGridPanel;
class wxPanel;
class wxStaticText;

class FormSelectProbe : public wxModalWindow {
public:
    static constexpr int kCaptionId = 23001;
    static constexpr int kOkButtonId = 23002;
    static constexpr int kCancelButtonId = 23003;
    static constexpr int kGridId = 23004;
    // Rows of the grid: row r shows probe number r + 1.
    static constexpr int kRows = 10;
    // Columns of the grid.
    enum Column { ColumnCurrent = 0, ColumnNumber = 1, ColumnModel = 2, ColumnSerial = 3 };

    // The probes of the selected body, in the order of the list they were
    // taken from, and that body's serial number.
    static std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded> SelectProbeDataList;
    static wxString _pSelectedProbeParent;

    // body: in, its probe number is the probe shown as current; out, the
    // choice on OK. It must outlive the window.
    FormSelectProbe(wxWindow* parent, MX_SDK::tagMXSDK2DeviceDataExpanded& body);
    ~FormSelectProbe() override;

    // Empties the list; for a body of type number 100 remembers its serial
    // as the selected parent and appends, in list order, every record of
    // probes whose parent serial equals it exactly. Another body leaves the
    // parent as it was. Returns the number of entries.
    static int UpdateSelectProbeDataList(const MX_SDK::tagMXSDK2DeviceDataExpanded& body,
                                         std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded>& probes);
    static int GetSelectProbeDataListCount();
    // Probe number of the first entry, 0 when the list is empty.
    static int GetFirstProbeNumber();
    // Copy of the first entry; the default device record when the list is
    // empty.
    static MX_SDK::tagMXSDK2DeviceDataExpanded GetFirstProbe();
    // Copy of the first entry with that probe number; the default device
    // record when there is none.
    static MX_SDK::tagMXSDK2DeviceDataExpanded GetProbeByNo(int probeNo);
    // Serial number of the entry with that probe number (the last one when
    // several have it), empty when none.
    static wxString GetSelectProbeNumberSerial(int probeNo);
    // Probe number of the first entry with that serial, -1 when none.
    static int FindProbeNumberBySerial(wxString serial);
    static wxString GetSelectedProbeParent();

    wxCustomGrid* GetProbeGrid() const { return probeGrid; }
    // The row the last click selected (the current probe's row to begin
    // with), -1 when none.
    int GetSelectedRow() const { return selectedRow; }

private:
    void InitializeComponent();
    void SetProbes();
    void ResetProbeDataGrid();
    void AddProbeDataToGrid(const MX_SDK::tagMXSDK2DeviceDataExpanded& probe);
    void FormatSelectProbeList();
    void SaveSelectedProbeInfo();
    void OnList_LeftClickOnCell(wxGridEvent& event);
    void OnBtnClick(wxMouseEvent& event);

    MX_SDK::tagMXSDK2DeviceDataExpanded& bodyRecord;
    int selectedRow = -1;
    std::array<wxString, 4> columnLabels;

    wxPanel* outerPanel = nullptr;
    wxPanel* contentPanel = nullptr;
    wxStaticText* listCaption = nullptr;
    wxPanel* captionBar = nullptr;
    wxPanel* listPanel = nullptr;
    wxCustomGrid* probeGrid = nullptr;
    wxGridPanel* buttonPanel = nullptr;
    wxCustom2Button* okButton = nullptr;
    wxCustom2Button* cancelButton = nullptr;
};
