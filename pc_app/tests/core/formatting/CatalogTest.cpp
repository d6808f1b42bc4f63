// Texts taken from a translation catalog, and catalog texts used as printf
// formats: a text is used as a format only when its conversions take
// exactly the arguments the program passes; otherwise it is shown as it is.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/translation.h>

#include "../../support/TestCatalog.h"
#include "TestSupport.h"
#include "core/CatalogFormat.h"
#include "core/DeviceDataExpanded.h"
#include "core/FlickerMeasureData.h"
#include "core/Formatter.h"

using Chroma::CatalogFormat;
using Chroma::Formatter;
using testcatalog::BuildMo;
using testcatalog::MemoryLoader;

namespace {

// The catalog is built in memory once for the whole suite and installed as the global
// wxTranslations. Some of its entries take the arguments the program passes and others
// deliberately do not, so both outcomes of the format check can be seen through Formatter.
class CatalogTest : public FormatterSettingsTest {
protected:
    static void SetUpTestSuite()
    {
        // wxWidgets has to be initialized before the translation objects below are created and
        // used.
        s_init = new wxInitializer;
        // The entry with the empty key is the catalog header, and its charset tells the reader how
        // to decode the other texts.
        s_mo = BuildMo({
            {"", "Content-Type: text/plain; charset=UTF-8\n"},
            {"COLOR_MEAS_TABLE_ERR_CODE_87", "Error 87"},
            {"STATUS_SYNC_LABEL_NTSC", "NTSC "},
            {"STATUS_SYNC_LABEL_NTSC_NUM", "(59.94Hz)"},
            {"STATUS_SYNC_LABEL_EXT_2", "EXT 100%% "},
            {"STATUS_SYNC_LABEL_EXT_NUM", "%.2fHz"},
            {"STATUS_SYNC_LABEL_INT", "INT "},
            {"STATUS_SYNC_LABEL_INT_NUM", "%s Hz"},  // wrong kind of argument
            {"STATUS_SYNC_LABEL_MANUAL", "MANUAL "},
            {"STATUS_SYNC_LABEL_MANUAL_NUM", "%.1f%n"},  // writes through an argument
            {"STATUS_SPEED_LABEL_FAST", "Fast"},
            {"WAVEFORM_DATA_LOWPASS_VALUE_LABEL", "Low-pass %dHz"},
            {"SETTINGS_DEVICE_VERSION_FORMAT", "Ver.%s"},
            {"SETTINGS_PROBE_TYPE_MP70", "MX-P70"},
            {"SETTINGS_PROBE_TYPE_NAME_802", "Probe 802"},
            {"MSG_ERR_USERCAL_LV", "%s Lv from %.5f to %.0f"},
            {"MSG_ERR_USERCAL_X", "%s x from %d to %d"},  // wrong kind of argument
        });
        auto* translations = new wxTranslations;
        // Loader and language must be set before AddCatalog, which uses both to find the catalog.
        // The translations object takes ownership of the loader.
        translations->SetLoader(new MemoryLoader(s_mo));
        translations->SetLanguage("ja");
        ASSERT_TRUE(translations->AddCatalog("Vistrel"));
        // Hands the object over to wxWidgets, which deletes it when another one is set.
        wxTranslations::Set(translations);
    }
    static void TearDownTestSuite()
    {
        // Drops the translations while wxWidgets is still initialized; deleting s_init first would
        // reverse the order of the setup. It also keeps the catalog from leaking into tests that
        // expect keys to show as themselves.
        wxTranslations::Set(nullptr);
        delete s_init;
        s_init = nullptr;
    }

