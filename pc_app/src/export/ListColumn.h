// A column of a result list, named once: its title, how the grid sizes and
// aligns it, the text the grid shows and the text the clipboard copies. The
// grid, the clipboard copy and the list file take their titles from a table
// of these.
#pragma once

#include <wx/string.h>

namespace Chroma {

template <class Record>
struct ListColumn {
    const char* titleKey;
    // The clipboard's and the file's title add the luminance unit in use.
    bool unitInTitle;
    // The grid keeps the column at least as wide as its title.
    bool fitsTitle;
    // The grid's cells of the column are left aligned.
    bool leftAligned;
    // The text of the grid's cell; null for the comment, whose cell keeps
    // what the user typed.
    wxString (*shown)(const Record&);
    // The clipboard's text, at full precision and with ".".
    wxString (*raw)(const Record&);
};

// The translated title of a grid's label.
wxString ListColumnTitle(const char* key);
// What the clipboard and the file add to the label's title: the unit of
// luminance in use after a space where the column asks for it, else nothing.
wxString ListColumnUnit(bool unitInTitle);

// The title of the clipboard and the file.
template <class Record>
wxString TitleWithUnit(const ListColumn<Record>& column)
{
    return ListColumnTitle(column.titleKey) + ListColumnUnit(column.unitInTitle);
}

}  // namespace Chroma
