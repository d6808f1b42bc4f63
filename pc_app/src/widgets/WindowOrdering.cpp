/*
 * Holds the layer in one static owner, which Get fills on demand and Replace swaps.
 */
#include "widgets/WindowOrdering.h"

#include "widgets/LinuxWindowOrdering.h"

namespace Chroma {

namespace {

std::unique_ptr<WindowOrdering>& Current()
{
    static std::unique_ptr<WindowOrdering> ordering;
    return ordering;
}

}  // namespace

WindowOrdering& WindowOrdering::Get()
{
    std::unique_ptr<WindowOrdering>& current = Current();
    if (!current)
        current.reset(new LinuxWindowOrdering);
    return *current;
}

// Returns null if no layer was in place yet. References from an earlier Get stay valid only while
// the returned owner lives.
std::unique_ptr<WindowOrdering> WindowOrdering::Replace(std::unique_ptr<WindowOrdering> ordering)
{
    std::unique_ptr<WindowOrdering>& current = Current();
    std::unique_ptr<WindowOrdering> previous = std::move(current);
    current = std::move(ordering);
    return previous;
}

}  // namespace Chroma
