// The about icon of the main window's tab bar (56 x 56, stock black
// background, tiled). It uses its base's event table.
#pragma once

#include "widgets/wxIconButton.h"

class wxAboutButton : public wxIconButton {
public:
    wxAboutButton(wxWindow* parent, int id);
};
