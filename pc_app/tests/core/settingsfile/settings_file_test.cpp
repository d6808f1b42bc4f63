// The settings file "vistrel.xml": first start, round trip of every section,
// the read rules of damaged or unusual files, hostile files in its place
// (cut short, empty, huge, nested without end, a FIFO, a link to a device),
// and writes that fail.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "core/AppConfig.h"
#include "core/FileUtils.h"
#include "core/SettingsFileReader.h"
#include "core2_support.h"

namespace {

using core2::ReadBytes;
using core2::WriteBytes;

// The golden files are compared byte for byte with what Save writes, so a change of indentation,
// element order or number format in the writer shows up as a failure here and needs new golden
// files.
std::string Golden(const char* name) { return ReadBytes(std::string(CORE2_GOLDEN_DIR) + "/" + name); }

// A settings file holding `sections` below the root.
std::string FileWith(const std::string& sections, const char* root = "settings")
{
    // The sections go in unescaped and unchecked, which lets a test pass broken markup on purpose.
    // The root name is used for both the opening and the closing tag, so another root still gives
    // a well-formed file.
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<") + root + ">\n" + sections + "</" + root + ">\n";
}

// Counts matches of `what`, overlapping ones included, because the search resumes one character
// after the last hit: "aa" is found twice in "aaa".
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// AppConfig keeps its records and file path in static state shared by the whole process. The
// fixture therefore points it at a scratch folder before each test and resets it afterwards; tests
// that start over within their body call ResetForTesting themselves.
class SettingsFile : public ::testing::Test {
protected:
    // A failed folder check returns before AppConfig is given a path, and GoogleTest then skips
    // the test body, so no test runs against a path without a scratch folder.
    void SetUp() override
    {
        core2::StartToolkitBase();
        ASSERT_FALSE(m_folder.Path().empty());
        m_path = m_folder / "vistrel.xml";
        AppConfig::ResetForTesting(m_path);
    }
    // An empty path makes AppConfig go back to the per-user location, so a later test cannot
    // inherit the path of a scratch folder that is gone.
    void TearDown() override { AppConfig::ResetForTesting(wxString()); }

    // Puts `bytes` at the file's place and reads it as a fresh start does.
    bool LoadFrom(const std::string& bytes)
    {
        // The reset between writing and loading is what makes this a fresh start: without it a
        // second Load would keep the records already in memory. The result is that of Load, which
        // is true for a file replaced by the defaults and false for a foreign root.
        WriteBytes(m_path, bytes);
        AppConfig::ResetForTesting(m_path);
        return AppConfig::Load();
    }

    std::string FileBytes() const { return ReadBytes(m_path); }

