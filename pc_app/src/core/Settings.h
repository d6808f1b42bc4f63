// The program's process-wide run-time state: language, date format, flicker
// standard, decimal mark, switches and capability flags of the connected
// instrument, remembered window places, and this process's pid file.
//
// No member is guarded by a lock: the GUI thread writes them (the SDK
// wrapper's open task writes IsSVMUserTmModeEnabled while the GUI thread
// waits for it); worker threads only read them.
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <string>
#include <vector>

class wxFileDialog;
class wxLocale;

class Settings {
public:
    // Documents delivered with the program (GetPathToFile).
    enum FILE_ID { MANUAL = 0 };

    static int LanguageID;             // user-interface language: Japanese or English (U.S.)
    static int ActualLanguageID;       // the system's language; chooses the manual
    static wxString DateFormat;        // "%Y/%m/%d", "%d/%m/%Y" or "%m/%d/%Y"
    static wxString FlickerStandards;  // "JEITA" or "VESA"
    static wxString LocalizedDecimalMark;
    // The file dialog being shown, null otherwise (GUI thread).
    static wxFileDialog* curFDialog;

    static bool BrightnessUnitEnabled;
    static bool IsUIStatusConnected;
    static bool IsNormalProbeTypeDeviceConnected;
    static bool IsBoxTypeDeviceConnected;
    static bool IsBoxTypeDeviceWithoutProbeConnected;
    static bool IsMX9ADevice;
    static bool IsShutterClose;
    static bool IsWaveformSupported;
    static bool IsVRRSupported;
    static bool IsEXTVoltageSupported;
    static bool IsSyncAssistScanSupported;
    static bool IsIntegrationTimeSupported;
    static bool IsVersionFirmwareMultiCHSupported;
    static wxString IsWeightingFactorPath;
    static bool IsWeightingFactorStartup;
    static bool IsWeightingFactorStartupDone;
    static bool IsNewDeviceConnected;
    static bool IsSVMFindPeakModeEnabled;
    static bool IsSVMUserTmModeEnabled;

    static wxPoint PositionMainColorWindow;
    static wxPoint PositionGammaColorWindow;
    static wxPoint PositionCalibColorWindow;
    static wxPoint PositionSettingsColorWindow;
    static wxPoint PositionColorVolumeColorWindow;
    static wxSize SizeMainColorWindow;
    static wxSize SizeGammaColorWindow;
    static wxSize SizeCalibColorWindow;
    static wxSize SizeSettingsColorWindow;
    static wxSize SizeColorVolumeColorWindow;
    static wxSize SizeCalibSpinMessageWindow;
    static wxPoint PositionGammaMessageBox;
    static wxPoint PositionCalibMessageBox;
    static wxPoint PositionSettingsMessageBox;
    static wxPoint PositionColorVolumeMessageBox;
    // Set by SetDefaults, once the toolkit runs (no toolkit object is made by
    // static initialisation).
    static wxColour SettingsColorWindow;
    static int LastMonCalibColorWindow;
    static int LastMonGammaColorWindow;

    // This process's pid file and its folder (ending with a separator), UTF-8;
    // fixed by the first WriteToConfigFile.
    static std::string PCAppConfigFilePath;
    static std::string PCAppConfigFilePathFolder;

    // Start-up defaults; called first thing at start-up.
    static void SetDefaults();

    // Chooses the system and user-interface languages, the decimal mark and
    // the brightness-unit switch, creates the locale (handed out through
    // `locale`, owned by the caller) and adds the catalog "Vistrel.mo" of the
    // interface language from the catalog folder (Chroma::CatalogStore).
    // A catalog file is read without blocking and checked
    // (Chroma::CatalogCheck) before the toolkit loads it; one that fails is
    // not used and is listed in UnreadableCatalogs, and when it was not the
    // English one the interface falls back to English.
    // True when a catalog was loaded, for English as for Japanese.
    static bool SetDefaultSystemLocale(const wxString& applicationName, wxLocale** locale);
    // The catalog files the last SetDefaultSystemLocale found but could not
    // use.
    static std::vector<wxString> UnreadableCatalogs;
    // The start-up's fixed English text about them: with `started` the notice
    // that the program starts in English (empty when every catalog was
    // read), else the locale failure, naming the unreadable catalogs.
    static wxString UnreadableCatalogNotice(bool started);

    // The language that a system language text ("ja", "zh_Hans", ...) stands
    // for: one of Chinese (Simplified), Chinese (Traditional), English (U.S.),
    // Japanese or Korean, else the toolkit's system language, else English
    // (U.S.).
    static int FindSystemLanguage(const wxString& systemLanguageText);

    static wxString GetLocalizedDecimal();
    // 1 for Japanese, else 0: the language index of the SDK's error texts.
    static int GetLanguageIDIndex();
    static void GetUsableTopLeftPoint(wxPoint* point);
    // The relative path of a delivered document; empty for an unknown id.
    static wxString GetPathToFile(FILE_ID id);
    static bool GetShutterMode();

    // Pid file "pc_app_pid_<pid>.txt" in the per-user data folder, read by the
    // SDK's USB search of this process: "REMOTE_MODE_ON", "REMOTE_MODE_OFF"
    // or empty, no line end. Written whole through a new file and a rename,
    // so a link at the path is replaced, never followed. The folder is not
    // created here; failures are silent.
    static void WriteToConfigFile(const char* text);
    // Deletes the pid files of processes that no longer run.
    static void RemoveOldConfigFiles();
    // The same against a given list of running process ids.
    static void RemoveOldConfigFiles(const std::vector<long>& runningProcessIds);
    static void RemoveConfigFile();
};
