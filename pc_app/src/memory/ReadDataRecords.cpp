// The readout's records, their texts and the rows they make.
#include <cstring>

#include <wx/intl.h>
#include <wx/strconv.h>

#include "MXSDK2StoredData.h"
#include "core/FlickerMeasureData.h"
#include "core/Formatter.h"
#include "core/MeasureData.h"
#include "core/Settings.h"
#include "memory/FormReadData.h"
#include "widgets/wxCustomGrid.h"

namespace Chroma {

namespace {

// Also compared with the speed text when its cell is aligned, so a missing speed must be given as
// this same text.
const wxString kBlank = "----";

// A fixed-width text field, never read past its width when the instrument
// filled it completely.
template <std::size_t N>
std::string Field(const char (&text)[N])
{
    return std::string(text, strnlen(text, N));
}

template <std::size_t N>
wxString FromUtf8Field(const char (&text)[N])
{
    const std::string s = Field(text);
    return wxString::FromUTF8(s.data(), s.size());
}

}  // namespace

// ---- Records ------------------------------------------------------------------------

void FormReadData::MeasData::reset()
{
    probeNo = 0;
    dataNo = 0;
    dateTime = wxDateTime();
    X = Y = Z = sX = sY = Lv = ud = vd = T = duv = ld = Pe = dT = 0.0;
    FMA = JEITA = JEITAFreq = 0.0;
    calibCh.clear();
    calibChID.clear();
    modelName.clear();
    serialNo.clear();
    syncValExt = syncValInt = syncValManual = 0.0;
    calibType = 0;
    syncMode = 0;
    trigger = 0;
    measSpeed = 0;
}

// One sign of calibration or instrument data is enough: a record with three empty texts and
// calibType 0 is still valid, and only -1 together with the empty texts is not.
void FormReadData::MeasData::validate()
{
    valid = !(calibCh.empty() && calibType == -1 && modelName.empty() && serialNo.empty());
}

// A log with a number but no records is not valid.
void FormReadData::LogData::validate() { valid = logNo > 0 && dataCount > 0; }

// Looks only at the probe number and the first character of the channel name, so it is cheap to
// ask before anything is converted.
bool FormReadData::SlotHoldsData(const tagMXSDK2MeasData& record)
{
    return record.probeNo > 0 && record.calibCh[0] != '\0';
}

// An empty slot gives a record with just the data number and the slot as probe number; its other
// fields keep their defaults and validate is not run. A filled slot takes the probe number from
// the record itself, not from slot.
FormReadData::MeasData FormReadData::MakeMeasData(const tagMXSDK2MeasData& r, int slot, int dataNo, int unit)
{
    MeasData m;
    m.dataNo = dataNo;
    if (!SlotHoldsData(r)) {
        m.probeNo = slot;
        return m;
    }
    m.probeNo = r.probeNo;
    // The converter takes a non-const reference, so the const record's date is copied first.
    tagMXSDK2Date date = r.date;
    ReadDataFormatter::ConvertToWxDateTime(date, m.dateTime);
    m.X = r.X;
    m.Y = r.Y;
    m.Z = r.Z;
    m.sX = r.x;
    m.sY = r.y;
    m.ud = r.ud;
    m.vd = r.vd;
    m.T = r.T;
    m.duv = r.duv;
    m.ld = r.ld;
    m.Pe = r.Pe;
    m.dT = r.dT;
    m.FMA = r.FMA;
    m.JEITA = r.JEITA;
    m.JEITAFreq = r.JEITAFreq;
    // Unit 0 picks the LvfL reading and any other unit picks Lv; both land in the same field, so
    // later code cannot tell which one it holds.
    m.Lv = unit == 0 ? r.LvfL : r.Lv;
    m.syncMode = r.syncMode;
    m.syncValInt = r.intSyncFreq;
    m.syncValExt = r.extSyncFreq;
    m.syncValManual = r.manualSyncTime;
    m.trigger = r.trigger;
    m.measSpeed = r.measSpeed;
    m.calibCh = FromUtf8Field(r.calibCh);
    // Unlike the other texts, the channel ID is decoded with the C library's locale conversion and
    // not as UTF-8. Field still limits it to the array's width.
    const std::string id = Field(r.calibChID);
    m.calibChID = wxString(id.data(), wxConvLibc, id.size());
    m.modelName = FromUtf8Field(r.modelName);
    m.serialNo = FromUtf8Field(r.serialNo);
    m.calibType = r.calibType;
    m.validate();
    return m;
}

// On a nonzero result the metadata is not read: the log keeps the number asked for and the result
// code, and validate is not run. On success the number comes from the metadata.
FormReadData::LogData FormReadData::MakeLogData(const tagMXSDK2IntervalMetadata& metadata, int logNo, int result)
{
    LogData log;
    if (result != 0) {
        log.logNo = logNo;
        log.sdkResult = result;
        return log;
    }
    log.logNo = metadata.logNo;
    log.dataCount = metadata.dataCount;
    tagMXSDK2Date start = metadata.start, end = metadata.end;
    ReadDataFormatter::ConvertToWxDateTime(start, log.startTime);
    ReadDataFormatter::ConvertToWxDateTime(end, log.stopTime);
    log.validate();
    return log;
}

// ---- Texts --------------------------------------------------------------------------

wxString FormReadData::ReadDataFormatter::FormatDateAsStr(wxDateTime& dateTime)
{
    return dateTime.IsValid() ? dateTime.Format(Settings::DateFormat) : kBlank;
}

wxString FormReadData::ReadDataFormatter::FormatTimeAsStr(wxDateTime& dateTime)
{
    return dateTime.IsValid() ? dateTime.Format("%H:%M:%S") : kBlank;
}

// An invalid time gives the blank text in either format. The compact form has no spaces, colons or
// slashes: 5 March 2024, 14:07:09 becomes 20240305-140709.
wxString FormReadData::ReadDataFormatter::FormatDateTimeAsStr(wxDateTime& dateTime, DT_FORMAT format)
{
    if (!dateTime.IsValid())
        return kBlank;
    switch (format) {
        case DT_FORMAT_DISPLAY:
            return dateTime.Format(Settings::DateFormat) + " " + dateTime.Format("%H:%M:%S");
        case DT_FORMAT_COMPACT:
            return dateTime.Format("%Y%m%d-%H%M%S");
    }
    return kBlank;
}

wxString FormReadData::ReadDataFormatter::FormatIntAsStr(int value, int width)
{
    if (width < 1)
        return wxString::Format("%d", value);
    // The inner call builds the format: width 3 gives %03d, which turns 7 into 007. Longer numbers
    // are not cut, so 1234 stays 1234.
    return wxString::Format(wxString::Format("%%0%dd", width), value);
}

// The result is made invalid first, so a rejected date leaves no old value behind, and the text
// functions then show it as blank.
void FormReadData::ReadDataFormatter::ConvertToWxDateTime(tagMXSDK2Date& d, wxDateTime& dateTime)
{
    dateTime = wxDateTime();
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.hour < 0 || d.hour > 23 || d.minute < 0 ||
        d.minute > 59 || d.second < 0 || d.second > 59)
        return;
    // The record counts months from 1 and wxDateTime from 0. The month range was checked above, so
    // the cast gives a real month for the day check, which refuses 29 February 2023 but accepts it
    // for 2024.
    const auto month = static_cast<wxDateTime::Month>(d.month - 1);
    if (d.day > wxDateTime::GetNumberOfDays(month, d.year))
        return;
    dateTime.Set(static_cast<wxDateTime::wxDateTime_t>(d.day), month, d.year,
                 static_cast<wxDateTime::wxDateTime_t>(d.hour), static_cast<wxDateTime::wxDateTime_t>(d.minute),
                 static_cast<wxDateTime::wxDateTime_t>(d.second));
}

