// The count and seconds of an interval run and the count of a package run,
// read from the control panel's two fields, checked against the selected
// tab's list and stored for the runs; then the start is confirmed.
#include <climits>

#include <wx/intl.h>

#include "core/CatalogFormat.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "widgets/IconType.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxModalWindow.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace {

// Turns the text of the two parameter fields into checked run parameters and asks for the final
// go-ahead. CheckIntervalParameters and CheckPackageParameter parse a field, store the number in
// the form and compare it with a range, showing an error box where a number is refused. The
// ConfirmToStart methods then build their question from the stored numbers, so they have to follow
// a successful check. The interval check also works out where counting starts and whether the run
// would overfill the list, which the caller uses to decide on clearing.
constexpr long kLongestPeriod = 7259;
// Back-to-back measurements (0 s) only for runs up to this count.
constexpr long kMostWithoutPause = 4000;
constexpr long kFewestPackage = 1;
// One package run takes 1 to 20 measurements, both ends included.
constexpr long kMostPackage = 20;

// A text that is wholly a decimal integer, an optional sign then digits;
// one too long for a long reads as the nearest long, which no range takes.
bool ParseWholeInteger(const wxString& text, long& value)
{
    // Spaces, decimal points and other characters make the whole text invalid: "-5" gives -5,
    // while "5.0" and " 5" are refused. On failure value is left as it was.
    size_t at = 0;
    bool negative = false;
    if (at < text.length() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // Catches both an empty text and a sign with no digits after it.
    if (at == text.length())
        return false;
    long result = 0;
    for (; at < text.length(); ++at) {
        const wxUniChar c = text[at];
        if (c < '0' || c > '9')
            return false;
        const long digit = static_cast<long>(c.GetValue() - '0');
        // The test is made before multiplying, because signed overflow is undefined. With a 32-bit
        // long, 214748364 followed by 7 gives 2147483647 exactly, while 214748364 followed by 8 is
        // held at LONG_MAX. Once there, further digits keep it there.
        result = result > (LONG_MAX - digit) / 10 ? LONG_MAX : result * 10 + digit;
    }
    value = negative ? -result : result;
    return true;
}

// The message formatters take int. Where long is wider than int, a large value is held at the int
// limit instead of being cut to an unrelated number.
int ClampToInt(long value) { return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value); }

}  // namespace

void FormMain::IntervalListRowsAndLimit(long& rows, long& limit)
{
    // The limit bounds both the count of one run and the rows a list may reach with it. The
    // waveform tab reports 0 rows, so a count within its limit can never exceed the list there.
    switch (selectedTab) {
        case MainTabColor:
            rows = GridRows(colourTab().colorDataGrid);
            limit = kDataListCapacity;
            return;
        case MainTabJEITA:
            rows = GridRows(jeitaTab().jeitaDataGrid);
            limit = 4000;
            return;
        case MainTabFMA:
            rows = GridRows(fmaTab().fmaDataGrid);
            limit = kDataListCapacity;
            return;
        case MainTabWaveform:
            rows = 0;
            limit = 4000;
            return;
        case MainTabVRR:
            rows = GridRows(vrrTab().vrrDataGrid);
            limit = 100;
            return;
        // A limit of 0 makes the range check refuse every count.
        default:
            rows = 0;
            limit = 0;
            return;
    }
}

