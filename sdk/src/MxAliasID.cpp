/*
 * Guards the number-to-alias map with one lock per operation and leaves reading and searching to
 * alias_map. A look-up followed by a set is two separate locked steps, not one.
 */
#include "MxAliasID.h"

#include "AliasMap.h"

void CMxAliasID::GetAliasFromID(int number, std::string* alias) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    alias_map::Get(m_mapAlias, number, alias);
}

void CMxAliasID::SetAliasID(int number, const std::string& id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mapAlias[number] = id;
}

int CMxAliasID::GetIDFromAlias(const std::string& alias) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return alias_map::Find(m_mapAlias, alias);
}