// Sync mode 5 has no speed text, whatever the speed value. For the other modes, speeds other than
// 0, 1 and 2 give the automatic text.
wxString FormReadData::getMeasSpeedString(int speed, int syncMode)
{
    if (syncMode == 5)
        return kBlank;
    switch (speed) {
        case 0:
            return wxGetTranslation("SETTINGS_AVE_SLOW_RADIO");
        case 1:
            return wxGetTranslation("SETTINGS_AVE_FAST_RADIO");
        case 2:
            return wxGetTranslation("SETTINGS_AVE_LTD_AUTO_RADIO");
    }
    return wxGetTranslation("SETTINGS_AVE_AUTO_RADIO");
}

// Types other than 0, 1 and 2, including -1, give the user custom text.
wxString FormReadData::getCalibTypeString(int type)
{
    switch (type) {
        case 0:
            return wxGetTranslation("USERCAL_TABLE_CALMODE_ZV");
        case 1:
            return wxGetTranslation("USERCAL_TABLE_CALMODE_SINGLE_POINT");
        case 2:
            return wxGetTranslation("USERCAL_TABLE_CALMODE_RGBW_MATRIX");
    }
    return wxGetTranslation("USERCAL_TABLE_CALMODE_USER_CUSTOM");
}

// ---- Rows ---------------------------------------------------------------------------

