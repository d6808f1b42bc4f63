#include "widgets/GuiStyle.h"

#include <wx/app.h>
#include <wx/module.h>

namespace Chroma {

namespace ConstData {

std::vector<wxColour> waveformDataGraphColor;
std::vector<wxColour> waveformFilterDataGraphColor;

}  // namespace ConstData

// Empty handles until the toolkit has started (see CreateStyleObjects).
wxColour _BackColor::Trend1, _BackColor::Trend2, _BackColor::Trend3, _BackColor::Chroma, _BackColor::Waveform,
    _BackColor::Spectrum, _BackColor::Gamma, _BackColor::HumanSensitivity;
wxColour _BackColor::Rev_Trend1, _BackColor::Rev_Trend2, _BackColor::Rev_Trend3, _BackColor::Rev_Chroma,
    _BackColor::Rev_Waveform, _BackColor::Rev_Spectrum;

wxColour _CustomColor::OrangeRed, _CustomColor::LimeGreen, _CustomColor::DeepSkyBlue, _CustomColor::DeepSkyBlue_2,
    _CustomColor::LightYellow;
wxColour _CustomColor::CustomGray, _CustomColor::CustomGray2, _CustomColor::CustomGray3, _CustomColor::CustomGray4,
    _CustomColor::CustomGray5, _CustomColor::CustomGray6;
wxColour _CustomColor::BarGray, _CustomColor::Black, _CustomColor::White, _CustomColor::Cyan, _CustomColor::Yellow,
    _CustomColor::Fuchsia, _CustomColor::LightBlue, _CustomColor::DeepBlue, _CustomColor::Crimson,
    _CustomColor::Turquoise;

wxColour _CustomGraphColor::CherryPink, _CustomGraphColor::Emerald, _CustomGraphColor::SkyBlue,
    _CustomGraphColor::Vodka, _CustomGraphColor::Buff;
wxColour _CustomGraphColor::ParadisePink, _CustomGraphColor::Green, _CustomGraphColor::Blue, _CustomGraphColor::Violet,
    _CustomGraphColor::Citrine;
wxColour _CustomGraphColor::White, _CustomGraphColor::Black;
wxColour _CustomGraphColor::Malachite, _CustomGraphColor::DazzleRose, _CustomGraphColor::Sasquatch,
    _CustomGraphColor::DarkPastelGreen, _CustomGraphColor::Cerulean;

wxColour _CustomTextCtrlColor::text_fg_Default, _CustomTextCtrlColor::text_fg_OnMouseHover,
    _CustomTextCtrlColor::text_fg_OnMousePressed;
wxColour _CustomTextCtrlColor::text_bg_Default, _CustomTextCtrlColor::text_bg_OnMouseHover,
    _CustomTextCtrlColor::text_bg_OnMousePressed;
wxColour _CustomTextCtrlColor::text_border_Default, _CustomTextCtrlColor::text_border_OnMouseHover,
    _CustomTextCtrlColor::text_border_OnMousePressed;

wxColour _CustomTextCtrlColor2::text_fg_Default, _CustomTextCtrlColor2::text_fg_OnMouseHover,
    _CustomTextCtrlColor2::text_fg_OnMousePressed;
wxColour _CustomTextCtrlColor2::text_bg_Default, _CustomTextCtrlColor2::text_bg_OnMouseHover,
    _CustomTextCtrlColor2::text_bg_OnMousePressed;
wxColour _CustomTextCtrlColor2::text_border_Default, _CustomTextCtrlColor2::text_border_OnMouseHover,
    _CustomTextCtrlColor2::text_border_OnMousePressed;

wxBrush _CustomBrush::OrangeRed, _CustomBrush::LimeGreen, _CustomBrush::DeepSkyBlue, _CustomBrush::LightYellow,
    _CustomBrush::CustomGray, _CustomBrush::CustomGray2, _CustomBrush::Black, _CustomBrush::White;

wxFont _Fonts::font_labels_small, _Fonts::font_range_label, _Fonts::font_labels_wf, _Fonts::font_labels,
    _Fonts::font_status;
wxFont _Fonts::font_labels2, _Fonts::font_labels3, _Fonts::font_default, _Fonts::font_lrg_label, _Fonts::font_lrg_value,
    _Fonts::font_lrg_unit;
wxFont _Fonts::font_measure_bold, _Fonts::font_text_default, _Fonts::font_text, _Fonts::font_grid, _Fonts::font_grid_wf;
wxFont _Fonts::font_read_data_buttons, _Fonts::font_wm_data_unit, _Fonts::font_grid_probe_list, _Fonts::font_normal_cmb;
wxFont _Fonts::font_large_cmb, _Fonts::font_small_cmb, _Fonts::font_normal_spinctrl, _Fonts::font_large_spinctrl;
wxFont _Fonts::font_about_text1, _Fonts::font_about_text2, _Fonts::font_color_cd_label, _Fonts::font_color_cd_value;
wxFont _Fonts::font_jeita_cd_label, _Fonts::font_jeita_cd_value, _Fonts::font_jeita_cd_unit, _Fonts::font_fma_cd_label;
wxFont _Fonts::font_fma_cd_value, _Fonts::font_fma_cd_unit, _Fonts::font_wm_data_value, _Fonts::font_command;

namespace {

void CreateColours()
{
    const wxColour black(0, 0, 0), white(255, 255, 255);
    for (wxColour* c :
         {&_BackColor::Trend1, &_BackColor::Trend2, &_BackColor::Trend3, &_BackColor::Chroma, &_BackColor::Waveform,
          &_BackColor::Spectrum, &_BackColor::Gamma, &_BackColor::HumanSensitivity})
        *c = black;
    for (wxColour* c : {&_BackColor::Rev_Trend1, &_BackColor::Rev_Trend2, &_BackColor::Rev_Trend3,
                        &_BackColor::Rev_Chroma, &_BackColor::Rev_Waveform, &_BackColor::Rev_Spectrum})
        *c = white;

    _CustomColor::OrangeRed.Set(100, 27, 0);
    _CustomColor::LimeGreen.Set(20, 80, 20);
    _CustomColor::DeepSkyBlue.Set(50, 205, 225);
    _CustomColor::DeepSkyBlue_2.Set(2, 171, 215);
    _CustomColor::LightYellow.Set(100, 100, 43);
    _CustomColor::CustomGray.Set(50, 50, 50);
    _CustomColor::CustomGray2.Set(100, 100, 100);
    _CustomColor::CustomGray3.Set(35, 35, 35);
    _CustomColor::CustomGray4.Set(204, 204, 204);
    _CustomColor::CustomGray5.Set(150, 150, 150);
    _CustomColor::CustomGray6.Set(60, 60, 60);
    _CustomColor::BarGray.Set(84, 84, 84);
    _CustomColor::Black = black;
    _CustomColor::White = white;
    _CustomColor::Cyan.Set(0, 255, 255);
    _CustomColor::Yellow.Set(255, 255, 0);
    _CustomColor::Fuchsia.Set(255, 0, 255);
    _CustomColor::LightBlue.Set(176, 226, 255);
    _CustomColor::DeepBlue.Set(3, 121, 215);
    _CustomColor::Crimson.Set(220, 20, 60);
    _CustomColor::Turquoise.Set(64, 224, 208);

    _CustomGraphColor::CherryPink.Set(247, 180, 198);
    _CustomGraphColor::Emerald.Set(81, 216, 140);
    _CustomGraphColor::SkyBlue.Set(112, 217, 249);
    _CustomGraphColor::Vodka.Set(198, 188, 248);
    _CustomGraphColor::Buff.Set(241, 229, 131);
    _CustomGraphColor::ParadisePink.Set(241, 57, 107);
    _CustomGraphColor::Green.Set(1, 172, 58);
    _CustomGraphColor::Blue.Set(0, 144, 196);
    _CustomGraphColor::Violet.Set(133, 95, 240);
    _CustomGraphColor::Citrine.Set(223, 203, 0);
    _CustomGraphColor::White = white;
    _CustomGraphColor::Black = black;
    _CustomGraphColor::Malachite.Set(44, 248, 84);
    _CustomGraphColor::DazzleRose.Set(255, 68, 230);
    _CustomGraphColor::Sasquatch.Set(255, 72, 121);
    _CustomGraphColor::DarkPastelGreen.Set(0, 219, 73);
    _CustomGraphColor::Cerulean.Set(0, 175, 239);

    _CustomTextCtrlColor::text_fg_Default = black;
    _CustomTextCtrlColor::text_fg_OnMouseHover = black;
    _CustomTextCtrlColor::text_fg_OnMousePressed = black;
    _CustomTextCtrlColor::text_bg_Default = white;
    _CustomTextCtrlColor::text_bg_OnMouseHover.Set(200, 230, 240);
    _CustomTextCtrlColor::text_bg_OnMousePressed = white;
    _CustomTextCtrlColor::text_border_Default.Set(100, 100, 100);
    _CustomTextCtrlColor::text_border_OnMouseHover.Set(100, 100, 100);
    _CustomTextCtrlColor::text_border_OnMousePressed.Set(0, 135, 170);

    _CustomTextCtrlColor2::text_fg_Default = white;
    _CustomTextCtrlColor2::text_fg_OnMouseHover = white;
    _CustomTextCtrlColor2::text_fg_OnMousePressed = white;
    _CustomTextCtrlColor2::text_bg_Default = black;
    _CustomTextCtrlColor2::text_bg_OnMouseHover.Set(6, 20, 22);
    _CustomTextCtrlColor2::text_bg_OnMousePressed = black;
    _CustomTextCtrlColor2::text_border_Default.Set(100, 100, 100);
    _CustomTextCtrlColor2::text_border_OnMouseHover.Set(0, 135, 170);
    _CustomTextCtrlColor2::text_border_OnMousePressed.Set(0, 135, 170);

    ConstData::waveformDataGraphColor = {_CustomGraphColor::CherryPink, _CustomGraphColor::Emerald,
                                         _CustomGraphColor::SkyBlue, _CustomGraphColor::Vodka, _CustomGraphColor::Buff};
    ConstData::waveformFilterDataGraphColor = {_CustomGraphColor::ParadisePink, _CustomGraphColor::Green,
                                               _CustomGraphColor::Blue, _CustomGraphColor::Violet,
                                               _CustomGraphColor::Citrine};
}

void CreateBrushes()
{
    _CustomBrush::OrangeRed = wxBrush(wxColour(100, 27, 0), wxBRUSHSTYLE_SOLID);
    _CustomBrush::LimeGreen = wxBrush(wxColour(20, 80, 20), wxBRUSHSTYLE_SOLID);
    // 255 here, unlike the colour of that name.
    _CustomBrush::DeepSkyBlue = wxBrush(wxColour(50, 205, 255), wxBRUSHSTYLE_SOLID);
    _CustomBrush::LightYellow = wxBrush(wxColour(100, 100, 43), wxBRUSHSTYLE_SOLID);
    _CustomBrush::CustomGray = wxBrush(wxColour(50, 50, 50), wxBRUSHSTYLE_SOLID);
    _CustomBrush::CustomGray2 = wxBrush(wxColour(100, 100, 100), wxBRUSHSTYLE_SOLID);
    _CustomBrush::Black = wxBrush(wxColour(0, 0, 0), wxBRUSHSTYLE_SOLID);
    _CustomBrush::White = wxBrush(wxColour(255, 255, 255), wxBRUSHSTYLE_SOLID);
}

struct FontSpec {
    wxFont* font;
    int points;
};

void CreateFonts()
{
    const FontSpec light[] = {
        {&_Fonts::font_labels_small, 12},
        {&_Fonts::font_range_label, 13},
        {&_Fonts::font_labels_wf, 15},
        {&_Fonts::font_labels, 13},
        {&_Fonts::font_status, 12},
        {&_Fonts::font_labels2, 12},
        {&_Fonts::font_labels3, 20},
        {&_Fonts::font_default, 14},
        {&_Fonts::font_lrg_label, 52},
        {&_Fonts::font_lrg_value, 110},
        {&_Fonts::font_lrg_unit, 37},
        {&_Fonts::font_text_default, 16},
        {&_Fonts::font_text, 15},
        {&_Fonts::font_grid, 16},
        {&_Fonts::font_read_data_buttons, 12},
        {&_Fonts::font_wm_data_unit, 14},
        {&_Fonts::font_grid_probe_list, 13},
        {&_Fonts::font_normal_cmb, 13},
        {&_Fonts::font_large_cmb, 15},
        {&_Fonts::font_small_cmb, 11},
        {&_Fonts::font_normal_spinctrl, 15},
        {&_Fonts::font_large_spinctrl, 21},
        {&_Fonts::font_about_text1, 12},
        {&_Fonts::font_about_text2, 11},
        {&_Fonts::font_color_cd_label, 20},
        {&_Fonts::font_color_cd_value, 38},
        {&_Fonts::font_jeita_cd_label, 15},
        {&_Fonts::font_jeita_cd_value, 34},
        {&_Fonts::font_jeita_cd_unit, 16},
        {&_Fonts::font_fma_cd_label, 17},
        {&_Fonts::font_fma_cd_value, 34},
        {&_Fonts::font_fma_cd_unit, 18},
        {&_Fonts::font_wm_data_value, 20},
        {&_Fonts::font_command, 17},
    };
    for (const FontSpec& s : light)
        *s.font = wxFont(s.points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT, false, "Helvetica",
                         wxFONTENCODING_DEFAULT);
    _Fonts::font_measure_bold = wxFont(15, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false,
                                       "Helvetica", wxFONTENCODING_DEFAULT);
    _Fonts::font_grid_wf = wxFont(16, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT, false,
                                  "Arial Unicode MS", wxFONTENCODING_DEFAULT);
}

void ReleaseFonts()
{
    for (wxFont* f : {&_Fonts::font_labels_small,
                      &_Fonts::font_range_label,
                      &_Fonts::font_labels_wf,
                      &_Fonts::font_labels,
                      &_Fonts::font_status,
                      &_Fonts::font_labels2,
                      &_Fonts::font_labels3,
                      &_Fonts::font_default,
                      &_Fonts::font_lrg_label,
                      &_Fonts::font_lrg_value,
                      &_Fonts::font_lrg_unit,
                      &_Fonts::font_measure_bold,
                      &_Fonts::font_text_default,
                      &_Fonts::font_text,
                      &_Fonts::font_grid,
                      &_Fonts::font_grid_wf,
                      &_Fonts::font_read_data_buttons,
                      &_Fonts::font_wm_data_unit,
                      &_Fonts::font_grid_probe_list,
                      &_Fonts::font_normal_cmb,
                      &_Fonts::font_large_cmb,
                      &_Fonts::font_small_cmb,
                      &_Fonts::font_normal_spinctrl,
                      &_Fonts::font_large_spinctrl,
                      &_Fonts::font_about_text1,
                      &_Fonts::font_about_text2,
                      &_Fonts::font_color_cd_label,
                      &_Fonts::font_color_cd_value,
                      &_Fonts::font_jeita_cd_label,
                      &_Fonts::font_jeita_cd_value,
                      &_Fonts::font_jeita_cd_unit,
                      &_Fonts::font_fma_cd_label,
                      &_Fonts::font_fma_cd_value,
                      &_Fonts::font_fma_cd_unit,
                      &_Fonts::font_wm_data_value,
                      &_Fonts::font_command})
        *f = wxNullFont;
}

void ReleaseBrushes()
{
    for (wxBrush* b :
         {&_CustomBrush::OrangeRed, &_CustomBrush::LimeGreen, &_CustomBrush::DeepSkyBlue, &_CustomBrush::LightYellow,
          &_CustomBrush::CustomGray, &_CustomBrush::CustomGray2, &_CustomBrush::Black, &_CustomBrush::White})
        *b = wxNullBrush;
}

// Builds the style objects once the toolkit runs and releases them before
// it shuts down, so that none outlives the toolkit at process exit.
class GuiStyleModule : public wxModule {
public:
    bool OnInit() override
    {
        // wxTheApp would downcast a console application to wxApp.
        const wxAppConsole* app = wxAppConsole::GetInstance();
        ConstData::CreateStyleObjects(app != nullptr && app->IsGUI());
        return true;
    }
    void OnExit() override { ConstData::DestroyStyleObjects(); }

private:
    wxDECLARE_DYNAMIC_CLASS(GuiStyleModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(GuiStyleModule, wxModule);

}  // namespace

namespace ConstData {

void CreateStyleObjects(bool withFonts)
{
    CreateColours();
    CreateBrushes();
    if (withFonts)
        CreateFonts();
}

void DestroyStyleObjects()
{
    ReleaseFonts();
    ReleaseBrushes();
    // Colours hold no toolkit resources beyond their values; they stay.
}

}  // namespace ConstData

}  // namespace Chroma
