// What the two spin fields share: their parts and layout, the handlers they
// bind, their focus frame and keys, which keys they leave alone, the
// clipboard text a paste stands for, and their arrows on GTK.
#pragma once

#include <tuple>

#include <wx/event.h>
#include <wx/spinbutt.h>
#include <wx/string.h>
#include <wx/textctrl.h>

#include "core/CLocalePrintf.h"

class wxBoxSizer;
class wxFont;
class wxPanel;
class wxSizer;
class wxValidator;

namespace SpinFieldParts {

// Builds a field's parts on the field: the arrows in the spin range, 20
// pixels wide and as tall as the field, in grey; the black inner panel
// holding the text control (with the field's id, validator and font)
// between two 2-pixel spacers as tall as `widest` in the font plus air,
// centred with a top border of `textTop` pixels; the outer sizer
// with the inner panel in a one-pixel grey frame and the arrows. Returns
// the arrows, the inner panel, the inner sizer, the text control and the
// outer sizer.
std::tuple<wxSpinButton*, wxPanel*, wxBoxSizer*, wxTextCtrl*, wxBoxSizer*> Make(wxPanel* field, int id, int height,
                                                                                int spinLow, int spinHigh,
                                                                                const wxValidator& validator,
                                                                                const wxFont& font,
                                                                                const wxString& widest, int textTop);

// Binds the field's handlers, by their names in both fields: on the arrows
// the steps and the focus; on the text the keys, the focus, Enter and
// paste.
template <class Field>
void BindHandlers(Field* field)
{
    wxSpinButton* arrows = field->GetSpinButton();
    arrows->Bind(wxEVT_SPIN_UP, &Field::OnSpin_Up, field);
    arrows->Bind(wxEVT_SPIN_DOWN, &Field::OnSpin_Dn, field);
    arrows->Bind(wxEVT_SET_FOCUS, &Field::OnSetFocus, field);
    wxTextCtrl* text = field->GetTextCtrl();
    text->Bind(wxEVT_KEY_DOWN, &Field::OnKey_Press, field);
    text->Bind(wxEVT_KILL_FOCUS, &Field::OnLostFocus, field);
    text->Bind(wxEVT_SET_FOCUS, &Field::OnSetFocus, field);
    text->Bind(wxEVT_TEXT_ENTER, &Field::OnEnteredText, field);
    text->Bind(wxEVT_TEXT_PASTE, &Field::OnPaste, field);
}

// Centres the field in its parent, then fits the parent to the field's
// own sizer.
void CentreAndFitParent(wxPanel* field, wxSizer* outerSizer);

// The focus on the field (its text or its arrows): the text takes it and
// the frame turns blue.
void ShowFocus(wxPanel* field, wxTextCtrl* text, wxFocusEvent& event);
// The focus gone: the frame back to grey.
void ShowRest(wxPanel* field, wxFocusEvent& event);

// Ctrl or Alt held (the Command, Option or Control keys of the fields'
// rule): the key is none of the fields' business.
bool HasCommandModifier(const wxKeyEvent& event);

// The text read back, clamped and shown again.
template <class Field>
void ApplyText(Field* field)
{
    field->SetValue(field->GetValidValue(field->GetTextCtrl()->GetValue()));
}

// Losing the focus applies the text.
template <class Field>
void LoseFocus(Field* field, wxFocusEvent& event)
{
    ApplyText(field);
    ShowRest(field, event);
}

// The arrow keys step like the arrows and keep the caret at the end; Tab
// applies the text first. Other keys, and any with Ctrl or Alt, go on to
// the text control.
template <class Field>
void HandleKey(Field* field, wxKeyEvent& event)
{
    if (HasCommandModifier(event)) {
        event.Skip();
        return;
    }
    const int code = event.GetKeyCode();
    if (code == WXK_UP || code == WXK_NUMPAD_UP || code == WXK_DOWN || code == WXK_NUMPAD_DOWN) {
        if (code == WXK_UP || code == WXK_NUMPAD_UP)
            field->HandleSpinUpEvent();
        else
            field->HandleSpinDnEvent();
        field->GetTextCtrl()->SetFocus();
        field->GetTextCtrl()->SetInsertionPointEnd();
        return;
    }
    if (code == WXK_TAB)
        ApplyText(field);
    event.Skip();
}

// The clipboard's text; false when the clipboard cannot be opened.
bool ReadClipboardText(wxString* text);

// A paste inserts at the caret the valid value the clipboard text stands
// for, shown with the format; the clipboard keeps what the user copied.
// With no clipboard the paste is left to the text control.
template <class Field>
void Paste(Field* field, wxClipboardTextEvent& event, const char* format)
{
    wxString text;
    if (!ReadClipboardText(&text)) {
        event.Skip();
        return;
    }
    field->GetTextCtrl()->WriteText(Chroma::CLocalePrintf(format, field->GetValidValue(text)));
}

// GTK's spin button takes no orientation from wxSP_VERTICAL: it lays out a
// hidden entry and its "-" and "+" buttons side by side with theme padding,
// far wider than the fields' 20-pixel strip, and a 75-pixel field would
// keep too little room for the three digits of 255. Stacked, without the
// padding and the entry, white arrows on the fields' grey, it takes the
// width its two buttons need at the given height.
void FitArrows(wxSpinButton* button, int height);

}  // namespace SpinFieldParts
