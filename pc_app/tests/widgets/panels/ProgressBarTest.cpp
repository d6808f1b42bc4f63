// The progress bar by pixel probes of its cached image: where the block
// stands in each mode, which calls rebuild the image (and so repaint) and
// which change nothing, the old image after a resize, colours from the next
// rebuild, and a bar laid out to nothing.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "PanelKit.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomProgressBar.h"

namespace {

static auto* const kGui = TestSupport::InstallGuiEnvironment("widgets_panels_progress_test");

using namespace PanelKit;

const wxColour kGreen(0, 255, 0), kWhite(255, 255, 255), kRed(220, 0, 0), kBlue(0, 0, 200);
constexpr int kW = 200, kH = 20;

using Span = std::pair<int, int>;  // first and last block column; (-1, -1) for none
constexpr Span kNone{-1, -1};

std::string Describe(const Span& s) { return "[" + std::to_string(s.first) + ", " + std::to_string(s.second) + "]"; }

class ProgressBarTest : public ShownFrame {
protected:
    void SetUp() override
    {
        ShownFrame::SetUp();
        m_bar = New(wxSize(kW, kH));
        m_sentinel = new wxPanel(m_frame, wxID_ANY, wxPoint(10, 200), wxSize(30, 30));
        m_sentinelPaints = std::make_unique<PaintCounter>(m_sentinel);
    }
    wxCustomProgressBar* New(const wxSize& size)
    {
        auto* bar = new wxCustomProgressBar(m_frame, wxID_ANY, wxPoint(10, 10), size, wxTAB_TRAVERSAL, "progress",
                                            kGreen, kWhite);
        m_paints = std::make_unique<PaintCounter>(bar);
        m_sizes = std::make_unique<SizeCounter>(bar);
        return bar;
    }

    wxImage Shown(int width = kW) { return Render(m_bar, wxSize(width, kH)); }

    // The block's columns on the middle row: pixels nearer the foreground
    // than the background.
    static Span BlockSpan(const wxImage& image, const wxColour& fg = kGreen, const wxColour& bg = kWhite)
    {
        Span span = kNone;
        for (int x = 0; x < image.GetWidth(); ++x) {
            const wxColour c = Pixel(image, x, image.GetHeight() / 2);
            if (Distance(c, fg) < Distance(c, bg)) {
                if (span.first < 0)
                    span.first = x;
                span.second = x;
            }
        }
        return span;
    }

    // The block stands at x with width w: the outline, as wide as the bar
    // is high, reaches H/2 beyond both ends, cut by the bitmap.
    static Span Expected(int x, int w, int width = kW)
    {
        if (w <= 0)
            return kNone;
        return {std::max(0, x - kH / 2), std::min(width - 1, x + w + kH / 2 - 1)};
    }

    ::testing::AssertionResult BlockAt(const Span& expected, int width = kW)
    {
        return SpanIs(BlockSpan(Shown(width)), expected);
    }
    static ::testing::AssertionResult SpanIs(const Span& got, const Span& expected)
    {
        if (got == expected)
            return ::testing::AssertionSuccess();
        if (got != kNone && expected != kNone && std::abs(got.first - expected.first) <= 1 &&
            std::abs(got.second - expected.second) <= 1)
            return ::testing::AssertionSuccess();  // an anti-aliased end column
        return ::testing::AssertionFailure() << "block " << Describe(got) << ", expected " << Describe(expected);
    }

    ::testing::AssertionResult Repaints()
    {
        const int before = m_paints->count();
        return TestSupport::WaitUntil([&] { return m_paints->count() > before; }, "a paint of the bar");
    }
    ::testing::AssertionResult NoRepaint() { return NoPaintPending(*m_paints, m_sentinel, *m_sentinelPaints); }

    ::testing::AssertionResult ResizeTo(const wxSize& size) { return Resize(m_bar, *m_sizes, size); }

