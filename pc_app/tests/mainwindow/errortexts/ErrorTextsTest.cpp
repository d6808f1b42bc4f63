// The main window's measurement-error texts and the decisions around them:
// the range of code 20 by tab and circuit, the 1.8 V / 3.3 V text and its
// code line, the program's own text of SDK code 553, when no box is shown,
// the disconnect notice of a posted error, and how a run broken off by an
// SDK error is ended. The comma program runs them all again with the
// process in a decimal-comma locale: the bounds keep their point.
#include <clocale>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/translation.h>

#include "TestCatalog.h"
#include "mainwindow/MeasurementErrorText.h"

namespace MET = Chroma::MeasurementErrorText;
using Chroma::MainTab;
using MET::AfterPostedError;
using MET::RunEnd;
using MET::TopModal;

namespace {

// Goes through UTF-8 rather than the process locale, so both the normal and the comma program
// compare the same bytes.
std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

// A fake source of the SDK's texts that records the codes asked for.
struct FakeTexts {
    // Keeps order and repeats. An empty list proves the program used its own text, and {5, 5}
    // proves one request per call.
    std::vector<int> asked;
    // Makes the text show which source was asked: "sdk 5" and "measure 5" differ although the code
    // is the same.
    std::string prefix;

    // The returned function writes into this object through the captured pointer, so the FakeTexts
    // must outlive it and stay where it is. With the prefix "sdk ", code 401 gives "sdk 401". The
    // result is always 0.
    MET::CodeText Source()
    {
        return [this](int code, wxString& text) {
            asked.push_back(code);
            text = wxString::FromUTF8((prefix + std::to_string(code)).c_str());
            return 0;
        };
    }
};

MET::ExtSyncSignal Signal(bool supported, bool boxType, int voltage)
{
    MET::ExtSyncSignal signal;
    signal.voltageSupported = supported;
    signal.boxTypeDevice = boxType;
    signal.voltage = voltage;
    return signal;
}

// The tab is a plain int so that a case can pass numbers such as 7 or -1. Without a signal
// argument the default-built signal is used, for which the tests expect the 3.3 V text.
MET::MeasureContext Context(int tab, int circuit, MET::ExtSyncSignal signal = {})
{
    MET::MeasureContext context;
    context.selectedTab = tab;
    context.circuit = circuit;
    context.signal = signal;
    return context;
}

// Three bools in a row are easily swapped: the order is connected, removed, interrupted.
// State(true, false, false) is a present instrument with an undisturbed run.
MET::ErrorState State(bool connected, bool removed, bool interrupted)
{
    MET::ErrorState state;
    state.connected = connected;
    state.deviceRemoved = removed;
    state.measurementInterrupted = interrupted;
    return state;
}

// Runs the message functions against a small catalog held in memory, so the expected strings don't
// depend on the wording of the real translations. The catalog bytes are built once for the suite,
// but a new wxTranslations is installed before every test, so a test may replace it without
// affecting the next one. The two fake sources stand in for the SDK's two kinds of text.
class ErrorTexts : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Held by pointer so that the library is started and shut down with the suite, not at
        // static construction and destruction.
        s_init = new wxInitializer;
        // The entry with the empty id is the catalog's header and declares the charset. Box titles
        // and button labels have no entry here because the tests compare their keys, not
        // translated texts.
        s_mo = testcatalog::BuildMo({
            {"", "Content-Type: text/plain; charset=UTF-8\n"},
            {"MSG_ERR_MEASURE_ERROR_CODE", "Code %d"},
            {"MSG_ERR_MEASURE_INVALID_PROBE_TYPE", "Wrong probe"},
            {"MSG_MEASUREMENT_ERROR_CODE_20_1_8V", "1.8V %.1f..%.1f"},
            {"MSG_MEASUREMENT_ERROR_CODE_20_3_3V", "3.3V %.1f..%.1f"},
        });
    }
    static void TearDownTestSuite()
    {
        delete s_init;
        s_init = nullptr;
    }
    void SetUp() override
    {
        auto* translations = new wxTranslations;
        translations->SetLoader(new testcatalog::MemoryLoader(s_mo));
        // The language has to be set before AddCatalog, which picks the catalog to load by it.
        translations->SetLanguage("ja");
        ASSERT_TRUE(translations->AddCatalog("Vistrel"));
        // wxTranslations::Set takes ownership of the object and deletes the one installed before,
        // so nothing here is deleted by hand.
        wxTranslations::Set(translations);
        m_sdk.prefix = "sdk ";
        m_measure.prefix = "measure ";
    }
    // Drops the catalog while the library is still initialised; the suite's teardown ends
    // wxWidgets only after the last test.
    void TearDown() override { wxTranslations::Set(nullptr); }

    // GoogleTest builds a new fixture object for every test, so both lists of asked codes start
    // empty.
    FakeTexts m_sdk;
    FakeTexts m_measure;

    static wxInitializer* s_init;
    static std::string s_mo;
};

