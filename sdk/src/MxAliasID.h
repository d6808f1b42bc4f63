// Instrument alias table of a root object: instrument number -> ID text.
#ifndef MXSDK2_MXALIASID_H
#define MXSDK2_MXALIASID_H

#include <map>
#include <mutex>
#include <string>

// Entries are never removed: a disconnected instrument keeps an empty text.
// Client calls and the USB-unplug listener both change the table, so every
// operation takes the table's own lock.
class CMxAliasID {
public:
    CMxAliasID() = default;
    virtual ~CMxAliasID() = default;
    CMxAliasID(const CMxAliasID&) = delete;
    CMxAliasID& operator=(const CMxAliasID&) = delete;

    // The alias of the number; the empty text when it has none.
    void GetAliasFromID(int number, std::string* alias) const;
    // Sets or replaces the alias of the number.
    void SetAliasID(int number, const std::string& id);
    // The smallest number whose alias equals the text exactly; -1 when none.
    int GetIDFromAlias(const std::string& alias) const;

private:
    std::map<int, std::string> m_mapAlias;
    mutable std::mutex m_mutex;
};

#endif