void FormReadData::AddMeasDataToGrid(MeasData& data, int row, std::vector<wxString>& rowTexts)
{
    // The label shows the number the filter leaves open: with a probe chosen, rows differ by data
    // number (three digits), and with a data number chosen, by probe (two digits). Under another
    // filter the label is left as it is.
    if (measDataFilter == ID_RB_PROBE_NO)
        gridMeasData->SetRowLabelValue(row, ReadDataFormatter::FormatIntAsStr(data.dataNo, 3));
    else if (measDataFilter == ID_RB_DATA_NO)
        gridMeasData->SetRowLabelValue(row, ReadDataFormatter::FormatIntAsStr(data.probeNo, 2));

    MX_SDK::ColorMeasureData colour;
    colour.setX(data.X);
    colour.setY(data.Y);
    colour.setZ(data.Z);
    colour.setsX(data.sX);
    colour.setsY(data.sY);
    colour.setLv(data.Lv);
    colour.setud(data.ud);
    colour.setvd(data.vd);
    colour.setT(data.T);
    colour.setduv(data.duv);
    colour.setld(data.ld);
    colour.setPe(data.Pe);
    colour.setdT(data.dT);
    colour.setSyncMode(data.syncMode);
    // Just one of the three stored sync values applies. Mode 2 takes the external one and mode 4
    // the internal one, modes 0, 1 and 3 have none, and the remaining modes, 5 among them, take
    // the manual value.
    switch (data.syncMode) {
        case 2:
            colour.setSyncModeVal(data.syncValExt);
            break;
        case 4:
            colour.setSyncModeVal(data.syncValInt);
            break;
        case 0:
        case 1:
        case 3:
            colour.setSyncModeVal(0.0);
            break;
        default:
            colour.setSyncModeVal(data.syncValManual);
    }
    MX_SDK::JEITA_MeasureData jeita;
    jeita.setJEITA(data.JEITA);
    MX_SDK::FMA_MeasureData fma;
    fma.setFMA(data.FMA);

    // Values at or below kNotMeasured show as blank, because the formatter would otherwise print
    // them as readings.
    const bool noFma = data.FMA <= kNotMeasured;
    const bool noJeita = data.JEITA <= kNotMeasured;
    const wxString speed = getMeasSpeedString(data.measSpeed, data.syncMode);
    const wxString trigger =
        wxGetTranslation(data.trigger != 0 ? "READDATA_GRID_TRIGGER_ON_VAL" : "READDATA_GRID_TRIGGER_OFF_VAL");
    // Blank depends on the JEITA value and not on the frequency, so a frequency never stands
    // beside a missing result.
    const wxString jeitaFreq = noJeita ? kBlank : wxString::Format("%.2F", data.JEITAFreq);
    const wxString syncText = Formatter::getSyncMode(colour);
    const wxString calibType = getCalibTypeString(data.calibType);
    // First is the text for the grid, second the raw text for rowTexts. An entry's position is its
    // column number, so moving or inserting one also shifts the columns whose alignment is set by
    // number below.
    const std::pair<wxString, wxString> cells[kMeasColumns] = {
        {ReadDataFormatter::FormatDateAsStr(data.dateTime), ReadDataFormatter::FormatDateAsStr(data.dateTime)},
        {ReadDataFormatter::FormatTimeAsStr(data.dateTime), ReadDataFormatter::FormatTimeAsStr(data.dateTime)},
        {Formatter::getX(colour), Formatter::getX_raw(colour)},
        {Formatter::getY(colour), Formatter::getY_raw(colour)},
        {Formatter::getZ(colour), Formatter::getZ_raw(colour)},
        {Formatter::getsX(colour), Formatter::getsX_raw(colour)},
        {Formatter::getsY(colour), Formatter::getsY_raw(colour)},
        {Formatter::getLv(colour), Formatter::getLv_raw(colour)},
        {Formatter::getud(colour), Formatter::getud_raw(colour)},
        {Formatter::getvd(colour), Formatter::getvd_raw(colour)},
        {Formatter::getT(colour), Formatter::getT_raw(colour)},
        {Formatter::getduv(colour), Formatter::getduv_raw(colour)},
        {Formatter::getld(colour), Formatter::getld_raw(colour)},
        {Formatter::getPe(colour), Formatter::getPe_raw(colour)},
        {Formatter::getdT(colour), Formatter::getdT_raw(colour)},
        {syncText, syncText},
        {speed, speed},
        {trigger, trigger},
        {noFma ? kBlank : Formatter::getFMA(fma), noFma ? kBlank : Formatter::getFMA_raw(fma)},
        {noJeita ? kBlank : Formatter::getJEITA(jeita), noJeita ? kBlank : Formatter::getJEITA_raw(jeita)},
        {jeitaFreq, jeitaFreq},
        {data.calibCh, data.calibCh},
        {data.calibChID, data.calibChID},
        {calibType, calibType},
        {data.modelName, data.modelName},
        {data.serialNo, data.serialNo},
    };
    for (int col = 0; col < kMeasColumns; ++col) {
        gridMeasData->SetCellValue(row, col, cells[col].first);
        rowTexts.push_back(cells[col].second);
    }
    // Left-aligned are the sync mode, trigger, calibration type, model name and serial number.
    for (int col : {15, 17, 23, 24, 25})
        gridMeasData->SetCellFormat(row, col, wxCustomGrid::CellLeft);
    // The speed column is set for each row because its content varies: a speed name goes left, the
    // blank text goes right.
    gridMeasData->SetCellFormat(row, 16, speed == kBlank ? wxCustomGrid::CellRight : wxCustomGrid::CellLeft);
}

