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

#include "MXSDK2.h"

namespace {

// The arguments every call receives; preset to values that no function
// writes, so that a write shows.
struct Arguments {
  double d;
  int i;
  unsigned long ul;
  unsigned int u;
  bool b;
  char text[16];
  tagMXSDK2PackageData package;
  tagMXSDK2MemoryStatus record;
  MXSDK2Probe* probe;
  MXSDK2OutputProbes* outputs;

  void Preset() {
    d = 12345.5;
    i = 12345;
    ul = 16;
    u = 7;
    b = true;
    std::memset(text, 'x', sizeof text);
    std::memset(&package, 0x5a, sizeof package);
    std::memset(&record, 0x5a, sizeof record);
    probe = reinterpret_cast<MXSDK2Probe*>(&sentinel);
    outputs = reinterpret_cast<MXSDK2OutputProbes*>(&sentinel);
  }
  bool Untouched() const {
    Arguments fresh;
    fresh.Preset();
    return d == fresh.d && i == fresh.i && ul == fresh.ul && u == fresh.u && b == fresh.b &&
           std::memcmp(text, fresh.text, sizeof text) == 0 &&
           std::memcmp(&package, &fresh.package, sizeof package) == 0 &&
           std::memcmp(&record, &fresh.record, sizeof record) == 0 && probe == fresh.probe &&
           outputs == fresh.outputs;
  }
  static int sentinel;
};
int Arguments::sentinel = 0;
Arguments g;

struct Row {
  int expected;
  const char* name;
  std::function<int()> call;
};

// Rows are grouped by family; each family's functions in table order.
const Row kNullHandleRows[] = {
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
};

TEST(NullHandles, EveryCFunctionGivesTheCodeOfTheTableAndWritesNothing) {
  for (const Row& row : kNullHandleRows) {
    g.Preset();
    EXPECT_EQ(row.call(), row.expected) << row.name;
    EXPECT_TRUE(g.Untouched()) << row.name << " wrote through an argument";
  }
}

TEST(NullHandles, DestroyCloneGives402ForANullAddressAnd410ForANullHandle) {
  EXPECT_EQ(MXSDK2OutputProbes_DestroyClone(nullptr), 402);
  EXPECT_EQ(MXSDK2OutputProbes::DestroyClone(nullptr), 402);
  MXSDK2OutputProbes* none = nullptr;
  EXPECT_EQ(MXSDK2OutputProbes_DestroyClone(&none), 410);
}

// Handles whose implementation is missing (as after a failed allocation):
// the members give the same codes as the C functions with a null handle.
TEST(HandlesWithoutImplementation, MembersGive410AndLeaveOutHandlesAlone) {
  MXSDK2Probe probe(nullptr);
  MXSDK2Probes probes(nullptr);
  MXSDK2OutputProbes outputs(nullptr);
  MXSDK2Memory memory(nullptr);
  g.Preset();
  EXPECT_EQ(probe.get_Lv(&g.d), 410);
  EXPECT_EQ(probe.IsWaveformSupported(), 410);
  EXPECT_EQ(probe.IsExpandedSamplingNumberSupported(), 410);
  EXPECT_EQ(probe.GetSVMValue(&g.d), 410);
  EXPECT_EQ(probes.get_Item("P1", &g.probe), 410);
  EXPECT_EQ(probes.get_ItemOfNumber(1, &g.probe), 410);
  EXPECT_EQ(outputs.get_Item(1, &g.probe), 410);
  EXPECT_EQ(outputs.AddAll(), 410);
  EXPECT_EQ(outputs.Clone(&g.outputs), 410);
  EXPECT_EQ(memory.GetMemoryStatusOfAllCH(1, 99), 410);
  EXPECT_TRUE(g.Untouched());
  // The C functions take these handles as well.
  EXPECT_EQ(MXSDK2Probe_get_X(&probe, &g.d), 410);
  EXPECT_EQ(MXSDK2Probes_get_Count(&probes, &g.i), 410);
  EXPECT_EQ(MXSDK2OutputProbes_get_Count(&outputs, &g.i), 410);
  EXPECT_EQ(MXSDK2Memory_get_ChannelNO(&memory, &g.i), 410);
  EXPECT_TRUE(g.Untouched());
  // A handle without implementation is no clone: destroying it is refused.
  MXSDK2OutputProbes* plain = &outputs;
  EXPECT_EQ(MXSDK2OutputProbes_DestroyClone(&plain), 410);
  EXPECT_EQ(plain, &outputs);
}

TEST(NullHandles, HandleGettersWithANullOutPointerGive410) {
  MXSDK2Probes probes(nullptr);
  MXSDK2OutputProbes outputs(nullptr);
  EXPECT_EQ(MXSDK2Probes_get_Item_ByID(&probes, "P1", nullptr), 410);
  EXPECT_EQ(MXSDK2Probes_get_Item_ByNumber(&probes, 1, nullptr), 410);
  EXPECT_EQ(MXSDK2OutputProbes_get_ItemOfNumber(&outputs, 1, nullptr), 410);
  EXPECT_EQ(MXSDK2OutputProbes_Clone(&outputs, nullptr), 410);
}

// The discovery functions check their pointers before any search.
TEST(NullArguments, DiscoveryGives402) {
  tagMXSDK2DeviceData* list = nullptr;
  unsigned long count = 99;
  bool connected = true;
  EXPECT_EQ(MXSDK2Discovery_SearchAllUSBDevices(nullptr, &count), 402);
  EXPECT_EQ(MXSDK2Discovery_SearchAllRSDevices(&list, nullptr), 402);
  EXPECT_EQ(MXSDK2Discovery_SearchAllIPDevices(nullptr, nullptr), 402);
  EXPECT_EQ(MXSDK2Discovery_SearchAllBTDevices(nullptr, &count), 402);
  EXPECT_EQ(MXSDK2Discovery_DestroyListOfDevices(nullptr), 402);
  EXPECT_EQ(MXSDK2Discovery_DestroyListOfDevices(&list), 402);
  EXPECT_EQ(MXSDK2Discovery_IsDeviceConnected(nullptr, &connected), 402);
  EXPECT_EQ(count, 99u);
  EXPECT_TRUE(connected);
}

}  // namespace
