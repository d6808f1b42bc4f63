// The main window fits its contents: on a simulated MX-7 and MX-9A, in
// English and Japanese, at 1920 x 1080, 1280 x 800 and the minimum frame
// size, on every tab, the fields of the tab bar hold their texts whole and
// none over another, the tab bar's controls do not overlap and stay inside
// the bar, the control buttons hold their labels, and the scrolled window
// reaches every control of a small frame. Texts are measured here in the
// fields' own fonts; no pixel position is written into the test.
//
// Screenshots: build/screens/main_window_1280.png,
// main_window_minimum.png (scrolled to the bottom right),
// main_window_ja.png, main_window_mx9_waveform.png and header_<tab>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "../tabs/TabsKit.h"
#include "core/Settings.h"
#include "mainwindow/DeviceStatusTexts.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxCustomStaticText.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("mainwindow_fit_test");

using Chroma::Fonts;
using Chroma::FormMain;

using TabsKit::WindowSetup;

const wxSize kSizes[] = {{1920, 1080}, {1280, 800}, {FormMain::kMinFrameWidth, FormMain::kMinFrameHeight}};

int Width(const wxFont& font, const wxString& text)
{
    wxBitmap bitmap(8, 8, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(font);
    return dc.GetTextExtent(text).GetWidth();
}

// A colour near white: a light text on such a ground cannot be read.
bool Light(const wxColour& c) { return c.Red() >= 192 && c.Green() >= 192 && c.Blue() >= 192; }

// One text of a field in the field's coordinates.
struct Placed {
    wxString text;
    wxRect rect;
};

std::string Describe(const Placed& p)
{
    return "\"" + p.text.ToStdString(wxConvUTF8) + "\" at " + std::to_string(p.rect.x) + ".." +
           std::to_string(p.rect.GetRight());
}

Placed At(const wxString& text, const wxPoint& at)
{
    return {text, wxRect(at, wxSize(Width(Fonts::font_status, text), 1))};
}

// Every text inside [0, width) and none over another of its row.
void ExpectFitting(const char* field, const std::vector<Placed>& texts, int width)
{
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].text.empty())
            continue;
        EXPECT_GE(texts[i].rect.x, 0) << field << ": " << Describe(texts[i]) << " cut at the left";
        EXPECT_LE(texts[i].rect.GetRight(), width - 1)
            << field << ": " << Describe(texts[i]) << " cut at the right of " << width;
        for (size_t j = i + 1; j < texts.size(); ++j) {
            if (texts[j].text.empty() || texts[i].rect.y != texts[j].rect.y)
                continue;
            const bool apart = texts[i].rect.GetRight() < texts[j].rect.x || texts[j].rect.GetRight() < texts[i].rect.x;
            EXPECT_TRUE(apart) << field << ": " << Describe(texts[i]) << " over " << Describe(texts[j]);
        }
    }
}

class Fit : public TabsKit::SetupWindow {
protected:
    const char* CatalogDir() const override { return CATALOG_BUILD_DIR; }

    // Where the sizers put the control, in the main panel's coordinates
    // (the screen's follow after GTK's next pass).
    wxPoint InMainPanel(wxWindow* control) const
    {
        wxPoint at;
        for (wxWindow* w = control; w != nullptr && w != m_window->mainPanel; w = w->GetParent())
            at += w->GetPosition();
        return at;
    }

