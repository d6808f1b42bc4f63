// The focus-loss rule that the program's number validators share: a field
// may hold only digits and the characters "," "-" "."; anything else
// empties it.
#pragma once

#include <wx/string.h>

class wxWindow;

namespace NumberTextRule {

// True when every character is an ASCII digit, ",", "-" or ".".
bool HasOnlyNumberCharacters(const wxString& text);

// The text itself when it has only number characters; otherwise clears the
// validated window when it is a wxTextCtrl and returns an empty text.
wxString KeepOrClear(const wxString& text, wxWindow* validated);

}  // namespace NumberTextRule
