// The probe button of the main window on simulated multi-probe bodies on
// emulated USB: the probe chosen in the probe-selection window, the
// settings carried over to it through the real SDK.
#include <algorithm>
#include <ostream>

#include <wx/intl.h>

#include "../../widgets/runner/MainLoopKit.h"
#include "ReconnectBench.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "settings/FormSelectProbe.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxSelectProbeButton.h"

namespace {

using Chroma::FormMain;
using ReconnectBench::BodyWithProbes;
using ReconnectBench::Boxes;
using ReconnectBench::ContainsInOrder;
using ReconnectBench::ReconnectTest;
using RunnerKit::RunInMainLoop;
using SelectionBench::Answer;
using SelectionBench::Text;

// Presses and releases the probe button as the pointer does.
void PressProbeButton(FormMain* window)
{
    wxSelectProbeButton* button = window->selectProbeButton;
    // An event built by hand has no source, so the button is set as its object before the handlers
    // see it. ProcessEvent runs them at once, so the press is fully handled before the release is
    // sent.
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(down);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(up);
}

// A row past the list: no probe selected, then OK (the body alone).
constexpr int kNoRow = 99;

// Each row starts with probe 1 in use. A probeAfter of 1 therefore means that nothing was
// switched, whether the same probe was chosen, the switch was refused or the window was cancelled.
struct SwitchCase {
    const char* name;
    Answer answer;
    int probeAfter;      // selectedBodyProbeNo and currentProbeNo afterwards
    bool removeProbe2;   // probe 2 is gone from the body: the switch is refused
    const char* told;    // the box shown, or null
    bool sendsSettings;  // the probe's sync and averaging are sent
};

void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

class ProbeSwitch : public ReconnectTest, public ::testing::WithParamInterface<SwitchCase> {
protected:
    std::vector<mxsim::Instrument> Present() override
    {
        return {BodyWithProbes("10000001", {{1, "11111111"}, {2, "22222222"}})};
    }
};

// Starts on probe 1, changes the window's own settings, then presses the button and has one answer
// given in the selection window. The checks cover the probe in use, the box shown and the commands
// sent since the press.
TEST_P(ProbeSwitch, TheChosenProbeIsUsedWithTheSettingsCarriedOver)
{
    const SwitchCase& c = GetParam();
    StartUp({Answer{Answer::Probe, -1, nullptr, "11111111"}});
    ASSERT_EQ(m_window->selectedBodyProbeNo, 1);
    ASSERT_TRUE(m_window->selectProbeButton->IsEnabledLook());
    // Done after the start, when the window already knows both probes. The row can then still
    // choose serial 22222222, and the switch fails at the instrument.
    if (c.removeProbe2) {
        Plugged(0).sim->Update([](mxsim::Instrument& in) {
            in.probes.erase(
                std::remove_if(in.probes.begin(), in.probes.end(), [](const mxsim::Probe& p) { return p.number == 2; }),
                in.probes.end());
        });
    }
    // Given to the window's record while probe 1 is in use; the same values must reach the new
    // probe as "SCS,0,4,60.00", "FSC,2" and "MTS,5,5".
    m_window->probeSetting.syncMode = 4;
    m_window->probeSetting.syncValue = 60.0;
    m_window->probeSetting.averagingMode = 2;
    m_window->probeSetting.averagingTimes = 5;
    Boxes boxes(m_window);
    const size_t mark = Plugged(0).Commands().size();
    // Declared outside the lambda so that its results can be read after the loop ends. It is
    // created before the press, because it has to answer the window that the press opens.
    std::unique_ptr<SelectionBench::Person> person;
    RunInMainLoop([&] {
        person = std::make_unique<SelectionBench::Person>(m_window, std::vector<Answer>{c.answer});
        PressProbeButton(m_window);
    });
    EXPECT_TRUE(person->AllAnswered());
    EXPECT_EQ(m_window->selectedBodyProbeNo, c.probeAfter);
    EXPECT_EQ(m_window->currentProbeNo, c.probeAfter);
    // Both texts are checked in every row: a null told means neither may appear, and a named one
    // means the other must not.
    for (const char* key : {"MSG_APP_NEW_PROBE", "MSG_ERR_APP_SELECT_PROBE_FAIL"})
        EXPECT_EQ(boxes.Shows(key), c.told != nullptr && std::string(c.told) == key) << key;
    const std::vector<std::string> sent = CommandsSince(Plugged(0), mark);
    const bool syncSent = std::find(sent.begin(), sent.end(), "SCS,0,4,60.00") != sent.end();
    EXPECT_EQ(syncSent, c.sendsSettings) << ::testing::PrintToString(sent);
    if (c.sendsSettings)
        EXPECT_TRUE(ContainsInOrder(sent, {"SCS,0,4,60.00", "FSC,2", "MTS,5,5"}));
    if (c.probeAfter == -1) {
        EXPECT_EQ(m_window->selectProbeButton->GetProbeNoLabel(), "-");
        EXPECT_EQ(m_window->selectProbeButton->GetProbeTypeLabel(), "-");
        EXPECT_EQ(m_window->selectProbeButton->GetProbeSerialNoLabel(), "-");
        EXPECT_TRUE(Settings::IsBoxTypeDeviceWithoutProbeConnected);
        EXPECT_EQ(m_window->GetConnectedProbeNo(), -1) << "the body alone";
    }
    // Holds for every row, so a refused or cancelled choice must release the button too.
    EXPECT_FALSE(m_window->selectProbeButton->IsPressedDown());
}

// Probes 1, 2 and 4: the window shows them on their own rows, with the row
// of probe 3 empty, and the probe chosen there is the one switched to.
class ProbeSwitchWithAGap : public ReconnectTest {
protected:
    std::vector<mxsim::Instrument> Present() override
    {
        return {BodyWithProbes("10000001", {{1, "11111111"}, {2, "22222222"}, {4, "44444444"}})};
    }
};

TEST_F(ProbeSwitchWithAGap, TheProbeChosenOnItsRowIsConnected)
{
    StartUp({Answer{Answer::Probe, -1, nullptr, "22222222"}});
    ASSERT_EQ(m_window->selectedBodyProbeNo, 2);
    // The list holds three entries for probe numbers 1, 2 and 4; the empty place of probe 3 is not
    // an entry, although the grid has a row for it.
    ASSERT_EQ(FormSelectProbe::GetSelectProbeDataListCount(), 3) << "the search's probes of the body";
    EXPECT_EQ(FormSelectProbe::GetSelectedProbeParent(), "10000001");
    const size_t mark = Plugged(0).Commands().size();
    Boxes boxes(m_window);
    std::vector<std::vector<wxString>> rows;
    // Copies the cell texts while the selection window is up, since they are compared after the
    // loop. Row index is probe number minus one, so rows 1, 2 and 3 stand for probes 2, 3 and 4.
    auto readRows = [&rows](wxWindow* shown) {
        wxGrid* grid = static_cast<FormSelectProbe*>(shown)->GetProbeGrid();
        for (int row : {1, 2, 3})
            rows.push_back({grid->GetCellValue(row, FormSelectProbe::ColumnCurrent),
                            grid->GetCellValue(row, FormSelectProbe::ColumnSerial)});
    };
    std::unique_ptr<SelectionBench::Person> person;
    RunInMainLoop([&] {
        person = std::make_unique<SelectionBench::Person>(
            m_window, std::vector<Answer>{Answer{Answer::Probe, -1, readRows, "44444444"}});
        PressProbeButton(m_window);
    });
    EXPECT_TRUE(person->AllAnswered());
    ASSERT_EQ(person->probeWindows.size(), 1u);
    EXPECT_EQ(person->probeWindows.front(), (std::vector<std::string>{"11111111", "22222222", "44444444"}));
    // The mark in the current column, expected on probe 2 because the rows are read before the
    // switch takes effect.
    const wxString arrow = wxString::FromUTF8("\u25b6");
    EXPECT_EQ(rows, (std::vector<std::vector<wxString>>{{arrow, "22222222"}, {"", "-"}, {"", "44444444"}}));
    EXPECT_EQ(m_window->selectedBodyProbeNo, 4);
    EXPECT_EQ(m_window->currentProbeNo, 4);
    EXPECT_TRUE(boxes.Shows("MSG_APP_NEW_PROBE"));
    // Probe 4 is the third entry and sits on row index 3, so sending a list position or a row
    // index instead of the probe number would give 3 here.
    EXPECT_TRUE(ContainsInOrder(CommandsSince(Plugged(0), mark), {"DPR,4", "OPR,4"}));
}

// A serial picks its row by content, kNoRow asks for a row that does not exist, and -1 without a
// serial stands for cancelling.
INSTANTIATE_TEST_SUITE_P(
    Choices, ProbeSwitch,
    ::testing::Values(
        SwitchCase{"TheSameProbeAgain", Answer{Answer::Probe, -1, nullptr, "11111111"}, 1, false, nullptr, false},
        SwitchCase{"TheBodyAlone", Answer{Answer::Probe, kNoRow}, -1, false, nullptr, false},
        SwitchCase{"AnotherProbe", Answer{Answer::Probe, -1, nullptr, "22222222"}, 2, false, "MSG_APP_NEW_PROBE", true},
        SwitchCase{"ARefusedSwitch", Answer{Answer::Probe, -1, nullptr, "22222222"}, 1, true,
                   "MSG_ERR_APP_SELECT_PROBE_FAIL", false},
        SwitchCase{"Cancelled", Answer{Answer::Probe, -1}, 1, false, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
