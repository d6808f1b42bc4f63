// Start-up, end and activation of the application (VistrelApp.h); the entry
// point itself is VistrelApp.cpp.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include "UserDataFolder.h"
#include "app/VistrelApp.h"
#include "core/AppConfig.h"
#include "core/CommandLine.h"
#include "core/FileUtils.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/StartupSearch.h"
#include "widgets/PictureList.h"
#include "widgets/Seams.h"
#include "widgets/WindowOrdering.h"
#include "widgets/wxCustomFrame.h"
#include "widgets/wxCustomMessageBox.h"

namespace {

// The boxes shown before the catalog is in use have fixed texts.
const char kFixedTitle[] = "Vistrel Display Suite";

// Missing pictures would leave the program's own boxes without their icon:
// the toolkit's box tells it, through the seam a test answers.
void ShowMissingPictures(const std::vector<wxString>& files)
{
    constexpr size_t kListed = 5;
    wxString message = "Vistrel cannot start: picture files are missing or cannot be read:";
    for (size_t i = 0; i < files.size() && i < kListed; ++i)
        message << "\n" << files[i];
    if (files.size() > kListed)
        message << "\n" << wxString::Format("and %zu more", files.size() - kListed);
    Chroma::Seams::ShownBox shown;
    shown.kind = "wxMessageDialog";
    shown.title = kFixedTitle;
    shown.message = message;
    shown.icon = static_cast<int>(Chroma::IconType::Caution);
    shown.buttons = {"OK"};
    int code = 0;
    if (Chroma::Seams::AnswerBox(shown, code))
        return;
    wxMessageDialog box(nullptr, message, kFixedTitle, wxOK | wxICON_ERROR | wxCAPTION);
    box.ShowModal();
}

// The locale failure, and the notices about the program's own files that
// could not be read.
void ShowFixedTextBox(const wxString& message)
{
    wxCustomMessageBox box(nullptr, message, kFixedTitle, Chroma::IconType::Caution, wxGetTranslation("MSG_CONF_OK"),
                           wxString(), wxSize(400, 190), wxCAPTION);
    box.SetButton1Label("OK");
    box.ShowModal();
}

void BringForward(Chroma::WindowOrdering& ordering, wxWindow* window)
{
    if (ordering.IsShown(window))
        ordering.RaiseAndFocus(window);
    auto* frame = dynamic_cast<wxCustomFrame*>(window);
    if (frame != nullptr && frame->IsShown())
        frame->EnableTitleBarButtons();
}

// Raises the shown file dialogs among the window's children; false when it
// has none at all. wxGTK does not list a file dialog among its parent's
// children: the one the program shows (Settings::curFDialog) counts as a
// child of its parent.
bool RaiseFileDialogs(Chroma::WindowOrdering& ordering, wxWindow* window)
{
    std::vector<wxWindow*> dialogs;
    for (wxWindow* child : window->GetChildren()) {
        if (dynamic_cast<wxFileDialog*>(child) != nullptr)
            dialogs.push_back(child);
    }
    wxWindow* shown = Settings::curFDialog;
    if (shown != nullptr && shown->GetParent() == window &&
        std::find(dialogs.begin(), dialogs.end(), shown) == dialogs.end())
        dialogs.push_back(shown);
    for (wxWindow* dialog : dialogs) {
        if (ordering.IsShown(dialog))
            ordering.RaiseAndFocus(dialog);
    }
    return !dialogs.empty();
}

}  // namespace

int VistrelApp::s_startStatus = VistrelApp::kStatusFailed;

VistrelApp::VistrelApp() : m_version(kVersion) { SetAppName("Vistrel"); }

VistrelApp::~VistrelApp() = default;

int VistrelApp::ExitStatus(int entryResult) { return entryResult == -1 ? s_startStatus : entryResult; }

