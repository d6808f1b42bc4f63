/*
 * Sorts colour records onto the six faces of the RGB cube and joins neighbouring grid points into
 * triangles. The constructor asks getPointMembership for the places of each record and stores its
 * address and list index there, so a record on an edge or corner is entered on several faces.
 * getTriangleIndices then reads only those stored indices and the cell flags, which makes the
 * faces share list entries along their common edges.
 */
#include "colourvolume/ColorVolumeConnectionInfo.h"

#include <cmath>

namespace ColorVolume {

namespace {

// The channels that vary across a face; the remaining one is constant there.
struct FaceChannels {
    int row, col;
};

// Red faces are numbered by green and blue, green faces by red and blue,
// blue faces by red and green.
constexpr FaceChannels kFaceChannels[6] = {{1, 2}, {0, 2}, {0, 1}, {1, 2}, {0, 2}, {0, 1}};

int Level(const MX_SDK::ColorVolumeMeasureData& p, int channel)
{
    return channel == 0 ? p.red : channel == 1 ? p.green : p.blue;
}

}  // namespace

// The cell count is guarded because n - 1 would wrap around for an unsigned n of 0.
RGBPlane::RGBPlane(RGBPlaneType t, unsigned n)
    : N(n),
      type(t),
      rowChannel(kFaceChannels[t].row),
      colChannel(kFaceChannels[t].col),
      points(static_cast<std::size_t>(n) * n),
      cellFlags(n > 1 ? static_cast<std::size_t>(n - 1) * (n - 1) : 0, 0)
{
}

ColorVolumeConnectionInfo::ColorVolumeConnectionInfo(unsigned n,
                                                     const std::vector<MX_SDK::ColorVolumeMeasureData>* pData)
    : N(n), pitch(255.0 / (static_cast<double>(n) - 1))
{
    // The faces must exist before the records are placed, as getPointMembership hands out pointers
    // to them.
    for (int t = 0; t < 6; ++t)
        planes[t] = std::make_unique<RGBPlane>(static_cast<RGBPlaneType>(t), N);
    if (pData) {
        std::vector<RGBPointLocation> places;
        for (std::size_t j = 0; j < pData->size(); ++j) {
            getPointMembership((*pData)[j], places);
            for (const RGBPointLocation& at : places) {
                // A record off the grid has no vertex to fill.
                if (at.row < 0 || at.col < 0 || at.row >= static_cast<int>(N) || at.col >= static_cast<int>(N))
                    continue;
                // A later record at the same grid point replaces the earlier one. A vertex that
                // gets no record keeps the largest size_t as its index, hence the need for a
                // complete list.
                at.plane->points[static_cast<std::size_t>(at.row) * N + at.col] = {&(*pData)[j], j};
            }
        }
    }
    // Alternating diagonals: the faces of one corner meet without a seam.
    for (int t = 0; t < 6; ++t)
        for (int& flag : planes[t]->cellFlags)
            flag = t % 2;
}

void ColorVolumeConnectionInfo::getPointMembership(const MX_SDK::ColorVolumeMeasureData& point,
                                                   std::vector<RGBPointLocation>& out)
{
    out.clear();
    // In the order of RGBPlaneType, so that t indexes both this array and planes. Pure red (255,
    // 0, 0) lies on G_MIN, B_MIN and R_MAX.
    const bool on[6] = {point.red == minLevel, point.green == minLevel, point.blue == minLevel,
                        point.red == maxLevel, point.green == maxLevel, point.blue == maxLevel};
    for (int t = 0; t < 6; ++t) {
        if (!on[t])
            continue;
        RGBPlane* plane = planes[t].get();
        // Rounding recovers the grid number from whole levels: with N = 26 the pitch is 10.2, and
        // level 10 gives 0.98 and so row 1.
        const int row = static_cast<int>(std::round(Level(point, plane->rowChannel) / pitch));
        const int col = static_cast<int>(std::round(Level(point, plane->colChannel) / pitch));
        out.push_back({plane, row, col});
    }
}

void ColorVolumeConnectionInfo::getTriangleIndices(int reversed, std::vector<std::size_t>& out) const
{
    out.clear();
    if (N < 2)
        return;
    // Six faces, with two triangles of three indices per cell; N = 2 gives 36 indices.
    out.reserve(36 * static_cast<std::size_t>(N - 1) * (N - 1));
    for (int t = 0; t < 6; ++t) {
        const RGBPlane& plane = *planes[t];
        auto at = [&](unsigned row, unsigned col) { return plane.points[row * N + col].index; };
        for (unsigned r = 0; r + 1 < N; ++r) {
            for (unsigned k = 0; k + 1 < N; ++k) {
                std::size_t v0, v1, v2, v3;
                // The flag picks the diagonal v0-v2 and also the direction of the walk round the
                // cell. Opposite faces share row and column channels but have different flags,
                // which is what turns both outward; changing a flag alone would flip the cell's
                // normals.
                if (plane.cellFlags[r * (N - 1) + k] == 0) {
                    v0 = at(r, k);
                    v1 = at(r, k + 1);
                    v2 = at(r + 1, k + 1);
                    v3 = at(r + 1, k);
                } else {
                    v0 = at(r, k + 1);
                    v1 = at(r, k);
                    v2 = at(r + 1, k);
                    v3 = at(r + 1, k + 1);
                }
                // Swapping the last two vertices reverses a triangle and keeps the diagonal.
                if (reversed == 0)
                    out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
                else
                    out.insert(out.end(), {v0, v2, v1, v0, v3, v2});
            }
        }
    }
}

}  // namespace ColorVolume
