// The zoom box overlay of the spectra, composited over its graph as the
// graph's window paints it, and the screenshot of both spectrum tabs.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "SpectrumTestSupport.h"
#include "core/Settings.h"
#include "graphs/GraphGeometry.h"
#include "graphs/SpectrumGeometry.h"
#include "graphs/SpectrumGraph.h"
#include "support/EnglishCatalog.h"
#include "widgets/GuiStyle.h"

namespace {

using Chroma::AxisScale;
using Chroma::RealRect;
using Chroma::Rect;
using Chroma::SelectionBox;
using Chroma::SpectrumGraph;
using GraphsTest::Pixels;
using SpectrumTest::Renderer;
namespace Geometry = Chroma::SpectrumGeometry;

const wxColour kZoom(43, 144, 169);

// The waveform tab's zoomable spectrum, 400 x 300: lines every 5 Hz to
// 65 Hz, drawn on -70 ... 0 dB and 0 ... 65 Hz.
wxBitmap WaveformSpectrum(AxisScale& scale)
{
    std::vector<double> f, v;
    for (int hz = 5; hz <= 65; hz += 5) {
        f.push_back(hz);
        // The levels climb from -57.5 dB at 5 Hz to -27.5 dB at 65 Hz, so every line stays within
        // the -70 ... 0 dB axis.
        v.push_back(-60.0 + hz / 2.0);
    }
    // The renderer is shared by the whole test program, so its Y axis is put back to the default
    // before a drawing that does not use the fixed scale.
    Renderer().setDefaultYAxisValue();
    return Renderer().Draw(400, 300, v, f, Chroma::BackColor::Spectrum, 1, true, scale, 1.0, false, false);
}

// The scale must already have been through a drawing, because the box is placed on the ranges
// written there. The data vectors stay empty: the box follows from the scale and the selection.
wxBitmap Overlay(const AxisScale& scale, const SelectionBox& box)
{
    std::vector<double> unused;
    return Renderer().DrawZoomSelection(400, 300, unused, unused, scale, box);
}

bool Same(const wxColour& a, const wxColour& b) { return a == b; }

TEST(ZoomOverlay, HiddenBoxGivesAFullyTransparentBitmap)
{
    AxisScale scale;
    WaveformSpectrum(scale);
    // The ranges would give a visible box on this graph, so the empty result can come only from
    // isShown being false.
    SelectionBox box;
    box.startX = 10;
    box.endX = 30;
    box.startY = -50;
    box.endY = -20;
    box.isShown = false;
    const wxImage overlay = Overlay(scale, box).ConvertToImage();
    EXPECT_EQ(overlay.GetSize(), wxSize(400, 300));
    ASSERT_TRUE(overlay.HasAlpha());
    const unsigned char* alpha = overlay.GetAlpha();
    EXPECT_TRUE(std::all_of(alpha, alpha + 400 * 300, [](unsigned char a) { return a == 0; }));
}

// Each drawing replaces the renderer's PixelRect. An overlay placed by that rectangle would move
// after the 640 x 220 drawing, so it has to be worked out from its own size and scale.
TEST(ZoomOverlay, TheBoxStandsOnItsOwnGraphWhateverWasDrawnSince)
{
    // The JEITA tab redraws its fixed-scale spectrum, of another size and
    // with the full left margin, while the waveform tab's box is dragged.
    AxisScale scale;
    WaveformSpectrum(scale);
    SelectionBox box;
    box.startX = 10;
    box.endX = 30;
    box.startY = -50;
    box.endY = -20;
    box.isShown = true;
    const wxImage alone = Overlay(scale, box).ConvertToImage();
    std::vector<double> f{10, 20, 30}, v{-40, -30, -20};
    AxisScale fixed;
    Renderer().Draw(640, 220, v, f, Chroma::BackColor::Spectrum, 1, true, fixed, 1.0, true, true);
    const wxImage afterOther = Overlay(scale, box).ConvertToImage();
    ASSERT_TRUE(alone.HasAlpha() && afterOther.HasAlpha());
    // Transparency and colour lie in separate buffers, one byte and three bytes a pixel, and both
    // must agree.
    EXPECT_TRUE(std::equal(alone.GetAlpha(), alone.GetAlpha() + 400 * 300, afterOther.GetAlpha()));
    EXPECT_TRUE(std::equal(alone.GetData(), alone.GetData() + 400 * 300 * 3, afterOther.GetData()));
}

// Kind 0 takes the box's own start and end on an axis, kindX 1 spans the whole width and kindY 2
// the whole height. A band has edges just on the two sides where it ends inside the plot, which
// the last two columns of the table state.
TEST(ZoomOverlay, BandsAndBoxesOverTheirGraph)
{
    const struct {
        const char* what;
        int kindX, kindY;
        double startX, endX, startY, endY;
        bool sides, topAndBottom;
    } cases[] = {
        {"a band of the whole width", 1, 0, 0, 0, -50, -20, false, true},
        {"a band of the whole height", 0, 2, 10, 30, 0, 0, true, false},
        {"a box", 0, 0, 10, 30, -50, -20, true, true},
        // Limited to the plot: 0 ... 65 Hz and -70 ... 0 dB.
        {"a box reaching past the axes", 0, 0, -20, 30, -90, -20, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AxisScale scale;
        const wxBitmap graph = WaveformSpectrum(scale);
        // The expected limits rest on these axis ends, so the case stops here if the graph was
        // drawn on others.
        ASSERT_EQ(scale.autoMaxX, 65.0);
        ASSERT_EQ(scale.autoMinY1, -70.0);
        SelectionBox box;
        box.startX = c.startX;
        box.endX = c.endX;
        box.startY = c.startY;
        box.endY = c.endY;
        box.kindX = c.kindX;
        box.kindY = c.kindY;
        box.isShown = true;
        const wxBitmap overlay = Overlay(scale, box);
        const Pixels under(graph);
        const Pixels over(SpectrumTest::Composite(graph, overlay));

        const Rect r = Renderer().PixelRect;
        const RealRect range = Geometry::ZoomRange(scale, box);
        // The range's top is the smaller plot fraction, and fractions grow upwards while pixel
        // rows grow downwards. The first point is therefore the lower left corner on screen, and
        // the minimum and maximum sort the rows: for -50 ... -20 dB the fractions are about 0.276
        // and 0.704.
        const wxPoint p1 = Chroma::GraphGeometry::Map(r, range.getLeft(), range.getTop());
        const wxPoint p2 = Chroma::GraphGeometry::Map(r, range.getRight(), range.getBottom());
        const int left = std::min(p1.x, p2.x), right = std::max(p1.x, p2.x);
        const int top = std::min(p1.y, p2.y), bottom = std::max(p1.y, p2.y);
        if (c.kindX == 1) {
            EXPECT_EQ(left, r.getLeft());
            EXPECT_EQ(right, r.getRight());
        }
        if (c.kindY == 2) {
            // Y fractions of the box are lowered by 0.01, so the whole height runs from -0.01 to
            // 0.99, not from 0 to 1.
            EXPECT_EQ(bottom, SpectrumTest::Row(r, -0.01));
            EXPECT_EQ(top, SpectrumTest::Row(r, 0.99));
        }

        // Half of the box's colour over the graph inside it.
        for (const wxPoint p : {wxPoint((left + right) / 2 + 1, (top + bottom) / 2), wxPoint(left + 5, top + 5),
                                wxPoint(right - 5, bottom - 5)}) {
            // The samples are near the centre and five pixels inside two opposite corners, clear
            // of the dashed edges. The tolerance of 4 leaves room for rounding in the blend.
            EXPECT_TRUE(GraphsTest::Near(over.At(p.x, p.y), SpectrumTest::HalfOver(kZoom, under.At(p.x, p.y)), 4))
                << "at " << p.x << ", " << p.y;
        }
        // Unchanged outside it, apart from the edges.
        EXPECT_TRUE(Same(over.At(left - 4, (top + bottom) / 2), under.At(left - 4, (top + bottom) / 2)));
        EXPECT_TRUE(Same(over.At((left + right) / 2, top - 4), under.At((left + right) / 2, top - 4)));

        // The dashed edges stand just outside the fill's left and upper
        // side and on its right and lower one.
        auto changedInColumn = [&](int x) {
            int n = 0;
            for (int y = top + 3; y <= bottom - 3; ++y)
                n += Same(over.At(x, y), under.At(x, y)) ? 0 : 1;
            return n;
        };
        // Where an edge is expected its own colour must be found, as a mere change could also come
        // from the fill. Where none is expected, changedInRow asks for the stricter result that no
        // pixel differs at all.
        auto edgeInRow = [&](int y) {
            int n = 0;
            for (int x = left + 3; x <= right - 3; ++x)
                n += GraphsTest::Near(over.At(x, y), kZoom, 30) ? 1 : 0;
            return n;
        };
        auto changedInRow = [&](int y) {
            int n = 0;
            for (int x = left + 3; x <= right - 3; ++x)
                n += Same(over.At(x, y), under.At(x, y)) ? 0 : 1;
            return n;
        };
        // The number of pixels the counters visit: from top + 3 to bottom - 3 inclusive are bottom
        // - top - 5 rows. A dashed edge has gaps, so a quarter of them is enough.
        const int height = bottom - top - 5, width = right - left - 5;
        if (c.sides) {
            EXPECT_GT(changedInColumn(left - 1), height / 4);
            EXPECT_GT(changedInColumn(right), height / 4);
        } else {
            EXPECT_EQ(changedInColumn(left - 1), 0);
            EXPECT_EQ(changedInColumn(right), 0);
        }
        if (c.topAndBottom) {
            EXPECT_GT(edgeInRow(top - 1), width / 4);
            EXPECT_GT(edgeInRow(bottom), width / 4);
        } else {
            EXPECT_EQ(changedInRow(top - 1), 0);
            EXPECT_EQ(changedInRow(bottom), 0);
        }
    }
}

// With automatic axes 20 Hz on 0 ... 80 Hz is 0.25, and -50 dB on -70 ... 0 dB is 20/70, less the
// shift of 0.01. With the custom pairs the same box gives (20 - 20) / 40 = 0 and (-50 + 60) / 50 =
// 0.2, less 0.01.
TEST(ZoomOverlay, BoxOnTheScalesActivePairs)
{
    SelectionBox box;
    box.startX = 20;
    box.endX = 40;
    box.startY = -50;
    box.endY = -20;
    AxisScale scale;
    scale.autoMinX = 0;
    scale.autoMaxX = 80;
    scale.customMinX = 20;
    scale.customMaxX = 60;
    scale.autoMinY1 = -70;
    scale.autoMaxY1 = 0;
    scale.customMinY1 = -60;
    scale.customMaxY1 = -10;
    const struct {
        bool autoX, autoY;
        int kindX, kindY;
        double left, top, right, bottom;
    } cases[] = {
        {true, true, 0, 0, 0.25, 20.0 / 70 - 0.01, 0.5, 50.0 / 70 - 0.01},
        {false, false, 0, 0, 0.0, 0.2 - 0.01, 0.5, 0.8 - 0.01},
        {true, true, 1, 2, 0.0, -0.01, 1.0, 0.99},
        // A range on the Y2 axis and unknown kinds have no extent.
        {true, true, 5, 1, 0.0, -0.01, 0.0, -0.01},
        {true, true, 0, 7, 0.25, -0.01, 0.5, -0.01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kinds " << c.kindX << ", " << c.kindY);
        // Both pairs stay filled throughout; the two flags alone decide which one the box is
        // measured on.
        scale.isAutoX = c.autoX;
        scale.isAutoY1 = c.autoY;
        box.kindX = c.kindX;
        box.kindY = c.kindY;
        const RealRect r = Geometry::ZoomRange(scale, box);
        EXPECT_NEAR(r.getLeft(), c.left, 1e-12);
        EXPECT_NEAR(r.getTop(), c.top, 1e-12);
        EXPECT_NEAR(r.getRight(), c.right, 1e-12);
        EXPECT_NEAR(r.getBottom(), c.bottom, 1e-12);
    }
}

// Both spectrum tabs as they show, and the forms they are copied in.
TEST(SpectrumScreenshot, JeitaTabAndZoomedWaveformSpectra)
{
    const TestSupport::EnglishCatalog english;
    const int w = 600, h = 360;
    // Four pictures of 600 x 360 share the sheet: the JEITA spectrum on the left in both
    // background colours, the zoomed waveform spectrum at the top right and the SVM spectrum below
    // it.
    wxBitmap sheet(2 * w, 2 * h, 24);
    wxMemoryDC sheetDC(sheet);
    // The setting is static and keeps what an earlier test left, so it is set before drawing.
    Settings::IsMX9ADevice = false;

    // The JEITA/VESA tab: a 10 Hz flicker with its harmonics, 6 ... 65 Hz,
    // on the fixed scale; on black as shown and on white as an image file.
    std::vector<double> jf, jv;
    for (int hz = 6; hz <= 65; ++hz) {
        jf.push_back(hz);
        // Multiples of 10 Hz fall by 9 dB each, from -23 dB at 10 Hz to -68 dB at 60 Hz; the rest
        // is a floor within 4 dB of -62 dB, into which the last harmonic sinks.
        jv.push_back(hz % 10 == 0 ? -23.0 - 9.0 * (hz / 10 - 1) : -62.0 + 4.0 * std::sin(hz));
    }
    AxisScale fixed;
    sheetDC.DrawBitmap(Renderer().Draw(w, h, jv, jf, Chroma::BackColor::Spectrum, 1, true, fixed, 1.0, true, true), 0,
                       0);
    sheetDC.DrawBitmap(Renderer().Draw(w, h, jv, jf, Chroma::BackColor::Rev_Spectrum, 1, true, fixed, 1.0, true, true),
                       0, h);

    // The waveform tab zoomed to 0 ... 100 Hz of a spectrum to 500 Hz, with
    // a zoom box being dragged over 20 ... 45 Hz.
    std::vector<double> wf, wv;
    for (int hz = 2; hz <= 500; hz += 2) {
        wf.push_back(hz);
        // Peaks every 20 Hz fall from about -19.7 dB at 20 Hz to -59.7 dB at 500 Hz, over a floor
        // between -60 and -50 dB.
        wv.push_back(hz % 20 == 0 ? -18.0 - hz / 12.0 : -55.0 + 5.0 * std::cos(hz * 0.7));
    }
    AxisScale zoomed;
    zoomed.isAutoX = false;
    zoomed.customMinX = 0;
    zoomed.customMaxX = 100;
    // The two drawings before this used the fixed scale; the waveform spectrum needs the default Y
    // axis again.
    Renderer().setDefaultYAxisValue();
    const wxBitmap waveform =
        Renderer().Draw(w, h, wv, wf, Chroma::BackColor::Spectrum, 0, true, zoomed, 1.0, false, false);
    SelectionBox drag;
    drag.startX = 20;
    drag.endX = 45;
    drag.startY = -60;
    drag.endY = -15;
    drag.isShown = true;
    // The graph is drawn before the overlay, because the drawing fills in the automatic Y pair on
    // which the box is placed.
    sheetDC.DrawBitmap(SpectrumTest::Composite(waveform, Renderer().DrawZoomSelection(w, h, wv, wf, zoomed, drag)), w,
                       0);

    // The SVM spectrum of a CIE-weighted MX-9A measurement, with a band
    // across the whole height over 200 ... 400 Hz.
    std::vector<double> sf, sa;
    for (int hz = 20; hz <= 1000; hz += 20) {
        sf.push_back(hz);
        // The 100 Hz peak is 0.92 and its multiples fall with the frequency: 0.3 at 200 Hz, 0.06
        // at 1000 Hz. The points between stay within 0.02 ... 0.06.
        sa.push_back(hz == 100 ? 0.92 : (hz % 100 == 0 ? 0.6 * 100.0 / hz : 0.04 + 0.02 * std::sin(hz)));
    }
    AxisScale svmScale;
    const wxBitmap svm = Renderer().DrawSVM(w, h, sa, sf, Chroma::BackColor::Spectrum, 0, svmScale, 1.0);
    SelectionBox band;
    band.startX = 200;
    band.endX = 400;
    // Kind 2 spans the whole height, so no Y limits are set for this band.
    band.kindY = 2;
    band.isShown = true;
    sheetDC.DrawBitmap(SpectrumTest::Composite(svm, Renderer().DrawZoomSelection(w, h, sa, sf, svmScale, band)), w, h);
    // The bitmap is released from the DC before it is written to a file, as wxWidgets does not
    // promise access to one still selected.
    sheetDC.SelectObject(wxNullBitmap);

    const std::string path = GraphsTest::WriteScreenshot(sheet, "graphs_spectrum");
    wxImage back;
    // Reading the file back shows that a decodable picture of the full 1200 x 720 was written.
    ASSERT_TRUE(back.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(back.GetSize(), wxSize(2 * w, 2 * h));
    EXPECT_EQ(svmScale.autoMaxX, 1000.0);
    // The spectrum runs to 500 Hz, so 100 here shows that the zoom, not the data, set the axis.
    EXPECT_EQ(zoomed.autoMaxX, 100.0);
}

}  // namespace
