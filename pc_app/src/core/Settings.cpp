#include "Settings.h"

#include "FileUtils.h"
#include "UserDataFolder.h"
#include "core/CatalogCheck.h"
#include "core/CatalogStore.h"
#include "platform/ProcessList.h"
#include "platform/WxObjcIF.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sysopt.h>
#include <wx/translation.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <unordered_set>

int Settings::LanguageID = wxLANGUAGE_UNKNOWN;
int Settings::ActualLanguageID = wxLANGUAGE_ENGLISH_US;
wxString Settings::DateFormat = "%Y/%m/%d";
wxFileDialog* Settings::curFDialog = nullptr;
wxString Settings::FlickerStandards = "JEITA";
wxString Settings::LocalizedDecimalMark = ".";
std::vector<wxString> Settings::UnreadableCatalogs;

bool Settings::BrightnessUnitEnabled = false;
bool Settings::IsUIStatusConnected = false;
bool Settings::IsNormalProbeTypeDeviceConnected = false;
bool Settings::IsBoxTypeDeviceConnected = false;
bool Settings::IsBoxTypeDeviceWithoutProbeConnected = false;
bool Settings::IsMX9ADevice = false;
bool Settings::IsShutterClose = false;
bool Settings::IsWaveformSupported = false;
bool Settings::IsVRRSupported = false;
bool Settings::IsEXTVoltageSupported = false;
bool Settings::IsSyncAssistScanSupported = false;
bool Settings::IsIntegrationTimeSupported = false;
bool Settings::IsVersionFirmwareMultiCHSupported = false;
wxString Settings::IsWeightingFactorPath;
bool Settings::IsWeightingFactorStartup = false;
bool Settings::IsWeightingFactorStartupDone = false;
bool Settings::IsNewDeviceConnected = true;
bool Settings::IsSVMFindPeakModeEnabled = true;
bool Settings::IsSVMUserTmModeEnabled = false;

namespace {
// The toolkit's default position and size, written out: the toolkit's own
// constants live in another translation unit.
const wxPoint kDefaultPosition(-1, -1);
const wxSize kDefaultSize(-1, -1);
const wxSize kColorWindowSize(690, 548);
}  // namespace

wxPoint Settings::PositionMainColorWindow(-1, -1);
wxPoint Settings::PositionGammaColorWindow(-1, -1);
wxPoint Settings::PositionCalibColorWindow(-1, -1);
wxPoint Settings::PositionSettingsColorWindow(-1, -1);
wxPoint Settings::PositionColorVolumeColorWindow(-1, -1);
wxSize Settings::SizeMainColorWindow(690, 548);
wxSize Settings::SizeGammaColorWindow(690, 548);
wxSize Settings::SizeCalibColorWindow(690, 548);
wxSize Settings::SizeSettingsColorWindow(690, 548);
wxSize Settings::SizeColorVolumeColorWindow(690, 548);
wxSize Settings::SizeCalibSpinMessageWindow(-1, -1);
wxPoint Settings::PositionGammaMessageBox(-1, -1);
wxPoint Settings::PositionCalibMessageBox(-1, -1);
wxPoint Settings::PositionSettingsMessageBox(-1, -1);
wxPoint Settings::PositionColorVolumeMessageBox(-1, -1);
wxColour Settings::SettingsColorWindow;
int Settings::LastMonCalibColorWindow = 0;
int Settings::LastMonGammaColorWindow = 0;

std::string Settings::PCAppConfigFilePath;
std::string Settings::PCAppConfigFilePathFolder;

