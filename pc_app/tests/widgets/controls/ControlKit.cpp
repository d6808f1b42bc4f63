#include "ControlKit.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <wx/dcmemory.h>
#include <wx/panel.h>

#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("widgets_controls_test");

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "toolkit assertion at " << file << ":" << line << " in " << func << ": " << cond << " " << msg;
}

class AssertionsFail : public ::testing::Environment {
public:
    void SetUp() override { wxSetAssertHandler(&FailOnAssert); }
};

auto* const kAssertions = ::testing::AddGlobalTestEnvironment(new AssertionsFail);

}  // namespace

namespace controltest {

wxImage Render(const wxSize& size, const wxColour& background, const std::function<void(wxDC&)>& draw)
{
    wxBitmap bitmap(size, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

int Distance(const wxColour& a, const wxColour& b)
{
    return std::max({std::abs(a.Red() - b.Red()), std::abs(a.Green() - b.Green()), std::abs(a.Blue() - b.Blue())});
}

Ink InkIn(const wxImage& image, const wxRect& area, const wxColour& background)
{
    // An area without ink (the text not drawn yet) reads as its background,
    // so that a caller waiting for a colour keeps waiting.
    Ink ink;
    ink.strongest = background;
    const wxRect clipped = area.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    int strongest = 0;
    int left = clipped.GetRight() + 1, top = clipped.GetBottom() + 1, right = -1, bottom = -1;
    for (int y = clipped.GetTop(); y <= clipped.GetBottom(); ++y) {
        for (int x = clipped.GetLeft(); x <= clipped.GetRight(); ++x) {
            const wxColour pixel = PixelAt(image, x, y);
            const int d = Distance(pixel, background);
            if (d == 0)
                continue;
            ++ink.count;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            if (d > strongest) {
                strongest = d;
                ink.strongest = pixel;
            }
        }
    }
    if (ink.count > 0)
        ink.box = wxRect(wxPoint(left, top), wxPoint(right, bottom));
    return ink;
}

wxSize TextExtent(const wxFont& font, const wxString& text)
{
    wxBitmap bitmap(8, 8, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(font);
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(text, &w, &h);
    return wxSize(w, h);
}

wxPoint DistinctProbe(const std::vector<wxBitmap>& pictures)
{
    std::vector<wxImage> images;
    for (const wxBitmap& picture : pictures)
        images.push_back(picture.ConvertToImage());
    const wxSize size = pictures.front().GetSize();
    // From the centre outwards, so that the probe lies clear of the edges.
    for (int r = 0; r < size.x / 2; ++r)
        for (int y = size.y / 2 - r; y <= size.y / 2 + r; ++y)
            for (int x = size.x / 2 - r; x <= size.x / 2 + r; ++x) {
                bool distinct = true;
                for (size_t i = 0; i < images.size() && distinct; ++i)
                    for (size_t j = i + 1; j < images.size() && distinct; ++j)
                        distinct = Distance(PixelAt(images[i], x, y), PixelAt(images[j], x, y)) > 40;
                if (distinct)
                    return wxPoint(x, y);
            }
    ADD_FAILURE() << "the pictures differ at no pixel";
    return wxPoint(0, 0);
}

void ShownFrame::SetUp()
{
    m_frame = new wxFrame(nullptr, wxID_ANY, "controls", wxPoint(700, 300), wxDefaultSize);
    m_frame->SetClientSize(600, 400);
    m_panel = new wxPanel(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 400));
    m_panel->SetBackgroundColour(*wxBLACK);
    m_frame->Show();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_frame->IsShownOnScreen(); }, "the frame on the screen"));
    ParkPointer();
}

void ShownFrame::TearDown()
{
    m_frame->Destroy();
    TestSupport::ProcessPendingEvents();
}

::testing::AssertionResult ShownFrame::MovePointer(const wxPoint& screen)
{
    m_pointer.MouseMove(screen);
    return TestSupport::WaitUntil([&] { return wxGetMousePosition() == screen; }, "the pointer");
}

void ShownFrame::ParkPointer() { ASSERT_TRUE(MovePointer(m_panel->GetScreenPosition() + wxPoint(590, 390))); }

void RepaintAndWait(const std::vector<wxWindow*>& windows)
{
    auto painted = std::make_shared<std::vector<bool>>(windows.size(), false);
    for (size_t i = 0; i < windows.size(); ++i) {
        windows[i]->Bind(wxEVT_PAINT, [painted, i](wxPaintEvent& e) {
            (*painted)[i] = true;
            e.Skip();
        });
        windows[i]->Refresh();
    }
    EXPECT_TRUE(TestSupport::WaitUntil(
        [painted]() { return std::all_of(painted->begin(), painted->end(), [](bool p) { return p; }); },
        "the windows' repaint"));
    TestSupport::ProcessPendingEvents();
}

}  // namespace controltest
