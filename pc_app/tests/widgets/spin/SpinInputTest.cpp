// The spin fields with the X server's focus, pointer and clipboard: the
// frame colour while focused and at rest, on the screen; the paste that
// inserts the valid value at the caret and leaves the clipboard as it was;
// Fit().
#include <gtest/gtest.h>

#include <glib.h>

#include <string>
#include <utility>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "SpinKit.h"
#include "platform/GtkStyle.h"
#include "support/EnglishCatalog.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"

namespace {

using namespace SpinKit;
using namespace TextEntryKit;

const wxColour kFrameRest(100, 100, 100);
const wxColour kFrameFocused(0, 135, 170);

wxString ClipboardText()
{
    wxString text;
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        wxTheClipboard->GetData(data);
        text = data.GetText();
        wxTheClipboard->Close();
    }
    return text;
}

class SpinInput : public SpinFixture<InputFixture> {
protected:
    // The one-pixel frame left of the text and the black inner panel.
    static ::testing::AssertionResult Frame(wxWindow* spin, const wxColour& frame, const std::string& what)
    {
        const int middle = spin->GetSize().y / 2;
        return ShowsColours(spin, {{wxPoint(0, middle), frame}, {wxPoint(1, middle), wxColour(0, 0, 0)}}, what);
    }
    static ::testing::AssertionResult Focus(wxWindow* window)
    {
        return TestSupport::WaitUntil([&] { return window->HasFocus(); }, "the focus");
    }
};

TEST_F(SpinInput, TheFrameShowsTheFocus)
{
    wxCustomSpinCtrl* integer = Int(0, 255, 128);
    wxCustomSpinCtrlDouble* real = Real(0.01, 9.99, 2.2, 0.01);
    Start();
    for (wxWindow* spin : {static_cast<wxWindow*>(integer), static_cast<wxWindow*>(real)}) {
        SCOPED_TRACE(spin == integer ? "integer" : "real");
        wxTextCtrl* text = spin == integer ? integer->GetTextCtrl() : real->GetTextCtrl();
        wxSpinButton* button = spin == integer ? integer->GetSpinButton() : real->GetSpinButton();
        EXPECT_TRUE(Frame(spin, kFrameRest, "at rest"));
        text->SetFocus();
        ASSERT_TRUE(Focus(text));
        EXPECT_TRUE(Frame(spin, kFrameFocused, "focused"));
        FocusSink();
        EXPECT_TRUE(Frame(spin, kFrameRest, "the focus gone"));
        // The spin button hands its focus to the text.
        button->SetFocus();
        ASSERT_TRUE(Focus(text));
        EXPECT_TRUE(Frame(spin, kFrameFocused, "focused through the arrows"));
        FocusSink();
    }
}

TEST_F(SpinInput, APasteInsertsTheValidValueAtTheCaretAndKeepsTheClipboard)
{
    const struct {
        const char* name;
        const char* clipboard;
        const char* format;
        const char* shown;  // the field showed "255" with the caret at the end
    } cases[] = {
        {"letters", "abc", "", "255255"},
        {"a number in the range", "12", "", "25512"},
        {"a number past the range", "300", "", "255255"},
        {"a negative number", "-5", "", "2550"},
        {"a format of three digits", "7", "%03d", "2557"},
    };
    wxCustomSpinCtrl* spin = Int(0, 255, 255);
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        spin->SetValue(255);
        wxTextCtrl* text = spin->GetTextCtrl();
        text->SetInsertionPointEnd();
        SetClipboardText(c.clipboard);
        EXPECT_FALSE(PasteAllowed(text));  // the control inserts it itself
        EXPECT_EQ(text->GetValue(), c.shown);
        EXPECT_EQ(ClipboardText(), c.clipboard);
    }
    // The six digits stay on Enter; focus loss and the arrows bring back
    // the range.
    spin->SetValue(255);
    spin->GetTextCtrl()->SetInsertionPointEnd();
    SetClipboardText("abc");
    PasteAllowed(spin->GetTextCtrl());
    EXPECT_TRUE(EnterPassedOn(spin->GetTextCtrl()));
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "255255");
    SendKillFocus(spin->GetTextCtrl());
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "255");

    // At the caret, in place of a selection.
    spin->SetValue(123);
    spin->GetTextCtrl()->SetSelection(1, 2);
    SetClipboardText("9");
    PasteAllowed(spin->GetTextCtrl());
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "193");
}

TEST_F(SpinInput, TheRealFieldPastesTwoDecimals)
{
    wxCustomSpinCtrlDouble* spin = Real(0.01, 9.99, 2.2, 0.01, "%.1f");
    Start();
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "2.2");
    spin->GetTextCtrl()->Clear();
    SetClipboardText("3.14159");
    EXPECT_FALSE(PasteAllowed(spin->GetTextCtrl()));
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "3.14");
    spin->GetTextCtrl()->Clear();
    SetClipboardText("many");
    PasteAllowed(spin->GetTextCtrl());
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "2.20");
    EXPECT_EQ(ClipboardText(), "many");
}