    void ExpectHeaderFits()
    {
        FormMain* w = m_window;
        const wxSize bar = w->tabPanel->GetSize();
        std::vector<wxWindow*> controls;
        for (wxWindow* child : w->tabPanel->GetChildren())
            if (child->IsShown())
                controls.push_back(child);
        ASSERT_EQ(controls.size(), 12u);
        for (size_t i = 0; i < controls.size(); ++i) {
            const wxRect r = controls[i]->GetRect();
            EXPECT_TRUE(wxRect(wxPoint(0, 0), bar).Contains(r))
                << controls[i]->GetName() << " at " << r.x << ".." << r.GetRight() << " outside the bar of " << bar.x;
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(r.Intersects(controls[j]->GetRect()))
                    << controls[i]->GetName() << " " << i << " over " << controls[j]->GetName() << " " << j;
        }

        for (wxTopTabButton* tab :
             {w->colorTabButton, w->jeitaTabButton, w->fmaTabButton, w->waveformTabButton, w->vrrTabButton})
            EXPECT_LE(Width(Fonts::font_default, tab->GetLabel()), tab->GetSize().x)
                << tab->GetLabel().ToStdString(wxConvUTF8);

        wxDeviceInfoPanel* device = w->deviceInfoPanel;
        const int textX = device->TextX();
        ExpectFitting("device field",
                      {At(device->GetDeviceTypeLabel(), wxPoint(textX, 11)),
                       At(device->GetDeviceSerialNoLabel(), wxPoint(textX, 31)),
                       // The double line before the texts.
                       {"|", wxRect(textX - 10, 11, 2, 1)},
                       {"|", wxRect(textX - 10, 31, 2, 1)}},
                      device->GetSize().x);

        wxSelectProbeButton* probe = w->selectProbeButton;
        const int column = probe->ProbeTypeAt().x;
        EXPECT_EQ(probe->SerialNoAt().x, column);
        ExpectFitting(
            "probe button",
            {At(probe->GetProbeNoLabel(), probe->ProbeNoAt()),
             // The number's row and the type's row overlap in height.
             {probe->GetProbeTypeLabel(), wxRect(wxPoint(column, probe->ProbeNoAt().y),
                                                 wxSize(Width(Fonts::font_status, probe->GetProbeTypeLabel()), 1))},
             At(probe->GetProbeSerialNoLabel(), probe->SerialNoAt())},
            probe->GetSize().x);

        std::vector<Placed> strip;
        for (const Chroma::StatusStripText& t : w->statusPanel->ComputeLayout().texts)
            strip.push_back(At(t.text, t.at));
        // The strip's two edge lines stand in its last two columns.
        ExpectFitting("status strip", strip, w->statusPanel->GetSize().x - 2);
        ExpectStripLinesApart();
    }

