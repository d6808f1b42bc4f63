// The texts the status strip, the device panel and the probe button show
// for what the instrument reports, the sync reads that count as read, the
// display modes sent per circuit and the meaning of a probe type.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "mainwindow/DeviceStatusTexts.h"

namespace {

using Chroma::DeviceStatusTexts;
using Chroma::MainTab;
using Chroma::MainTabColor;
using Chroma::MainTabFMA;
using Chroma::MainTabJEITA;
using Chroma::MainTabVRR;
using Chroma::MainTabWaveform;

// Gives a wxString as UTF-8 bytes in a std::string, which GoogleTest can compare with a literal
// and print. The bytes are copied before the temporary buffer from utf8_str() goes away.
std::string U8(const wxString& text) { return std::string(text.utf8_str()); }

TEST(DeviceStatusTexts, EverySyncModeHasItsLabelAndValue)
{
    struct Case {
        int mode;
        double frequency;
        const char* label;
        const char* value;
    };
    // Only modes 4, 5, 6 and -1 show the frequency passed in. Mode 2 drops its 61.3 and gives an
    // empty value, while modes 0, 1 and 3 have fixed values, so 3 shows 10.00[Hz] although 0.0 is
    // passed. Mode -1 is no listed mode and reads as INT. The label of mode 3 has a colon that the
    // catalog's UNIV entry lacks.
    const Case cases[] = {
        {0, 0.0, "NTSC", " (59.94Hz)"},  {1, 0.0, "PAL", " (50.00Hz)"},  {2, 61.3, "EXT", ""},
        {3, 0.0, "UNIV :", "10.00[Hz]"}, {4, 10.0, "INT ", "10.00Hz"},   {5, 16.667, "MANUAL ", "16.67ms"},
        {6, 120.5, "INT ", "120.50Hz"},  {-1, 59.94, "INT ", "59.94Hz"},
    };
    for (const Case& c : cases) {
        const DeviceStatusTexts::SyncText text = DeviceStatusTexts::SyncModeText(c.mode, c.frequency);
        EXPECT_EQ(U8(text.label), c.label) << "mode " << c.mode;
        EXPECT_EQ(U8(text.value), c.value) << "mode " << c.mode;
    }
}

TEST(DeviceStatusTexts, ASyncReadCountsWithER20OrExternalSync)
{
    struct Case {
        int result;
        int mode;
        bool accepted;
    };
    // Results 0 and 520 count with the modes tried here. 410 counts with mode 2, the external
    // sync, but not with mode 4. 519 and 521 lie on either side of 520 and are refused, so the
    // check must be for the exact code and not for a range.
    const Case cases[] = {{0, 4, true},    {DeviceStatusTexts::kSyncReplyER20, 0, true},
                          {520, 5, true},  {410, 2, true},
                          {0, 2, true},    {410, 4, false},
                          {599, 0, false}, {519, 3, false},
                          {521, 1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(DeviceStatusTexts::IsSyncReadAccepted(c.result, c.mode), c.accepted)
            << "result " << c.result << " mode " << c.mode;
}

TEST(DeviceStatusTexts, SpeedByAveragingModeAndDashesUnderManualSync)
{
    struct Case {
        int averaging;
        int sync;
        const char* text;
    };
    // Sync mode 5 is manual and hides the averaging mode, so averaging 0 and 3 both give dashes
    // there. Sync 6 does not hide it. Averaging 3, 4 and the out-of-range -1 all read Auto.
    const Case cases[] = {{0, 0, "Slow"},  {1, 4, "Fast"}, {2, 1, "Ltd. auto"}, {3, 0, "Auto"},     {4, 2, "Auto"},
                          {-1, 3, "Auto"}, {0, 5, "----"}, {3, 5, "----"},      {2, 6, "Ltd. auto"}};
    for (const Case& c : cases)
        EXPECT_EQ(U8(DeviceStatusTexts::SpeedText(c.averaging, c.sync)), c.text)
            << "averaging " << c.averaging << " sync " << c.sync;
}

TEST(DeviceStatusTexts, ChannelsFrom100OnShowNoNumber)
{
    // 99 is the last channel shown with its number and 100 the first without, so the text never
    // needs more than two digits.
    const std::pair<int, const char*> cases[] = {{0, "CH00"},   {7, "CH07"},   {99, "CH99"},
                                                 {100, "CH--"}, {101, "CH--"}, {1000, "CH--"}};
    for (const auto& c : cases)
        EXPECT_EQ(U8(DeviceStatusTexts::ChannelText(c.first)), c.second) << c.first;
}

TEST(DeviceStatusTexts, IntegrationAndOutputSensorTexts)
{
    EXPECT_EQ(U8(DeviceStatusTexts::IntegrationText(0)), "Full");
    EXPECT_EQ(U8(DeviceStatusTexts::IntegrationText(1)), "Half");
    // A mode that is neither 0 nor 1 reads as Full.
    EXPECT_EQ(U8(DeviceStatusTexts::IntegrationText(2)), "Full");

    struct Case {
        MainTab tab;
        bool vrr;
        bool mx9;
        int circuit;
        const char* text;
    };
    // The VRR sensor text needs all three: the VRR tab, vrr set and mx9 clear; the circuit then
    // does not matter. If one of them fails, circuit 1 gives Flicker and circuits 0 and 2 give
    // XYZ. The third row fails only by mx9, the fifth and sixth only by the tab.
    const Case cases[] = {
        {MainTabVRR, true, false, 1, "VRR sensor"}, {MainTabVRR, true, false, 0, "VRR sensor"},
        {MainTabVRR, true, true, 1, "Flicker"},     {MainTabVRR, false, false, 0, "XYZ"},
        {MainTabColor, true, false, 0, "XYZ"},      {MainTabWaveform, true, false, 1, "Flicker"},
        {MainTabJEITA, false, true, 1, "Flicker"},  {MainTabFMA, false, false, 2, "XYZ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(U8(DeviceStatusTexts::FlickerOutputSensorText(c.tab, c.vrr, c.mx9, c.circuit)), c.text)
            << "tab " << c.tab << " vrr " << c.vrr << " mx9 " << c.mx9 << " circuit " << c.circuit;
}

TEST(DeviceStatusTexts, IdentityTextsTakeReadTextsAsArgumentsNeverAsFormats)
{
    EXPECT_EQ(U8(DeviceStatusTexts::DeviceTypeText("MX-DP8")), "Model: MX-DP8");
    // The serial itself contains %d and %s. Used as a format it would ask for arguments nobody
    // passes, so it has to come out character for character.
    EXPECT_EQ(U8(DeviceStatusTexts::DeviceSerialText("50%d%s")), "Serial No.: 50%d%s");
    const DeviceStatusTexts::ProbeTexts probe = DeviceStatusTexts::ProbeButtonTexts(2, 802, "12%s", false);
    EXPECT_EQ(U8(probe.number), "P2");
    EXPECT_EQ(U8(probe.type), "Type: Probe 802");
    EXPECT_EQ(U8(probe.serial), "S/N 12%s");
    EXPECT_EQ(U8(DeviceStatusTexts::ProbeButtonTexts(1, 1850, "A1", true).type), "Type: MX-9A");
}

TEST(DeviceStatusTexts, TheProbeButtonShowsDashesWithoutAChosenProbe)
{
    struct Case {
        bool displayProbeBody;
        bool withoutProbe;
        int probeCount;
        int selected;
        bool dashes;
    };
    // Dashes appear without a display-probe body, when the body was opened without a probe, with a
    // probe count of 0, or when several probes are connected and none is chosen. Opening without a
    // probe wins even over probe 1 of 3 being selected. A single probe needs no choice: count 1
    // with selection -1 still shows it.
    const Case cases[] = {
        {false, false, 2, 1, true},  // no display-probe body: the instrument is its own probe
        {true, true, 0, -1, true},   // body opened without a probe
        {true, true, 3, 1, true},   {true, false, 0, 0, true},
        {true, false, 2, -1, true},  // several probes, none chosen
        {true, false, 2, 1, false}, {true, false, 1, -1, false},
        {true, false, 4, 3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceStatusTexts::ShowsNoProbe(c.displayProbeBody, c.withoutProbe, c.probeCount, c.selected),
                  c.dashes)
            << c.displayProbeBody << c.withoutProbe << " count " << c.probeCount << " selected " << c.selected;
    const DeviceStatusTexts::ProbeTexts none = DeviceStatusTexts::NoProbeTexts();
    EXPECT_EQ(U8(none.number), "-");
    EXPECT_EQ(U8(none.type), "-");
    EXPECT_EQ(U8(none.serial), "-");
}

TEST(DeviceStatusTexts, SeriesChangeBoxesInsertTheTabTitleOnlyIntoATextConversion)
{
    // This test's catalog: the JEITA title has no conversion, the VESA title
    // one text conversion, the waveform title a conversion of another kind.
    const auto jeita = DeviceStatusTexts::JEITASeriesChangeBox("JEITA", "Flicker %s");
    EXPECT_EQ(U8(jeita.message), "Clear JEITA?");
    EXPECT_EQ(U8(jeita.title), "JEITA measurement");
    const auto vesa = DeviceStatusTexts::JEITASeriesChangeBox("VESA", "Flicker %s");
    EXPECT_EQ(U8(vesa.message), "Clear VESA?");
    EXPECT_EQ(U8(vesa.title), "VESA: Flicker %s");
    const auto waveform = DeviceStatusTexts::WaveformSeriesChangeBox("Waveform");
    EXPECT_EQ(U8(waveform.message), "Clear waveform?");
    // A %d cannot take the tab's text, so the title stays as the catalog has it, with the
    // conversion still visible.
    EXPECT_EQ(U8(waveform.title), "Waveform %d");
}

TEST(DeviceStatusTexts, DisplayModesSentPerCircuit)
{
    using Modes = std::array<int, 4>;
    // Copies the four modes into a std::array, so that one comparison covers the whole list, order
    // included, and a failure prints it.
    auto modes = [](int circuit, bool waveform) {
        const auto sent = DeviceStatusTexts::CircuitDisplayModes(circuit, waveform);
        return Modes{sent[0], sent[1], sent[2], sent[3]};
    };
    EXPECT_EQ(modes(1, true), (Modes{14, 10, 8, 6}));
    EXPECT_EQ(modes(1, false), (Modes{14, 10, 8, 6}));
    EXPECT_EQ(modes(0, true), (Modes{15, 13, 12, 11}));
    EXPECT_EQ(modes(0, false), (Modes{14, 10, 8, 6}));  // without waveform the XYZ modes are not offered
}

TEST(DeviceStatusTexts, ColourOnlyProbeTypes)
{
    // The single types are listed here and the block 840 to 889 is added by the loop, both ends
    // included.
    std::set<int> colourOnly = {800, 801, 808, 809, 820};
    for (int type = 840; type <= 889; ++type)
        colourOnly.insert(type);
    // The range reaches past 800 and 899 on both sides to catch a wrong limit. Within it a type is
    // colour-only, flicker-capable or neither: 845 is colour-only, 830 flicker-capable, 900
    // neither. No type may be both.
    for (int type = 700; type <= 1000; ++type) {
        EXPECT_EQ(DeviceStatusTexts::IsColorOnlyProbeType(type), colourOnly.count(type) == 1) << type;
        EXPECT_EQ(DeviceStatusTexts::IsFlickerProbeType(type), type >= 800 && type <= 899 && !colourOnly.count(type))
            << type;
    }
}

TEST(DeviceStatusTexts, WhatAProbeTypeMeansForTheCircuit)
{
    // The first five fields are the inputs of ClassifyProbeType in its argument order, the rest
    // are the expected effects. The rows are filled by position, so a field that is moved or
    // inserted shifts the meaning of every row.
    struct Case {
        int type;
        bool mx9;
        bool waveform;
        bool displayProbeBody;
        int averaging;
        bool colorOnly, normal;
        int circuit;
        bool updateWaveform, disableFlicker, disableWaveform, bodyOnly, averagingToThree;
    };
    // In these rows the circuit is 0 for a colour-only probe, 1 for a flicker-capable probe
    // without waveform, and -1 otherwise. A colour-only probe disables the flicker tab except in
    // the 808 row, which has waveform but no display-probe body. The averaging change is expected
    // only for 801 with mode 4; 800 with mode 3 and 808, 830 and 1850 with mode 4 leave it alone.
    const Case cases[] = {
        // colour-only probe on a display-probe body with averaging mode 4
        {801, false, true, true, 4, true, false, 0, true, true, false, false, true},
        {800, false, true, true, 3, true, false, 0, true, true, false, false, false},
        {808, false, true, false, 4, true, false, 0, true, false, false, false, false},
        {845, false, false, false, 1, true, false, 0, true, true, false, false, false},
        // flicker-capable probes
        {830, false, true, true, 4, false, true, -1, false, false, false, false, false},
        {830, false, false, true, 0, false, true, 1, false, false, true, false, false},
        {899, false, false, false, 0, false, true, 1, false, false, true, false, false},
        // another type on a display-probe body, and off it
        {100, false, true, true, 0, false, false, -1, false, false, false, true, false},
        {100, false, true, false, 0, false, false, -1, false, false, false, false, false},
        // the MX-9 series is always a normal probe type; the averaging rule holds there too
        {1850, true, true, false, 4, false, true, -1, false, false, false, false, false},
        {801, true, true, false, 4, false, true, -1, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        const auto e = DeviceStatusTexts::ClassifyProbeType(c.type, c.mx9, c.waveform, c.displayProbeBody, c.averaging);
        // Eight expectations follow for each row, and their own messages show only the two values
        // compared. The trace adds the row's inputs to each failure.
        SCOPED_TRACE(testing::Message() << "type " << c.type << " mx9 " << c.mx9 << " waveform " << c.waveform << " dp "
                                        << c.displayProbeBody << " averaging " << c.averaging);
        EXPECT_EQ(e.colorOnlyProbe, c.colorOnly);
        EXPECT_EQ(e.normalProbeTypeConnected, c.normal);
        EXPECT_EQ(e.circuit, c.circuit);
        EXPECT_EQ(e.updateWaveformSettings, c.updateWaveform);
        EXPECT_EQ(e.disableFlickerTab, c.disableFlicker);
        EXPECT_EQ(e.disableWaveformTab, c.disableWaveform);
        EXPECT_EQ(e.bodyOnlyState, c.bodyOnly);
        EXPECT_EQ(e.averagingModeToThree, c.averagingToThree);
    }
}

}  // namespace
