/*
 * Stores one alias per probe number and delegates lookups in both directions to the alias_map
 * helpers.
 */
#include "CProbeAliasID.h"

#include "AliasMap.h"

void CProbeAliasID::GetAliasFromID(int number, std::string* alias) const { alias_map::Get(m_mapAlias, number, alias); }

void CProbeAliasID::SetAliasID(int number, const std::string& alias) { m_mapAlias[number] = alias; }

int CProbeAliasID::GetIDFromAlias(const std::string& alias) const { return alias_map::Find(m_mapAlias, alias); }