    // The strip's texts with their whole lines (a text that falls back to
    // a taller font has a taller line): each inside the strip, none over
    // another of any row.
    void ExpectStripLinesApart()
    {
        wxStatusPanel* strip = m_window->statusPanel;
        wxBitmap bitmap(8, 8, 24);
        wxMemoryDC dc(bitmap);
        dc.SetFont(Fonts::font_status);
        std::vector<Placed> lines;
        for (const Chroma::StatusStripText& t : strip->ComputeLayout().texts)
            lines.push_back({t.text, wxRect(t.at, dc.GetTextExtent(t.text))});
        const wxRect inside(wxPoint(0, 0), strip->GetSize() - wxSize(2, 0));
        auto name = [](const Placed& p) {
            return Describe(p) + ", " + std::to_string(p.rect.y) + ".." + std::to_string(p.rect.GetBottom());
        };
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(inside.Contains(lines[i].rect)) << "status strip: " << name(lines[i]) << " past the strip of "
                                                        << inside.width << " x " << inside.height;
            for (size_t j = i + 1; j < lines.size(); ++j)
                EXPECT_FALSE(lines[i].rect.Intersects(lines[j].rect))
                    << "status strip: " << name(lines[i]) << " over " << name(lines[j]);
        }
    }

    void ExpectControlRowFits()
    {
        for (wxControlButton* b : {m_window->zeroCalButton, m_window->settingsButton, m_window->readDataButton,
                                   m_window->userCalButton, m_window->gammaButton, m_window->colorVolumeButton}) {
            const int label = Width(Fonts::font_default, b->GetLabel());
            EXPECT_LE(label, b->GetSize().x) << b->GetLabel().ToStdString(wxConvUTF8);
        }
        for (wxStaticText* label : {static_cast<wxStaticText*>(m_window->measParamLabel1),
                                    static_cast<wxStaticText*>(m_window->measParamLabel2)}) {
            if (!label->IsShown() || label->GetLabel().empty())
                continue;
            EXPECT_LE(Width(label->GetFont(), label->GetLabel()), label->GetSize().x)
                << label->GetLabel().ToStdString(wxConvUTF8);
        }
        // Every mode's text and a space before the choice's arrow: the
        // rest of the choice is what GTK gives it around an empty text.
        wxChoice* mode = m_window->measModeChoice;
        const int room = mode->GetSize().x - mode->GetSizeFromTextSize(0).x;
        for (unsigned i = 0; i < mode->GetCount(); ++i)
            EXPECT_LE(Width(mode->GetFont(), mode->GetString(i) + " "), room)
                << "mode \"" << mode->GetString(i).ToStdString(wxConvUTF8) << "\" against the choice's arrow";
        // The measure button's label stands a character and 48 pixels in.
        wxMainMeasureButton* measure = m_window->measureButton;
        wxBitmap bitmap(8, 8, 24);
        wxMemoryDC dc(bitmap);
        dc.SetFont(Fonts::font_default);
        const int labelX = dc.GetCharWidth() + 48;
        EXPECT_LE(labelX + Width(Fonts::font_measure_bold, measure->GetLabel()), measure->GetSize().x)
            << measure->GetLabel().ToStdString(wxConvUTF8);
        // The row inside the main panel, the measure button at its end.
        const wxRect panel(wxPoint(0, 0), m_window->mainPanel->GetSize());
        for (wxWindow* control :
             {static_cast<wxWindow*>(m_window->controlPanelOuter), static_cast<wxWindow*>(m_window->measureButton)}) {
            const wxRect r(InMainPanel(control), control->GetSize());
            EXPECT_TRUE(panel.Contains(r)) << control->GetName();
        }
    }

    // Every shown label of the tab's contents: a format filled, and every
    // line whole; every shown list's column titles whole.
    void ExpectContentTextsWhole()
    {
        std::vector<wxWindow*> pending{m_window->centerPanel};
        while (!pending.empty()) {
            wxWindow* w = pending.back();
            pending.pop_back();
            if (!w->IsShown())
                continue;
            for (wxWindow* child : w->GetChildren())
                pending.push_back(child);
            // A control inside the panel that holds it (a scrolled
            // window's contents may reach past its view).
            if (wxWindow* parent = w->GetParent(); parent != nullptr && w != m_window->centerPanel &&
                                                   dynamic_cast<wxScrolledWindow*>(parent) == nullptr &&
                                                   !w->IsTopLevel())
                EXPECT_TRUE(wxRect(wxPoint(0, 0), parent->GetClientSize()).Contains(w->GetRect()))
                    << w->GetName() << " \"" << w->GetLabel().ToStdString(wxConvUTF8) << "\" at " << w->GetRect().x
                    << ".." << w->GetRect().GetRight() << " past the edge of " << parent->GetName() << " of "
                    << parent->GetClientSize().x;
            if (auto* text = dynamic_cast<wxStaticText*>(w)) {
                const wxString label = text->GetLabel();
                EXPECT_FALSE(label.Contains("%d") || label.Contains("%s") || label.Contains("%.") ||
                             label.Contains("%f"))
                    << "unfilled format \"" << label.ToStdString(wxConvUTF8) << "\"";
                // The label's own font, every line whole inside the label.
                if (!label.empty()) {
                    wxBitmap bitmap(8, 8, 24);
                    wxMemoryDC dc(bitmap);
                    dc.SetFont(text->GetFont());
                    wxCoord width = 0, height = 0;
                    dc.GetMultiLineTextExtent(label, &width, &height);
                    EXPECT_TRUE(width <= text->GetSize().x && height <= text->GetSize().y)
                        << "\"" << label.ToStdString(wxConvUTF8) << "\" of " << width << " x " << height
                        << " in a label of " << text->GetSize().x << " x " << text->GetSize().y;
                }
                // The ground is that of the nearest window that sets one.
                wxWindow* ground = text;
                while (!ground->UseBackgroundColour() && ground->GetParent() != nullptr)
                    ground = ground->GetParent();
                // (A text the window keeps black on black until it is
                // needed is hidden on purpose.)
                if (!label.empty())
                    EXPECT_FALSE(Light(text->GetForegroundColour()) && Light(ground->GetBackgroundColour()))
                        << "\"" << label.ToStdString(wxConvUTF8) << "\" hardly shows on its ground: "
                        << text->GetForegroundColour().GetAsString(wxC2S_HTML_SYNTAX).ToStdString() << " on "
                        << ground->GetBackgroundColour().GetAsString(wxC2S_HTML_SYNTAX).ToStdString();
            } else if (auto* grid = dynamic_cast<wxGrid*>(w);
                       grid != nullptr && grid->GetColLabelSize() == 0 && grid->GetNumberRows() <= 2) {
                // A list's own title rows drawn as cells (the VRR list's
                // header): every title within the columns it spans.
                wxBitmap bitmap(8, 8, 24);
                wxMemoryDC dc(bitmap);
                dc.SetFont(grid->GetDefaultCellFont());
                for (int row = 0; row < grid->GetNumberRows(); ++row)
                    for (int col = 0; col < grid->GetNumberCols(); ++col) {
                        int rows = 1, cols = 1;
                        if (grid->GetCellSize(row, col, &rows, &cols) != wxGrid::CellSpan_Main &&
                            (rows != 1 || cols != 1))
                            continue;
                        int width = 0;
                        for (int c = col; c < col + cols; ++c)
                            width += grid->GetColSize(c);
                        const wxString title = grid->GetCellValue(row, col);
                        EXPECT_LE(dc.GetTextExtent(title).GetWidth(), width)
                            << grid->GetName() << " title \"" << title.ToStdString(wxConvUTF8) << "\"";
                    }
            } else if (auto* grid = dynamic_cast<wxGrid*>(w); grid != nullptr && grid->GetColLabelSize() > 0) {
                // (A list without its own title row shows them elsewhere.)
                wxBitmap bitmap(8, 8, 24);
                wxMemoryDC dc(bitmap);
                dc.SetFont(grid->GetLabelFont());
                for (int col = 0; col < grid->GetNumberCols(); ++col) {
                    if (!grid->IsColShown(col))
                        continue;
                    for (const wxString& line : wxSplit(grid->GetColLabelValue(col), '\n'))
                        EXPECT_LE(dc.GetTextExtent(line).GetWidth(), grid->GetColSize(col))
                            << grid->GetName() << " column " << col << " \"" << line.ToStdString(wxConvUTF8) << "\"";
                    int lines = 0;
                    for (const wxString& line : wxSplit(grid->GetColLabelValue(col), '\n'))
                        lines += line.empty() ? 0 : 1;
                    EXPECT_LE(lines * dc.GetCharHeight(), grid->GetColLabelSize())
                        << grid->GetName() << " column " << col << ": " << lines << " lines";
                }
            }
        }
    }

    void ExpectEverythingFitsOnEachTab(const wxSize& size)
    {
        for (wxTopTabButton* tab : {m_window->colorTabButton, m_window->jeitaTabButton, m_window->fmaTabButton,
                                    m_window->waveformTabButton, m_window->vrrTabButton}) {
            if (!tab->IsEnabled())
                continue;
            ClickTab(tab);
            TestSupport::ProcessPendingEvents();
            SCOPED_TRACE("frame " + std::to_string(size.x) + " x " + std::to_string(size.y) + ", tab " +
                         std::to_string(int(m_window->GetSelectedTab())));
            ExpectHeaderFits();
            ExpectControlRowFits();
            ExpectContentTextsWhole();
        }
        ClickTab(m_window->colorTabButton);
        TestSupport::ProcessPendingEvents();
    }

    // Scrolls the scrolled window as far right and down as it goes.
    void ScrollToTheEnd()
    {
        wxScrolledWindow* s = m_window->mainScrolledWindow;
        s->Scroll(s->GetScrollRange(wxHORIZONTAL), s->GetScrollRange(wxVERTICAL));
        TestSupport::ProcessPendingEvents();
    }

    bool Reachable(wxWindow* control)
    {
        wxScrolledWindow* s = m_window->mainScrolledWindow;
        const wxRect view(s->ClientToScreen(wxPoint(0, 0)), s->GetClientSize());
        return view.Contains(control->GetScreenRect());
    }
};

