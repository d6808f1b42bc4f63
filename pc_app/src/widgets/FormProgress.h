// The progress window: a message, a progress bar, a counter below it and,
// depending on the constructor, a percentage beside the message and a Cancel
// button. Owners show it with Show (no modal loop), update it while they
// work and destroy it afterwards; a press on Cancel only tells the owner
// through the callback.
//
// A close request is vetoed under close protection; otherwise the result
// becomes 16, which ends a modal run, while a window shown without one
// stays shown. GUI thread only.
#pragma once

#include <functional>

#include "widgets/wxModalWindow.h"

class wxCustom2Button;
class wxCustomProgressBar;
class wxPanel;
class wxStaticText;

class FormProgress : public wxModalWindow {
public:
    using CancelCallback = std::function<void(wxMouseEvent&)>;

    static constexpr int kBaseTextHeight = 120;
    // 120 x 0.25 + 10.
    static constexpr int kTextHeight = kBaseTextHeight / 4 + 10;

    // 600 x 140, floating on its parent, without Cancel.
    FormProgress(wxWindow* parent, wxString message, wxString percentage, wxString counter);
    // 600 x 200, stay-on-top, with Cancel and without a percentage.
    FormProgress(wxWindow* parent, CancelCallback onCancel, wxString message, wxString cancelLabel, wxString counter);
    // 600 x 200, stay-on-top, with Cancel and a percentage.
    FormProgress(wxWindow* parent, CancelCallback onCancel, wxString message, wxString cancelLabel, wxString counter,
                 wxString percentage);
    ~FormProgress() override;

    void SetLabelMessage(wxString text);
    // Only on a window with the percentage text.
    void SetLabelPercentage(wxString text);
    void SetLabelCounter(wxString text);
    // 0 to 100.
    void SetProgress(int value);
    // Pulse false shows the value; pulse true moves the indeterminate bar
    // one step. The window is repainted at once.
    void Update(bool pulse);
    using wxModalWindow::Update;
    // Nothing on a window without Cancel.
    void HideCancelButton();
    void SetCloseProtection(bool protect) { m_closeProtection = protect; }
    // *closed becomes true once, when the window is destroyed.
    void SetIsFormClosedPtr(bool* closed) { m_closed = closed; }

    bool Destroy() override;

    wxCustomProgressBar* GetProgressBar() const { return m_progressBar; }
    wxCustom2Button* GetCancelButton() const { return m_cancelButton; }
    wxStaticText* GetMessageText() const { return m_messageText; }
    wxStaticText* GetPercentageText() const { return m_percentageText; }
    wxStaticText* GetCounterText() const { return m_counterText; }

private:
    void Build(const wxString& message, const wxString* percentage, const wxString& counter,
               const wxString* cancelLabel);
    void Release();
    void OnClose(wxCloseEvent& event);
    void OnCancelDown(wxMouseEvent& event);

    wxPanel* m_outerPanel = nullptr;
    wxPanel* m_innerPanel = nullptr;
    wxStaticText* m_messageText = nullptr;
    wxStaticText* m_percentageText = nullptr;
    wxStaticText* m_counterText = nullptr;
    wxCustomProgressBar* m_progressBar = nullptr;
    wxCustom2Button* m_cancelButton = nullptr;
    bool* m_closed = nullptr;
    bool m_closeProtection = false;
    CancelCallback m_onCancel;
    int m_value = 0;
};
