// The device-selection window: the expected probe-list reply, the id text
// and the comparison of probe lists, the instruments it lists and the probe
// it shows, the probe picked with the select-probe button, Cancel, the close
// box and the forced close, greying, and the screenshot with two bodies. OK,
// which connects the chosen instrument, is tested over simulated
// instruments (settings/devices).
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/choice.h>

#include "SelectionRecords.h"
#include "core/MXSDK.h"
#include "settings/FormSetting.h"
#include "settings/InfoPage.h"
#include "support/FakeWindowOrdering.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/SettingsInfoPage.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomFrame.h"

namespace {

using Chroma::FormSetting;
using Chroma::InfoPage;
using SelectionTest::Body;
using SelectionTest::Click;
using SelectionTest::Probe;
using SelectionTest::Record;

TEST(ExpectedProbeListTest, ProbeNumbersOfTheBodyInListOrder)
{
    // The records mix two parents and a lower-case variant of one serial, and their order is not
    // by number, so a sorted or case-blind result would fail.
    const std::vector<Record> probes = {Probe("1234567A", "30000003", 3), Probe("22222222", "30000009", 5),
                                        Probe("1234567A", "30000001", 1), Probe("1234567a", "30000077", 4),
                                        Probe("1234567A", "30000010", 10)};
    struct Case {
        bool multi;
        const char* body;
        std::vector<Record> probes;
        const char* expected;
    };
    // Without multi the reply is OK00,1 whatever the body and the list. With it, the numbers of
    // the records whose parent serial matches exactly, case included, follow the comma in list
    // order with no separator: 3, 1 and 10 give 3110. No match leaves the bare prefix.
    const std::vector<Case> cases = {
        {false, "1234567A", probes, "OK00,1"},   {false, "99999999", {}, "OK00,1"},
        {true, "1234567A", probes, "OK00,3110"}, {true, "22222222", probes, "OK00,5"},
        {true, "1234567a", probes, "OK00,4"},    {true, "99999999", probes, "OK00,"},
        {true, "1234567A", {}, "OK00,"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormSetting::GetExpectedProbeList(c.multi, c.body, c.probes), c.expected) << c.multi << " " << c.body;
}

TEST(ExpectedProbeListTest, ProbeListsCompareWithoutCarriageReturnsAndBlanks)
{
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // Carriage returns and spaces are dropped on both sides before the comparison, so two returns
    // equal an empty text. Letter case, digit order, line feeds and tabs still count.
    const std::vector<Case> cases = {
        {"OK00,1 2\r", "OK00,12", true}, {"ok00,12", "OK00,12", false}, {" O K 0 0 , 1 2 3 ", "OK00,123", true},
        {"OK00,12", "OK00,21", false},   {"", "OK00,", false},          {"\r\r", "", true},
        {"OK00,1\n", "OK00,1", false},   {"OK00,\t1", "OK00,1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InfoPage::AreProbeListsEqual(c.a, c.b), c.equal) << "\"" << c.a << "\" vs \"" << c.b << "\"";
}

TEST(ExpectedProbeListTest, DeviceIdTextHasEightHexDigitsWithin32BitsElseSixteen)
{
    struct Case {
        long long id;
        const char* text;
    };
    // Eight digits are used when the upper 32 bits are all zeros or all ones, and the text then
    // holds the lower half alone. So -1 and 2^32 - 1 share one text, and -(2^32), which is
    // 0xffffffff00000000, reads as zero. One less has 0xfffffffe on top and needs sixteen digits.
    const std::vector<Case> cases = {
        {4660, "0x00001234"},
        {0, "0x00000000"},
        {-1, "0xffffffff"},
        {(1LL << 32) - 1, "0xffffffff"},
        {1LL << 32, "0x0000000100000000"},
        {-(1LL << 32), "0x00000000"},
        {-(1LL << 32) - 1, "0xfffffffeffffffff"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InfoPage::DeviceIdText(c.id), c.text) << c.id;
}

// Two bodies: one with probe ports and two probes (listed out of order),
// one second-series body without ports; a probe of a third body.
std::vector<Record> TwoBodies() { return {Body(0x00011234, "1234567A"), Body(0x100000000LL, "20000002", 1850)}; }
// Probe 2 stands before probe 1 of the same body, which lets a test tell the first listed from the
// lowest number. The record between them belongs to a body that TwoBodies leaves out.
std::vector<Record> TheirProbes()
{
    return {Probe("1234567A", "30000002", 2), Probe("77777777", "30000009", 1), Probe("1234567A", "30000001", 1)};
}

// A wrapper that reports an open instrument and its current probe, and
// answers nothing else.
class OpenInstrumentSdk : public MX_SDK::MXSDK {
public:
    int getMxSerialNo(wxString& text) override
    {
        text = serial;
        return 0;
    }
    // The number is written even when the answer is an error, so a caller that ignores the answer
    // would take a probe it must not use.
    int getProbeNumber(int& number) override
    {
        number = probe;
        return probeAnswer;
    }
    wxString serial;
    int probe = -1;
    // Zero is success; a test sets another value to make the reading of the current probe fail.
    int probeAnswer = 0;
};

// Fixture that keeps one selection window at a time over a parent frame. A test sets the members
// the window starts from, calls Open, and then either checks the window unshown or passes a step
// to Run, which shows it modally.
class DeviceSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxCustomFrame(nullptr, wxID_ANY, "Vistrel", wxPoint(2000, 100), wxSize(700, 560));
        m_frame->Show();
    }
    // The window goes before the frame that is its parent. wxWidgets defers the deletion of
    // top-level windows, so the pending events are run after both calls and before the members are
    // destroyed.
    void TearDown() override
    {
        if (m_window)
            m_window->Destroy();
        m_frame->Destroy();
        TestSupport::ProcessPendingEvents();
        m_open.setIsOpen(false);
    }
    // Replaces the window of an earlier call, so a test can open several in turn. The id, probe
    // number and probe serial members carry over from one call to the next unless the test sets
    // them again; sdk stays null when no instrument takes part.
    FormSetting* Open(const std::vector<Record>& devices, const std::vector<Record>& probes,
                      MX_SDK::MXSDK* sdk = nullptr, Chroma::SettingsMode mode = Chroma::SettingsMode_DeviceSelection)
    {
        if (m_window)
            m_window->Destroy();
        m_window = new FormSetting(sdk, m_frame, devices, probes, m_deviceId, m_probeNo, m_probeSerial, mode);
        return m_window;
    }
    // Shows the window and returns its modal code. The step runs inside the modal loop and has to
    // end it, by EndModal or by closing the window.
    int Run(const std::function<void(FormSetting*)>& step)
    {
        TestSupport::ModalScript script;
        script.WaitFor([this] { return m_window->IsModal() && m_window->IsShown(); }, "the selection window shown")
            .Then([this, step] { step(m_window); });
        // Started before ShowModal, which does not return until the modal loop ends.
        script.Start();
        const int code = m_window->ShowModal();
        EXPECT_TRUE(script.Finished());
        return code;
    }
    wxWindow* Ok() { return m_window->FindWindow(FormSetting::kOkButtonId); }
    wxWindow* Cancel() { return m_window->FindWindow(FormSetting::kCancelButtonId); }
    std::vector<std::string> Items()
    {
        std::vector<std::string> texts;
        for (const wxString& item : m_window->GetInfoPage().GetDeviceListStrings())
            texts.push_back(item.ToStdString());
        return texts;
    }
    // Instrument version and serial, probe number, model, version and serial.
    std::vector<std::string> Fields()
    {
        std::vector<std::string> texts;
        // Tests index into this order: 1 is the instrument serial, 2 the probe number and 5 the
        // probe serial. The last four entries are the ones kNoProbe stands for.
        for (int id : {InfoPage::kInstrumentVersionId, InfoPage::kInstrumentSerialId, InfoPage::kProbeNumberId,
                       InfoPage::kProbeTypeId, InfoPage::kProbeVersionId, InfoPage::kProbeSerialId})
            texts.push_back(m_window->GetInfoPage().GetInfoText(id).ToStdString());
        return texts;
    }
    int Selection() { return m_window->GetInfoPage().GetDeviceChoice()->GetSelection(); }

    TestSupport::ScopedFakeWindowOrdering m_ordering;
    // Outlives every window of the test.
    OpenInstrumentSdk m_open;
    wxCustomFrame* m_frame = nullptr;
    FormSetting* m_window = nullptr;
    long long m_deviceId = -1;
    // Shared with the window: it is the starting probe at Open and afterwards follows the probe
    // shown, with no OK needed. -1 means no probe.
    int m_probeNo = -1;
    wxString m_probeSerial = "unchanged";
};

const std::vector<std::string> kNoProbe = {"-", "-", "-", "-"};

// Appends b to a copy of a; two instrument texts and kNoProbe make the six entries of Fields.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(DeviceSelectionTest, ListsEachInstrumentAndShowsTheFirstProbeOfTheChosenOne)
{
    Open(TwoBodies(), TheirProbes());
    // Each item is the id text, the model and the serial, two spaces apart. The second id is 2^32,
    // so it takes sixteen digits.
    EXPECT_EQ(Items(),
              (std::vector<std::string>{"0x00011234  MX-DP8  1234567A", "0x0000000100000000  MX-9A  20000002"}));
    // Nothing open: the first instrument, with the first probe listed for it.
    EXPECT_EQ(Selection(), 0);
    // Probe 2 is taken although probe 1 exists, because it comes first in the list. The number is
    // padded to two digits and the version gets its prefix for display.
    EXPECT_EQ(Fields(), (std::vector<std::string>{"Ver.1.02", "1234567A", "02", "MX-MP70", "Ver.2.10", "30000002"}));
    EXPECT_EQ(m_probeNo, 2);
    EXPECT_TRUE(m_window->GetInfoPage().GetSelectProbeButton()->IsEnabled());
    EXPECT_TRUE(m_window->IsOkEnabled());
    EXPECT_EQ(m_window->GetMode(), Chroma::SettingsMode_DeviceSelection);
    EXPECT_EQ(m_window->GetTitle(), "Settings");
    // A body without ports: no probe, nothing to pick.
    TestSupport::ChooseDevice(m_window, 1);
    EXPECT_EQ(Fields(), Joined({"Ver.1.02", "20000002"}, kNoProbe));
    // The 2 stored when the window opened is replaced as soon as the other body is chosen.
    EXPECT_EQ(m_probeNo, -1);
    EXPECT_FALSE(m_window->GetInfoPage().GetSelectProbeButton()->IsEnabled());
    EXPECT_EQ(m_window->GetInfoPage().GetChosenDeviceSerial(), "20000002");
}

TEST_F(DeviceSelectionTest, StartsOnTheOpenInstrumentAndItsCurrentProbe)
{
    OpenInstrumentSdk& sdk = m_open;
    sdk.setIsOpen(true);
    sdk.serial = "20000002";
    // m_deviceId is still -1 here, so it is the serial read from the open instrument that leads to
    // item 1.
    Open(TwoBodies(), TheirProbes(), &sdk);
    EXPECT_EQ(Selection(), 1);
    // The instrument in use with probe 1 connected: the instrument's current
    // probe, not the first listed.
    sdk.serial = "1234567A";
    sdk.probe = 1;
    m_deviceId = 0x00011234;
    m_probeNo = 1;
    Open(TwoBodies(), TheirProbes(), &sdk);
    EXPECT_EQ(Selection(), 0);
    EXPECT_EQ(Fields()[5], "30000001");
    EXPECT_EQ(m_probeNo, 1);
    // The current probe cannot be read: the first listed.
    sdk.probeAnswer = 215;
    Open(TwoBodies(), TheirProbes(), &sdk);
    EXPECT_EQ(Fields()[5], "30000002");
    EXPECT_EQ(m_probeNo, 2);
}

TEST_F(DeviceSelectionTest, ProbeRulesOfTheConnectedBodyAndOfAnotherInstrument)
{
    OpenInstrumentSdk& sdk = m_open;
    sdk.setIsOpen(true);
    sdk.serial = "1234567A";
    sdk.probe = 1;
    // The connected body without a connected probe: nothing chosen, but the
    // button lets the user pick one.
    m_deviceId = 0x00011234;
    // The id names the open body and -1 says it has no probe connected. That outweighs both the 1
    // the instrument reports and the probes listed for the body.
    m_probeNo = -1;
    Open(TwoBodies(), TheirProbes(), &sdk, Chroma::SettingsMode_Settings);
    EXPECT_EQ(Selection(), 0);
    EXPECT_EQ(Fields(), Joined({"Ver.1.02", "1234567A"}, kNoProbe));
    EXPECT_EQ(m_probeNo, -1);
    EXPECT_TRUE(m_window->GetInfoPage().GetSelectProbeButton()->IsEnabled());
    EXPECT_EQ(m_window->GetInfoPage().GetChosenProbeSerial(), "");
    // Another body with probes takes its first probe.
    std::vector<Record> devices = TwoBodies();
    // This serial is the parent of the record in TheirProbes that matched no body so far, which
    // gives the new item 2 a single probe, number 1.
    devices.push_back(Body(0x00055555, "77777777"));
    Open(devices, TheirProbes(), &sdk, Chroma::SettingsMode_Settings);
    // Disabled first, so that the check at the end proves that choosing a device enables it.
    m_window->GetApplyButton()->SetEnabled(false);
    TestSupport::ChooseDevice(m_window, 2);
    EXPECT_EQ(Fields(), (std::vector<std::string>{"Ver.1.02", "77777777", "01", "MX-MP70", "Ver.2.10", "30000009"}));
    EXPECT_EQ(m_probeNo, 1);
    EXPECT_EQ(m_window->GetInfoPage().GetChosenProbeSerial(), "30000009");
    EXPECT_TRUE(m_window->GetApplyButton()->IsEnabled());
}

TEST_F(DeviceSelectionTest, TheSelectProbeButtonFillsTheFourProbeFields)
{
    Open(TwoBodies(), TheirProbes());
    EXPECT_EQ(Run([&](FormSetting* w) {
                  ASSERT_TRUE(TestSupport::PickProbe(w, 1));
                  EXPECT_EQ(Fields(), (std::vector<std::string>{"Ver.1.02", "1234567A", "01", "MX-MP70", "Ver.2.10",
                                                                "30000001"}));
                  EXPECT_EQ(w->GetInfoPage().GetChosenProbeSerial(), "30000001");
                  EXPECT_EQ(w->GetInfoPage().GetProbeSelectionWindow(), nullptr);
                  // The controls are back after the window.
                  EXPECT_TRUE(w->IsOkEnabled());
                  EXPECT_TRUE(w->GetInfoPage().GetDeviceChoice()->IsEnabled());
                  // -1 leaves the selection window with no probe picked, which clears the fields
                  // filled a moment ago.
                  ASSERT_TRUE(TestSupport::PickProbe(w, -1));
                  EXPECT_EQ(Fields(), Joined({"Ver.1.02", "1234567A"}, kNoProbe));
                  EXPECT_EQ(w->GetInfoPage().GetChosenProbeSerial(), "");
                  w->EndModal(16);
              }),
              16);
    // The cleared choice stays in m_probeNo after the window has ended.
    EXPECT_EQ(m_probeNo, -1);
}

TEST_F(DeviceSelectionTest, CancelCloseAndForcedCloseEndWith16AndWriteNothing)
{
    struct Case {
        const char* what;
        std::function<void(FormSetting*)> end;
        // The expected IsForceClosed: all three ways return 16, and this flag tells the forced
        // close from the other two.
        bool forced;
    };
    const std::vector<Case> cases = {
        {"Cancel", [this](FormSetting*) { Click(Cancel()); }, false},
        {"close box", [](FormSetting* w) { w->Close(); }, false},
        {"forced close", [](FormSetting* w) { w->ForceCloseWindow(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_deviceId = 0x00011234;
        m_probeNo = 2;
        m_probeSerial = "30000002";
        Open(TwoBodies(), TheirProbes());
        EXPECT_EQ(Run([&](FormSetting* w) {
                      // Moves off the starting instrument first, so that there is a changed choice
                      // to discard.
                      TestSupport::ChooseDevice(w, 1);
                      c.end(w);
                  }),
                  16);
        // The id and the probe serial keep the values set before Open. m_probeNo is not compared,
        // as it follows the display and turns -1 when the body without ports is chosen.
        EXPECT_EQ(m_deviceId, 0x00011234);
        EXPECT_EQ(m_probeSerial, "30000002");
        EXPECT_EQ(m_window->IsForceClosed(), c.forced);
        EXPECT_FALSE(m_window->IsShown());
    }
}

TEST_F(DeviceSelectionTest, ForcedCloseEndsAnOpenProbeSelectionFirst)
{
    Open(TwoBodies(), TheirProbes());
    // Run takes a single step, while this test has to wait a second time, for the probe window, so
    // it builds its own script.
    TestSupport::ModalScript script;
    script.WaitFor([this] { return m_window->IsModal() && m_window->IsShown(); }, "the selection window shown")
        .Then([this] {
            WindowKit::Send(m_window->GetInfoPage().GetSelectProbeButton(), wxEVT_LEFT_DOWN);
            WindowKit::Send(m_window->GetInfoPage().GetSelectProbeButton(), wxEVT_LEFT_UP);
        })
        .WaitFor(
            [this] {
                FormSelectProbe* w = m_window->GetInfoPage().GetProbeSelectionWindow();
                return w != nullptr && w->IsModal() && w->IsShown();
            },
            "the probe-selection window")
        .Then([this] { m_window->ForceCloseWindow(); });
    script.Start();
    EXPECT_EQ(m_window->ShowModal(), 16);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(m_window->IsForceClosed());
    EXPECT_EQ(m_window->GetInfoPage().GetProbeSelectionWindow(), nullptr);
}

TEST_F(DeviceSelectionTest, OkIsGreyedWithoutAnInstrumentThatCanBeChosen)
{
    // With no records at all the list itself is greyed too, not just OK.
    Open({}, {});
    EXPECT_TRUE(m_window->GetInfoPage().GetDeviceChoice()->IsEmpty());
    EXPECT_FALSE(m_window->GetInfoPage().GetDeviceChoice()->IsEnabled());
    EXPECT_FALSE(m_window->IsOkEnabled());
    EXPECT_EQ(Fields(), Joined({"-", "-"}, kNoProbe));
    // A record without a serial shows "-" and cannot be chosen; a probe
    // numbered outside 1 to 10 is never taken.
    Open({Body(0x00011234, ""), Body(0x00022222, "1234567A")},
         {Probe("1234567A", "30000011", 11), Probe("1234567A", "30000000", 0), Probe("1234567A", "30000004", 4)});
    EXPECT_EQ(Items()[0], "-");
    EXPECT_FALSE(m_window->IsOkEnabled());
    EXPECT_EQ(Fields(), Joined({"-", "-"}, kNoProbe));
    EXPECT_FALSE(m_window->GetInfoPage().GetSelectProbeButton()->IsEnabled());
    TestSupport::ChooseDevice(m_window, 1);
    EXPECT_TRUE(m_window->IsOkEnabled());
    // Numbers 11 and 0 come earlier in the list and are skipped, so 4 is the first probe that
    // counts.
    EXPECT_EQ(Fields()[2], "04");
    EXPECT_EQ(m_probeNo, 4);
    // Still greyed while the window is disabled.
    m_window->SetEnabled(false);
    EXPECT_FALSE(m_window->IsOkEnabled());
}

TEST_F(DeviceSelectionTest, UpdateMxInfoOutsideTheListAndSelectCurrentDeviceWithoutAMatch)
{
    OpenInstrumentSdk& sdk = m_open;
    sdk.serial = "99999999";
    Open(TwoBodies(), TheirProbes(), &sdk);
    TestSupport::ChooseDevice(m_window, 1);
    const std::vector<std::string> before = Fields();
    // Two items make 0 and 1 the valid indexes; one past the end and -1 must leave the display and
    // m_probeNo as they were.
    m_window->GetInfoPage().UpdateMxInfo(2);
    m_window->GetInfoPage().UpdateMxInfo(-1);
    EXPECT_EQ(Fields(), before);
    EXPECT_EQ(m_probeNo, -1);
    // The open instrument's serial in no item: item 0.
    m_window->GetInfoPage().SelectCurrentDevice();
    EXPECT_EQ(Selection(), 0);
    EXPECT_EQ(Fields()[1], "1234567A");
    // The chosen serial is now the one the instrument reports, even though no item has it and the
    // fields show item 0.
    EXPECT_EQ(m_window->GetInfoPage().GetChosenDeviceSerial(), "99999999");
    sdk.serial = "20000002";
    m_window->GetInfoPage().SelectCurrentDevice();
    EXPECT_EQ(Selection(), 1);
}

TEST_F(DeviceSelectionTest, ScreenshotListingTwoBodies)
{
    // SetUp puts the frame at x = 2000; it is moved before Open makes it the parent of the window
    // to be captured.
    m_frame->Move(wxPoint(500, 100));
    std::vector<Record> devices = {Body(0x00011234, "1234567A"), Body(0x00022345, "20000002", 1850)};
    std::vector<Record> probes = {Probe("1234567A", "30000001", 1), Probe("1234567A", "30000002", 2),
                                  Probe("1234567A", "30000003", 3)};
    Open(devices, probes);
    EXPECT_EQ(
        Run([this](FormSetting* w) {
            ASSERT_TRUE(TestSupport::WaitUntil([w] { return w->IsShownOnScreen(); }, "the window on the screen"));
            // Paints what is still invalid at once, so the capture does not depend on a later
            // paint event.
            w->Update();
            // What the shot shows: the body with three probes and the
            // MX-9A listed, the body chosen and its probe shown, in
            // English.
            EXPECT_EQ(w->GetTitle(), "Settings");
            EXPECT_EQ(Items().size(), 2u);
            EXPECT_EQ(Selection(), 0);
            EXPECT_EQ(Fields(),
                      (std::vector<std::string>{"Ver.1.02", "1234567A", "01", "MX-MP70", "Ver.2.10", "30000001"}));
            EXPECT_TRUE(w->IsOkEnabled());
            EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(w), "settings_device_selection_lists"));
            w->EndModal(16);
        }),
        16);
}

}  // namespace
