// Number -> alias text tables of instruments and probes.
#ifndef MXSDK2_ALIASMAP_H
#define MXSDK2_ALIASMAP_H

#include <map>
#include <string>

namespace alias_map {

inline void Get(const std::map<int, std::string>& map, int number, std::string* alias)
{
    if (!alias)
        return;
    const auto it = map.find(number);
    *alias = it == map.end() ? std::string() : it->second;
}

// The smallest number whose alias equals the text exactly, or -1.
inline int Find(const std::map<int, std::string>& map, const std::string& alias)
{
    for (const auto& entry : map)
        if (entry.second == alias)
            return entry.first;
    return -1;
}

}  // namespace alias_map

#endif
