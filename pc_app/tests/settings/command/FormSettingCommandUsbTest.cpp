// The settings window's command console through the real wrapper and SDK
// against the simulated MX-7 body and MX-9A on emulated USB: how the input
// splits into lines and which lines count as trigger commands, what is
// refused before anything is sent, the replies and the line numbers beside
// them, an "ER" reply, remote mode lost during a run, and the trigger mode
// with the simulator's bursts, its limit of 100 lines, a refused "TMS,1" and
// a forced close.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/stc/stc.h>

#include "../../mainwindow/zerocal/ZeroCalKit.h"
#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "mxsim/trigger.h"
#include "settings/CommandPage.h"
#include "settings/FormSetting.h"
#include "support/EnglishCatalog.h"
#include "support/GuiEnvironment.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "support/WindowKit.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomStyledTextCtrl.h"
#include "widgets/wxTopTabButton.h"

namespace {

// Puts text into the real command page, clicks its real button, and then compares what the window
// shows with what the simulated instrument logged. A test opens the window with Open, starts a run
// with Send, and afterwards reads the scripted message boxes, the reply entries and the logged
// commands. Send empties the log first, so the order of these calls decides which traffic is
// counted. This pointer is initialised before main runs, so the GUI environment is in place before
// the first test starts.
auto* const kGui = TestSupport::InstallGuiEnvironment("settings_command_usb_test");

using Chroma::CommandPage;
using Chroma::FormSetting;
using ZeroCalKit::RunInMainLoop;

class Console : public ZeroCalKit::UsbWindowTest {
protected:
    // Destroy on a top-level window only schedules its deletion. The pending events are therefore
    // processed before the base teardown runs, while the wrapper and main window handed to the
    // form are still there.
    void TearDown() override
    {
        if (m_settings != nullptr)
            m_settings->Destroy();
        m_settings = nullptr;
        TestSupport::ProcessPendingEvents();
        ZeroCalKit::UsbWindowTest::TearDown();
    }
    // The returned pointer is also kept in m_settings, which TearDown destroys. A second call
    // overwrites it, so a test that opens the window twice must destroy the first one itself.
    FormSetting* Open()
    {
        m_settings = new FormSetting(m_wrapper.get(), m_window, m_window->DeviceDataList, m_window->ProbeDataList,
                                     m_deviceId, m_probeNo, m_probeSerial, Chroma::SettingsMode_Settings);
        m_settings->Move(wxPoint(300, 40));
        m_settings->Show();
        return m_settings;
    }
    // Types the text and clicks Send; the run is over when this returns.
    void Send(const wxString& text)
    {
        // The log is emptied just before the click, so later checks see the traffic of this run
        // and not that of opening the window or of an earlier run.
        m_settings->GetCommandPage().GetCommandInput()->SetValue(text);
        ClearLog();
        RunInMainLoop([&] { WindowKit::Click(m_settings->GetCommandPage().GetCommandSendButton()); });
    }
    // The commands on the wire that begin with one of the prefixes.
    std::vector<std::string> Sent(const std::vector<std::string>& prefixes) const
    {
        std::vector<std::string> found;
        // Keeps the order of the log. The break lists a command once even if two prefixes match
        // it, and "COM" finds "COM,0" because only the beginning is compared.
        for (const std::string& c : Commands())
            for (const std::string& p : prefixes)
                if (c.rfind(p, 0) == 0) {
                    found.push_back(c);
                    break;
                }
        return found;
    }
    // Needed by tests that measure wrapped rows or capture the window. A failing ASSERT in the
    // lambda leaves only the lambda, so the calling test goes on after it.
    void ShowCommandPage(FormSetting* w)
    {
        RunInMainLoop([&] {
            WindowKit::Send(w->GetTabButton(FormSetting::kCommandTabId), wxEVT_LEFT_DOWN);
            ASSERT_EQ(w->GetShownPage(), FormSetting::PageCommand);
            ASSERT_TRUE(TestSupport::WaitUntil([&] { return w->IsShownOnScreen(); }, "the window on the screen"));
        });
    }
    // Each call fetches the entries afresh, so a wait condition has to call it again instead of
    // testing a vector it got earlier.
    std::vector<wxString> Replies() const { return m_settings->GetCommandPage().GetCommandReplies(); }
    wxStyledTextCtrl* ReplyArea() const { return m_settings->GetCommandPage().GetCommandReturn()->GetStyledTextCtrl(); }

