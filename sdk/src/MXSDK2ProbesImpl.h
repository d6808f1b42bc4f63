// The probe collection of an instrument: every probe, found by ID text,
// alias, position or probe number. The instrument object creates it when it
// is configured, fills it with Add and owns the probe objects; the
// collection only points at them. Internal to libMXSDK2; the public
// MXSDK2Probes handle forwards to it.
#ifndef MXSDK2_PROBESIMPL_H
#define MXSDK2_PROBESIMPL_H

#include <map>
#include <memory>
#include <string>

class CConnectionMutex;
class CProbeAliasID;
class MXSDK2ProbeImpl;

// The number that a probe-map key carries after its first character: its
// leading decimal digits after optional blanks and a sign; 0 when there
// are none (also for the empty text). Clamped to the int range.
int BSTRNumber(const std::string& text);

// Order of the probe maps: by BSTRNumber. Texts with the same number are
// the same key, so "Q3" and "P03" find the entry of "P3".
struct BSTRless {
    bool operator()(const std::string& a, const std::string& b) const { return BSTRNumber(a) < BSTRNumber(b); }
};

// Default probe ID ("P" + number) -> probe object (not owned).
using ProbeMap = std::map<std::string, MXSDK2ProbeImpl*, BSTRless>;

// Look-ups shared by both collections. On failure *probe is set to null.
namespace probe_lookup {
// 410 null out; 422 for a null or empty text or when nothing matches. The
// key with the text's number wins; otherwise the first probe (by number)
// whose alias equals the text exactly.
int ByID(const ProbeMap& probes, const char* id, MXSDK2ProbeImpl** probe);
// 410 null out; 402 position outside 1..10; 416 beyond the count.
int ByPosition(const ProbeMap& probes, int position, MXSDK2ProbeImpl** probe);
// 410 null out; 402 number outside 1..10; 416 when no key carries it.
int ByNumber(const ProbeMap& probes, int number, MXSDK2ProbeImpl** probe);
}  // namespace probe_lookup

// Every operation holds the instrument's connection lock. Result 0 on
// success.
class MXSDK2ProbesImpl {
public:
    // The instrument's probe alias table and connection lock; neither is owned.
    MXSDK2ProbesImpl(CProbeAliasID* aliases, std::shared_ptr<CConnectionMutex> mutex);
    ~MXSDK2ProbesImpl();
    MXSDK2ProbesImpl(const MXSDK2ProbesImpl&) = delete;
    MXSDK2ProbesImpl& operator=(const MXSDK2ProbesImpl&) = delete;

    int get_Item(const char* id, MXSDK2ProbeImpl** probe);
    int get_Item(int position, MXSDK2ProbeImpl** probe);  // position 1.. in number order
    int get_ItemOfNumber(int number, MXSDK2ProbeImpl** probe);
    int get_Count(int* count);  // 410 null out
    // Gives probe `number` the alias `id` in the alias table; nothing is sent
    // and the number need not belong to a probe. 422 null or empty text, 421
    // number outside 1..10, 403 when some probe already has that alias.
    int SetProbeID(int number, const char* id);
    // Enters the probe under its default ID; 410 for a null probe.
    int Add(MXSDK2ProbeImpl* probe);

private:
    CProbeAliasID* m_pProbeAliasID;
    std::shared_ptr<CConnectionMutex> m_pMutex;
    ProbeMap m_mapProbes;
};

#endif
