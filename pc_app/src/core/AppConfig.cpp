/*
 * Holds the application's settings as typed records in memory and moves them to and from one XML
 * file. Tables that pair an element name with a read and a write function drive both directions;
 * colour windows are the exception, with a reader of their own. Load fills the records from the
 * file or from defaults, the getters and setters copy records out and in, and Save builds a new
 * document from the records and replaces the file. A setter changes memory only, so a change lasts
 * beyond the run only after Save. The shared state is a single object without a lock.
 */
#include "AppConfig.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <wx/mstream.h>

#include "Debugger.h"
#include "DisplayUtils.h"
#include "FileUtils.h"
#include "SettingsFileReader.h"
#include "XMLConstants.h"

namespace {

// Decodes as UTF-8 whatever the current locale is, so names compare and write the same on every
// system.
wxString U8(const char* text) { return wxString::FromUTF8(text); }

// How many numbered names an unreadable file may be kept under.
constexpr int kMaxKeptNames = 99;

// Moves an unreadable settings file aside for the user: to
// "<file>.unreadable", replacing an older one, or, when something that
// cannot be replaced stands there (a folder, say), to the first free name
// "<file>.unreadable.1", ".2", ... The path it went to; empty when it stays.
std::string KeepAside(const std::string& file)
{
    const std::string kept = file + ".unreadable";
    struct stat info {};
    // lstat looks at the entry itself, so a symbolic link to a folder does not count as a folder
    // and can be replaced by the rename below.
    const bool folder = ::lstat(kept.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    if (!folder && ::rename(file.c_str(), kept.c_str()) == 0)
        return kept;
    // Reached when a folder holds the plain name or when the first rename failed.
    for (int n = 1; n <= kMaxKeptNames; ++n) {
        const std::string name = kept + "." + std::to_string(n);
        // Success means that something has this name already, a dangling link included, so the
        // next number is tried.
        if (::lstat(name.c_str(), &info) == 0)
            continue;
        if (::rename(file.c_str(), name.c_str()) == 0)
            return name;
        // The name was free and the rename failed all the same. The cause then lies elsewhere, in
        // missing rights for instance, and further numbers would not help.
        break;
    }
    return std::string();
}

// Text and comment nodes, such as the line breaks between elements, sit in the same child lists
// and are passed over with this test.
bool IsElement(const wxXmlNode* node) { return node && node->GetType() == wxXML_ELEMENT_NODE; }

// --- Element tables -----------------------------------------------------------

// One value of a section: its element name, how its text is read into the
// record and how it is written. `vesa` matters only to the waveform weighting.
template <class Record>
struct ElementRule {
    const char* name;
    // Null throughout the colour-window table, so that table must not be given to ReadSection,
    // which calls the function without a test.
    void (*read)(Record& record, const wxString& text, bool vesa);
    wxString (*write)(const Record& record, bool vesa);
};

// A value whose text setter and getter need no flicker-standard flag.
#define TEXT_RULE(Record, element, Setter, Getter)                        \
    ElementRule<Record>                                                   \
    {                                                                     \
        element, [](Record& r, const wxString& t, bool) { r.Setter(t); }, \
            [](const Record& r, bool) { return r.Getter(); }              \
    }

// Tables in written order.
const ElementRule<SettingsWindowConfig> kSettingsWindowRules[] = {
    TEXT_RULE(SettingsWindowConfig, XMLConstants::kCalibMode, SetCalibMode, GetCalibModeStringValue),
    TEXT_RULE(SettingsWindowConfig, XMLConstants::kFlickerOutputSensor, SetFlickerOutputSensor,
              GetFlickerOutputSensorStringValue),
    TEXT_RULE(SettingsWindowConfig, XMLConstants::kFlickerStandard, SetFlickerStandard, GetFlickerStandard),
    TEXT_RULE(SettingsWindowConfig, XMLConstants::kWeightingFactorSetting, SetWeightingFactorSetting,
              GetWeightingFactorSetting),
    TEXT_RULE(SettingsWindowConfig, XMLConstants::kWeightingFactorFilepath, SetWeightingFactorFilepath,
              GetWeightingFactorFilepath),
    TEXT_RULE(SettingsWindowConfig, XMLConstants::kDateFormat, SetSWDateFormat, GetSWDateFormatStringValue),
    TEXT_RULE(SettingsWindowConfig, XMLConstants::kSamplingNumber, SetSamplingNumber, GetSamplingNumberStringValue),
};

const ElementRule<ColorTabConfig> kColorTabRules[] = {
    TEXT_RULE(ColorTabConfig, XMLConstants::kColorSpaceMode, SetColorSpace, GetColorSpaceStringValue),
};

using WaveformRule = ElementRule<WaveformTabConfig>;
// The waveform rules are named one by one because two tables share them in different orders. The
// tables copy them during initialisation, so they have to stay above the tables.
const WaveformRule kSyncModeRule = TEXT_RULE(WaveformTabConfig, XMLConstants::kSyncModeCondition, SetSyncModeCondition,
                                             GetSyncModeConditionStringValue);
const WaveformRule kWaveformSamplingRule =
    TEXT_RULE(WaveformTabConfig, XMLConstants::kSamplingNumber, SetSamplingNumber, GetSamplingNumberStringValue);
const WaveformRule kLowPassRule =
    TEXT_RULE(WaveformTabConfig, XMLConstants::kLowPassValue, SetLowPass, GetLowPassStringValue);
const WaveformRule kSensorRule = TEXT_RULE(WaveformTabConfig, XMLConstants::kSensor, SetSensor, GetSensorStringValue);
// The one rule that passes the flag on. Reading takes it from the file's flickerStandard and
// writing from the settings record, so the text is interpreted under the same standard it was
// written for.
const WaveformRule kWeightingRule = {
    XMLConstants::kWaveformWeightingFactor,
    [](WaveformTabConfig& r, const wxString& t, bool vesa) { r.SetWeightingFactor(t, vesa); },
    [](const WaveformTabConfig& r, bool vesa) { return r.GetWeightingFactorStringValue(vesa); }};

const WaveformRule kWaveformRules[] = {kSyncModeRule, kWaveformSamplingRule, kLowPassRule, kSensorRule, kWeightingRule};
// The MX-9A waveform tab has no sensor choice.
const WaveformRule kWaveform9ARules[] = {kWaveformSamplingRule, kSyncModeRule, kLowPassRule, kWeightingRule};

// Serves both VRR sections, which differ in their element name and in the record they fill.
const ElementRule<VRRTabConfig> kVRRRules[] = {
    TEXT_RULE(VRRTabConfig, XMLConstants::kVRRFTrendCalInterval, SetVRRFTrendCalInterval,
              GetVRRFTrendCalIntervalString),
    TEXT_RULE(VRRTabConfig, XMLConstants::kVRRWeightingFactor, SetWeightingFactor, GetWeightingFactorString),
    TEXT_RULE(VRRTabConfig, XMLConstants::kMeasureTime, SetMeasureTime, GetMeasureTimeString),
    TEXT_RULE(VRRTabConfig, XMLConstants::kSamplingFrequency, SetSamplingFrequency, GetSamplingFrequencyString),
};

const ElementRule<GammaWindowConfig> kGammaRules[] = {
    TEXT_RULE(GammaWindowConfig, XMLConstants::kTarget, SetTarget, GetTargetStringValue),
    TEXT_RULE(GammaWindowConfig, XMLConstants::kTone, SetTone, GetToneStringValue),
    TEXT_RULE(GammaWindowConfig, XMLConstants::kWaitTime, SetWaitTime, GetWaitTimeStringValue),
};

#undef TEXT_RULE

// Colour windows are read by their own rules
// (GetColorWindowConfigFromXMLNode); the table serves writing.
const ElementRule<ColorWindowConfig> kColorWindowRules[] = {
    {XMLConstants::kWidth, nullptr, [](const ColorWindowConfig& r, bool) { return r.GetWidthStringValue(); }},
    {XMLConstants::kHeight, nullptr, [](const ColorWindowConfig& r, bool) { return r.GetHeightStringValue(); }},
    {XMLConstants::kXPosition, nullptr, [](const ColorWindowConfig& r, bool) { return r.GetXPositionStringValue(); }},
    {XMLConstants::kYPosition, nullptr, [](const ColorWindowConfig& r, bool) { return r.GetYPositionStringValue(); }},
};

template <class Record, size_t N>
int FindRule(const ElementRule<Record> (&rules)[N], const wxString& name)
{
    // The index found here also addresses the caller's array of seen elements. Names have to match
    // exactly, upper and lower case included.
    for (size_t i = 0; i < N; ++i) {
        if (name == U8(rules[i].name))
            return static_cast<int>(i);
    }
    return -1;
}

// Defaults first, then the section's known elements in file order, each at
// its first occurrence.
template <class Record, size_t N>
Record ReadSection(const wxXmlNode* section, const ElementRule<Record> (&rules)[N], bool vesa)
{
    Record record;
    // A missing section yields a record of defaults.
    if (!section)
        return record;
    bool seen[N] = {};
    for (const wxXmlNode* child = section->GetChildren(); child; child = child->GetNext()) {
        if (!IsElement(child))
            continue;
        const int index = FindRule(rules, child->GetName());
        // An unknown element is logged and passed over, so one odd entry does not cost the rest of
        // the section.
        if (index < 0) {
            Chroma::Debugger::Out(wxString::Format("Not supported tag: %s", child->GetName()));
            continue;
        }
        if (seen[index])
            continue;
        // Marked before the value is read: the first occurrence counts even if its text turns out
        // to be useless, and a later duplicate does not step in. Colour windows handle this
        // differently.
        seen[index] = true;
        rules[index].read(record, child->GetNodeContent(), vesa);
    }
    return record;
}

template <class Record, size_t N>
void WriteSection(wxXmlNode* section, const ElementRule<Record> (&rules)[N], bool vesa, const Record& record)
{
    if (!section)
        return;
    // Only elements that are already present get a value, none are added. That is enough for Save,
    // whose tree comes from CreateDefaultConfig and holds an element for each rule.
    for (wxXmlNode* child = section->GetChildren(); child; child = child->GetNext()) {
        if (!IsElement(child))
            continue;
        const int index = FindRule(rules, child->GetName());
        if (index < 0) {
            Chroma::Debugger::Out(wxString::Format("Not supported tag: %s", child->GetName()));
            continue;
        }
        XMLParserUtility::SetContentChild(child, child->GetName(), rules[index].write(record, vesa));
    }
}

// A section element holding every value of the record, in written order.
template <class Record, size_t N>
wxXmlNode* BuildSection(const char* name, const ElementRule<Record> (&rules)[N], bool vesa, const Record& record)
{
    // The new node has no parent yet. The caller takes it over and hands it on by adding it to a
    // tree.
    wxXmlNode* section = XMLParserUtility::CreateElementNode(U8(name));
    // Each value goes in front of the ones before it: add them from the last.
    for (size_t i = N; i-- > 0;)
        XMLParserUtility::AddElementNodeWithChildContentNode(section, U8(rules[i].name), rules[i].write(record, vesa));
    return section;
}

// The VESA flag of reading: any flickerStandard value "VESA" in any section.
bool FileSaysVesa(const wxXmlNode* root)
{
    // A pass of its own, before any section is read: the settings section may stand behind the
    // waveform sections, whose weighting already needs the flag.
    for (const wxXmlNode* section = root->GetChildren(); section; section = section->GetNext()) {
        if (!IsElement(section))
            continue;
        for (const wxXmlNode* child = section->GetChildren(); child; child = child->GetNext()) {
            if (IsElement(child) && child->GetName() == U8(XMLConstants::kFlickerStandard) &&
                child->GetNodeContent() == U8(XMLConstants::kStandardVESA))
                return true;
        }
    }
    return false;
}

// --- In-memory state ----------------------------------------------------------

constexpr int kColorWindowCount = 4;

// Guards the array of four colour windows. A tag outside 0 to 3 has no slot, and callers drop it
// or answer with an empty record.
bool IsStoredTag(int tag) { return tag >= 0 && tag < kColorWindowCount; }

// Built on first use, after the toolkit has started: the colour-window
// defaults ask the displays.
struct State {
    // A root in this document also marks the settings as loaded, and Load then returns at once.
    // Save puts a root here too, so a Load after a Save reads no file. The records below are what
    // counts; the document is rebuilt from them on saving.
    wxXmlDocument mDoc;
    SettingsWindowConfig mSettingsWindowConfig;
    ColorTabConfig mColorTabConfig;
    WaveformTabConfig mWaveformTabConfig;
    WaveformTabConfig mWaveformTabConfig9A;
    GammaWindowConfig mGammaWindowConfig;
    // Indexed by the parent window tag; test it with IsStoredTag first.
    ColorWindowConfig mColorWindowConfig[kColorWindowCount];
    VRRTabConfig mVRRTabConfig;
    VRRTabConfig mVRRTabConfig7;
    // Empty unless ResetForTesting has set a path.
    wxString filePathOverride;
    // Where the unreadable settings file is now; empty when there was none.
    wxString unreadableFile;
};

std::unique_ptr<State>& StatePtr()
{
    // Held by pointer inside a function, so that nothing is built before main and ResetForTesting
    // can throw the whole state away.
    static std::unique_ptr<State> state;
    return state;
}

State& S()
{
    // The reference returned here ends with the next ResetForTesting, so do not keep it beyond a
    // call.
    std::unique_ptr<State>& state = StatePtr();
    if (!state)
        state.reset(new State);
    return *state;
}

}  // namespace

// --- XMLParserUtility -----------------------------------------------------------

wxXmlNode* XMLParserUtility::CreateElementNode(const wxString& name) { return new wxXmlNode(wxXML_ELEMENT_NODE, name); }

wxXmlNode* XMLParserUtility::CreateContentNode(const wxString& name, const wxString& text)
{
    return new wxXmlNode(wxXML_TEXT_NODE, name, text);
}

void XMLParserUtility::AddElementNodeWithChildContentNode(wxXmlNode* parent, const wxString& name, const wxString& text)
{
    if (!parent)
        return;
    // Created after the parent test, so a null parent leaks nothing. From InsertChild on the
    // parent owns the element and its text.
    wxXmlNode* element = CreateElementNode(name);
    element->AddChild(CreateContentNode(name, text));
    // Puts the element in front of the existing children. On an empty parent GetChildren gives
    // null, and the element becomes the first child.
    parent->InsertChild(element, parent->GetChildren());
}

void XMLParserUtility::SetContentChild(wxXmlNode* element, const wxString& name, const wxString& text)
{
    if (!element)
        return;
    // Overwrites the first child, taking it to be the text node. This holds for elements made by
    // AddElementNodeWithChildContentNode, whose single child is their text.
    if (wxXmlNode* first = element->GetChildren())
        first->SetContent(text);
    else
        element->AddChild(CreateContentNode(name, text));
}

ColorWindowParentWindowTag XMLParserUtility::GetColorWindowParentWindow(const wxString& text)
{
    return ColorWindowConfig::GetParentWindowFromExternalString(text);
}

SettingsWindowConfig XMLParserUtility::GetSettingsWindowConfigFromXMLNode(const wxXmlNode* node)
{
    // The flag is a plain false here and in the other calls that pass a constant, because no rule
    // in those tables looks at it.
    return ReadSection(node, kSettingsWindowRules, false);
}

ColorTabConfig XMLParserUtility::GetColorTabConfigFromXMLNode(const wxXmlNode* node)
{
    return ReadSection(node, kColorTabRules, false);
}

WaveformTabConfig XMLParserUtility::GetWaveformTabConfigFromXMLNode(const wxXmlNode* node, bool vesa)
{
    return ReadSection(node, kWaveformRules, vesa);
}

WaveformTabConfig XMLParserUtility::GetWaveformTabConfig9AFromXMLNode(const wxXmlNode* node, bool vesa)
{
    return ReadSection(node, kWaveform9ARules, vesa);
}

GammaWindowConfig XMLParserUtility::GetGammaWindowConfigFromXMLNode(const wxXmlNode* node)
{
    return ReadSection(node, kGammaRules, false);
}

VRRTabConfig XMLParserUtility::GetVRRTabConfigFromXMLNode(const wxXmlNode* node)
{
    return ReadSection(node, kVRRRules, false);
}

ColorWindowConfig XMLParserUtility::GetColorWindowConfigFromXMLNode(const wxXmlNode* node)
{
    if (!node)
        return ColorWindowConfig(ColorWindowParent_None);
    const ColorWindowParentWindowTag tag =
        GetColorWindowParentWindow(node->GetAttribute(U8(XMLConstants::kParentWindowAttribute), wxString()));
    ColorWindowConfig config(tag);
    // A window without a known parent has no slot to go to, so its values are not read and the
    // displays are not asked.
    if (tag == ColorWindowParent_None)
        return config;

    const std::vector<DisplayInfo> displays = DisplayUtils::GetDisplays();

    // Separate flags are needed because 0 is a valid position and cannot stand for "not given".
    // They are set when a value is accepted, so text that is no number leaves the place open for a
    // later element.
    bool haveWidth = false, haveHeight = false, haveX = false, haveY = false;
    // These values stand for whatever the file does not give: the default size, and 0 for a
    // coordinate.
    int width = ColorWindowConfig::kDefaultWidth, height = ColorWindowConfig::kDefaultHeight, x = 0, y = 0;
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
        if (!IsElement(child))
            continue;
        const wxString name = child->GetName();
        const wxString text = child->GetNodeContent();
        int value = 0;
        if (name == U8(XMLConstants::kWidth)) {
            // A width too small is skipped; a later one may still count.
            if (!haveWidth && ConfigText::ToInt(text, value) && value >= ColorWindowConfig::kDefaultWidth) {
                width = value;
                haveWidth = true;
            }
        } else if (name == U8(XMLConstants::kHeight)) {
            if (!haveHeight && ConfigText::ToInt(text, value) && value >= ColorWindowConfig::kDefaultHeight) {
                height = value;
                haveHeight = true;
            }
        } else if (name == U8(XMLConstants::kXPosition)) {
            // Negative numbers are accepted, as displays to the left of or above the primary one
            // have negative coordinates.
            if (!haveX && ConfigText::ToInt(text, value)) {
                x = value;
                haveX = true;
            }
        } else if (name == U8(XMLConstants::kYPosition)) {
            if (!haveY && ConfigText::ToInt(text, value)) {
                y = value;
                haveY = true;
            }
        } else {
            Chroma::Debugger::Out(wxString::Format("Not supported tag: %s", name));
        }
    }