// The caller passes the number that suits the filter: a data number when a probe is chosen, a
// probe number when a data number is. rowTexts still gains kMeasColumns entries, so blank and
// filled rows stay equally long and their columns line up.
void FormReadData::AddBlankMeasDataToGrid(int number, int row, std::vector<wxString>& rowTexts)
{
    if (measDataFilter == ID_RB_PROBE_NO)
        gridMeasData->SetRowLabelValue(row, ReadDataFormatter::FormatIntAsStr(number, 3));
    else if (measDataFilter == ID_RB_DATA_NO)
        gridMeasData->SetRowLabelValue(row, ReadDataFormatter::FormatIntAsStr(number, 2));
    for (int col = 0; col < kMeasColumns; ++col) {
        gridMeasData->SetCellValue(row, col, kBlank);
        rowTexts.push_back(kBlank);
    }
}

// Times that could not be converted appear as blank here, while the count is written without
// padding because its width is 0.
void FormReadData::AddLogDataToGrid(LogData& data, int row)
{
    gridLogData->SetRowLabelValue(row, ReadDataFormatter::FormatIntAsStr(data.logNo, 3));
    gridLogData->SetCellValue(row, 0, ReadDataFormatter::FormatDateTimeAsStr(data.startTime, DT_FORMAT_DISPLAY));
    gridLogData->SetCellValue(row, 1, ReadDataFormatter::FormatDateTimeAsStr(data.stopTime, DT_FORMAT_DISPLAY));
    gridLogData->SetCellValue(row, 2, ReadDataFormatter::FormatIntAsStr(data.dataCount, 0));
}

// Keeps the same three-digit label as a filled row, so the log number stays readable although its
// cells are blank.
void FormReadData::AddBlankLogDataToGrid(int number, int row)
{
    gridLogData->SetRowLabelValue(row, ReadDataFormatter::FormatIntAsStr(number, 3));
    for (int col = 0; col < kLogColumns; ++col)
        gridLogData->SetCellValue(row, col, kBlank);
}

}  // namespace Chroma