    // Fixes the screen layout, so that positions do not depend on the machine running the tests.
    // The expectations rest on a primary display whose client area is 1920 x 1053 with its top
    // left corner at (0, 27). Being declared first, it is destroyed after the other members.
    core2::ScopedDisplays m_displays{core2::SingleDisplay()};
    core2::ScratchFolder m_folder;
    std::string m_path;
};

// Every record set away from its defaults, within the read rules so that it
// reads back unchanged.
void SetEverySection()
{
    // These values, the golden file roundtrip.xml and ExpectEverySection describe the same state.
    // A change to one of the three has to be made in the other two.
    SettingsWindowConfig s;
    s.SetCalibMode(true);
    s.SetFlickerOutputSensor(MeasurementCircuit_XYZ);
    // The standard chosen here also decides how WaveformFilter_Standard is written further down:
    // under VESA its text is "VESA", and it reads back as the same filter only while the file
    // names that standard.
    s.SetFlickerStandard("VESA");
    s.SetWeightingFactorSetting("USER");
    // Japanese letters test the UTF-8 path, and the characters & < > test escaping on write and
    // unescaping on read. The setting "USER" matters too, since "DEFAULT" read after the path
    // would empty it.
    s.SetWeightingFactorFilepath(wxString::FromUTF8("/home/ユーザー/weights & <more>/wf.csv"));
    s.SetSWDateFormat(CSVDateFormat_DDMMYYYY);
    s.SetSamplingNumber(25);
    AppConfig::SetSettingsWindowConfig(s);

    ColorTabConfig c;
    c.SetColorSpace(DisplayMode_DominantWavelength);
    AppConfig::SetColorTabConfig(c);

    WaveformTabConfig w;
    w.SetSyncModeCondition(true);
    w.SetSamplingNumber(4096);
    w.SetLowPass(500);
    w.SetSensor(WaveformSensor_Z);
    w.SetWeightingFactor(WaveformFilter_Standard);
    AppConfig::SetWaveformTabConfig(w);

    // No sensor is set, because the MX-9A section does not carry one; it would come back as the
    // default Y.
    WaveformTabConfig w9;
    w9.SetSamplingNumber(262144);
    w9.SetSyncModeCondition(true);
    w9.SetLowPass(9999);
    w9.SetWeightingFactor(WaveformFilter_CIE_TN006);
    AppConfig::SetWaveformTabConfig9A(w9);

    VRRTabConfig v;
    v.SetVRRFTrendCalInterval(0.25);
    v.SetWeightingFactor(WaveformFilter_User);
    v.SetMeasureTime(2.5);
    v.SetSamplingFrequency(2747.6);
    AppConfig::SetVRRTabConfig(v);

    // The weighting factor is left at its default, which ExpectEverySection expects to be ICDM.
    VRRTabConfig v7;
    v7.SetVRRFTrendCalInterval(0.1);
    v7.SetMeasureTime(0.5);
    v7.SetSamplingFrequency(3000.0);
    AppConfig::SetVRRTabConfig7(v7);

    GammaWindowConfig g;
    g.SetTarget(2.4);
    g.SetTone(32);
    // 999 stays as it is, whereas 1000 is read as 10, as a case in kReadCases shows.
    g.SetWaitTime(999);
    AppConfig::SetGammaWindowConfig(g);

    AppConfig::SetColorWindowConfig(ColorWindowParent_Main, wxSize(700, 560), wxPoint(100, 200));
    AppConfig::SetColorWindowConfig(ColorWindowParent_Gamma, wxSize(800, 600), wxPoint(1000, 400));
    // Exactly the client area of the test display, so the read that limits a window to that area
    // has nothing to take away.
    AppConfig::SetColorWindowConfig(ColorWindowParent_UserCal, wxSize(1920, 1053), wxPoint(0, 27));
    // Only the position is set; the size stays at the default of 690 x 548. The position lies 50
    // pixels inside the edges: 1920 - 50 = 1870 across, and 27 + 1053 - 50 = 1030 down.
    ColorWindowConfig settings(ColorWindowParent_Settings);
    settings.SetPosition(wxPoint(1870, 1030));  // the farthest right and down a read keeps
    AppConfig::SetColorWindowConfig(settings);
}

// Checks the records against the values of SetEverySection. It uses EXPECT throughout, so one
// wrong value does not hide the others.
void ExpectEverySection()
{
    const SettingsWindowConfig s = AppConfig::GetSettingsWindowConfig();
    EXPECT_TRUE(s.GetCalibMode());
    EXPECT_EQ(s.GetFlickerOutputSensor(), MeasurementCircuit_XYZ);
    EXPECT_EQ(s.GetFlickerStandard(), "VESA");
    EXPECT_EQ(s.GetWeightingFactorSetting(), "USER");
    EXPECT_EQ(s.GetWeightingFactorFilepath(), wxString::FromUTF8("/home/ユーザー/weights & <more>/wf.csv"));
    EXPECT_EQ(s.GetSWDateFormat(), CSVDateFormat_DDMMYYYY);
    EXPECT_EQ(s.GetSamplingNumber(), 25);

    EXPECT_EQ(AppConfig::GetColorTabConfig().GetColorSpace(), DisplayMode_DominantWavelength);

    const WaveformTabConfig w = AppConfig::GetWaveformTabConfig();
    EXPECT_TRUE(w.GetSyncModeCondition());
    EXPECT_EQ(w.GetSamplingNumberValue(), 4096);
    EXPECT_EQ(w.GetLowPassValue(), 500);
    EXPECT_EQ(w.GetSensor(), WaveformSensor_Z);
    EXPECT_EQ(w.GetWeightingFactor(), WaveformFilter_Standard);

    const WaveformTabConfig w9 = AppConfig::GetWaveformTabConfig9A();
    EXPECT_EQ(w9.GetSamplingNumberValue(), 262144);
    EXPECT_TRUE(w9.GetSyncModeCondition());
    EXPECT_EQ(w9.GetLowPassValue(), 9999);
    EXPECT_EQ(w9.GetSensor(), WaveformSensor_Y);  // not in the MX-9A section
    EXPECT_EQ(w9.GetWeightingFactor(), WaveformFilter_CIE_TN006);

    const VRRTabConfig v = AppConfig::GetVRRTabConfig();
    EXPECT_EQ(v.GetVRRFTrendCalInterval(), 0.25);
    EXPECT_EQ(v.GetWeightingFactor(), WaveformFilter_User);
    EXPECT_EQ(v.GetMeasureTime(), 2.5);
    // An exact comparison of doubles. 2747.6 has no exact binary form, so the text in the file
    // must parse to the very same double that was set.
    EXPECT_EQ(v.GetSamplingFrequency(), 2747.6);

    const VRRTabConfig v7 = AppConfig::GetVRRTabConfig7();
    EXPECT_EQ(v7.GetVRRFTrendCalInterval(), 0.1);
    EXPECT_EQ(v7.GetWeightingFactor(), WaveformFilter_ICDM);
    EXPECT_EQ(v7.GetMeasureTime(), 0.5);
    EXPECT_EQ(v7.GetSamplingFrequency(), 3000.0);

    const GammaWindowConfig g = AppConfig::GetGammaWindowConfig();
    EXPECT_EQ(g.GetTarget(), 2.4);
    EXPECT_EQ(g.GetTone(), 32);
    EXPECT_EQ(g.GetWaitTime(), 999);

    // The Settings row names a size that was not set: it is the default, which must survive the
    // round trip as well.
    const struct {
        ColorWindowParentWindowTag tag;
        wxSize size;
        wxPoint pos;
    } windows[] = {{ColorWindowParent_Main, wxSize(700, 560), wxPoint(100, 200)},
                   {ColorWindowParent_Gamma, wxSize(800, 600), wxPoint(1000, 400)},
                   {ColorWindowParent_UserCal, wxSize(1920, 1053), wxPoint(0, 27)},
                   {ColorWindowParent_Settings, wxSize(690, 548), wxPoint(1870, 1030)}};
    for (const auto& expected : windows) {
        wxSize size;
        wxPoint pos;
        AppConfig::GetColorWindowConfig(expected.tag, size, pos);
        EXPECT_EQ(size, expected.size) << expected.tag;
        EXPECT_EQ(pos, expected.pos) << expected.tag;
        // Reads through the other overload, which returns the whole record, and checks that the
        // record found for a tag carries that same tag and not a neighbour's.
        EXPECT_EQ(AppConfig::GetColorWindowConfig(expected.tag).GetParentWindow(), expected.tag);
    }
}

// No file exists at the path yet, so Load has to create it from the defaults and still report
// success.
TEST_F(SettingsFile, FirstStartWritesTheDefaultFile)
{
    EXPECT_TRUE(AppConfig::Load());
    EXPECT_EQ(FileBytes(), Golden("default.xml"));
    // The folder must hold the settings file alone, which also rules out a temporary file left
    // behind by the write.
    EXPECT_EQ(m_folder.List(), std::vector<std::string>{"vistrel.xml"});
    // The main window's colour window is centred on the primary display.
    EXPECT_EQ(AppConfig::GetColorWindowConfig(ColorWindowParent_Main).GetPosition(), wxPoint(615, 279));
}

// Goes from memory to file, back to memory and to file again. The second comparison with the
// golden file catches a value that is read into the right record but would be written differently
// the next time.
TEST_F(SettingsFile, EverySectionRoundTrips)
{
    SetEverySection();
    ASSERT_TRUE(AppConfig::Save());
    EXPECT_EQ(FileBytes(), Golden("roundtrip.xml"));

    // Clears the records; otherwise Load would return without reading and the checks would merely
    // see the values set above.
    AppConfig::ResetForTesting(m_path);
    ASSERT_TRUE(AppConfig::Load());
    ExpectEverySection();
    ASSERT_TRUE(AppConfig::Save());
    EXPECT_EQ(FileBytes(), Golden("roundtrip.xml"));
}

TEST_F(SettingsFile, FirstOccurrenceOfASectionCountsAndTheRestIsDropped)
{
    ASSERT_TRUE(
        LoadFrom(FileWith("<settingsWindowConfig><samplingNumber>20</samplingNumber></settingsWindowConfig>\n"
                          "<settingsWindowConfig><samplingNumber>30</samplingNumber>"
                          "<calibmode>Auto</calibmode></settingsWindowConfig>\n"
                          "<colorWindowConfig parentWindow=\"gammaWindow\"><width>700</width>"
                          "</colorWindowConfig>\n"
                          "<colorWindowConfig parentWindow=\"gammaWindow\"><width>900</width>"
                          "</colorWindowConfig>\n")));
    EXPECT_EQ(AppConfig::GetSettingsWindowConfig().GetSamplingNumber(), 20);
    // calibmode stands in the second section alone, so a true here would mean that the two
    // sections had been merged.
    EXPECT_FALSE(AppConfig::GetSettingsWindowConfig().GetCalibMode());
    EXPECT_EQ(AppConfig::GetColorWindowConfig(ColorWindowParent_Gamma).GetWidth(), 700);

    ASSERT_TRUE(AppConfig::Save());
    const std::string bytes = FileBytes();
    EXPECT_EQ(Count(bytes, "<settingsWindowConfig>"), 1u);
    EXPECT_EQ(Count(bytes, "<colorWindowConfig parentWindow=\"gammaWindow\">"), 1u);
    // The trailing space limits the match to opening tags with an attribute. Four remain, one each
    // for the main, gamma, user calibration and settings windows, although the file read held just
    // two, both for the gamma window.
    EXPECT_EQ(Count(bytes, "<colorWindowConfig "), 4u);
    EXPECT_NE(bytes.find("<samplingNumber>20</samplingNumber>"), std::string::npos);
}

// One file read at start-up, then what the records hold.
struct ReadCase {
    // Describes the rule for whoever reads the table; the test neither prints nor checks it.
    const char* what;
    // Placed below a "settings" root by FileWith before loading.
    std::string sections;
    // Runs after a successful Load and looks at the AppConfig records through EXPECT macros.
    std::function<void()> check;
};

class SettingsFileRead : public SettingsFile, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SettingsFileRead, Rule)
{
    // When Load fails the test ends here, so the check does not run against records that were not
    // read from this file.
    ASSERT_TRUE(LoadFrom(FileWith(GetParam().sections)));
    GetParam().check();
}

