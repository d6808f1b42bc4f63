// The scan button of the settings dialog: an open-file button with the
// smaller 56 x 32 pictures. It uses its base's event table.
#pragma once

#include "widgets/wxOpenFileButton.h"

class wxScanButton : public wxOpenFileButton {
public:
    wxScanButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size);
};