    // Null means that no window is open, and TearDown relies on that. A test that destroys the
    // window itself must set this back to null.
    FormSetting* m_settings = nullptr;
    // This and the next two fields go to the form's constructor unchanged, so a different value
    // has to be set before Open is called.
    long long m_deviceId = -1;
    int m_probeNo = 1;
    wxString m_probeSerial;
};

// Differs from Console only in the simulated instrument. The tests that switch trigger mode on
// through a run use this fixture.
class ConsoleOnMx9A : public Console {
protected:
    mxsim::Instrument MakeInstrument() override { return mxsim::Instrument::Mx9A("90000009"); }
};

// A stored measurement "SDR,1" answers eleven lines.
void StoreElevenLines(mxsim::Simulator& sim)
{
    sim.Update([](mxsim::Instrument& in) {
        // One status line and ten data lines, each closed by a carriage return, make eleven lines.
        // The shown entry is expected to hold only ten carriage returns, since the last one ends
        // the reply and separates nothing.
        std::string text = "OK00\r";
        for (int p = 1; p <= 10; ++p)
            text += "P" + std::to_string(p) + ",0.3127,0.3290,100.0\r";
        in.settings["sdr.1"] = text;
        return 0;
    });
}

// ---- the input's lines and the trigger rule ----

TEST(ConsoleLines, TheInputSplitsAtLineFeedsAsTyped)
{
    struct Case {
        const char* text;
        std::vector<wxString> lines;
    };
    // Empty input still yields one entry, a lone line feed. A line feed at the very end stays on
    // its line and adds another "\n" entry, whereas one between two lines is dropped together with
    // a carriage return before it. A carriage return with no line feed after it stays, and so do
    // blanks and lower case.
    const std::vector<Case> cases = {
        {"", {"\n"}},
        {"IDO,1", {"IDO,1"}},
        {"ABC\n", {"ABC\n", "\n"}},
        {"\nIDO,1", {"", "IDO,1"}},
        {"IDO,1\r\nSTR,10", {"IDO,1", "STR,10"}},
        {"  ido,1 \nA", {"  ido,1 ", "A"}},
        {"IDO,1\r", {"IDO,1\r"}},
        {"\n", {"\n", "\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Chroma::CommandPage::GetCommandList(c.text), c.lines);
    }
}

TEST(ConsoleLines, OnlyPrintableAsciiOfThreeTo1200CharactersIsSendable)
{
    struct Case {
        wxString command;
        bool sendable;
    };
    // Both limits are inclusive: 3 and 1200 characters pass, 2 and 1201 do not. The TAB, the
    // non-ASCII letter and the 0x7F case are long enough, so only their characters can get them
    // refused. Three blanks pass, because the check looks at length and character range and not at
    // whether the command makes sense.
    const std::vector<Case> cases = {
        {"AB", false},
        {"ABC", true},
        {wxString(1200, 'A'), true},
        {wxString(1201, 'A'), false},
        {"ID\tO,1", false},
        {wxString::FromUTF8("ID\xc3\x96,1"), false},
        {"IDO\x7f", false},
        {"   ", true},
        {"ido; x,1", true},
    };
    for (const Case& c : cases) {
        // Cut to 20 characters so that a failing 1200-character case does not flood the message.
        SCOPED_TRACE(c.command.Left(20).utf8_str().data());
        EXPECT_EQ(Chroma::CommandPage::IsSendableCommand(c.command), c.sendable);
    }
}

TEST_F(Console, TriggerCommandsAreRecognisedAsTheSdkDoes)
{
    Open();
    struct Case {
        const char* command;
        bool trigger;
        bool on;
    };
    // Comparing the beginning would not be enough: "TMS,10" counts as trigger on while "TMS,11" is
    // no trigger command at all. Blanks after the comma are tolerated, lower case is not, and
    // "TMS," without a number is rejected.
    const std::vector<Case> cases = {
        {"TMS,1", true, true},    {"TMS,0", true, false},  {"TMS, 1", true, true}, {"TMS,10", true, true},
        {"TMS,11", false, false}, {"tms,1", false, false}, {"TMS,", false, false}, {"TMS,1x", false, false},
        {"TMS,0 0", true, false}, {"TMX,1", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Starts as the opposite of the expected value, so a check that recognises the command but
        // forgets to set the flag fails. For "TMS,1" it starts as false and must come back true.
        bool on = !c.on;
        EXPECT_EQ(m_settings->GetCommandPage().CheckCommandHasTMS(c.command, 0, true, &on), c.trigger);
        if (c.trigger)
            EXPECT_EQ(on, c.on);
    }
    EXPECT_FALSE(m_settings->GetCommandPage().IsTriggerCommandOn()) << "a check changed the bookkeeping";
}

// ---- refusals ----

TEST_F(Console, ALineTheInstrumentCannotTakeIsRefusedWithItsNumberAndNothingIsSent)
{
    Open();
    struct Case {
        const char* what;
        wxString input;
        int line;
    };
    // Line numbers count from 1. Three of the cases put valid lines before the bad one, and the
    // log must still be empty, so the whole input has to be checked before the first command goes
    // out.
    const std::vector<Case> cases = {
        {"two characters", "IDO,1\nAB", 2},
        {"1201 characters", "IDO,1\n" + wxString(1201, 'A'), 2},
        {"a TAB", "ID\tO,1\nIDO,1", 1},
        {"a pasted character beyond ASCII", "IDO,1\nIDO,1\n" + wxString::FromUTF8("ID\xc3\x96,1"), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created anew for each case, so the count of shown boxes belongs to that case alone.
        TestSupport::AnsweredBoxes boxes({4});
        Send(c.input);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, Chroma::CatalogFormat::FormatInt("MSG_ERR_COMMAND_INVALID", c.line));
        EXPECT_TRUE(Commands().empty()) << m_sim->Log().Dump();
        EXPECT_EQ(m_settings->GetCommandPage().GetCommandInput()->GetValue(), c.input) << "the input changed";
        EXPECT_TRUE(m_settings->GetCommandPage().GetCommandSendButton()->IsEnabled());
        // The flag is static and outlives the window. If a refusal left it set, later windows and
        // tests would start as if a run were going on.
        EXPECT_FALSE(CommandPage::_commandFlag);
    }
    // 1200 characters go as typed (the instrument answers what it thinks).
    TestSupport::AnsweredBoxes boxes({4, 4});
    Send(wxString(1200, 'A'));
    // The short prefix only picks the command out of the log. Comparing it with all 1200
    // characters shows that it was neither cut nor split.
    EXPECT_EQ(Sent({"AAA"}), std::vector<std::string>{std::string(1200, 'A')});
}

// ---- replies and line numbers ----

// The display row at which each entry starts, from the document lines the
// entries before it take; and the row of each number in the column.
std::vector<int> EntryRows(wxStyledTextCtrl* area, const std::vector<wxString>& entries)
{
    std::vector<int> rows;
    int line = 0;
    for (const wxString& entry : entries) {
        rows.push_back(area->VisibleFromDocLine(line));
        wxString text = entry;
        // Merges each CR LF pair so that it counts as one break; the sum below would otherwise
        // count it twice.
        text.Replace("\r\n", "\n");
        line += 1 + static_cast<int>(text.Freq('\r') + text.Freq('\n'));
    }
    return rows;
}

// Reads the number column as rows separated by carriage returns, where rows without a number may
// be blank. With a count of 3, "    1\r    2\r\r    3" gives 0, 1 and 3. A number that is missing
// stays at -1, which can never equal a real row.
std::vector<int> NumberRows(const wxString& column, size_t count)
{
    std::vector<int> rows(count, -1);
    int row = 0;
    wxString item;
    // Runs one step past the end so that the last row is evaluated even without a closing carriage
    // return. The end test comes first, so the column is not read there.
    for (size_t i = 0; i <= column.length(); ++i) {
        if (i == column.length() || column[i] == '\r') {
            long number = 0;
            // A blank row fails the conversion and only moves the row counter on. The range test
            // keeps an unexpected number from indexing outside the result.
            if (item.Trim(false).ToLong(&number) && number >= 1 && static_cast<size_t>(number) <= count)
                rows[static_cast<size_t>(number) - 1] = row;
            item.clear();
            ++row;
        } else {
            item += column[i];
        }
    }
    return rows;
}

TEST_F(Console, EachLineGetsOneEntryAndEachNumberSitsOnItsEntrysFirstRow)
{
    StoreElevenLines(*m_sim);
    // A reply long enough to wrap.
    mxsim::Fault longReply;
    longReply.replace = true;
    longReply.replacement = "OK00," + std::string(300, 'W') + "\r";
    m_sim->InjectFor("IDP", longReply, 1);
    // The page is brought up before the run, because wrapping depends on the laid-out width of the
    // reply area.
    ShowCommandPage(Open());
    TestSupport::AnsweredBoxes boxes;
    // The first and fourth lines are blank. They send nothing but still get an empty entry, which
    // keeps the numbers in step with the input lines.
    Send("\nIDP\nSDR,1\n\nSTR,10");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(Sent({"IDP", "SDR", "STR"}), (std::vector<std::string>{"IDP", "SDR,1", "STR,10"}));
    const std::vector<wxString> replies = Replies();
    ASSERT_EQ(replies.size(), 5u);
    EXPECT_EQ(replies[0], "");
    EXPECT_EQ(replies[1], "OK00," + wxString(300, 'W'));
    EXPECT_EQ(replies[2].Freq('\r'), 10u) << "eleven lines: " << replies[2];
    EXPECT_EQ(replies[3], "");
    EXPECT_TRUE(replies[4].StartsWith("OK")) << replies[4];
    RunInMainLoop([&] {
        EXPECT_TRUE(TestSupport::WaitUntil(
            [&] {
                return ReplyArea()->WrapCount(1) > 1 && NumberRows(m_settings->GetCommandPage().GetCommandLineNumbers(),
                                                                   5) == EntryRows(ReplyArea(), replies);
            },
            "the numbers beside the wrapped entries"));
    });
    const wxString column = m_settings->GetCommandPage().GetCommandLineNumbers();
    EXPECT_EQ(NumberRows(column, 5), EntryRows(ReplyArea(), replies)) << column;
    EXPECT_TRUE(column.StartsWith("    1\r")) << column;
}

TEST_F(Console, AnErReplyIsShownWithTheSdksTextAndLaterLinesStillGo)
{
    Open();
    m_sim->InjectFor("IDP", mxsim::Fault::Er(10), 1);
    TestSupport::AnsweredBoxes boxes({4});
    Send("IDP\nSTR,10");
    wxString text;
    // The expected text is fetched from the SDK, where the reply "ER10" corresponds to error 510.
    MX_SDK::MXSDK::GetSDKErrorMsg(510, text);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message, text);
    const std::vector<wxString> replies = Replies();
    ASSERT_EQ(replies.size(), 2u);
    // The entry keeps the raw reply; the explanation appears in the box alone.
    EXPECT_EQ(replies[0], "ER10");
    EXPECT_TRUE(replies[1].StartsWith("OK00")) << replies[1];
    EXPECT_EQ(Sent({"IDP", "STR,10"}), (std::vector<std::string>{"IDP", "STR,10"}));
}

TEST_F(Console, RemoteModeLostInARunEndsItWithTheControlsLeftOff)
{
    Open();
    TestSupport::AnsweredBoxes boxes;
    ZeroCalKit::ThreadEventLog events;
    // Bound before the run, since the loss is reported while Send is still at work.
    events.BindTo(m_window);
    Send("IDP\nCOM,0\nIDP\nSTR,10");
    // A second "IDP" in this list would mean that the run went on after remote mode was lost. The
    // two unsent lines get no reply entry either, which the count at the end confirms.
    EXPECT_EQ(Sent({"IDP", "COM", "STR,10"}), (std::vector<std::string>{"IDP", "COM,0"})) << m_sim->Log().Dump();
    // The main window, told of the loss, closes this window.
    ASSERT_FALSE(events.entries.empty());
    EXPECT_EQ(events.entries[0].id, 6108);
    EXPECT_FALSE(CommandPage::_commandFlag);
    EXPECT_FALSE(m_settings->GetCommandPage().GetCommandSendButton()->IsEnabled());
    EXPECT_EQ(Replies().size(), 2u);
}

// ---- trigger mode ----

TEST_F(ConsoleOnMx9A, AfterTmsOnlyTriggerOffLinesStayAndTheInputIsRewritten)
{
    Open();
    TestSupport::AnsweredBoxes boxes({4});
    Send("TMS,1\nIDO,1\nTMS,0");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message, wxGetTranslation("SETTINGS_COMMAND_TMS_INVALID_PROBE_COMMANDS"));
    // The rejected line disappears from the input, and the remaining ones are joined with CR LF
    // even though they were typed with a plain line feed.
    EXPECT_EQ(m_settings->GetCommandPage().GetCommandInput()->GetValue(), "TMS,1\r\nTMS,0");
    // Nothing after the trigger-on line but the trigger-off line.
    const std::vector<std::string> sent = Commands();
    const auto on = std::find(sent.begin(), sent.end(), "TMS,1");
    ASSERT_NE(on, sent.end()) << m_sim->Log().Dump();
    // Counts from the trigger-on command onwards, so an "IDO,1" logged earlier does not disturb
    // the result.
    EXPECT_EQ(std::count(on, sent.end(), "IDO,1"), 0) << m_sim->Log().Dump();
    EXPECT_EQ(Replies().size(), 2u);
    EXPECT_FALSE(m_settings->GetCommandPage().IsTriggerCommandOn());
}

TEST_F(ConsoleOnMx9A, TriggerRepliesFollowTheRunAndAt100LinesTheTriggerGoesOffWithOneNotice)
{
    Open();
    TestSupport::AnsweredBoxes boxes({4});
    Send("TMS,1");
    ASSERT_TRUE(m_settings->GetCommandPage().IsTriggerCommandOn()) << m_sim->Log().Dump();
    ASSERT_EQ(Replies().size(), 1u);
    // Trigger replies reach the list some time after the burst, hence the wait. The entry for
    // "TMS,1" itself comes first, so three bursts make four entries.
    RunInMainLoop([&] {
        EXPECT_EQ(mxsim::FireTrigger(*m_sim, 3), 3);
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return Replies().size() == 4; }, "three trigger replies shown"));
    });
    const std::vector<wxString> replies = Replies();
    ASSERT_EQ(replies.size(), 4u);
    for (size_t i = 1; i < replies.size(); ++i)
        EXPECT_TRUE(replies[i].StartsWith("OK")) << replies[i];
    EXPECT_TRUE(boxes.shown.empty());

    // 96 more fill the list; the rest are never shown.
    ClearLog();
    RunInMainLoop([&] {
        int fired = 0;
        // The 110 attempts are more than the 96 free places, so the limit is reached with bursts
        // to spare. The loop ends early once the instrument has left trigger mode.
        for (int i = 0; i < 110 && mxsim::TriggerModeOn(*m_sim); ++i) {
            fired += mxsim::FireTrigger(*m_sim, 1);
            // Gives the window a turn only now and then, so replies pile up between turns and the
            // limit has to hold for a batch as well.
            if (fired % 10 == 0)
                TestSupport::ProcessPendingEvents();
        }
        EXPECT_TRUE(TestSupport::WaitUntil(
            [&] { return !m_settings->GetCommandPage().IsTriggerCommandOn() && !boxes.shown.empty(); },
            "the trigger off and the notice"));
        // One more round of events gives a repeated notice the chance to appear before the boxes
        // are counted.
        TestSupport::ProcessPendingEvents();
    });
    EXPECT_EQ(Replies().size(), 100u);
    ASSERT_EQ(boxes.shown.size(), 1u) << "the notice more than once";
    EXPECT_EQ(boxes.shown[0].message, wxGetTranslation("SETTINGS_COMMAND_TMS_LINE_100"));
    EXPECT_GE(Count("TMS,0"), 1) << m_sim->Log().Dump();
    EXPECT_FALSE(mxsim::TriggerModeOn(*m_sim));
    // Replies beyond the hundredth must be dropped, not kept waiting in the store.
    EXPECT_EQ(m_settings->GetCommandPage().GetTriggerReplyStore().Pending(), 0u);
    EXPECT_TRUE(m_settings->GetCommandPage().GetCommandLineNumbers().StartsWith("    1"))
        << m_settings->GetCommandPage().GetCommandLineNumbers();
}

