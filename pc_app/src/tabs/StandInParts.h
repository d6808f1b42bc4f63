// What the tabs' stand-in contents share: the value texts, the plain grids
// and their rows, and the trend copies.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/thread.h>

class wxChoice;
class wxCustomGrid;
class wxCustomTextCtrl;
class wxValidator;
class wxSizer;
class wxStaticText;
class wxWindow;

namespace Chroma {
namespace StandIn {

// What a current value shows while there is none.
extern const wxString kBlank;
// The size of every graph image: a bitmap that keeps what was drawn last.
extern const wxSize kGraphImageSize;

// A large white value text, added to sizer.
wxStaticText* ValueText(wxWindow* parent, wxSizer* sizer);
// A grid without rows with one column per title.
wxCustomGrid* MakeGrid(wxWindow* parent, const std::vector<wxString>& titles);
// One row of cells at the end (cells past the last column are dropped).
void AppendRow(wxCustomGrid* grid, const std::vector<wxString>& cells);
void EmptyGrid(wxCustomGrid* grid);
void Blank(const std::vector<wxStaticText*>& texts);
// A white caption, a caption and its control on one row of column, a
// right-aligned number field with its rule, a choice with its first entry
// selected.
wxStaticText* Caption(wxWindow* parent, const wxString& text);
void AddRow(wxWindow* parent, wxSizer* column, const wxString& caption, wxWindow* control);
wxCustomTextCtrl* NumberField(wxWindow* parent, const wxString& text, const wxValidator& rule);
wxChoice* Choice(wxWindow* parent, const std::vector<wxString>& entries);
// Enables or disables the windows made (null ones are skipped).
void EnableAll(const std::vector<wxWindow*>& windows, bool enable);

// The first n records of list, taken under mutex.
template <class Record>
void CopyFirst(wxMutex& mutex, const std::vector<Record>& list, long n, std::vector<Record>& copy)
{
    wxMutexLocker lock(mutex);
    const size_t count = n < 0 ? 0 : std::min(list.size(), static_cast<size_t>(n));
    copy.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace StandIn
}  // namespace Chroma
