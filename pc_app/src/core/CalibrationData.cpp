/*
 * Formats a stored calibration date and time, first repairing fields that are out of range and
 * falling back to 1 January 1970, 00:00:00 when they still make no valid date.
 */
#include "CalibrationData.h"

#include <wx/datetime.h>

namespace MX_SDK {

wxString CalibDateTime::Format(wxString format)
{
    if (year <= 0)
        year = 1970;
    int monthIndex = month - 1;
    if (monthIndex < 0 || monthIndex > 11)
        monthIndex = 0;  // this call only
    const auto wxMonth = static_cast<wxDateTime::Month>(monthIndex);
    // Checked after year and month, since both decide the length of the month: 29 February 2023
    // becomes 1 February 2023. Unlike the month, the repaired day is written back to the field.
    if (day <= 0 || day > wxDateTime::GetNumberOfDays(wxMonth, year))
        day = 1;
    if (hour < 0 || hour > 24)
        hour = 0;
    if (minute < 0 || minute > 60)
        minute = 0;
    if (second < 0)
        second = 0;

    // Hour 24, minute 60 or a second past the toolkit's 61 make no valid date.
    wxDateTime dt;
    if (hour < 24 && minute < 60 && second < 62)
        dt.Set(static_cast<wxDateTime::wxDateTime_t>(day), wxMonth, year, static_cast<wxDateTime::wxDateTime_t>(hour),
               static_cast<wxDateTime::wxDateTime_t>(minute), static_cast<wxDateTime::wxDateTime_t>(second), 0);
    if (!dt.IsValid())
        dt.Set(1, wxDateTime::Jan, 1970, 0, 0, 0, 0);
    return dt.Format(format, wxDateTime::Local);
}

}  // namespace MX_SDK