    // Only given values are moved into the client area of the display that
    // holds the position; a position on no display stays as it is.
    const int display = DisplayUtils::FindDisplayContaining(displays, wxPoint(x, y));
    // A negative index means that no display contains the point. A coordinate missing from the
    // file takes part in the search as 0.
    if (display >= 0) {
        const wxRect area = displays[static_cast<size_t>(display)].clientArea;
        // A position of 0 or more is held at least 50 pixels inside the right edge, so that part
        // of the window can still be grasped. On an area from 0 to 1920 an x of 1900 becomes
        // min(1900, 1870) = 1870. The y below works the same way.
        if (haveX) {
            if (x < area.x)
                x = area.x;
            else
                x = std::min(x, x < 0 ? area.x + area.width + 50 : area.x + area.width - 50);
        }
        if (haveY) {
            if (y < area.y)
                y = area.y;
            else
                y = std::min(y, y < 0 ? area.y + area.height + 50 : area.y + area.height - 50);
        }
        // The size is limited to the whole client area without regard to the position, so the
        // window may still reach past an edge. On a small display the result can fall below the
        // default width that was demanded above.
        if (haveWidth)
            width = std::min(width, area.width);
        if (haveHeight)
            height = std::min(height, area.height);
    }
    // Replaces whatever position and size the constructor chose, also when the file gave neither.
    config.SetPosition(wxPoint(x, y));
    config.SetSize(wxSize(width, height));
    return config;
}

