// The screenshot of the spin fields and the styled text console: an
// integer and a real spin field, the real one focused, and the console
// pair of the settings window (an input of style 3 and a result view of
// style 2 with line numbers and several lines), written to
// build/screens/toolkit_spin_console.png.
#include <gtest/gtest.h>

#include <wx/stattext.h>

#include "../textentry/TextEntryKit.h"
#include "support/EnglishCatalog.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomSpinCtrl.h"
#include "widgets/wxCustomSpinCtrlDouble.h"
#include "widgets/wxCustomStyledTextCtrl.h"

namespace {

using namespace TextEntryKit;

// Adds nothing to the base; it only gives the screenshot a test suite name of its own.
class SpinConsoleScreenshot : public InputFixture {};

TEST_F(SpinConsoleScreenshot, SpinFieldsAndTheConsolePair)
{
    // A named object, not a temporary, so it exists before the first control is built and lasts
    // until the test ends.
    const TestSupport::EnglishCatalog english;
    auto* integerLabel = new wxStaticText(m_panel, wxID_ANY, "R", wxPoint(20, 90));
    integerLabel->SetForegroundColour(*wxWHITE);
    // The numbers are minimum, maximum and initial value, so this field starts at its upper limit
    // of 255.
    auto* integer = new wxCustomSpinCtrl(m_panel, 11030, wxPoint(40, 80), wxSize(75, 36), 0, 255, 255,
                                         Chroma::Fonts::font_large_spinctrl);
    auto* realLabel = new wxStaticText(m_panel, wxID_ANY, "gamma", wxPoint(140, 90));
    realLabel->SetForegroundColour(*wxWHITE);
    // Ranges from 0.01 to 9.99, starts at 2.2 and moves in steps of 0.01.
    auto* real = new wxCustomSpinCtrlDouble(m_panel, 18049, wxPoint(200, 80), wxSize(60, 30), 0.01, 9.99, 2.2, 0.01,
                                            Chroma::Fonts::font_normal_spinctrl);

    wxFont font = Chroma::Fonts::font_command;
    // The final false leaves out the separate line-number column, so the numbers have to come from
    // the control's own margin, set up below.
    auto* input = new wxCustomStyledTextCtrl(m_panel, 15050, wxPoint(20, 140), wxSize(500, 90),
                                             Chroma::STYLED_TEXT_EDITABLE, wxDefaultValidator, font, 4, false);
    input->SetUseHorizontalScrollBar(false);
    input->SetMarginType(0, wxSTC_MARGIN_NUMBER);
    input->SetMarginWidth(0, 31);
    // Eleven pixels between the number margin and the text.
    input->SetMarginWidth(1, 11);
    input->StyleSetForeground(wxSTC_STYLE_LINENUMBER, *wxWHITE);
    input->StyleSetBackground(wxSTC_STYLE_LINENUMBER, *wxBLACK);
    input->SetCaretForeground(*wxWHITE);
    input->SetValue("MEAS:XYZ?\nSYST:VERS?");

    // The final true adds the line-number column, a control of its own beside the text.
    auto* result = new wxCustomStyledTextCtrl(m_panel, 15051, wxPoint(20, 240), wxSize(500, 200),
                                              Chroma::STYLED_TEXT_READONLY, wxDefaultValidator, font, 4, true);
    result->SetUseHorizontalScrollBar(false);
    result->SetMarginWidth(1, 0);
    const char* const lines[] = {"> MEAS:XYZ?",   "OK,95.12,100.03,108.77", "> SYST:VERS?",
                                 "OK,MX-9A,1.05", "> MEAS:FLIC?",           "OK,-42.5"};
    // Gathers "1\n2\n" and so on up to 6, in step with the lines. Both texts end in a newline, so
    // the column and the view have the same number of lines.
    wxString numbers;
    for (int i = 0; i < 6; ++i) {
        result->AppendText(wxString(lines[i]) + "\n");
        numbers += wxString::Format("%d\n", i + 1);
    }
    // The numbers are not filled in by AppendText here; the caller writes them into the column.
    result->getLineNumberTextCtrl()->SetValue(numbers);

    Start();
    real->GetTextCtrl()->SetFocus();
    // Focus arrives through the event loop, so the test waits for it. Without it the picture would
    // show the wrong frame, hence the assertion.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return real->GetTextCtrl()->HasFocus(); }, "the real field's focus"));
    // Samples the left edge at half height, which is y 15 for a field 30 pixels high. Checking
    // both fields before the capture makes sure that their frames have been repainted.
    ASSERT_TRUE(ShowsColours(real, {{wxPoint(0, real->GetSize().y / 2), wxColour(0, 135, 170)}}, "the focus frame"));
    ASSERT_TRUE(ShowsColours(integer, {{wxPoint(0, integer->GetSize().y / 2), wxColour(100, 100, 100)}}, "at rest"));
    // The cut leaves 20 pixels around the controls: from y 60, above the fields at 80, to 460,
    // below the result view that ends at 440, and to x 540, right of the consoles that end at 520.
    const wxImage shot = ScreenImage(m_panel).GetSubImage(wxRect(0, 60, 540, 400));
    EXPECT_TRUE(TestSupport::WriteScreenshot(shot, "toolkit_spin_console"));
}

}  // namespace
