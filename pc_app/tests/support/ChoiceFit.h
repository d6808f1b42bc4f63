// Whether every entry of each shown choice under a window is drawn whole:
// its text and a space of the choice's font before the arrow within the
// choice's width less what GTK puts around an empty text.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/window.h>

namespace TestSupport {

// The shown choices under the window, itself included.
inline void CollectShownChoices(wxWindow* w, std::vector<wxChoice*>& found)
{
    if (!w->IsShown())
        return;
    if (auto* choice = dynamic_cast<wxChoice*>(w))
        found.push_back(choice);
    for (wxWindow* child : w->GetChildren())
        CollectShownChoices(child, found);
}

inline ::testing::AssertionResult ChoicesShowWholeTexts(wxWindow* root)
{
    std::vector<wxChoice*> choices;
    CollectShownChoices(root, choices);
    std::vector<std::string> cut;
    for (wxChoice* choice : choices) {
        wxBitmap bitmap(8, 8, 24);
        wxMemoryDC dc(bitmap);
        dc.SetFont(choice->GetFont());
        const int room = choice->GetSize().x - choice->GetSizeFromTextSize(0).x;
        for (unsigned int i = 0; i < choice->GetCount(); ++i) {
            const int width = dc.GetTextExtent(choice->GetString(i) + " ").GetWidth();
            if (width > room)
                cut.push_back("\"" + choice->GetString(i).ToStdString(wxConvUTF8) + "\" needs " +
                              std::to_string(width) + " of " + std::to_string(room));
        }
    }
    if (choices.empty())
        return ::testing::AssertionFailure() << "no shown choice under " << root->GetName();
    if (cut.empty())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (const std::string& c : cut)
        failure << c << "\n";
    return failure;
}

}  // namespace TestSupport
