// The public memory-channel handle: forwards every method to the
// instrument's memory object.
#include "MXSDK2Memory.h"

#include <new>

#include "MXSDK2Forward.h"
#include "MXSDK2MemoryImpl.h"

// Gives the memory handle its working parts and generates nearly all its methods from macros. A
// call through a C function reaches the handle's method, which passes the arguments on to the
// object in m_pImpl and returns its result unchanged; the lock and the argument checks are left to
// that object. The mirror in m_pData takes no part in forwarding. It is allocated without
// exceptions, so it may be null while the handle still forwards. A null implementation is allowed
// too: forwarding methods then answer 410 until Rebind supplies one.
MXSDK2Memory::MXSDK2Memory(MXSDK2MemoryImpl* impl) : m_pImpl(impl), m_pData(new (std::nothrow) MXSDK2MemoryData(impl))
{
}

// Deletes the mirror, which this handle owns, and clears both pointers. The implementation is only
// referenced and outlives the handle, so deleting it here would break whoever still uses it.
MXSDK2Memory::~MXSDK2Memory() { MXSDK2ReleaseHandle(m_pImpl, m_pData); }

// Switches the handle to another implementation, or to none with null, while callers keep the same
// handle address. The implementation pointer is set even when the mirror is null; a mirror that
// exists gets the new implementation before it is refreshed, so the refresh does not work from the
// old one.
void MXSDK2Memory::Rebind(MXSDK2MemoryImpl* impl) { MXSDK2RebindHandle(m_pImpl, m_pData, impl); }

// Fixes the class and the code 410 for the list below, used for a null handle and for a missing
// implementation alike. For example, the put_ChannelNO entry with (int probe, int channel) yields
// that overload plus the C function MXSDK2Memory_put_ChannelNO_Probe. C linkage has no
// overloading, so each overload needs a cname of its own. `args` must repeat the names of `params`
// in the order the implementation takes them: swapping two ints still compiles.
#define MEMORY_FORWARD(method, cname, params, args) MXSDK2_FORWARD(MXSDK2Memory, method, cname, 410, params, args)

// Channel selection.
MEMORY_FORWARD(get_ChannelNO, MXSDK2Memory_get_ChannelNO, (int* channel), (channel))
MEMORY_FORWARD(put_ChannelNO, MXSDK2Memory_put_ChannelNO, (int channel), (channel))
MEMORY_FORWARD(get_ChannelNO, MXSDK2Memory_get_ChannelNO_Probe, (int probe, int* channel), (probe, channel))
MEMORY_FORWARD(put_ChannelNO, MXSDK2Memory_put_ChannelNO_Probe, (int probe, int channel), (probe, channel))

// Channel IDs and comments.
MEMORY_FORWARD(get_ChannelID, MXSDK2Memory_get_ChannelID, (char* text, unsigned long* length), (text, length))
MEMORY_FORWARD(put_ChannelID, MXSDK2Memory_put_ChannelID, (const char* id), (id))
MEMORY_FORWARD(get_ChannelID, MXSDK2Memory_get_ChannelID_New, (int probe, char* text, unsigned long* length),
               (probe, text, length))
MEMORY_FORWARD(put_ChannelID, MXSDK2Memory_put_ChannelID_New, (int probe, const char* id), (probe, id))
MEMORY_FORWARD(GetChannelID, MXSDK2Memory_GetChannelID, (int probe, int channel, char* text, unsigned long* length),
               (probe, channel, text, length))
MEMORY_FORWARD(SetChannelID, MXSDK2Memory_SetChannelID, (const char* id), (id))
MEMORY_FORWARD(SetChannelID, MXSDK2Memory_SetChannelID_New, (int probe, int channel, const char* id),
               (probe, channel, id))
MEMORY_FORWARD(GetChannelCmt, MXSDK2Memory_GetChannelCmt, (int probe, int channel, char* text, unsigned long* length),
               (probe, channel, text, length))