TEST_P(Fit, EveryTextFitsAtEachSizeOnEachTab)
{
    for (const wxSize& size : kSizes) {
        ShowFrame(size);
        if (HasFatalFailure())
            return;
        ExpectEverythingFitsOnEachTab(size);
    }
}

// The header of each flicker tab after a run, as the run's end sets it
// (the elapsed time, and an interval run's rate beside it), at the
// program's default size, at 1600 x 880 and at the minimum frame: every
// text whole, on one line and apart from the others.
// Screenshots: build/screens/header_<tab>.png (English, MX-7, 1600 x 880).
TEST_P(Fit, EachTabsHeaderShowsItsTextsWholeAfterARun)
{
    struct TabCase {
        wxTopTabButton* button;
        const char* name;
    };
    const TabCase tabs[] = {
        {m_window->jeitaTabButton, "jeita"}, {m_window->fmaTabButton, "fma"}, {m_window->vrrTabButton, "vrr"}};
    // The probe of a display-probe body, as the connection shows it.
    const Chroma::DeviceStatusTexts::ProbeTexts probe =
        Chroma::DeviceStatusTexts::ProbeButtonTexts(1, 810, "20000002", GetParam().mx9);
    m_window->SetProbeNoStatus(probe.number);
    m_window->SetProbeTypeStatus(probe.type);
    m_window->SetProbeSerialNoStatus(probe.serial);
    m_window->SetDefaultWindowSize();
    const wxSize sizes[] = {m_window->GetSize(), {1600, 880}, {FormMain::kMinFrameWidth, FormMain::kMinFrameHeight}};
    const bool screenshots = std::string(GetParam().language) == "en" && !GetParam().mx9;
    for (const wxSize& size : sizes) {
        ShowFrame(size);
        if (HasFatalFailure())
            return;
        for (const TabCase& tab : tabs) {
            ClickTab(tab.button);
            TestSupport::ProcessPendingEvents();
            for (int numbers : {1, 2}) {
                SCOPED_TRACE("frame " + std::to_string(size.x) + " x " + std::to_string(size.y) + ", tab " + tab.name +
                             ", " + std::to_string(numbers) + " number(s)");
                if (numbers == 1)
                    m_window->statusPanel->SetStatusLabel(0.003);
                else
                    m_window->statusPanel->SetStatusLabel(0.003, 333.33);
                // A grown field lays the bar out again.
                ASSERT_TRUE(TestSupport::WaitUntil([&] { return LaidOut(); }, "the bar laid out again"));
                TestSupport::ProcessPendingEvents();
                ExpectHeaderFits();
                // A window 1600 wide shows the whole bar in English (the
                // Japanese bar needs a few pixels more).
                if (size == wxSize(1600, 880) && std::string(GetParam().language) == "en") {
                    wxScrolledWindow* view = m_window->mainScrolledWindow;
                    const wxRect shown(view->ClientToScreen(wxPoint(0, 0)), view->GetClientSize());
                    for (wxWindow* control : m_window->tabPanel->GetChildren())
                        if (control->IsShown())
                            EXPECT_TRUE(shown.Contains(control->GetScreenRect()))
                                << control->GetName() << " at " << control->GetScreenRect().x << ".."
                                << control->GetScreenRect().GetRight() << " past the view of " << shown.width;
                }
                if (screenshots && numbers == 1 && size == sizes[1]) {
                    // The bar as far as the window's view shows it.
                    wxScrolledWindow* view = m_window->mainScrolledWindow;
                    m_window->tabPanel->Refresh();
                    m_window->tabPanel->Update();
                    const wxRect shown = m_window->tabPanel->GetScreenRect().Intersect(
                        wxRect(view->ClientToScreen(wxPoint(0, 0)), view->GetClientSize()));
                    EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(shown),
                                                             std::string("header_") + tab.name));
                }
            }
        }
    }
    ClickTab(m_window->colorTabButton);
    TestSupport::ProcessPendingEvents();
}