// Wraps the body in an element without escaping or checking the name. Cases use this to pass names
// in the wrong letter case.
std::string Section(const char* name, const std::string& body)
{
    return std::string("<") + name + ">" + body + "</" + name + ">\n";
}

// The colour windows share one element name and are told apart by this attribute, so they need a
// helper of their own beside Section.
std::string ColorWindow(const char* parent, const std::string& body)
{
    return std::string("<colorWindowConfig parentWindow=\"") + parent + "\">" + body + "</colorWindowConfig>\n";
}

// Compares position and size after the read rules have been applied, which may differ from the
// numbers in the file.
void ExpectColorWindow(ColorWindowParentWindowTag tag, wxSize size, wxPoint pos)
{
    const ColorWindowConfig config = AppConfig::GetColorWindowConfig(tag);
    EXPECT_EQ(config.GetSize(), size);
    EXPECT_EQ(config.GetPosition(), pos);
}

// Each row gives the rule, the sections and the check. Many rows expect a default, so a value in
// the file has to differ from that default for the row to prove anything: a tone of 4 that still
// reads as 16 shows that the element was ignored.
const ReadCase kReadCases[] = {
    {"settings sampling number outside 0..99 reads as 10",
     Section("settingsWindowConfig", "<samplingNumber>120</samplingNumber>"),
     [] { EXPECT_EQ(AppConfig::GetSettingsWindowConfig().GetSamplingNumber(), 10); }},
    {"settings sampling number that is no number keeps the default",
     Section("settingsWindowConfig", "<samplingNumber>many</samplingNumber>"),
     [] { EXPECT_EQ(AppConfig::GetSettingsWindowConfig().GetSamplingNumber(), 10); }},
    {"waveform sampling number has no range", Section("waveformTabConfig", "<samplingNumber>120</samplingNumber>"),
     [] { EXPECT_EQ(AppConfig::GetWaveformTabConfig().GetSamplingNumberValue(), 120); }},
    {"only the first occurrence of an element counts",
     Section("gammaWindowConfig", "<tone>8</tone><tone>64</tone><waitTime>1000</waitTime><waitTime>5</waitTime>"),
     [] {
         EXPECT_EQ(AppConfig::GetGammaWindowConfig().GetTone(), 8);
         // The first waitTime, 1000, is out of range and reads as 10, yet it still uses up the
         // element: the valid 5 behind it is not consulted. Colour window sizes differ, as there a
         // size that is too small is skipped and a later one may count.
         EXPECT_EQ(AppConfig::GetGammaWindowConfig().GetWaitTime(), 10);
     }},
    {"DEFAULT before the path keeps the path",
     Section("settingsWindowConfig",
             "<weightingFactorSetting>DEFAULT</weightingFactorSetting>"
             "<weightingFactorFilepath>/w.csv</weightingFactorFilepath>"),
     [] { EXPECT_EQ(AppConfig::GetSettingsWindowConfig().GetWeightingFactorFilepath(), "/w.csv"); }},
    {"DEFAULT after the path empties it",
     Section("settingsWindowConfig",
             "<weightingFactorFilepath>/w.csv</weightingFactorFilepath>"
             "<weightingFactorSetting>DEFAULT</weightingFactorSetting>"),
     [] { EXPECT_EQ(AppConfig::GetSettingsWindowConfig().GetWeightingFactorFilepath(), ""); }},
    {"under VESA the JEITA weighting reads as NONE",
     Section("settingsWindowConfig", "<flickerStandard>VESA</flickerStandard>") +
         Section("waveformTabConfig", "<waveformWeightingFactor>JEITA</waveformWeightingFactor>") +
         Section("waveformTabConfig9A", "<waveformWeightingFactor>VESA</waveformWeightingFactor>"),
     [] {
         // "JEITA" is not the weighting of the standard in force, so it falls back to None, while
         // "VESA" in the other section matches and becomes the standard's filter.
         EXPECT_EQ(AppConfig::GetWaveformTabConfig().GetWeightingFactor(), WaveformFilter_None);
         EXPECT_EQ(AppConfig::GetWaveformTabConfig9A().GetWeightingFactor(), WaveformFilter_Standard);
     }},
    {"a VESA flicker standard in any section sets the flag",
     Section("waveformTabConfig",
             "<flickerStandard>VESA</flickerStandard><waveformWeightingFactor>VESA</waveformWeightingFactor>"),
     [] {
         EXPECT_EQ(AppConfig::GetWaveformTabConfig().GetWeightingFactor(), WaveformFilter_Standard);
         // The flag that steers how weighting texts are read is separate from the settings record:
         // a flickerStandard inside the waveform section switches the flag, but the record keeps
         // its default of JEITA.
         EXPECT_EQ(AppConfig::GetSettingsWindowConfig().GetFlickerStandard(), "JEITA");
     }},
    {"VRR weighting texts are compared with letter case",
     Section("VRRTabConfig", "<VRRWeightingFactor>user</VRRWeightingFactor>") +
         Section("VRRTabConfig7", "<VRRWeightingFactor>User</VRRWeightingFactor>"),
     [] {
         // "user" matches no known text and leaves the default ICDM, whereas "User" in the other
         // section is recognised.
         EXPECT_EQ(AppConfig::GetVRRTabConfig().GetWeightingFactor(), WaveformFilter_ICDM);
         EXPECT_EQ(AppConfig::GetVRRTabConfig7().GetWeightingFactor(), WaveformFilter_User);
     }},
    {"a section name in other letter case is ignored",
     Section("SettingsWindowConfig", "<samplingNumber>20</samplingNumber>") +
         Section("gammawindowconfig", "<tone>4</tone>"),
     [] {
         EXPECT_EQ(AppConfig::GetSettingsWindowConfig().GetSamplingNumber(), 10);
         EXPECT_EQ(AppConfig::GetGammaWindowConfig().GetTone(), 16);
     }},
    {"an element name in other letter case is ignored",
     Section("settingsWindowConfig", "<CalibMode>Auto</CalibMode><SamplingNumber>20</SamplingNumber>"),
     [] {
         EXPECT_FALSE(AppConfig::GetSettingsWindowConfig().GetCalibMode());
         EXPECT_EQ(AppConfig::GetSettingsWindowConfig().GetSamplingNumber(), 10);
     }},
    {"the MX-9A waveform section has no sensor",
     Section("waveformTabConfig9A", "<sensor>Z</sensor>") + Section("waveformTabConfig", "<sensor>Z</sensor>"),
     [] {
         // Both sections hold the same element with the same value, so the difference in the
         // results comes from the section alone.
         EXPECT_EQ(AppConfig::GetWaveformTabConfig9A().GetSensor(), WaveformSensor_Y);
         EXPECT_EQ(AppConfig::GetWaveformTabConfig().GetSensor(), WaveformSensor_Z);
     }},
    {"missing elements and sections keep their defaults",
     Section("VRRTabConfig", "<measureTime>3.5</measureTime>") + Section("colorTabConfig", ""),
     [] {
         // Only measureTime is given; the other two values of the same record must stay at their
         // defaults and not turn into zero.
         const VRRTabConfig v = AppConfig::GetVRRTabConfig();
         EXPECT_EQ(v.GetMeasureTime(), 3.5);
         EXPECT_EQ(v.GetSamplingFrequency(), 4000.0);
         EXPECT_EQ(v.GetVRRFTrendCalInterval(), 0.15);
         // The colour section is present but empty, which has to give the same result as a section
         // that is absent.
         EXPECT_EQ(AppConfig::GetColorTabConfig().GetColorSpace(), DisplayMode_LvXY);
         EXPECT_EQ(AppConfig::GetWaveformTabConfig().GetLowPassValue(), 200);
     }},
    {"a colour window narrower or lower than 690 x 548 keeps 690 x 548",
     ColorWindow("gammaWindow",
                 "<width>600</width><height>500</height><xPosition>10</xPosition>"
                 "<yPosition>40</yPosition>"),
     [] { ExpectColorWindow(ColorWindowParent_Gamma, wxSize(690, 548), wxPoint(10, 40)); }},
    {"a size too small is skipped and a later one may still count",
     ColorWindow("gammaWindow",
                 "<width>600</width><width>800</width><width>900</width>"
                 "<height>700</height><height>800</height>"),
     [] { ExpectColorWindow(ColorWindowParent_Gamma, wxSize(800, 700), wxPoint(0, 0)); }},
    {"a colour window larger than the client area gets the area's size",
     ColorWindow("userCalWindow",
                 "<width>4000</width><height>4000</height><xPosition>0</xPosition>"
                 "<yPosition>27</yPosition>"),
     [] { ExpectColorWindow(ColorWindowParent_UserCal, wxSize(1920, 1053), wxPoint(0, 27)); }},
    {"a colour window on no display keeps its position and size",
     ColorWindow("settingsWindow", "<width>4000</width><xPosition>5000</xPosition><yPosition>-3000</yPosition>"),
     [] { ExpectColorWindow(ColorWindowParent_Settings, wxSize(4000, 548), wxPoint(5000, -3000)); }},
    {"without coordinates a colour window stands at (0, 0)", ColorWindow("gammaWindow", "<width>700</width>"),
     [] { ExpectColorWindow(ColorWindowParent_Gamma, wxSize(700, 548), wxPoint(0, 0)); }},
    {"given coordinates are kept 50 pixels inside the right and bottom edges",
     ColorWindow("gammaWindow", "<xPosition>1900</xPosition><yPosition>1050</yPosition>"),
     [] { ExpectColorWindow(ColorWindowParent_Gamma, wxSize(690, 548), wxPoint(1870, 1030)); }},
    {"a coordinate above the client area moves onto it",
     ColorWindow("gammaWindow", "<xPosition>100</xPosition><yPosition>10</yPosition>"),
     [] { ExpectColorWindow(ColorWindowParent_Gamma, wxSize(690, 548), wxPoint(100, 27)); }},
    {"only a given coordinate is moved", ColorWindow("gammaWindow", "<yPosition>10</yPosition>"),
     [] { ExpectColorWindow(ColorWindowParent_Gamma, wxSize(690, 548), wxPoint(0, 27)); }},
    {"a parent in other letter case is ignored",
     ColorWindow("MainWindow", "<width>800</width>") + ColorWindow("GammaWindow", "<width>800</width>"),
     [] {
         // Centring gives (1920 - 690) / 2 = 615 across and 27 + (1053 - 548) / 2 = 27 + 252 = 279
         // down, the half pixel being dropped.
         ExpectColorWindow(ColorWindowParent_Main, wxSize(690, 548), wxPoint(615, 279));
         // Since no section for the gamma window was accepted, it keeps its untouched default at
         // (0, 27). A section that is accepted but has no coordinates gives (0, 0) instead, so the
         // two positions tell the cases apart.
         ExpectColorWindow(ColorWindowParent_Gamma, wxSize(690, 548), wxPoint(0, 27));
     }},
    {"a colour window without parentWindow is ignored",
     "<colorWindowConfig><width>800</width></colorWindowConfig>\n" + ColorWindow("gammaWindow", "<width>900</width>"),
     [] { ExpectColorWindow(ColorWindowParent_Gamma, wxSize(900, 548), wxPoint(0, 0)); }},
    {"the main colour window defaults to the centre of the primary display", Section("colorTabConfig", ""),
     [] { ExpectColorWindow(ColorWindowParent_Main, wxSize(690, 548), wxPoint(615, 279)); }},
    {"white space, comments and unknown names are passed over",
     "  <!-- kept by hand -->\n\t<unknownSection><tone>1</tone></unknownSection>\n"
     "  <gammaWindowConfig>\n    <tone> 12</tone>\n    <colour>red</colour>\n    <target>1.9</target>\n"
     "  </gammaWindowConfig>\n",
     [] {
         // The file holds " 12": white space in front of a number is accepted, while the case
         // after this one shows that white space behind it is not.
         EXPECT_EQ(AppConfig::GetGammaWindowConfig().GetTone(), 12);
         EXPECT_EQ(AppConfig::GetGammaWindowConfig().GetTarget(), 1.9);
     }},
    {"a text with trailing white space is no number", Section("gammaWindowConfig", "<tone>12 </tone>"),
     [] { EXPECT_EQ(AppConfig::GetGammaWindowConfig().GetTone(), 16); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, SettingsFileRead, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) {
                             // Test names come from the position in the table, so a row inserted
                             // in the middle renames the tests after it. Adding rows at the end
                             // keeps existing names and filters valid.
                             return "case" + std::to_string(info.index);
                         });

// The text written for the standard's own filter is chosen at the time of saving, from the flicker
// standard then in memory, and not remembered from the file that was read.
TEST_F(SettingsFile, TheStandardsOwnWeightingIsWrittenUnderTheStandardInMemory)
{
    // Read under VESA: "JEITA" means NONE and is written back as "NONE".
    ASSERT_TRUE(
        LoadFrom(FileWith(Section("settingsWindowConfig", "<flickerStandard>VESA</flickerStandard>") +
                          Section("waveformTabConfig", "<waveformWeightingFactor>JEITA</waveformWeightingFactor>") +
                          Section("waveformTabConfig9A", "<waveformWeightingFactor>VESA</waveformWeightingFactor>"))));
    ASSERT_TRUE(AppConfig::Save());
    std::string bytes = FileBytes();
    // The line before the weighting ties the match to its section: a sensor comes right before it
    // in waveformTabConfig, while in the MX-9A section, which has no sensor, it is the low pass
    // value.
    EXPECT_NE(bytes.find("<sensor>Y</sensor>\n        <waveformWeightingFactor>NONE</waveformWeightingFactor>"),
              std::string::npos);
    EXPECT_NE(bytes.find("<lowPassValue>200</lowPassValue>\n        "
                         "<waveformWeightingFactor>VESA</waveformWeightingFactor>"),
              std::string::npos);

    // The flicker standard changed to JEITA in memory: the weighting is now
    // written as "JEITA".
    SettingsWindowConfig s = AppConfig::GetSettingsWindowConfig();
    s.SetFlickerStandard("JEITA");
    AppConfig::SetSettingsWindowConfig(s);
    ASSERT_TRUE(AppConfig::Save());
    bytes = FileBytes();
    // The one match is the MX-9A section, whose filter is the standard's own. The other waveform
    // section was read as None and stays "NONE", since changing the standard does not bring the
    // lost text back.
    EXPECT_EQ(Count(bytes, "<waveformWeightingFactor>JEITA</waveformWeightingFactor>"), 1u);
    // No trace of VESA may remain, neither as the flicker standard nor as a weighting.
    EXPECT_EQ(Count(bytes, "VESA"), 0u);
}

TEST_F(SettingsFile, NegativeCoordinatesOnADisplayLeftOfThePrimary)
{
    // In place of the fixture's layout until the fixture ends.
    const std::vector<DisplayInfo> twoDisplays = {
        core2::MakeDisplay(wxRect(-1280, 0, 1280, 1024), wxRect(-1280, 0, 1280, 1024), false),
        core2::MakeDisplay(wxRect(0, 0, 1920, 1080), wxRect(0, 27, 1920, 1053), true)};
    // The layout has to be in place before the load, because positions and sizes are fitted to the
    // displays while the file is read. Only the primary display loses 27 rows at its top, which is
    // why y = 10 can stay unchanged on the left one.
    DisplayUtils::SetDisplaysForTesting(&twoDisplays);
    // The left display covers x from -1280 up to 0. The gamma window at -20 is on it, so its width
    // of 1500 is cut to 1280. The user calibration window at -1300 starts 20 pixels left of that
    // display and is not fitted to any.
    ASSERT_TRUE(LoadFrom(FileWith(ColorWindow("gammaWindow",
                                              "<xPosition>-20</xPosition><yPosition>10</yPosition>"
                                              "<width>1500</width>") +
                                  ColorWindow("userCalWindow",
                                              "<xPosition>-1300</xPosition>"
                                              "<yPosition>10</yPosition>"))));
    // On the left display a negative x may come within 50 pixels past its
    // right edge; the width is limited to that display's.
    ExpectColorWindow(ColorWindowParent_Gamma, wxSize(1280, 548), wxPoint(-20, 10));
    // Left of every display: on none, kept as given.
    ExpectColorWindow(ColorWindowParent_UserCal, wxSize(690, 548), wxPoint(-1300, 10));
    // The main window is centred on the primary display.
    ExpectColorWindow(ColorWindowParent_Main, wxSize(690, 548), wxPoint(615, 279));
}

TEST_F(SettingsFile, AFileThatIsNotXmlIsReplacedByTheDefaults)
{
    // Three kinds of damage: text without markup, no bytes at all, and a section still open when
    // the root closes. In the third the tone of 12 is not kept, because its section never ends, so
    // nothing can be salvaged.
    for (const std::string& bytes : {std::string("vistrel settings {calibmode=Auto}\n"), std::string(),
                                     FileWith("<gammaWindowConfig><tone>12</tone>")}) {
        EXPECT_TRUE(LoadFrom(bytes)) << bytes;
        EXPECT_EQ(FileBytes(), Golden("default.xml")) << bytes;
        EXPECT_EQ(AppConfig::GetGammaWindowConfig().GetTone(), 16);
    }
}

// The file is well-formed and differs only in the capital S of its root, so it may belong to
// something else. Unlike a broken file, it makes Load return false and is not replaced at
// start-up.
TEST_F(SettingsFile, ARootOtherThanSettingsIsLeftAloneUntilTheExit)
{
    const std::string foreign =
        FileWith("<settingsWindowConfig><samplingNumber>20</samplingNumber></settingsWindowConfig>\n", "Settings");
    EXPECT_FALSE(LoadFrom(foreign));
    EXPECT_EQ(FileBytes(), foreign);
    EXPECT_EQ(AppConfig::GetSettingsWindowConfig().GetSamplingNumber(), 10);
    // Not parsed: the main colour window keeps its top-left default.
    ExpectColorWindow(ColorWindowParent_Main, wxSize(690, 548), wxPoint(0, 27));

    // The exit writes a complete file in its place.
    ASSERT_TRUE(AppConfig::Save());
    // The expected file is the default one except for the main colour window. Its centred position
    // is set only when a file is parsed, which did not happen here, so the exit writes (0, 27).
    std::string expected = Golden("default.xml");
    const std::string centred = "<xPosition>615</xPosition>\n        <yPosition>279</yPosition>";
    // Guards the replacement below: std::string::replace throws when it is handed npos as a
    // position, which would hide the real reason for the failure.
    ASSERT_NE(expected.find(centred), std::string::npos);
    expected.replace(expected.find(centred), centred.size(),
                     "<xPosition>0</xPosition>\n        <yPosition>27</yPosition>");
    EXPECT_EQ(FileBytes(), expected);
}

TEST_F(SettingsFile, TheFileIsReadOncePerProcess)
{
    ASSERT_TRUE(LoadFrom(FileWith(Section("gammaWindowConfig", "<tone>12</tone>"))));
    // Writes the file directly and not through LoadFrom, which would reset AppConfig and so allow
    // a second read.
    WriteBytes(m_path, FileWith(Section("gammaWindowConfig", "<tone>99</tone>")));
    EXPECT_TRUE(AppConfig::Load());
    EXPECT_EQ(AppConfig::GetGammaWindowConfig().GetTone(), 12);
}

TEST_F(SettingsFile, TheUsersOtherFilesAreNeverTouched)
{
    WriteBytes(m_folder / "notes.txt", "mine\n");
    // A name that a backup scheme might well pick for itself; neither the load of a broken file
    // nor the save may overwrite it.
    WriteBytes(m_folder / "vistrel.xml.bak", "<settings/>\n");
    WriteBytes(m_path, "broken <");
    ASSERT_TRUE(AppConfig::Load());
    SetEverySection();
    ASSERT_TRUE(AppConfig::Save());
    EXPECT_EQ(ReadBytes(m_folder / "notes.txt"), "mine\n");
    EXPECT_EQ(ReadBytes(m_folder / "vistrel.xml.bak"), "<settings/>\n");
    // The broken file itself is kept aside for the user.
    EXPECT_EQ(ReadBytes(m_folder / "vistrel.xml.unreadable"), "broken <");
    // The complete list shows that the kept copy is the only file added, and that no temporary
    // file stays behind after a load and a save.
    EXPECT_EQ(m_folder.List(),
              (std::vector<std::string>{"notes.txt", "vistrel.xml", "vistrel.xml.bak", "vistrel.xml.unreadable"}));
}

// A folder under the kept copy's name: the copy goes to the first free
// name, which the box names; the folder and an older copy stay as they were.
TEST_F(SettingsFile, AFolderInTheKeptCopysPlaceSendsItToAFreeName)
{
    // A file cannot be renamed onto a directory, so the usual name for the copy is blocked. With
    // ".1" taken by an older copy as well, the first free name is ".2".
    const std::string folder = m_folder / "vistrel.xml.unreadable";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    WriteBytes(folder + "/mine.txt", "mine\n");
    WriteBytes(m_folder / "vistrel.xml.unreadable.1", "older <");
    WriteBytes(m_path, "broken <");
    ASSERT_TRUE(AppConfig::Load());

    const std::string kept = m_folder / "vistrel.xml.unreadable.2";
    EXPECT_EQ(AppConfig::UnreadableFile(), wxString::FromUTF8(kept));
    EXPECT_EQ(ReadBytes(kept), "broken <");
    // The path must stand on a line of its own in the notice, hence the line breaks on both sides
    // of the search text.
    EXPECT_NE(AppConfig::UnreadableNotice().Find("\n" + wxString::FromUTF8(kept) + "\n"), wxNOT_FOUND)
        << AppConfig::UnreadableNotice();
    EXPECT_EQ(ReadBytes(folder + "/mine.txt"), "mine\n");
    EXPECT_EQ(ReadBytes(m_folder / "vistrel.xml.unreadable.1"), "older <");
    EXPECT_NE(FileBytes().find("</settings>"), std::string::npos);
    EXPECT_EQ(m_folder.List(), (std::vector<std::string>{"vistrel.xml", "vistrel.xml.unreadable",
                                                         "vistrel.xml.unreadable.1", "vistrel.xml.unreadable.2"}));

    // The next broken start keeps its copy too.
    WriteBytes(m_path, "broken again <");
    // Starts over as a new process would, so that the second broken file is read at all. By now
    // the plain name, ".1" and ".2" are taken, which leaves ".3".
    AppConfig::ResetForTesting(m_path);
    ASSERT_TRUE(AppConfig::Load());
    EXPECT_EQ(AppConfig::UnreadableFile(), wxString::FromUTF8(m_folder / "vistrel.xml.unreadable.3"));
    EXPECT_EQ(ReadBytes(m_folder / "vistrel.xml.unreadable.3"), "broken again <");
    EXPECT_EQ(ReadBytes(kept), "broken <");
}

// A write that puts a new file in place of the old one would give it fresh permissions, so the old
// mode has to be carried over. 0600 is a telling value, as a usual umask gives new files 0644.
TEST_F(SettingsFile, AWriteKeepsThePermissionsOfTheOldFile)
{
    WriteBytes(m_path, Golden("default.xml"));
    ASSERT_EQ(::chmod(m_path.c_str(), 0600), 0);
    ASSERT_TRUE(AppConfig::Load());
    ASSERT_TRUE(AppConfig::Save());
    struct stat st {};
    ASSERT_EQ(::stat(m_path.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions along with the set-id and sticky
    // bits.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// Replaces the old file with the golden round trip and reads it, so that a
// later write has something to lose.
class FailedWrite : public SettingsFile {
protected:
    void SetUp() override
    {
        // Must come first, as it sets m_path and resets AppConfig, both of which LoadFrom relies
        // on.
        SettingsFile::SetUp();
        m_old = Golden("roundtrip.xml");
        ASSERT_TRUE(LoadFrom(m_old));
        GammaWindowConfig g;
        g.SetTone(3);
        AppConfig::SetGammaWindowConfig(g);
    }
    // The exact bytes on disk before the write that is made to fail.
    std::string m_old;
};

TEST_F(FailedWrite, FullDiskHalfWayLeavesTheOldFileIntact)
{
    // A file-size limit below the file's size makes the write stop half way,
    // as a full disk does (root is bound by it too).
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Makes sure that the limit of 1000 bytes set below really falls inside a file of this size;
    // with a smaller file the write would succeed and prove nothing.
    ASSERT_GT(m_old.size(), 1000u);
    struct sigaction ignore {
    }, previous{};
    // Going past the file-size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write returns an error instead, which is what Save has to handle.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &previous), 0);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, since a process without privileges
    // could not raise it again afterwards.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, because the limit applies to the whole process,
    // including files the test framework may write. The old limit and signal handling come back
    // before the checks.
    const bool saved_ok = AppConfig::Save();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
    ::sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(FileBytes(), m_old);
    // The half-written data must not stay in the folder either.
    EXPECT_EQ(m_folder.List(), std::vector<std::string>{"vistrel.xml"});
    // Room again: the next write goes through.
    EXPECT_TRUE(AppConfig::Save());
    // The records in memory outlive the failed save, so a retry writes the changed tone.
    EXPECT_NE(FileBytes().find("<tone>3</tone>"), std::string::npos);
}

// A file cannot take the place of a directory, so the save has to fail. The file inside would
// reveal an attempt to clear the directory away first.
TEST_F(FailedWrite, ADirectoryInTheFilesPlaceStaysAsItIs)
{
    ASSERT_EQ(::unlink(m_path.c_str()), 0);
    ASSERT_EQ(::mkdir(m_path.c_str(), 0755), 0);
    WriteBytes(m_path + "/inside.txt", "kept");
    EXPECT_FALSE(AppConfig::Save());
    EXPECT_EQ(ReadBytes(m_path + "/inside.txt"), "kept");
    EXPECT_EQ(m_folder.List(), std::vector<std::string>{"vistrel.xml"});
}

TEST_F(FailedWrite, AMissingFolderCreatesNothing)
{
    // The folder "gone" does not exist, and Save must neither succeed nor create it. The old file
    // at m_path is no longer the target and has to stay as it was.
    const std::string elsewhere = m_folder / "gone/vistrel.xml";
    AppConfig::ResetForTesting(elsewhere);
    EXPECT_FALSE(AppConfig::Save());
    EXPECT_EQ(m_folder.List(), std::vector<std::string>{"vistrel.xml"});
    EXPECT_EQ(FileBytes(), m_old);
}

TEST_F(FailedWrite, AReadOnlyFolderLeavesTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind root";
    // Without write permission on the folder no file can be created or renamed in it, though the
    // settings file itself may still be writable. A failing save thus shows that the write needs
    // the folder and does not fall back to overwriting the file in place.
    ASSERT_EQ(::chmod(m_folder.Path().c_str(), 0555), 0);
    // Kept in a variable so that the permissions are restored before any check, whatever the
    // outcome.
    const bool saved_ok = AppConfig::Save();
    ::chmod(m_folder.Path().c_str(), 0755);
    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(FileBytes(), m_old);
}

// Runs AppConfig without a path of its own, so that it works out the location from the
// environment. XDG_DATA_HOME is moved into the scratch folder to keep the real user's data out of
// the test.
TEST_F(SettingsFile, TheFileLivesInThePerUserDataFolder)
{
    const std::string home = m_folder / "data";
    ASSERT_EQ(::mkdir(home.c_str(), 0700), 0);
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because a later setenv may invalidate the text behind the pointer. Afterwards the
    // pointer only tells whether the variable was set at all, so that an unset variable is unset
    // again and not left empty.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    // The folder is held in this static variable once found. It is cleared here so that the new
    // environment counts, and again at the end so that later tests do not use the scratch folder.
    Chroma::FileUtils::appDataDirectory.clear();
    AppConfig::ResetForTesting(wxString());

    EXPECT_EQ(AppConfig::GetFilePath(), wxString::FromUTF8((home + "/ZAVRIK/Vistrel/vistrel.xml").c_str()));
    EXPECT_TRUE(AppConfig::Load());
    // Only the folder "data" was made by the test, so the two levels below it have to be created
    // on the way to the first write.
    EXPECT_EQ(ReadBytes(home + "/ZAVRIK/Vistrel/vistrel.xml"), Golden("default.xml"));

    Chroma::FileUtils::appDataDirectory.clear();
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

// Tests the node helpers directly, with neither a file nor the fixture, so it starts the toolkit
// itself.
TEST(XMLParserUtility, NodeHelpers)
{
    core2::StartToolkitBase();
    XMLParserUtility::AddElementNodeWithChildContentNode(nullptr, "a", "1");  // nothing, no crash
    XMLParserUtility::SetContentChild(nullptr, "a", "1");

    std::unique_ptr<wxXmlNode> section(XMLParserUtility::CreateElementNode("section"));
    // The helper adds at the front: "second" goes in first and ends up behind "first". Code that
    // builds a section this way has to add its elements in reverse order.
    XMLParserUtility::AddElementNodeWithChildContentNode(section.get(), "second", "2");
    XMLParserUtility::AddElementNodeWithChildContentNode(section.get(), "first", "1");
    const wxXmlNode* first = section->GetChildren();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "first");
    EXPECT_EQ(first->GetNodeContent(), "1");
    ASSERT_NE(first->GetNext(), nullptr);
    EXPECT_EQ(first->GetNext()->GetName(), "second");

    // A plain pointer, because AddChild hands the node to the section, whose destructor deletes
    // its children.
    wxXmlNode* empty = XMLParserUtility::CreateElementNode("empty");
    section->AddChild(empty);
    // The node has no content child yet, so this call creates one. The second call must replace
    // that text and not add another node, which the check for a missing sibling confirms.
    XMLParserUtility::SetContentChild(empty, "empty", "filled");
    EXPECT_EQ(empty->GetNodeContent(), "filled");
    XMLParserUtility::SetContentChild(empty, "empty", "again");
    EXPECT_EQ(empty->GetNodeContent(), "again");
    EXPECT_EQ(empty->GetChildren()->GetNext(), nullptr);

    EXPECT_EQ(XMLParserUtility::GetColorWindowParentWindow("userCalWindow"), ColorWindowParent_UserCal);
    // The comparison respects letter case, and an unknown name gives None, not an error.
    EXPECT_EQ(XMLParserUtility::GetColorWindowParentWindow("usercalwindow"), ColorWindowParent_None);
}

// The root element is left open on purpose: each user either closes it or cuts the file short.
const char kHead[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<settings>\n";

// Two sections away from their defaults, then whatever follows.
std::string GoodSectionsThen(const std::string& rest)
{
    // A tone of 12 and a sampling number of 20 differ from the defaults 16 and 10, so a test can
    // see whether these sections were read. The root stays open unless `rest` closes it.
    return std::string(kHead) + "<gammaWindowConfig><tone>12</tone></gammaWindowConfig>\n" +
           "<settingsWindowConfig><samplingNumber>20</samplingNumber></settingsWindowConfig>\n" + rest;
}

// Runs Load on a thread; false when it does not return within the deadline
// (the thread is then left behind: the test has failed anyway).
bool LoadWithin(std::chrono::seconds deadline)
{
    // Shared with the thread, which may outlive this function after a timeout and must not touch a
    // promise that is gone. The future from std::async would not do, as its destructor waits for
    // the task and would hang along with it.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([done] {
        AppConfig::Load();
        done->set_value();
    }).detach();
    return finished.wait_for(deadline) == std::future_status::ready;
}

struct HostileCase {
    const char* what;
    // Creates whatever should stand at the settings path, be it a regular file, a FIFO or a link.
    std::function<void(const std::string& path)> plant;
    bool keepsGoodSections;  // the two good sections in front are read
    bool keptAsRegularCopy;  // the bytes planted are found in the kept copy
};

// Builds nested elements in a loop, without recursion: Deep(2) gives "<a><a></a></a>". A level
// takes three bytes to open and four to close, so a million levels come to 7,000,000 bytes.
std::string Deep(size_t levels)
{
    std::string open, close;
    open.reserve(levels * 3);
    close.reserve(levels * 4);
    for (size_t i = 0; i < levels; ++i) {
        open += "<a>";
        close += "</a>";
    }
    return open + close;
}

const HostileCase kHostile[] = {
    {"zero bytes", [](const std::string& p) { WriteBytes(p, ""); }, false, true},
    {"cut inside the third section",
     [](const std::string& p) { WriteBytes(p, GoodSectionsThen("<colorTabConfig><colorSpaceMode>X,Y")); }, true, true},
    {"cut two bytes before the end",
     [](const std::string& p) {
         // Removes the line end and the last ">", so only the closing tag of the root is
         // incomplete and both sections in front are whole.
         WriteBytes(p, GoodSectionsThen("</settings>\n").substr(0, GoodSectionsThen("</settings>\n").size() - 2));
     },
     true, true},
    {"larger than the reader takes",
     [](const std::string& p) {
         // The value alone has as many bytes as a whole file may have, so the file is over the
         // bound. It is then not read at all, and even the good sections in front are lost.
         WriteBytes(p, GoodSectionsThen("<colorTabConfig><colorSpaceMode>" +
                                        std::string(SettingsFileReader::kMaxFileBytes, 'x') +
                                        "</colorSpaceMode></colorTabConfig></settings>\n"));
     },
     false, true},
    {"a value in more pieces than a text may have",
     [](const std::string& p) {
         // One line end more than the bound allows. Only this text is refused; the sections in
         // front of it are still read.
         std::string lines(SettingsFileReader::kMaxTextBreaks + 1, '\n');
         WriteBytes(p, GoodSectionsThen("<colorTabConfig><colorSpaceMode>" + lines +
                                        "</colorSpaceMode></colorTabConfig></settings>\n"));
     },
     true, true},
    {"a value larger than a text run may be",
     [](const std::string& p) {
         WriteBytes(p, GoodSectionsThen("<settingsWindowConfig><weightingFactorFilepath>" +
                                        std::string(SettingsFileReader::kMaxTextBytes + 1, 'x') +
                                        "</weightingFactorFilepath></settingsWindowConfig></settings>\n"));
     },
     true, true},
    {"nested a million levels deep",
     [](const std::string& p) {
         // Cut to the largest size the reader takes, so that the file is not turned away for its
         // size and the nesting itself is put to the test.
         WriteBytes(p, GoodSectionsThen("<deep>" + Deep(1000000) + "</deep></settings>\n")
                           .substr(0, SettingsFileReader::kMaxFileBytes));
     },
     true, true},
    {"nested past the depth bound",
     [](const std::string& p) {
         // A complete, well-formed file. With the root and <deep> around it, the innermost element
         // lies two levels below kMaxDepth.
         WriteBytes(p, GoodSectionsThen("<deep>" + Deep(SettingsFileReader::kMaxDepth) + "</deep></settings>\n"));
     },
     true, true},
    {"a document type with entities of its own",
     [](const std::string& p) {
         // Entity b stands for ten times a, thus 100 characters. A file that declares a document
         // type is not salvaged, and its tone stays at the default.
         WriteBytes(p,
                    "<?xml version=\"1.0\"?>\n<!DOCTYPE settings [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
                    "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>\n<settings><gammaWindowConfig><tone>&b;</tone>"
                    "</gammaWindowConfig></settings>\n");
     },
     false, true},
    {"an undefined entity in one section",
     [](const std::string& p) {
         // The entity is not defined anywhere, which makes the whole document ill-formed for a
         // parser, yet the two sections in front must survive.
         WriteBytes(p, GoodSectionsThen("<colorTabConfig><colorSpaceMode>&nope;</colorSpaceMode></colorTabConfig>\n"
                                        "<VRRTabConfig><measureTime>2.5</measureTime></VRRTabConfig></settings>\n"));
     },
     true, true},
    {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false, false},
    {"a link to /dev/zero", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); }, false,
     false},
};

class HostileSettingsFile : public SettingsFile, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileSettingsFile, StartsWithinADeadlineAndKeepsWhatCanBeRead)
{
    const HostileCase& c = GetParam();
    c.plant(m_path);
    std::string planted;
    struct stat info {};
    // Only regular files are read back here: opening a FIFO would block until a writer came, and
    // /dev/zero has no end.
    if (c.keptAsRegularCopy)
        planted = ReadBytes(m_path);
    ASSERT_TRUE(LoadWithin(std::chrono::seconds(60))) << c.what << ": the start did not return";