void XMLParserUtility::SetSettingsWindowConfigToXMLNode(wxXmlNode* node, const SettingsWindowConfig& config)
{
    WriteSection(node, kSettingsWindowRules, false, config);
}

void XMLParserUtility::SetColorTabConfigToXMLNode(wxXmlNode* node, const ColorTabConfig& config)
{
    WriteSection(node, kColorTabRules, false, config);
}

void XMLParserUtility::SetWaveformTabConfigToXMLNode(wxXmlNode* node, const WaveformTabConfig& config, bool vesa)
{
    WriteSection(node, kWaveformRules, vesa, config);
}

void XMLParserUtility::SetWaveformTabConfig9AToXMLNode(wxXmlNode* node, const WaveformTabConfig& config, bool vesa)
{
    WriteSection(node, kWaveform9ARules, vesa, config);
}

void XMLParserUtility::SetGammaWindowConfigToXMLNode(wxXmlNode* node, const GammaWindowConfig& config)
{
    WriteSection(node, kGammaRules, false, config);
}

void XMLParserUtility::SetColorWindowConfigToXMLNode(wxXmlNode* node, const ColorWindowConfig& config)
{
    // Writes the four values and leaves the parent window attribute alone, which
    // CreateDefaultConfig has set and Save uses to find the record.
    WriteSection(node, kColorWindowRules, false, config);
}

