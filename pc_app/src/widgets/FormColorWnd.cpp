/*
 * Shows one colour on a panel that fills the window above the close button. Tone calls pass
 * through ShowTone, which combines the stored channel with the tone, and later changes end in
 * SetBackgroundColour, where the colour is kept, painted and reported to the observer. Dragging on
 * the patch moves the window, and resizing hides or restores the close panel. The channel persists
 * between calls, so SetColorWindowTone has to choose it before SetColorTone can show anything but
 * grey.
 */
#include "widgets/FormColorWnd.h"

#include <wx/app.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "widgets/GuiStyle.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxGridPanel.h"

namespace Chroma {

namespace {

// One observer serves all patch windows; the function-local static is created on first use, so it
// is ready whatever the start-up order.
FormColorWnd::ShownColourObserver& ObserverSlot()
{
    static FormColorWnd::ShownColourObserver observer;
    return observer;
}

}  // namespace

FormColorWnd::FormColorWnd(wxFrame* parent, wxString title, wxSize size, int style)
    : wxModalWindow(parent, wxID_ANY, title, wxDefaultPosition, size, style, "modalwindow"), m_parentFrame(parent)
{
    // 690 x 548 is the size of a window opened without a remembered one;
    // the window itself may be made smaller, down to the size at which the
    // close button no longer fits and is hidden.
    if (size == wxDefaultSize)
        SetSize(wxSize(kDefaultWidth, kDefaultHeight));

    m_outerPanel = new wxPanel(this, wxID_ANY);
    m_outerPanel->SetBackgroundColour(wxColour(50, 50, 50));
    m_innerPanel = new wxPanel(m_outerPanel, wxID_ANY);
    m_colorPanel = new wxPanel(m_innerPanel, wxID_ANY);
    m_shownColour = CustomColor::White;
    m_colorPanel->SetBackgroundColour(m_shownColour);
    m_closeButtonPanel = new wxGridPanel(m_innerPanel, wxID_ANY, wxDefaultPosition, wxSize(60, 60));
    InitializeClosePanel(m_closeButtonPanel, true);
    m_closeButton->Bind(wxEVT_LEFT_UP, &FormColorWnd::OnCloseButtonUp, this);

    m_innerSizer = new wxBoxSizer(wxVERTICAL);
    m_innerSizer->Add(m_colorPanel, 1, wxEXPAND);
    m_innerSizer->Add(m_closeButtonPanel, 0, wxEXPAND);
    m_innerPanel->SetSizer(m_innerSizer);

    m_outerSizer = new wxBoxSizer(wxVERTICAL);
    m_outerSizer->Add(m_innerPanel, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 1);
    m_outerPanel->SetSizer(m_outerSizer);

    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(m_outerPanel, 1, wxEXPAND);
    SetSizer(frameSizer);

    m_colorPanel->Bind(wxEVT_MOTION, &FormColorWnd::OnColorPanelMotion, this);
    Bind(wxEVT_SIZE, &FormColorWnd::OnSize, this);
    Layout();
    if (parent != nullptr)
        CentreOnParent();
}

FormColorWnd::~FormColorWnd()
{
    // Windows opened over the patch (a tone box) go with it.
    for (wxWindow* child : GetChildren()) {
        // Close(true) cannot be vetoed. Ordinary child windows are left to the base class, which
        // deletes them.
        if (child->IsTopLevel())
            child->Close(true);
    }
}

void FormColorWnd::SetBackgroundColour(wxColour colour)
{
    m_shownColour = colour;
    m_colorPanel->SetBackgroundColour(colour);
    m_colorPanel->Refresh();
    // Update paints at once, without a return to the event loop; the observer is told only after
    // that.
    m_colorPanel->Update();
    if (ObserverSlot())
        ObserverSlot()(colour);
}

void FormColorWnd::SetColorWindowTone(wxColour base, int tone)
{
    // Red with tone 128 selects channel 1 and shows (128, 0, 0). An unknown base returns early,
    // leaving both channel and patch as they were.
    if (base == wxColour(255, 255, 255))
        m_channel = 0;
    else if (base == wxColour(255, 0, 0))
        m_channel = 1;
    else if (base == wxColour(0, 255, 0))
        m_channel = 2;
    else if (base == wxColour(0, 0, 255))
        m_channel = 3;
    else
        return;
    ShowTone(tone);
}

void FormColorWnd::SetColorTone(int tone) { ShowTone(tone); }

void FormColorWnd::ShowTone(int tone)
{
    // Tones wrap rather than clamp: 256 shows as 0 and 300 as 44.
    const unsigned char t = static_cast<unsigned char>(tone & 0xFF);
    switch (m_channel) {
        case 0:
            SetBackgroundColour(wxColour(t, t, t));
            break;
        case 1:
            SetBackgroundColour(wxColour(t, 0, 0));
            break;
        case 2:
            SetBackgroundColour(wxColour(0, t, 0));
            break;
        case 3:
            SetBackgroundColour(wxColour(0, 0, t));
            break;
        default:
            break;
    }
}

// Numbers the colours differently from m_channel: channel 1 (red) gives 0, while channel 0 (grey)
// gives 3.
int FormColorWnd::GetColor() const
{
    switch (m_channel) {
        case 1:
            return 0;
        case 2:
            return 1;
        case 3:
            return 2;
        default:
            return 3;
    }
}

void FormColorWnd::Display()
{
    Show(true);
    YieldEventsWithWindowsDisabled();
}

void FormColorWnd::Dismiss() { Close(false); }

void FormColorWnd::EnableControls(bool enable)
{
    if (m_closeButton != nullptr)
        EnableCloseButton(enable);
    EnableMinimizeButton(enable);
    EnableMaximizeButton(enable);
}

void FormColorWnd::SetTitleWindow(wxString title) { SetTitle(title); }

void FormColorWnd::SetShownColourObserverForTesting(FormColorWnd::ShownColourObserver observer)
{
    ObserverSlot() = std::move(observer);
}

void FormColorWnd::OnColorPanelMotion(wxMouseEvent& event)
{
    // Button up ends the drag: -1 in both fields means no earlier position, so the next drag's
    // first motion only records where it starts.
    if (!event.LeftIsDown()) {
        m_lastMouseX = -1;
        m_lastMouseY = -1;
        return;
    }
    // Screen coordinates: the panel moves with the window under the pointer.
    const wxPoint pointer = wxGetMousePosition();
    if (m_lastMouseX != -1 || m_lastMouseY != -1)
        Move(GetPosition() + wxPoint(pointer.x - m_lastMouseX, pointer.y - m_lastMouseY));
    m_lastMouseX = pointer.x;
    m_lastMouseY = pointer.y;
}

void FormColorWnd::OnSize(wxSizeEvent& event)
{
    const wxSize size = event.GetSize();
    const bool small = size.GetWidth() < kCloseWidth || size.GetHeight() < kCloseHeight;
    // The flag limits hiding and layout to the moment the limit is crossed: 148 x 400 hides the
    // panel, 149 x 151 shows it again.
    if (small && !m_closeButtonPanelHidden) {
        m_closeButtonPanel->Hide();
        m_closeButtonPanelHidden = true;
        m_innerPanel->Layout();
    } else if (!small && m_closeButtonPanelHidden) {
        m_closeButtonPanel->Show();
        m_closeButtonPanelHidden = false;
        m_innerPanel->Layout();
    }
    event.Skip();
}

void FormColorWnd::OnCloseButtonUp(wxMouseEvent& event)
{
    // Closing waits until this mouse event is finished, so the button's own handling runs on a
    // window that still exists.
    CallAfter([this] { Dismiss(); });
    event.Skip();
}

}  // namespace Chroma
