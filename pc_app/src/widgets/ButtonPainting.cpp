/*
 * Turns a button's flags into a look, and the look into the bitmap and label colour to paint.
 * ChooseLook ranks the flags; StatePictures::For and LabelColour then take the same Look, so
 * picture and text agree. The drawing helpers keep no state and accept an invalid bitmap.
 */
#include "widgets/ButtonPainting.h"

#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"

namespace ButtonPainting {

Look ChooseLook(bool enabled, bool pressed, bool hover)
{
    if (!enabled)
        return Look::Disabled;
    if (pressed)
        return Look::Pressed;
    if (hover)
        return Look::Hover;
    return Look::Normal;
}

const wxBitmap& StatePictures::For(Look look) const
{
    switch (look) {
        case Look::Disabled:
            return disabled;
        case Look::Pressed:
            return pressed;
        case Look::Hover:
            return hover;
        case Look::Normal:
            break;
    }
    // Also catches a value outside the enumeration, so a picture is returned on every path.
    return normal;
}

StatePictures LoadStatePictures(const wxString& stem, bool withHover, bool withDisabled)
{
    using Chroma::PictureStore;
    StatePictures pictures;
    pictures.normal = PictureStore::Load(stem + "_t");
    pictures.pressed = PictureStore::Load(stem + "_s");
    pictures.hover = withHover ? PictureStore::Load(stem + "_mo") : pictures.normal;
    pictures.disabled = withDisabled ? PictureStore::Load(stem + "_g") : pictures.normal;
    return pictures;
}

wxColour LabelColour(Look look, const wxColour& disabledColour)
{
    switch (look) {
        case Look::Disabled:
            return disabledColour;
        case Look::Pressed:
            return Chroma::CustomColor::DeepSkyBlue;
        case Look::Hover:
        case Look::Normal:
            break;
    }
    return Chroma::CustomColor::White;
}

wxPoint CentredOrigin(const wxSize& area, const wxSize& extent)
{
    // An area 100 wide with text 41 wide gives 59 / 2 = 29; an area of 10 with text of 15 gives -5
    // / 2 = -2.
    return wxPoint((area.GetWidth() - extent.GetWidth()) / 2, (area.GetHeight() - extent.GetHeight()) / 2);
}

void DrawCentredLabel(wxDC& dc, const wxString& label, const wxSize& drawing)
{
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(label, &w, &h);
    dc.DrawText(label, CentredOrigin(drawing, wxSize(w, h)));
}

void DrawPicture(wxDC& dc, const wxBitmap& picture, int x, int y)
{
    if (picture.IsOk())
        dc.DrawBitmap(picture, x, y, true);
}

wxBrush TileBrush(const wxBitmap& tile)
{
    // Starts as a plain brush, which is what the caller gets if the tile is invalid.
    wxBrush brush(Chroma::CustomColor::CustomGray2);
    if (tile.IsOk()) {
        brush.SetStipple(tile);
        brush.SetStyle(wxBRUSHSTYLE_STIPPLE);
    }
    return brush;
}

}  // namespace ButtonPainting