void Settings::SetDefaults()
{
    LanguageID = wxLANGUAGE_UNKNOWN;
    ActualLanguageID = wxLANGUAGE_ENGLISH_US;
    DateFormat = "%Y/%m/%d";
    FlickerStandards = "JEITA";
    LocalizedDecimalMark = ".";
    BrightnessUnitEnabled = false;
    IsUIStatusConnected = false;
    IsBoxTypeDeviceConnected = false;
    IsBoxTypeDeviceWithoutProbeConnected = false;
    IsMX9ADevice = false;
    IsShutterClose = false;
    IsSVMUserTmModeEnabled = false;
    IsNewDeviceConnected = true;
    IsSVMFindPeakModeEnabled = true;
    for (wxPoint* position : {&PositionMainColorWindow, &PositionGammaColorWindow, &PositionCalibColorWindow,
                              &PositionSettingsColorWindow, &PositionColorVolumeColorWindow, &PositionGammaMessageBox,
                              &PositionCalibMessageBox, &PositionSettingsMessageBox, &PositionColorVolumeMessageBox}) {
        *position = kDefaultPosition;
    }
    for (wxSize* size : {&SizeMainColorWindow, &SizeGammaColorWindow, &SizeCalibColorWindow, &SizeSettingsColorWindow,
                         &SizeColorVolumeColorWindow}) {
        *size = kColorWindowSize;
    }
    SizeCalibSpinMessageWindow = kDefaultSize;
    SettingsColorWindow = wxColour(255, 255, 255, wxALPHA_OPAQUE);
    wxSystemOptions::SetOption("mac.textcontrol-use-spell-checker", 0);
    wxSystemOptions::SetOption("osx.openfiledialog.always-show-types", 1);
}

namespace {

// The toolkit lists some languages twice (with and without an explicit
// script or country); they are the same language for this program.
int CanonicalLanguage(int language)
{
    switch (language) {
        case wxLANGUAGE_JAPANESE_JAPAN:
            return wxLANGUAGE_JAPANESE;
        case wxLANGUAGE_KOREAN_KOREA:
            return wxLANGUAGE_KOREAN;
        case wxLANGUAGE_CHINESE_SIMPLIFIED_EXPLICIT:
            return wxLANGUAGE_CHINESE_SIMPLIFIED;
        case wxLANGUAGE_CHINESE_TRADITIONAL_EXPLICIT:
            return wxLANGUAGE_CHINESE_TRADITIONAL;
        default:
            return language;
    }
}

bool IsOfferedLanguage(int language)
{
    return language == wxLANGUAGE_CHINESE_SIMPLIFIED || language == wxLANGUAGE_CHINESE_TRADITIONAL ||
           language == wxLANGUAGE_ENGLISH_US || language == wxLANGUAGE_JAPANESE || language == wxLANGUAGE_KOREAN;
}

int SystemLanguageOrEnglish()
{
    int language = CanonicalLanguage(wxLocale::GetSystemLanguage());
    return (language == wxLANGUAGE_UNKNOWN || language == wxLANGUAGE_DEFAULT) ? wxLANGUAGE_ENGLISH_US : language;
}

}  // namespace

int Settings::FindSystemLanguage(const wxString& text)
{
    if (const wxLanguageInfo* info = wxLocale::FindLanguageInfo(text)) {
        int language = CanonicalLanguage(info->Language);
        return IsOfferedLanguage(language) ? language : SystemLanguageOrEnglish();
    }
    if (text.empty())
        return SystemLanguageOrEnglish();
    static const struct {
        const char* part;
        int language;
    } kParts[] = {
        {"zh_Hans", wxLANGUAGE_CHINESE_SIMPLIFIED},
        {"chi", wxLANGUAGE_CHINESE_SIMPLIFIED},
        {"zh_Hant", wxLANGUAGE_CHINESE_TRADITIONAL},
        {"zho", wxLANGUAGE_CHINESE_TRADITIONAL},
        {"zh", wxLANGUAGE_CHINESE_TRADITIONAL},
        {"ko", wxLANGUAGE_KOREAN},
        {"jp", wxLANGUAGE_JAPANESE},
        {"en", wxLANGUAGE_ENGLISH_US},
    };
    for (const auto& entry : kParts) {
        if (text.Contains(entry.part))
            return entry.language;
    }
    return SystemLanguageOrEnglish();
}

