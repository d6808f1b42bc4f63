// The manual (help) icon of the main window's tab bar (56 x 56, stock black
// background, tiled). It uses its base's event table.
#pragma once

#include "widgets/wxIconButton.h"

class wxManualButton : public wxIconButton {
public:
    wxManualButton(wxWindow* parent, int id);
};
