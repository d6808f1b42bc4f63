// The main window's information boxes: the one non-modal box at a time,
// its texts and sizes per mode, its close protection and the raise of the
// main window through the window-ordering layer; the modal box over the
// sub-window shown modally.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/stattext.h>

#include "MainWindowKit.h"
#include "core/Settings.h"
#include "support/FakeWindowOrdering.h"
#include "support/WaitUntil.h"
#include "widgets/FormInfo.h"
#include "widgets/Seams.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxModalWindow.h"

namespace {

using Chroma::FormMain;
using namespace MainWindowTest;

// The information windows that are not on their way out.
std::vector<FormInfo*> LiveInfoWindows()
{
    std::vector<FormInfo*> found;
    // wxTopLevelWindows is the toolkit's own list, so a box that the main window no longer points
    // to still turns up here. That makes the search an independent check on m_window->infoWindow.
    for (wxWindow* window : wxTopLevelWindows) {
        auto* info = dynamic_cast<FormInfo*>(window);
        // Destroy() on a top-level window only queues it in wxPendingDelete, and it stays in the
        // top-level list until idle processing deletes it. Without this test, a box hidden or
        // replaced a moment ago would still count as live.
        if (info != nullptr && !info->IsBeingDeleted() && !wxPendingDelete.Member(info))
            found.push_back(info);
    }
    return found;
}

// Reads the label of the child with the given id. A missing child, or one that is not a static
// text, gives "(none)", so a comparison fails with a readable value, and an empty line stays
// distinct from an absent one.
wxString Line(FormInfo* info, int id)
{
    auto* text = dynamic_cast<wxStaticText*>(info->FindWindow(id));
    return text != nullptr ? text->GetLabel() : wxString("(none)");
}

// Gives each test a freshly built main window and a known flicker standard, and takes down any box
// the test left open.
class InfoMessages : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The setting is static and picks the text of the flicker box; the JEITA row of the mode
        // table relies on this value.
        Settings::FlickerStandards = "JEITA";
        Build();
    }
    void TearDown() override
    {
        // Runs even after a failed ASSERT, so a box left open is hidden while the main window, its
        // parent, still exists. The guard covers a test that has no main window.
        if (m_window != nullptr)
            m_window->ShowInfoMessage(false, wxString(), wxString(), wxDefaultSize);
        WindowFixture::TearDown();
        // Undoes the VESA choice one test makes, since the static value outlives the fixture.
        Settings::FlickerStandards = "JEITA";
    }
};

TEST_F(InfoMessages, EachModeShowsItsTextAtItsSizeWithAnEmptySecondLine)
{
    const struct {
        const char* name;
        // Takes the on/off flag as a parameter, so the same row both opens and removes its box.
        std::function<void(FormMain*, bool)> show;
        const char* key;
        wxSize size;
    } modes[] = {
        {"colour", [](FormMain* w, bool on) { w->ShowColorMeasInfoMessage(on); }, "MSG_COLOR_IN_PROGRESS",
         wxSize(350, 75)},
        {"JEITA", [](FormMain* w, bool on) { w->ShowJeitaMeasInfoMessage(on); }, "MSG_JEITA_IN_PROGRESS",
         wxSize(350, 75)},
        {"FMA", [](FormMain* w, bool on) { w->ShowFMAMeasInfoMessage(on); }, "MSG_FMA_IN_PROGRESS", wxSize(350, 75)},
        {"waveform", [](FormMain* w, bool on) { w->ShowWaveformMeasInfoMessage(on); }, "MSG_WAVEFORM_IN_PROGRESS",
         wxSize(350, 75)},
        {"VRR", [](FormMain* w, bool on) { w->ShowVRRMeasInfoMessage(on); }, "MSG_VRR_IN_PROGRESS", wxSize(350, 75)},
        {"continuous", [](FormMain* w, bool on) { w->ShowContinuousInfoMessage(on); }, "MSG_CONTINUOUS_IN_PROGRESS",
         wxSize(350, 100)},
        {"interval", [](FormMain* w, bool on) { w->ShowIntervalInfoMessage(on); }, "MSG_INTERVAL_IN_PROGRESS",
         wxSize(350, 100)},
        {"package", [](FormMain* w, bool on) { w->ShowPackageInfoMessage(on); }, "MSG_PACKAGE_IN_PROGRESS",
         wxSize(350, 75)},
        {"transfer", [](FormMain* w, bool on) { w->ShowDataTransferInfoMessage(on); }, "MSG_TRANSFER",
         wxSize(350, 75)}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.name);
        mode.show(m_window, true);
        FormInfo* info = m_window->infoWindow;
        // A failure here leaves the whole test, not just this row, because the lines below
        // dereference the pointer.
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->IsShown());
        EXPECT_EQ(info->GetSize(), mode.size);
        EXPECT_EQ(info->GetParent(), m_window);
        EXPECT_TRUE(info->HasErrorLine());
        // Both sides are looked up by key, so the check does not depend on the language; with no
        // catalogue entry wxGetTranslation returns the key itself.
        EXPECT_EQ(Line(info, FormInfo::kMessageId), wxGetTranslation(mode.key));
        EXPECT_EQ(Line(info, FormInfo::kSecondLineId), "");
        // Each row starts without a box, so a pointer left from the previous mode cannot satisfy
        // the checks of the next.
        mode.show(m_window, false);
        EXPECT_EQ(m_window->infoWindow, nullptr);
        EXPECT_TRUE(LiveInfoWindows().empty());
    }
}