TEST_F(ConsoleOnMx9A, ARefusedTmsLeavesTriggerModeOff)
{
    Open();
    m_sim->InjectFor("TMS", mxsim::Fault::Er(10), 1);
    TestSupport::AnsweredBoxes boxes({4});
    Send("TMS,1");
    EXPECT_FALSE(m_settings->GetCommandPage().IsTriggerCommandOn());
    ASSERT_EQ(Replies().size(), 1u);
    EXPECT_EQ(Replies()[0], "ER10");
    ASSERT_EQ(boxes.shown.size(), 1u);
    // A later command runs as without trigger mode.
    Send("STR,10");
    // A new run replaces the earlier entries, so there is one entry here and not two.
    ASSERT_EQ(Replies().size(), 1u);
    EXPECT_TRUE(Replies()[0].StartsWith("OK00")) << Replies()[0];
    // Send emptied the log, so this covers the second run only.
    EXPECT_EQ(Count("TMS,0"), 0) << "switched off what never went on: " << m_sim->Log().Dump();
}

TEST_F(ConsoleOnMx9A, OkAndForcedCloseWhileTriggerModeIsOnLeaveNoCallbackBehind)
{
    for (const bool forced : {true, false}) {
        SCOPED_TRACE(forced ? "forced close" : "Cancel");
        Open();
        // Open has already shown the window modeless. It is hidden so that ShowModal can bring it
        // up as a modal one.
        m_settings->Hide();
        TestSupport::AnsweredBoxes boxes({4, 4});
        RunInMainLoop([&] {
            // ShowModal returns only when the window closes, so the steps are queued and started
            // beforehand and run inside its event loop.
            TestSupport::ModalScript script(std::chrono::seconds(60));
            script.WaitFor([&] { return m_settings->IsModal() && m_settings->IsShownOnScreen(); }, "the window")
                .Then([&] {
                    m_settings->GetCommandPage().GetCommandInput()->SetValue("TMS,1");
                    WindowKit::Click(m_settings->GetCommandPage().GetCommandSendButton());
                    EXPECT_TRUE(m_settings->GetCommandPage().IsTriggerCommandOn());
                    // The close follows without waiting for these two replies to be shown, so they
                    // may still be on their way when the window goes.
                    EXPECT_EQ(mxsim::FireTrigger(*m_sim, 2), 2);
                    // After this, a "TMS,0" in the log can only come from closing the window.
                    ClearLog();
                    if (forced)
                        m_settings->ForceCloseWindow();
                    else
                        WindowKit::Click(m_settings->GetCancelButton());
                });
            script.Start();
            m_settings->ShowModal();
            EXPECT_TRUE(script.Finished());
        });
        EXPECT_GE(Count("TMS,0"), 1) << m_sim->Log().Dump();
        EXPECT_FALSE(mxsim::TriggerModeOn(*m_sim));
        // Destroyed here because the next round opens another window and TearDown knows only the
        // latest one.
        m_settings->Destroy();
        m_settings = nullptr;
        TestSupport::ProcessPendingEvents();
        // This static pointer must be cleared with the window, or a late trigger callback could
        // reach a deleted object.
        EXPECT_EQ(FormSetting::CBFormSettingPtr, nullptr);
        // Nothing listens any more: bursts reach no window.
        EXPECT_EQ(mxsim::FireTrigger(*m_sim, 3), 0);
        TestSupport::ProcessPendingEvents();
    }
}

