/*
 * Assembles a numeric entry with up and down arrows from wx controls and colours its frame. Make
 * builds from the inside out and takes its minimum sizes from measured text and from GTK, with
 * FitArrows restyling the spin button on the way. The frame is no control of its own: it is the
 * field's background showing through a one-pixel border, which ShowFocus and ShowRest recolour.
 * Nothing is stored here; callers keep the pointers Make returns and pass them back in.
 */
#include "widgets/SpinFieldParts.h"

#include <algorithm>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>

#include "platform/GtkStyle.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomControlUtils.h"

using Chroma::CustomColor;
using Chroma::CustomTextCtrlColor;

namespace SpinFieldParts {

// The field must already have its intended size, which is read back at the end as the lower limit.
// The returned windows belong to their wx parents and the sizers to the panels they are set on, so
// callers must not delete them.
std::tuple<wxSpinButton*, wxPanel*, wxBoxSizer*, wxTextCtrl*, wxBoxSizer*> Make(wxPanel* field, int id, int height,
                                                                                int spinLow, int spinHigh,
                                                                                const wxValidator& validator,
                                                                                const wxFont& font,
                                                                                const wxString& widest, int textTop)
{
    auto* arrows = new wxSpinButton(field, wxID_ANY, wxDefaultPosition, wxSize(20, height),
                                    wxSP_VERTICAL | wxSP_ARROW_KEYS, "wxSpinButton");
    arrows->SetRange(spinLow, spinHigh);
    // Set before FitArrows, which reads this colour back for its style sheet.
    arrows->SetBackgroundColour(CustomColor::CustomGray2);
    FitArrows(arrows, height);

    auto* innerPanel =
        new wxPanel(field, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL, wxPanelNameStr);
    innerPanel->SetBackgroundColour(CustomColor::Black);

    const int textHeight = wxCustomControlUtils::GetTextDisplayHeight(innerPanel, widest, font);

    auto* text = new wxTextCtrl(innerPanel, id, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxBORDER_NONE | wxTE_PROCESS_ENTER | wxTE_RIGHT, validator, "wxSpinCtrlTextCtrl");
    text->EnableVisibleFocus(false);
    text->SetBackgroundColour(CustomColor::Black);
    text->SetForegroundColour(CustomColor::White);
    text->SetFont(font);
    // Room for the widest value whole: the entry's own padding comes on top
    // of the text (the given field width was drawn for narrower fonts).
    text->SetMinSize(wxSize(text->GetSizeFromText(widest).x, -1));

    auto* innerSizer = new wxBoxSizer(wxHORIZONTAL);
    // The spacers also hold the row at textHeight when the entry itself is lower.
    innerSizer->Add(2, textHeight);
    // (A right alignment would be ignored here: the text fills the width
    // and shows its value right-aligned.)
    innerSizer->Add(text, 1, wxALIGN_CENTER_VERTICAL | wxTOP, textTop);
    innerSizer->Add(2, textHeight);
    innerPanel->SetSizer(innerSizer);

    auto* outerSizer = new wxBoxSizer(wxHORIZONTAL);
    outerSizer->Add(innerPanel, 1, wxEXPAND | wxALL, 1);
    outerSizer->Add(arrows, 0, 0);
    field->SetBackgroundColour(CustomColor::CustomGray2);
    field->SetSizer(outerSizer);
    // Never smaller than its parts: GTK lays out a spin button given less
    // than its minimum with a critical warning, and a narrow text is cut.
    const wxSize given = field->GetSize();
    const wxSize parts = outerSizer->GetMinSize();
    // Width and height are limited separately: a given 75 x 24 with parts of 83 x 20 becomes 83 x
    // 24.
    field->SetMinSize(wxSize(std::max(given.x, parts.x), std::max(given.y, parts.y)));
    // A new minimum alone does not resize the window.
    field->SetSize(field->GetMinSize());
    return {arrows, innerPanel, innerSizer, text, outerSizer};
}

void CentreAndFitParent(wxPanel* field, wxSizer* outerSizer)
{
    // Centred by the parent's size before Fit changes it, so the order of these two calls affects
    // the position.
    field->Centre(wxBOTH);
    outerSizer->Fit(field->GetParent());
}

void ShowFocus(wxPanel* field, wxTextCtrl* text, wxFocusEvent& event)
{
    // Focus on the arrows is passed to the text, whose own focus event can lead here again; the
    // check stops it from asking a second time.
    if (!text->HasFocus())
        text->SetFocus();
    field->SetBackgroundColour(CustomTextCtrlColor::text_border_OnMousePressed);
    field->Refresh();
    field->Update();
    // The native control needs the focus event as well, for example to show its caret.
    event.Skip();
}

void ShowRest(wxPanel* field, wxFocusEvent& event)
{
    field->SetBackgroundColour(CustomColor::CustomGray2);
    field->Refresh();
    field->Update();
    event.Skip();
}

// Shift does not count, so HandleKey still applies the text on Shift+Tab.
bool HasCommandModifier(const wxKeyEvent& event) { return event.ControlDown() || event.AltDown(); }

// False means only that the clipboard did not open, and *text is then untouched. A clipboard
// without text gives true and an empty string.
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

// Can be called again: the width does not drop below the current one, and the colour is read
// afresh from the button.
void FitArrows(wxSpinButton* button, int height)
{
    const wxString grey = button->GetBackgroundColour().GetAsString(wxC2S_CSS_SYNTAX);
    // The entry cannot be removed from the spin button, so a one-pixel transparent font makes it
    // shrink and vanish into the grey.
    const wxString css =
        "* { min-height: 0; min-width: 0; padding: 0; margin: 0; border-width: 0; border-radius: 0; "
        "box-shadow: none; background-image: none; } "
        "spinbutton, entry { font-size: 1px; color: transparent; background-color: " +
        grey + "; } button { color: white; background-color: " + grey +
        "; } button:disabled { color: rgb(60, 60, 60); }";
    GtkStyle::SetVertical(button);
    GtkStyle::Apply(button, css.utf8_str());
    // Drops the best size cached before the styling, which GetBestSize below would otherwise
    // return.
    button->InvalidateBestSize();
    // As tall as the field, never below what GTK's two buttons need.
    const int least = GtkStyle::MinimumSize(button).y;
    // With a least height of 30 and a field height of 22 the button becomes 30 tall; with 18 and
    // 22 it becomes 22.
    button->SetMinSize(wxSize(std::max(button->GetBestSize().x, button->GetSize().x), std::max(least, height)));
    button->SetSize(button->GetMinSize());
}

}  // namespace SpinFieldParts