TEST_F(InfoMessages, OnlyOneBoxAtATimeAndAnyHideRemovesIt)
{
    m_window->ShowDataTransferInfoMessage(true);
    FormInfo* transfer = m_window->infoWindow;
    ASSERT_NE(transfer, nullptr);

    m_window->ShowContinuousInfoMessage(true);
    FormInfo* continuous = m_window->infoWindow;
    ASSERT_NE(continuous, nullptr);
    // Compares the whole list, so it fails both when the transfer box survives and when the new
    // one is missing. The old pointer is not dereferenced after the replacement, as its window may
    // be gone.
    EXPECT_EQ(LiveInfoWindows(), std::vector<FormInfo*>{continuous});
    EXPECT_EQ(Line(continuous, FormInfo::kMessageId), wxGetTranslation("MSG_CONTINUOUS_IN_PROGRESS"));
    EXPECT_EQ(continuous->GetSize(), wxSize(350, 100));

    // The transfer's hide removes the continuous box: there is only one.
    m_window->ShowDataTransferInfoMessage(false);
    EXPECT_EQ(m_window->infoWindow, nullptr);
    EXPECT_TRUE(LiveInfoWindows().empty());
    // A second hide with no box does nothing.
    m_window->ShowDataTransferInfoMessage(false);
    EXPECT_EQ(m_window->infoWindow, nullptr);
    TestSupport::ProcessPendingEvents();
}

TEST_F(InfoMessages, TheFlickerBoxNamesTheStandardInUse)
{
    Settings::FlickerStandards = "VESA";
    m_window->ShowJeitaMeasInfoMessage(true);
    ASSERT_NE(m_window->infoWindow, nullptr);
    EXPECT_EQ(Line(m_window->infoWindow, FormInfo::kMessageId), wxGetTranslation("MSG_VESA_IN_PROGRESS"));
    Settings::FlickerStandards = "JEITA";
    // The VESA box is still open here. Showing again replaces its text, so the standard is read at
    // each show and not once at start-up.
    m_window->ShowJeitaMeasInfoMessage(true);
    EXPECT_EQ(Line(m_window->infoWindow, FormInfo::kMessageId), wxGetTranslation("MSG_JEITA_IN_PROGRESS"));
}

TEST_F(InfoMessages, UpdateReplacesBothTextsOfTheShownBoxAndNothingWithoutOne)
{
    // With no box open, an update must not create one: both the pointer and the toolkit's list
    // stay empty.
    m_window->UpdateInfoMessage("ignored", "ignored");
    EXPECT_EQ(m_window->infoWindow, nullptr);
    EXPECT_TRUE(LiveInfoWindows().empty());

    m_window->ShowInfoMessage(true, "first", "second", wxSize(350, 75));
    ASSERT_NE(m_window->infoWindow, nullptr);
    EXPECT_EQ(Line(m_window->infoWindow, FormInfo::kSecondLineId), "second");
    m_window->UpdateInfoMessage("third", "fourth");
    EXPECT_EQ(Line(m_window->infoWindow, FormInfo::kMessageId), "third");
    EXPECT_EQ(Line(m_window->infoWindow, FormInfo::kSecondLineId), "fourth");
}

