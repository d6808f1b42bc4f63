/*
 * Holds the colours, brushes and fonts shared by the GUI as static objects that start out empty. A
 * wxWidgets module fills them through CreateStyleObjects when the toolkit starts and empties the
 * fonts and brushes through DestroyStyleObjects when it shuts down. Code that reads them earlier,
 * for instance from the constructor of another static object, gets invalid objects. The graph
 * colour lists are copies of the single colours and are therefore filled last among the colours.
 */
#include "widgets/GuiStyle.h"

#include <wx/app.h>
#include <wx/module.h>

namespace Chroma {

namespace ConstData {

// Both lists are empty until CreateColours has run and then hold five colours each. The same index
// gives a pale and a strong shade of a related hue: index 0 is CherryPink here and ParadisePink in
// the filter list.
std::vector<wxColour> waveformDataGraphColor;
std::vector<wxColour> waveformFilterDataGraphColor;

}  // namespace ConstData

// Empty handles until the toolkit has started (see CreateStyleObjects).
wxColour BackColor::Trend1, BackColor::Trend2, BackColor::Trend3, BackColor::Chroma, BackColor::Waveform,
    BackColor::Spectrum, BackColor::Gamma, BackColor::HumanSensitivity;
// Gamma and HumanSensitivity have no reversed counterpart here, so only six of the eight
// backgrounds can be switched to white.
wxColour BackColor::Rev_Trend1, BackColor::Rev_Trend2, BackColor::Rev_Trend3, BackColor::Rev_Chroma,
    BackColor::Rev_Waveform, BackColor::Rev_Spectrum;

wxColour CustomColor::OrangeRed, CustomColor::LimeGreen, CustomColor::DeepSkyBlue, CustomColor::DeepSkyBlue_2,
    CustomColor::LightYellow;
wxColour CustomColor::CustomGray, CustomColor::CustomGray2, CustomColor::CustomGray3, CustomColor::CustomGray4,
    CustomColor::CustomGray5, CustomColor::CustomGray6;
wxColour CustomColor::BarGray, CustomColor::Black, CustomColor::White, CustomColor::Cyan, CustomColor::Yellow,
    CustomColor::Fuchsia, CustomColor::LightBlue, CustomColor::DeepBlue, CustomColor::Crimson, CustomColor::Turquoise;

wxColour CustomGraphColor::CherryPink, CustomGraphColor::Emerald, CustomGraphColor::SkyBlue, CustomGraphColor::Vodka,
    CustomGraphColor::Buff;
wxColour CustomGraphColor::ParadisePink, CustomGraphColor::Green, CustomGraphColor::Blue, CustomGraphColor::Violet,
    CustomGraphColor::Citrine;
wxColour CustomGraphColor::White, CustomGraphColor::Black;
wxColour CustomGraphColor::Malachite, CustomGraphColor::DazzleRose, CustomGraphColor::Sasquatch,
    CustomGraphColor::DarkPastelGreen, CustomGraphColor::Cerulean;

// Three roles (text, background, border) in three states each. This set is dark text on white;
// CustomTextCtrlColor2 below has the same members for white text on black.
wxColour CustomTextCtrlColor::text_fg_Default, CustomTextCtrlColor::text_fg_OnMouseHover,
    CustomTextCtrlColor::text_fg_OnMousePressed;
wxColour CustomTextCtrlColor::text_bg_Default, CustomTextCtrlColor::text_bg_OnMouseHover,
    CustomTextCtrlColor::text_bg_OnMousePressed;
wxColour CustomTextCtrlColor::text_border_Default, CustomTextCtrlColor::text_border_OnMouseHover,
    CustomTextCtrlColor::text_border_OnMousePressed;

wxColour CustomTextCtrlColor2::text_fg_Default, CustomTextCtrlColor2::text_fg_OnMouseHover,
    CustomTextCtrlColor2::text_fg_OnMousePressed;
wxColour CustomTextCtrlColor2::text_bg_Default, CustomTextCtrlColor2::text_bg_OnMouseHover,
    CustomTextCtrlColor2::text_bg_OnMousePressed;
wxColour CustomTextCtrlColor2::text_border_Default, CustomTextCtrlColor2::text_border_OnMouseHover,
    CustomTextCtrlColor2::text_border_OnMousePressed;

// Brushes wrap toolkit resources, so unlike the colours they are emptied again at shutdown.
wxBrush CustomBrush::OrangeRed, CustomBrush::LimeGreen, CustomBrush::DeepSkyBlue, CustomBrush::LightYellow,
    CustomBrush::CustomGray, CustomBrush::CustomGray2, CustomBrush::Black, CustomBrush::White;

// A new font has to be entered in three places: here, in CreateFonts and in ReleaseFonts. Left out
// of CreateFonts it stays invalid; left out of ReleaseFonts it outlives the toolkit.
wxFont Fonts::font_labels_small, Fonts::font_range_label, Fonts::font_labels_wf, Fonts::font_labels, Fonts::font_status;
wxFont Fonts::font_labels2, Fonts::font_labels3, Fonts::font_default, Fonts::font_lrg_label, Fonts::font_lrg_value,
    Fonts::font_lrg_unit;
wxFont Fonts::font_measure_bold, Fonts::font_text_default, Fonts::font_text, Fonts::font_grid, Fonts::font_grid_wf;
wxFont Fonts::font_read_data_buttons, Fonts::font_wm_data_unit, Fonts::font_grid_probe_list, Fonts::font_normal_cmb;
wxFont Fonts::font_large_cmb, Fonts::font_small_cmb, Fonts::font_normal_spinctrl, Fonts::font_large_spinctrl;
wxFont Fonts::font_about_text1, Fonts::font_about_text2, Fonts::font_color_cd_label, Fonts::font_color_cd_value;
wxFont Fonts::font_jeita_cd_label, Fonts::font_jeita_cd_value, Fonts::font_jeita_cd_unit, Fonts::font_fma_cd_label;
wxFont Fonts::font_fma_cd_value, Fonts::font_fma_cd_unit, Fonts::font_wm_data_value, Fonts::font_command;

namespace {

// Assigns every value outright, so a second run gives the same result and does not lengthen the
// two lists.
void CreateColours()
{
    const wxColour black(0, 0, 0), white(255, 255, 255);
    for (wxColour* c : {&BackColor::Trend1, &BackColor::Trend2, &BackColor::Trend3, &BackColor::Chroma,
                        &BackColor::Waveform, &BackColor::Spectrum, &BackColor::Gamma, &BackColor::HumanSensitivity})
        *c = black;
    for (wxColour* c : {&BackColor::Rev_Trend1, &BackColor::Rev_Trend2, &BackColor::Rev_Trend3, &BackColor::Rev_Chroma,
                        &BackColor::Rev_Waveform, &BackColor::Rev_Spectrum})
        *c = white;

    // Several of these are much darker than the web colours of the same name: OrangeRed is 100,
    // 27, 0 here and 255, 69, 0 there. Replacing them with the toolkit's named colours would
    // change the look.
    CustomColor::OrangeRed.Set(100, 27, 0);
    CustomColor::LimeGreen.Set(20, 80, 20);
    CustomColor::DeepSkyBlue.Set(50, 205, 225);
    CustomColor::DeepSkyBlue_2.Set(2, 171, 215);
    CustomColor::LightYellow.Set(100, 100, 43);
    // The numbers in the names do not follow the brightness. From dark to light the order is
    // CustomGray3 (35), CustomGray (50), CustomGray6 (60), CustomGray2 (100), CustomGray5 (150),
    // CustomGray4 (204).
    CustomColor::CustomGray.Set(50, 50, 50);
    CustomColor::CustomGray2.Set(100, 100, 100);
    CustomColor::CustomGray3.Set(35, 35, 35);
    CustomColor::CustomGray4.Set(204, 204, 204);
    CustomColor::CustomGray5.Set(150, 150, 150);
    CustomColor::CustomGray6.Set(60, 60, 60);
    CustomColor::BarGray.Set(84, 84, 84);
    CustomColor::Black = black;
    CustomColor::White = white;
    CustomColor::Cyan.Set(0, 255, 255);
    CustomColor::Yellow.Set(255, 255, 0);
    CustomColor::Fuchsia.Set(255, 0, 255);
    CustomColor::LightBlue.Set(176, 226, 255);
    CustomColor::DeepBlue.Set(3, 121, 215);
    CustomColor::Crimson.Set(220, 20, 60);
    CustomColor::Turquoise.Set(64, 224, 208);

    // The five pale shades that make up waveformDataGraphColor; the five after them are the strong
    // ones for waveformFilterDataGraphColor.
    CustomGraphColor::CherryPink.Set(247, 180, 198);
    CustomGraphColor::Emerald.Set(81, 216, 140);
    CustomGraphColor::SkyBlue.Set(112, 217, 249);
    CustomGraphColor::Vodka.Set(198, 188, 248);
    CustomGraphColor::Buff.Set(241, 229, 131);
    CustomGraphColor::ParadisePink.Set(241, 57, 107);
    CustomGraphColor::Green.Set(1, 172, 58);
    CustomGraphColor::Blue.Set(0, 144, 196);
    CustomGraphColor::Violet.Set(133, 95, 240);
    CustomGraphColor::Citrine.Set(223, 203, 0);
    CustomGraphColor::White = white;
    CustomGraphColor::Black = black;
    CustomGraphColor::Malachite.Set(44, 248, 84);
    CustomGraphColor::DazzleRose.Set(255, 68, 230);
    CustomGraphColor::Sasquatch.Set(255, 72, 121);
    CustomGraphColor::DarkPastelGreen.Set(0, 219, 73);
    CustomGraphColor::Cerulean.Set(0, 175, 239);

    // The text stays black in each state. Hovering only tints the background, and pressing returns
    // it to white and turns the border blue.
    CustomTextCtrlColor::text_fg_Default = black;
    CustomTextCtrlColor::text_fg_OnMouseHover = black;
    CustomTextCtrlColor::text_fg_OnMousePressed = black;
    CustomTextCtrlColor::text_bg_Default = white;
    CustomTextCtrlColor::text_bg_OnMouseHover.Set(200, 230, 240);
    CustomTextCtrlColor::text_bg_OnMousePressed = white;
    CustomTextCtrlColor::text_border_Default.Set(100, 100, 100);
    CustomTextCtrlColor::text_border_OnMouseHover.Set(100, 100, 100);
    CustomTextCtrlColor::text_border_OnMousePressed.Set(0, 135, 170);

    // Here the border turns blue on hovering already and stays so when pressed; what tells the two
    // states apart is the background, 6, 20, 22 against black.
    CustomTextCtrlColor2::text_fg_Default = white;
    CustomTextCtrlColor2::text_fg_OnMouseHover = white;
    CustomTextCtrlColor2::text_fg_OnMousePressed = white;
    CustomTextCtrlColor2::text_bg_Default = black;
    CustomTextCtrlColor2::text_bg_OnMouseHover.Set(6, 20, 22);
    CustomTextCtrlColor2::text_bg_OnMousePressed = black;
    CustomTextCtrlColor2::text_border_Default.Set(100, 100, 100);
    CustomTextCtrlColor2::text_border_OnMouseHover.Set(0, 135, 170);
    CustomTextCtrlColor2::text_border_OnMousePressed.Set(0, 135, 170);

    // Has to come after the graph colours are set: the list copies them at this point, so filled
    // earlier it would hold invalid colours. A later change to a CustomGraphColor member does not
    // reach the list either.
    ConstData::waveformDataGraphColor = {CustomGraphColor::CherryPink, CustomGraphColor::Emerald,
                                         CustomGraphColor::SkyBlue, CustomGraphColor::Vodka, CustomGraphColor::Buff};
    ConstData::waveformFilterDataGraphColor = {CustomGraphColor::ParadisePink, CustomGraphColor::Green,
                                               CustomGraphColor::Blue, CustomGraphColor::Violet,
                                               CustomGraphColor::Citrine};
}

// The brushes repeat their numbers instead of taking them from CustomColor. That makes this
// independent of CreateColours, but a changed colour does not change the brush of the same name.
void CreateBrushes()
{
    CustomBrush::OrangeRed = wxBrush(wxColour(100, 27, 0), wxBRUSHSTYLE_SOLID);
    CustomBrush::LimeGreen = wxBrush(wxColour(20, 80, 20), wxBRUSHSTYLE_SOLID);
    // 255 here, unlike the colour of that name.
    CustomBrush::DeepSkyBlue = wxBrush(wxColour(50, 205, 255), wxBRUSHSTYLE_SOLID);
    CustomBrush::LightYellow = wxBrush(wxColour(100, 100, 43), wxBRUSHSTYLE_SOLID);
    CustomBrush::CustomGray = wxBrush(wxColour(50, 50, 50), wxBRUSHSTYLE_SOLID);
    CustomBrush::CustomGray2 = wxBrush(wxColour(100, 100, 100), wxBRUSHSTYLE_SOLID);
    CustomBrush::Black = wxBrush(wxColour(0, 0, 0), wxBRUSHSTYLE_SOLID);
    CustomBrush::White = wxBrush(wxColour(255, 255, 255), wxBRUSHSTYLE_SOLID);
}

// Pairs a static font with its size, so that one loop can create the fonts that differ in nothing
// else.
struct FontSpec {
    wxFont* font;
    // Typographic points, not pixels: the height on screen also depends on the display's
    // resolution.
    int points;
};

// Needs a running GUI, since creating a font reaches into the native font system;
// CreateStyleObjects leaves this out for a console application.
void CreateFonts()
{
    // 34 fonts that share face, weight and style. The two created after the loop differ from them
    // in weight or face.
    const FontSpec light[] = {
        {&Fonts::font_labels_small, 12},
        {&Fonts::font_range_label, 13},
        {&Fonts::font_labels_wf, 15},
        {&Fonts::font_labels, 13},
        {&Fonts::font_status, 12},
        {&Fonts::font_labels2, 12},
        {&Fonts::font_labels3, 20},
        {&Fonts::font_default, 14},
        {&Fonts::font_lrg_label, 52},
        {&Fonts::font_lrg_value, 110},
        {&Fonts::font_lrg_unit, 37},
        {&Fonts::font_text_default, 16},
        {&Fonts::font_text, 15},
        {&Fonts::font_grid, 16},
        {&Fonts::font_read_data_buttons, 12},
        {&Fonts::font_wm_data_unit, 14},
        {&Fonts::font_grid_probe_list, 13},
        {&Fonts::font_normal_cmb, 13},
        {&Fonts::font_large_cmb, 15},
        {&Fonts::font_small_cmb, 11},
        {&Fonts::font_normal_spinctrl, 15},
        {&Fonts::font_large_spinctrl, 21},
        {&Fonts::font_about_text1, 12},
        {&Fonts::font_about_text2, 11},
        {&Fonts::font_color_cd_label, 20},
        {&Fonts::font_color_cd_value, 38},
        {&Fonts::font_jeita_cd_label, 15},
        {&Fonts::font_jeita_cd_value, 34},
        {&Fonts::font_jeita_cd_unit, 16},
        {&Fonts::font_fma_cd_label, 17},
        {&Fonts::font_fma_cd_value, 34},
        {&Fonts::font_fma_cd_unit, 18},
        {&Fonts::font_wm_data_value, 20},
        {&Fonts::font_command, 17},
    };
    // The face name is a request: where Helvetica is not installed, the platform picks a
    // substitute, and text widths may then differ.
    for (const FontSpec& s : light)
        *s.font = wxFont(s.points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT, false, "Helvetica",
                         wxFONTENCODING_DEFAULT);
    // Apart from the table because it is the only bold one.
    Fonts::font_measure_bold = wxFont(15, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false,
                                      "Helvetica", wxFONTENCODING_DEFAULT);
    // As large as font_grid, 16 points, but in another face.
    Fonts::font_grid_wf = wxFont(16, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT, false,
                                 "Arial Unicode MS", wxFONTENCODING_DEFAULT);
}

// Assigning the null font drops this file's reference. The font data is shared by reference count,
// so a copy held by a control stays usable until that control lets go of it.
void ReleaseFonts()
{
    // Lists the 34 fonts of the table and the two created separately, 36 in all. Fonts that were
    // never created are emptied again without effect, so this also works after a start without
    // fonts.
    for (wxFont* f : {&Fonts::font_labels_small,
                      &Fonts::font_range_label,
                      &Fonts::font_labels_wf,
                      &Fonts::font_labels,
                      &Fonts::font_status,
                      &Fonts::font_labels2,
                      &Fonts::font_labels3,
                      &Fonts::font_default,
                      &Fonts::font_lrg_label,
                      &Fonts::font_lrg_value,
                      &Fonts::font_lrg_unit,
                      &Fonts::font_measure_bold,
                      &Fonts::font_text_default,
                      &Fonts::font_text,
                      &Fonts::font_grid,
                      &Fonts::font_grid_wf,
                      &Fonts::font_read_data_buttons,
                      &Fonts::font_wm_data_unit,
                      &Fonts::font_grid_probe_list,
                      &Fonts::font_normal_cmb,
                      &Fonts::font_large_cmb,
                      &Fonts::font_small_cmb,
                      &Fonts::font_normal_spinctrl,
                      &Fonts::font_large_spinctrl,
                      &Fonts::font_about_text1,
                      &Fonts::font_about_text2,
                      &Fonts::font_color_cd_label,
                      &Fonts::font_color_cd_value,
                      &Fonts::font_jeita_cd_label,
                      &Fonts::font_jeita_cd_value,
                      &Fonts::font_jeita_cd_unit,
                      &Fonts::font_fma_cd_label,
                      &Fonts::font_fma_cd_value,
                      &Fonts::font_fma_cd_unit,
                      &Fonts::font_wm_data_value,
                      &Fonts::font_command})
        *f = wxNullFont;
}

// Works as ReleaseFonts does, for the eight brushes.
void ReleaseBrushes()
{
    for (wxBrush* b :
         {&CustomBrush::OrangeRed, &CustomBrush::LimeGreen, &CustomBrush::DeepSkyBlue, &CustomBrush::LightYellow,
          &CustomBrush::CustomGray, &CustomBrush::CustomGray2, &CustomBrush::Black, &CustomBrush::White})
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
        // Without an application object, or with a console one, only colours and brushes are
        // created and the fonts stay invalid.
        ConstData::CreateStyleObjects(app != nullptr && app->IsGUI());
        // Returning false would make the toolkit give up its start; nothing done here reports a
        // failure.
        return true;
    }
    // Runs while the toolkit is still there, ahead of the destructors of the static objects at
    // process exit, which then find empty fonts and brushes.
    void OnExit() override { ConstData::DestroyStyleObjects(); }

private:
    // The toolkit finds its modules through their class information and creates them by default
    // construction. Nothing else mentions this class, so without this macro and its counterpart
    // below OnInit would not run.
    wxDECLARE_DYNAMIC_CLASS(GuiStyleModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(GuiStyleModule, wxModule);

}  // namespace

namespace ConstData {

// The three steps do not depend on one another. With withFonts false, text code that uses a member
// of Fonts gets a font whose IsOk is false.
void CreateStyleObjects(bool withFonts)
{
    CreateColours();
    CreateBrushes();
    if (withFonts)
        CreateFonts();
}

// Can follow a start with or without fonts. Afterwards the colours and the two graph lists can
// still be read, while fonts and brushes are invalid until CreateStyleObjects runs again.
void DestroyStyleObjects()
{
    ReleaseFonts();
    ReleaseBrushes();
    // Colours hold no toolkit resources beyond their values; they stay.
}

}  // namespace ConstData

}  // namespace Chroma
