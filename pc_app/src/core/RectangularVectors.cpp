/*
 * Allocates a zeroed matrix by copying one prototype row, so rows share no storage.
 */
#include "RectangularVectors.h"

#include <cstddef>

namespace Chroma {

std::vector<std::vector<double>> RectangularVectors::ReturnRectangularDoubleVector(int rows, int cols)
{
    // Cast to size_t, a negative count would become huge and the vector constructor would throw.
    if (rows <= 0)
        return {};
    return std::vector<std::vector<double>>(static_cast<std::size_t>(rows),
                                            std::vector<double>(cols > 0 ? static_cast<std::size_t>(cols) : 0u, 0.0));
}

}  // namespace Chroma
