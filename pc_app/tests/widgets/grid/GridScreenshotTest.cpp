// A result list as the program shows it, written to the build tree's
// screenshot folder: 20 rows, an image corner, the icon header of column 1,
// a selection and a highlighted grid line.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include "GridTestKit.h"
#include "support/EnglishCatalog.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"
#include "widgets/wxCustomControlUtils.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomGridCellRenderer.h"

namespace {

using gridtest::PixelAt;

// One constant serves both the drawing of the bars and the pixel check in the corner, so the two
// cannot drift apart. It must differ from black, which becomes the transparent colour of the mask.
const wxColour kPictureColour(0, 200, 230);

// A small list picture: three bars on a transparent ground.
wxBitmap CornerPicture()
{
    // 22 rows hold the three bars exactly: they start at 0, 8 and 16 and are 6 high, so the last
    // ends at row 21, with 2 empty rows between neighbours.
    wxBitmap bitmap(26, 22, 24);
    {
        // The inner block ends the drawing context before the mask is made, because a bitmap must
        // not be used elsewhere while it is selected into one.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(kPictureColour));
        for (int i = 0; i < 3; ++i)
            dc.DrawRectangle(0, i * 8, 26, 6);
    }
    // Every black pixel turns transparent, here the gaps between the bars. The bitmap takes
    // ownership of the mask.
    bitmap.SetMask(new wxMask(bitmap, *wxBLACK));
    return bitmap;
}

TEST(GridScreenshot, ResultListWithImageCornerIconHeaderSelectionAndHighlightedLine)
{
    const TestSupport::EnglishCatalog english;
    ASSERT_TRUE(wxCustomControlUtils::NeedsCompatibilityFix());
    wxFrame* frame = gridtest::NewShownFrame(wxSize(790, 680));
    wxCustomGrid* grid = new wxCustomGrid(frame, wxID_ANY, wxPoint(0, 0), wxSize(790, 680), wxBORDER_NONE, "grid",
                                          "No.", Chroma::Fonts::font_grid, false, false);
    grid->SetDefaultRenderer(new wxCustomGridCellRenderer(false));
    grid->CreateGrid(20, 6);
    const char* labels[] = {"Date", "", "Lv [cd/m\u00b2]", "x", "y", "Tcp [K]"};
    const int widths[] = {200, 44, 130, 100, 100, 110};
    for (int col = 0; col < 6; ++col) {
        grid->SetColLabelValue(col, wxString::FromUTF8(labels[col]));
        grid->SetColSize(col, widths[col]);
    }
    for (int row = 0; row < 20; ++row) {
        // Running seconds split into minutes and seconds: row 0 gives 720, shown as 10:12:00, and
        // row 19 gives 967, shown as 10:16:07.
        const int seconds = 12 * 60 + row * 13;
        grid->SetCellValue(row, 0, wxString::Format("2024/05/14 10:%02d:%02d", seconds / 60, seconds % 60));
        grid->SetCellValue(row, 1, wxString::Format("P%d", 1 + row % 2));
        grid->SetCellValue(row, 2, wxString::Format("%.2f", 120.0 + row * 1.37));
        grid->SetCellValue(row, 3, wxString::Format("%.4f", 0.3127 + row * 0.0003));
        grid->SetCellValue(row, 4, wxString::Format("%.4f", 0.3290 - row * 0.0002));
        grid->SetCellValue(row, 5, wxString::Format("%d", 6504 - row * 11));
    }
    grid->SetColumnFormat(0, wxCustomGrid::CellLeft);
    const wxBitmap picture = CornerPicture();
    grid->SetCornerLabel(picture, picture, wxNullBitmap);
    const wxBitmap icon = Chroma::PictureStore::Load("icon_probe_20x20");
    grid->SetColumnIconLabel(icon);
    grid->setTempRowCol(11, -1);
    grid->SetGridCursor(6, 2);
    grid->SelectBlock(5, 0, 7, 5);
    grid->GetGridWindow()->SetFocus();
    // The picture is taken with the grid focused, so the test waits until the grid reports the
    // focus before it repaints and captures.
    ASSERT_TRUE(TestSupport::WaitUntil([&]() { return grid->HasFocus(); }, "the grid's focus"));
    gridtest::RepaintAndWait({grid->GetGridWindow(), grid->GetGridColLabelWindow(), grid->GetGridRowLabelWindow(),
                              grid->GetGridCornerLabelWindow()});

    const wxImage shot = TestSupport::CaptureWindow(frame);
    ASSERT_TRUE(TestSupport::WriteScreenshot(shot, "toolkit_grid"));
    EXPECT_TRUE(wxImage(wxString::FromUTF8(TestSupport::ScreenshotPath("toolkit_grid"))).IsOk());

    // What the picture must show, read back from the screen.
    auto origin = [&](const wxWindow* w) { return w->GetScreenPosition() - frame->GetScreenPosition(); };
    // Offset of the cell window inside the shot of the frame. The cell rectangles below are added
    // to it without a scroll conversion, which is right while the view stands at its start.
    const wxPoint cells = origin(grid->GetGridWindow());
    // Cell (6,3) lies in the selected block of rows 5 to 7 but is not the cursor cell (6,2), so a
    // cursor frame cannot disturb the sample. Two pixels in from the corner also keeps clear of
    // the lines.
    const wxRect selected = grid->CellToRect(6, 3);
    EXPECT_EQ(PixelAt(shot, cells.x + selected.x + 2, cells.y + selected.y + 2), wxColour(50, 205, 225));
    const wxRect plain = grid->CellToRect(9, 3);
    EXPECT_EQ(PixelAt(shot, cells.x + plain.x + 2, cells.y + plain.y + 2), wxColour(0, 0, 0));
    const wxRect highlighted = grid->CellToRect(11, 3);
    // A cell's rectangle leaves out its grid line, so the row just below its bottom is the line
    // itself. Row 11 was named in setTempRowCol and has the highlighted colour, while row 12 below
    // shows the ordinary one.
    EXPECT_EQ(PixelAt(shot, cells.x + highlighted.x + 20, cells.y + highlighted.GetBottom() + 1), wxColour(50, 50, 50));
    const wxRect other = grid->CellToRect(12, 3);
    EXPECT_EQ(PixelAt(shot, cells.x + other.x + 20, cells.y + other.GetBottom() + 1), wxColour(100, 100, 100));
    const wxWindow* corner = grid->GetGridCornerLabelWindow();
    const wxSize cornerSize = corner->GetClientSize();
    // The middle of a centred picture is its row 11, in the second bar; 8 pixels higher is row 3,
    // in the first bar.
    EXPECT_EQ(PixelAt(shot, origin(corner).x + cornerSize.x / 2, origin(corner).y + cornerSize.y / 2 - 8),
              kPictureColour);
    const wxPoint header = origin(grid->GetGridColLabelWindow());
    const wxImage iconImage = icon.ConvertToImage();
    // Column 1 starts at 200 and is 44 wide, so its middle is at 222 in the header, and half the
    // icon's size is taken off to get the icon's upper left corner.
    const wxPoint iconAt(header.x + widths[0] + widths[1] / 2 - icon.GetWidth() / 2,
                         header.y + grid->GetColLabelSize() / 2 - icon.GetHeight() / 2);
    const wxPoint inIcon(icon.GetWidth() / 2, icon.GetHeight() / 2);
    // The expected colour comes from the loaded icon, so another picture under that name needs no
    // change here.
    EXPECT_EQ(PixelAt(shot, iconAt.x + inIcon.x, iconAt.y + inIcon.y), PixelAt(iconImage, inIcon.x, inIcon.y))
        << "the probe icon in the header of column 1";

    frame->Destroy();
    TestSupport::ProcessPendingEvents();
}

}  // namespace