TEST_F(SpinInput, AClipboardThatCannotBeOpenedLeavesThePasteToTheTextControl)
{
    wxCustomSpinCtrl* spin = Int(0, 255, 255);
    Start();
    SetClipboardText("abc");
    AssertRecorder asserts;
    ClipboardHeld held;
    EXPECT_TRUE(PasteAllowed(spin->GetTextCtrl()));
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "255");
    EXPECT_FALSE(AssertRecorder::Messages().empty());
}

// The white ink of the text control's columns, left to right, as runs of
// inked columns (window coordinates of the text control).
std::vector<std::pair<int, int>> InkRuns(const wxImage& shot, const wxRect& text)
{
    std::vector<std::pair<int, int>> runs;
    bool inRun = false;
    for (int x = text.GetLeft(); x <= text.GetRight(); ++x) {
        bool ink = false;
        for (int y = text.GetTop(); y <= text.GetBottom() && !ink; ++y)
            ink = shot.GetRed(x, y) > 128 && shot.GetGreen(x, y) > 128 && shot.GetBlue(x, y) > 128;
        if (ink && !inRun)
            runs.push_back({x, x});
        if (ink)
            runs.back().second = x;
        inRun = ink;
    }
    return runs;
}

// GTK's critical warnings and warnings while alive (a spin button laid out
// below its minimum size says so on stderr).
class GtkComplaints {
public:
    GtkComplaints()
    {
        m_handler = g_log_set_handler("Gtk", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING), &Note, this);
    }
    ~GtkComplaints() { g_log_remove_handler("Gtk", m_handler); }
    GtkComplaints(const GtkComplaints&) = delete;
    GtkComplaints& operator=(const GtkComplaints&) = delete;
    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    static void Note(const gchar*, GLogLevelFlags, const gchar* message, gpointer self)
    {
        static_cast<GtkComplaints*>(self)->m_lines.emplace_back(message != nullptr ? message : "");
    }
    guint m_handler = 0;
    std::vector<std::string> m_lines;
};

TEST_F(SpinInput, TheWidestValueShowsWholeInTheNarrowFields)
{
    const TestSupport::EnglishCatalog english;
    const GtkComplaints gtk;
    // The program's fields at the sizes their windows give them (colour
    // panel, tone box, gamma target, memory readout, 2-D view's L, sync
    // assist), and this test's own.
    const struct {
        const char* name;
        wxSize size;
        const wxFont* font;
        bool real;
        double max;
        const char* widest;
    } cases[] = {
        {"colour panel 75 x 36", wxSize(75, 36), &Chroma::Fonts::font_large_spinctrl, false, 255, "255"},
        {"tone box 75 x 40", wxSize(75, 40), &Chroma::Fonts::font_large_spinctrl, false, 255, "255"},
        {"normal font 75 x 36", wxSize(75, 36), &Chroma::Fonts::font_normal_spinctrl, false, 255, "255"},
        {"gamma target 60 x 30", wxSize(60, 30), &Chroma::Fonts::font_normal_spinctrl, true, 9.99, "9.99"},
        {"memory readout 75 x 30", wxSize(75, 30), &Chroma::Fonts::font_normal_spinctrl, false, 999, "999"},
        {"2-D view L 75 x 25", wxSize(75, 25), &Chroma::Fonts::font_normal_spinctrl, false, 100, "100"},
        {"sync assist 85 x 30", wxSize(85, 30), &Chroma::Fonts::font_normal_spinctrl, true, 99.99, "99.99"},
    };
    std::vector<wxPanel*> spins;
    std::vector<wxTextCtrl*> texts;
    std::vector<wxSpinButton*> arrows;
    int y = 200;
    for (const auto& c : cases) {
        if (c.real) {
            auto* spin = new wxCustomSpinCtrlDouble(m_panel, wxID_ANY, wxPoint(20, y), c.size, 0.01, c.max, c.max, 0.01,
                                                    *c.font);
            spins.push_back(spin);
            texts.push_back(spin->GetTextCtrl());
            arrows.push_back(spin->GetSpinButton());
        } else {
            auto* spin =
                new wxCustomSpinCtrl(m_panel, wxID_ANY, wxPoint(20, y), c.size, 0, int(c.max), int(c.max), *c.font);
            spins.push_back(spin);
            texts.push_back(spin->GetTextCtrl());
            arrows.push_back(spin->GetSpinButton());
        }
        y += spins.back()->GetSize().y + 20;
    }
    Start();
    for (size_t i = 0; i < spins.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        wxTextCtrl* text = texts[i];
        ASSERT_EQ(text->GetValue(), cases[i].widest);
        // Never below the given size, nor below what GTK's arrows need.
        EXPECT_GE(spins[i]->GetSize().x, cases[i].size.x);
        EXPECT_GE(spins[i]->GetSize().y, cases[i].size.y);
        EXPECT_GE(arrows[i]->GetSize().y, GtkStyle::MinimumSize(arrows[i]).y) << "the arrows below GTK's minimum";
        EXPECT_TRUE(wxRect(spins[i]->GetSize()).Contains(arrows[i]->GetRect()));
        const wxImage shot = TestSupport::CaptureWindow(spins[i]);
        if (i == 0) {
            EXPECT_TRUE(TestSupport::WriteScreenshot(shot, "spin_field_255"));
        }
        const wxRect area(text->GetPosition() + text->GetParent()->GetPosition(), text->GetSize());
        ASSERT_TRUE(wxRect(shot.GetSize()).Contains(area));
        // One run of ink for each character, none of them cut at an edge
        // of the text.
        const std::vector<std::pair<int, int>> runs = InkRuns(shot, area);
        std::string seen;
        for (const auto& [from, to] : runs)
            seen += " " + std::to_string(from) + "-" + std::to_string(to);
        EXPECT_EQ(runs.size(), std::string(cases[i].widest).size())
            << "ink columns:" << seen << " in " << area.GetLeft() << "-" << area.GetRight();
        ASSERT_FALSE(runs.empty());
        EXPECT_GT(runs.front().first, area.GetLeft()) << seen;
        EXPECT_LT(runs.back().second, area.GetRight()) << seen;
        // The digits take about the width the font gives them.
        const int width = text->GetTextExtent(cases[i].widest).x;
        EXPECT_GE(runs.back().second - runs.front().first + 1, width * 3 / 4) << seen << " of " << width;
    }
    EXPECT_EQ(gtk.Lines(), std::vector<std::string>{});
}

