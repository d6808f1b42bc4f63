// The dialog manager: CloseAll with and without the disconnect notice, the
// list emptied either way, Remove, and a CustomClose that uses the manager
// itself.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "ModalKit.h"
#include "support/ModalScript.h"
#include "widgets/wxModalWindowManager.h"

namespace {

using ModalKit::ModalTest;
using ModalKit::TestDialog;

class ManagerTest : public ModalTest {
protected:
    // The listed dialogs are closed before the base TearDown destroys the windows, while the
    // manager's pointers to them still lead somewhere.
    void TearDown() override
    {
        // Nothing a failed test left listed reaches the next one.
        wxModalWindowManager::CloseAll(true);
        ModalTest::TearDown();
    }
};

TEST_F(ManagerTest, CloseAllLeavesTheDisconnectNoticeUnlessAllAreClosed)
{
    // Each pass makes its own pair of dialogs, so the counts of the first pass do not carry over
    // into the second.
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "all" : "all but the notice");
        TestDialog* error = NewDialog("error");
        TestDialog* notice = NewDialog("notice");
        notice->disconnect = true;
        error->Show();
        notice->Show();
        wxModalWindowManager::Add(error);
        wxModalWindowManager::Add(notice);
        EXPECT_EQ(wxModalWindowManager::DialogCount(), 2);

        // With false, the error dialog is closed with 16 while the notice stays shown with
        // customCloses at 0. With true, both are closed. The list is empty after either call, so
        // the notice that was spared is forgotten as well.
        wxModalWindowManager::CloseAll(all);
        EXPECT_EQ(wxModalWindowManager::DialogCount(), 0);
        EXPECT_FALSE(error->IsShown());
        EXPECT_EQ(error->GetReturnCode(), 16);
        EXPECT_EQ(notice->IsShown(), !all);
        EXPECT_EQ(notice->customCloses, all ? 1 : 0);
        if (all)
            EXPECT_EQ(notice->GetReturnCode(), 16);
        // No longer listed: a later CloseAll leaves it alone.
        wxModalWindowManager::CloseAll(true);
        EXPECT_EQ(notice->customCloses, all ? 1 : 0);
    }
}

// The list holds outer, hidden, inner, in that order. CloseAll works from the end, so inner logs
// itself before outer, and hidden is passed over because it was never shown.
TEST_F(ManagerTest, CloseAllEndsModalRunsNewestFirstWithSixteen)
{
    TestDialog* outer = NewDialog("outer");
    TestDialog* inner = NewDialog("inner");
    TestDialog* hidden = NewDialog("hidden");
    std::vector<TestDialog*> order;
    for (TestDialog* d : {outer, inner, hidden})
        d->closeLog = &order;
    wxModalWindowManager::Add(outer);
    wxModalWindowManager::Add(hidden);
    int innerCode = 0;
    TestSupport::ModalScript script;
    script.WaitFor([&] { return outer->IsModal(); }, "the outer run")
        .Then([&] {
            wxModalWindowManager::Add(inner);
            // This call blocks inside the script step. The later steps therefore run in the loop
            // of the inner dialog, and innerCode gets its value only once that loop has ended.
            innerCode = inner->ShowModal();
        })
        .WaitFor([&] { return inner->IsModal(); }, "the inner run")
        .Then([&] { wxModalWindowManager::CloseAll(true); });
    script.Start();
    // CloseAll ends both runs from within the inner loop. The inner ShowModal returns first, its
    // step finishes, and then the outer loop can return its own 16.
    EXPECT_EQ(outer->ShowModal(), 16);
    EXPECT_EQ(innerCode, 16);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(order, (std::vector<TestDialog*>{inner, outer}));
    EXPECT_EQ(hidden->customCloses, 0);
    EXPECT_EQ(wxModalWindowManager::DialogCount(), 0);
}

// The manager keeps duplicates: first, second, first makes three entries. Each Remove takes out
// one of them, so the count goes 3, 2, 1, and the third Remove of first finds nothing and returns
// false.
TEST_F(ManagerTest, RemoveTwiceGivesTrueThenFalse)
{
    TestDialog* first = NewDialog("first");
    TestDialog* second = NewDialog("second");
    wxModalWindowManager::Add(first);
    wxModalWindowManager::Add(second);
    wxModalWindowManager::Add(first);
    EXPECT_TRUE(wxModalWindowManager::Remove(first));
    EXPECT_EQ(wxModalWindowManager::DialogCount(), 2);
    EXPECT_TRUE(wxModalWindowManager::Remove(first));
    EXPECT_FALSE(wxModalWindowManager::Remove(first));
    EXPECT_EQ(wxModalWindowManager::DialogCount(), 1);
    EXPECT_TRUE(wxModalWindowManager::Remove(second));
    EXPECT_FALSE(wxModalWindowManager::Remove(second));
    EXPECT_EQ(wxModalWindowManager::DialogCount(), 0);
    // Closing an already empty list must be harmless.
    wxModalWindowManager::CloseAll(false);
    EXPECT_EQ(wxModalWindowManager::DialogCount(), 0);
}

// An information window whose CustomClose asks the manager, as the owners
// of information windows do; it touches no window, so CloseAll can run
// where a deadlock would not stop the test.
class SelfRemovingDialog : public TestDialog {
public:
    using TestDialog::TestDialog;
    // The base version would hide the window and set its return code. This one only records what
    // the manager answers, because it is called on a worker thread.
    void CustomClose(int code) override
    {
        ++customCloses;
        removed = wxModalWindowManager::Remove(this);
        // Listing itself again proves that Add works during CloseAll too, and the count read next
        // covers just this new entry.
        wxModalWindowManager::Add(this);
        count = wxModalWindowManager::DialogCount();
        closeCode = code;
    }
    // The start values are ones the test does not expect, so a CustomClose that never ran cannot
    // pass for one that did.
    bool removed = true;
    int count = -1;
    int closeCode = 0;
};

TEST_F(ManagerTest, CustomCloseThatUsesTheManagerDoesNotDeadlock)
{
    auto* dialog = Keep(new SelfRemovingDialog("info"));
    // Shown first, since CloseAll leaves out dialogs that are not visible.
    dialog->Show();
    wxModalWindowManager::Add(dialog);
    // The thread shares ownership of the promise. If the wait below gives up after five seconds,
    // the detached thread can still set the value later without touching a dead object.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([done] {
        wxModalWindowManager::CloseAll(true);
        done->set_value();
    }).detach();
    // Waiting with a limit, in place of a join, turns a deadlock into a failed test and not a hung
    // program.
    ASSERT_EQ(finished.wait_for(std::chrono::seconds(5)), std::future_status::ready)
        << "CloseAll did not return: its CustomClose waits for the list's mutex";
    EXPECT_EQ(dialog->customCloses, 1);
    EXPECT_EQ(dialog->closeCode, 16);
    // The list was emptied before CustomClose ran.
    EXPECT_FALSE(dialog->removed);
    EXPECT_EQ(dialog->count, 1);
    // The entry that CustomClose added must go before TearDown. The dialog is still shown, so
    // another CloseAll would call CustomClose, which would list the dialog yet again just before
    // it is destroyed.
    EXPECT_TRUE(wxModalWindowManager::Remove(dialog));
}

}  // namespace
