// BtnStatus on the real main window, inside the application's main loop:
// from a known state of every control, one request, and the controls that
// end in the other state are exactly the row's; every other control is as
// it was. The instrument kind comes from Settings and the fake wrapper's
// probe count; a box is a real message box whose loop runs the request.
#include <gtest/gtest.h>

#include <chrono>

#include <wx/app.h>
#include <wx/timer.h>

#include "ButtonsKit.h"
#include "MainLoopKit.h"
#include "core/Settings.h"
#include "support/GuiEnvironment.h"
#include "support/ModalScript.h"
#include "support/WaitUntil.h"
#include "widgets/IconType.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxModalWindowManager.h"

static auto* const kGui = TestSupport::InstallGuiEnvironment("mainwindow_buttons_test");

namespace {

using ButtonsKit::AllBut;
using ButtonsKit::AllNames;
using ButtonsKit::Kind;
using Chroma::FormMain;
using Names = std::set<std::string>;

enum Flag : unsigned {
    None = 0,
    Continuous = 1 << 0,   // ContinueFlg
    XyzCircuit = 1 << 1,   // _circuit 0
    GammaOff = 1 << 2,     // EnableGamma(false) before
    NoDevices = 1 << 3,    // DeviceDataList empty
    PackageMode = 1 << 4,  // measMode 3 (else interval, 2)
    SingleMode = 1 << 5,   // measMode 0
    InBox = 1 << 6,        // the request runs inside a message box's loop
    UiLost = 1 << 7,       // the interface shows no instrument, whatever the kind
};

struct Row {
    const char* name;
    Kind kind;
    Chroma::MainTab tab;
    unsigned flags;
    bool start;  // every control before the request
    bool enable;
    int code;
    bool force;
    Names flipped;  // the controls that end in the other state
};

// Code 2 (single or package measurement) on an MX-7 greys all but the
// title bar's close, maximise and minimise and the box-type-only buttons.
const Names kCode2 = AllBut({"close", "maximize", "minimize", "readData", "probe"});
const Names kLost = {"measure", "gamma",  "zeroCal",    "colorVolume",        "userCal",      "text1", "label1",
                     "text2",   "label2", "modeChoice", "waveformConditions", "vrrConditions"};

Names Without(Names names, const Names& removed)
{
    for (const std::string& name : removed)
        names.erase(name);
    return names;
}

Names With(Names names, const Names& added)
{
    names.insert(added.begin(), added.end());
    return names;
}

const Row kRows[] = {
    {"a single measurement greys its sets", Kind::MX7, Chroma::MainTabColor, None, true, false, 2, false, kCode2},
    {"and brings them back", Kind::MX7, Chroma::MainTabColor, None, false, true, 2, false, kCode2},
    {"an interval run keeps the lists usable", Kind::MX7, Chroma::MainTabColor, None, true, false, 4, false,
     Without(kCode2, {"colorList", "jeitaList", "fmaList"})},
    {"package mode: only the count field follows", Kind::MX7, Chroma::MainTabColor, PackageMode, true, false, 2, false,
     Without(kCode2, {"text2", "label2"})},
    {"single mode: no field follows", Kind::MX7, Chroma::MainTabColor, SingleMode, true, false, 2, false,
     Without(kCode2, {"text1", "label1", "text2", "label2"})},
    {"a box open: an enable request only disables the measure button",
     Kind::MX7,
     Chroma::MainTabColor,
     InBox,
     true,
     true,
     2,
     false,
     {"measure"}},
    {"a box open: a forced request goes through", Kind::MX7, Chroma::MainTabColor, InBox, false, true, 2, true, kCode2},
    {"instrument lost: the measuring controls go, the rest stays", Kind::Lost, Chroma::MainTabColor, None, true, false,
     10, false, kLost},
    {"instrument lost, none known: the settings button goes too", Kind::Lost, Chroma::MainTabColor, NoDevices, true,
     false, 10, false, With(kLost, {"settings"})},
    {"instrument lost, others known: the settings button comes back",
     Kind::Lost,
     Chroma::MainTabColor,
     None,
     false,
     false,
     10,
     false,
     {"settings"}},
    {"instrument back", Kind::MX7, Chroma::MainTabColor, None, false, true, 10, false, With(kLost, {"settings"})},
    {"the VRR tab without VRR: no measure button", Kind::MX7, Chroma::MainTabVRR, None, false, true, 15, false,
     AllBut({"measure", "readData", "probe"})},
    {"the VRR tab with VRR", Kind::MX9, Chroma::MainTabVRR, None, false, true, 15, false,
     AllBut({"readData", "probe"})},
    {"a body without a probe measures nothing", Kind::BodyAlone, Chroma::MainTabColor, None, false, true, 1, false,
     AllBut({"measure", "waveformTab", "gamma", "zeroCal", "colorVolume", "userCal", "modeChoice", "probe"})},
    {"a body without a probe, greyed", Kind::BodyAlone, Chroma::MainTabColor, None, true, false, 1, false, AllNames()},
    {"a box-type body with probes: no waveform tab", Kind::Box, Chroma::MainTabColor, None, false, true, 15, false,
     AllBut({"waveformTab"})},
    {"a box-type body on the XYZ circuit leaves the flicker tabs", Kind::Box, Chroma::MainTabColor, XyzCircuit, false,
     true, 15, false, AllBut({"waveformTab", "jeitaTab", "fmaTab"})},
    {"a box-type body no longer shown: no memory readout, no probe",
     Kind::Box,
     Chroma::MainTabColor,
     UiLost,
     true,
     true,
     15,
     false,
     {"readData", "probe", "waveformTab"}},
    {"a continuous run keeps its state", Kind::MX7, Chroma::MainTabColor, Continuous, false, true, 2, false, {}},
    {"a continuous run lets code 11 through", Kind::MX7, Chroma::MainTabColor, Continuous, false, true, 11, false,
     AllBut({"maximize", "minimize", "readData", "probe"})},
    {"a continuous run lets a disable request through", Kind::MX7, Chroma::MainTabColor, Continuous, true, false, 3,
     false, kCode2},
    {"the gamma button switched off stays off", Kind::MX7, Chroma::MainTabColor, GammaOff, false, true, 15, false,
     AllBut({"gamma", "readData", "probe"})},
    {"code 12: tab buttons and lists only",
     Kind::MX7,
     Chroma::MainTabColor,
     None,
     false,
     true,
     12,
     false,
     {"colorTab", "jeitaTab", "fmaTab", "vrrTab", "waveformTab", "settings", "manual", "about", "close", "maximize",
      "minimize", "dataTabs", "colorList", "jeitaList", "fmaList", "waveformConditions", "vrrConditions"}},
    {"code 14: a message leaves maximise and minimise", Kind::MX7, Chroma::MainTabColor, None, true, false, 14, false,
     AllBut({"maximize", "minimize", "readData", "probe"})},
    {"a code outside 1 to 15 changes nothing", Kind::MX7, Chroma::MainTabColor, None, true, false, 16, false, {}},
};

class BtnStatusWindow : public ButtonsKit::ButtonsFixture, public ::testing::WithParamInterface<Row> {};

// The request inside a message box's own loop, as a handler would make it.
void InsideABox(FormMain* w, const std::function<void()>& request)
{
    wxCustomMessageBox box(w, "box", "title", Chroma::IconType::Caution, "OK", wxString(), wxSize(400, 190), wxCAPTION);
    TestSupport::ModalScript script;
    script.WaitFor([&] { return box.IsModal(); }, "the box's loop")
        .Then([&] {
            EXPECT_EQ(wxModalWindowManager::DialogCount(), 1);
            request();
        })
        .Then([&] { box.EndModal(4); });
    script.Start();
    EXPECT_EQ(w->ShowMessage(box), 4);
    EXPECT_TRUE(script.Finished());
}

TEST_P(BtnStatusWindow, EveryControlAfterTheRequest)
{
    const Row& row = GetParam();
    SetKind(row.kind);
    if (row.flags & UiLost)
        Settings::IsUIStatusConnected = false;
    if (row.flags & NoDevices)
        w->DeviceDataList.clear();
    if (row.flags & XyzCircuit)
        w->conditions()._circuit = 0;
    if (row.flags & GammaOff)
        w->EnableGamma(false);
    w->selectedTab = row.tab;
    w->MeasModeSelected(row.flags & PackageMode ? 3 : row.flags & SingleMode ? 0 : 2);
    SetAll(row.start);
    const std::map<std::string, bool> before = States();
    for (const auto& [name, on] : before)
        ASSERT_EQ(on, row.start) << name << " could not be set up";
    w->session().ContinueFlg = (row.flags & Continuous) != 0;

    std::map<std::string, bool> after;
    RunnerKit::RunInMainLoop([&] {
        auto request = [&] {
            w->BtnStatus(row.enable, row.code, row.force);
            after = States();
        };
        if (row.flags & InBox)
            InsideABox(w, request);
        else
            request();
    });

    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, on] : after) {
        const bool flipped = row.flipped.count(name) != 0;
        EXPECT_EQ(on, flipped ? !row.start : row.start) << name << (flipped ? " should have changed" : " should not");
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BtnStatusWindow, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return std::to_string(info.index) + "_" + name;
                         });

