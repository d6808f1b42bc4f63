// The output-probe collection of an instrument: the probes whose measured
// values a measurement returns. It tells the instrument which probes these
// are ("OPR,<list>"), and can hand out a frozen copy of its probes (a
// clone). The instrument object creates the live collection when it is
// configured, registers every probe with SetArrayOfCProbe and owns the
// probe objects; a clone owns its probe copies. Internal to libMXSDK2; the
// public MXSDK2OutputProbes handle forwards to it.
#ifndef MXSDK2_OUTPUTPROBESIMPL_H
#define MXSDK2_OUTPUTPROBESIMPL_H

#include <map>
#include <memory>
#include <string>

#include "MXSDK2ProbesImpl.h"

class CConnectionHandle;

// Result 0 on success. Every operation that reads or changes the maps or
// talks to the instrument holds the connection lock; a clone shares the
// lock of the collection it was copied from.
class MXSDK2OutputProbesImpl {
public:
    // The instrument's probe alias table, port and connection lock (none is
    // owned; a clone has no port).
    MXSDK2OutputProbesImpl(CProbeAliasID* aliases, std::shared_ptr<CConnectionHandle> port,
                           std::shared_ptr<CConnectionMutex> mutex);
    // A clone deletes its probe copies; a live collection leaves the probes
    // to the instrument.
    ~MXSDK2OutputProbesImpl();
    MXSDK2OutputProbesImpl(const MXSDK2OutputProbesImpl&) = delete;
    MXSDK2OutputProbesImpl& operator=(const MXSDK2OutputProbesImpl&) = delete;

    // Look-ups over the output probes, as those of MXSDK2ProbesImpl.
    int get_Item(const char* id, MXSDK2ProbeImpl** probe);
    int get_Item(int position, MXSDK2ProbeImpl** probe);
    int get_ItemOfNumber(int number, MXSDK2ProbeImpl** probe);
    int get_Count(int* count);

    // Makes the probe whose alias or default ID equals `id` exactly an output
    // probe and sends the new list; on success its values are reset. 0 with
    // nothing sent when it already is one; 422 null text, no probe, or no
    // match; 401 on a clone; the send's code (the probe then stays entered).
    int Add(const char* id);
    // Makes every probe an output probe, sending the growing list once per
    // probe; the first failing send is returned. 401 on a clone.
    int AddAll();
    // Makes no probe an output probe; nothing is sent (the probes' list
    // texts become "0"). 401 on a clone.
    int RemoveAll();
    // Exactly the probes whose numbers the blank-separated list names (other
    // tokens are ignored): RemoveAll, then one send per probe. 412 when a
    // listed number has no probe object.
    int SetOutputProbes(const std::string& numbers);

    // The output probes' numbers in number order, each followed by
    // `separator` unless it is '\0'; "0" when there is none.
    void GetConnectString(std::string* text, char separator) const;
    // Sends "OPR,<list>" unless the list is "0", then gives every probe the
    // list text. The port's code, or 500 + nn for an ERnn reply.
    int SetOutputprobesToMX();

    // A frozen copy of the output probes (the caller's until DestroyClone).
    // 410 null out, 401 on a clone, 404 when memory runs out (nothing is
    // handed out then).
    int Clone(MXSDK2OutputProbesImpl** clone);
    // 410 for a null pointer, 401 for a collection that is no clone; else
    // deletes the clone and sets *clone to null.
    static int DestroyClone(MXSDK2OutputProbesImpl** clone);

    void SetClone() { m_bClone = true; }
    bool IsClone() const { return m_bClone; }
    // Enters a probe in the output-probe map without flags or command.
    int AddProbe(MXSDK2ProbeImpl* probe);
    // Registers a probe of the instrument, not an output probe.
    void SetArrayOfCProbe(int number, MXSDK2ProbeImpl* probe);
    void set_MX9A(bool mx9a) { m_bMX9A = mx9a; }

private:
    struct Entry {
        MXSDK2ProbeImpl* probe = nullptr;
        bool output = false;
    };

    // Enters and flags one probe, then sends the list.
    int EnterAndSend(Entry& entry);
    std::string ConnectString(char separator) const;

    CProbeAliasID* m_pProbeAliasID;
    std::shared_ptr<CConnectionHandle> m_pPort;
    std::shared_ptr<CConnectionMutex> m_pMutex;
    ProbeMap m_mapOutputProbes;
    std::map<int, Entry> m_mapAllProbes;
    bool m_bMX9A = false;
    bool m_bClone = false;
};

#endif