MEMORY_FORWARD(SetChannelCmt, MXSDK2Memory_SetChannelCmt, (int probe, int channel, const char* comment),
               (probe, channel, comment))

// Channel status.
MEMORY_FORWARD(GetReferenceColor, MXSDK2Memory_GetReferenceColor,
               (const char* probeID, double* x, double* y, double* Lv), (probeID, x, y, Lv))
MEMORY_FORWARD(GetMemoryStatus, MXSDK2Memory_GetMemoryStatus,
               (int probe, int* calProbeSNO, int* refProbeSNO, int* calMode),
               (probe, calProbeSNO, refProbeSNO, calMode))
MEMORY_FORWARD(get_ChannelDateTime, MXSDK2Memory_get_ChannelDateTime,
               (int probe, int* year, int* month, int* day, int* hour, int* minute, int* second),
               (probe, year, month, day, hour, minute, second))
MEMORY_FORWARD(GetMemoryCHData, MXSDK2Memory_GetMemoryCHData, (int probe, int channel, tagMXSDK2MemoryStatus* record),
               (probe, channel, record))
MXSDK2_FORWARD_TO(MXSDK2Memory, GetMemoryStatusOfAllCH, GetMemoryStatusOfAllCHOfProbe,
                  MXSDK2Memory_GetMemoryStatusOfAllCH, 410, (int probe), (probe))
MXSDK2_MEMBER(MXSDK2Memory, GetMemoryStatusOfAllCH, GetMemoryStatusOfAllCHOfProbe, 410, (int probe, int channel),
              (probe, channel))
MEMORY_FORWARD(InitMemChannelData, MXSDK2Memory_InitMemChannelData, (int channel, int probe), (channel, probe))
MEMORY_FORWARD(InitColorRefData, MXSDK2Memory_InitColorRefData, (int channel, int probe), (channel, probe))

// Channel files.
MEMORY_FORWARD(CopyToFile, MXSDK2Memory_CopyToFile, (int probe, const char* path), (probe, path))
MEMORY_FORWARD(CopyFromFile, MXSDK2Memory_CopyFromFile, (int probe, const char* path), (probe, path))
MEMORY_FORWARD(CheckCalData, MXSDK2Memory_CheckCalData, (int probe, const char* path, int* result),
               (probe, path, result))

// Multi-channel calibration and ND channel data.
MEMORY_FORWARD(SetMultiChannel, MXSDK2Memory_SetMultiChannel, (const char* list), (list))
MEMORY_FORWARD(SetMultiChannel, MXSDK2Memory_SetMultiChannel_Overload, (int first, int last), (first, last))
MEMORY_FORWARD(GetMultiStatus, MXSDK2Memory_GetMultiStatus,
               (int* channels, int* colour, int* selector, char* list, unsigned long* length),
               (channels, colour, selector, list, length))
MEMORY_FORWARD(GetCalibMode, MXSDK2Memory_GetCalibMode, (int* mode), (mode))
MEMORY_FORWARD(GetChannelTone, MXSDK2Memory_GetChannelTone, (int channel, int colour, int* tone),
               (channel, colour, tone))
MEMORY_FORWARD(SetMultiCalibColor, MXSDK2Memory_SetMultiCalibColor, (int colour, int selector), (colour, selector))
MEMORY_FORWARD(GetLastChannel, MXSDK2Memory_GetLastChannel, (int* channel), (channel))
MEMORY_FORWARD(SetChannelInterpolation, MXSDK2Memory_SetChannelInterpolation, (int on), (on))
MEMORY_FORWARD(GetChannelInterpolation, MXSDK2Memory_GetChannelInterpolation, (int* on), (on))
MEMORY_FORWARD(InitMemChannelDataND, MXSDK2Memory_InitMemChannelDataND, (int channel), (channel))
MEMORY_FORWARD(CopyMemChannelDataND, MXSDK2Memory_CopyMemChannelDataND, (int from, int to), (from, to))
