// Style of a text entry (wxCustomTextCtrl): it chooses the inner text
// control's flags, the layout, the inner control's background and the
// extras. Values outside 1..10 behave as 0.
#pragma once

namespace Chroma {

enum wxCustomTextCtrlStyle : int {
    TEXT_STYLE_LEFT = 0,                // single line, left-aligned
    TEXT_STYLE_MULTILINE = 1,           // multi-line on black, stretched at any size
    TEXT_STYLE_RIGHT = 2,               // right-aligned number field
    TEXT_STYLE_RIGHT_TAB = 3,           // right-aligned, handles Tab itself
    TEXT_STYLE_READONLY = 4,            // read-only, fixed layout at any size
    TEXT_STYLE_READONLY_RIGHT = 5,      // read-only, right-aligned
    TEXT_STYLE_READONLY_MULTILINE = 6,  // read-only multi-line, fixed layout at any size
    TEXT_STYLE_RIGHT_PLAIN = 7,         // right-aligned, Enter only
    TEXT_STYLE_PATH = 8,                // file path: pastes checked for special characters
    TEXT_STYLE_PATH_READONLY = 9,       // read-only file path
    TEXT_STYLE_MULTILINE_PLAIN = 10,    // plain multi-line
};

}  // namespace Chroma
