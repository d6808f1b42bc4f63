/*
 * Builds the records and mouse events for the selection-window tests and prepares the program they
 * run in. Body and Probe fill records that a test passes to the window, with a probe tied to its
 * body by the parent serial. Two static initialisers register the GUI environment and the English
 * catalog before main runs.
 */
#include "SelectionRecords.h"

#include <cstring>

#include <wx/event.h>
#include <wx/filename.h>
#include <wx/translation.h>
#include <wx/window.h>

#include "support/GuiEnvironment.h"

static auto* const kGui = TestSupport::InstallGuiEnvironment("settings_selection_test");
static auto* const kCatalog = ::testing::AddGlobalTestEnvironment(new SelectionTest::EnglishCatalog);

namespace SelectionTest {

namespace {

// Copies at most size - 1 characters and never writes the last byte, so a longer text is cut.
void Put(char* field, size_t size, const std::string& text) { std::strncpy(field, text.c_str(), size - 1); }

void Send(wxWindow* window, wxEventType type)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    window->GetEventHandler()->ProcessEvent(event);
}

}  // namespace

Record Body(long long id, const std::string& serial, int type)
{
    Record r;
    r.deviceID = id;
    Put(r.serialNo, sizeof r.serialNo, serial);
    Put(r.version, sizeof r.version, "1.02");
    r.probeType = type;
    // The default type 100 is below the limit; 1850 is second series.
    r.secondSeries = type >= 1001;
    r.probeNo = -1;
    return r;
}

Record Probe(const std::string& parentSerial, const std::string& serial, int probeNo, int type)
{
    Record r;
    r.deviceID = 0;
    Put(r.serialNo, sizeof r.serialNo, serial);
    Put(r.parentSerialNo, sizeof r.parentSerialNo, parentSerial);
    Put(r.version, sizeof r.version, "2.10");
    r.probeType = type;
    r.probeNo = probeNo;
    return r;
}

void Click(wxWindow* button)
{
    ASSERT_NE(button, nullptr);
    Send(button, wxEVT_LEFT_DOWN);
    Send(button, wxEVT_LEFT_UP);
}

void EnglishCatalog::SetUp()
{
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(CATALOG_BUILD_DIR);
    auto* translations = new wxTranslations;
    translations->SetLanguage("en");
    ASSERT_TRUE(translations->AddCatalog("Vistrel")) << CATALOG_BUILD_DIR;
    // wxTranslations takes ownership here, and the Set(nullptr) in TearDown deletes the object.
    wxTranslations::Set(translations);
}

void EnglishCatalog::TearDown() { wxTranslations::Set(nullptr); }

}  // namespace SelectionTest