TEST_F(SpinInput, TheUpperArrowStepsUpAndTheLowerDown)
{
    wxCustomSpinCtrl* spin = Int(0, 255, 128);
    Start();
    wxSpinButton* arrows = spin->GetSpinButton();
    EXPECT_EQ(arrows->GetSize(), wxSize(20, 36));
    const wxRect strip = arrows->GetScreenRect();
    const struct {
        const char* name;
        int y;
        int expected;
    } presses[] = {
        {"upper arrow", strip.GetTop() + strip.GetHeight() / 4, 129},
        {"lower arrow", strip.GetBottom() - strip.GetHeight() / 4, 128},
        {"lower arrow again", strip.GetBottom() - strip.GetHeight() / 4 + 1, 127},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(MovePointer(wxPoint(strip.GetLeft() + strip.GetWidth() / 2, p.y)));
        m_input.MouseClick();
        EXPECT_TRUE(TestSupport::WaitUntil(
            [&] { return spin->GetTextCtrl()->GetValue() == wxString::Format("%d", p.expected); }, "the stepped value"))
            << "shown: " << spin->GetTextCtrl()->GetValue();
        // No two presses at one spot: they would make a double click.
        ParkPointer();
        FocusSink();
    }
}

TEST_F(SpinInput, FitCentresTheControlAndFitsItsParent)
{
    auto* holder = new wxPanel(m_panel, wxID_ANY, wxPoint(200, 200), wxSize(200, 100));
    auto* integer = new wxCustomSpinCtrl(holder, wxID_ANY, wxPoint(0, 0), wxSize(75, 36), 0, 255, 1,
                                         Chroma::Fonts::font_normal_spinctrl);
    auto* holder2 = new wxPanel(m_panel, wxID_ANY, wxPoint(200, 320), wxSize(160, 90));
    auto* real = new wxCustomSpinCtrlDouble(holder2, wxID_ANY, wxPoint(0, 0), wxSize(85, 36), 0, 10, 1, 0.5,
                                            Chroma::Fonts::font_normal_spinctrl);
    Start();
    const struct {
        wxPanel* holder;
        wxWindow* spin;
    } cases[] = {{holder, integer}, {holder2, real}};
    for (const auto& c : cases) {
        const wxSize before = c.holder->GetClientSize();
        const wxSize size = c.spin->GetSize();
        const wxSize content = c.spin->GetSizer()->GetMinSize();
        c.spin->Fit();
        // Centred in the parent as it was, then the parent fitted to the
        // control's content.
        EXPECT_EQ(c.spin->GetPosition(), wxPoint((before.x - size.x) / 2, (before.y - size.y) / 2));
        EXPECT_EQ(c.holder->GetClientSize(), content);
    }
}

}  // namespace