namespace {

// The one error box of a failed check, titled by the selected tab.
void ShowParameterError(FormMain& window, const wxString& message)
{
    wxCustomMessageBox box(
        &window, message, CatalogFormat::FormatText("MSG_TITLE_MEASUREMENT", window.GetSelectedTabString()),
        IconType::Caution, wxGetTranslation("MSG_CONF_OK"), wxString(), wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
    window.ShowMessage(box);
}

// The start confirmation: OK with the instrument still shown connected.
bool ConfirmStart(FormMain& window, const wxString& message)
{
    // Starts out as a refusal. The inner block destroys the box before the connection is tested,
    // so the answer and the connection state are judged with the box gone.
    int code = 16;
    {
        wxCustomMessageBox box(&window, message,
                               CatalogFormat::FormatText("MSG_TITLE_MEASUREMENT", window.GetSelectedTabString()),
                               IconType::Information, wxGetTranslation("MSG_CONF_OK"),
                               wxGetTranslation("MSG_CONF_CANCEL"), wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
        code = window.ShowMessage(box);
    }
    if (code == 16 || code == wxModalWindow::kHiddenCode)
        return false;
    return Settings::IsUIStatusConnected;
}

}  // namespace

bool FormMain::CheckIntervalParameters()
{
    // Zeroed first so that unreadable text cannot leave the numbers of an earlier run behind. The
    // count and seconds are stored before their range tests, so they are valid for a run only when
    // this method returns true.
    intervalCount = 0;
    intervalSeconds = 0;
    session()._intervalCurrentCount = 0;

    long count = 0;
    if (!ParseWholeInteger(measParamText1->GetValue(), count)) {
        ShowParameterError(*this, wxGetTranslation("MSG_ERR_TIMES_INVALID_NUMBER"));
        return false;
    }
    intervalCount = count;

    long rows = 0, limit = 0;
    IntervalListRowsAndLimit(rows, limit);
    if (intervalCount < 1 || intervalCount > limit) {
        ShowParameterError(*this, CatalogFormat::FormatTwoInts("MSG_ERR_TIMES_INVALID_RANGE", 1, ClampToInt(limit)));
        return false;
    }

    // A list to be cleared at the start takes the run's results from 0.
    const long start = clearListAtIntervalStart ? 0 : rows;
    session()._intervalCurrentCount = start;
    shownCurrentCount = start;
    shownListCount = start;
    // Uses the real row count even when the list is to be cleared; the caller combines it with
    // clearListAtIntervalStart. On the JEITA tab 3990 rows and a count of 10 reach 4000 and fit,
    // while a count of 11 exceeds the list.
    intervalExceedsList = intervalCount + rows > limit;

    long seconds = 0;
    if (!ParseWholeInteger(measParamText2->GetValue(), seconds)) {
        ShowParameterError(*this, wxGetTranslation("MSG_ERR_SEC_INVALID_NUMBER"));
        return false;
    }
    intervalSeconds = seconds;

    // A count of 4000 may run with 0 seconds, 4001 needs at least 1. The JEITA, waveform and VRR
    // limits do not go above 4000, so the higher minimum can apply only on the colour and FMA
    // tabs.
    const long shortest = intervalCount > kMostWithoutPause ? 1 : 0;
    if (intervalSeconds > kLongestPeriod || intervalSeconds < shortest) {
        ShowParameterError(*this, CatalogFormat::FormatTwoInts("MSG_ERR_SEC_INVALID_RANGE", ClampToInt(shortest),
                                                               ClampToInt(kLongestPeriod)));
        return false;
    }
    return true;
}

bool FormMain::ConfirmToStartIntervalMeas()
{
    return ConfirmStart(*this, CatalogFormat::FormatTwoInts("MSG_INFO_MEASUREMENT_INTERVAL", ClampToInt(intervalCount),
                                                            ClampToInt(intervalSeconds)));
}

bool FormMain::CheckPackageParameter()
{
    packageCount = 0;
    long count = 0;
    if (!ParseWholeInteger(measParamText1->GetValue(), count)) {
        ShowParameterError(*this, wxGetTranslation("MSG_ERR_TIMES_INVALID_NUMBER"));
        return false;
    }
    packageCount = count;
    // Unlike the interval check, the upper bound does not depend on the tab; the room left in the
    // list is tested separately below.
    if (packageCount < kFewestPackage || packageCount > kMostPackage) {
        ShowParameterError(*this, CatalogFormat::FormatTwoInts("MSG_ERR_TIMES_INVALID_RANGE",
                                                               ClampToInt(kFewestPackage), ClampToInt(kMostPackage)));
        return false;
    }
    // On a tab other than colour or FMA the check fails without a box.
    wxCustomGrid* grid = nullptr;
    if (colorTabButton != nullptr && colorTabButton->isSelected())
        grid = colourTab().colorDataGrid;
    else if (fmaTabButton != nullptr && fmaTabButton->isSelected())
        grid = fmaTab().fmaDataGrid;
    else
        return false;
    // The whole package has to fit beside the existing rows. There is no offer to clear the list
    // here: too little room refuses the run.
    if (GridRows(grid) + packageCount > kDataListCapacity) {
        ShowParameterError(*this, CatalogFormat::FormatInt("MSG_ERR_OVER_CAPACITY", ClampToInt(kDataListCapacity)));
        return false;
    }
    return true;
}

bool FormMain::ConfirmToStartPackageMeas()
{
    return ConfirmStart(*this, CatalogFormat::FormatInt("MSG_INFO_MEASUREMENT_PACKAGE", ClampToInt(packageCount)));
}

}  // namespace Chroma
