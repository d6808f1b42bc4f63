// Zero-filled matrices as vectors of row vectors.
#pragma once

#include <vector>

namespace Chroma {

class RectangularVectors {
public:
    RectangularVectors() = delete;

    // `rows` rows of `cols` zeros each; no rows for rows <= 0, empty rows
    // for cols <= 0.
    static std::vector<std::vector<double>> ReturnRectangularDoubleVector(int rows, int cols);
};

}  // namespace Chroma