namespace {

// Reads the program's catalogs only from the catalog folder
// (<folder>/<language>/LC_MESSAGES/<domain>.mo, or without LC_MESSAGES),
// never from the toolkit's other search places.
class CatalogFolderLoader : public wxTranslationsLoader {
public:
    explicit CatalogFolderLoader(const wxString& folder) : m_folder(folder) {}

    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& lang) override
    {
        const wxString file = FileOf(domain, lang);
        if (file.empty())
            return nullptr;
        // The toolkit's loader trusts the file: it is read here, bounded and
        // without blocking, and handed over only when it passes the check.
        std::string bytes;
        if (Chroma::ReadRegularFile(file.utf8_string(), Chroma::CatalogCheck::kMaxCatalogBytes, bytes) !=
                Chroma::ReadFileResult::kOk ||
            !Chroma::CatalogCheck::IsUsable(bytes)) {
            Settings::UnreadableCatalogs.push_back(file);
            return nullptr;
        }
        char* data = static_cast<char*>(std::malloc(bytes.size()));
        if (data == nullptr)
            return nullptr;
        std::memcpy(data, bytes.data(), bytes.size());
        wxLogNull quiet;  // a file it still refuses counts as missing; the caller says so
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateOwned(data, bytes.size()), domain);
    }

    wxArrayString GetAvailableTranslations(const wxString& domain) const override
    {
        wxArrayString languages;
        wxDir dir;
        if (!wxDir::Exists(m_folder) || !dir.Open(m_folder))
            return languages;
        wxString name;
        for (bool more = dir.GetFirst(&name, wxString(), wxDIR_DIRS); more; more = dir.GetNext(&name)) {
            if (!FileOf(domain, name).empty())
                languages.push_back(name);
        }
        return languages;
    }

private:
    wxString FileOf(const wxString& domain, const wxString& lang) const
    {
        for (const wxString& below : {wxString("/LC_MESSAGES/"), wxString("/")}) {
            const wxString file = m_folder + "/" + lang + below + domain + ".mo";
            // Anything at the path counts: what is not a regular file is
            // refused when it is read, and named to the user.
            if (wxFileName::Exists(file, wxFILE_EXISTS_ANY))
                return file;
        }
        return wxString();
    }

    wxString m_folder;
};

}  // namespace

namespace {

// A locale for the interface language with the program's catalog added from
// the catalog folder; false when the catalog is not in use.
bool CreateLocale(int language, wxLocale*& created)
{
    created = new wxLocale;
    {
        // A system without the C library locale of the interface language still
        // gets the program's catalog; the toolkit's warning about it would only
        // greet every start with a message box.
        wxLogNull quiet;
        created->Init(language, 0);
    }
    wxTranslations* translations = wxTranslations::Get();
    if (translations == nullptr)
        return false;
    translations->SetLoader(new CatalogFolderLoader(Chroma::CatalogStore::Folder()));
    // The texts are keys, English included: without its catalog the toolkit
    // would report English as added and show the keys.
    return translations->AddCatalog("Vistrel") && translations->IsLoaded("Vistrel");
}

}  // namespace

bool Settings::SetDefaultSystemLocale(const wxString&, wxLocale** locale)
{
    if (locale == nullptr)
        return false;
    UnreadableCatalogs.clear();
    ActualLanguageID = FindSystemLanguage(WxObjcIF::GetSystemLanguage());
    LocalizedDecimalMark = GetLocalizedDecimal();
    LanguageID = ActualLanguageID == wxLANGUAGE_JAPANESE ? wxLANGUAGE_JAPANESE : wxLANGUAGE_ENGLISH_US;

    wxLocale* created = nullptr;
    bool added = CreateLocale(LanguageID, created);
    if (!added && !UnreadableCatalogs.empty() && LanguageID != wxLANGUAGE_ENGLISH_US) {
        // A catalog that cannot be read is not used: the program starts in
        // English, and the start-up names the file.
        delete created;
        LanguageID = wxLANGUAGE_ENGLISH_US;
        added = CreateLocale(LanguageID, created);
    }
    BrightnessUnitEnabled = BrightnessUnitEnabled || LanguageID != wxLANGUAGE_JAPANESE;
    *locale = created;
    return added;
}

wxString Settings::UnreadableCatalogNotice(bool started)
{
    if (UnreadableCatalogs.empty())
        return started ? wxString() : wxString("The default locale could not be loaded.");
    wxString message = started ? "A catalog could not be read and is not used; Vistrel starts in English:"
                               : "The default locale could not be loaded. A catalog could not be read:";
    for (const wxString& file : UnreadableCatalogs)
        message << "\n" << file;
    return message;
}

wxString Settings::GetLocalizedDecimal() { return WxObjcIF::GetDecimalSeparator(); }

int Settings::GetLanguageIDIndex() { return LanguageID == wxLANGUAGE_JAPANESE ? 1 : 0; }

void Settings::GetUsableTopLeftPoint(wxPoint* point)
{
    if (point != nullptr)
        *point = wxGetClientDisplayRect().GetTopLeft();
}

