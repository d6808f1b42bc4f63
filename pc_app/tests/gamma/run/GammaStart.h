// A gamma run started as the user starts it: the colours, tone count and
// wait chosen on the gamma window, then its start button pressed and let go.
#pragma once

#include <array>

#include <wx/choice.h>
#include <wx/event.h>

#include "gamma/FormGamma.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomTextCtrl.h"

namespace GammaStart {

inline void Select(Chroma::FormGamma& w, std::array<bool, 4> colours, int toneIndex, const wxString& wait)
{
    wxCustomCheckBox* boxes[] = {w.checkRed, w.checkGreen, w.checkBlue, w.checkWhite};
    for (int i = 0; i < 4; ++i)
        boxes[i]->SetValue(colours[i]);
    w.choiceGammaTone->SetSelection(toneIndex);
    w.textWaitTime->SetValue(wait);
}

inline void PressStart(Chroma::FormGamma& w)
{
    w.btnStartGamma->SetPressed(true);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetEventObject(w.btnStartGamma);
    up.SetId(w.btnStartGamma->GetId());
    w.btnStartGamma->GetEventHandler()->ProcessEvent(up);
}

inline bool RunOver(const Chroma::FormGamma& w) { return !w.IsRunning() && !w.isGammaMeasuring(); }

}  // namespace GammaStart
