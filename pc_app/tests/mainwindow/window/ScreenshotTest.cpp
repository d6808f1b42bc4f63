// The unconnected main window at 1280 x 730 with the colour tab selected
// and the mode choice's list open, so that the four mode names show:
// build/screens/mainwindow_unconnected.png.
#include <dlfcn.h>

#include <cstring>

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/display.h>
#include <wx/translation.h>

#include "MainWindowKit.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/wxTopTabButton.h"

static auto* const kGui = TestSupport::InstallGuiEnvironment("mainwindow_input_test");

namespace {

using namespace MainWindowTest;

// The program's English texts, from the build tree's catalog.
class Screenshot : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(MAINWINDOW_LOCALE_DIR);
        auto* translations = new wxTranslations;
        translations->SetLanguage("en");
        ASSERT_TRUE(translations->AddCatalog("Vistrel"));
        wxTranslations::Set(translations);
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        wxTranslations::Set(nullptr);
    }
};

TEST_F(Screenshot, TheUnconnectedWindowWithTheFourModeNames)
{
    Chroma::FormMain* w = Build();
    w->SetSize(wxRect(0, 0, 1280, 730));
    w->Show();
    w->Raise();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return w->IsShownOnScreen(); }, "the window on the screen"));
    ASSERT_TRUE(w->colorTabButton->isSelected());
    ASSERT_EQ(w->measModeChoice->GetCount(), 4u);
    EXPECT_EQ(w->measModeChoice->GetString(3), "Package");
    w->Update();

    // wxChoice is a GTK combo box; its list opens through GTK itself.
    using Popup = void (*)(void*);
    auto popup = reinterpret_cast<Popup>(dlsym(RTLD_DEFAULT, "gtk_combo_box_popup"));
    auto popdown = reinterpret_cast<Popup>(dlsym(RTLD_DEFAULT, "gtk_combo_box_popdown"));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popdown, nullptr);
    // The list opens over the choice: wait until the screen around it shows
    // something else.
    const wxRect choice = w->measModeChoice->GetScreenRect().Inflate(20, 120);
    const wxImage closed = TestSupport::ReadScreen(choice);
    popup(w->measModeChoice->GetHandle());
    const auto differs = [&] {
        TestSupport::ProcessPendingEvents();
        const wxImage now = TestSupport::ReadScreen(choice);
        return now.IsOk() && closed.IsOk() &&
               std::memcmp(now.GetData(), closed.GetData(), static_cast<size_t>(choice.width) * choice.height * 3) != 0;
    };
    ASSERT_TRUE(TestSupport::WaitUntil(differs, "the open list on the screen"));
    // The window and the list, which may reach below it.
    const wxRect area = w->GetScreenRect().Union(choice);
    const wxImage shot = TestSupport::CaptureScreenArea(area);
    popdown(w->measModeChoice->GetHandle());
    ASSERT_TRUE(shot.IsOk());
    EXPECT_TRUE(TestSupport::WriteScreenshot(shot, "mainwindow_unconnected"));
}

}  // namespace
