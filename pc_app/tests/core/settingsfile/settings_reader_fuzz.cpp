// Arbitrary bytes through the settings file's reader and the section
// readers, as a start-up reads vistrel.xml: the first byte chooses whether
// the bytes follow a well-formed beginning of a settings file (so that the
// salvage of sections is reached) or stand alone.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <wx/init.h>

#include "core/AppConfig.h"
#include "core/SettingsFileReader.h"

namespace {

// Walks every element below every section with the section readers that
// need no display.
void ReadSections(const wxXmlNode* root)
{
    for (const wxXmlNode* section = root->GetChildren(); section; section = section->GetNext()) {
        if (section->GetType() != wxXML_ELEMENT_NODE)
            continue;
        XMLParserUtility::GetSettingsWindowConfigFromXMLNode(section);
        XMLParserUtility::GetColorTabConfigFromXMLNode(section);
        XMLParserUtility::GetWaveformTabConfigFromXMLNode(section, true);
        XMLParserUtility::GetWaveformTabConfig9AFromXMLNode(section, false);
        XMLParserUtility::GetGammaWindowConfigFromXMLNode(section);
        XMLParserUtility::GetVRRTabConfigFromXMLNode(section);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer toolkit;
    if (size == 0)
        return 0;
    std::string bytes;
    if (data[0] & 1)
        bytes =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<settings>\n<gammaWindowConfig><tone>12</tone>"
            "</gammaWindowConfig>\n";
    bytes.append(reinterpret_cast<const char*>(data + 1), size - 1);

    wxXmlDocument doc;
    const bool whole = SettingsFileReader::Read(bytes, doc);
    const wxXmlNode* root = doc.GetRoot();
    if (whole && root == nullptr)
        std::abort();
    if (!whole && root != nullptr && root->GetName() != "settings")
        std::abort();
    // A salvage keeps the complete section in front of whatever follows.
    if ((data[0] & 1) && !whole) {
        if (root == nullptr || root->GetChildren() == nullptr || root->GetChildren()->GetName() != "gammaWindowConfig")
            std::abort();
    }
    if (root != nullptr)
        ReadSections(root);
    return 0;
}