void XMLParserUtility::SetVRRTabConfigToXMLNode(wxXmlNode* node, const VRRTabConfig& config)
{
    WriteSection(node, kVRRRules, false, config);
}

// --- AppConfig --------------------------------------------------------------------

wxString AppConfig::GetFilePath()
{
    if (!S().filePathOverride.empty())
        return S().filePathOverride;
    // Without a data folder the bare file name is returned, which is relative to the working
    // directory.
    const wxString folder = Chroma::FileUtils::GetAppDataDirectory();
    if (folder.empty())
        return U8(XMLConstants::kFileName);
    return folder + "/" + U8(XMLConstants::kFileName);
}

void AppConfig::ResetForTesting(const wxString& path)
{
    // The old state goes first because the path is stored inside it: S() then builds a new one to
    // take the path. The loaded document is dropped as well, so the next Load reads from the file
    // again.
    StatePtr().reset();
    S().filePathOverride = path;
}

wxXmlDocument* AppConfig::CreateDefaultConfig()
{
    // The caller owns the document; both callers put it into a unique_ptr at once.
    wxXmlDocument* doc = new wxXmlDocument;
    doc->SetVersion(U8(XMLConstants::kVersion));
    doc->SetFileEncoding(U8(XMLConstants::kEncoding));
    wxXmlNode* root = XMLParserUtility::CreateElementNode(U8(XMLConstants::kRoot));
    doc->SetRoot(root);

    // AddChild appends, so the order of these calls is the order of the sections in the file. The
    // records are freshly constructed and carry the defaults, not the current settings.
    root->AddChild(
        BuildSection(XMLConstants::kSettingsWindowConfig, kSettingsWindowRules, false, SettingsWindowConfig()));
    root->AddChild(BuildSection(XMLConstants::kColorTabConfig, kColorTabRules, false, ColorTabConfig()));
    root->AddChild(BuildSection(XMLConstants::kWaveformTabConfig, kWaveformRules, false, WaveformTabConfig()));
    root->AddChild(BuildSection(XMLConstants::kWaveformTabConfig9A, kWaveform9ARules, false, WaveformTabConfig()));
    root->AddChild(BuildSection(XMLConstants::kVRRTabConfig, kVRRRules, false, VRRTabConfig()));
    root->AddChild(BuildSection(XMLConstants::kVRRTabConfig7, kVRRRules, false, VRRTabConfig()));
    root->AddChild(BuildSection(XMLConstants::kGammaWindowConfig, kGammaRules, false, GammaWindowConfig()));
    // The colour windows share one element name, so there is one section per tag and the attribute
    // tells them apart.
    for (int tag = 0; tag < kColorWindowCount; ++tag) {
        const ColorWindowConfig config(static_cast<ColorWindowParentWindowTag>(tag));
        wxXmlNode* section = BuildSection(XMLConstants::kColorWindowConfig, kColorWindowRules, false, config);
        section->AddAttribute(U8(XMLConstants::kParentWindowAttribute), config.GetParentWindowStringValue());
        root->AddChild(section);
    }
    return doc;
}