// The probe button follows the fake wrapper's probe count, asked only of a
// box-type body.
using ProbeButton = ButtonsKit::ButtonsFixture;

TEST_F(ProbeButton, OnlyABoxTypeBodyWithProbesEnablesIt)
{
    const struct {
        Kind kind;
        int probes;
        bool enable;
        bool expected;
    } cases[] = {
        {Kind::Box, 2, true, true},   {Kind::Box, 0, true, false}, {Kind::Box, -1, true, false},
        {Kind::Box, 2, false, false}, {Kind::MX7, 2, true, false}, {Kind::BodyAlone, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.kind) << " probes " << c.probes << " enable " << c.enable);
        SetKind(c.kind);
        m_sdk->probesCount = c.probes;
        w->selectProbeButton->SetEnabled(!c.expected);
        w->SetProbeButtonEnabled(c.enable);
        EXPECT_EQ(w->selectProbeButton->IsThisEnabled(), c.expected);
    }
}

// The yield of BtnStatus (all but thread events) runs for every code but
// the instrument state (10) and a message (14): a timer that is due fires
// in it, a queued thread event waits for the loop.
using BtnStatusYield = ButtonsKit::ButtonsFixture;

TEST_F(BtnStatusYield, EveryCodeButTenAndFourteenServesTimersButNoThreadEvent)
{
    SetKind(Kind::MX7);
    bool threadEvent = false;
    bool ticked = false;
    w->Bind(wxEVT_THREAD, [&](wxThreadEvent&) { threadEvent = true; });
    wxTimer timer(w);
    w->Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ticked = true; });
    for (int code = 1; code <= 15; ++code) {
        SCOPED_TRACE(code);
        threadEvent = false;
        ticked = false;
        RunnerKit::RunInMainLoop([&] {
            w->QueueEvent(6110, wxString(), -1, -1);
            // Due at once, so that a yield cannot miss it.
            timer.StartOnce(0);
            w->BtnStatus(false, code, false);
            EXPECT_FALSE(threadEvent) << "a thread event handled inside BtnStatus";
            EXPECT_EQ(ticked, code != 10 && code != 14);
            EXPECT_TRUE(TestSupport::WaitUntil([&] { return ticked && threadEvent; }, "the timer and the event"));
        });
    }
}

}  // namespace