    // The unreadable file is kept aside as it was, and named for the box.
    const std::string kept = m_path + ".unreadable";
    EXPECT_EQ(AppConfig::UnreadableFile(), wxString::FromUTF8(kept)) << c.what;
    // lstat looks at the entry itself; stat would follow a kept link to its device.
    ASSERT_EQ(::lstat(kept.c_str(), &info), 0) << c.what;
    // Compares inside EXPECT_TRUE, because EXPECT_EQ would print both texts on failure, and some
    // of them are megabytes long.
    if (c.keptAsRegularCopy)
        EXPECT_TRUE(ReadBytes(kept) == planted) << c.what;

    // A complete new file in its place, with the sections that could be read.
    ASSERT_EQ(::lstat(m_path.c_str(), &info), 0) << c.what;
    // The new file must replace the link or FIFO, not be written through it.
    EXPECT_TRUE(S_ISREG(info.st_mode)) << c.what;
    const std::string written = ReadBytes(m_path);
    EXPECT_NE(written.find("</settings>"), std::string::npos) << c.what;
    // The good sections carry 12 and 20. Where nothing could be salvaged, the defaults 16 and 10
    // are expected, both in memory and in the new file.
    const int tone = c.keepsGoodSections ? 12 : 16;
    const int sampling = c.keepsGoodSections ? 20 : 10;
    EXPECT_EQ(AppConfig::GetGammaWindowConfig().GetTone(), tone) << c.what;
    EXPECT_EQ(AppConfig::GetSettingsWindowConfig().GetSamplingNumber(), sampling) << c.what;
    EXPECT_NE(written.find("<tone>" + std::to_string(tone) + "</tone>"), std::string::npos) << c.what;