    wxCustomProgressBar* m_bar = nullptr;
    wxPanel* m_sentinel = nullptr;
    std::unique_ptr<PaintCounter> m_paints, m_sentinelPaints;
    std::unique_ptr<SizeCounter> m_sizes;
};

TEST_F(ProgressBarTest, StartsEmptyInDeterminateMode) { EXPECT_TRUE(BlockAt(kNone)); }

TEST_F(ProgressBarTest, DeterminateBlockGrowsWithTheValue)
{
    for (int value : {1, 25, 50, 70, 99}) {
        SCOPED_TRACE(value);
        m_bar->SetValue(value);
        EXPECT_TRUE(BlockAt(Expected(0, value * kW / 100)));
    }
}

TEST_F(ProgressBarTest, AboveAHundredIsFullAndAHundredThenChangesNothing)
{
    m_bar->SetValue(150);
    EXPECT_TRUE(BlockAt({0, kW - 1}));
    const wxImage full = Shown();
    for (int x = 0; x < kW; x += 7)
        EXPECT_EQ(Pixel(full, x, 2), kGreen) << x;
    ASSERT_TRUE(Repaints());

    // 150 was stored as 100: the same value rebuilds nothing, so the image
    // keeps its old width after a resize, and nothing is repainted.
    ASSERT_TRUE(ResizeTo(wxSize(300, kH)));
    ASSERT_TRUE(Settle(m_sentinel, *m_sentinelPaints));
    m_bar->SetValue(100);
    EXPECT_TRUE(NoRepaint());
    EXPECT_EQ(Pixel(Shown(300), 250, kH / 2), kUntouched);
}

TEST_F(ProgressBarTest, SetValueInPulseModeAndPulseInDeterminateModeAreIgnored)
{
    m_bar->SetValue(30);
    EXPECT_TRUE(BlockAt(Expected(0, 60)));
    ASSERT_TRUE(Settle(m_sentinel, *m_sentinelPaints));
    m_bar->Pulse();
    EXPECT_TRUE(NoRepaint());
    EXPECT_TRUE(BlockAt(Expected(0, 60)));

    m_bar->SetIsDeterminate(false);
    EXPECT_TRUE(BlockAt(Expected(0, 40)));
    ASSERT_TRUE(Settle(m_sentinel, *m_sentinelPaints));
    m_bar->SetValue(50);
    EXPECT_TRUE(NoRepaint());
    EXPECT_TRUE(BlockAt(Expected(0, 40)));
    // Still at the first place: the next pulse moves one fifth on.
    m_bar->Pulse();
    EXPECT_TRUE(BlockAt(Expected(40, 40)));
}

TEST_F(ProgressBarTest, PulsesVisitTheFivePlacesAndWrap)
{
    m_bar->SetIsDeterminate(false);
    const int w = static_cast<int>(kW * 0.2);
    for (int place : {0, 1, 2, 3, 4, 0, 1}) {
        SCOPED_TRACE(place);
        EXPECT_TRUE(BlockAt(Expected(place * w, w)));
        m_bar->Pulse();
        EXPECT_TRUE(Repaints());
    }
}

TEST_F(ProgressBarTest, PulseBlockIsAFifthOfAnOddWidthCutTowardZero)
{
    m_bar->Destroy();
    m_bar = New(wxSize(203, kH));
    m_bar->SetIsDeterminate(false);
    m_bar->Pulse();
    m_bar->Pulse();
    m_bar->Pulse();
    m_bar->Pulse();  // the last place: x = 4 * 40
    EXPECT_TRUE(BlockAt(Expected(160, 40, 203), 203));
    m_bar->SetIsDeterminate(true);
    m_bar->SetValue(33);  // 66.99 pixels, cut to 66
    EXPECT_TRUE(BlockAt(Expected(0, 66, 203), 203));
}

TEST_F(ProgressBarTest, ModeChangesStartFromZero)
{
    m_bar->SetValue(70);
    EXPECT_TRUE(BlockAt(Expected(0, 140)));
    m_bar->SetIsDeterminate(false);
    EXPECT_TRUE(BlockAt(Expected(0, 40)));
    m_bar->SetIsDeterminate(true);
    EXPECT_TRUE(BlockAt(kNone));
    ASSERT_TRUE(Settle(m_sentinel, *m_sentinelPaints));
    // The current mode again changes nothing.
    m_bar->SetIsDeterminate(true);
    EXPECT_TRUE(NoRepaint());
}

TEST_F(ProgressBarTest, AfterAResizeTheOldImageUntilTheNextChange)
{
    m_bar->SetValue(50);
    ASSERT_TRUE(ResizeTo(wxSize(300, kH)));
    wxImage image = Shown(300);
    EXPECT_TRUE(BlockAt(Expected(0, 100), 200));
    EXPECT_EQ(Pixel(image, 199, kH / 2), kWhite);
    EXPECT_EQ(Pixel(image, 200, kH / 2), kUntouched);  // the old image is 200 wide
    EXPECT_EQ(Pixel(image, 299, kH / 2), kUntouched);

    m_bar->SetValue(60);
    image = Shown(300);
    EXPECT_TRUE(BlockAt(Expected(0, 180, 300), 300));
    EXPECT_EQ(Pixel(image, 299, kH / 2), kWhite);

    // A pulse rebuilds at the new size as well.
    ASSERT_TRUE(ResizeTo(wxSize(100, kH)));
    m_bar->SetIsDeterminate(false);
    m_bar->Pulse();
    EXPECT_TRUE(BlockAt(Expected(20, 20, 100), 100));
}

TEST_F(ProgressBarTest, NewColoursShowAtTheNextChange)
{
    m_bar->SetValue(40);
    ASSERT_TRUE(Settle(m_sentinel, *m_sentinelPaints));
    m_bar->SetForegroundColor(kRed);
    m_bar->SetBackgroundColor(kBlue);
    EXPECT_TRUE(NoRepaint());
    wxImage image = Shown();
    EXPECT_EQ(Pixel(image, 20, kH / 2), kGreen);
    EXPECT_EQ(Pixel(image, 150, kH / 2), kWhite);

    m_bar->SetValue(41);
    EXPECT_TRUE(Repaints());
    image = Shown();
    EXPECT_EQ(Pixel(image, 20, kH / 2), kRed);
    EXPECT_EQ(Pixel(image, 150, kH / 2), kBlue);
    EXPECT_TRUE(SpanIs(BlockSpan(image, kRed, kBlue), Expected(0, 82)));
}

TEST_F(ProgressBarTest, ABarResizedToZeroWidthKeepsWorking)
{
    m_bar->SetValue(30);
    ASSERT_TRUE(ResizeTo(wxSize(0, kH)));
    // Nothing to build while the bar has no width; no failure either.
    m_bar->SetValue(80);
    m_bar->SetIsDeterminate(false);
    m_bar->Pulse();
    m_bar->SetIsDeterminate(true);
    m_bar->Refresh();
    ASSERT_TRUE(Settle(m_sentinel, *m_sentinelPaints));
    EXPECT_TRUE(BlockAt(Expected(0, 60)));  // the last image made

    ASSERT_TRUE(ResizeTo(wxSize(kW, kH)));
    m_bar->SetValue(90);
    EXPECT_TRUE(BlockAt(Expected(0, 180)));
    EXPECT_TRUE(Repaints());
}

TEST_F(ProgressBarTest, ABarMadeWithoutWidthDrawsNothingUntilItHasOne)
{
    m_bar->Destroy();
    m_bar = New(wxSize(0, kH));
    m_bar->SetValue(50);
    EXPECT_EQ(Pixel(Shown(), 10, kH / 2), kUntouched);
    ASSERT_TRUE(ResizeTo(wxSize(kW, kH)));
    m_bar->SetValue(20);
    EXPECT_TRUE(BlockAt(Expected(0, 40)));
}

}  // namespace
