// Support of the spectrum graph tests: where the lines of a drawn spectrum
// stand (found by their colour), where its labels are, and composing an
// overlay over its graph.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>
#include <wx/string.h>

#include "../support/GraphsTestSupport.h"
#include "graphs/Rect.h"
#include "graphs/SpectrumGraph.h"

namespace SpectrumTest {

// The renderer the spectrum tests draw with, one for the whole test program
// as a view keeps one for its graph.
Chroma::SpectrumGraph& Renderer();

// The accent colour of weighted power spectra and of SVM lines.
const wxColour kRose(255, 68, 230);

// Within tol of the colour, per channel.
bool Is(const GraphsTest::Pixels& px, int x, int y, const wxColour& colour, int tol = 12);

// The lines below are anti-aliased at their ends: the end pixels are
// covered to seven eighths, so a line's pixels are told by its colour
// within this tolerance.
constexpr int kLineTolerance = 40;

// The topmost row of the column drawn in the colour, -1 when none.
int TopmostRow(const GraphsTest::Pixels& px, int column, const wxColour& colour);
// The lowest such row, -1 when none.
int LowestRow(const GraphsTest::Pixels& px, int column, const wxColour& colour);
// The top row of a line of the colour standing on the row above the
// plot's bottom edge (the lines keep the frame's row free), -1 when none.
int BarTop(const GraphsTest::Pixels& px, const Chroma::Rect& rect, int column, const wxColour& colour);

// Every column holding at least one pixel of the colour, left to right.
std::vector<int> ColumnsWith(const GraphsTest::Pixels& px, const wxColour& colour);

// The column of a spectrum bar at plot fraction x (even, kept on the plot).
int BarColumn(const Chroma::Rect& rect, double x);

// The pixel row of plot fraction y.
int Row(const Chroma::Rect& rect, double y);

// The box a text of the scale font would take centred on x with its top at
// y (plot fractions), measured in the scale font of Renderer().
wxRect CentredTextBox(const Chroma::Rect& rect, const wxString& text, double x, double y);

// The box of a Y-axis label drawn at plot fraction y with the x offset.
wxRect AxisLabelBox(const Chroma::Rect& rect, const wxString& text, double xOffset, double y);

// Number of pixels in the box that differ from the background.
int LitIn(const GraphsTest::Pixels& px, const wxRect& box);

// The graph with the overlay drawn over it through its alpha channel.
wxBitmap Composite(const wxBitmap& graph, const wxBitmap& overlay);

// What a colour at alpha 128 gives over a pixel.
wxColour HalfOver(const wxColour& fill, const wxColour& under);

}  // namespace SpectrumTest