    static wxInitializer* s_init;
    // Static, so that the catalog bytes the loader was built from last for the whole suite.
    static std::string s_mo;
};

wxInitializer* CatalogTest::s_init = nullptr;
std::string CatalogTest::s_mo;

// Label and number are separate catalog texts joined without a separator: the space in "NTSC
// (59.94Hz)" comes from the end of the "NTSC " entry.
TEST_F(CatalogTest, TranslatedPlainTexts)
{
    EXPECT_EQ(Utf8(Formatter::GetErrCode(87)), "Error 87");
    EXPECT_EQ(Utf8(Formatter::GetErrCode(86)), "COLOR_MEAS_TABLE_ERR_CODE_86");  // missing: the key
    EXPECT_EQ(Utf8(Formatter::GetSyncMode(0, 0, 0)), "NTSC (59.94Hz)");
    EXPECT_EQ(Utf8(Formatter::GetAveragingMode(1, 0)), "Fast");
    MX_SDK::tagMXSDK2DeviceDataExpanded d;
    d.probeType = 830;
    EXPECT_EQ(Utf8(Formatter::getProbeTypeModelName(d)), "MX-P70");
    EXPECT_EQ(Utf8(Formatter::getProbeTypeName(802, false)), "Probe 802");
}

TEST_F(CatalogTest, FormatsWhoseConversionsMatchAreApplied)
{
    // The label also goes through the formatter, with no arguments, which turns "100%%" into
    // "100%". The number text "%.2fHz" takes the frequency.
    EXPECT_EQ(Utf8(Formatter::GetSyncMode(2, 59.94, 0)), "EXT 100% 59.94Hz");
    // With 51 as the third argument dashes replace the frequency, while the label is still
    // formatted.
    EXPECT_EQ(Utf8(Formatter::GetSyncMode(2, 59.94, 51)), "EXT 100% ----");
    MX_SDK::Waveform_MeasureData w;
    w.weightingFilter = 4;
    w.lowPassCutoff = 200;
    EXPECT_EQ(Utf8(Formatter::getWeightingFactor(w, false)), "Low-pass 200Hz");
    MX_SDK::tagMXSDK2DeviceDataExpanded d;
    std::strcpy(d.version, "1.40.0000");
    EXPECT_EQ(Utf8(Formatter::getProbeVersionNumber(d)), "Ver.1.40.0000");
}

// Only the mismatching part stays raw; the label in front of it appears as usual. Given a double,
// "%s" would make printf read it as a pointer, and "%n" would make it store a count through an
// argument that was never passed.
TEST_F(CatalogTest, FormatsWhoseConversionsDoNotMatchAreShownUnformatted)
{
    EXPECT_EQ(Utf8(Formatter::GetSyncMode(4, 60.0, 0)), "INT %s Hz");
    EXPECT_EQ(Utf8(Formatter::GetSyncMode(5, 60.0, 0)), "MANUAL %.1f%n");
}

// "Red" fills %s and the two numbers fill the bounds. The float nearest to 0.00001 is slightly
// off, but "%.5f" rounds it back. In the second text "%d" does not take a double, so not even the
// name is inserted.
TEST_F(CatalogTest, ATextWithTwoBoundsIsFormattedOnlyWhenItTakesThem)
{
    EXPECT_EQ(
        Utf8(CatalogFormat::FormatTextTwoDoubles("MSG_ERR_USERCAL_LV", "Red", static_cast<float>(0.00001), 99999)),
        "Red Lv from 0.00001 to 99999");
    EXPECT_EQ(Utf8(CatalogFormat::FormatTextTwoDoubles("MSG_ERR_USERCAL_X", "Red", 0.00001, 0.99999)),
              "%s x from %d to %d");
}

TEST(CatalogFormatConversions, ArgumentKindsOfAFormat)
{
    using Arg = CatalogFormat::Arg;
    EXPECT_TRUE(CatalogFormat::Matches("%.2f Hz", {Arg::Double}));
    // Flags, zero padding, width and precision do not change the argument kind, and "l" before a
    // floating conversion has no effect in C.
    EXPECT_TRUE(CatalogFormat::Matches("%+08.3lF", {Arg::Double}));
    EXPECT_TRUE(CatalogFormat::Matches("%g", {Arg::Double}));
    // "%%" prints a percent sign and uses up no argument.
    EXPECT_TRUE(CatalogFormat::Matches("100%% %d", {Arg::Int}));
    EXPECT_TRUE(CatalogFormat::Matches("Ver.%s", {Arg::Text}));
    EXPECT_TRUE(CatalogFormat::Matches("from %s to %s", {Arg::Text, Arg::Text}));
    // Number and order must both fit: one conversion for two texts fails here, and a double in
    // place of the first text fails in the next check.
    EXPECT_FALSE(CatalogFormat::Matches("from %s", {Arg::Text, Arg::Text}));
    EXPECT_FALSE(CatalogFormat::Matches("from %.1f to %s", {Arg::Text, Arg::Text}));
    EXPECT_TRUE(CatalogFormat::Matches("plain 100%%", {}));
    // Non-ASCII text in front of a conversion must not disturb the scan.
    EXPECT_TRUE(
        CatalogFormat::Matches(wxString::FromUTF8("\xe5\x91\xa8\xe6\xb3\xa2\xe6\x95\xb0 %.1fHz"), {Arg::Double}));
    EXPECT_FALSE(CatalogFormat::Matches("%d", {Arg::Double}));
    EXPECT_FALSE(CatalogFormat::Matches("%f %f", {Arg::Double}));
    EXPECT_FALSE(CatalogFormat::Matches("no placeholder", {Arg::Double}));
    // "*" would take an additional int for the width, so the format needs more than the one
    // argument listed.
    EXPECT_FALSE(CatalogFormat::Matches("%*d", {Arg::Int}));
    // Numbered arguments are refused even when the number and kind would fit.
    EXPECT_FALSE(CatalogFormat::Matches("%1$d", {Arg::Int}));
    // int and long are kept apart in both directions, because they can differ in size when read
    // from the argument list.
    EXPECT_FALSE(CatalogFormat::Matches("%ld", {Arg::Int}));
    EXPECT_FALSE(CatalogFormat::Matches("%d", {Arg::Long}));
    EXPECT_TRUE(CatalogFormat::Matches("%ld / %li", {Arg::Long, Arg::Long}));
    // The unsigned form is refused although its size is the same as that of long.
    EXPECT_FALSE(CatalogFormat::Matches("%lu", {Arg::Long}));
    EXPECT_FALSE(CatalogFormat::Matches("%Lf", {Arg::Double}));
    EXPECT_FALSE(CatalogFormat::Matches("%ls", {Arg::Text}));
    EXPECT_FALSE(CatalogFormat::Matches("%p", {Arg::Int}));
    EXPECT_FALSE(CatalogFormat::Matches("%.2f%n", {Arg::Double}));
    // A lone percent sign at the end is an incomplete conversion, so the text fails even with no
    // arguments expected.
    EXPECT_FALSE(CatalogFormat::Matches("50%", {}));
}

}  // namespace
