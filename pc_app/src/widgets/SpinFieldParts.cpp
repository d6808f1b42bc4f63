#include "widgets/SpinFieldParts.h"

#include <algorithm>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/spinbutt.h>

#include "platform/GtkStyle.h"

namespace SpinFieldParts {

bool HasCommandModifier(const wxKeyEvent& event) { return event.ControlDown() || event.AltDown(); }

bool ReadClipboardText(wxString* text)
{
    if (!wxTheClipboard->Open())
        return false;
    wxTextDataObject data;
    wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    *text = data.GetText();
    return true;
}

void FitArrows(wxSpinButton* button, int height)
{
    const wxString grey = button->GetBackgroundColour().GetAsString(wxC2S_CSS_SYNTAX);
    const wxString css =
        "* { min-height: 0; min-width: 0; padding: 0; margin: 0; border-width: 0; border-radius: 0; "
        "box-shadow: none; background-image: none; } "
        "spinbutton, entry { font-size: 1px; color: transparent; background-color: " +
        grey + "; } button { color: white; background-color: " + grey +
        "; } button:disabled { color: rgb(60, 60, 60); }";
    GtkStyle::SetVertical(button);
    GtkStyle::Apply(button, css.utf8_str());
    button->InvalidateBestSize();
    button->SetMinSize(wxSize(std::max(button->GetBestSize().x, button->GetSize().x), height));
    button->SetSize(button->GetMinSize());
}

}  // namespace SpinFieldParts