// ---- the context menus and the keys ----

TEST_F(Console, TheMenusCopyAndSelectTheirOwnFieldAndStayShutDuringARun)
{
    Open();
    Send("IDO,1");
    m_settings->GetCommandPage().GetCommandInput()->SetValue("STR,10");
    // One choice for each menu in the order they open: first the reply area, then the input.
    TestSupport::AnsweredMenus menus({Chroma::CommandPage::kReturnSelectAllId, Chroma::CommandPage::kInputSelectAllId});
    wxContextMenuEvent onReply(wxEVT_CONTEXT_MENU, Chroma::CommandPage::kCommandReturnId);
    ReplyArea()->GetEventHandler()->ProcessEvent(onReply);
    EXPECT_EQ(ReplyArea()->GetSelectedText(), Replies()[0]);
    wxStyledTextCtrl* input = m_settings->GetCommandPage().GetCommandInput()->GetStyledTextCtrl();
    wxContextMenuEvent onInput(wxEVT_CONTEXT_MENU, Chroma::CommandPage::kCommandInputId);
    input->GetEventHandler()->ProcessEvent(onInput);
    EXPECT_EQ(input->GetSelectedText(), "STR,10");
    ASSERT_EQ(menus.shown.size(), 2u);
    const std::vector<wxString> items{wxGetTranslation("COMMAND_CONTEXT_CLIPBOARD"),
                                      wxGetTranslation("COMMAND_CONTEXT_SELECT_ALL")};
    EXPECT_EQ(menus.shown[0], items);

    // Set by hand to imitate a run, and reset at once because the flag is shared by later tests.
    CommandPage::_commandFlag = true;
    ReplyArea()->GetEventHandler()->ProcessEvent(onReply);
    CommandPage::_commandFlag = false;
    EXPECT_EQ(menus.shown.size(), 2u) << "a menu during a run";
    // The toolkit keeps a selection it offered as the X primary selection
    // until the clipboard lets go of it.
    wxTheClipboard->UsePrimarySelection(true);
    wxTheClipboard->Clear();
    wxTheClipboard->UsePrimarySelection(false);
}

