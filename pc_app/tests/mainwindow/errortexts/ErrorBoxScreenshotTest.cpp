// The code-20 box as the main window shows it after an FMA run on the
// flicker circuit with a 1.8 V sync signal, in the program's English texts
// (build/screens/mainwindow_code20_error_box.png).
#include <gtest/gtest.h>

#include <wx/translation.h>

#include "mainwindow/MeasurementErrorText.h"
#include "support/BoxKit.h"
#include "support/GuiEnvironment.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("mainwindow_errortexts_gui_test");

namespace MET = Chroma::MeasurementErrorText;
using namespace BoxKit;

// Away from where the other window tests open theirs.
const wxPoint kScreenPlace(600, 420);

class ErrorBoxTest : public BoxTest {
protected:
    void SetUp() override
    {
        BoxTest::SetUp();
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(CATALOG_BUILD_DIR);
        auto* translations = new wxTranslations;
        translations->SetLanguage("en");
        wxTranslations::Set(translations);
        ASSERT_TRUE(translations->AddCatalog("Vistrel", wxLANGUAGE_UNKNOWN)) << CATALOG_BUILD_DIR;
    }
    void TearDown() override
    {
        BoxTest::TearDown();
        wxTranslations::Set(nullptr);
    }
};

TEST_F(ErrorBoxTest, ScreenshotOfTheCode20Box)
{
    MET::MeasureContext context;
    context.selectedTab = Chroma::MainTabFMA;
    context.circuit = 1;
    context.signal.voltageSupported = true;
    context.signal.voltage = 1;
    MET::ErrorState connected;
    connected.connected = true;
    const std::optional<MET::ErrorBox> shown = MET::SdkMeasureErrorBox(20, connected, context);
    ASSERT_TRUE(shown.has_value());
    EXPECT_NE(shown->text.Find("130.0"), wxNOT_FOUND) << shown->text;

    auto* box =
        Keep(new wxCustomMessageBox(nullptr, shown->text, wxGetTranslation(shown->titleKey), shown->icon,
                                    wxGetTranslation(shown->buttonKey), "", shown->size, wxCAPTION | wxSTAY_ON_TOP));
    EXPECT_TRUE(Button2(box) == nullptr || !Button2(box)->IsShown()) << "one button only";
    Photograph(box, "mainwindow_code20_error_box", kScreenPlace);
}

}  // namespace
