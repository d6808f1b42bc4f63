/*
 * Tests a field's text character by character and empties the field on the first failure.
 */
#include "widgets/NumberTextRule.h"

#include <wx/textctrl.h>

namespace NumberTextRule {

// Checks characters, not form: "1-2,." and an empty text pass, "1e5" and " 5" fail.
bool HasOnlyNumberCharacters(const wxString& text)
{
    for (const wxUniChar ch : text) {
        const bool digit = ch >= '0' && ch <= '9';
        if (!digit && ch != ',' && ch != '-' && ch != '.')
            return false;
    }
    return true;
}

wxString KeepOrClear(const wxString& text, wxWindow* validated)
{
    if (HasOnlyNumberCharacters(text))
        return text;
    if (wxTextCtrl* const field = wxDynamicCast(validated, wxTextCtrl))
        field->Clear();
    return wxString();
}

}  // namespace NumberTextRule
