// The column tables of the colour, FMA, JEITA/VESA and VRR lists.
#include <cmath>

#include "ColourColumns.h"
#include "ExportCells.h"
#include "FmaColumns.h"
#include "JeitaColumns.h"
#include "ListColumn.h"
#include "VrrColumns.h"
#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"
#include "core/CsvText.h"
#include "core/Formatter.h"

namespace Chroma {

wxString ListColumnTitle(const char* key) { return CatalogFormat::Translate(key); }

// Reads the brightness unit anew at each call, so a title built after a change of unit carries the
// new one. Callers must therefore not keep the result across such a change.
wxString ListColumnUnit(bool unitInTitle)
{
    if (!unitInTitle)
        return wxString();
    // The space belongs to the unit and not to the title, so a column without a unit gets no
    // trailing blank. A unit of 1 selects the CD text; any other value selects the FL text.
    return " " + CatalogFormat::Translate(MX_SDK::ColorMeasureData::mBrightnessUnit == 1
                                              ? "COLOR_MEASUREMENT_TABLE_LV_COL_LABEL_CD"
                                              : "COLOR_MEASUREMENT_TABLE_LV_COL_LABEL_FL");
}

namespace {

using F = Formatter;

// A column right aligned and fitted to its texts.
template <class Record>
constexpr ListColumn<Record> Plain(const char* key, wxString (*shown)(const Record&), wxString (*raw)(const Record&))
{
    // The three flags are unitInTitle, fitsTitle and leftAligned, in the order in which ListColumn
    // declares them. They are all bool, so the compiler does not notice if two are swapped.
    return {key, false, false, false, shown, raw};
}

// A column of the measuring conditions: at least as wide as its title, and
// the grid shows what the clipboard copies.
template <class Record>
constexpr ListColumn<Record> Condition(const char* key, bool leftAligned, wxString (*text)(const Record&))
{
    // The same function goes into both slots, so a column whose clipboard text differs from its
    // cell can't be built here and is written out in its table instead.
    return {key, false, true, leftAligned, text, text};
}

// The comment: the grid keeps it as typed; on the clipboard it must not
// split its row.
template <class Record>
constexpr ListColumn<Record> Comment(const char* key)
{
    // The null in the grid's slot means that code walking a table must test `shown` before calling
    // it. `raw` is set and can be called for the comment too.
    return {key,  false,   true,
            true, nullptr, [](const Record& d) { return CsvText::WithoutControlChars(d.getComment()); }};
}

// Works for records that have getDate() themselves. A VRR record keeps its date in its waveform,
// so the VRR table writes its date and time columns out.
template <class Record>
constexpr ListColumn<Record> Date(const char* key)
{
    // The lambda captures nothing, which lets it convert to the plain function pointer that
    // ListColumn stores. One lambda serves as both the grid's and the clipboard's text.
    constexpr auto text = [](const Record& d) { return F::FormatDate(d.getDate()); };
    return Plain<Record>(key, text, text);
}

// Takes the same getDate() value as Date and formats its time part, so the two columns of a row
// describe one moment.
template <class Record>
constexpr ListColumn<Record> Time(const char* key)
{
    constexpr auto text = [](const Record& d) { return F::FormatTime(d.getDate()); };
    return Plain<Record>(key, text, text);
}

using Colour = MX_SDK::ColorMeasureData;

// The position in this table is the column's number, so moving an entry moves the column for every
// user of All(). The array's size is fixed by kCount: an entry too many does not compile, but one
// too few leaves a last element with null pointers. The luminance column is written out because it
// is the one here whose title takes the unit. Where a cell has a getter ending in _raw, the
// clipboard uses that one.
const std::array<ListColumn<Colour>, ColourColumns::kCount> kColourColumns = {{
    Plain<Colour>(
        "COLOR_MEASUREMENT_TABLE_X_COL", [](const Colour& d) { return F::getX(d); },
        [](const Colour& d) { return F::getX_raw(d); }),
    Plain<Colour>(
        "COLOR_MEASUREMENT_TABLE_Y_COL", [](const Colour& d) { return F::getY(d); },
        [](const Colour& d) { return F::getY_raw(d); }),
    Plain<Colour>(
        "COLOR_MEASUREMENT_TABLE_Z_COL", [](const Colour& d) { return F::getZ(d); },
        [](const Colour& d) { return F::getZ_raw(d); }),
    Plain<Colour>(
        "COLOR_MEASUREMENT_TABLE_LVX_COL", [](const Colour& d) { return F::getsX(d); },
        [](const Colour& d) { return F::getsX_raw(d); }),
    Plain<Colour>(
        "COLOR_MEASUREMENT_TABLE_LVY_COL", [](const Colour& d) { return F::getsY(d); },
        [](const Colour& d) { return F::getsY_raw(d); }),
    {"COLOR_MEASUREMENT_TABLE_LV_COL", true, false, false, [](const Colour& d) { return F::getLv(d); },
     [](const Colour& d) { return F::getLv_raw(d); }},
    Plain<Colour>(
        "COLOR_MEASUREMENT_TABLE_U_COL", [](const Colour& d) { return F::getud(d); },
        [](const Colour& d) { return F::getud_raw(d); }),
    Plain<Colour>(
        "COLOR_MEASUREMENT_TABLE_V_COL", [](const Colour& d) { return F::getvd(d); },
        [](const Colour& d) { return F::getvd_raw(d); }),
    Plain<Colour>(
        "COLOR_MEASUREMENT_TABLE_TCP_COL", [](const Colour& d) { return F::getT(d); },
        [](const Colour& d) { return F::getT_raw(d); }),
    Plain<Colour>(
        "COLOR_MEASUREMENT_TABLE_DUV_COL", [](const Colour& d) { return F::getduv(d); },
        [](const Colour& d) { return F::getduv_raw(d); }),
    Plain<Colour>(
        "COLOR_MEASUREMENT_TABLE_D_COL", [](const Colour& d) { return F::getld(d); },
        [](const Colour& d) { return F::getld_raw(d); }),
    Plain<Colour>(
        "COLOR_MEASUREMENT_TABLE_PE_COL", [](const Colour& d) { return F::getPe(d); },
        [](const Colour& d) { return F::getPe_raw(d); }),
    Plain<Colour>(
        "COLOR_MEASUREMENT_TABLE_T_COL", [](const Colour& d) { return F::getdT(d); },
        [](const Colour& d) { return ExportCells::DeltaT(d); }),
    Plain<Colour>(
        "COLOR_MEASUREMENT_TABLE_ERR_COL", [](const Colour& d) { return F::getErrCode(d); },
        [](const Colour& d) { return F::getErrCode(d); }),
    Condition<Colour>("COLOR_MEASUREMENT_TABLE_SYNC_MODE_COL", true, [](const Colour& d) { return F::getSyncMode(d); }),
    Condition<Colour>("COLOR_MEASUREMENT_TABLE_MEAS_SPEED_COL", true,
                      [](const Colour& d) { return F::getAveragingMode(d); }),
    Condition<Colour>("COLOR_MEASUREMENT_TABLE_AVE_TIMES_COL", false,
                      [](const Colour& d) { return F::getAveragingTimes(d); }),
    Condition<Colour>("COLOR_MEASUREMENT_TABLE_INTEGRATION_TIME_COL", true,
                      [](const Colour& d) { return F::getIntegrationTime(d); }),
    Date<Colour>("COLOR_MEASUREMENT_TABLE_DATE_COL"),
    Time<Colour>("COLOR_MEASUREMENT_TABLE_TIME_COL"),
    Comment<Colour>("COLOR_MEASUREMENT_TABLE_COMMENT_COL"),
}};

using Fma = MX_SDK::FMA_MeasureData;

// The first column is written out because it mixes the two helpers: it is kept as wide as its
// title, as Condition does, but has separate texts for the grid and the clipboard, as Plain does.
const std::array<ListColumn<Fma>, FmaColumns::kCount> kFmaColumns = {{
    {"FMA_MEASUREMENT_TABLE_FMA_COL", false, true, false, [](const Fma& d) { return F::getFMA(d); },
     [](const Fma& d) { return F::getFMA_raw(d); }},
    Plain<Fma>(
        "FMA_MEASUREMENT_TABLE_ERR_COL", [](const Fma& d) { return F::getErrCode(d); },
        [](const Fma& d) { return F::getErrCode(d); }),
    Condition<Fma>("FMA_MEASUREMENT_TABLE_SYNC_MODE_COL", false, [](const Fma& d) { return F::getSyncMode(d); }),
    Condition<Fma>("FMA_MEASUREMENT_TABLE_AVE_TIMES_COL", false, [](const Fma& d) { return F::getAveragingTimes(d); }),
    Date<Fma>("FMA_MEASUREMENT_TABLE_DATE_COL"),
    Time<Fma>("FMA_MEASUREMENT_TABLE_TIME_COL"),
    Comment<Fma>("FMA_MEASUREMENT_TABLE_COMMENT_COL"),
}};

using Jeita = MX_SDK::JEITA_MeasureData;

// These five entries follow the columns that depend on the layout, so an index into this table is
// not a column number of the grid: the number of columns in front has to be added first.
const std::array<ListColumn<Jeita>, JeitaColumns::kTailCount> kJeitaTail = {{
    Plain<Jeita>(
        "JEITA_MEASUREMENT_TABLE_ERR_COL", [](const Jeita& d) { return F::getErrCode(d); },
        [](const Jeita& d) { return F::getErrCode(d); }),
    // A user weighting file's name: on the clipboard it must not split its
    // row.
    {"JEITA_MEASUREMENT_TABLE_WF_COL", false, true, false,
     [](const Jeita& d) { return F::getWeightingFactor(d, false); },
     [](const Jeita& d) { return CsvText::WithoutControlChars(F::getWeightingFactor(d, false)); }},
    Date<Jeita>("JEITA_MEASUREMENT_TABLE_DATE_COL"),
    Time<Jeita>("JEITA_MEASUREMENT_TABLE_TIME_COL"),
    Comment<Jeita>("JEITA_MEASUREMENT_TABLE_COMMENT_COL"),
}};

using Vrr = MX_SDK::VRR_MeasureData;

// A percentage of a record with a result: "%.2F %%", else "----".
wxString VrrPercent(const Vrr& d, double v)
{
    // The validity test comes first so that numbers left in a record without a result are not
    // shown. A valid record with a NaN or infinite value gets the same placeholder. In the format
    // below, "%%" prints one percent sign: 12.5 becomes "12.50 %".
    if (!d.valid || !std::isfinite(v))
        return Formatter::InvalidText;
    return CLocalePrintf("%.2F %%", v);
}

// A weighted value: the grid shows none for a record without a result.
template <wxString (*Value)(const Vrr&)>
wxString VrrResult(const Vrr& d)
{
    // The formatter is a template argument and not a parameter, so that each instantiation keeps
    // the one-argument signature ListColumn needs. The clipboard's functions in the table call the
    // formatter directly and do not pass through this test.
    return d.valid ? Value(d) : Formatter::InvalidText;
}

// The order is tied to constants in VrrColumns: entries 3 to 5 and 6 to 8 are the two groups in
// kGroups, and entry 11 is kCommentColumn. Inserting or moving a column means changing those,
// kCount and kStartWidths together.
const std::array<ListColumn<Vrr>, VrrColumns::kCount> kVrrColumns = {{
    Plain<Vrr>(
        "VRR_MEASUREMENT_TABLE_SAMPLING_FREQUENCY", [](const Vrr& d) { return F::getSamplingFreq(d); },
        [](const Vrr& d) { return F::getSamplingFreq(d); }),
    Plain<Vrr>(
        "VRR_MEASUREMENT_TABLE_MEASUREMENT_TIME", [](const Vrr& d) { return F::getMeasureTime(d); },
        [](const Vrr& d) { return F::getMeasureTime(d); }),
    Plain<Vrr>(
        "VRR_MEASUREMENT_TABLE_WINDOW_VRRF_LIST", [](const Vrr& d) { return F::getVRRFWindow(d); },
        [](const Vrr& d) { return F::getVRRFWindow(d); }),
    Plain<Vrr>(
        "VRR_MEASUREMENT_TABLE_WINDOW_VRRF_MAX", [](const Vrr& d) { return VrrPercent(d, d.vrrMax); },
        [](const Vrr& d) { return VrrPercent(d, d.vrrMax); }),
    Plain<Vrr>(
        "VRR_MEASUREMENT_TABLE_WINDOW_VRRF_MIN", [](const Vrr& d) { return VrrPercent(d, d.vrrMin); },
        [](const Vrr& d) { return VrrPercent(d, d.vrrMin); }),
    Plain<Vrr>(
        "VRR_MEASUREMENT_TABLE_WINDOW_VRRF_AVE", [](const Vrr& d) { return VrrPercent(d, d.vrrAve); },
        [](const Vrr& d) { return VrrPercent(d, d.vrrAve); }),
    Plain<Vrr>("VRR_MEASUREMENT_TABLE_WEIGHTED_DATA_MAX", VrrResult<F::getVRRMax>,
               [](const Vrr& d) { return F::getVRRMax(d); }),
    Plain<Vrr>("VRR_MEASUREMENT_TABLE_WEIGHTED_DATA_MIN", VrrResult<F::getVRRMin>,
               [](const Vrr& d) { return F::getVRRMin(d); }),
    Plain<Vrr>("VRR_MEASUREMENT_TABLE_WEIGHTED_DATA_AVE", VrrResult<F::getVRRAve>,
               [](const Vrr& d) { return F::getVRRAve(d); }),
    Plain<Vrr>(
        "VRR_MEASUREMENT_TABLE_DATE_COL", [](const Vrr& d) { return F::FormatDate(d.waveform.getDate()); },
        [](const Vrr& d) { return F::FormatDate(d.waveform.getDate()); }),
    Plain<Vrr>(
        "VRR_MEASUREMENT_TABLE_TIME_COL", [](const Vrr& d) { return F::FormatTime(d.waveform.getDate()); },
        [](const Vrr& d) { return F::FormatTime(d.waveform.getDate()); }),
    // The grid shows the comment as stored; on the clipboard it must not
    // split its row.
    {"VRR_MEASUREMENT_TABLE_COMMENT_COL", false, true, true, [](const Vrr& d) { return d.text; },
     [](const Vrr& d) { return CsvText::WithoutControlChars(d.text); }},
}};

}  // namespace

// Returns a reference to the table in this file, which lives as long as the program, so callers
// may keep it and need not copy it.
const std::array<ListColumn<Vrr>, VrrColumns::kCount>& VrrColumns::All() { return kVrrColumns; }

const VrrColumns::Group* VrrColumns::GroupOf(int col)
{
    // The range is half open: with first 3 and count 3 it takes columns 3, 4 and 5, and column 6
    // falls to the next group. Column 9 or a negative number matches neither group and gives null.
    // The pointer leads into the constant kGroups, so the caller must not free it.
    for (const Group& group : kGroups)
        if (col >= group.first && col < group.first + group.count)
            return &group;
    return nullptr;
}

const std::array<ListColumn<Jeita>, JeitaColumns::kTailCount>& JeitaColumns::Tail() { return kJeitaTail; }

// Builds a catalog key, not a title; the caller still has to translate it. Column 3 gives
// "JEITA_MEASUREMENT_TABLE_MEAS_ORDER_3_COL". The number is not checked here, so it must lie
// between 0 and kOrderColumns - 1.
wxString JeitaColumns::OrderKey(int column)
{
    if (column == 0)
        return "JEITA_MEASUREMENT_TABLE_MEAS_ORDER_HALF_COL";
    return CLocalePrintf("JEITA_MEASUREMENT_TABLE_MEAS_ORDER_%d_COL", column);
}

wxString JeitaColumns::FrequencyTitle(double frequency)
{
    // Starts as the placeholder, so a NaN or infinite frequency needs no branch of its own and
    // still gets the catalog's text behind it.
    wxString number = Formatter::InvalidText;
    if (std::isfinite(frequency)) {
        const wxString format = Formatter::GetJEITASpeedPrecision();
        // The format is text obtained at run time, and printf reads whatever arguments it names.
        // It is used only after Matches confirms that it takes a single double; otherwise the
        // argument and the format would disagree, which is undefined. With the fallback, 59.94
        // becomes "60". The UTF-8 buffer is a temporary that lasts until the call has returned, so
        // its pointer must not be stored.
        number = CatalogFormat::Matches(format, {CatalogFormat::Arg::Double})
                     ? CLocalePrintf(format.utf8_str().data(), frequency)
                     : CLocalePrintf("%.0F", frequency);
    }
    return number + CatalogFormat::Translate("JEITA_MEASUREMENT_TABLE_SAMPLE_COL");
}

const std::array<ListColumn<Colour>, ColourColumns::kCount>& ColourColumns::All() { return kColourColumns; }

const std::array<ListColumn<Fma>, FmaColumns::kCount>& FmaColumns::All() { return kFmaColumns; }

}  // namespace Chroma
