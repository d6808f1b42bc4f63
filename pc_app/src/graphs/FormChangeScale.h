// The axis-scale dialog: for each axis of one graph (up to three) automatic
// or manual, and for a manual axis its maximum and minimum. It edits a
// working copy of the graph's scale and writes the flags and the manual
// pairs back only on OK, once every manual axis has passed its checks.
//
// ShowModal gives 4 when the record was written, 16 after Cancel and 5101
// when the close box hid the window. GUI thread only.
#pragma once

#include <wx/clipbrd.h>
#include <wx/colour.h>

#include "core/ConfigEnums.h"
#include "graphs/AxisScale.h"
#include "graphs/WaveformGraphType.h"
#include "widgets/wxModalWindow.h"

class wxBoxSizer;
class wxCustom2Button;
class wxCustomLabel;
class wxCustomRadioButton;
class wxCustomTextCtrl;
class wxPanel;
class wxStaticText;

class FormChangeScale : public wxModalWindow {
public:
    static constexpr int kAxisLabelId = 20001;
    static constexpr int kScaleLabelId = 20002;
    static constexpr int kMaxLabelId = 20003;
    static constexpr int kMinLabelId = 20004;
    static constexpr int kXRadioId = 20005;
    static constexpr int kY1RadioId = 20006;
    static constexpr int kAutoRadioId = 20007;
    static constexpr int kManualRadioId = 20008;
    static constexpr int kMaxInputId = 20009;
    static constexpr int kMinInputId = 20010;
    static constexpr int kOkButtonId = 20011;
    static constexpr int kCancelButtonId = 20012;
    static constexpr int kMaxUnitId = 20013;
    static constexpr int kMinUnitId = 20014;
    static constexpr int kY2RadioId = 20015;

    // With a null scale only the empty window is built. A kind outside the
    // enumeration behaves as WaveformTrendFlicker.
    FormChangeScale(wxWindow* parent, Chroma::AxisScale* scale, Chroma::WaveformGraphType kind,
                    tagMeasurementCircuit circuit);
    ~FormChangeScale() override;

    void OnAxisClick(wxCommandEvent& event);
    void OnModeClick(wxCommandEvent& event);
    void OnMaxTextChanged(wxCommandEvent& event);
    void OnMinTextChanged(wxCommandEvent& event);
    void OnPaste(wxClipboardTextEvent& event);
    void OnBtnClick(wxMouseEvent& event);

    // The working copy, as the dialog holds it now.
    const Chroma::AxisScale& GetEdited() const { return m_edited; }

private:
    struct Limits {
        double lowX, highX, lowY1, highY1;
    };

    void InitMainPanel();
    void InitAxisPanel(wxPanel* panel);
    void InitModePanel(wxPanel* panel);
    void InitMaxPanel(wxPanel* panel);
    void InitMinPanel(wxPanel* panel);
    void InitButtonsPanel(wxPanel* panel);
    void InitData();
    void InitAxisMode();
    wxString GetXRadioButtonString() const;
    wxString GetY1RadioButtonString() const;
    wxString GetY2RadioButtonString() const;
    bool HasY1Axis() const;
    bool HasY2Axis() const;
    Limits GetLimits() const;
    // The inputs of the row that are shown now (the integer ones for the
    // power spectrum's dB axis).
    bool UsesIntegerInputs() const;
    wxCustomTextCtrl* ShownMaxInput() const;
    wxCustomTextCtrl* ShownMinInput() const;
    void UpdateInputs();
    void UpdateXInputMinMax();
    void SetInputToValue(int id, double value);
    void EnableInputs(bool enable);
    void ButtonStatus(bool enable);
    bool IsInputValid(wxString name, double min, double max, double low, double high, bool isCurrent);
    void ShowError(wxString name, wxString message);
    void ShowError(wxString text);
    void ShowErrorMax(wxString name, double low, double high);
    void ShowErrorMin(wxString name, double low, double high);
    static void RepairSignedZero(double& value);
    // Builds an input of a row: real-number or integer validator.
    wxCustomTextCtrl* MakeInput(wxPanel* panel, int id, bool integer, bool isMax);
    void StoreText(wxCommandEvent& event, bool isMax);

    int m_currentAxis = kXRadioId;
    wxColour m_panelBackground;
    wxColour m_panelForeground;
    wxPanel* m_innerPanel = nullptr;
    wxBoxSizer* m_innerSizer = nullptr;
    wxPanel* m_outerPanel = nullptr;
    wxBoxSizer* m_outerSizer = nullptr;
    wxPanel* m_axisPanel = nullptr;
    wxCustomLabel* m_axisLabel = nullptr;
    wxBoxSizer* m_axisRadioSizer = nullptr;
    wxBoxSizer* m_axisSizer = nullptr;
    wxCustomRadioButton* m_xRadio = nullptr;
    wxCustomRadioButton* m_y1Radio = nullptr;
    wxCustomRadioButton* m_y2Radio = nullptr;
    wxCustomLabel* m_scaleLabel = nullptr;
    wxCustomRadioButton* m_autoRadio = nullptr;
    wxCustomRadioButton* m_manualRadio = nullptr;
    wxPanel* m_modePanel = nullptr;
    wxBoxSizer* m_modeRadioSizer = nullptr;
    wxBoxSizer* m_modeSizer = nullptr;
    wxStaticText* m_maxLabel = nullptr;
    wxCustomTextCtrl* m_maxInput = nullptr;
    wxCustomTextCtrl* m_maxIntegerInput = nullptr;
    wxStaticText* m_maxUnitLabel = nullptr;
    wxPanel* m_maxPanel = nullptr;
    wxBoxSizer* m_maxSizer = nullptr;
    wxStaticText* m_minLabel = nullptr;
    wxCustomTextCtrl* m_minInput = nullptr;
    wxCustomTextCtrl* m_minIntegerInput = nullptr;
    wxStaticText* m_minUnitLabel = nullptr;
    wxPanel* m_minPanel = nullptr;
    wxBoxSizer* m_minSizer = nullptr;
    wxCustom2Button* m_okButton = nullptr;
    wxCustom2Button* m_cancelButton = nullptr;
    wxPanel* m_buttonsPanel = nullptr;
    wxBoxSizer* m_buttonsSizer = nullptr;
    Chroma::AxisScale* m_target = nullptr;
    Chroma::AxisScale m_edited;
    int m_graphKind = 0;
    int m_measurementCircuit = MeasurementCircuit_Flicker;
    bool m_maxIsMinusSign = false;
    bool m_minIsMinusSign = false;
};
