// Work arrays of the flicker calculators (internal to libMXSDK2Calc):
// allocated without throwing, zero-filled, all or none.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <new>
#include <utility>

inline std::unique_ptr<double[]> ZeroedDoubles(size_t count)
{
    return std::unique_ptr<double[]>(new (std::nothrow) double[count]());
}

struct BufferSpec {
    std::unique_ptr<double[]>* slot;
    size_t count;
};

// Fills every slot, or none when memory runs out (at most 16 slots).
inline bool AllocateAll(std::initializer_list<BufferSpec> specs)
{
    std::unique_ptr<double[]> made[16];
    if (specs.size() > 16)
        return false;
    size_t i = 0;
    for (const BufferSpec& s : specs) {
        made[i] = ZeroedDoubles(s.count);
        if (!made[i++])
            return false;
    }
    i = 0;
    for (const BufferSpec& s : specs)
        *s.slot = std::move(made[i++]);
    return true;
}
