/*
 * Measures texts off screen and turns the results into minimum sizes. A drawn field reports its
 * need through SetNeededWidth or SetNeededSize, which tell its parents synchronously; choices are
 * only given a larger minimum, with no event. Widened stretches a state picture to match a grown
 * field.
 */
#include "widgets/FieldFit.h"

#include <algorithm>

#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/window.h>

wxDEFINE_EVENT(EVT_FIELD_WIDTH_CHANGED, wxCommandEvent);

namespace FieldFit {

int TextWidth(const wxFont& font, const wxString& text)
{
    if (text.empty())
        return 0;
    // The bitmap only gives the memory context something to draw on; its size does not limit the
    // measured extent.
    wxBitmap bitmap(8, 8, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(font);
    return dc.GetTextExtent(text).GetWidth();
}

void SetNeededWidth(wxWindow* field, int width)
{
    SetNeededSize(field, wxSize(width, field->GetMinSize().GetHeight()));
}

void SetNeededSize(wxWindow* field, const wxSize& size)
{
    // An unchanged size sends nothing, so a field may report on every update without causing
    // another layout.
    if (field->GetMinSize() == size)
        return;
    field->SetMinSize(size);
    // The parents cache their best sizes from it.
    field->InvalidateBestSize();
    wxCommandEvent event(EVT_FIELD_WIDTH_CHANGED, field->GetId());
    event.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(event);
}

void FitChoice(wxChoice* choice)
{
    std::vector<wxString> entries;
    for (unsigned int i = 0; i < choice->GetCount(); ++i)
        entries.push_back(choice->GetString(i));
    FitChoiceTo(choice, entries);
}

void FitChoiceTo(wxChoice* choice, const std::vector<wxString>& entries)
{
    int widest = 0;
    for (const wxString& entry : entries)
        widest = std::max(widest, TextWidth(choice->GetFont(), entry + " "));
    const wxSize given = choice->GetMinSize();
    // The minimum never shrinks: a given width of 120 stays when the texts need only 96.
    const int width = std::max({choice->GetSizeFromTextSize(widest).x, choice->GetBestSize().x, given.GetWidth()});
    choice->SetMinSize(wxSize(width, given.GetHeight()));
    choice->InvalidateBestSize();
}

wxBitmap Widened(const wxBitmap& picture, int width)
{
    if (!picture.IsOk() || width <= picture.GetWidth())
        return picture;
    wxImage source = picture.ConvertToImage();
    if (!source.HasAlpha())
        source.InitAlpha();
    const int w = source.GetWidth();
    const int h = source.GetHeight();
    const int half = w / 2;
    wxImage wide(width, h);
    wide.InitAlpha();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < width; ++x) {
            int from = x;
            // A 10-pixel picture widened to 14 has half 5: columns 0 to 4 stay, 5 to 8 all copy
            // column 5, and 9 to 13 copy 5 to 9.
            if (x >= half)
                from = x >= width - (w - half) ? x - (width - w) : half;
            wide.SetRGB(x, y, source.GetRed(from, y), source.GetGreen(from, y), source.GetBlue(from, y));
            wide.SetAlpha(x, y, source.GetAlpha(from, y));
        }
    }
    return wxBitmap(wide);
}

}  // namespace FieldFit