wxInitializer* ErrorTexts::s_init = nullptr;
std::string ErrorTexts::s_mo;

TEST_F(ErrorTexts, Code20RangeFollowsTheShownTabAndTheCircuit)
{
    struct Case {
        int tab;
        int circuit;
        const char* text;
    };
    // The lower bound is 0.5 throughout. The upper one is 240 on the Color and JEITA tabs whatever
    // the circuit, 130 on the FMA tab with circuit 1, and 400 otherwise. Circuit 1 alone is not
    // enough for 130: Waveform, VRR and the numbers 7 and -1 still get 400.
    const Case cases[] = {
        {Chroma::MainTabColor, 0, "3.3V 0.5..240.0"},
        {Chroma::MainTabColor, 1, "3.3V 0.5..240.0"},
        {Chroma::MainTabJEITA, 0, "3.3V 0.5..240.0"},
        {Chroma::MainTabJEITA, 1, "3.3V 0.5..240.0"},
        {Chroma::MainTabFMA, 1, "3.3V 0.5..130.0"},
        {Chroma::MainTabFMA, 0, "3.3V 0.5..400.0"},
        {Chroma::MainTabFMA, 2, "3.3V 0.5..400.0"},
        {Chroma::MainTabWaveform, 0, "3.3V 0.5..400.0"},
        {Chroma::MainTabWaveform, 1, "3.3V 0.5..400.0"},
        {Chroma::MainTabVRR, 0, "3.3V 0.5..400.0"},
        {Chroma::MainTabVRR, 1, "3.3V 0.5..400.0"},
        {7, 1, "3.3V 0.5..400.0"},
        {-1, 1, "3.3V 0.5..400.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tab " + std::to_string(c.tab) + ", circuit " + std::to_string(c.circuit));
        // The source is passed although no request is expected, so that the check after the loop
        // can notice one.
        EXPECT_EQ(Utf8(MET::GetMeasurementErrorMessage(20, false, Context(c.tab, c.circuit), m_measure.Source())),
                  c.text);
    }
    EXPECT_TRUE(m_measure.asked.empty()) << "code 20 has a text of the program's own, not the SDK's";
}

