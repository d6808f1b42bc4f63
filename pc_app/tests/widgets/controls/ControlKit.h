// What the tests of the check box, radio buttons, combo box, static text and
// drag bitmap share: drawings into memory bitmaps and their pixels, text
// extents, and a shown frame for the tests that use the real pointer.
//
// Linking the kit starts the toolkit for the test program and makes a
// toolkit assertion fail the running test (several tests show that an
// operation draws no complaint).
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/uiaction.h>

// Colours print as "rgb(r, g, b)" in failure messages.
inline void PrintTo(const wxColour& colour, std::ostream* out)
{
    *out << colour.GetAsString(wxC2S_CSS_SYNTAX).ToStdString();
}

namespace controltest {

// Draws with the function into a bitmap of that size, first filled with
// the background (as a window's surface would be), and returns the picture.
wxImage Render(const wxSize& size, const wxColour& background, const std::function<void(wxDC&)>& draw);
// A control's own render(dc) at its drawing size.
template <class Control>
wxImage RenderControl(Control* control, const wxSize& size)
{
    return Render(size, wxColour(7, 7, 7), [control](wxDC& dc) { control->render(dc); });
}

wxColour PixelAt(const wxImage& image, int x, int y);
// The largest channel difference.
int Distance(const wxColour& a, const wxColour& b);

// Where the pixels of area differ from the background: the bounding box
// (empty when none does) and the pixel farthest from it (the text colour
// itself where a glyph stem covers a pixel fully).
struct Ink {
    wxRect box;
    int count = 0;
    wxColour strongest;
};
Ink InkIn(const wxImage& image, const wxRect& area, const wxColour& background);

// Anti-aliased text: the strongest pixel of a glyph stem lies this close
// to the text colour.
constexpr int kTextTolerance = 40;

wxSize TextExtent(const wxFont& font, const wxString& text);

// A pixel of the pictures (all of one size) where every two differ
// strongly, so that one pixel tells which was drawn.
wxPoint DistinctProbe(const std::vector<wxBitmap>& pictures);

// A frame shown at a fixed place of the screen, away from (0, 0), with a
// black client area, and the pointer parked in its bottom-right corner.
// Without a window manager the keyboard focus follows the pointer.
class ShownFrame : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ::testing::AssertionResult MovePointer(const wxPoint& screen);
    void ParkPointer();

    wxFrame* m_frame = nullptr;
    wxWindow* m_panel = nullptr;
    wxUIActionSimulator m_pointer;
};

// Repaints the windows and waits until each has painted itself.
void RepaintAndWait(const std::vector<wxWindow*>& windows);

}  // namespace controltest
