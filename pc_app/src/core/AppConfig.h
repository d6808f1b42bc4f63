// The settings file "vistrel.xml" in the per-user data folder: read once at
// start-up, held in memory as one record per section, written in full at
// exit (and at once when the file was missing or broken).
//
// File: UTF-8 XML, root `settings`, one element per section in a fixed
// order, one element per value below it with the value as its text. Only the
// first occurrence of each section and of each value counts; unknown names
// are ignored and not written back.
//
// GUI thread only; no locks.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

#include "AppConfigRecords.h"

// Reads the records from the XML tree and writes them into it.
class XMLParserUtility {
public:
    // A new element node with no children; the caller owns it.
    static wxXmlNode* CreateElementNode(const wxString& name);
    // A new text node; the caller owns it.
    static wxXmlNode* CreateContentNode(const wxString& name, const wxString& text);
    // Creates the element `name` with one text child `text` and inserts it as
    // the first child of `parent`; nothing when parent is null.
    static void AddElementNodeWithChildContentNode(wxXmlNode* parent, const wxString& name, const wxString& text);
    // Sets the text of the element's first child, or adds a text child when
    // it has none; nothing when element is null.
    static void SetContentChild(wxXmlNode* element, const wxString& name, const wxString& text);
    static ColorWindowParentWindowTag GetColorWindowParentWindow(const wxString& text);

    // The record of a section node: defaults, then the section's elements in
    // file order, first occurrence of each name. `vesa`: the file's flicker
    // standard is VESA.
    static SettingsWindowConfig GetSettingsWindowConfigFromXMLNode(const wxXmlNode* node);
    static ColorTabConfig GetColorTabConfigFromXMLNode(const wxXmlNode* node);
    static WaveformTabConfig GetWaveformTabConfigFromXMLNode(const wxXmlNode* node, bool vesa);
    static WaveformTabConfig GetWaveformTabConfig9AFromXMLNode(const wxXmlNode* node, bool vesa);
    static GammaWindowConfig GetGammaWindowConfigFromXMLNode(const wxXmlNode* node);
    static VRRTabConfig GetVRRTabConfigFromXMLNode(const wxXmlNode* node);
    // Parent from the `parentWindow` attribute (-1 when missing or unknown:
    // the rest is then not read); sizes below 690 x 548 are skipped, and
    // given coordinates and sizes are kept inside the display that contains
    // the position.
    static ColorWindowConfig GetColorWindowConfigFromXMLNode(const wxXmlNode* node);

    // Set the text of every known element of the section node from the
    // record; other elements are left alone.
    static void SetSettingsWindowConfigToXMLNode(wxXmlNode* node, const SettingsWindowConfig& config);
    static void SetColorTabConfigToXMLNode(wxXmlNode* node, const ColorTabConfig& config);
    static void SetWaveformTabConfigToXMLNode(wxXmlNode* node, const WaveformTabConfig& config, bool vesa);
    static void SetWaveformTabConfig9AToXMLNode(wxXmlNode* node, const WaveformTabConfig& config, bool vesa);
    static void SetGammaWindowConfigToXMLNode(wxXmlNode* node, const GammaWindowConfig& config);
    static void SetColorWindowConfigToXMLNode(wxXmlNode* node, const ColorWindowConfig& config);
    static void SetVRRTabConfigToXMLNode(wxXmlNode* node, const VRRTabConfig& config);
};

class AppConfig {
public:
    // Reads the file once: true when a document is in memory and was parsed.
    // A missing file is replaced by the defaults, written at once. A file
    // that cannot be read whole (not a regular file, too large, not
    // well-formed, beyond the reader's bounds) is renamed to
    // "vistrel.xml.unreadable" (replacing an older one; when a folder has
    // that name, to the first free "vistrel.xml.unreadable.N"); the sections that
    // could still be read are kept, the rest take their defaults, and the
    // result is written at once. A file whose root is not `settings` gives
    // false and leaves the defaults in force (the exit then writes a
    // complete file).
    static bool Load();
    // After Load: the path under which an unreadable file was kept (or the
    // file's own path when it could not be moved aside); empty when the file
    // was missing or read whole.
    static wxString UnreadableFile();
    // The start-up's fixed English text naming that file; empty when there
    // is none.
    static wxString UnreadableNotice();
    // Writes every section from the records. The file is replaced only by a
    // complete new one (temporary file in the same folder, then renamed), so
    // a failed write leaves the previous file as it was. False on failure.
    static bool Save();
    // A new document with all sections and elements at their defaults, in
    // written order; the caller deletes it.
    static wxXmlDocument* CreateDefaultConfig();
    // False when the document has no root or the root is not `settings`.
    static bool ParseConfiguration();

    static SettingsWindowConfig GetSettingsWindowConfig();
    static void SetSettingsWindowConfig(const SettingsWindowConfig& config);
    static ColorTabConfig GetColorTabConfig();
    static void SetColorTabConfig(const ColorTabConfig& config);
    static WaveformTabConfig GetWaveformTabConfig();
    static void SetWaveformTabConfig(const WaveformTabConfig& config);
    static WaveformTabConfig GetWaveformTabConfig9A();
    static void SetWaveformTabConfig9A(const WaveformTabConfig& config);
    static VRRTabConfig GetVRRTabConfig();
    static void SetVRRTabConfig(const VRRTabConfig& config);
    static VRRTabConfig GetVRRTabConfig7();
    static void SetVRRTabConfig7(const VRRTabConfig& config);
    static GammaWindowConfig GetGammaWindowConfig();
    static void SetGammaWindowConfig(const GammaWindowConfig& config);

    // The stored record for a tag 0..3; Init(-1) for any other tag.
    static ColorWindowConfig GetColorWindowConfig(ColorWindowParentWindowTag tag);
    static void GetColorWindowConfig(ColorWindowParentWindowTag tag, wxSize& size, wxPoint& pos);
    // Stored under the record's own tag; ignored for a tag outside 0..3.
    static void SetColorWindowConfig(const ColorWindowConfig& config);
    static void SetColorWindowConfig(ColorWindowParentWindowTag tag, wxSize size, wxPoint pos);

    // Path of the settings file: the per-user data folder joined with
    // "vistrel.xml", or the bare name when the folder cannot be had.
    static wxString GetFilePath();

    // Tests only: forgets the document and puts every record back to its
    // start value; a non-empty `path` is read and written in place of the
    // per-user file.
    static void ResetForTesting(const wxString& path);
};
