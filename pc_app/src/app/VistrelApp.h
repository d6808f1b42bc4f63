// The application: start-up (OnInit), the end (OnExit) and the program's
// reaction to becoming active or inactive.
//
// Start-up: run-time defaults, command line ("/d" deletes the program's
// data folder and ends), image handlers, the pictures checked, language and
// catalog, the SDK wrapper, the settings file, the main window with the USB
// watch, the instrument chosen and opened, the main window loaded and
// shown. A start that fails tears down what it built (main window, wrapper,
// pid file, locale) and writes no settings file. The end: the wrapper goes,
// then the pid file, then the settings file is written.
//
// GUI thread only.
#pragma once

#include <memory>

#include <wx/app.h>
#include <wx/string.h>

class wxLocale;

namespace Chroma {
class FormMain;
}
namespace MX_SDK {
class MXSDK;
}

class VistrelApp : public wxApp {
public:
    static constexpr const char* kVersion = "2.20.0003";

    // Process exit statuses of a start that ends the program: "/d" that
    // deleted the folder and a cancelled instrument choice are no failure.
    static constexpr int kStatusEnded = 0;
    static constexpr int kStatusFailed = 1;

    VistrelApp();
    ~VistrelApp() override;

    bool OnInit() override;
    int OnExit() override;
    void OnApplicationActivate(wxActivateEvent& event);

    // The status main returns for the toolkit's result: a start that ended
    // the program gives the status its path chose.
    static int ExitStatus(int entryResult);

protected:
    Chroma::FormMain* MainWindow() const { return m_mainWindow; }

private:
    // Tears down what start-up built and returns false.
    bool EndStart(int status);

    Chroma::FormMain* m_mainWindow = nullptr;
    std::unique_ptr<MX_SDK::MXSDK> m_sdk;
    wxString m_version;
    std::unique_ptr<wxLocale> m_locale;

    static int s_startStatus;

    wxDECLARE_EVENT_TABLE();
};