TEST_F(InfoMessages, ACloseAttemptLeavesTheBoxOpen)
{
    m_window->ShowContinuousInfoMessage(true);
    FormInfo* info = m_window->infoWindow;
    ASSERT_NE(info, nullptr);
    // The window's close button and the close shortcut both ask this.
    EXPECT_FALSE(info->Close(false));
    // Lets queued work run first, so a box that was merely scheduled for deletion would be noticed
    // by the checks below.
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(LiveInfoWindows(), std::vector<FormInfo*>{info});
    EXPECT_TRUE(info->IsShown());
    EXPECT_EQ(m_window->infoWindow, info);
}

TEST_F(InfoMessages, RaisesTheMainWindowOnlyWhileTheProgramIsActive)
{
    // Stands in for the real ordering layer within this scope: the test sets whether the program
    // is active and reads back the recorded calls.
    TestSupport::ScopedFakeWindowOrdering ordering;
    ordering->active = true;
    m_window->ShowColorMeasInfoMessage(true);
    const TestSupport::FakeWindowOrdering::Call raise{"raise", m_window};
    // Counts only raises of the main window; other recorded calls do not affect the result. It
    // reads the live list, so it can be called again after a clear.
    auto raisedMainWindow = [&] { return std::count(ordering->calls.begin(), ordering->calls.end(), raise); };
    EXPECT_EQ(raisedMainWindow(), 1) << ::testing::PrintToString(ordering->calls);

    ordering->calls.clear();
    ordering->active = false;
    // Replaces the box still open from the first half. An inactive program gets no raise, but the
    // box must appear all the same.
    m_window->ShowColorMeasInfoMessage(true);
    EXPECT_EQ(raisedMainWindow(), 0) << ::testing::PrintToString(ordering->calls);
    EXPECT_NE(m_window->infoWindow, nullptr);
}

TEST_F(InfoMessages, TheModalBoxAppearsOverTheSubWindowShownModally)
{
    // Filled by the answer callback: parent and box hold the latest call, while count adds up over
    // both.
    struct Seen {
        wxWindow* parent = nullptr;
        Chroma::Seams::ShownBox box;
        int count = 0;
    } seen;
    // Answers the box and notes the parent it was made for.
    const Chroma::Seams::BoxAnswer previous = Chroma::Seams::SetBoxAnswer([&](const Chroma::Seams::ShownBox& box) {
        // The parent is not taken from the ShownBox but found by searching the top-level windows
        // while the box is still up.
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* shown = dynamic_cast<wxCustomMessageBox*>(window))
                seen.parent = shown->GetParent();
        }
        seen.box = box;
        ++seen.count;
        return 4;
    });

    m_window->ShowInfoMessage("over the main window", "title");
    EXPECT_EQ(seen.parent, m_window);

    auto* sub = new wxModalWindow(m_window, wxID_ANY, "sub-window", wxPoint(2000, 100), wxSize(300, 200));
    sub->Show();
    // Registered by hand and opened with Show(), so the test keeps control and can ask for the
    // second box.
    m_window->topModalWindow = sub;
    m_window->ShowInfoMessage("over the sub-window", "title");
    EXPECT_EQ(seen.parent, sub);
    // One answer for each of the two calls; the box fields checked next therefore belong to the
    // second.
    EXPECT_EQ(seen.count, 2);
    EXPECT_EQ(seen.box.message, "over the sub-window");
    EXPECT_EQ(seen.box.title, "title");
    EXPECT_EQ(seen.box.icon, 0);
    EXPECT_EQ(seen.box.buttons, std::vector<wxString>{wxGetTranslation("MSG_CONF_OK")});

    // The callback captures the local seen by reference, so it must be replaced before the test
    // returns. Only EXPECT checks are used above, so a failed one still reaches this line.
    Chroma::Seams::SetBoxAnswer(previous);
    // Cleared before Destroy() so that the main window does not keep a pointer to a window on its
    // way out.
    m_window->topModalWindow = nullptr;
    sub->Destroy();
    TestSupport::ProcessPendingEvents();
}

}  // namespace
