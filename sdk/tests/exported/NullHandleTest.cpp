// Every C function of the handles called with a null handle: the code of
// the interface table (410, or 1 where the table says so) and nothing
// written through the other arguments. Then the same through C++ handles
// that have no implementation, and the null arguments of the functions
// without handle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>

#include "HandleTestPeer.h"
#include "MXSDK2.h"

namespace {

using Peer = MXSDK2HandleTestPeer;

// A client can neither make a handle that the SDK owns nor free one; only
// the root is the client's to construct and destroy.
template <class Handle, class Impl>
constexpr bool kClientMakesOrFrees = std::is_constructible_v<Handle, Impl*> ||
                                     std::is_constructible_v<Handle, std::nullptr_t> || std::is_destructible_v<Handle>;
// The traits test access as from an unrelated class, so they see what a client sees. A class whose
// constructor from its implementation pointer, or whose destructor, became public would stop the
// build here. The peer still creates and deletes the same types in its own members, which takes
// friend access, so the asserts and the tests below hold together.
static_assert(!kClientMakesOrFrees<MXSDK2Mxs, MXSDK2MxsImpl>);
// Passing nullptr is tested apart from passing an Impl pointer because the two can pick different
// constructors; a public one taking std::nullptr_t would let a client make an empty handle even if
// the Impl pointer form stayed closed.
static_assert(!kClientMakesOrFrees<MXSDK2Mx, MXSDK2MxImpl>);
static_assert(!kClientMakesOrFrees<MXSDK2Probes, MXSDK2ProbesImpl>);
static_assert(!kClientMakesOrFrees<MXSDK2OutputProbes, MXSDK2OutputProbesImpl>);
static_assert(!kClientMakesOrFrees<MXSDK2Probe, MXSDK2ProbeImpl>);
static_assert(!kClientMakesOrFrees<MXSDK2Memory, MXSDK2MemoryImpl>);
// The root is the opposite case and is asserted positively: a C++ client declares it as an
// ordinary object, so both its default constructor and its destructor have to stay public. A C
// client reaches the same pair through MXSDK2Mx3_Constructor and MXSDK2Mx3_Destructor, as the root
// test further down does.
static_assert(std::is_default_constructible_v<MXSDK2Mx3> && std::is_destructible_v<MXSDK2Mx3>);

// The arguments every call receives; preset to values that no function
// writes, so that a write shows.
struct Arguments {
    // Serves as the target for each double output. Many rows pass this one address for several
    // parameters, for instance three times in MXSDK2Memory_GetReferenceColor, so a write through
    // one of them is enough to change it.
    double d;
    // Shared in the same way by the int outputs: MXSDK2Mx_GetBodyDate receives this address seven
    // times. That is enough to show that something was written, but not which parameter was used.
    int i;
    // Passed as the length next to text and as the count next to the record buffers, and also as a
    // plain output, as in MXSDK2Probe_get_WaveformDataNumber. A function that reported a needed
    // length or a count of zero despite the null handle would change it.
    unsigned long ul;
    unsigned int u;
    // A bool has just two values, so the preset is true: an output cleared to false before the
    // handle is checked then shows as a change.
    bool b;
    // Filled to the last byte with no terminator, so it must not be read as a C string. In return
    // even an empty string copied into it shows, since its terminator would replace the first
    // character.
    char text[16];
    // Compared as raw bytes, padding included. That works because Preset fills the whole object
    // with memset and does not assign its fields one by one, which could leave the padding with
    // differing bytes.
    tagMXSDK2PackageData package;
    tagMXSDK2MemoryStatus record;
    // Room for the records of stored data (ten of the largest).
    alignas(8) unsigned char records[10 * sizeof(tagMXSDK2IntervalData)];
    // The six handle pointers hold the address of sentinel, which is neither null nor a handle. An
    // out pointer set to null on failure therefore shows just as well as one set to a real object.
    // They must never be dereferenced or passed as the handle of a call; the rows pass their
    // addresses only.
    MXSDK2Probe* probe;
    MXSDK2OutputProbes* outputs;
    MXSDK2Mx* mx;
    MXSDK2Mxs* mxs;
    MXSDK2Probes* probes;
    MXSDK2Memory* memory;

