// Probe alias table of one instrument: probe number -> ID text. Used under
// the instrument's connection lock, so it has no lock of its own.
#ifndef MXSDK2_CPROBEALIASID_H
#define MXSDK2_CPROBEALIASID_H

#include <map>
#include <string>

class CProbeAliasID {
public:
    CProbeAliasID() = default;
    virtual ~CProbeAliasID() = default;

    // The alias of the number; the empty text when it has none.
    void GetAliasFromID(int number, std::string* alias) const;
    // Sets or replaces the alias of the number.
    void SetAliasID(int number, const std::string& alias);
    // The lowest number whose alias equals the text exactly; -1 when none.
    int GetIDFromAlias(const std::string& alias) const;

private:
    std::map<int, std::string> m_mapAlias;
};

#endif
