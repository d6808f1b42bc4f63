/*
 * Shows three large readings, one row each, with caption, value and unit in sizers nested from row
 * to window. SetValue replaces the texts and LayoutRows sizes the units, then
 * FitRowsAndCloseButton lets the window grow until everything has room; OnSize asks for the same
 * fit when the client area turns out too small. Display and Dismiss only show and hide the window,
 * so one object can be used repeatedly, and Dismiss tells the parent through a queued event.
 */
#include "widgets/FormLargeDisplay.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "widgets/GuiStyle.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxGridPanel.h"

namespace Chroma {

namespace {

const wxColour kFrameGrey(50, 50, 50);
// These match the size the Lv unit is created with and act as its least width and its fixed height
// in LayoutRows.
constexpr int kLvUnitWidth = 120;
constexpr int kUnitHeight = 85;

wxCustomStaticText* NewText(wxWindow* parent, const wxString& label, const wxSize& size, long style, const wxFont& font)
{
    auto* text = new wxCustomStaticText(parent, wxID_ANY, label, wxDefaultPosition, size, style, "staticText");
    text->SetFont(font);
    text->SetForegroundColour(CustomColor::White);
    return text;
}

}  // namespace

FormLargeDisplay::FormLargeDisplay(wxWindow* parent, wxString title, wxPoint position, wxSize size)
    : wxCustomFrame(parent, wxID_ANY, title, position, size, wxCAPTION | wxCLOSE_BOX | wxFRAME_FLOAT_ON_PARENT,
                    "frame"),
      m_parentWindow(parent)
{
    m_outerPanel = new wxPanel(this, wxID_ANY);
    m_outerPanel->SetBackgroundColour(kFrameGrey);
    m_contentPanel = new wxPanel(m_outerPanel, wxID_ANY);
    m_contentPanel->SetBackgroundColour(CustomColor::Black);
    m_contentPanel->SetForegroundColour(CustomColor::White);

    const char* captionKeys[3] = {"COLOR_DATA_LV_XY_TAB_LV_LABEL", "COLOR_DATA_LV_XY_TAB_X_LABEL",
                                  "COLOR_DATA_LV_XY_TAB_Y_LABEL"};
    auto* contentSizer = new wxBoxSizer(wxVERTICAL);
    for (int row = 0; row < 3; ++row) {
        m_rowFrames[row] = new wxPanel(m_contentPanel, wxID_ANY);
        m_rowFrames[row]->SetBackgroundColour(kFrameGrey);
        m_rowPanels[row] = new wxPanel(m_rowFrames[row], wxID_ANY);
        m_rowPanels[row]->SetBackgroundColour(CustomColor::Black);
        m_rowPanels[row]->SetForegroundColour(CustomColor::White);

        m_captions[row] = NewText(m_rowPanels[row], wxGetTranslation(captionKeys[row]), wxSize(150, 85),
                                  wxALIGN_RIGHT | wxST_NO_AUTORESIZE, Fonts::font_lrg_label);
        m_values[row] = NewText(m_rowPanels[row], "----", wxDefaultSize, 0, Fonts::font_lrg_value);
        // Only the Lv row starts with a unit; the other two stay empty until SetValue brings one.
        const wxString unit =
            row == Lv ? wxGetTranslation("COLOR_DATA_LV_XY_TAB_BRIGHTNESS_UNIT_CDM_LABEL") : wxString();
        m_units[row] =
            NewText(m_rowPanels[row], unit, row == Lv ? wxSize(120, 85) : wxDefaultSize, 0, Fonts::font_lrg_unit);

        m_rowSizers[row] = new wxBoxSizer(wxHORIZONTAL);
        m_rowSizers[row]->Add(m_captions[row], 0, wxTOP, kCaptionTopMargin);
        m_rowSizers[row]->Add(10, 0);
        m_rowSizers[row]->Add(m_values[row], 1, wxEXPAND | wxTOP | wxBOTTOM, kValueMargin);
        m_rowSizers[row]->Add(10, 0);
        m_rowSizers[row]->Add(m_units[row], 0, wxTOP, kUnitTopMargin);
        m_rowSizers[row]->Add(10, 0);
        m_rowPanels[row]->SetSizer(m_rowSizers[row]);

        // One grey pixel around the row: on every side for the first, below
        // and beside for the others, so two rows share one line.
        auto* frameSizer = new wxBoxSizer(wxVERTICAL);
        frameSizer->Add(m_rowPanels[row], 1, wxEXPAND | (row == 0 ? wxALL : wxLEFT | wxRIGHT | wxBOTTOM), 1);
        m_rowFrames[row]->SetSizer(frameSizer);

        // 20 pixels around the group of rows but none between them, so that the shared grey lines
        // meet.
        const int margins = row == 0   ? wxTOP | wxLEFT | wxRIGHT
                            : row == 1 ? wxLEFT | wxRIGHT
                                       : wxBOTTOM | wxLEFT | wxRIGHT;
        contentSizer->Add(m_rowFrames[row], 0, wxEXPAND | margins, 20);
    }
    // Takes the spare height, which keeps the close panel at the bottom.
    contentSizer->AddStretchSpacer(1);
    m_closeButtonPanel = new wxGridPanel(m_contentPanel, wxID_ANY, wxDefaultPosition, wxSize(60, 60));
    InitializeClosePanel(m_closeButtonPanel, true);
    m_closeButton->Bind(wxEVT_LEFT_UP, &FormLargeDisplay::OnCloseButtonUp, this);
    contentSizer->Add(m_closeButtonPanel, 0, wxEXPAND);
    m_contentPanel->SetSizer(contentSizer);

    auto* outerSizer = new wxBoxSizer(wxVERTICAL);
    outerSizer->Add(m_contentPanel, 1, wxEXPAND | wxALL, 1);
    m_outerPanel->SetSizer(outerSizer);

    LayoutRows();
    Layout();
    Bind(wxEVT_SIZE, &FormLargeDisplay::OnSize, this);
}

FormLargeDisplay::~FormLargeDisplay() = default;

void FormLargeDisplay::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // A window manager's title bar comes after the first layout and is
    // taken from the given height: the rows and the Close button need
    // their room again once it is known.
    const wxSize needed = m_outerPanel->GetSizer()->GetMinSize();
    const wxSize client = GetClientSize();
    // Deferred so the window is not resized inside its own size event. Once the fit has made
    // enough room, the test fails and no further call is queued.
    if (needed.x > client.x || needed.y > client.y)
        CallAfter([this] { FitRowsAndCloseButton(); });
}

