// What the grid's window tests share beyond the program's window-test
// support: a shown frame, drawings into memory bitmaps and their pixels, a
// repaint that waits for the paint itself.
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include "widgets/wxCustomGrid.h"

// Colours print as "rgb(r, g, b)" in failure messages.
inline void PrintTo(const wxColour& colour, std::ostream* out)
{
    *out << colour.GetAsString(wxC2S_CSS_SYNTAX).ToStdString();
}

namespace gridtest {

// A shown top-level frame at a fixed place of the screen.
wxFrame* NewShownFrame(const wxSize& clientSize);

// Draws with the function into a bitmap first filled with the background
// and returns the picture.
wxImage Render(const wxSize& size, const wxColour& background, const std::function<void(wxDC&)>& draw);

wxColour PixelAt(const wxImage& image, int x, int y);

// Repaints the windows and waits until each has painted itself.
void RepaintAndWait(const std::vector<wxWindow*>& windows);

// Two editable grids of the lists' kind side by side in a shown frame,
// without a table yet: the one under test and a reference that the same
// steps are done on.
class TwoGrids : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void Both(const std::function<void(wxCustomGrid&)>& step);

    wxFrame* m_frame = nullptr;
    wxCustomGrid* m_tested = nullptr;
    wxCustomGrid* m_reference = nullptr;
};

}  // namespace gridtest
