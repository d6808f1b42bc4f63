// Style of a styled text view (wxCustomStyledTextCtrl): the window style
// and wrap mode of the styled text and whether the user may edit it.
// Values other than 1 to 3 behave as 0.
#pragma once

namespace Chroma {

enum wxCustomStyledTextCtrlStyle : int {
    STYLED_TEXT_LINE = 0,           // one editable line, no wrapping
    STYLED_TEXT_READONLY_LINE = 1,  // read-only, no wrapping (the line-number column)
    STYLED_TEXT_READONLY = 2,       // read-only multi-line, word wrap (a result view)
    STYLED_TEXT_EDITABLE = 3,       // editable multi-line, word wrap (a command input)
};

}  // namespace Chroma