bool VistrelApp::OnInit()
{
#ifdef NDEBUG
    // Release builds ignore a failed toolkit assertion; debug and test
    // builds keep reporting it.
    wxSetAssertHandler(nullptr);
#endif
    // Debug and trace records have no log of this program to go to: they
    // go nowhere, rather than to the terminal.
    wxLog::SetLogLevel(wxLOG_Info);
    Settings::SetDefaults();
    CommandLine::ParseCommands();
    if (CommandLine::deleteAppDataDirectory) {
        Chroma::FileUtils::DeleteDataDirectory();
        const std::string folder = mxplatform::UserDataFolder();
        return EndStart(!folder.empty() && wxDir::Exists(wxString::FromUTF8(folder.c_str())) ? kStatusFailed
                                                                                             : kStatusEnded);
    }
    wxInitAllImageHandlers();
    const std::vector<wxString> missing = Chroma::PictureList::MissingFiles();
    if (!missing.empty()) {
        ShowMissingPictures(missing);
        return EndStart(kStatusFailed);
    }

    wxLocale* locale = nullptr;
    const bool catalogAdded = Settings::SetDefaultSystemLocale(GetAppName(), &locale);
    m_locale.reset(locale);
    if (!catalogAdded) {
        ShowFixedTextBox(Settings::UnreadableCatalogNotice(false));
        return EndStart(kStatusFailed);
    }
    if (!Settings::UnreadableCatalogs.empty())
        ShowFixedTextBox(Settings::UnreadableCatalogNotice(true));

    m_sdk = std::make_unique<MX_SDK::MXSDK>();
    AppConfig::Load();
    if (!AppConfig::UnreadableFile().empty())
        ShowFixedTextBox(AppConfig::UnreadableNotice());
    // The start-up search's 0.5 s wait and the search itself run while the
    // window is built.
    std::unique_ptr<Chroma::StartupSearch> search = Chroma::StartupSearch::Begin(*m_sdk);
    m_mainWindow = new Chroma::FormMain(*m_sdk, m_version, wxSize(1280, 730));
    m_mainWindow->AdoptStartupSearch(std::move(search));
    SetTopWindow(m_mainWindow);

    if (!m_mainWindow->SelectDeviceOnStartup())
        return EndStart(m_mainWindow->WasStartupChoiceCancelled() ? kStatusEnded : kStatusFailed);
    if (m_sdk->getIsOpen() && m_mainWindow->OnLoadMain()) {
        m_mainWindow->Maximize(true);
        m_mainWindow->Show(true);
        m_mainWindow->Refresh();
        m_mainWindow->Update();
        return true;
    }
    {
        wxCustomMessageBox box(m_mainWindow, wxGetTranslation("MSG_FAILED_TO_CONNECT"),
                               wxGetTranslation("MSG_TITLE_APP"), Chroma::IconType::Caution,
                               wxGetTranslation("MSG_CONF_OK"), wxString(), wxSize(400, 190),
                               wxCAPTION | wxSTAY_ON_TOP);
        box.ShowModal();
    }
    return EndStart(kStatusFailed);
}

bool VistrelApp::EndStart(int status)
{
    if (m_mainWindow != nullptr) {
        // At once: no event loop runs that could delete it later.
        Chroma::FormMain* window = m_mainWindow;
        m_mainWindow = nullptr;
        window->Hide();
        delete window;
    }
    // Its destructor closes any connection.
    m_sdk.reset();
    Settings::RemoveConfigFile();
    // The toolkit calls no OnExit after a failed start.
    m_locale.reset();
    s_startStatus = status;
    return false;
}

int VistrelApp::OnExit()
{
    m_sdk.reset();
    Settings::RemoveConfigFile();
    AppConfig::Save();
    m_locale.reset();
    wxApp::OnExit();
    return 0;
}

void VistrelApp::OnApplicationActivate(wxActivateEvent& event)
{
    Chroma::WindowOrdering& ordering = Chroma::WindowOrdering::Get();
    const bool active = event.GetActive();
    for (wxWindow* window : wxTopLevelWindows) {
        if (!active && ordering.IsAtModalPanelLevel(window))
            ordering.SetNormalLevel(window);
        BringForward(ordering, window);
    }
    if (!active)
        ordering.ActivateFrontmostApplication();
    if (!wxTopLevelWindows.IsEmpty()) {
        wxWindow* last = wxTopLevelWindows.GetLast()->GetData();
        if (!RaiseFileDialogs(ordering, last) && last->GetParent() != nullptr)
            RaiseFileDialogs(ordering, last->GetParent());
    }
    event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(VistrelApp, wxApp)
    EVT_ACTIVATE_APP(VistrelApp::OnApplicationActivate)
wxEND_EVENT_TABLE()