void FormLargeDisplay::SetValue(const std::vector<wxString>& texts)
{
    // Expects nine texts: 0 to 2 are values, 3 to 5 captions, 6 to 8 units, so row 1 uses 1, 4 and
    // 7. Any other count changes no text, but the rows are still laid out.
    if (texts.size() == 9) {
        for (int row = 0; row < 3; ++row) {
            m_values[row]->SetLabel(texts[row]);
            m_captions[row]->SetLabel(texts[3 + row]);
            m_units[row]->SetLabel(texts[6 + row]);
        }
    }
    LayoutRows();
}

void FormLargeDisplay::LayoutRows()
{
    for (int row = 0; row < 3; ++row) {
        // A unit wider than its place (this platform's fonts run wider) is
        // given its whole width rather than wrapped.
        wxCustomStaticText* unit = m_units[row];
        const wxSize extent = unit->GetTextExtent(unit->GetLabel());
        // An Lv unit measured at 100 keeps 120, and one at 130 gets 132; in another row 40 gives
        // 42.
        const int width = std::max(row == Lv ? kLvUnitWidth : 0, extent.GetWidth() + 2);
        unit->SetMinSize(wxSize(width, row == Lv ? kUnitHeight : extent.GetHeight()));
        m_rowSizers[row]->Layout();
    }
    FitRowsAndCloseButton();
}

void FormLargeDisplay::FitRowsAndCloseButton()
{
    // The given size was drawn for narrower fonts: the window grows to what
    // its rows and the Close button need, never cutting them.
    const wxSize needed = m_outerPanel->GetSizer()->GetMinSize();
    const wxSize client = GetClientSize();
    // Each side grows on its own and never shrinks: needing 640 x 500 in 600 x 520 gives 640 x
    // 520.
    if (needed.x > client.x || needed.y > client.y)
        SetClientSize(wxSize(std::max(needed.x, client.x), std::max(needed.y, client.y)));
    // Also stops the user from making the window smaller than its contents.
    SetMinClientSize(needed);
    Layout();
}

void FormLargeDisplay::Display()
{
    Show(true);
    YieldEventsWithWindowsDisabled();
}

void FormLargeDisplay::Dismiss()
{
    Hide();
    // Lets the hiding take effect before the parent hears of it.
    YieldEventsWithWindowsDisabled();
    // Looked up after the pending events have run; if there is no parent then, nobody is told.
    wxWindow* parent = m_parentWindow.get();
    if (parent == nullptr)
        return;
    if (auto* frame = dynamic_cast<wxCustomFrame*>(parent)) {
        frame->QueueEvent(ID_MSG_DISMISS_LARGE_DATA_DISPLAY, wxString(), -1, -1);
        return;
    }
    wxThreadEvent event(wxEVT_THREAD, ID_MSG_DISMISS_LARGE_DATA_DISPLAY);
    // QueueEvent takes ownership and deletes the event later, so it needs a heap copy of the local
    // one.
    parent->GetEventHandler()->QueueEvent(event.Clone());
}

void FormLargeDisplay::EnableControls(bool enable) { EnableCloseButton(enable); }

void FormLargeDisplay::OnCloseButtonUp(wxMouseEvent& event)
{
    event.Skip();
    // The window is hidden, not destroyed, so a button left pressed would still look pressed at
    // the next Display.
    m_closeButton->SetPressed(false);
    Dismiss();
}

}  // namespace Chroma