TEST_F(ErrorTexts, Code20SaysOneEightVoltsOnlyForASettableNonBoxInstrumentSetToIt)
{
    struct Case {
        bool supported;
        bool boxType;
        int voltage;
        const char* key;
    };
    // Three conditions must hold together for 1.8 V: voltage supported, not a box type, and a
    // voltage setting other than 0. The setting is tested against zero, not against 1, so 2 and -1
    // count as well. If any condition fails, the 3.3 V key is chosen.
    const Case cases[] = {
        {true, false, 1, "MSG_MEASUREMENT_ERROR_CODE_20_1_8V"},  {true, false, 2, "MSG_MEASUREMENT_ERROR_CODE_20_1_8V"},
        {true, false, -1, "MSG_MEASUREMENT_ERROR_CODE_20_1_8V"}, {true, false, 0, "MSG_MEASUREMENT_ERROR_CODE_20_3_3V"},
        {true, true, 1, "MSG_MEASUREMENT_ERROR_CODE_20_3_3V"},   {true, true, 0, "MSG_MEASUREMENT_ERROR_CODE_20_3_3V"},
        {false, false, 1, "MSG_MEASUREMENT_ERROR_CODE_20_3_3V"}, {false, true, 1, "MSG_MEASUREMENT_ERROR_CODE_20_3_3V"},
        {false, false, 0, "MSG_MEASUREMENT_ERROR_CODE_20_3_3V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("supported ") + (c.supported ? "yes" : "no") + ", box type " +
                     (c.boxType ? "yes" : "no") + ", voltage " + std::to_string(c.voltage));
        const MET::ExtSyncSignal signal = Signal(c.supported, c.boxType, c.voltage);
        EXPECT_STREQ(MET::ER20MessageKey(signal), c.key);
        // The expected text is derived from the expected key, which ties the two functions
        // together: for {true, false, 2} the key contains "1_8V", so the full message must be
        // "1.8V 0.5..240.0".
        const std::string volts = std::string(c.key).find("1_8V") != std::string::npos ? "1.8V" : "3.3V";
        EXPECT_EQ(Utf8(MET::GetMeasurementErrorMessage(20, false, Context(Chroma::MainTabColor, 0, signal))),
                  volts + " 0.5..240.0");
    }
}

TEST_F(ErrorTexts, TheCodeLineComesFirstOnlyWhenAsked)
{
    const MET::ExtSyncSignal oneEight = Signal(true, false, 1);
    // The bounds go in as lower, then upper.
    EXPECT_EQ(Utf8(MET::GetER20MessageString(1.5, 7.5, true, oneEight)), "Code 20\n1.8V 1.5..7.5");
    EXPECT_EQ(Utf8(MET::GetER20MessageString(1.5, 7.5, false, oneEight)), "1.8V 1.5..7.5");
    // The same flag works through the outer function, which supplies the bounds itself: FMA with
    // circuit 1 gives 0.5 to 130.0, and the default signal gives 3.3 V.
    EXPECT_EQ(Utf8(MET::GetMeasurementErrorMessage(20, true, Context(Chroma::MainTabFMA, 1))),
              "Code 20\n3.3V 0.5..130.0");

    // Every other code is the SDK's text as it stands, with or without.
    for (bool withCodeLine : {false, true}) {
        EXPECT_EQ(
            Utf8(MET::GetMeasurementErrorMessage(5, withCodeLine, Context(Chroma::MainTabFMA, 1), m_measure.Source())),
            "measure 5");
    }
    // One request per call: the text is neither cached between the two calls nor fetched twice
    // within one.
    EXPECT_EQ(m_measure.asked, (std::vector<int>{5, 5}));
}

TEST_F(ErrorTexts, BoundsKeepTheirPointWhateverTheLocale)
{
#ifdef ERRORTEXTS_COMMA_LOCALE
    // Without this check the program would pass in a point locale too and prove nothing about the
    // comma.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the comma program must run in a decimal-comma locale";
#endif
    // Plain printf-style formatting in a comma locale would give "0,5..130,0", so this fails if
    // the bounds are formatted by the process locale.
    EXPECT_EQ(Utf8(MET::GetER20MessageString(0.5, 130.0, true, {})), "Code 20\n3.3V 0.5..130.0");
}

TEST_F(ErrorTexts, ACatalogTextWithOtherConversionsIsShownUnformatted)
{
    // Both texts carry a %s where a number is passed. Handing an int or a double to %s would be
    // undefined behaviour in printf-style formatting, so the conversions must be checked before
    // use.
    const std::string mo = testcatalog::BuildMo({
        {"", "Content-Type: text/plain; charset=UTF-8\n"},
        {"MSG_ERR_MEASURE_ERROR_CODE", "Code %s"},
        {"MSG_MEASUREMENT_ERROR_CODE_20_3_3V", "3.3V %.1f..%s"},
    });
    // Replaces the catalog that SetUp installed; TearDown removes this one in the same way.
    auto* translations = new wxTranslations;
    translations->SetLoader(new testcatalog::MemoryLoader(mo));
    translations->SetLanguage("ja");
    ASSERT_TRUE(translations->AddCatalog("Vistrel"));
    wxTranslations::Set(translations);
    // It is all or nothing per text: the first %.1f of the range text would fit its bound, yet it
    // stays unfilled because the second conversion does not fit. The code line is still put in
    // front.
    EXPECT_EQ(Utf8(MET::GetER20MessageString(0.5, 240.0, true, {})), "Code %s\n3.3V %.1f..%s");
}

