// The measuring workers' tests without a window: the toolkit's base without
// a display, and a plain handler that records the thread events a worker
// posts.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/init.h>

namespace MeasurementTest {

class ToolkitBase : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(wxInitialize()); }
    void TearDown() override { wxUninitialize(); }
};

class Recorder : public wxEvtHandler {
public:
    Recorder() { Bind(wxEVT_THREAD, &Recorder::OnEvent, this); }
    struct Entry {
        int id;
        long serial;
        int code;
    };
    // The events posted so far, after the queue has been handled.
    std::vector<Entry> Take()
    {
        wxAppConsole* app = wxAppConsole::GetInstance();
        while (app->HasPendingEvents())
            app->ProcessPendingEvents();
        std::vector<Entry> taken;
        taken.swap(m_entries);
        return taken;
    }
    std::vector<int> Ids()
    {
        std::vector<int> ids;
        for (const Entry& e : Take())
            ids.push_back(e.id);
        return ids;
    }

private:
    void OnEvent(wxThreadEvent& event) { m_entries.push_back({event.GetId(), event.GetExtraLong(), event.GetInt()}); }
    std::vector<Entry> m_entries;
};

}  // namespace MeasurementTest
