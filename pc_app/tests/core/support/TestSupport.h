// Helpers shared by the core tests.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <wx/string.h>

#include "core/Settings.h"

// Gives tests UTF-8 text from toolkit strings, and a fixture that swaps three static settings for
// fixed values and then puts the old ones back.
inline std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

// Restores the settings the formatter reads after each test.
class FormatterSettingsTest : public ::testing::Test {
protected:
    // A derived fixture that overrides this must call it, or TearDown writes the still empty saved
    // strings into the settings.
    void SetUp() override
    {
        savedMark = Settings::LocalizedDecimalMark;
        savedDate = Settings::DateFormat;
        savedStandard = Settings::FlickerStandards;
        Settings::LocalizedDecimalMark = ".";
        Settings::DateFormat = "%Y/%m/%d";
        Settings::FlickerStandards = "JEITA";
    }
    void TearDown() override
    {
        Settings::LocalizedDecimalMark = savedMark;
        Settings::DateFormat = savedDate;
        Settings::FlickerStandards = savedStandard;
    }

private:
    wxString savedMark, savedDate, savedStandard;
};
