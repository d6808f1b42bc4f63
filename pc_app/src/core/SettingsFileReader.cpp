#include "SettingsFileReader.h"

#include <memory>
#include <vector>

#include <wx/log.h>
#include <wx/mstream.h>

namespace SettingsFileReader {

namespace {

// Byte range of one complete element below the root.
struct Range {
    std::size_t begin;
    std::size_t end;
};

// What a walk over the markup found before its first fault.
struct Outline {
    bool whole = false;    // no fault, and the root was closed
    std::string rootName;  // empty when no root began
    std::vector<Range> sections;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The parser hands a text over in pieces split at line ends and references,
// and the toolkit joins each piece to the text so far: the cost of a text
// grows with its length times its pieces.
bool IsTextBreak(char c) { return c == '\n' || c == '\r' || c == '&'; }

// The markup walk: tags (with quoted attribute values), comments, CDATA and
// processing instructions, with the depth and text bounds. It checks no more
// of XML than it needs to find the bounds and the sections; the parser
// checks the rest.
Outline Walk(const std::string& bytes)
{
    Outline outline;
    std::vector<std::string> open;
    bool rootClosed = false;
    std::size_t sectionBegin = 0;
    std::size_t textRun = 0;
    int textBreaks = 0;
    const std::size_t size = bytes.size();
    std::size_t at = 0;
    auto closeElement = [&](std::size_t end) {
        open.pop_back();
        if (open.size() == 1)
            outline.sections.push_back({sectionBegin, end});
        if (open.empty())
            rootClosed = true;
    };
    while (at < size) {
        if (bytes[at] != '<') {
            if (++textRun > kMaxTextBytes || (IsTextBreak(bytes[at]) && ++textBreaks > kMaxTextBreaks))
                return outline;
            ++at;
            continue;
        }
        textRun = 0;
        textBreaks = 0;
        if (bytes.compare(at, 4, "<!--") == 0) {
            const std::size_t end = bytes.find("-->", at + 4);
            if (end == std::string::npos)
                return outline;
            at = end + 3;
        } else if (bytes.compare(at, 9, "<![CDATA[") == 0) {
            const std::size_t end = bytes.find("]]>", at + 9);
            if (end == std::string::npos || end - (at + 9) > kMaxTextBytes)
                return outline;
            int breaks = 0;
            for (std::size_t i = at + 9; i < end; ++i)
                breaks += IsTextBreak(bytes[i]) ? 1 : 0;
            if (breaks > kMaxTextBreaks)
                return outline;
            at = end + 3;
        } else if (bytes.compare(at, 2, "<?") == 0) {
            const std::size_t end = bytes.find("?>", at + 2);
            if (end == std::string::npos)
                return outline;
            at = end + 2;
        } else if (bytes.compare(at, 2, "<!") == 0) {
            return outline;  // a document type or other declaration
        } else if (bytes.compare(at, 2, "</") == 0) {
            std::size_t nameEnd = at + 2;
            while (nameEnd < size && bytes[nameEnd] != '>' && !IsSpace(bytes[nameEnd]))
                ++nameEnd;
            const std::size_t end = bytes.find('>', nameEnd);
            if (end == std::string::npos || open.empty() || bytes.compare(at + 2, nameEnd - at - 2, open.back()) != 0 ||
                open.back().size() != nameEnd - at - 2)
                return outline;
            at = end + 1;
            closeElement(at);
        } else {
            std::size_t nameEnd = at + 1;
            while (nameEnd < size && bytes[nameEnd] != '>' && bytes[nameEnd] != '/' && !IsSpace(bytes[nameEnd]))
                ++nameEnd;
            if (nameEnd == at + 1 || rootClosed)
                return outline;
            // The end of the tag, past quoted attribute values.
            std::size_t end = nameEnd;
            char quote = 0;
            for (; end < size; ++end) {
                const char c = bytes[end];
                if (quote != 0) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>' || c == '<') {
                    break;
                }
            }
            if (end >= size || bytes[end] != '>')
                return outline;
            if (static_cast<int>(open.size()) >= kMaxDepth)
                return outline;
            if (open.empty())
                outline.rootName = bytes.substr(at + 1, nameEnd - at - 1);
            if (open.size() == 1)
                sectionBegin = at;
            open.push_back(bytes.substr(at + 1, nameEnd - at - 1));
            const bool empty = bytes[end - 1] == '/';
            at = end + 1;
            if (empty)
                closeElement(at);
        }
    }
    outline.whole = rootClosed;
    return outline;
}

bool Parse(const std::string& bytes, wxXmlDocument& doc)
{
    wxLogNull quiet;  // a broken file is the caller's to report
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return doc.Load(in, "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES) && doc.GetRoot() != nullptr;
}

}  // namespace

bool Read(const std::string& bytes, wxXmlDocument& doc)
{
    doc = wxXmlDocument();
    if (bytes.size() > kMaxFileBytes)
        return false;
    const Outline outline = Walk(bytes);
    if (outline.whole && Parse(bytes, doc))
        return true;

    doc = wxXmlDocument();
    if (outline.rootName != "settings")
        return false;
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "settings");
    doc.SetRoot(root);
    doc.SetVersion("1.0");
    doc.SetFileEncoding("utf-8");
    for (const Range& range : outline.sections) {
        const std::string alone = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<settings>" +
                                  bytes.substr(range.begin, range.end - range.begin) + "</settings>\n";
        wxXmlDocument part;
        if (!Parse(alone, part))
            continue;
        wxXmlNode* partRoot = part.GetRoot();
        for (wxXmlNode* child = partRoot->GetChildren(); child; child = child->GetNext()) {
            if (child->GetType() != wxXML_ELEMENT_NODE)
                continue;
            partRoot->RemoveChild(child);
            root->AddChild(child);
            break;
        }
    }
    return false;
}

}  // namespace SettingsFileReader