TEST_F(Console, WithAHundredLinesReturnAddsNone)
{
    Open();
    wxString text;
    // The last line has no line feed; a hundredth one would make the control count 101 lines.
    for (int i = 0; i < 99; ++i)
        text += "IDO,1\n";
    text += "IDO,1";
    m_settings->GetCommandPage().GetCommandInput()->SetValue(text);
    wxStyledTextCtrl* input = m_settings->GetCommandPage().GetCommandInput()->GetStyledTextCtrl();
    ASSERT_EQ(input->GetLineCount(), 100);
    // Both Enter keys have to be blocked, and they arrive with different key codes.
    for (const int key : {WXK_RETURN, WXK_NUMPAD_ENTER}) {
        wxKeyEvent press(wxEVT_KEY_DOWN);
        press.m_keyCode = key;
        press.SetEventObject(input);
        input->GetEventHandler()->ProcessEvent(press);
        EXPECT_EQ(input->GetLineCount(), 100);
    }
}

// ---- screenshots ----

TEST_F(Console, ScreenshotOfTheConsole)
{
    const TestSupport::EnglishCatalog english;
    StoreElevenLines(*m_sim);
    FormSetting* w = Open();
    ShowCommandPage(w);
    TestSupport::AnsweredBoxes boxes;
    Send("IDP\nSDR,1\nSTR,10");
    ASSERT_EQ(Replies().size(), 3u);
    RunInMainLoop([&] {
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return w->IsShownOnScreen(); }, "the window on the screen"));
        // Repaints at once, so the capture does not show outdated content.
        w->Update();
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(w), "settings_console"));
    });
}

TEST_F(ConsoleOnMx9A, ScreenshotOfTheConsoleInTriggerMode)
{
    const TestSupport::EnglishCatalog english;
    FormSetting* w = Open();
    ShowCommandPage(w);
    TestSupport::AnsweredBoxes boxes;
    // The trigger-on line comes last because other commands after it would be removed from the
    // input.
    Send("IDP\nSTR,10\nTMS,1");
    ASSERT_TRUE(w->GetCommandPage().IsTriggerCommandOn());
    RunInMainLoop([&] {
        EXPECT_EQ(mxsim::FireTrigger(*m_sim, 5), 5);
        // Three replies from the run plus five trigger replies.
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return Replies().size() == 8; }, "five trigger replies"));
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return w->IsShownOnScreen(); }, "the window on the screen"));
        w->Update();
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(w), "settings_console_trigger"));
    });
}

}  // namespace
