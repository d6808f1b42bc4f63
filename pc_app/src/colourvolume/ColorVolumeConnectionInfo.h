// The RGB-cube surface of a complete colour-volume list as six faces of
// N x N grid points, and the triangle mesh over them as indices into the
// list: two triangles per grid cell, 36 (N - 1)^2 indices in all.
//
// Keeps pointers into the caller's list, which must stay alive and
// unchanged while the object is used.
#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "core/MeasureData.h"

namespace ColorVolume {

// One face of the cube.
enum RGBPlaneType : int { R_MIN = 0, G_MIN = 1, B_MIN = 2, R_MAX = 3, G_MAX = 4, B_MAX = 5 };

struct RGBPlaneVertex {
    const MX_SDK::ColorVolumeMeasureData* pData = nullptr;
    std::size_t index = std::numeric_limits<std::size_t>::max();
};

class RGBPlane {
public:
    RGBPlane(RGBPlaneType t, unsigned N);
    virtual ~RGBPlane() = default;

    unsigned N;
    RGBPlaneType type;
    // Channels (0 red, 1 green, 2 blue) that number the rows and columns.
    int rowChannel;
    int colChannel;
    // N x N, entry row * N + col.
    std::vector<RGBPlaneVertex> points;
    // (N - 1)^2, entry row * (N - 1) + col for the cell whose top-left
    // vertex is (row, col); chooses the cell's diagonal.
    std::vector<int> cellFlags;
};

struct RGBPointLocation {
    RGBPlane* plane = nullptr;
    int row = 0;
    int col = 0;
};

class ColorVolumeConnectionInfo {
public:
    // n within 2..26 and a list of 6n^2 - 12n + 8 records, one on each
    // surface grid point of the 0..255 cube.
    ColorVolumeConnectionInfo(unsigned n, const std::vector<MX_SDK::ColorVolumeMeasureData>* pData);
    virtual ~ColorVolumeConnectionInfo() = default;

    ColorVolumeConnectionInfo(const ColorVolumeConnectionInfo&) = delete;
    ColorVolumeConnectionInfo& operator=(const ColorVolumeConnectionInfo&) = delete;

    // The faces the point lies on (one, two on an edge, three at a corner)
    // in ascending face order, with its grid row and column on each.
    void getPointMembership(const MX_SDK::ColorVolumeMeasureData& point, std::vector<RGBPointLocation>& out);
    // Three list indices per triangle. With reversed 0 every triangle runs
    // counter-clockwise seen from outside (red, green, blue right-handed),
    // so its normal points outward; with 1 the other way round.
    void getTriangleIndices(int reversed, std::vector<std::size_t>& out) const;

    int minLevel = 0;
    int maxLevel = 255;
    unsigned N;
    double pitch;
    std::unique_ptr<RGBPlane> planes[6];
};

}  // namespace ColorVolume