bool AppConfig::ParseConfiguration()
{
    State& s = S();
    const wxXmlNode* root = s.mDoc.GetRoot();
    // Returns before a record is touched, so a document without the expected root changes nothing.
    if (!root || root->GetName() != U8(XMLConstants::kRoot))
        return false;

    // Centred on the primary display as the displays are now.
    s.mColorWindowConfig[ColorWindowParent_Main].Init(ColorWindowParent_Main);

    // Found before the loop, as the sections may come in any order.
    const bool vesa = FileSaysVesa(root);
    // The first section of a kind wins and later ones are ignored. A kind that the file lacks
    // keeps the record it had, which after a fresh start is the default.
    bool seenSettings = false, seenColorTab = false, seenWaveform = false, seenWaveform9A = false;
    bool seenGamma = false, seenVRR = false, seenVRR7 = false;
    bool seenColorWindow[kColorWindowCount] = {};

    for (const wxXmlNode* child = root->GetChildren(); child; child = child->GetNext()) {
        if (!IsElement(child))
            continue;
        const wxString name = child->GetName();
        if (name == U8(XMLConstants::kSettingsWindowConfig)) {
            if (!seenSettings)
                s.mSettingsWindowConfig = XMLParserUtility::GetSettingsWindowConfigFromXMLNode(child);
            seenSettings = true;
        } else if (name == U8(XMLConstants::kColorTabConfig)) {
            if (!seenColorTab)
                s.mColorTabConfig = XMLParserUtility::GetColorTabConfigFromXMLNode(child);
            seenColorTab = true;
        } else if (name == U8(XMLConstants::kWaveformTabConfig)) {
            if (!seenWaveform)
                s.mWaveformTabConfig = XMLParserUtility::GetWaveformTabConfigFromXMLNode(child, vesa);
            seenWaveform = true;
        } else if (name == U8(XMLConstants::kWaveformTabConfig9A)) {
            if (!seenWaveform9A)
                s.mWaveformTabConfig9A = XMLParserUtility::GetWaveformTabConfig9AFromXMLNode(child, vesa);
            seenWaveform9A = true;
        } else if (name == U8(XMLConstants::kGammaWindowConfig)) {
            if (!seenGamma)
                s.mGammaWindowConfig = XMLParserUtility::GetGammaWindowConfigFromXMLNode(child);
            seenGamma = true;
        } else if (name == U8(XMLConstants::kVRRTabConfig)) {
            if (!seenVRR)
                s.mVRRTabConfig = XMLParserUtility::GetVRRTabConfigFromXMLNode(child);
            seenVRR = true;
        } else if (name == U8(XMLConstants::kVRRTabConfig7)) {
            if (!seenVRR7)
                s.mVRRTabConfig7 = XMLParserUtility::GetVRRTabConfigFromXMLNode(child);
            seenVRR7 = true;
        } else if (name == U8(XMLConstants::kColorWindowConfig)) {
            // The section has to be read before its tag is known, so the test for a usable and
            // unseen tag comes afterwards.
            const ColorWindowConfig config = XMLParserUtility::GetColorWindowConfigFromXMLNode(child);
            const int tag = config.GetParentWindow();
            if (IsStoredTag(tag) && !seenColorWindow[tag]) {
                s.mColorWindowConfig[tag] = config;
                seenColorWindow[tag] = true;
            }
        } else {
            // An unknown section is logged and not kept: Save builds its document from the known
            // sections, so the entry is gone after the next save.
            Chroma::Debugger::Out(wxString::Format("Not supported setting name: %s", name));
        }
    }
    return true;
}

