// The style objects of the GUI: colours, brushes and fonts shared by every
// window, and the colours of the waveform series.
//
// They are toolkit objects: they stay empty until the toolkit has started,
// then a toolkit module creates them (fonts only in a GUI application), and
// it releases them again before the toolkit shuts down. Read-only otherwise.
#pragma once

#include <vector>

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/font.h>

namespace Chroma {

namespace ConstData {

// Colours of the unfiltered and the filtered waveform series (keys 0..4).
extern std::vector<wxColour> waveformDataGraphColor;
extern std::vector<wxColour> waveformFilterDataGraphColor;

// Create and release the style objects; the toolkit must be running.
// Both are idempotent; the toolkit module calls them itself.
void CreateStyleObjects(bool withFonts);
void DestroyStyleObjects();

}  // namespace ConstData

class BackColor {
public:
    static wxColour Trend1, Trend2, Trend3, Chroma, Waveform, Spectrum, Gamma, HumanSensitivity;
    static wxColour Rev_Trend1, Rev_Trend2, Rev_Trend3, Rev_Chroma, Rev_Waveform, Rev_Spectrum;
};

class CustomColor {
public:
    static wxColour OrangeRed, LimeGreen, DeepSkyBlue, DeepSkyBlue_2, LightYellow;
    static wxColour CustomGray, CustomGray2, CustomGray3, CustomGray4, CustomGray5, CustomGray6;
    static wxColour BarGray, Black, White, Cyan, Yellow, Fuchsia, LightBlue, DeepBlue, Crimson, Turquoise;
};

class CustomGraphColor {
public:
    static wxColour CherryPink, Emerald, SkyBlue, Vodka, Buff;
    static wxColour ParadisePink, Green, Blue, Violet, Citrine;
    static wxColour White, Black;
    static wxColour Malachite, DazzleRose, Sasquatch, DarkPastelGreen, Cerulean;
};

// Light scheme of the text fields: foreground, background and border for
// the normal, hovered and pressed states.
class CustomTextCtrlColor {
public:
    static wxColour text_fg_Default, text_fg_OnMouseHover, text_fg_OnMousePressed;
    static wxColour text_bg_Default, text_bg_OnMouseHover, text_bg_OnMousePressed;
    static wxColour text_border_Default, text_border_OnMouseHover, text_border_OnMousePressed;
};

// Dark scheme of the text fields.
class CustomTextCtrlColor2 {
public:
    static wxColour text_fg_Default, text_fg_OnMouseHover, text_fg_OnMousePressed;
    static wxColour text_bg_Default, text_bg_OnMouseHover, text_bg_OnMousePressed;
    static wxColour text_border_Default, text_border_OnMouseHover, text_border_OnMousePressed;
};

class CustomBrush {
public:
    static wxBrush OrangeRed, LimeGreen, DeepSkyBlue, LightYellow, CustomGray, CustomGray2, Black, White;
};

class Fonts {
public:
    static wxFont font_labels_small, font_range_label, font_labels_wf, font_labels, font_status;
    static wxFont font_labels2, font_labels3, font_default, font_lrg_label, font_lrg_value, font_lrg_unit;
    static wxFont font_measure_bold, font_text_default, font_text, font_grid, font_grid_wf;
    static wxFont font_read_data_buttons, font_wm_data_unit, font_grid_probe_list, font_normal_cmb;
    static wxFont font_large_cmb, font_small_cmb, font_normal_spinctrl, font_large_spinctrl;
    static wxFont font_about_text1, font_about_text2, font_color_cd_label, font_color_cd_value;
    static wxFont font_jeita_cd_label, font_jeita_cd_value, font_jeita_cd_unit, font_fma_cd_label;
    static wxFont font_fma_cd_value, font_fma_cd_unit, font_wm_data_value, font_command;
};

}  // namespace Chroma
