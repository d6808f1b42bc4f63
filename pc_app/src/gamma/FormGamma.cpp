// The gamma window: construction, layout and destruction.
#include "gamma/FormGamma.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>

#include "measurement/MeasurementSession.h"
#include "widgets/FieldFit.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomBar.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomIntegerValidator.h"
#include "widgets/wxCustomSpinCtrlDouble.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxGridPanel.h"

namespace Chroma {

namespace {

// wxGetTranslation returns the key itself when the catalog has no entry, so a missing translation
// shows up as the key in the window.
wxString Tr(const char* key) { return wxGetTranslation(key); }

// The parent window owns and destroys the control, as wxWidgets does for child windows, so callers
// keep the pointer without deleting it. A null font leaves the control's default font.
wxCustomStaticText* Text(wxWindow* parent, int id, const wxString& label, const wxFont* font = nullptr)
{
    auto* text = new wxCustomStaticText(parent, id, label, wxDefaultPosition, wxDefaultSize, 0, "text");
    if (font != nullptr)
        text->SetFont(*font);
    return text;
}

// The box has no label of its own because its caption is a separate text in a neighbouring grid
// cell. It starts ticked, so each curve is selected when the window opens.
wxCustomCheckBox* Check(wxWindow* parent, int id, const wxFont* font)
{
    auto* box = new wxCustomCheckBox(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, "check");
    box->SetBackgroundColour(CustomColor::CustomGray);
    if (font != nullptr)
        box->SetFont(*font);
    box->SetValue(true);
    return box;
}

// The minimum size is set as well as the size because the sizers work from the minimum; without it
// the small panel could be laid out at another size.
wxPanel* Sample(wxWindow* parent, int id, wxSize size, const wxColour& colour)
{
    auto* sample = new wxPanel(parent, id, wxDefaultPosition, size);
    sample->SetMinSize(size);
    sample->SetBackgroundColour(colour);
    return sample;
}

wxPanel* GreyPanel(wxWindow* parent, int id, wxSize minSize)
{
    auto* panel = new wxPanel(parent, id);
    panel->SetBackgroundColour(CustomColor::CustomGray);
    panel->SetForegroundColour(*wxWHITE);
    panel->SetMinSize(minSize);
    return panel;
}

// A caption: the 3 x 17 bar, then the label.
wxBoxSizer* Caption(wxWindow* parent, wxCustomStaticText* label, const wxColour& bar)
{
    // The label must exist before this call, since the bar is created from it and both go into the
    // same row.
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(wxCustomBar::CreateBar(parent, label, bar), 0, wxRIGHT, 5);
    sizer->Add(label, 0, wxALIGN_CENTER_VERTICAL);
    return sizer;
}

}  // namespace

// The order of construction matters: first the state and option lists, then the panels, then the
// images and legends that are their children, then the sizers that collect them, and last the
// window's own handlers. A null mainWindow is accepted and gives a window without a parent.
FormGamma::FormGamma(SubWindowHost* mainWindow, wxString title, MX_SDK::MXSDK* wrapper, GammaLists& lists)
    : wxModalWindow(mainWindow != nullptr ? mainWindow->HostWindow() : nullptr, wxID_ANY, title, wxDefaultPosition,
                    wxSize(622, 700), (wxDEFAULT_FRAME_STYLE & ~wxMINIMIZE_BOX) | wxFRAME_FLOAT_ON_PARENT,
                    "modalwindow"),
      host(mainWindow),
      sdk(wrapper),
      gammaData(lists)
{
    // Both pointers aim at flags reached through the host, not at copies, so they show changes at
    // once and may be used only while the host's objects live. Without a host they are not set
    // here.
    if (host != nullptr) {
        interruptedFlag = &host->MeasurementInterrupted();
        runningFlag = &host->session().gammaThreadRunning;
    }
    // Both option lists must be filled before the Build functions run, because those copy them
    // into the choice controls and then select entry 0.
    toneOptions = {"16", "32", "64", "128", "256"};
    colorOptions = {Tr("GAMMA_COMBO_RED_OPTION"), Tr("GAMMA_COMBO_GREEN_OPTION"), Tr("GAMMA_COMBO_BLUE_OPTION"),
                    Tr("GAMMA_COMBO_WHITE_OPTION")};
    Bind(wxEVT_CLOSE_WINDOW, &FormGamma::OnClose, this);
    SetMinSize(wxSize(622, 700));
    targetGamma = 2.2;
    gammaMeasuring = false;
    // Both result lists get one element for each element of gammaData, so they start at the same
    // length as the lists they belong to.
    gammaValues.assign(gammaData.size(), 0.0);
    differences.assign(gammaData.size(), MX_SDK::DifferenceData());
    blackBgColor = wxColour(0, 0, 0);
    whiteBgColor = wxColour(255, 255, 255);

    outerPanel = new wxPanel(this, wxID_ANY);
    outerPanel->SetBackgroundColour(wxColour(50, 50, 50));
    mainPanel = new wxPanel(outerPanel, wxID_ANY);
    mainPanel->SetBackgroundColour(*wxBLACK);
    mainPanel->SetForegroundColour(*wxWHITE);
    // Created before the first bitmaps are drawn below, which need it. It is not a window, so no
    // parent frees it and the destructor does.
    gammaGraph = new GammaGraph();

    btnSaveToCsv = new wxCustom2Button(mainPanel, ID_BTN_SAVE_CSV, Tr("GAMMA_SAVE_TO_CSV_BUTTON"), CustomColor::Black,
                                       wxSize(112, 42));
    btnSaveToCsv->Bind(wxEVT_LEFT_UP, &FormGamma::OnSaveToCsvClick, this);

    gammaGraphPanel = GreyPanel(mainPanel, wxID_ANY, wxSize(panelMinWidth, panelMinHeight));
    diffGraphPanel = GreyPanel(mainPanel, wxID_ANY, wxSize(panelMinWidth, panelMinHeight));
    // At zoomBase the zoom factor is 1. The bitmap and the control showing it take the same size,
    // here and for the difference graph below, so the picture fills its control exactly.
    const wxSize gammaSize = GetImageSize(zoomBase, gammaGraphRatio);
    gammaBitmap = gammaGraph->Gridline(gammaSize.x, gammaSize.y, BackColor::Gamma, 100, false);
    imageGamma = new wxCustomGenericStaticBitmap(gammaGraphPanel, ID_IMAGE_GAMMA, gammaBitmap, wxDefaultPosition,
                                                 gammaSize, 0, "imageGamma");
    imageGamma->SetMinSize(gammaSize);
    const wxSize diffSize = GetImageSize(zoomBase, diffGraphRatio);
    diffBitmap = gammaGraph->Gridline_Difference(diffSize.x, diffSize.y, *wxBLACK, diffRange, 100, false, 0);
    imageDiff = new wxCustomGenericStaticBitmap(diffGraphPanel, ID_IMAGE_DIFF, diffBitmap, wxDefaultPosition, diffSize,
                                                0, "imageDiff");
    imageDiff->SetMinSize(diffSize);
    // Both graphs share these handlers, so a change to either handler affects the two images
    // alike.
    for (wxCustomGenericStaticBitmap* image : {imageGamma, imageDiff}) {
        image->Bind(wxEVT_RIGHT_UP, &FormGamma::OnImage_RightClick, this);
        image->Bind(wxEVT_ENTER_WINDOW, &FormGamma::OnGraphHover, this);
    }

    // The two graph panels must exist by now because they are the legends' parents, and the sizers
    // further down need the finished legend panels. The settings row comes back as a loose sizer
    // and is added to the main sizer later.
    BuildGammaLegend();
    BuildDiffLegend();
    wxBoxSizer* settingsRow = BuildSettingsRow();

    auto* closeStrip = new wxGridPanel(mainPanel, wxID_ANY, wxDefaultPosition, wxSize(60, 60));
    InitializeClosePanel(closeStrip, false);

    gammaGraphSizer = new wxBoxSizer(wxHORIZONTAL);
    // The image has proportion 0 and keeps its own size, while the legend has proportion 1 and
    // takes the width that is left.
    gammaGraphSizer->Add(imageGamma, 0, wxALL, 1);
    gammaGraphSizer->Add(gammaLegendPanel, 1, wxEXPAND | wxLEFT, 10);
    gammaGraphPanel->SetSizer(gammaGraphSizer);
    diffGraphSizer = new wxBoxSizer(wxHORIZONTAL);
    diffGraphSizer->Add(imageDiff, 0, wxALL, 1);
    diffGraphSizer->Add(diffLegendPanel, 1, wxEXPAND | wxLEFT, 10);
    diffGraphPanel->SetSizer(diffGraphSizer);

    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    auto* topRow = new wxBoxSizer(wxHORIZONTAL);
    topRow->AddStretchSpacer(1);
    topRow->Add(btnSaveToCsv, 0);
    mainSizer->Add(topRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    mainSizer->AddSpacer(5);
    // The height left by the fixed rows is shared 6 to 4 between the two graph panels: 500 pixels
    // give 300 and 200, as long as neither falls below its minimum.
    mainSizer->Add(gammaGraphPanel, 6, wxEXPAND | wxLEFT | wxRIGHT, 10);
    mainSizer->AddSpacer(5);
    mainSizer->Add(diffGraphPanel, 4, wxEXPAND | wxLEFT | wxRIGHT, 10);
    mainSizer->Add(10, 15);
    labelSettings = Text(mainPanel, 18019, Tr("GAMMA_SETTINGS_LABEL"), &Fonts::font_labels2);
    mainSizer->Add(Caption(mainPanel, labelSettings, CustomColor::CustomGray), 0, wxEXPAND | wxLEFT, 10);
    mainSizer->AddSpacer(5);
    mainSizer->Add(settingsRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    mainSizer->Add(closeStrip, 0, wxEXPAND);
    mainPanel->SetSizer(mainSizer);
    auto* outerSizer = new wxBoxSizer(wxVERTICAL);
    // The margin of one pixel lets the grey outer panel show around the black main panel as a thin
    // frame.
    outerSizer->Add(mainPanel, 1, wxEXPAND | wxALL, 1);
    outerPanel->SetSizer(outerSizer);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(outerPanel, 1, wxEXPAND);
    SetSizer(frameSizer);

    // A char hook event travels from the focused control up through its parents, so binding it
    // here also catches keys pressed in the controls on the main panel.
    mainPanel->Bind(wxEVT_CHAR_HOOK, &FormGamma::OnKeyEvent, this);
    // Bound only now, so that size events raised during construction do not reach the handler
    // before the images and sizers exist.
    Bind(wxEVT_SIZE, &FormGamma::FormGamma_SizeChanged, this);
    Bind(wxEVT_THREAD, &FormGamma::OnMessage, this);
    DivertLeftClick(mainPanel);
    // OnMessage has to be bound before this message is sent, which is why the bindings come first.
    QueueEvent(ID_MSG_SHOW_COLOR_WINDOW, wxString(), -1, -1);
    ApplyAppConfig();
    MakeContextMenu();
    // Layout and centring come last, after the configuration has been applied to the finished
    // controls.
    Layout();
    Centre(wxBOTH);
}

FormGamma::~FormGamma()
{
    // The worker uses the graph and the lists: it ends before they go.
    StopWorker();
    // The graph and the context menu are deleted by hand because neither is a child window; the
    // controls and panels are destroyed by wxWidgets with their parents. StopWorker must stay
    // ahead of these deletions.
    colorWindowShown = false;
    delete gammaGraph;
    delete contextMenu;
}

// Never below 1 x 1: a window smaller than the margins gives a dot.
wxSize FormGamma::GetImageSize(double zoom, double ratio) const
{
    const wxSize outer = GetSize();
    // Zoom scales the space inside the window rather than the window. At a factor of 1, a window
    // 622 wide gives a width of 612 - panelMinWidth. The 10 pixels are taken off after scaling, so
    // they do not grow with the zoom. The casts drop the fraction.
    const double k = zoom / zoomBase;
    const int width = static_cast<int>((outer.x - panelMinWidth) * k - 10);
    const int height = static_cast<int>((outer.y - (graphHeightMargin + panelMinHeight)) * ratio * k);
    return wxSize(std::max(width, 1), std::max(height, 1));
}

// Works in three passes: it creates the controls, lays them out from a table of rows, then
// connects them. Controls are reached with the Tab key in the order of creation, so the five check
// boxes come before the spin control.
void FormGamma::BuildGammaLegend()
{
    gammaLegendPanel = GreyPanel(gammaGraphPanel, 18045, wxSize(panelMinWidth, panelMinHeight));
    wxWindow* p = gammaLegendPanel;
    checkRed = Check(p, ID_CHECK_RED, &Fonts::font_labels2);
    checkGreen = Check(p, ID_CHECK_GREEN, &Fonts::font_labels2);
    checkBlue = Check(p, ID_CHECK_BLUE, &Fonts::font_labels2);
    checkWhite = Check(p, ID_CHECK_WHITE, &Fonts::font_labels2);
    checkTarget = Check(p, ID_CHECK_TARGET, nullptr);
    // The four colour samples start grey and are drawn by OnPaint, bound further down. The
    // target's sample is a plain line in a fixed colour and needs no paint handler.
    sampleRed = Sample(p, 18038, wxSize(10, 10), CustomColor::CustomGray);
    sampleGreen = Sample(p, 18039, wxSize(10, 10), CustomColor::CustomGray);
    sampleBlue = Sample(p, 18040, wxSize(10, 10), CustomColor::CustomGray);
    sampleWhite = Sample(p, 18041, wxSize(10, 10), CustomColor::CustomGray);
    sampleTarget = Sample(p, 18047, wxSize(20, 2), wxColour(192, 192, 192));
    labelGammaRed = Text(p, 18024, wxString());
    labelGammaGreen = Text(p, 18025, wxString());
    labelGammaBlue = Text(p, 18026, wxString());
    labelGammaWhite = Text(p, 18027, wxString());
    // The start value of 2.2 equals the targetGamma set in the constructor; change both together,
    // or the field and the stored value disagree at the start.
    spinTarget = new wxCustomSpinCtrlDouble(p, ID_SPIN_TARGET, wxDefaultPosition, wxSize(60, 30), 0.01, 9.99, 2.2, 0.01,
                                            Fonts::font_normal_spinctrl, wxString());
    labelGammaCurve = Text(p, 18018, Tr("GAMMA_CURVE_LABEL"), &Fonts::font_labels2);

    // `top` holds the space above each of the row's five cells, in column order. It lines up parts
    // of different height: in the target's row the line, 2 pixels high, is pushed down 31 while
    // the spin control needs 18. `value` is a plain window pointer so that it can hold a label or
    // the spin control.
    struct Row {
        wxCustomCheckBox* check;
        wxPanel* sample;
        const char* caption;
        int captionId, separatorId;
        wxWindow* value;
        int top[5];
    };
    const Row rows[] = {
        {checkRed, sampleRed, "GAMMA_RED_CHECK", 18029, 18024, labelGammaRed, {10, 15, 12, 12, 12}},
        {checkGreen, sampleGreen, "GAMMA_GREEN_CHECK", 18030, 18026, labelGammaGreen, {0, 5, 2, 2, 2}},
        {checkBlue, sampleBlue, "GAMMA_BLUE_CHECK", 18031, 18025, labelGammaBlue, {0, 5, 2, 2, 2}},
        {checkWhite, sampleWhite, "GAMMA_WHITE_CHECK", 18032, 18027, labelGammaWhite, {0, 5, 2, 2, 2}},
        {checkTarget, sampleTarget, "GAMMA_TARGET_CHECK", 18033, 18034, spinTarget, {20, 31, 22, 22, 18}},
    };
    // Five columns with gaps of 10 match the five cells that each row adds; a different number of
    // cells would shift all later rows.
    auto* grid = new wxFlexGridSizer(5, 10, 10);
    for (const Row& r : rows) {
        // The caption and the colon are created here and not kept in members, since only the
        // layout needs them.
        wxWindow* cells[5] = {r.check, r.sample, Text(p, r.captionId, Tr(r.caption)),
                              Text(p, r.separatorId, Tr("GAMMA_COLON_LABEL")), r.value};
        for (int i = 0; i < 5; ++i)
            grid->Add(cells[i], 0, wxTOP, r.top[i]);
        r.check->Bind(wxEVT_CHECKBOX, &FormGamma::check_DrawSelect_Click, this);
    }
    for (wxPanel* sample : {sampleRed, sampleGreen, sampleBlue, sampleWhite})
        sample->Bind(wxEVT_PAINT, &FormGamma::OnPaint, this);
    // The arrows' event is passed on as an empty wxSpinDoubleEvent, so OnTargetSpinChange can't
    // take the new value from its argument and has to read the control. Typed text and the Enter
    // key have handlers of their own below.
    spinTarget->GetSpinButton()->Bind(wxEVT_SPIN, [this](wxSpinEvent&) {
        wxSpinDoubleEvent event;
        OnTargetSpinChange(event);
    });
    spinTarget->GetTextCtrl()->Bind(wxEVT_TEXT_ENTER, &FormGamma::OnTargetSpinEnter, this);
    spinTarget->GetTextCtrl()->Bind(wxEVT_TEXT, &FormGamma::OnTargetSpinTextChanged, this);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddSpacer(10);
    sizer->Add(Caption(p, labelGammaCurve, CustomColor::BarGray), 0);
    sizer->Add(grid, 0);
    gammaLegendPanel->SetSizer(sizer);
}

// Must run after colorOptions is filled and diffGraphPanel is created. It puts the three line
// selectors on the left and the choice of colour with the points box on the right.
void FormGamma::BuildDiffLegend()
{
    diffLegendPanel = GreyPanel(diffGraphPanel, 18046, wxSize(panelMinWidth, panelMinHeight));
    wxWindow* p = diffLegendPanel;
    labelDifference = Text(p, 18023, Tr("GAMMA_DIFFERENCE_LABEL"), &Fonts::font_labels2);
    checkDiffX = Check(p, ID_CHECK_DIFF_X, &Fonts::font_labels2);
    checkDiffY = Check(p, ID_CHECK_DIFF_Y, &Fonts::font_labels2);
    checkDiffZ = Check(p, ID_CHECK_DIFF_Z, &Fonts::font_labels2);
    sampleX = Sample(p, 18042, wxSize(20, 2), wxColour(255, 0, 0));
    sampleY = Sample(p, 18043, wxSize(20, 2), wxColour(0, 255, 0));
    sampleZ = Sample(p, 18044, wxSize(20, 2), wxColour(0, 0, 255));
    choiceGammaColor = new wxChoice(p, wxID_ANY);
    for (const wxString& option : colorOptions)
        choiceGammaColor->Append(option);
    // Index 0 is red, as the list runs red, green, blue, white. Selecting an entry from code sends
    // no choice event, so nothing is redrawn here.
    choiceGammaColor->SetSelection(0);
    choiceGammaColor->SetFont(Fonts::font_large_cmb);
    FieldFit::FitChoice(choiceGammaColor);
    // Built without the Check helper because this box carries its own label instead of a separate
    // caption.
    checkDiffPoints = new wxCustomCheckBox(p, ID_CHECK_DIFF_POINTS, Tr("GAMMA_DRAW_CHECK2"), wxDefaultPosition,
                                           wxDefaultSize, "checkDiffPoints");
    checkDiffPoints->SetBackgroundColour(CustomColor::CustomGray);
    checkDiffPoints->SetFont(Fonts::font_labels2);
    checkDiffPoints->SetValue(true);

    auto* lines = new wxFlexGridSizer(3, 7, 10);
    const struct {
        wxCustomCheckBox* check;
        wxPanel* sample;
        int captionId;
        const char* caption;
        int top[3];
    } rows[] = {{checkDiffX, sampleX, 18035, "GAMMA_X_CHECK", {0, 10, 2}},
                {checkDiffY, sampleY, 18036, "GAMMA_Y_CHECK", {0, 12, 3}},
                {checkDiffZ, sampleZ, 18037, "GAMMA_Z_CHECK", {0, 12, 3}}};
    for (const auto& r : rows) {
        lines->Add(r.check, 0, wxTOP, r.top[0]);
        lines->Add(r.sample, 0, wxTOP, r.top[1]);
        lines->Add(Text(p, r.captionId, Tr(r.caption)), 0, wxTOP, r.top[2]);
    }
    auto* choices = new wxFlexGridSizer(1, 7, 10);
    choices->Add(choiceGammaColor, 0, wxTOP, 2);
    choices->Add(checkDiffPoints, 0, wxTOP, 4);
    // The two empty cells only add height below the points box in this single-column grid.
    choices->Add(1, 10);
    choices->Add(1, 10);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(lines, 0);
    row->Add(5, 10);
    // The sample helper serves here as a vertical divider, 2 pixels wide and 85 high.
    row->Add(Sample(p, 18048, wxSize(2, 85), CustomColor::BarGray), 0);
    row->Add(5, 10);
    row->Add(choices, 0);

    // The choice and the four boxes lead to one handler, so whichever of them changes, the same
    // code runs.
    choiceGammaColor->Bind(wxEVT_CHOICE, &FormGamma::check_DrawSelect2_Click, this);
    for (wxCustomCheckBox* box : {checkDiffPoints, checkDiffX, checkDiffY, checkDiffZ})
        box->Bind(wxEVT_CHECKBOX, &FormGamma::check_DrawSelect2_Click, this);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddSpacer(10);
    sizer->Add(Caption(p, labelDifference, CustomColor::BarGray), 0);
    sizer->AddSpacer(10);
    sizer->Add(row, 0);
    diffLegendPanel->SetSizer(sizer);
    diffLegendPanel->Layout();
}

// The controls are children of mainPanel, so the returned sizer must be added to that panel's
// sizer tree. Until then nothing owns it.
wxBoxSizer* FormGamma::BuildSettingsRow()
{
    wxWindow* p = mainPanel;
    choiceGammaTone = new wxChoice(p, wxID_ANY);
    for (const wxString& option : toneOptions)
        choiceGammaTone->Append(option);
    choiceGammaTone->SetSelection(0);
    choiceGammaTone->SetFont(Fonts::font_large_cmb);
    FieldFit::FitChoice(choiceGammaTone);
    choiceGammaTone->Bind(wxEVT_CHOICE, &FormGamma::OnChoiceGammaToneChanged, this);
    // Three characters at most keep the number at 999 or below. The validator covers typing, and
    // pasted text is limited separately.
    textWaitTime = new wxCustomTextCtrl(p, ID_TEXT_WAIT_TIME, "10", wxDefaultPosition, wxSize(63, 30), TEXT_STYLE_RIGHT,
                                        wxCustomIntegerValidator<unsigned int>(), Fonts::font_text_default);
    textWaitTime->SetMaxLength(3);
    textWaitTime->LimitPasteToNumbers(true);
    btnStartGamma = new wxCustom2Button(p, ID_BTN_START, Tr("GAMMA_START_BUTTON"), CustomColor::Black, wxSize(112, 42));
    btnStartGamma->Bind(wxEVT_LEFT_UP, &FormGamma::OnStartGamma, this);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The stretching gaps have the weights 3, 1, 1 and 3, which keeps the row centred: 160 spare
    // pixels become 60, 20, 20 and 60. The differing top margins bring the captions level with the
    // taller controls.
    row->Add(10, 10, 3);
    row->Add(Text(p, 18020, Tr("GAMMA_TONE_COMBO"), &Fonts::font_labels2), 0, wxTOP, 13);
    row->Add(choiceGammaTone, 0, wxTOP, 10);
    row->Add(10, 30, 1);
    row->Add(Text(p, 18021, Tr("GAMMA_WAIT_TEXT"), &Fonts::font_labels2), 0, wxTOP, 13);
    row->Add(textWaitTime, 0, wxTOP, 7);
    row->Add(10, 10, 0, wxEXPAND);
    row->Add(Text(p, 18022, Tr("GAMMA_WAIT_LABEL"), &Fonts::font_labels2), 0, wxTOP, 13);
    row->Add(10, 30, 1);
    row->Add(btnStartGamma, 0, wxBOTTOM, 10);
    row->Add(10, 10, 3);
    return row;
}

}  // namespace Chroma