TEST_F(ErrorTexts, Code553HasTheProgramsOwnTextEveryOtherCodeTheSdks)
{
    const MET::ErrorState connected = State(true, false, false);
    const std::optional<MET::ErrorBox> probe = MET::SdkErrorBox(553, connected, m_sdk.Source());
    ASSERT_TRUE(probe.has_value());
    EXPECT_EQ(Utf8(probe->text), "Wrong probe");
    // Has to come before the loop below, which fills the same list.
    EXPECT_TRUE(m_sdk.asked.empty());

    // 552 and 554 are the direct neighbours of 553, so a comparison that is off by one or covers a
    // range would show here.
    for (int code : {200, 401, 552, 554, 599}) {
        const std::optional<MET::ErrorBox> box = MET::SdkErrorBox(code, connected, m_sdk.Source());
        ASSERT_TRUE(box.has_value()) << code;
        EXPECT_EQ(Utf8(box->text), "sdk " + std::to_string(code));
    }
    EXPECT_EQ(m_sdk.asked, (std::vector<int>{200, 401, 552, 554, 599}));

    // The box every error of the main window uses.
    EXPECT_STREQ(probe->titleKey, "MSG_TITLE_APP");
    EXPECT_STREQ(probe->buttonKey, "MSG_CONF_OK");
    EXPECT_EQ(probe->icon, Chroma::IconType::Caution);
    EXPECT_EQ(probe->size, wxSize(400, 190));
    EXPECT_FALSE(probe->disconnectNotice);
}

TEST_F(ErrorTexts, NoBoxForAGoneInstrumentNoCodeOrAnInterruptedRun)
{
    struct Case {
        const char* what;
        int code;
        MET::ErrorState state;
        bool sdkBox;      // DisplaySdkError
        bool measureBox;  // DisplaySdkMeasureError
    };
    // The two functions differ in two rows. Code 0 and an interrupted run still give a box from
    // SdkErrorBox but none from SdkMeasureErrorBox. A removed or disconnected instrument silences
    // both, whatever the other flags say.
    const Case cases[] = {
        {"connected", 5, State(true, false, false), true, true},
        {"code 0", 0, State(true, false, false), true, false},
        {"removed", 5, State(true, true, false), false, false},
        {"disconnected", 5, State(false, false, false), false, false},
        {"removed and disconnected", 5, State(false, true, false), false, false},
        {"interrupted", 5, State(true, false, true), true, false},
        {"interrupted, disconnected", 5, State(false, false, true), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MET::SdkErrorBox(c.code, c.state, m_sdk.Source()).has_value(), c.sdkBox);
        const std::optional<MET::ErrorBox> box =
            MET::SdkMeasureErrorBox(c.code, c.state, Context(Chroma::MainTabColor, 0), m_measure.Source());
        ASSERT_EQ(box.has_value(), c.measureBox);
        if (box) {
            // No case uses code 20, so a text that appears must come from the measurement source,
            // for example "measure 5".
            EXPECT_EQ(Utf8(box->text), "measure " + std::to_string(c.code));
            EXPECT_FALSE(box->disconnectNotice);
        }
    }
}