bool AppConfig::Load()
{
    State& s = S();
    // Makes repeated calls cheap and keeps them from overwriting records changed since the first
    // one.
    if (s.mDoc.GetRoot())
        return true;

    const wxString path = GetFilePath();
    const std::string file = path.utf8_string();
    std::string bytes;
    // Reads a bounded amount from a regular file into memory; the XML reader then works on the
    // bytes and not on the file.
    const Chroma::ReadFileResult read = Chroma::ReadRegularFile(file, SettingsFileReader::kMaxFileBytes, bytes);
    bool whole = false;
    if (read == Chroma::ReadFileResult::kOk)
        whole = SettingsFileReader::Read(bytes, s.mDoc);
    // A missing file is the normal first start and is not reported. Another read failure, or
    // content that the reader did not accept as whole, counts as unreadable.
    const bool unreadable = read != Chroma::ReadFileResult::kMissing && !whole;
    if (unreadable) {
        // The newest unreadable file stays beside the new one for the user;
        // a folder in the file's place is left where it is.
        struct stat info {};
        const bool folder = ::lstat(file.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        // An empty result means that the file is still in its old place, and the notice then names
        // that path.
        const std::string kept = folder ? std::string() : KeepAside(file);
        s.unreadableFile = kept.empty() ? path : wxString::FromUTF8(kept);
    }

    bool defaulted = false;
    // Tests the root and not the flag above: a reader that gave up part-way may have left a tree,
    // whose settings are then still used. Without a root the defaults take over.
    if (!s.mDoc.GetRoot()) {
        std::unique_ptr<wxXmlDocument> fresh(CreateDefaultConfig());
        // Assignment copies the whole tree, so the temporary document can be freed at the end of
        // the block.
        s.mDoc = *fresh;
        defaulted = true;
    }

    // Runs on a default document as well, so the records are filled in one way in both cases.
    const bool result = ParseConfiguration();
    // Has to come after the parse, because Save writes the records and not the document just read.
    // Its result is not passed on: Load reports whether the settings were understood, not whether
    // they reached the disk.
    if (result && (defaulted || unreadable))
        Save();
    return result;
}

wxString AppConfig::UnreadableFile() { return S().unreadableFile; }

wxString AppConfig::UnreadableNotice()
{
    const wxString file = UnreadableFile();
    // An empty text means there is nothing to tell the user. The path stays set for the life of
    // the state, so asking again gives the same text.
    if (file.empty())
        return wxString();
    return "The settings file could not be read. It is kept as\n" + file +
           "\nand the settings that could not be read start from their defaults.";
}

bool AppConfig::Save()
{
    State& s = S();
    // Starting from a default tree gives the known sections and elements in written order.
    // Duplicates and unknown entries of a loaded file do not survive.
    std::unique_ptr<wxXmlDocument> fresh(CreateDefaultConfig());
    s.mDoc = *fresh;

    wxXmlNode* root = s.mDoc.GetRoot();
    // Taken from the current record, as the user may have changed the standard since the file was
    // read.
    const bool vesa = s.mSettingsWindowConfig.GetFlickerStandard() == U8(XMLConstants::kStandardVESA);
    for (wxXmlNode* section = root->GetChildren(); section; section = section->GetNext()) {
        const wxString name = section->GetName();
        if (name == U8(XMLConstants::kSettingsWindowConfig))
            XMLParserUtility::SetSettingsWindowConfigToXMLNode(section, s.mSettingsWindowConfig);
        else if (name == U8(XMLConstants::kColorTabConfig))
            XMLParserUtility::SetColorTabConfigToXMLNode(section, s.mColorTabConfig);
        else if (name == U8(XMLConstants::kWaveformTabConfig))
            XMLParserUtility::SetWaveformTabConfigToXMLNode(section, s.mWaveformTabConfig, vesa);
        else if (name == U8(XMLConstants::kWaveformTabConfig9A))
            XMLParserUtility::SetWaveformTabConfig9AToXMLNode(section, s.mWaveformTabConfig9A, vesa);
        else if (name == U8(XMLConstants::kGammaWindowConfig))
            XMLParserUtility::SetGammaWindowConfigToXMLNode(section, s.mGammaWindowConfig);
        else if (name == U8(XMLConstants::kVRRTabConfig))
            XMLParserUtility::SetVRRTabConfigToXMLNode(section, s.mVRRTabConfig);
        else if (name == U8(XMLConstants::kVRRTabConfig7))
            XMLParserUtility::SetVRRTabConfigToXMLNode(section, s.mVRRTabConfig7);
        else if (name == U8(XMLConstants::kColorWindowConfig)) {
            // Turns the attribute back into the tag that CreateDefaultConfig wrote it from, which
            // selects the record for this section.
            const int tag = XMLParserUtility::GetColorWindowParentWindow(
                section->GetAttribute(U8(XMLConstants::kParentWindowAttribute), wxString()));
            if (IsStoredTag(tag))
                XMLParserUtility::SetColorWindowConfigToXMLNode(section, s.mColorWindowConfig[tag]);
        }
    }

    // The text is completed in memory first, so a failure to build it leaves the old file
    // untouched and ReplaceFile gets the full content in one call.
    wxMemoryOutputStream buffer;
    if (!s.mDoc.Save(buffer, XMLConstants::kIndentStep))
        return false;
    // The pointer belongs to the stream buffer and is good only while that buffer lives and is not
    // written to.
    const char* bytes = static_cast<const char*>(buffer.GetOutputStreamBuffer()->GetBufferStart());
    return Chroma::ReplaceFile(GetFilePath().utf8_string(), bytes, static_cast<size_t>(buffer.GetLength()));
}

// Copy out, copy in.
#define APPCONFIG_SECTION_ACCESSORS(Record, Name, member) \
    Record AppConfig::Get##Name() { return S().member; }  \
    void AppConfig::Set##Name(const Record& config) { S().member = config; }

// Each line defines one getter and one setter. The first call builds the state, so a getter used
// before Load returns the defaults, and changing a returned copy has no effect until it is set
// again.
APPCONFIG_SECTION_ACCESSORS(SettingsWindowConfig, SettingsWindowConfig, mSettingsWindowConfig)
APPCONFIG_SECTION_ACCESSORS(ColorTabConfig, ColorTabConfig, mColorTabConfig)
APPCONFIG_SECTION_ACCESSORS(WaveformTabConfig, WaveformTabConfig, mWaveformTabConfig)
APPCONFIG_SECTION_ACCESSORS(WaveformTabConfig, WaveformTabConfig9A, mWaveformTabConfig9A)
APPCONFIG_SECTION_ACCESSORS(VRRTabConfig, VRRTabConfig, mVRRTabConfig)
APPCONFIG_SECTION_ACCESSORS(VRRTabConfig, VRRTabConfig7, mVRRTabConfig7)
APPCONFIG_SECTION_ACCESSORS(GammaWindowConfig, GammaWindowConfig, mGammaWindowConfig)

#undef APPCONFIG_SECTION_ACCESSORS

ColorWindowConfig AppConfig::GetColorWindowConfig(ColorWindowParentWindowTag tag)
{
    // The test stands before S(), so an unknown tag gets a record with no parent window and does
    // not even build the state.
    if (IsStoredTag(tag))
        return S().mColorWindowConfig[tag];
    return ColorWindowConfig(ColorWindowParent_None);
}

void AppConfig::GetColorWindowConfig(ColorWindowParentWindowTag tag, wxSize& size, wxPoint& pos)
{
    // An unknown tag still fills both outputs, with the size and position of a record without a
    // parent window.
    const ColorWindowConfig config = GetColorWindowConfig(tag);
    size = config.GetSize();
    pos = config.GetPosition();
}

void AppConfig::SetColorWindowConfig(const ColorWindowConfig& config)
{
    // A record whose parent window has no slot is dropped without a message.
    if (IsStoredTag(config.GetParentWindow()))
        S().mColorWindowConfig[config.GetParentWindow()] = config;
}

void AppConfig::SetColorWindowConfig(ColorWindowParentWindowTag tag, wxSize size, wxPoint pos)
{
    if (!IsStoredTag(tag))
        return;
    ColorWindowConfig& config = S().mColorWindowConfig[tag];
    // The slot may not have carried its own tag yet, so it is set together with the values.
    // Nothing is clamped to a display here; that happens when the file is read.
    config.SetParentWindow(tag);
    config.SetSize(size);
    config.SetPosition(pos);
}