    // The next start reads the new file whole and says nothing.
    AppConfig::ResetForTesting(m_path);
    ASSERT_TRUE(AppConfig::Load());
    // An empty name means that nothing was set aside, so the file written after the salvage is
    // itself complete and readable.
    EXPECT_TRUE(AppConfig::UnreadableFile().empty()) << c.what;
    EXPECT_EQ(AppConfig::GetGammaWindowConfig().GetTone(), tone) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostileSettingsFile, ::testing::ValuesIn(kHostile),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

// The whole written file cut at several places: every section that ends
// before the cut reads back as it was written, the others take defaults.
TEST_F(SettingsFile, ATruncatedFileKeepsEverySectionBeforeTheCut)
{
    const std::string whole = Golden("roundtrip.xml");
    const std::string defaults = Golden("default.xml");
    // The colour windows are left out because their opening tag has an attribute, which the search
    // for "<name>" below would not match.
    const char* sections[] = {"settingsWindowConfig", "colorTabConfig", "waveformTabConfig9A", "VRRTabConfig7",
                              "gammaWindowConfig"};
    // The cuts run from just before the end to byte 30, where no section can have ended yet and
    // defaults are expected throughout. The cast gives the list a single element type.
    for (const size_t cut : {whole.size() - 2, whole.size() / 2, whole.size() / 5, size_t(30)}) {
        WriteBytes(m_path, whole.substr(0, cut));
        AppConfig::ResetForTesting(m_path);
        ASSERT_TRUE(LoadWithin(std::chrono::seconds(20))) << cut;
        // Each pass expects its own bytes under the same name, so a regular file kept from the
        // pass before gives way to the new copy; only a folder in that place sends the copy
        // elsewhere.
        EXPECT_EQ(ReadBytes(m_path + ".unreadable"), whole.substr(0, cut));
        const std::string written = ReadBytes(m_path);
        for (const char* name : sections) {
            const std::string open = std::string("<") + name + ">";
            const std::string close = std::string("</") + name + ">";
            const size_t begin = whole.find(open);
            const size_t end = whole.find(close, begin) + close.size();
            ASSERT_NE(begin, std::string::npos);
            // A section ending exactly at the cut is complete and counts as kept. One that the cut
            // goes through must come back with all its defaults, not with a mixture of both.
            const std::string& source = end <= cut ? whole : defaults;
            const size_t from = source.find(open);
            const std::string expected = source.substr(from, source.find(close, from) + close.size() - from);
            EXPECT_NE(written.find(expected), std::string::npos) << name << " cut at " << cut;
        }
    }
}

// The largest file the reader takes, made of the longest text runs with the
// most pieces (line ends and references, which the parser hands over one by
// one), is read quickly.
TEST_F(SettingsFile, TheLargestFileTheReaderTakesIsReadWithinADeadline)
{
    // Six bytes are set aside for each break, more than the longest piece inserted, the five bytes
    // of "&amp;". Two breaks add 5 + 1 = 6 bytes out of 12 reserved, so the run stays within
    // kMaxTextBytes.
    std::string run(SettingsFileReader::kMaxTextBytes - 6 * SettingsFileReader::kMaxTextBreaks, 'x');
    // Spreads the pieces over the run, with references at even and line ends at odd steps, so the
    // parser is handed many short pieces and not one long text.
    for (int i = 0; i < SettingsFileReader::kMaxTextBreaks; ++i)
        run.insert(run.size() * i / SettingsFileReader::kMaxTextBreaks, i % 2 ? "\n" : "&amp;");
    std::string bytes = GoodSectionsThen("");
    const std::string tail = "</settings>\n";
    // The two tags take 16 + 17 = 33 bytes, which the 40 covers. The loop thus stops before the
    // closing root tag would push the file over kMaxFileBytes.
    while (bytes.size() + run.size() + 40 + tail.size() <= SettingsFileReader::kMaxFileBytes)
        bytes += "<unknownSection>" + run + "</unknownSection>";
    bytes += tail;
    WriteBytes(m_path, bytes);
    AppConfig::ResetForTesting(m_path);
    ASSERT_TRUE(LoadWithin(std::chrono::seconds(20)));
    // The file has to be taken as a normal one: had a bound been exceeded, it would have been set
    // aside and named here.
    EXPECT_TRUE(AppConfig::UnreadableFile().empty());
    EXPECT_EQ(AppConfig::GetGammaWindowConfig().GetTone(), 12);
}

// A well-formed file is read by the reader as the parser reads it.
TEST_F(SettingsFile, TheReaderTakesAWholeFileAsItIs)
{
    // One document serves all three reads, so the last check also shows that a refused file clears
    // what an earlier read had put there.
    wxXmlDocument doc;
    // Calls the reader directly, without AppConfig. True means that the text was taken whole, with
    // nothing cut off or salvaged.
    EXPECT_TRUE(SettingsFileReader::Read(Golden("roundtrip.xml"), doc));
    ASSERT_NE(doc.GetRoot(), nullptr);
    EXPECT_EQ(doc.GetRoot()->GetName(), "settings");
    // Comments, CDATA and instructions are markup the walk passes over.
    EXPECT_TRUE(SettingsFileReader::Read(std::string(kHead) +
                                             "<!-- a <note> -->\n<?pi x?>\n<gammaWindowConfig attr='a>b'><tone>"
                                             "<![CDATA[12]]></tone></gammaWindowConfig></settings>\n",
                                         doc));
    // A root of another name is no settings file to salvage.
    EXPECT_FALSE(SettingsFileReader::Read("<other><gammaWindowConfig/></other", doc));
    EXPECT_EQ(doc.GetRoot(), nullptr);
}

}  // namespace