TEST_F(ErrorTexts, TheCode20BoxAfterARunHasNoCodeLineTheInformationBoxLabelHasOne)
{
    // Combines the two special choices: circuit 1 on the FMA tab for the upper bound 130, and a
    // settable non-box signal for 1.8 V.
    const MET::MeasureContext fmaFlicker = Context(Chroma::MainTabFMA, 1, Signal(true, false, 1));
    const std::optional<MET::ErrorBox> box = MET::SdkMeasureErrorBox(20, State(true, false, false), fmaFlicker);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(Utf8(box->text), "1.8V 0.5..130.0");

    // The same code and context as the box above, so the code line is the only difference between
    // the two texts.
    const std::optional<wxString> label = MET::MeasureErrorLabel(20, true, true, fmaFlicker);
    ASSERT_TRUE(label.has_value());
    EXPECT_EQ(Utf8(*label), "Code 20\n1.8V 0.5..130.0");
}

TEST_F(ErrorTexts, TheInformationBoxLabelOnlyDuringAContinuousOrIntervalRunWithItsBox)
{
    struct Case {
        bool continuousOrInterval;
        bool infoWindow;
        bool label;
    };
    // All four combinations; a label needs both the run and its information box.
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("run ") + (c.continuousOrInterval ? "yes" : "no") + ", box " +
                     (c.infoWindow ? "yes" : "no"));
        const std::optional<wxString> label = MET::MeasureErrorLabel(
            7, c.continuousOrInterval, c.infoWindow, Context(Chroma::MainTabColor, 0), m_measure.Source());
        ASSERT_EQ(label.has_value(), c.label);
        if (label)
            EXPECT_EQ(Utf8(*label), "measure 7");
    }
}

TEST_F(ErrorTexts, APostedErrorIsADisconnectNoticeForValueMinusTwoOnly)
{
    // 2 and -1 lie close to -2 in size or sign, so neither a test of the absolute value nor one
    // for any negative number would pass.
    for (long value : {-2L, -1L, 0L, 2L, 437L}) {
        SCOPED_TRACE(value);
        // The text holds a %s and a lone % at its end. Used as a format, it would read an argument
        // that isn't there.
        const MET::PostedErrorPlan plan = MET::PostedErrorMessage("Lost %s 100%", value, true, TopModal::None);
        EXPECT_EQ(plan.box.disconnectNotice, value == -2);
        // Posted text is shown as it stands, never used as a format.
        EXPECT_EQ(Utf8(plan.box.text), "Lost %s 100%");
        EXPECT_STREQ(plan.box.titleKey, "MSG_TITLE_APP");
        EXPECT_EQ(plan.box.icon, Chroma::IconType::Caution);
    }
}

