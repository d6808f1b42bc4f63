// The graph tests' helpers; the toolkit itself is the shared window test
// support's.
#include "GraphsTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <wx/dcmemory.h>

#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"

namespace GraphsTest {

namespace {

// No message box is ever shown: one that no test answers fails the test.
class MessageEnvironment : public ::testing::Environment {
public:
    // Made in SetUp and dropped in TearDown, the answerer spans the whole run of tests. It is
    // released before gtest deletes the environment at program exit, so its destructor still runs
    // while the tests' other support stands.
    void SetUp() override { m_unanswered = std::make_unique<TestSupport::AnsweredBoxes>(); }
    void TearDown() override { m_unanswered.reset(); }

private:
    std::unique_ptr<TestSupport::AnsweredBoxes> m_unanswered;
};

::testing::Environment* const kGui = TestSupport::InstallGuiEnvironment("graphs_test");
::testing::Environment* const kMessages = ::testing::AddGlobalTestEnvironment(new MessageEnvironment);

}  // namespace

wxBitmap BlackBitmap(int width, int height)
{
    // The explicit depth of 24 gives a bitmap without an alpha channel, so Pixels reads back the
    // plain colours that were drawn.
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    // The bitmap must leave the context before it is returned, because a caller will select it
    // into another context or convert it to an image.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxBitmap FilledBitmap(int width, int height, const wxColour& colour)
{
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    // Clear paints with the background brush, not the current brush, so the colour has to be set
    // through SetBackground first.
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxSize TextExtent(const wxString& text, const wxFont& font)
{
    // A memory context needs a bitmap selected before it can measure. Its size of 8 x 8 does not
    // limit the result, since the text is measured and never drawn.
    wxBitmap bitmap(8, 8, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(font);
    const wxSize size = dc.GetTextExtent(text);
    dc.SelectObject(wxNullBitmap);
    return size;
}

int Pixels::LitCount() const { return LitInColumns(0, Width() - 1); }

// The range is inclusive at both ends and clipped to the bitmap, so columns -5 to 3 count columns
// 0 to 3. A reversed range, or one wholly outside, gives 0.
int Pixels::LitInColumns(int x0, int x1) const
{
    int count = 0;
    for (int x = std::max(0, x0); x <= std::min(Width() - 1, x1); ++x)
        for (int y = 0; y < Height(); ++y)
            count += Lit(x, y) ? 1 : 0;
    return count;
}

wxRect Pixels::LitBounds() const
{
    // The bounds start inside out, so the first lit pixel sets all four of them. If x1 is still -1
    // after the scan, no pixel was lit.
    int x0 = Width(), y0 = Height(), x1 = -1, y1 = -1;
    for (int x = 0; x < Width(); ++x)
        for (int y = 0; y < Height(); ++y)
            if (Lit(x, y)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // The two-point wxRect includes both corners, so a single lit pixel at (5, 7) gives a
    // rectangle of 1 x 1 there.
    return x1 < 0 ? wxRect() : wxRect(wxPoint(x0, y0), wxPoint(x1, y1));
}

::testing::AssertionResult Near(const wxColour& actual, const wxColour& expected, int tol)
{
    // The channels are unsigned char but are promoted to int before the subtraction, so a negative
    // difference reaches abs intact. A difference of exactly tol still passes.
    if (std::abs(actual.Red() - expected.Red()) <= tol && std::abs(actual.Green() - expected.Green()) <= tol &&
        std::abs(actual.Blue() - expected.Blue()) <= tol)
        return ::testing::AssertionSuccess();
    // The casts to int make the stream print numbers; an unsigned char would come out as a
    // character.
    return ::testing::AssertionFailure() << "colour (" << int(actual.Red()) << ", " << int(actual.Green()) << ", "
                                         << int(actual.Blue()) << "), expected (" << int(expected.Red()) << ", "
                                         << int(expected.Green()) << ", " << int(expected.Blue()) << ") within " << tol;
}

namespace {

// The largest difference in one channel, not a sum: (0, 0, 0) and (10, 60, 20) are 60 apart.
int Distance(const wxColour& a, const wxColour& b)
{
    return std::max({std::abs(a.Red() - b.Red()), std::abs(a.Green() - b.Green()), std::abs(a.Blue() - b.Blue())});
}

}  // namespace

::testing::AssertionResult TextDrawnAt(const wxBitmap& graph, const wxString& text, const wxFont& font,
                                       const wxPoint& at, const wxColour& textColour, const wxColour& background,
                                       double angle, bool inkOnly, int crossings)
{
    // The reference has the graph's full size, so the same coordinates address both images and
    // text running over an edge is clipped alike in both.
    wxBitmap reference = FilledBitmap(graph.GetWidth(), graph.GetHeight(), background);
    wxSize size;
    {
        wxMemoryDC dc(reference);
        dc.SetFont(font);
        dc.SetTextForeground(textColour);
        size = dc.GetTextExtent(text);
        if (angle == 0.0)
            dc.DrawText(text, at);
        else
            dc.DrawRotatedText(text, at, angle);
        dc.SelectObject(wxNullBitmap);
    }
    // Rotated text runs upwards from its anchor, so width and height change places and the box
    // ends at at.y. A text of 60 x 16 at (100, 150) covers the rectangle from (100, 90), 16 wide
    // and 60 high.
    const wxRect box =
        angle == 0.0 ? wxRect(at, size) : wxRect(at.x, at.y - size.GetWidth(), size.GetHeight(), size.GetWidth());
    const Pixels actual(graph), expected(reference);
    int ink = 0, wrong = 0;
    wxPoint firstWrong;
    for (int y = std::max(0, box.GetTop()); y <= std::min(actual.Height() - 1, box.GetBottom()); ++y)
        for (int x = std::max(0, box.GetLeft()); x <= std::min(actual.Width() - 1, box.GetRight()); ++x) {
            const wxColour e = expected.At(x, y), a = actual.At(x, y);
            // Ink is decided on the reference alone. Faint antialiased edge pixels within 30 of
            // the background do not count as ink.
            const bool isInk = Distance(e, background) > 30;
            ink += isInk ? 1 : 0;
            // An ink pixel may differ from the reference by up to 60, which leaves room for
            // antialiasing. Off the ink, a pixel is bad when it comes within 60 of the text
            // colour, which catches a different or shifted text; inkOnly drops that second test.
            const bool bad = isInk ? Distance(a, e) > 60 : !inkOnly && Distance(a, textColour) <= 60;
            if (bad && wrong++ == 0)
                firstWrong = wxPoint(x, y);
        }
    // At least 4 ink pixels are required. Without that, an empty text, one outside the bitmap or
    // one in the background's colour would match with nothing compared.
    if (ink >= 4 && wrong <= crossings)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text.utf8_str().data() << "\" at (" << at.x << ", " << at.y
                                         << "): " << ink << " pixels of ink, " << wrong << " differ, the first at ("
                                         << firstWrong.x << ", " << firstWrong.y << ")";
}

std::vector<wxPoint> DifferingPixels(const wxBitmap& a, const wxBitmap& b, const wxRect& region, int tol)
{
    std::vector<wxPoint> points;
    const Pixels pa(a), pb(b);
    // The region is clipped to the first bitmap's size, so the second must be at least as large
    // there. Points come out row by row, from left to right.
    for (int y = std::max(0, region.GetTop()); y <= std::min(pa.Height() - 1, region.GetBottom()); ++y)
        for (int x = std::max(0, region.GetLeft()); x <= std::min(pa.Width() - 1, region.GetRight()); ++x)
            if (Distance(pa.At(x, y), pb.At(x, y)) > tol)
                points.emplace_back(x, y);
    return points;
}

wxRect Bounds(const std::vector<wxPoint>& points)
{
    // The scan below starts from points[0], which an empty list does not have.
    if (points.empty())
        return wxRect();
    int x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const wxPoint& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return wxRect(wxPoint(x0, y0), wxPoint(x1, y1));
}

std::string WriteScreenshot(const wxBitmap& bitmap, const std::string& name)
{
    // A failed write marks the running test as failed but does not stop it; the path is returned
    // either way.
    EXPECT_TRUE(TestSupport::WriteScreenshot(bitmap.ConvertToImage(), name));
    return TestSupport::ScreenshotPath(name);
}

}  // namespace GraphsTest
