#include "graphs/ChromaticityGeometry.h"

#include <algorithm>
#include <cmath>

#include "graphs/Chromaticity.h"

namespace Chroma {

namespace ChromaticityGeometry {

Rect PlotRect(int size) { return Rect(size / 10, size / 20, size * 95 / 100, size * 90 / 100); }

int GridFontSize(int size) { return std::max(10, size / 25); }

// A chart under 34 pixels would ask for a font of 0 points.
int WavelengthFontSize(int size) { return std::max(1, size * 3 / 100); }

std::vector<double> GridValues(double range)
{
    std::vector<double> values;
    for (double v = 0.0; v < range; v += 0.1)
        values.push_back(v);
    return values;
}

bool IsLabelledWavelength(int nm, bool uv)
{
    static const int labelled[] = {420, 460, 470, 480, 490, 510, 520, 530, 540,
                                   550, 560, 570, 580, 590, 600, 610, 630, 680};
    if (uv && (nm == 520 || nm == 540 || nm == 560))
        return false;
    return std::find(std::begin(labelled), std::end(labelled), nm) != std::end(labelled);
}

std::vector<WavelengthTick> WavelengthTicks(CIEStandardObserver observer, bool uv, double range)
{
    std::vector<WavelengthTick> ticks;
    const double unit = 0.02 * range;
    double previousX = 0, previousY = 0;
    Chromaticity::xyChromaticityCoordinates(observer, 419, previousX, previousY, uv);
    for (int nm = 420; nm <= 680; nm += 5) {
        double x = 0, y = 0;
        Chromaticity::xyChromaticityCoordinates(observer, nm, x, y, uv);
        const bool none = (nm >= 421 && nm <= 449) || (nm >= 631 && nm <= 679);
        const double m = none ? 0.0 : (nm % 10 == 0 ? 1.0 : 0.5);
        if (m > 0) {
            double dx = x - previousX, dy = y - previousY;
            const double length = std::hypot(dx, dy);
            if (length > 0) {
                dx /= length;
                dy /= length;
            }
            // To the left of the direction of increasing wavelength: outwards.
            ticks.push_back({nm, x, y, x - m * unit * dy, y + m * unit * dx, IsLabelledWavelength(nm, uv)});
        }
        previousX = x;
        previousY = y;
    }
    return ticks;
}

int AnnotationOctant(double x1, double y1, double x2, double y2)
{
    const double b = std::fmod((std::atan2(y2 - y1, x2 - x1) / M_PI + 1) * 180.0, 360.0);
    return static_cast<int>((b + 22.5) / 45.0);
}

wxPoint AnnotationTopLeft(int octant, const wxPoint& at, const wxSize& text)
{
    const int w = text.GetWidth(), h = text.GetHeight();
    switch (octant) {
        case 1:
            return wxPoint(at.x, at.y - h);
        case 2:
            return wxPoint(at.x - w / 2, at.y - h);
        case 3:
            return wxPoint(at.x - w, at.y - h);
        case 4:
            return wxPoint(at.x - w, at.y - h / 2);
        case 5:
            return wxPoint(at.x - w, at.y);
        case 6:
            return wxPoint(at.x - w / 2, at.y);
        case 7:
            return wxPoint(at.x, at.y);
        default:  // 0 and 8: raised by half the width, as the chart has always drawn it
            return wxPoint(at.x, at.y - w / 2);
    }
}

FillArea FillPass(const Rect& plot, double range, double iPerX, double jPerY, int bitmapWidth, int bitmapHeight)
{
    FillArea area;
    // Rounding can put the first row one above the plot; on the smallest
    // charts that row is outside the bitmap.
    area.row0 = std::max(0, static_cast<int>(std::floor(plot.getBottom() - range * jPerY)));
    area.row1 = std::min(bitmapHeight, plot.getBottom());
    area.column0 = std::max(0, plot.getLeft());
    area.column1 = std::min(bitmapWidth, static_cast<int>(std::floor(range * iPerX + plot.getLeft())));
    return area;
}

int ChannelTo255(double v)
{
    if (v >= 1)
        return 255;
    if (!(v > 0))
        return 0;
    return static_cast<int>(std::lround(255 * v * v * (3 - 2 * v)));
}

void FillColour(const ColorSystem& record, double x, double y, bool inside, int rgb[3])
{
    const double g = inside ? 1.25 : 0.5, a = inside ? 0.33 : 0.05, w = inside ? 0.02645 : 0.0008;
    const double dx = x - record.xWhite, dy = y - record.yWhite;
    const double Y = g * (a * std::exp(-(dx * dx + dy * dy) / w) + y);
    const double X = x / y * Y;
    const double Z = (1 - x - y) / y * Y;
    const double* m = record.xyzToRgb;
    const double channels[3] = {m[0] * X + m[3] * Y + m[6] * Z, m[1] * X + m[4] * Y + m[7] * Z,
                                m[2] * X + m[5] * Y + m[8] * Z};
    for (int c = 0; c < 3; ++c) {
        double v = channels[c];
        if (v > record.linearThreshold)
            v = record.gammaScale * std::pow(v, record.gamma) - record.gammaOffset;
        else
            v = v * record.linearSlope;
        rgb[c] = ChannelTo255(v);
    }
}

}  // namespace ChromaticityGeometry

}  // namespace Chroma