wxString Settings::GetPathToFile(FILE_ID id)
{
    if (id != MANUAL)
        return wxString();
    const char* suffix = "_eng";
    switch (ActualLanguageID) {
        case wxLANGUAGE_CHINESE:
        case wxLANGUAGE_CHINESE_TRADITIONAL:  // also Taiwan
        case wxLANGUAGE_CHINESE_TRADITIONAL_EXPLICIT:
        case wxLANGUAGE_CHINESE_HONGKONG:
        case wxLANGUAGE_CHINESE_MACAU:
            suffix = "_zho";
            break;
        case wxLANGUAGE_CHINESE_SIMPLIFIED:
        case wxLANGUAGE_CHINESE_SIMPLIFIED_EXPLICIT:
        case wxLANGUAGE_CHINESE_SIMPLIFIED_HONGKONG:
        case wxLANGUAGE_CHINESE_SIMPLIFIED_MACAO:
        case wxLANGUAGE_CHINESE_SINGAPORE:
            suffix = "_chi";
            break;
        case wxLANGUAGE_JAPANESE:
        case wxLANGUAGE_JAPANESE_JAPAN:
            suffix = "_jpn";
            break;
        case wxLANGUAGE_KOREAN:
        case wxLANGUAGE_KOREAN_KOREA:
            suffix = "_kor";
            break;
        default:
            break;
    }
    return wxString("Manual") + wxFILE_SEP_PATH + "mx-9_7_instruction_probe-soft" + suffix + ".pdf";
}

bool Settings::GetShutterMode() { return IsShutterClose; }

namespace {

// A pid-file name is spared when it holds "_<id>.txt" for a running id.
bool NamesRunningProcess(const std::string& name, const std::unordered_set<long>& running)
{
    for (size_t underscore = name.find('_'); underscore != std::string::npos;
         underscore = name.find('_', underscore + 1)) {
        size_t first = underscore + 1;
        size_t end = first;
        while (end < name.size() && name[end] >= '0' && name[end] <= '9')
            ++end;
        // A process id is written without leading zeros and fits 18 digits.
        if (end == first || name[first] == '0' || end - first > 18)
            continue;
        if (name.compare(end, 4, ".txt") != 0)
            continue;
        if (running.count(std::stol(name.substr(first, end - first))) != 0)
            return true;
    }
    return false;
}

}  // namespace

void Settings::WriteToConfigFile(const char* text)
{
    if (PCAppConfigFilePath.empty()) {
        std::string folder = mxplatform::UserDataFolder();
        if (folder.empty())
            return;
        PCAppConfigFilePathFolder = folder + "/";
        PCAppConfigFilePath = PCAppConfigFilePathFolder + mxplatform::PidFileName(static_cast<long>(getpid()));
    }
    // Written whole into a new file beside it and renamed over it: a link or
    // another file planted at the path is replaced, never followed or
    // truncated.
    const std::string temporary =
        PCAppConfigFilePathFolder + "." + mxplatform::PidFileName(static_cast<long>(getpid())) + ".new";
    ::unlink(temporary.c_str());  // a leftover of this process id
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    const size_t size = text != nullptr ? std::strlen(text) : 0;
    bool ok = size == 0 || Chroma::WriteAll(fd, text, size);
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temporary.c_str(), PCAppConfigFilePath.c_str()) != 0)
        ::unlink(temporary.c_str());
}

void Settings::RemoveOldConfigFiles() { RemoveOldConfigFiles(Platform::RunningProcessIds()); }

void Settings::RemoveOldConfigFiles(const std::vector<long>& runningProcessIds)
{
    // Without a process list every copy would look gone.
    if (runningProcessIds.empty() || PCAppConfigFilePathFolder.empty())
        return;
    std::unordered_set<long> running(runningProcessIds.begin(), runningProcessIds.end());
    running.insert(static_cast<long>(getpid()));
    std::string folder = PCAppConfigFilePathFolder;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();

    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    std::vector<std::string> stale;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name.size() < 11 || name.find("pc_app_pid_") == std::string::npos)
            continue;
        if (!NamesRunningProcess(name, running))
            stale.push_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : stale)
        ::unlink((folder + "/" + name).c_str());
}

void Settings::RemoveConfigFile()
{
    if (!PCAppConfigFilePath.empty())
        ::unlink(PCAppConfigFilePath.c_str());
}
