// What the spin-field tests share: fields built in the text-entry tests'
// frame, and the fields' own events sent as the toolkit sends them.
#pragma once

#include <gtest/gtest.h>

#include <wx/spinbutt.h>

#include "../textentry/TextEntryKit.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomSpinCtrl.h"
#include "widgets/wxCustomSpinCtrlDouble.h"

namespace SpinKit {

template <class Base>
class SpinFixture : public Base {
protected:
    wxCustomSpinCtrl* Int(int min, int max, int initial, const wxString& format = wxString(),
                          const wxPoint& pos = wxPoint(20, 80))
    {
        return new wxCustomSpinCtrl(this->m_panel, 3001, pos, wxSize(75, 36), min, max, initial,
                                    Chroma::Fonts::font_normal_spinctrl, format);
    }
    wxCustomSpinCtrlDouble* Real(double min, double max, double initial, double increment,
                                 const wxString& format = wxString(), const wxPoint& pos = wxPoint(20, 140))
    {
        return new wxCustomSpinCtrlDouble(this->m_panel, 3002, pos, wxSize(85, 36), min, max, initial, increment,
                                          Chroma::Fonts::font_normal_spinctrl, format);
    }
};

// The spin button's up or down arrow; true when a handler consumed it.
bool SpinArrow(wxSpinButton* button, bool up);
// Enter in the text control (its text-enter event); true when passed on.
bool EnterPassedOn(wxTextCtrl* text);

}  // namespace SpinKit