    // Lets one buffer stand in for arrays of different record types, so that the rows need no
    // buffer of their own for each type. The result is a view into records, not a copy, and a
    // write through it is found by the byte comparison in Untouched.
    template <class Record>
    Record* Records()
    {
        // The cast relies on the buffer's alignment of 8 and on its size, which is measured in
        // tagMXSDK2IntervalData. A row for a record type that is larger or more strictly aligned
        // would need both looked at again.
        return reinterpret_cast<Record*>(records);
    }
    // Brings each member back to its known value, and has to run before a group of calls whose
    // outputs are checked: g starts out zeroed, which Untouched would report as a change. A member
    // added to the struct needs a line here and a comparison in Untouched, or writes to it go
    // unnoticed.
    void Preset()
    {
        // 12345.5 has an exact binary form and is assigned from the same literal in both objects,
        // so comparing it with == is reliable.
        d = 12345.5;
        i = 12345;
        // 16 is also the size of text, so the length that the string getters receive is the true
        // capacity of the buffer beside it.
        ul = 16;
        u = 7;
        b = true;
        std::memset(text, 'x', sizeof text);
        // The byte 0x5a is not zero, so a structure cleared with zeros before the handle check is
        // seen as changed. A four-byte integer inside it reads 0x5a5a5a5a until something writes
        // to it.
        std::memset(&package, 0x5a, sizeof package);
        std::memset(&record, 0x5a, sizeof record);
        std::memset(records, 0x5a, sizeof records);
        // The casts produce an address to compare and nothing more; no object of the handle type
        // exists there. The address is the same for each Arguments object because sentinel is
        // static.
        probe = reinterpret_cast<MXSDK2Probe*>(&sentinel);
        outputs = reinterpret_cast<MXSDK2OutputProbes*>(&sentinel);
        mx = reinterpret_cast<MXSDK2Mx*>(&sentinel);
        mxs = reinterpret_cast<MXSDK2Mxs*>(&sentinel);
        probes = reinterpret_cast<MXSDK2Probes*>(&sentinel);
        memory = reinterpret_cast<MXSDK2Memory*>(&sentinel);
    }
    // Finds a write by building a second, freshly preset object and comparing member by member, so
    // the expected values stand in Preset alone. For example, if a getter stored 0 in i, the
    // comparison would be 0 against 12345 and the result false.
    bool Untouched() const
    {
        // Static, so that the object with its large record buffer is not placed on the stack at
        // each check. It is shared by all calls of this method and belongs to no test.
        static Arguments fresh;
        // Runs at each check, although the values are constants and come out the same; the first
        // time it is needed because a static object starts zeroed.
        fresh.Preset();
        // Scalars and pointers are compared by value and the buffers by memcmp, so the padding
        // between the members of Arguments itself plays no part. A NaN written to d also counts as
        // a change, because NaN equals nothing. What stays invisible is a write that stores
        // exactly the preset value.
        return d == fresh.d && i == fresh.i && ul == fresh.ul && u == fresh.u && b == fresh.b &&
               std::memcmp(text, fresh.text, sizeof text) == 0 &&
               std::memcmp(&package, &fresh.package, sizeof package) == 0 &&
               std::memcmp(&record, &fresh.record, sizeof record) == 0 &&
               std::memcmp(records, fresh.records, sizeof records) == 0 && probe == fresh.probe &&
               outputs == fresh.outputs && mx == fresh.mx && mxs == fresh.mxs && probes == fresh.probes &&
               memory == fresh.memory;
    }
    // Static for a reason: g and the comparison object in Untouched must hold the same address. As
    // an ordinary member it would lie at a different place in each object, and the pointer
    // comparisons would fail with nothing written.
    static int sentinel;
};
// The static member is declared inside the struct without inline, so it needs this one definition.
// Its value is not looked at; the tests use its address.
int Arguments::sentinel = 0;
// At namespace scope, so that the table's lambdas can use it without a capture. They take
// addresses such as &g.i when they are called, not when the table is built. The tests share it, so
// each test that ends with Untouched calls Preset first and relies on nothing left by another
// test.
Arguments g;

// One table entry: a call with a null handle and the code it has to return. The call is stored,
// not made, when the table is built, so that the loop can reset g before it and check g after it.
// A new C function of a handle is covered by adding one row.
struct Row {
    // Either 410 or 1 in the table. The split follows the interface table and cannot be derived
    // from the name: MXSDK2Mx_CalZero gives 410 but MXSDK2Mx_CalZero_Overload gives 1, and
    // MXSDK2Mxs_SendMsr gives 410 while MXSDK2Mxs_Measure gives 1.
    int expected;
    // Used in the failure messages and nowhere else. Nothing ties it to the function that the
    // lambda calls, so a copied row needs the name changed in both places, or a failure points to
    // the wrong function.
    const char* name;
    // Takes no arguments, since each lambda carries its own; this is what lets functions with
    // quite different parameter lists stand in one array. Besides the null handle the rows pass
    // simple values such as 1, 1.0 and "P1", and real addresses for the outputs, so the handle is
    // what the call has to refuse.
    std::function<int()> call;
};

// Rows are grouped by family; each family's functions in table order.
const Row kNullHandleRows[] = {
    {410, "MXSDK2Mx3_AutoConnect", [] { return MXSDK2Mx3_AutoConnect(nullptr); }},
    {410, "MXSDK2Mx3_SetConfiguration", [] { return MXSDK2Mx3_SetConfiguration(nullptr, 1, "P1", 1LL, 1, 1); }},
    {410, "MXSDK2Mx3_get_Mxs", [] { return MXSDK2Mx3_get_Mxs(nullptr, &g.mxs); }},
    {410, "MXSDK2Mx3_get_SingleMx", [] { return MXSDK2Mx3_get_SingleMx(nullptr, &g.mx); }},
    {410, "MXSDK2Mx3_AutoDisconnect", [] { return MXSDK2Mx3_AutoDisconnect(nullptr); }},
    {410, "MXSDK2Mx3_Disconnect", [] { return MXSDK2Mx3_Disconnect(nullptr, 1); }},
    {410, "MXSDK2Mx3_DisconnectAll", [] { return MXSDK2Mx3_DisconnectAll(nullptr); }},
    {410, "MXSDK2Mx3_SetEthernetSetting", [] { return MXSDK2Mx3_SetEthernetSetting(nullptr, 1, "P1"); }},
    {410, "MXSDK2Mx3_SetBluetoothSetting", [] { return MXSDK2Mx3_SetBluetoothSetting(nullptr, 1, "P1"); }},
    {410, "MXSDK2Mx3_SetBluetoothSetting_Overload", [] { return MXSDK2Mx3_SetBluetoothSetting_Overload(nullptr, 1, "P1", "P1"); }},
    {410, "MXSDK2Mxs_get_Item_ByID", [] { return MXSDK2Mxs_get_Item_ByID(nullptr, "P1", &g.mx); }},
    {410, "MXSDK2Mxs_get_Item_ByNumber", [] { return MXSDK2Mxs_get_Item_ByNumber(nullptr, 1, &g.mx); }},
    {410, "MXSDK2Mxs_get_Count", [] { return MXSDK2Mxs_get_Count(nullptr, &g.i); }},
    {410, "MXSDK2Mxs_get_ItemOfNumber", [] { return MXSDK2Mxs_get_ItemOfNumber(nullptr, 1, &g.mx); }},
    {410, "MXSDK2Mxs_SetMxID", [] { return MXSDK2Mxs_SetMxID(nullptr, 1, "P1"); }},
    {410, "MXSDK2Mxs_SendMsr", [] { return MXSDK2Mxs_SendMsr(nullptr); }},
    {410, "MXSDK2Mxs_ReceiveMsr", [] { return MXSDK2Mxs_ReceiveMsr(nullptr); }},
    {1, "MXSDK2Mxs_Measure", [] { return MXSDK2Mxs_Measure(nullptr); }},
    {1, "MXSDK2Mxs_Measure_Overload", [] { return MXSDK2Mxs_Measure_Overload(nullptr, 1); }},
    {1, "MXSDK2Mxs_CalZero", [] { return MXSDK2Mxs_CalZero(nullptr); }},
    {1, "MXSDK2Mxs_CalZero_Overload", [] { return MXSDK2Mxs_CalZero_Overload(nullptr, true); }},
    {1, "MXSDK2Mxs_SetCutoffFrequencyMode", [] { return MXSDK2Mxs_SetCutoffFrequencyMode(nullptr, 1, 1); }},
    {1, "MXSDK2Mxs_put_SyncMode", [] { return MXSDK2Mxs_put_SyncMode(nullptr, 1.0); }},
    {1, "MXSDK2Mxs_put_SyncMode_New", [] { return MXSDK2Mxs_put_SyncMode_New(nullptr, 1, 1.0); }},
    {1, "MXSDK2Mxs_put_DisplayMode", [] { return MXSDK2Mxs_put_DisplayMode(nullptr, 1); }},
    {1, "MXSDK2Mxs_put_AveragingMode", [] { return MXSDK2Mxs_put_AveragingMode(nullptr, 1); }},
    {1, "MXSDK2Mxs_put_BrightnessUnit", [] { return MXSDK2Mxs_put_BrightnessUnit(nullptr, 1); }},
    {1, "MXSDK2Mxs_put_RemoteMode", [] { return MXSDK2Mxs_put_RemoteMode(nullptr, 1); }},
    {1, "MXSDK2Mxs_put_ChannelNO", [] { return MXSDK2Mxs_put_ChannelNO(nullptr, 1); }},
    {1, "MXSDK2Mxs_put_ChannelID", [] { return MXSDK2Mxs_put_ChannelID(nullptr, "P1"); }},
    {1, "MXSDK2Mxs_SetChannelID", [] { return MXSDK2Mxs_SetChannelID(nullptr, "P1"); }},
    {1, "MXSDK2Mxs_put_ExtlTrgrMeasDelay", [] { return MXSDK2Mxs_put_ExtlTrgrMeasDelay(nullptr, 1); }},
    {1, "MXSDK2Mxs_EnableExtlTrgrMeas", [] { return MXSDK2Mxs_EnableExtlTrgrMeas(nullptr, true, true); }},
    {1, "MXSDK2Mxs_SetJEITAFlickerParams", [] { return MXSDK2Mxs_SetJEITAFlickerParams(nullptr, 1.0); }},
    {1, "MXSDK2Mxs_SetJEITAFlickerParams_Overload", [] { return MXSDK2Mxs_SetJEITAFlickerParams_Overload(nullptr, 1.0, 1); }},
    {1, "MXSDK2Mxs_SetJEITAFlickerParams_Overload2", [] { return MXSDK2Mxs_SetJEITAFlickerParams_Overload2(nullptr, 1, 1.0); }},
    {1, "MXSDK2Mxs_OpenShutterForProbes", [] { return MXSDK2Mxs_OpenShutterForProbes(nullptr, 1); }},
    {1, "MXSDK2Mxs_CloseShutterForProbes", [] { return MXSDK2Mxs_CloseShutterForProbes(nullptr, 1); }},
    {1, "MXSDK2Mxs_SetBaudRate", [] { return MXSDK2Mxs_SetBaudRate(nullptr, 1); }},
    {1, "MXSDK2Mxs_SetCurrentFlickerSensitivityFactorProfile", [] { return MXSDK2Mxs_SetCurrentFlickerSensitivityFactorProfile(nullptr, 1); }},
    {1, "MXSDK2Mxs_SetFlickerSensitivityFactorAttribs", [] { return MXSDK2Mxs_SetFlickerSensitivityFactorAttribs(nullptr, 1, 1.0, 1.0, 1.0, 1u); }},
    {1, "MXSDK2Mxs_SetFlickerSensitivityFactorData", [] { return MXSDK2Mxs_SetFlickerSensitivityFactorData(nullptr, 1, 1u, &g.d); }},
    {1, "MXSDK2Mxs_SetFlickerSensitivityFactorData_Overload", [] { return MXSDK2Mxs_SetFlickerSensitivityFactorData_Overload(nullptr, 1, 1u, 1, &g.d, &g.d); }},
    {1, "MXSDK2Mxs_LoadFlickerSensitivityFactorFromFile", [] { return MXSDK2Mxs_LoadFlickerSensitivityFactorFromFile(nullptr, 1, "P1"); }},
    {1, "MXSDK2Mxs_SetLEDDspMode", [] { return MXSDK2Mxs_SetLEDDspMode(nullptr, 1); }},
    {1, "MXSDK2Mxs_SetColorFlickerMeas", [] { return MXSDK2Mxs_SetColorFlickerMeas(nullptr, 1); }},
    {1, "MXSDK2Mxs_InitSettings", [] { return MXSDK2Mxs_InitSettings(nullptr); }},
    {1, "MXSDK2Mxs_put_NegativeValue", [] { return MXSDK2Mxs_put_NegativeValue(nullptr, 1); }},
    {1, "MXSDK2Mxs_SetMesSwitch", [] { return MXSDK2Mxs_SetMesSwitch(nullptr, 1); }},
    {1, "MXSDK2Mxs_SetWaveformParams", [] { return MXSDK2Mxs_SetWaveformParams(nullptr, 1, 1, 1); }},
    {1, "MXSDK2Mxs_SetWaveformParams_Overload", [] { return MXSDK2Mxs_SetWaveformParams_Overload(nullptr, 1, 1, 1.0, 1, 1); }},
    {1, "MXSDK2Mxs_SetWaveformConditionSwitch", [] { return MXSDK2Mxs_SetWaveformConditionSwitch(nullptr, 1); }},
    {1, "MXSDK2Mxs_SetWaveformFilterType", [] { return MXSDK2Mxs_SetWaveformFilterType(nullptr, 1); }},
    {1, "MXSDK2Mxs_SetVRRFlickerParams", [] { return MXSDK2Mxs_SetVRRFlickerParams(nullptr, 1, 1.0, 1); }},
    {1, "MXSDK2Mxs_SetVRRFlickerTrendInterval", [] { return MXSDK2Mxs_SetVRRFlickerTrendInterval(nullptr, 1.0); }},
    {1, "MXSDK2Mxs_SetLPFCutoffFrequency", [] { return MXSDK2Mxs_SetLPFCutoffFrequency(nullptr, 1); }},
    {1, "MXSDK2Mxs_DetectEmissionFrequency", [] { return MXSDK2Mxs_DetectEmissionFrequency(nullptr); }},
    {1, "MXSDK2Mxs_DetectVSync", [] { return MXSDK2Mxs_DetectVSync(nullptr, 1.0); }},
    {1, "MXSDK2Mxs_put_IntegrationMode_Overload", [] { return MXSDK2Mxs_put_IntegrationMode_Overload(nullptr, 1); }},
    {1, "MXSDK2Mxs_put_IntegrationMode", [] { return MXSDK2Mxs_put_IntegrationMode(nullptr, 1, 1); }},
    {1, "MXSDK2Mxs_put_ExternalSignalVoltage", [] { return MXSDK2Mxs_put_ExternalSignalVoltage(nullptr, 1); }},
    {410, "MXSDK2Mx_get_Probes", [] { return MXSDK2Mx_get_Probes(nullptr, &g.probes); }},
    {410, "MXSDK2Mx_get_OutputProbes", [] { return MXSDK2Mx_get_OutputProbes(nullptr, &g.outputs); }},
    {410, "MXSDK2Mx_get_Memory", [] { return MXSDK2Mx_get_Memory(nullptr, &g.memory); }},
    {410, "MXSDK2Mx_get_SingleProbe", [] { return MXSDK2Mx_get_SingleProbe(nullptr, &g.probe); }},
    {410, "MXSDK2Mx_get_DisplayProbe", [] { return MXSDK2Mx_get_DisplayProbe(nullptr, g.text, &g.ul); }},
    {410, "MXSDK2Mx_put_DisplayProbe", [] { return MXSDK2Mx_put_DisplayProbe(nullptr, "P1"); }},
    {410, "MXSDK2Mx_SetDisplayProbe", [] { return MXSDK2Mx_SetDisplayProbe(nullptr, 1); }},
    {410, "MXSDK2Mx_get_MXType", [] { return MXSDK2Mx_get_MXType(nullptr, g.text, &g.ul); }},
    {410, "MXSDK2Mx_get_MXVersion", [] { return MXSDK2Mx_get_MXVersion(nullptr, g.text, &g.ul); }},
    {410, "MXSDK2Mx_get_Number", [] { return MXSDK2Mx_get_Number(nullptr, &g.i); }},
    {410, "MXSDK2Mx_get_PortID", [] { return MXSDK2Mx_get_PortID(nullptr, g.text, &g.ul); }},
    {410, "MXSDK2Mx_get_ID", [] { return MXSDK2Mx_get_ID(nullptr, g.text, &g.ul); }},
    {410, "MXSDK2Mx_put_ID", [] { return MXSDK2Mx_put_ID(nullptr, "P1"); }},
    {410, "MXSDK2Mx_get_SerialNO", [] { return MXSDK2Mx_get_SerialNO(nullptr, g.text, &g.ul); }},
    {410, "MXSDK2Mx_put_RemoteMode", [] { return MXSDK2Mx_put_RemoteMode(nullptr, 1); }},
    {410, "MXSDK2Mx_IsExpandedSamplingNumberSupported", [] { return MXSDK2Mx_IsExpandedSamplingNumberSupported(nullptr); }},
    {410, "MXSDK2Mx_GetConnectionAddress", [] { return MXSDK2Mx_GetConnectionAddress(nullptr, g.text, &g.ul); }},
    {410, "MXSDK2Mx_Measure", [] { return MXSDK2Mx_Measure(nullptr); }},
    {410, "MXSDK2Mx_Measure_Overload", [] { return MXSDK2Mx_Measure_Overload(nullptr, 1); }},
    {410, "MXSDK2Mx_PackageMeasure", [] { return MXSDK2Mx_PackageMeasure(nullptr, 1); }},
    {410, "MXSDK2Mx_CalZero", [] { return MXSDK2Mx_CalZero(nullptr); }},
    {1, "MXSDK2Mx_CalZero_Overload", [] { return MXSDK2Mx_CalZero_Overload(nullptr, true); }},
    {1, "MXSDK2Mx_DetectEmissionFrequency", [] { return MXSDK2Mx_DetectEmissionFrequency(nullptr); }},
    {1, "MXSDK2Mx_DetectVSync", [] { return MXSDK2Mx_DetectVSync(nullptr, 1.0); }},
    {1, "MXSDK2Mx_GetExtSyncFrequency", [] { return MXSDK2Mx_GetExtSyncFrequency(nullptr, &g.d); }},
    {410, "MXSDK2Mx_GetDeviceStatus", [] { return MXSDK2Mx_GetDeviceStatus(nullptr); }},
    {410, "MXSDK2Mx_InitSettings", [] { return MXSDK2Mx_InitSettings(nullptr); }},
    {410, "MXSDK2Mx_get_SyncMode", [] { return MXSDK2Mx_get_SyncMode(nullptr, &g.d); }},
    {410, "MXSDK2Mx_put_SyncMode", [] { return MXSDK2Mx_put_SyncMode(nullptr, 1.0); }},
    {410, "MXSDK2Mx_get_SyncMode_New", [] { return MXSDK2Mx_get_SyncMode_New(nullptr, &g.i, &g.d); }},
    {410, "MXSDK2Mx_put_SyncMode_New", [] { return MXSDK2Mx_put_SyncMode_New(nullptr, 1, 1.0); }},
    {410, "MXSDK2Mx_get_DisplayMode", [] { return MXSDK2Mx_get_DisplayMode(nullptr, &g.i); }},
    {410, "MXSDK2Mx_put_DisplayMode", [] { return MXSDK2Mx_put_DisplayMode(nullptr, 1); }},
    {410, "MXSDK2Mx_get_DisplayDigits", [] { return MXSDK2Mx_get_DisplayDigits(nullptr, &g.i); }},
    {410, "MXSDK2Mx_put_DisplayDigits", [] { return MXSDK2Mx_put_DisplayDigits(nullptr, 1); }},
    {410, "MXSDK2Mx_get_AveragingMode", [] { return MXSDK2Mx_get_AveragingMode(nullptr, &g.i); }},
    {410, "MXSDK2Mx_put_AveragingMode", [] { return MXSDK2Mx_put_AveragingMode(nullptr, 1); }},
    {410, "MXSDK2Mx_get_BrightnessUnit", [] { return MXSDK2Mx_get_BrightnessUnit(nullptr, &g.i); }},
    {410, "MXSDK2Mx_put_BrightnessUnit", [] { return MXSDK2Mx_put_BrightnessUnit(nullptr, 1); }},
    {410, "MXSDK2Mx_get_CalStandard", [] { return MXSDK2Mx_get_CalStandard(nullptr, &g.i); }},
    {410, "MXSDK2Mx_put_CalStandard", [] { return MXSDK2Mx_put_CalStandard(nullptr, 1); }},
    {410, "MXSDK2Mx_SetAnalogRange", [] { return MXSDK2Mx_SetAnalogRange(nullptr, 1.0, 1.0); }},
    {410, "MXSDK2Mx_GetAnalogRange", [] { return MXSDK2Mx_GetAnalogRange(nullptr, &g.d, &g.d); }},
    {410, "MXSDK2Mx_SetFMAAnalogRange", [] { return MXSDK2Mx_SetFMAAnalogRange(nullptr, 1.0); }},
    {410, "MXSDK2Mx_GetFMAAnalogRange", [] { return MXSDK2Mx_GetFMAAnalogRange(nullptr, &g.d); }},
    {410, "MXSDK2Mx_SetPWROnStatus", [] { return MXSDK2Mx_SetPWROnStatus(nullptr); }},
    {410, "MXSDK2Mx_GetAveragingMeasMode", [] { return MXSDK2Mx_GetAveragingMeasMode(nullptr, &g.i, &g.i); }},
    {410, "MXSDK2Mx_SetAveragingMeasMode", [] { return MXSDK2Mx_SetAveragingMeasMode(nullptr, 1, 1); }},
    {410, "MXSDK2Mx_SetLEDDspMode", [] { return MXSDK2Mx_SetLEDDspMode(nullptr, 1); }},
    {410, "MXSDK2Mx_GetLEDDspMode", [] { return MXSDK2Mx_GetLEDDspMode(nullptr, &g.i); }},
    {410, "MXSDK2Mx_SetColorFlickerMeas", [] { return MXSDK2Mx_SetColorFlickerMeas(nullptr, 1); }},
    {410, "MXSDK2Mx_GetColorFlickerMeas", [] { return MXSDK2Mx_GetColorFlickerMeas(nullptr, &g.i); }},
    {410, "MXSDK2Mx_put_NegativeValue", [] { return MXSDK2Mx_put_NegativeValue(nullptr, 1); }},
    {410, "MXSDK2Mx_get_NegativeValue", [] { return MXSDK2Mx_get_NegativeValue(nullptr, &g.i); }},
    {410, "MXSDK2Mx_put_IntegrationMode_Overload", [] { return MXSDK2Mx_put_IntegrationMode_Overload(nullptr, 1); }},
    {410, "MXSDK2Mx_put_IntegrationMode", [] { return MXSDK2Mx_put_IntegrationMode(nullptr, 1, 1); }},
    {410, "MXSDK2Mx_get_IntegrationMode_Overload", [] { return MXSDK2Mx_get_IntegrationMode_Overload(nullptr, &g.i); }},
    {410, "MXSDK2Mx_get_IntegrationMode", [] { return MXSDK2Mx_get_IntegrationMode(nullptr, &g.i, &g.i); }},
    {1, "MXSDK2Mx_put_ExternalSignalVoltage", [] { return MXSDK2Mx_put_ExternalSignalVoltage(nullptr, 1); }},
    {1, "MXSDK2Mx_get_ExternalSignalVoltage", [] { return MXSDK2Mx_get_ExternalSignalVoltage(nullptr, &g.i); }},
    {1, "MXSDK2Mx_SetLHMode", [] { return MXSDK2Mx_SetLHMode(nullptr, 1); }},
    {1, "MXSDK2Mx_GetLHMode", [] { return MXSDK2Mx_GetLHMode(nullptr, &g.i); }},
    {1, "MXSDK2Mx_SetCutoffFrequencyMode", [] { return MXSDK2Mx_SetCutoffFrequencyMode(nullptr, 1, 1); }},
    {1, "MXSDK2Mx_GetCutoffFrequencyMode", [] { return MXSDK2Mx_GetCutoffFrequencyMode(nullptr, &g.i, &g.i); }},
    {410, "MXSDK2Mx_SetAnalyzerCalMode", [] { return MXSDK2Mx_SetAnalyzerCalMode(nullptr); }},
    {410, "MXSDK2Mx_ResetAnalyzerCalMode", [] { return MXSDK2Mx_ResetAnalyzerCalMode(nullptr); }},
    {410, "MXSDK2Mx_SetAnalyzerCalData", [] { return MXSDK2Mx_SetAnalyzerCalData(nullptr, 1); }},
    {410, "MXSDK2Mx_Enter", [] { return MXSDK2Mx_Enter(nullptr); }},
    {410, "MXSDK2Mx_SetLvxyCalMode", [] { return MXSDK2Mx_SetLvxyCalMode(nullptr); }},
    {1, "MXSDK2Mx_SetLvxyCalMode_Overload", [] { return MXSDK2Mx_SetLvxyCalMode_Overload(nullptr, true); }},
    {410, "MXSDK2Mx_ResetLvxyCalMode", [] { return MXSDK2Mx_ResetLvxyCalMode(nullptr); }},
    {410, "MXSDK2Mx_SetLvxyCalData", [] { return MXSDK2Mx_SetLvxyCalData(nullptr, 1, 1.0, 1.0, 1.0); }},
    {410, "MXSDK2Mx_CalibMeasure", [] { return MXSDK2Mx_CalibMeasure(nullptr, 1); }},
    {410, "MXSDK2Mx_CalibMeasure_Overload2", [] { return MXSDK2Mx_CalibMeasure_Overload2(nullptr, 1, 1); }},
    {410, "MXSDK2Mx_CalibMeasure_Overload3", [] { return MXSDK2Mx_CalibMeasure_Overload3(nullptr, 1, 1, 1, 1, &g.i); }},
    {1, "MXSDK2Mx_CalibMeasure_Overload", [] { return MXSDK2Mx_CalibMeasure_Overload(nullptr, 1, 1, 1, &g.i, &g.d, &g.d); }},
    {1, "MXSDK2Mx_GetNDCalibKind", [] { return MXSDK2Mx_GetNDCalibKind(nullptr, 1, &g.i, &g.i); }},
    {1, "MXSDK2Mx_GetNDCalibStatus", [] { return MXSDK2Mx_GetNDCalibStatus(nullptr, &g.i, &g.i, &g.i, &g.i); }},
    {410, "MXSDK2Mx_SetJEITAFlickerParams", [] { return MXSDK2Mx_SetJEITAFlickerParams(nullptr, 1.0); }},
    {410, "MXSDK2Mx_SetJEITAFlickerParams_Overload", [] { return MXSDK2Mx_SetJEITAFlickerParams_Overload(nullptr, 1.0, 1); }},
    {410, "MXSDK2Mx_GetJEITAFlickerParams", [] { return MXSDK2Mx_GetJEITAFlickerParams(nullptr, &g.d, &g.i); }},
    {1, "MXSDK2Mx_SetJEITAFlickerParams_Overload2", [] { return MXSDK2Mx_SetJEITAFlickerParams_Overload2(nullptr, 1, 1.0); }},
    {1, "MXSDK2Mx_GetJEITAFlickerParams_Overload", [] { return MXSDK2Mx_GetJEITAFlickerParams_Overload(nullptr, &g.i, &g.d); }},
    {410, "MXSDK2Mx_SetWaveformParams", [] { return MXSDK2Mx_SetWaveformParams(nullptr, 1, 1, 1); }},
    {410, "MXSDK2Mx_GetWaveformParams", [] { return MXSDK2Mx_GetWaveformParams(nullptr, &g.i, &g.i, &g.i); }},
    {1, "MXSDK2Mx_SetWaveformParams_Overload", [] { return MXSDK2Mx_SetWaveformParams_Overload(nullptr, 1, 1, 1.0, 1, 1); }},
    {1, "MXSDK2Mx_GetWaveformParams_Overload", [] { return MXSDK2Mx_GetWaveformParams_Overload(nullptr, &g.i, &g.i, &g.d, &g.i, &g.i); }},
    {410, "MXSDK2Mx_SetWaveformConditionSwitch", [] { return MXSDK2Mx_SetWaveformConditionSwitch(nullptr, 1); }},
    {410, "MXSDK2Mx_GetWaveformConditionSwitch", [] { return MXSDK2Mx_GetWaveformConditionSwitch(nullptr, &g.i); }},
    {410, "MXSDK2Mx_SetWaveformFilterType", [] { return MXSDK2Mx_SetWaveformFilterType(nullptr, 1); }},
    {410, "MXSDK2Mx_GetWaveformFilterType", [] { return MXSDK2Mx_GetWaveformFilterType(nullptr, &g.i); }},
    {410, "MXSDK2Mx_SetLPFCutoffFrequency", [] { return MXSDK2Mx_SetLPFCutoffFrequency(nullptr, 1); }},
    {410, "MXSDK2Mx_GetLPFCutoffFrequency", [] { return MXSDK2Mx_GetLPFCutoffFrequency(nullptr, &g.i); }},
    {1, "MXSDK2Mx_SetVRRFlickerParams", [] { return MXSDK2Mx_SetVRRFlickerParams(nullptr, 1, 1.0, 1); }},
    {1, "MXSDK2Mx_GetVRRFlickerParams", [] { return MXSDK2Mx_GetVRRFlickerParams(nullptr, 1, &g.d, &g.i); }},
    {1, "MXSDK2Mx_SetVRRFlickerTrendInterval", [] { return MXSDK2Mx_SetVRRFlickerTrendInterval(nullptr, 1.0); }},
    {1, "MXSDK2Mx_GetVRRFlickerTrendInterval", [] { return MXSDK2Mx_GetVRRFlickerTrendInterval(nullptr, &g.d); }},
    {1, "MXSDK2Mx_GetVRRFlickerValue", [] { return MXSDK2Mx_GetVRRFlickerValue(nullptr, &g.d); }},
    {1, "MXSDK2Mx_get_VRRFTrendDataNumber", [] { return MXSDK2Mx_get_VRRFTrendDataNumber(nullptr, &g.ul); }},
    {1, "MXSDK2Mx_GetVRRFlickerTrend", [] { return MXSDK2Mx_GetVRRFlickerTrend(nullptr, &g.d, &g.ul); }},
    {410, "MXSDK2Mx_GetCurrentFlickerSensitivityFactorProfile", [] { return MXSDK2Mx_GetCurrentFlickerSensitivityFactorProfile(nullptr, &g.i); }},
    {410, "MXSDK2Mx_SetCurrentFlickerSensitivityFactorProfile", [] { return MXSDK2Mx_SetCurrentFlickerSensitivityFactorProfile(nullptr, 1); }},
    {410, "MXSDK2Mx_GetFlickerSensitivityFactorAttribs", [] { return MXSDK2Mx_GetFlickerSensitivityFactorAttribs(nullptr, 1, &g.d, &g.d, &g.d, &g.u); }},
    {410, "MXSDK2Mx_SetFlickerSensitivityFactorAttribs", [] { return MXSDK2Mx_SetFlickerSensitivityFactorAttribs(nullptr, 1, 1.0, 1.0, 1.0, 1u); }},
    {410, "MXSDK2Mx_GetFlickerSensitivityFactorData", [] { return MXSDK2Mx_GetFlickerSensitivityFactorData(nullptr, 1, 1u, &g.d); }},
    {410, "MXSDK2Mx_SetFlickerSensitivityFactorData", [] { return MXSDK2Mx_SetFlickerSensitivityFactorData(nullptr, 1, 1u, &g.d); }},
    {410, "MXSDK2Mx_GetFlickerSensitivityFactorData_Overload", [] { return MXSDK2Mx_GetFlickerSensitivityFactorData_Overload(nullptr, 1, 1u, &g.i, &g.d, &g.d); }},
    {410, "MXSDK2Mx_SetFlickerSensitivityFactorData_Overload", [] { return MXSDK2Mx_SetFlickerSensitivityFactorData_Overload(nullptr, 1, 1u, 1, &g.d, &g.d); }},
    {410, "MXSDK2Mx_SaveFlickerSensitivityFactorToFile", [] { return MXSDK2Mx_SaveFlickerSensitivityFactorToFile(nullptr, 1, "P1"); }},
    {410, "MXSDK2Mx_LoadFlickerSensitivityFactorFromFile", [] { return MXSDK2Mx_LoadFlickerSensitivityFactorFromFile(nullptr, 1, "P1"); }},
    {410, "MXSDK2Mx_EnableExtlTrgrMeas", [] { return MXSDK2Mx_EnableExtlTrgrMeas(nullptr, true); }},
    {410, "MXSDK2Mx_put_ExtlTrgrMeasDelay", [] { return MXSDK2Mx_put_ExtlTrgrMeasDelay(nullptr, 1); }},
    {410, "MXSDK2Mx_get_ExtlTrgrMeasDelay", [] { return MXSDK2Mx_get_ExtlTrgrMeasDelay(nullptr, &g.i); }},
    {410, "MXSDK2Mx_SetExeCalZeroCallback", [] { return MXSDK2Mx_SetExeCalZeroCallback(nullptr, nullptr, nullptr); }},
    {410, "MXSDK2Mx_SetTrgrMeasReceivedCallback", [] { return MXSDK2Mx_SetTrgrMeasReceivedCallback(nullptr, nullptr, nullptr); }},
    {410, "MXSDK2Mx_SetTrgrMeasReplyCallback", [] { return MXSDK2Mx_SetTrgrMeasReplyCallback(nullptr, nullptr, nullptr); }},
    {410, "MXSDK2Mx_SetLogSaveCallback", [] { return MXSDK2Mx_SetLogSaveCallback(nullptr, nullptr, nullptr); }},
    {410, "MXSDK2Mx_Command", [] { return MXSDK2Mx_Command(nullptr, "P1", g.text, &g.ul); }},
    {410, "MXSDK2Mx_GetIntervalLogNum", [] { return MXSDK2Mx_GetIntervalLogNum(nullptr, &g.i); }},
    {410, "MXSDK2Mx_GetIntervalMeasMode", [] { return MXSDK2Mx_GetIntervalMeasMode(nullptr, &g.i); }},
    {410, "MXSDK2Mx_SetIntervalMeasMode", [] { return MXSDK2Mx_SetIntervalMeasMode(nullptr, 1); }},
    {410, "MXSDK2Mx_GetIntervalMeasParams", [] { return MXSDK2Mx_GetIntervalMeasParams(nullptr, &g.i, &g.i, &g.i, &g.d); }},
    {410, "MXSDK2Mx_SetIntervalMeasParams", [] { return MXSDK2Mx_SetIntervalMeasParams(nullptr, 1, 1, 1, 1.0); }},
    {410, "MXSDK2Mx_GetMeasurementData", [] { return MXSDK2Mx_GetMeasurementData(nullptr, 1, g.Records<tagMXSDK2MeasData>(), &g.ul); }},
    {410, "MXSDK2Mx_GetIntervalMetadata", [] { return MXSDK2Mx_GetIntervalMetadata(nullptr, 1, g.Records<tagMXSDK2IntervalMetadata>()); }},
    {410, "MXSDK2Mx_GetIntervalData", [] { return MXSDK2Mx_GetIntervalData(nullptr, 1, 1, 1, g.Records<tagMXSDK2IntervalData>(), &g.ul); }},
    {410, "MXSDK2Mx_DeleteMeasurementData", [] { return MXSDK2Mx_DeleteMeasurementData(nullptr, 1); }},
    {410, "MXSDK2Mx_DeleteIntervalData", [] { return MXSDK2Mx_DeleteIntervalData(nullptr); }},
    {410, "MXSDK2Mx_SaveMeasurementDataToCsv", [] { return MXSDK2Mx_SaveMeasurementDataToCsv(nullptr, 1, 1, "P1"); }},
    {410, "MXSDK2Mx_SaveMeasurementDataToCsv_Overload", [] { return MXSDK2Mx_SaveMeasurementDataToCsv_Overload(nullptr, 1, 1, "P1", 1); }},
    {410, "MXSDK2Mx_SaveIntervalDataToCsv", [] { return MXSDK2Mx_SaveIntervalDataToCsv(nullptr, 1, "P1"); }},
    {410, "MXSDK2Mx_SaveIntervalDataToCsv_Overload", [] { return MXSDK2Mx_SaveIntervalDataToCsv_Overload(nullptr, 1, "P1", 1); }},
    {410, "MXSDK2Mx_CancelSaveIntervalDataToCsv", [] { return MXSDK2Mx_CancelSaveIntervalDataToCsv(nullptr); }},
    {410, "MXSDK2Mx_GetAutoZeroCal", [] { return MXSDK2Mx_GetAutoZeroCal(nullptr, &g.i); }},
    {410, "MXSDK2Mx_SetAutoZeroCal", [] { return MXSDK2Mx_SetAutoZeroCal(nullptr, 1); }},
    {410, "MXSDK2Mx_GetBodyDate", [] { return MXSDK2Mx_GetBodyDate(nullptr, &g.i, &g.i, &g.i, &g.i, &g.i, &g.i, &g.i); }},
    {410, "MXSDK2Mx_SetBodyDate", [] { return MXSDK2Mx_SetBodyDate(nullptr, 1); }},
    {410, "MXSDK2Mx_GetLCDBrightness", [] { return MXSDK2Mx_GetLCDBrightness(nullptr, &g.i, &g.i); }},
    {410, "MXSDK2Mx_SetLCDBrightness", [] { return MXSDK2Mx_SetLCDBrightness(nullptr, 1, 1); }},
    {410, "MXSDK2Mx_GetLanguage", [] { return MXSDK2Mx_GetLanguage(nullptr, &g.i); }},
    {410, "MXSDK2Mx_SetLanguage", [] { return MXSDK2Mx_SetLanguage(nullptr, 1); }},
    {410, "MXSDK2Mx_GetBuzzerMode", [] { return MXSDK2Mx_GetBuzzerMode(nullptr, &g.i); }},
    {410, "MXSDK2Mx_SetBuzzerMode", [] { return MXSDK2Mx_SetBuzzerMode(nullptr, 1); }},
    {410, "MXSDK2Mx_GetBaudRate", [] { return MXSDK2Mx_GetBaudRate(nullptr, &g.i); }},
    {410, "MXSDK2Mx_SetBaudRate", [] { return MXSDK2Mx_SetBaudRate(nullptr, 1); }},
    {410, "MXSDK2Mx_GetAutoPowerSavingMode", [] { return MXSDK2Mx_GetAutoPowerSavingMode(nullptr, &g.i, &g.i); }},
    {410, "MXSDK2Mx_SetAutoPowerSavingMode", [] { return MXSDK2Mx_SetAutoPowerSavingMode(nullptr, 1, 1); }},
    {410, "MXSDK2Mx_GetAutoStoreMeasData", [] { return MXSDK2Mx_GetAutoStoreMeasData(nullptr, &g.i); }},
    {410, "MXSDK2Mx_SetAutoStoreMeasData", [] { return MXSDK2Mx_SetAutoStoreMeasData(nullptr, 1); }},
    {410, "MXSDK2Mx_GetBatteryStatus", [] { return MXSDK2Mx_GetBatteryStatus(nullptr, &g.i); }},
    {410, "MXSDK2Mx_GetPowerSupplyStatus", [] { return MXSDK2Mx_GetPowerSupplyStatus(nullptr, &g.i); }},
    {410, "MXSDK2Mx_OpenShutterForProbes", [] { return MXSDK2Mx_OpenShutterForProbes(nullptr, 1); }},
    {410, "MXSDK2Mx_CloseShutterForProbes", [] { return MXSDK2Mx_CloseShutterForProbes(nullptr, 1); }},
    {410, "MXSDK2Mx_GetEthConnParams", [] { return MXSDK2Mx_GetEthConnParams(nullptr, &g.i, g.text, g.text, g.text); }},
    {410, "MXSDK2Mx_SetEthConnParams", [] { return MXSDK2Mx_SetEthConnParams(nullptr, 1, "P1", "P1", "P1"); }},
    {410, "MXSDK2Mx_GetBluetoothConnMode", [] { return MXSDK2Mx_GetBluetoothConnMode(nullptr, &g.i); }},
    {410, "MXSDK2Mx_SetBluetoothConnMode", [] { return MXSDK2Mx_SetBluetoothConnMode(nullptr, 1); }},
    {410, "MXSDK2Memory_get_ChannelNO", [] { return MXSDK2Memory_get_ChannelNO(nullptr, &g.i); }},
    {410, "MXSDK2Memory_put_ChannelNO", [] { return MXSDK2Memory_put_ChannelNO(nullptr, 1); }},
    {410, "MXSDK2Memory_get_ChannelNO_Probe", [] { return MXSDK2Memory_get_ChannelNO_Probe(nullptr, 1, &g.i); }},
    {410, "MXSDK2Memory_put_ChannelNO_Probe", [] { return MXSDK2Memory_put_ChannelNO_Probe(nullptr, 1, 1); }},
    {410, "MXSDK2Memory_get_ChannelID", [] { return MXSDK2Memory_get_ChannelID(nullptr, g.text, &g.ul); }},
    {410, "MXSDK2Memory_put_ChannelID", [] { return MXSDK2Memory_put_ChannelID(nullptr, "P1"); }},
    {410, "MXSDK2Memory_get_ChannelID_New", [] { return MXSDK2Memory_get_ChannelID_New(nullptr, 1, g.text, &g.ul); }},
    {410, "MXSDK2Memory_put_ChannelID_New", [] { return MXSDK2Memory_put_ChannelID_New(nullptr, 1, "P1"); }},
    {410, "MXSDK2Memory_GetChannelID", [] { return MXSDK2Memory_GetChannelID(nullptr, 1, 1, g.text, &g.ul); }},
    {410, "MXSDK2Memory_SetChannelID", [] { return MXSDK2Memory_SetChannelID(nullptr, "P1"); }},
    {410, "MXSDK2Memory_SetChannelID_New", [] { return MXSDK2Memory_SetChannelID_New(nullptr, 1, 1, "P1"); }},
    {410, "MXSDK2Memory_GetChannelCmt", [] { return MXSDK2Memory_GetChannelCmt(nullptr, 1, 1, g.text, &g.ul); }},
    {410, "MXSDK2Memory_SetChannelCmt", [] { return MXSDK2Memory_SetChannelCmt(nullptr, 1, 1, "P1"); }},
    {410, "MXSDK2Memory_GetReferenceColor", [] { return MXSDK2Memory_GetReferenceColor(nullptr, "P1", &g.d, &g.d, &g.d); }},
    {410, "MXSDK2Memory_GetMemoryStatus", [] { return MXSDK2Memory_GetMemoryStatus(nullptr, 1, &g.i, &g.i, &g.i); }},
    {410, "MXSDK2Memory_get_ChannelDateTime", [] { return MXSDK2Memory_get_ChannelDateTime(nullptr, 1, &g.i, &g.i, &g.i, &g.i, &g.i, &g.i); }},
    {410, "MXSDK2Memory_GetMemoryCHData", [] { return MXSDK2Memory_GetMemoryCHData(nullptr, 1, 1, &g.record); }},
    {410, "MXSDK2Memory_GetMemoryStatusOfAllCH", [] { return MXSDK2Memory_GetMemoryStatusOfAllCH(nullptr, 1); }},
    {410, "MXSDK2Memory_InitMemChannelData", [] { return MXSDK2Memory_InitMemChannelData(nullptr, 1, 1); }},
    {410, "MXSDK2Memory_InitColorRefData", [] { return MXSDK2Memory_InitColorRefData(nullptr, 1, 1); }},
    {410, "MXSDK2Memory_CopyToFile", [] { return MXSDK2Memory_CopyToFile(nullptr, 1, "P1"); }},
    {410, "MXSDK2Memory_CopyFromFile", [] { return MXSDK2Memory_CopyFromFile(nullptr, 1, "P1"); }},
    {410, "MXSDK2Memory_CheckCalData", [] { return MXSDK2Memory_CheckCalData(nullptr, 1, "P1", &g.i); }},
    {410, "MXSDK2Memory_SetMultiChannel", [] { return MXSDK2Memory_SetMultiChannel(nullptr, "P1"); }},
    {410, "MXSDK2Memory_SetMultiChannel_Overload", [] { return MXSDK2Memory_SetMultiChannel_Overload(nullptr, 1, 1); }},
    {410, "MXSDK2Memory_GetMultiStatus", [] { return MXSDK2Memory_GetMultiStatus(nullptr, &g.i, &g.i, &g.i, g.text, &g.ul); }},
    {410, "MXSDK2Memory_GetCalibMode", [] { return MXSDK2Memory_GetCalibMode(nullptr, &g.i); }},
    {410, "MXSDK2Memory_GetChannelTone", [] { return MXSDK2Memory_GetChannelTone(nullptr, 1, 1, &g.i); }},
    {410, "MXSDK2Memory_SetMultiCalibColor", [] { return MXSDK2Memory_SetMultiCalibColor(nullptr, 1, 1); }},
    {410, "MXSDK2Memory_GetLastChannel", [] { return MXSDK2Memory_GetLastChannel(nullptr, &g.i); }},
    {410, "MXSDK2Memory_SetChannelInterpolation", [] { return MXSDK2Memory_SetChannelInterpolation(nullptr, 1); }},
    {410, "MXSDK2Memory_GetChannelInterpolation", [] { return MXSDK2Memory_GetChannelInterpolation(nullptr, &g.i); }},
    {410, "MXSDK2Memory_InitMemChannelDataND", [] { return MXSDK2Memory_InitMemChannelDataND(nullptr, 1); }},
    {410, "MXSDK2Memory_CopyMemChannelDataND", [] { return MXSDK2Memory_CopyMemChannelDataND(nullptr, 1, 1); }},
    {410, "MXSDK2Probes_get_Item_ByID", [] { return MXSDK2Probes_get_Item_ByID(nullptr, "P1", &g.probe); }},
    {410, "MXSDK2Probes_get_Item_ByNumber", [] { return MXSDK2Probes_get_Item_ByNumber(nullptr, 1, &g.probe); }},
    {410, "MXSDK2Probes_get_ItemOfNumber", [] { return MXSDK2Probes_get_ItemOfNumber(nullptr, 1, &g.probe); }},
    {410, "MXSDK2Probes_get_Count", [] { return MXSDK2Probes_get_Count(nullptr, &g.i); }},
    {410, "MXSDK2Probes_SetProbeID", [] { return MXSDK2Probes_SetProbeID(nullptr, 1, "P1"); }},
    {410, "MXSDK2OutputProbes_get_Item_ByID", [] { return MXSDK2OutputProbes_get_Item_ByID(nullptr, "P1", &g.probe); }},
    {410, "MXSDK2OutputProbes_get_Item_ByNumber", [] { return MXSDK2OutputProbes_get_Item_ByNumber(nullptr, 1, &g.probe); }},
    {410, "MXSDK2OutputProbes_get_Count", [] { return MXSDK2OutputProbes_get_Count(nullptr, &g.i); }},
    {410, "MXSDK2OutputProbes_get_ItemOfNumber", [] { return MXSDK2OutputProbes_get_ItemOfNumber(nullptr, 1, &g.probe); }},
    {410, "MXSDK2OutputProbes_Add", [] { return MXSDK2OutputProbes_Add(nullptr, "P1"); }},
    {410, "MXSDK2OutputProbes_AddAll", [] { return MXSDK2OutputProbes_AddAll(nullptr); }},
    {410, "MXSDK2OutputProbes_RemoveAll", [] { return MXSDK2OutputProbes_RemoveAll(nullptr); }},
    {410, "MXSDK2OutputProbes_Clone", [] { return MXSDK2OutputProbes_Clone(nullptr, &g.outputs); }},
    {410, "MXSDK2Probe_get_X", [] { return MXSDK2Probe_get_X(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_Y", [] { return MXSDK2Probe_get_Y(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_Z", [] { return MXSDK2Probe_get_Z(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_Lv", [] { return MXSDK2Probe_get_Lv(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_LvfL", [] { return MXSDK2Probe_get_LvfL(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_sx", [] { return MXSDK2Probe_get_sx(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_sy", [] { return MXSDK2Probe_get_sy(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_ud", [] { return MXSDK2Probe_get_ud(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_vd", [] { return MXSDK2Probe_get_vd(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_T", [] { return MXSDK2Probe_get_T(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_duv", [] { return MXSDK2Probe_get_duv(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_R", [] { return MXSDK2Probe_get_R(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_G", [] { return MXSDK2Probe_get_G(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_B", [] { return MXSDK2Probe_get_B(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_LsUser", [] { return MXSDK2Probe_get_LsUser(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_usUser", [] { return MXSDK2Probe_get_usUser(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_vsUser", [] { return MXSDK2Probe_get_vsUser(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_dEUser", [] { return MXSDK2Probe_get_dEUser(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_FlckrJEITA", [] { return MXSDK2Probe_get_FlckrJEITA(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_FlckrFMA", [] { return MXSDK2Probe_get_FlckrFMA(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_ld", [] { return MXSDK2Probe_get_ld(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_Pe", [] { return MXSDK2Probe_get_Pe(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_ld_Pe", [] { return MXSDK2Probe_get_ld_Pe(nullptr, &g.d, &g.d, 1.0, 1.0); }},
    {410, "MXSDK2Probe_get_RD", [] { return MXSDK2Probe_get_RD(nullptr, &g.i); }},
    {410, "MXSDK2Probe_get_RJEITA", [] { return MXSDK2Probe_get_RJEITA(nullptr, &g.i); }},
    {410, "MXSDK2Probe_get_RFMA", [] { return MXSDK2Probe_get_RFMA(nullptr, &g.i); }},
    {410, "MXSDK2Probe_get_RAD", [] { return MXSDK2Probe_get_RAD(nullptr, &g.i); }},
    {410, "MXSDK2Probe_get_Number", [] { return MXSDK2Probe_get_Number(nullptr, &g.i); }},
    {410, "MXSDK2Probe_get_ID", [] { return MXSDK2Probe_get_ID(nullptr, g.text, &g.ul); }},
    {410, "MXSDK2Probe_put_ID", [] { return MXSDK2Probe_put_ID(nullptr, "P1"); }},
    {410, "MXSDK2Probe_get_SerialNO", [] { return MXSDK2Probe_get_SerialNO(nullptr, g.text, &g.ul); }},
    {410, "MXSDK2Probe_get_TypeName", [] { return MXSDK2Probe_get_TypeName(nullptr, g.text, &g.ul); }},
    {410, "MXSDK2Probe_get_TypeNO", [] { return MXSDK2Probe_get_TypeNO(nullptr, &g.i); }},
    {410, "MXSDK2Probe_get_MXVersion", [] { return MXSDK2Probe_get_MXVersion(nullptr, g.text, &g.ul); }},
    {410, "MXSDK2Probe_IsExpandedSamplingNumberSupported", [] { return MXSDK2Probe_IsExpandedSamplingNumberSupported(nullptr); }},
    {410, "MXSDK2Probe_SetMeasurementRange", [] { return MXSDK2Probe_SetMeasurementRange(nullptr, 1, 1, 1); }},
    {410, "MXSDK2Probe_GetMeasurementRange", [] { return MXSDK2Probe_GetMeasurementRange(nullptr, 1, &g.i, &g.i); }},
    {410, "MXSDK2Probe_get_CurrDeltaTemp", [] { return MXSDK2Probe_get_CurrDeltaTemp(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_LastMeasDeltaTemp", [] { return MXSDK2Probe_get_LastMeasDeltaTemp(nullptr, &g.d); }},
    {410, "MXSDK2Probe_get_ConnectionStatus", [] { return MXSDK2Probe_get_ConnectionStatus(nullptr, &g.b); }},
    {410, "MXSDK2Probe_get_ZeroCalStatus", [] { return MXSDK2Probe_get_ZeroCalStatus(nullptr, &g.i); }},
    {410, "MXSDK2Probe_get_DisplayMode", [] { return MXSDK2Probe_get_DisplayMode(nullptr, &g.i); }},
    {410, "MXSDK2Probe_put_DisplayMode", [] { return MXSDK2Probe_put_DisplayMode(nullptr, 1); }},
    {410, "MXSDK2Probe_put_SyncMode_New", [] { return MXSDK2Probe_put_SyncMode_New(nullptr, 1, 1.0); }},
    {410, "MXSDK2Probe_get_SyncMode_New", [] { return MXSDK2Probe_get_SyncMode_New(nullptr, &g.i, &g.d); }},
    {410, "MXSDK2Probe_get_AveragingMode", [] { return MXSDK2Probe_get_AveragingMode(nullptr, &g.i); }},
    {410, "MXSDK2Probe_put_AveragingMode", [] { return MXSDK2Probe_put_AveragingMode(nullptr, 1); }},
    {410, "MXSDK2Probe_InitSettings", [] { return MXSDK2Probe_InitSettings(nullptr); }},
    {410, "MXSDK2Probe_GetPackageData", [] { return MXSDK2Probe_GetPackageData(nullptr, &g.package, &g.ul); }},
    {410, "MXSDK2Probe_GetSensorOfFlickerType", [] { return MXSDK2Probe_GetSensorOfFlickerType(nullptr, 1, &g.i); }},
    {410, "MXSDK2Probe_GetPredictedColorRange", [] { return MXSDK2Probe_GetPredictedColorRange(nullptr, &g.i); }},
    {410, "MXSDK2Probe_GetSpectrum_Overload", [] { return MXSDK2Probe_GetSpectrum_Overload(nullptr, 1.0, &g.d); }},
    {410, "MXSDK2Probe_GetSpectrum_Overload2", [] { return MXSDK2Probe_GetSpectrum_Overload2(nullptr, 1.0, &g.d, &g.d); }},
    {410, "MXSDK2Probe_GetSpectrumParameters", [] { return MXSDK2Probe_GetSpectrumParameters(nullptr, &g.d, &g.d, &g.d); }},
    {410, "MXSDK2Probe_GetJEITAFlickerData", [] { return MXSDK2Probe_GetJEITAFlickerData(nullptr, &g.d, &g.ul); }},
    {410, "MXSDK2Probe_GetJEITAFlickerData9AAFE", [] { return MXSDK2Probe_GetJEITAFlickerData9AAFE(nullptr, &g.d, &g.d, &g.d, &g.ul); }},
    {410, "MXSDK2Probe_GetJEITAMeasureTime", [] { return MXSDK2Probe_GetJEITAMeasureTime(nullptr, &g.d); }},
    {410, "MXSDK2Probe_SetJEITAFlickerParams", [] { return MXSDK2Probe_SetJEITAFlickerParams(nullptr, 1.0); }},
    {410, "MXSDK2Probe_SetJEITAFlickerParams_Overload", [] { return MXSDK2Probe_SetJEITAFlickerParams_Overload(nullptr, 1.0, 1); }},
    {410, "MXSDK2Probe_SetJEITAFlickerParams_Overload2", [] { return MXSDK2Probe_SetJEITAFlickerParams_Overload2(nullptr, 1, 1.0); }},
    {410, "MXSDK2Probe_GetJEITAFlickerParams_Overload", [] { return MXSDK2Probe_GetJEITAFlickerParams_Overload(nullptr, &g.i, &g.d); }},
    {410, "MXSDK2Probe_GetJEITAFlickerParams", [] { return MXSDK2Probe_GetJEITAFlickerParams(nullptr, &g.d, &g.i); }},
    {410, "MXSDK2Probe_SetWaveformParams", [] { return MXSDK2Probe_SetWaveformParams(nullptr, 1, 1, 1); }},
    {410, "MXSDK2Probe_GetWaveformParams", [] { return MXSDK2Probe_GetWaveformParams(nullptr, &g.i, &g.i, &g.i); }},
    {410, "MXSDK2Probe_SetWaveformParams_Overload", [] { return MXSDK2Probe_SetWaveformParams_Overload(nullptr, 1, 1, 1.0, 1, 1); }},
    {410, "MXSDK2Probe_GetWaveformParams_Overload", [] { return MXSDK2Probe_GetWaveformParams_Overload(nullptr, &g.i, &g.i, &g.d, &g.i, &g.i); }},
    {410, "MXSDK2Probe_SetWaveformConditionSwitch", [] { return MXSDK2Probe_SetWaveformConditionSwitch(nullptr, 1); }},
    {410, "MXSDK2Probe_GetWaveformConditionSwitch", [] { return MXSDK2Probe_GetWaveformConditionSwitch(nullptr, &g.i); }},
    {410, "MXSDK2Probe_get_RWaveform", [] { return MXSDK2Probe_get_RWaveform(nullptr, &g.i); }},
    {410, "MXSDK2Probe_get_WaveformDataNumber", [] { return MXSDK2Probe_get_WaveformDataNumber(nullptr, &g.ul); }},
    {410, "MXSDK2Probe_GetWaveformData", [] { return MXSDK2Probe_GetWaveformData(nullptr, &g.d, &g.d, &g.ul, &g.d); }},
    {410, "MXSDK2Probe_GetWaveformData_Overload", [] { return MXSDK2Probe_GetWaveformData_Overload(nullptr, 1, &g.d, &g.d, &g.ul, &g.d); }},
    {410, "MXSDK2Probe_GetWaveformData_Overload2", [] { return MXSDK2Probe_GetWaveformData_Overload2(nullptr, &g.d, &g.d, &g.d, &g.d, &g.d, &g.d, &g.d, &g.d, &g.d, &g.d, &g.ul, &g.d); }},
    {410, "MXSDK2Probe_get_PeakFrequency", [] { return MXSDK2Probe_get_PeakFrequency(nullptr, &g.d); }},
    {410, "MXSDK2Probe_GetFlickerDerivedParams", [] { return MXSDK2Probe_GetFlickerDerivedParams(nullptr, &g.i, &g.d, &g.d, &g.d); }},
    {410, "MXSDK2Probe_GetDetectedEmissionFrequency", [] { return MXSDK2Probe_GetDetectedEmissionFrequency(nullptr, &g.d); }},
    {410, "MXSDK2Probe_GetDetectedVSync", [] { return MXSDK2Probe_GetDetectedVSync(nullptr, &g.d); }},
    {410, "MXSDK2Probe_GetModulationDepth", [] { return MXSDK2Probe_GetModulationDepth(nullptr, &g.d); }},
    {410, "MXSDK2Probe_GetWaveformDepth", [] { return MXSDK2Probe_GetWaveformDepth(nullptr, &g.d); }},
    {410, "MXSDK2Probe_SetSVMFindPeakMode", [] { return MXSDK2Probe_SetSVMFindPeakMode(nullptr, true); }},
    {410, "MXSDK2Probe_GetSVMFindPeakMode", [] { return MXSDK2Probe_GetSVMFindPeakMode(nullptr, &g.b); }},
    {410, "MXSDK2Probe_GetUserTmMode", [] { return MXSDK2Probe_GetUserTmMode(nullptr, &g.b); }},
};

// Runs the whole table in one test. Each row goes through the same three steps: reset g, compare
// the code, compare the memory. For MXSDK2Mxs_get_Count, i is set to 12345, the call has to return
// 410, and i has to be 12345 afterwards.
TEST(NullHandles, EveryCFunctionGivesTheCodeOfTheTableAndWritesNothing)
{
    for (const Row& row : kNullHandleRows) {
        // Inside the loop on purpose: without the reset, one function that writes through an
        // argument would make each later row fail as well and hide which one did it.
        g.Preset();
        // EXPECT and not ASSERT, so a wrong code is reported with the row's name and the loop goes
        // on; one run then lists the failing functions together. The call happens exactly once
        // here, before the memory is checked on the next line.
        EXPECT_EQ(row.call(), row.expected) << row.name;
        // A separate check because the right code does not prove that the outputs were left alone:
        // a getter may clear its output first and refuse the handle afterwards, and would pass the
        // comparison of codes.
        EXPECT_TRUE(g.Untouched()) << row.name << " wrote through an argument";
    }
}

// DestroyClone takes the address of the client's handle pointer, so there are two levels at which
// null can occur, each with its own code. A null address is a bad argument, 402; a valid address
// that holds a null pointer is a null handle, 410.
TEST(NullHandles, DestroyCloneGives402ForANullAddressAnd410ForANullHandle)
{
    EXPECT_EQ(MXSDK2OutputProbes_DestroyClone(nullptr), 402);
    // The static C++ member is checked beside the C function, so that the two ways into the same
    // operation cannot drift apart in their codes.
    EXPECT_EQ(MXSDK2OutputProbes::DestroyClone(nullptr), 402);
    MXSDK2OutputProbes* none = nullptr;
    // Passes the address of a pointer that holds null. The function has to look at the outer
    // pointer first and then at the handle; only the second is null here, hence 410 and not 402.
    EXPECT_EQ(MXSDK2OutputProbes_DestroyClone(&none), 410);
}

// Handles whose implementation is missing (as after a failed allocation):
// the members give the same codes as the C functions with a null handle.
TEST(HandlesWithoutImplementation, MembersGive410AndLeaveOutHandlesAlone)
{
    // The handle object exists but was constructed with nullptr, so each member has to test its
    // implementation pointer before using it. The returned unique_ptr carries the peer's Destroy
    // as its deleter, because the default one could not reach the destructor. It frees the handle
    // when the test ends, on a failed check too.
    auto probeHandle = Peer::WithoutImplementation<MXSDK2Probe>();
    auto probesHandle = Peer::WithoutImplementation<MXSDK2Probes>();
    auto outputsHandle = Peer::WithoutImplementation<MXSDK2OutputProbes>();
    auto memoryHandle = Peer::WithoutImplementation<MXSDK2Memory>();
    // References let the calls below read as a client would write them. They own nothing and are
    // valid only as long as the unique_ptr objects above.
    MXSDK2Probe& probe = *probeHandle;
    MXSDK2Probes& probes = *probesHandle;
    MXSDK2OutputProbes& outputs = *outputsHandle;
    MXSDK2Memory& memory = *memoryHandle;
    // One reset serves both halves of the test. The first Untouched covers the member calls, and
    // the second covers the C calls as well, against the same preset values.
    g.Preset();
    EXPECT_EQ(probe.get_Lv(&g.d), 410);
    // The answer is an int code, not a bool, so a missing implementation is told apart from a
    // plain no. A caller that tests it for non-zero would take 410 for a yes. The table above has
    // no row for this member of the probe, nor for GetSVMValue below.
    EXPECT_EQ(probe.IsWaveformSupported(), 410);
    EXPECT_EQ(probe.IsExpandedSamplingNumberSupported(), 410);
    EXPECT_EQ(probe.GetSVMValue(&g.d), 410);
    // The string argument selects the lookup by ID, and the integer in the call on outputs below
    // selects the one by number. These are two overloads of one name in C++, where the C interface
    // has the separate names get_Item_ByID and get_Item_ByNumber.
    EXPECT_EQ(probes.get_Item("P1", &g.probe), 410);
    EXPECT_EQ(probes.get_ItemOfNumber(1, &g.probe), 410);
    EXPECT_EQ(outputs.get_Item(1, &g.probe), 410);
    EXPECT_EQ(outputs.AddAll(), 410);
    // After the refused Clone, g.outputs still holds the sentinel address and is not null. A
    // client therefore has to go by the returned code; whatever its pointer held before the call
    // is still there.
    EXPECT_EQ(outputs.Clone(&g.outputs), 410);
    // The member takes a second argument here that the C function of the same name does not have
    // in the table. The code is the same in both forms.
    EXPECT_EQ(memory.GetMemoryStatusOfAllCH(1, 99), 410);
    // Checks the outputs of the ten calls above in one go. If it fails, the writer is one of them
    // but is not named, unlike in the table loop, where each call has its own check.
    EXPECT_TRUE(g.Untouched());
    // The C functions take these handles as well.
    EXPECT_EQ(MXSDK2Probe_get_X(&probe, &g.d), 410);
    // The pointer passed is valid and only the implementation behind it is missing. The code has
    // to match the table's row for a null pointer, so a C client sees no difference between the
    // two states.
    EXPECT_EQ(MXSDK2Probes_get_Count(&probes, &g.i), 410);
    EXPECT_EQ(MXSDK2OutputProbes_get_Count(&outputs, &g.i), 410);
    EXPECT_EQ(MXSDK2Memory_get_ChannelNO(&memory, &g.i), 410);
    EXPECT_TRUE(g.Untouched());
    // A handle without implementation is no clone: destroying it is refused.
    MXSDK2OutputProbes* plain = &outputs;
    // The address and the handle pointer are both valid here, so neither null check of the earlier
    // DestroyClone test applies; 410 comes from the state of the handle itself.
    EXPECT_EQ(MXSDK2OutputProbes_DestroyClone(&plain), 410);
    // The refusal has to leave both the pointer and the handle as they were. outputsHandle still
    // owns this object and deletes it at the end of the test, so a DestroyClone that freed it
    // would lead to a second delete.
    EXPECT_EQ(plain, &outputs);
}

// For these handle getters a null out pointer is answered with 410, not with the 402 that
// DestroyClone and the discovery functions give for a null address. The handles have no
// implementation either, so the test fixes the code for both conditions together and does not show
// which one is checked first.
TEST(NullHandles, HandleGettersWithANullOutPointerGive410)
{
    auto probesHandle = Peer::WithoutImplementation<MXSDK2Probes>();
    auto outputsHandle = Peer::WithoutImplementation<MXSDK2OutputProbes>();
    MXSDK2Probes& probes = *probesHandle;
    MXSDK2OutputProbes& outputs = *outputsHandle;
    // The call has to return before it stores anything: a write of null through the missing out
    // pointer, as some getters do on failure, would crash the test instead of failing an
    // expectation.
    EXPECT_EQ(MXSDK2Probes_get_Item_ByID(&probes, "P1", nullptr), 410);
    EXPECT_EQ(MXSDK2Probes_get_Item_ByNumber(&probes, 1, nullptr), 410);
    EXPECT_EQ(MXSDK2OutputProbes_get_ItemOfNumber(&outputs, 1, nullptr), 410);
    // Clone hands out its new handle through the pointer in the same way as the getters, so it
    // follows the same rule and gives 410.
    EXPECT_EQ(MXSDK2OutputProbes_Clone(&outputs, nullptr), 410);
}

// A set handle without a set: the broadcasts give 1, the rest 410.
TEST(HandlesWithoutImplementation, SetBroadcastsGive1)
{
    // The set handle is itself valid; what it lacks is the implementation that would lead to the
    // instruments. The codes expected below are the ones the table lists for a null set handle.
    auto setHandle = Peer::WithoutImplementation<MXSDK2Mxs>();
    MXSDK2Mxs& set = *setHandle;
    // Preset to a negative number, which no count can be, so that a write of 0 for an empty set
    // would show in the last check.
    int count = -7;
    EXPECT_EQ(MXSDK2Mxs_CalZero(&set), 1);
    // The member with a bool matches the C function MXSDK2Mxs_CalZero_Overload, and the C call
    // above matches the member without arguments. Both forms give 1.
    EXPECT_EQ(set.CalZero(true), 1);
    EXPECT_EQ(set.put_DisplayMode(0), 1);
    // Asking the set about itself is no broadcast and gives 410, as do the lookups of its items in
    // the table.
    EXPECT_EQ(MXSDK2Mxs_get_Count(&set, &count), 410);
    // SendMsr has no output and looks like a broadcast, yet it belongs to the functions that give
    // 410, together with ReceiveMsr and SetMxID. It stands here to hold that boundary.
    EXPECT_EQ(set.SendMsr(), 410);
    EXPECT_EQ(count, -7);
}

// Covers mainly members of the instrument that have no row in the table, since the loop there
// reaches C functions only. get_RemoteMode is one: the table has put_RemoteMode for the instrument
// but no getter.
TEST(HandlesWithoutImplementation, InstrumentMembersWithoutCFunction)
{
    auto mxHandle = Peer::WithoutImplementation<MXSDK2Mx>();
    MXSDK2Mx& mx = *mxHandle;
    // One variable serves the four getters with an int output and is checked once after them. Like
    // on, it is local to the test, so g needs no reset here.
    int value = -7;
    bool on = true;
    EXPECT_EQ(mx.IsWaveformSupported(), 410);
    EXPECT_EQ(mx.get_RemoteMode(&value), 410);
    EXPECT_EQ(mx.get_TypeNO(&value), 410);
    // 410 for the single instrument, whereas the set's function of the same name,
    // MXSDK2Mxs_SetMesSwitch, gives 1 in the table. The code goes with the class as well as with
    // the name.
    EXPECT_EQ(mx.SetMesSwitch(1), 410);
    EXPECT_EQ(mx.GetMesSwitch(&value), 410);
    EXPECT_EQ(mx.get_ExtlTrgrMeasMode(&on), 410);
    // The one call here that gives 1. It does have a C function, MXSDK2Mx_GetLHMode, whose row in
    // the table expects 1 too, so the member and the C function agree.
    EXPECT_EQ(mx.GetLHMode(&value), 1);
    EXPECT_EQ(value, -7);
    EXPECT_TRUE(on);
}

// After its destructor a root's storage holds no tree: every call gives
// 410 and does nothing; destroying it again is harmless.
TEST(RootAfterDestructor, EveryCallGives410)
{
    // The client's storage, as a C client allocates it.
    alignas(MXSDK2Mx3) unsigned char storage[sizeof(MXSDK2Mx3)];
    // The array has the size and alignment of the root but contains no object yet, and its bytes
    // are not initialised. The reference may therefore be used only after the constructor call
    // below has built the root in this storage.
    MXSDK2Mx3& root = *reinterpret_cast<MXSDK2Mx3*>(storage);
    // Builds the root in place and allocates no storage for the root object itself. The compiler
    // will not run a destructor for a byte array, so the destructor calls in this test are exactly
    // those written out.
    MXSDK2Mx3_Constructor(&root);
    MXSDK2Mxs* set = nullptr;
    // A live root with no instrument connected gives 401. This comes first to show that the 410
    // expected later is due to the destructor and not to the absence of a connection.
    EXPECT_EQ(MXSDK2Mx3_get_Mxs(&root, &set), 401) << "nothing connected yet";
    EXPECT_EQ(set, nullptr);
    // Ends the root but not its storage: the array lives until the test returns, so the calls
    // below may still examine its bytes. They have to recognise from those bytes that no tree is
    // left.
    MXSDK2Mx3_Destructor(&root);
    g.Preset();
    // The same ten functions as the table's rows for the root, here with a pointer that is not
    // null. The lambdas capture root by reference and must run while storage exists. The settings
    // have the form of real ones, unlike the "P1" of the table, so that the state of the root is
    // what gets refused.
    const std::function<int()> calls[] = {
        [&] { return MXSDK2Mx3_AutoConnect(&root); },
        [&] { return MXSDK2Mx3_SetConfiguration(&root, 1, "0", 0, 38400, 0); },
        [&] { return MXSDK2Mx3_get_Mxs(&root, &g.mxs); },
        [&] { return MXSDK2Mx3_get_SingleMx(&root, &g.mx); },
        [&] { return MXSDK2Mx3_AutoDisconnect(&root); },
        [&] { return MXSDK2Mx3_Disconnect(&root, 1); },
        [&] { return MXSDK2Mx3_DisconnectAll(&root); },
        [&] { return MXSDK2Mx3_SetEthernetSetting(&root, 1, "192.168.0.5"); },
        [&] { return MXSDK2Mx3_SetBluetoothSetting(&root, 1, "12-34-56-78-9A-BC"); },
        [&] { return MXSDK2Mx3_SetBluetoothSetting_Overload(&root, 1, "12-34-56-78-9A-BC", ""); },
    };
    // The calls run one after another on the same storage, so a call that revived or changed the
    // root would also be noticed by those after it, which still expect 410.
    for (const auto& call : calls)
        EXPECT_EQ(call(), 410);
    // Of g, the calls received the addresses of mxs and mx. Both still hold the sentinel address,
    // so a client's pointer is not even set to null by a root that has ended.
    EXPECT_TRUE(g.Untouched());
    // A second destructor call on the same storage has to find that nothing is left to release;
    // without that, the tree would be freed twice. There is no code to compare, so the check is
    // that the test survives the call.
    MXSDK2Mx3_Destructor(&root);
    // A null pointer is accepted as well, so a C client can call the destructor in its clean-up
    // path even if it never obtained storage for a root.
    MXSDK2Mx3_Destructor(nullptr);
}

// The discovery functions check their pointers before any search.
TEST(NullArguments, DiscoveryGives402)
{
    // Passed by address, as the place where a search would store its list. It stays null
    // throughout, which the check of DestroyListOfDevices further down depends on.
    tagMXSDK2DeviceData* list = nullptr;
    // Preset to 99, so that a count set to 0 before the pointers are checked would show at the
    // end.
    unsigned long count = 99;
    bool connected = true;
    // The four searches take turns in what is missing: here the list address, in the next call the
    // count address, then both, then the list address again. Either one alone is enough for 402,
    // and because the refusal comes before the search, the result does not depend on the devices
    // attached to the machine.
    EXPECT_EQ(MXSDK2Discovery_SearchAllUSBDevices(nullptr, &count), 402);
    EXPECT_EQ(MXSDK2Discovery_SearchAllRSDevices(&list, nullptr), 402);
    EXPECT_EQ(MXSDK2Discovery_SearchAllIPDevices(nullptr, nullptr), 402);
    EXPECT_EQ(MXSDK2Discovery_SearchAllBTDevices(nullptr, &count), 402);
    EXPECT_EQ(MXSDK2Discovery_DestroyListOfDevices(nullptr), 402);
    // The address is valid but holds a null list, and the code is still 402. This differs from
    // MXSDK2OutputProbes_DestroyClone, which gives 410 in the same situation, because a list of
    // devices is an argument and not a handle.
    EXPECT_EQ(MXSDK2Discovery_DestroyListOfDevices(&list), 402);
    // The null is in the first argument while the output address is valid, so the function has
    // something it could write to; the last check makes sure that it did not.
    EXPECT_EQ(MXSDK2Discovery_IsDeviceConnected(nullptr, &connected), 402);
    EXPECT_EQ(count, 99u);
    // connected started as true, so a refusal that answered "not connected" through the pointer
    // would be caught. The caller has to look at the code before it uses the value.
    EXPECT_TRUE(connected);
}

}  // namespace