TEST_P(Fit, TheProbeButtonHoldsTheTextsOfABodysProbe)
{
    // What the window shows for probe 1 of a display-probe body.
    const Chroma::DeviceStatusTexts::ProbeTexts texts =
        Chroma::DeviceStatusTexts::ProbeButtonTexts(1, 810, "20000002", GetParam().mx9);
    m_window->SetProbeNoStatus(texts.number);
    m_window->SetProbeTypeStatus(texts.type);
    m_window->SetProbeSerialNoStatus(texts.serial);
    for (const wxSize& size : kSizes) {
        ShowFrame(size);
        if (HasFatalFailure())
            return;
        SCOPED_TRACE("frame " + std::to_string(size.x) + " x " + std::to_string(size.y));
        ExpectHeaderFits();
    }
}

TEST_P(Fit, TheScrolledWindowReachesEveryControlOfTheSmallestFrame)
{
    ShowFrame(wxSize(FormMain::kMinFrameWidth, FormMain::kMinFrameHeight));
    if (HasFatalFailure())
        return;
    wxScrolledWindow* s = m_window->mainScrolledWindow;
    // Bars beside the content, shown while the pointer is elsewhere: the
    // client area gives them room.
    EXPECT_LT(s->GetClientSize().x, s->GetSize().x) << "no vertical scroll bar beside the content";
    EXPECT_LT(s->GetClientSize().y, s->GetSize().y) << "no horizontal scroll bar beside the content";
    EXPECT_FALSE(Reachable(m_window->measureButton)) << "the frame is not small";

    EXPECT_TRUE(TestSupport::WaitUntil(
        [&] {
            ScrollToTheEnd();
            return Reachable(m_window->measureButton);
        },
        "the Measure button scrolled into view"));
    EXPECT_TRUE(Reachable(m_window->measParamPanel));
    s->Scroll(s->GetScrollRange(wxHORIZONTAL), 0);
    TestSupport::ProcessPendingEvents();
    EXPECT_TRUE(Reachable(m_window->aboutButton));
    EXPECT_TRUE(Reachable(m_window->statusPanel));
    s->Scroll(0, 0);
    TestSupport::ProcessPendingEvents();
    EXPECT_TRUE(Reachable(m_window->colorTabButton));
}

