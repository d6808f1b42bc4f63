#include "mainwindow/FormMain.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "core/DisplayUtils.h"
#include "core/MXSDK.h"
#include "export/ColourColumns.h"
#include "mainwindow/StartupSearch.h"
#include "platform/WxObjcIF.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxModalWindow.h"

namespace Chroma {

namespace {

std::vector<wxString> Translated(std::initializer_list<const char*> keys)
{
    std::vector<wxString> texts;
    texts.reserve(keys.size());
    for (const char* key : keys)
        texts.push_back(wxGetTranslation(key));
    return texts;
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(FormMain, wxCustomFrame)
    EVT_MENU(wxID_EXIT, FormMain::OnExit)
    EVT_TIMER(FormMain::ID_TIMER_INTERVAL_CURRENT, FormMain::Tm_IntervalCurrentDataUpdate)
    EVT_TIMER(FormMain::ID_TIMER_INTERVAL_LIST, FormMain::Tm_IntervalDatalistUpdate)
    EVT_TIMER(FormMain::ID_TIMER_CONTINUOUS, FormMain::Tm_ContinuousUIUpdate)
    EVT_TIMER(FormMain::ID_TIMER_DISABLE_UI, FormMain::Tm_DisableUI)
wxEND_EVENT_TABLE()
    // clang-format on

    // ---- Construction ----------------------------------------------------------

    FormMain::FormMain(MX_SDK::MXSDK& sdk, const wxString& versionText, const wxSize& size)
    : wxCustomFrame(nullptr, wxID_ANY, wxGetTranslation("OVERALL_TITLE"), wxDefaultPosition, size,
                    wxDEFAULT_FRAME_STYLE, "frame"),
      sdk(&sdk),
      versionText(versionText),
      m_colourTab(std::make_unique<ColourTab>(*this)),
      m_jeitaTab(std::make_unique<JeitaTab>(*this)),
      m_fmaTab(std::make_unique<FmaTab>(*this)),
      m_waveformTab(std::make_unique<WaveformTab>(*this)),
      m_vrrTab(std::make_unique<VrrTab>(*this)),
      m_dataGrids(std::make_unique<DataGrids>(*this)),
      m_graphMenus(std::make_unique<GraphMenus>(*this))
{
    BuildTextTables();
    InitializeComponent(size);
    // The program's menu: Quit reaches OnExit through the event table.
    CreateApplicationMenu();
    Bind(wxEVT_MENU, &FormMain::OnAboutMenu, this, wxID_ABOUT);
    Bind(wxEVT_CLOSE_WINDOW, &FormMain::OnWindow_Close, this);
    Bind(wxEVT_CHAR_HOOK, &FormMain::OnKeyDownIgnore, this);
    Bind(wxEVT_THREAD, &FormMain::OnMessage, this);
    WxObjcIF::SetupUSBNotifications(this);
    clipboardTextData = nullptr;
    clipboardStringBuffer = nullptr;
    clipboardImageData = nullptr;
    isReconnecting = false;
    isClosing = false;
#ifdef __WXGTK__
    // Shown at once, not on the window manager's answer about the frame's
    // borders: until then GTK holds the realized frame at a 2 x 1
    // placeholder size, and the first show laid the whole window out there,
    // below what its boxes and scroll bars need (toolkit criticals on the
    // terminal). The window is maximized before it is shown, so the borders
    // learnt later change nothing the user sees.
    m_deferShow = false;
#endif
}

FormMain::~FormMain()
{
    // A worker's or the wrapper's event must not reach a window on its way
    // out.
    ReleaseEventTarget();
    delete clipboardStringBuffer;
    clipboardStringBuffer = nullptr;
    clipboardTextData = nullptr;
    clipboardImageData = nullptr;
}

void FormMain::BuildTextTables()
{
    colorTableColumnTitles.clear();
    for (const auto& column : ColourColumns::All())
        colorTableColumnTitles.push_back(ListColumnTitle(column.titleKey));
    chromaComboOptions =
        Translated({"CHROMA_COMBO_RGBD50_OPTION", "CHROMA_COMBO_RGBC_OPTION", "CHROMA_COMBO_CIE_OPTION",
                    "CHROMA_COMBO_NTSC_OPTION", "CHROMA_COMBO_PAL_OPTION", "CHROMA_COMBO_FULL_RGBD50_OPTION",
                    "CHROMA_COMBO_FULL_RGBC_OPTION", "CHROMA_COMBO_FULL_CIE_OPTION", "CHROMA_COMBO_FULL_NTSC_OPTION",
                    "CHROMA_COMBO_FULL_PAL_OPTION"});
    measModeNames = Translated({"OVERALL_MEASUREMENT_SINGLE", "OVERALL_MEASUREMENT_CONTINUE",
                                "OVERALL_MEASUREMENT_INTERVAL", "OVERALL_MEASUREMENT_PACKAGE"});
    waveformCurrentDataLabels =
        Translated({"WAVEFORM_CURRENT_DATA_X_LABEL", "WAVEFORM_CURRENT_DATA_Y_LABEL", "WAVEFORM_CURRENT_DATA_Z_LABEL",
                    "WAVEFORM_CURRENT_DATA_X_LOW_LABEL", "WAVEFORM_CURRENT_DATA_Y_LOW_LABEL"});
    waveformStatLabels = Translated({"WAVEFORM_DATA_MAX_LABEL", "WAVEFORM_DATA_MIN_LABEL", "WAVEFORM_DATA_AVE_LABEL"});
    waveformFilterNamesJeita =
        Translated({"WAVEFORM_DATA_NONE_LABEL", "WAVEFORM_DATA_IEC_LABEL", "WAVEFORM_DATA_JEITA_LABEL",
                    "WAVEFORM_DATA_ICDM_LABEL", "WAVEFORM_DATA_LOWPASS_LABEL", "WAVEFORM_DATA_USER_LABEL"});
    waveformFilterNamesVesa =
        Translated({"WAVEFORM_DATA_NONE_LABEL", "WAVEFORM_DATA_IEC_LABEL", "WAVEFORM_DATA_VESA_LABEL",
                    "WAVEFORM_DATA_ICDM_LABEL", "WAVEFORM_DATA_LOWPASS_LABEL", "WAVEFORM_DATA_USER_LABEL"});
    waveformCieFilterNames = Translated({"WAVEFORM_DATA_CIE_TN_006_2016_LABEL", "WAVEFORM_DATA_CIE_249_2022_LABEL"});
    vrrZoomOptions =
        Translated({"VRR_ZOOM_SELECTION_X_OPTION", "VRR_ZOOM_SELECTION_Y1_OPTION", "VRR_ZOOM_SELECTION_XY1_OPTION",
                    "VRR_ZOOM_SELECTION_Y2_OPTION", "VRR_ZOOM_SELECTION_XY2_OPTION"});
    vrrZoomOptionsSingle =
        Translated({"VRR_ZOOM_SELECTION_X_OPTION", "VRR_ZOOM_SELECTION_Y_OPTION", "VRR_ZOOM_SELECTION_XY_OPTION"});
}

bool FormMain::Destroy()
{
    ReleaseEventTarget();
    return wxCustomFrame::Destroy();
}

bool FormMain::Show(bool show)
{
    const bool changed = wxCustomFrame::Show(show);
    if (show && IsShown())
        graphMenus().RedrawGraphsResizedWhileHidden();
    return changed;
}

void FormMain::ReleaseEventTarget()
{
    wxEvtHandler* self = this;
    MX_SDK::MXSDK::_pFrame.compare_exchange_strong(self, nullptr);
}

// ---- Window size and display -------------------------------------------------

wxSize FormMain::DefaultWindowSizeFor(const wxSize& clientArea)
{
    const int w = clientArea.GetWidth();
    const int h = clientArea.GetHeight();
    if (w > 1280 && h > 730)
        return wxSize(1280, 730);
    // Never below the frame's minimum: a frame held there by its minimum
    // would cut the scrolled window instead of scrolling it.
    if (w > kMinFrameWidth && h > kMinFrameHeight)
        return wxSize(std::max(w - 20, int(kMinFrameWidth)), std::max(h - 20, int(kMinFrameHeight)));
    return wxSize(kMinFrameWidth, kMinFrameHeight);
}

int FormMain::GetFrameDisplay() const
{
    const int display = DisplayUtils::FindDisplayHolding(DisplayUtils::GetDisplays(), GetRect());
    return display < 0 ? 0 : display;
}

void FormMain::SetDefaultWindowSize()
{
    const int display = GetFrameDisplay();
    const wxSize size = DefaultWindowSizeFor(DisplayUtils::GetClientArea(display).GetSize());
    SetSize(size);
    // Centred on the frame's own display in both directions.
    Move(DisplayUtils::GetPositionToCenterWindow(size, display));
}

void FormMain::OnWindowFocus(wxPaintEvent&)
{
    // Not skipped; the children draw the window.
    CheckDisplayChange();
}

void FormMain::CheckDisplayChange()
{
    const wxSize size = GetSize();
    const wxSize resolution = DisplayUtils::GetScreenResolution(GetFrameDisplay());
    SetMaxSize(resolution);
    if (resolution == lastScreenResolution)
        return;
    lastScreenResolution = resolution;
    if (size.GetWidth() > resolution.GetWidth() || size.GetHeight() > resolution.GetHeight())
        CallAfter([this] { SetDefaultWindowSize(); });
}

wxWindow* FormMain::GetTopWindow() const
{
    // A destroyed frame waits in the toolkit's list until it is idle.
    if (topModalWindow != nullptr && topModalWindow->IsShown() && !topModalWindow->IsBeingDeleted() &&
        !wxPendingDelete.Member(topModalWindow))
        return topModalWindow;
    return const_cast<FormMain*>(this);
}

bool FormMain::ShouldPopupMenu() const
{
    if (readDataWindow != nullptr || calibWindow != nullptr || gammaWindow != nullptr || settingDialog != nullptr)
        return false;
    if (session().SingleFlg || session().ContinueFlg || session().IntervalFlg || session().PackageFlg)
        return false;
    if (zeroCalInfo != nullptr || loadWFInfo != nullptr)
        return false;
    return !settingApplyFlag;
}

void FormMain::OnExit(wxCommandEvent&)
{
    // Not forced: the close handler may refuse.
    Close(false);
}

// ---- Keys ---------------------------------------------------------------------

void FormMain::OnKeyDownIgnore(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == 'Q' && event.GetModifiers() == wxMOD_CONTROL) {
        // As the menu's Quit: the close handler may refuse.
        Close(false);
        return;
    }
    const bool arrow = key == WXK_UP || key == WXK_DOWN || key == WXK_NUMPAD_UP || key == WXK_NUMPAD_DOWN;
    if (arrow && dynamic_cast<wxPanel*>(event.GetEventObject()) != nullptr)
        return;  // consumed: the arrows do nothing on a panel
    event.Skip();
}

void FormMain::OnKeyEvent(wxKeyEvent& event)
{
    if (event.GetKeyCode() != 'M' || !event.ControlDown()) {
        event.Skip();
        return;
    }
    // The shortcut is consumed: passed on, wxGTK hands the same key press to
    // the hook again from every window between the focus and the panel, and
    // each would be one more click once the box of the first has closed. A
    // repeat while the click is still handled does nothing.
    if (measureButton != nullptr && measureButton->IsEnabled() && !isMeasureClickProcessing) {
        measureButton->SetPressed(true);
        wxMouseEvent release(wxEVT_LEFT_UP);
        release.SetEventObject(measureButton);
        release.SetId(measureButton->GetId());
        measureButton->GetEventHandler()->ProcessEvent(release);
    }
}

void FormMain::DoNothing(wxMouseEvent&)
{
    if (wxCustomMessageBox::GetShown())
        wxMilliSleep(100);
    else
        measureButton->SetPressed(true);
    // Once, without the workers' events (they run only in event loops).
    YieldEvents(YieldForm::AllButThread);
}

void FormMain::OnScrolledWindowChildFocus(wxChildFocusEvent&)
{
    // Consumed: a control that gains the focus does not scroll the window.
}

// ---- Timers of the measurement runs ----------------------------------------------
// The continuous refresh fills this; the interval refresh is in
// measurement/FormMainIntervalRefresh.cpp.

}  // namespace Chroma