TEST_F(ErrorTexts, APostedErrorsParentAndWhatFollowsByShownSubWindowAndConnection)
{
    struct Case {
        TopModal top;
        bool connected;
        bool overTop;
        bool disableFirst;
        AfterPostedError after;
    };
    // With no sub-window the box belongs to the main window, and only a lost connection calls for
    // more: restoring the disconnected controls. Any sub-window becomes the parent. Gamma and
    // ColorVolume are enabled again afterwards, Other is left alone. Disabling first happens in
    // one case, ColorVolume without a connection.
    const Case cases[] = {
        {TopModal::None, true, false, false, AfterPostedError::Nothing},
        {TopModal::None, false, false, false, AfterPostedError::RestoreDisconnectedControls},
        {TopModal::Gamma, true, true, false, AfterPostedError::EnableTopModal},
        {TopModal::Gamma, false, true, false, AfterPostedError::EnableTopModal},
        {TopModal::ColorVolume, true, true, false, AfterPostedError::EnableTopModal},
        {TopModal::ColorVolume, false, true, true, AfterPostedError::EnableTopModal},
        {TopModal::Other, true, true, false, AfterPostedError::Nothing},
        {TopModal::Other, false, true, false, AfterPostedError::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("sub-window " + std::to_string(static_cast<int>(c.top)) + ", connected " +
                     std::to_string(c.connected));
        // Value 0 keeps the disconnect notice out of these cases; the connected flag alone tells
        // whether the instrument is there.
        const MET::PostedErrorPlan plan = MET::PostedErrorMessage("text", 0, c.connected, c.top);
        EXPECT_EQ(plan.overTopModal, c.overTop);
        EXPECT_EQ(plan.disableColorVolumeFirst, c.disableFirst);
        EXPECT_EQ(plan.after, c.after);
    }
}

TEST_F(ErrorTexts, TheErrorGoesToTheFirstSelectedTab)
{
    using Selected = std::array<bool, 5>;
    EXPECT_EQ(MET::ErrorTab(Selected{true, false, false, false, false}), Chroma::MainTabColor);
    EXPECT_EQ(MET::ErrorTab(Selected{false, true, false, false, false}), Chroma::MainTabJEITA);
    EXPECT_EQ(MET::ErrorTab(Selected{false, false, true, false, false}), Chroma::MainTabFMA);
    EXPECT_EQ(MET::ErrorTab(Selected{false, false, false, true, false}), Chroma::MainTabWaveform);
    EXPECT_EQ(MET::ErrorTab(Selected{false, false, false, false, true}), Chroma::MainTabVRR);
    // With several tabs selected the lowest position wins: positions 1, 3 and 4 are set, so the
    // result is JEITA.
    EXPECT_EQ(MET::ErrorTab(Selected{false, true, false, true, true}), Chroma::MainTabJEITA);
    EXPECT_EQ(MET::ErrorTab(Selected{true, true, true, true, true}), Chroma::MainTabColor);
    // With nothing selected there is no tab to report, and the result is empty rather than a
    // default tab.
    EXPECT_EQ(MET::ErrorTab(Selected{}), std::nullopt);
}

TEST_F(ErrorTexts, AnSdkErrorEndsTheRunOfTheModeWhoseFlagIsSet)
{
    // "none" is used as it is built, so the cases rely on a new RunFlags having every flag clear.
    MET::RunFlags none, single, continuous, interval, package, all;
    single.single = true;
    continuous.continuous = true;
    interval.interval = true;
    package.package = true;
    all = {true, true, true, true};
    struct Case {
        MainTab tab;
        MET::RunFlags flags;
        int mode;
        RunEnd end;
    };
    std::vector<Case> cases;
    for (MainTab tab : {Chroma::MainTabColor, Chroma::MainTabJEITA, Chroma::MainTabFMA, Chroma::MainTabWaveform,
                        Chroma::MainTabVRR}) {
        // Package runs end with FinishPackage on the Color and FMA tabs only; on the other three,
        // mode 3 gives None even with the package flag set.
        const bool withPackage = tab == Chroma::MainTabColor || tab == Chroma::MainTabFMA;
        cases.push_back({tab, single, 0, RunEnd::FinishSingle});
        cases.push_back({tab, continuous, 1, RunEnd::StopContinuous});
        cases.push_back({tab, interval, 2, RunEnd::StopInterval});
        cases.push_back({tab, package, 3, withPackage ? RunEnd::FinishPackage : RunEnd::None});
        // With every flag set, the mode decides: the single, continuous and interval flags must
        // not win over mode 3.
        cases.push_back({tab, all, 3, withPackage ? RunEnd::FinishPackage : RunEnd::None});
        // No run in progress: the error is only shown.
        for (int mode : {0, 1, 2, 3})
            cases.push_back({tab, none, mode, RunEnd::None});
        // A flag of another mode: a finishing routine must not start a run.
        cases.push_back({tab, continuous, 0, RunEnd::None});
        cases.push_back({tab, single, 1, RunEnd::None});
        cases.push_back({tab, package, 2, RunEnd::None});
        // Any other mode ends nothing.
        cases.push_back({tab, all, 4, RunEnd::None});
        cases.push_back({tab, all, -1, RunEnd::None});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE("tab " + std::to_string(c.tab) + ", mode " + std::to_string(c.mode));
        EXPECT_EQ(MET::RunEndAfterSdkError(c.tab, c.flags, c.mode), c.end);
    }
}

// The program's own catalogs and the SDK's texts through the wrapper.
class ProgramTexts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_init = new wxInitializer; }
    static void TearDownTestSuite()
    {
        delete s_init;
        s_init = nullptr;
    }
    void TearDown() override { wxTranslations::Set(nullptr); }

    void Use(const char* language)
    {
        // Must be registered before AddCatalog, which searches the known prefixes for the catalog
        // file.
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(CATALOG_BUILD_DIR);
        auto* translations = new wxTranslations;
        translations->SetLanguage(language);
        wxTranslations::Set(translations);
        // The message ids are keys, not English sentences. wxLANGUAGE_UNKNOWN says so; with the
        // default, wxWidgets takes the ids for US English and may do without a catalog for "en".
        ASSERT_TRUE(translations->AddCatalog("Vistrel", wxLANGUAGE_UNKNOWN)) << CATALOG_BUILD_DIR;
        ASSERT_TRUE(translations->IsLoaded("Vistrel")) << language;
    }

    static wxInitializer* s_init;
};