TEST_P(Fit, TheMainPanelFollowsTheFrameDownToWhatItsRowsNeed)
{
    // Larger, smaller and larger again: the panel is as large as the
    // window's view or as its rows need, never what an earlier size left.
    const wxSize sizes[] = {
        {1920, 1080}, {FormMain::kMinFrameWidth, FormMain::kMinFrameHeight}, {1280, 800}, {1920, 1080}, {1280, 800}};
    for (const wxSize& size : sizes) {
        ShowFrame(size);
        if (HasFatalFailure())
            return;
        SCOPED_TRACE("frame " + std::to_string(size.x) + " x " + std::to_string(size.y));
        wxSize expected;
        auto follows = [&] {
            const wxSize rows = m_window->mainPanelSizer->GetMinSize();
            // The panel stands one pixel in from each edge of the view.
            const wxSize view = m_window->mainScrolledWindow->GetClientSize() - wxSize(2, 2);
            expected = wxSize(std::max({view.x, rows.x, int(FormMain::kMainPanelWidth)}),
                              std::max({view.y, rows.y, int(FormMain::kMainPanelHeight)}));
            return m_window->mainPanel->GetSize() == expected;
        };
        EXPECT_TRUE(TestSupport::WaitUntil(follows, "the main panel at the view's size"))
            << "panel " << m_window->mainPanel->GetSize().x << " x " << m_window->mainPanel->GetSize().y
            << ", expected " << expected.x << " x " << expected.y;
    }
}

TEST_P(Fit, Screenshots)
{
    const WindowSetup& setup = GetParam();
    const std::string language = setup.language;
    if (language == "en" && !setup.mx9) {
        ShowFrame(wxSize(1280, 800));
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(m_window), "main_window_1280"));
        ShowFrame(wxSize(FormMain::kMinFrameWidth, FormMain::kMinFrameHeight));
        if (HasFatalFailure())
            return;
        // A loaded X server may lay the smaller frame out late: scroll again
        // until the end is in view.
        EXPECT_TRUE(TestSupport::WaitUntil(
            [&] {
                ScrollToTheEnd();
                return Reachable(m_window->measureButton);
            },
            "the Measure button scrolled into view"));
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(m_window), "main_window_minimum"));
    } else if (language == "ja" && !setup.mx9) {
        ShowFrame(wxSize(1920, 1080));
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(m_window), "main_window_ja"));
    } else if (language == "en" && setup.mx9) {
        ShowFrame(wxSize(1920, 1080));
        if (HasFatalFailure())
            return;
        ClickTab(m_window->waveformTabButton);
        ASSERT_EQ(m_window->GetSelectedTab(), Chroma::MainTabWaveform);
        TestSupport::ProcessPendingEvents();
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(m_window), "main_window_mx9_waveform"));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Fit, ::testing::ValuesIn(TabsKit::kWindowSetups), TabsKit::WindowSetupName);

}  // namespace