wxInitializer* ProgramTexts::s_init = nullptr;

TEST_F(ProgramTexts, TheCatalogsFillBothBoundsOfTheCode20Texts)
{
    for (const char* language : {"en", "ja"}) {
        SCOPED_TRACE(language);
        Use(language);
        // Both signals are settable and not of the box type, so the voltage alone selects the
        // text: 1 gives 1.8 V and 0 gives 3.3 V.
        for (const MET::ExtSyncSignal& signal : {Signal(true, false, 1), Signal(true, false, 0)}) {
            const std::string text = Utf8(MET::GetER20MessageString(0.5, 130.0, true, signal));
            // The code line is looked at by itself, so that a "20" in the range text cannot stand
            // in for a missing code.
            const std::string codeLine = text.substr(0, text.find('\n'));
            EXPECT_NE(codeLine.find("20"), std::string::npos) << text;
            EXPECT_EQ(codeLine.find('%'), std::string::npos) << text;
            EXPECT_NE(text.find("0.5"), std::string::npos) << text;
            EXPECT_NE(text.find("130.0"), std::string::npos) << text;
            EXPECT_NE(text.find(signal.voltage != 0 ? "1.8" : "3.3"), std::string::npos) << text;
            // A percent sign left anywhere means a conversion was not filled, which is how a
            // translation with unsuitable conversions would show up.
            EXPECT_EQ(text.find('%'), std::string::npos) << text;
        }
        const std::optional<MET::ErrorBox> probe = MET::SdkErrorBox(553, State(true, false, false));
        ASSERT_TRUE(probe.has_value());
        // wxWidgets returns the id itself when it finds no translation, so a text equal to the key
        // means the entry is missing.
        EXPECT_NE(Utf8(probe->text), "MSG_ERR_MEASURE_INVALID_PROBE_TYPE");
        EXPECT_FALSE(probe->text.empty());
    }
}

TEST_F(ProgramTexts, TheWrappersTextsCarryTheCodeLineAndTheSdksText)
{
    Use("en");
    // No source is passed, so the default one supplies the text.
    const std::optional<MET::ErrorBox> box = MET::SdkErrorBox(404, State(true, false, false));
    ASSERT_TRUE(box.has_value());
    const std::string sdkText = Utf8(box->text);
    // Must stop the test here: without a newline, find returns npos, npos + 1 wraps to 0, and the
    // last check below would accept the whole text as the SDK's part.
    ASSERT_NE(sdkText.find('\n'), std::string::npos) << sdkText;
    EXPECT_NE(sdkText.substr(0, sdkText.find('\n')).find("404"), std::string::npos) << sdkText;
    EXPECT_FALSE(sdkText.substr(sdkText.find('\n') + 1).empty()) << sdkText;

    // The false asks for no code line, but that flag matters for code 20 only. The first line with
    // the 3 is part of the text the source delivers.
    const std::string measureText = Utf8(MET::GetMeasurementErrorMessage(3, false, Context(Chroma::MainTabColor, 0)));
    ASSERT_NE(measureText.find('\n'), std::string::npos) << measureText;
    EXPECT_NE(measureText.substr(0, measureText.find('\n')).find("3"), std::string::npos) << measureText;
}

}  // namespace
