// A change of the instrument's luminance unit on the real window: the
// records held are converted in their own values, both ways, and their
// cells show the converted records; invalid values stay invalid. Run again
// in a decimal-comma locale.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "InstrumentWindowKit.h"
#include "core/Formatter.h"
#include "core/Settings.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomStaticText.h"

namespace DeviceStateTest {
namespace {

// Infinity marks an invalid value, and the tests expect it to come through a conversion unchanged.
constexpr double kInvalid = std::numeric_limits<double>::infinity();
// Relative tolerance of the C library's arithmetic.
constexpr double kRelative = 1e-12;

// Expected values come from the program's own conversion, so the tests check where and how often
// the window applies it, not the factor itself.
double ToFootLambert(double v) { return Chroma::Formatter::convertLvFromCdm2ToFl(v); }

::testing::AssertionResult Near(double actual, double expected)
{
    // Infinity is compared directly, because infinity minus infinity is NaN and would fail the
    // tolerance check. For an expected 100 the allowed difference is 1e-10; an infinite result
    // never matches a finite expectation.
    if (std::isinf(expected) ? actual == expected : std::fabs(actual - expected) <= kRelative * std::fabs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

class LuminanceUnit : public InstrumentWindow {
protected:
    void SetUp() override
    {
        // The base set-up runs first, since it resets the settings to their defaults and could
        // undo the flag set below.
        InstrumentWindow::SetUp();
        // The unit can be chosen, so the window asks the instrument.
        Settings::BrightnessUnitEnabled = true;
    }

    // JEITA rows measured in cd/m2 with the circuit given (the JEITA
    // samples' circuit), and one VRR acquisition with its row.
    void HoldResults(bool flickerCircuit)
    {
        using Chroma::FormMain;
        m_window->conditions().JEITAModeSelected = 1;
        // The series must name the same unit and circuit as the records added below: unit 1 is
        // cd/m2, and circuit 1 goes with Y, 0 with Lv.
        m_window->session().jeitaSamples.Update([&](Chroma::JeitaSamples& jeita) {
            jeita.series.luminanceUnit = 1;
            jeita.series.circuit = flickerCircuit ? 1 : 0;
        });
        for (double value : m_values) {
            MX_SDK::JEITA_MeasureData record;
            if (flickerCircuit)
                record.setY(value);
            else
                record.setLv(value);
            // Record and grid row are added in pairs, so index i means the same measurement in the
            // list and in the grid.
            m_window->session().JEITAList.Append(record);
            m_window->jeitaTab().Add_DataGrid_JEITA(record, false);
        }
        MX_SDK::VRRData acquisition;
        acquisition.raw.luminanceUnit = acquisition.filtered.luminanceUnit = 1;
        acquisition.raw.data[MX_SDK::kLuminanceSeries] = {10.0, 20.0, 30.0};
        // Differs from the raw series on purpose: a maximum of 41 instead of 30 shows that the
        // weighted data was used.
        acquisition.filtered.data[MX_SDK::kLuminanceSeries] = {11.0, 21.0, 41.0};
        m_window->session().VRRList.Update(
            [&](auto&, Chroma::VrrStores& stores) { stores.trends.push_back(acquisition); });
        // The result is appended without figures, so the maximum, minimum and mean checked later
        // have to be worked out from the acquisition. Acquisition, result and grid row all have
        // index 0.
        m_window->session().VRRList.Append(MX_SDK::VRR_MeasureData());
        m_window->vrrTab().vrrDataGrid->AppendRows(1);
    }

    // Sets the unit on the instrument and lets the window follow it.
    void ChangeUnit(int unit)
    {
        // The unit is set through the wrapper, past the window, which learns of it only in
        // UpdateForLuminanceUnit. A failed ASSERT here ends just this helper, so callers check
        // HasFatalFailure afterwards.
        ASSERT_EQ(m_wrapper->setBrightnessUnit(unit), 0);
        m_window->UpdateForLuminanceUnit();
        ASSERT_EQ(m_window->GetLuminanceUnit(), unit);
    }

    double JEITAValue(size_t row, bool flickerCircuit) const
    {
        // at() throws on a missing row, so a lost record fails the test instead of reading out of
        // bounds.
        const MX_SDK::JEITA_MeasureData record = m_window->session().JEITAList.Copy().at(row);
        return flickerCircuit ? record.getY() : record.getLv();
    }

    // The third value, index 2, is the invalid one, and the JEITA test reads that row by number.
    // 34.2625 cd/m2 is about 10 fL.
    const std::vector<double> m_values = {100.0, 34.2625, kInvalid, 0.001};
};

TEST_F(LuminanceUnit, JEITARecordsBothWaysOnEitherCircuit)
{
    for (const bool flickerCircuit : {true, false}) {
        SCOPED_TRACE(flickerCircuit ? "flicker circuit: Y in column 0" : "XYZ circuit: Lv in column 2");
        Connect(Mx9(), -1, -1);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Examine());
        // HoldResults labels its data as unit 1, so the window has to start there; otherwise the
        // first change would not be a conversion from cd/m2.
        ASSERT_EQ(m_window->GetLuminanceUnit(), 1);
        HoldResults(flickerCircuit);
        const int column = flickerCircuit ? 0 : 2;

        ChangeUnit(0);
        ASSERT_FALSE(HasFatalFailure());
        for (size_t row = 0; row < m_values.size(); ++row) {
            SCOPED_TRACE(row);
            const double expected = std::isinf(m_values[row]) ? kInvalid : ToFootLambert(m_values[row]);
            EXPECT_TRUE(Near(JEITAValue(row, flickerCircuit), expected));
            const MX_SDK::JEITA_MeasureData record = m_window->session().JEITAList.Copy()[row];
            // Compared with the formatter's text for the converted record, so a cell left with its
            // old text is noticed and the check holds with either decimal mark.
            EXPECT_EQ(m_window->jeitaTab().jeitaDataGrid->GetCellValue(static_cast<int>(row), column),
                      flickerCircuit ? Chroma::Formatter::getY(record) : Chroma::Formatter::getLv(record));
        }
        EXPECT_EQ(m_window->session().jeitaSamples.Copy().series.luminanceUnit, 0);

        // The same unit again converts nothing.
        const double once = JEITAValue(0, flickerCircuit);
        // Compared exactly, without tolerance: a second conversion would take 100 cd/m2 from about
        // 29.19 to about 8.52.
        m_window->UpdateForLuminanceUnit();
        EXPECT_EQ(JEITAValue(0, flickerCircuit), once);

        ChangeUnit(1);
        ASSERT_FALSE(HasFatalFailure());
        for (size_t row = 0; row < m_values.size(); ++row) {
            SCOPED_TRACE(row);
            // The way there and back may round, hence the tolerance; the invalid value must still
            // be infinite.
            EXPECT_TRUE(Near(JEITAValue(row, flickerCircuit), m_values[row]));
        }
        EXPECT_EQ(m_window->jeitaTab().jeitaDataGrid->GetCellValue(2, column),
                  flickerCircuit ? Chroma::Formatter::getY(m_window->session().JEITAList.Copy()[2])
                                 : Chroma::Formatter::getLv(m_window->session().JEITAList.Copy()[2]))
            << "the invalid value's text";
        // The next pass connects again and needs a new window without the records of this one.
        DestroyWindow();
    }
}

TEST_F(LuminanceUnit, VRRAcquisitionsAndTheirRows)
{
    Connect(Mx9(), -1, -1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Examine());
    ASSERT_TRUE(Settings::IsVRRSupported);
    HoldResults(true);

    ChangeUnit(0);
    ASSERT_FALSE(HasFatalFailure());
    const MX_SDK::VRR_MeasureData result = m_window->session().VRRList.Copy()[0];
    const MX_SDK::VRRData acquisition = m_window->session().VRRList.CopyCompanion().trends[0];
    EXPECT_EQ(acquisition.raw.luminanceUnit, 0);
    EXPECT_EQ(acquisition.filtered.luminanceUnit, 0);
    // Series 1, sample 2 is the 30.0 that HoldResults put into the raw luminance series.
    EXPECT_TRUE(Near(acquisition.raw.data.at(1).at(2), ToFootLambert(30.0)));
    // Maximum, minimum and mean of the weighted luminance series.
    EXPECT_TRUE(Near(result.waveform.maximum[1], ToFootLambert(41.0)));
    EXPECT_TRUE(Near(result.waveform.minimum[1], ToFootLambert(11.0)));
    // The weighted samples 11, 21 and 41 add up to 73. Conversion is a plain scaling, so
    // converting the sum and dividing by 3 equals the mean of the converted samples.
    EXPECT_TRUE(Near(result.waveform.average[1], ToFootLambert(73.0) / 3.0));
    EXPECT_EQ(m_window->vrrTab().vrrDataGrid->GetCellValue(0, 6), Chroma::Formatter::getVRRMax(result));
    EXPECT_EQ(m_window->vrrTab().vrrDataGrid->GetCellValue(0, 7), Chroma::Formatter::getVRRMin(result));
    EXPECT_EQ(m_window->vrrTab().vrrDataGrid->GetCellValue(0, 8), Chroma::Formatter::getVRRAve(result));

    ChangeUnit(1);
    ASSERT_FALSE(HasFatalFailure());
    const MX_SDK::VRR_MeasureData resultBack = m_window->session().VRRList.Copy()[0];
    const MX_SDK::VRRData acquisitionBack = m_window->session().VRRList.CopyCompanion().trends[0];
    // Both the stored samples and the figures derived from them have to return to cd/m2.
    EXPECT_TRUE(Near(acquisitionBack.raw.data.at(1).at(2), 30.0));
    EXPECT_TRUE(Near(resultBack.waveform.maximum[1], 41.0));
}

// Without results the waveform tab shows a record whose values are all
// invalid; without the unit choice the window keeps its unit.
TEST_F(LuminanceUnit, EmptyWaveformStoreAndFixedUnit)
{
    Connect(Mx9(), -1, -1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Examine());
    // HoldResults is not called here, so the unit change meets an empty waveform store.
    ChangeUnit(0);
    ASSERT_FALSE(HasFatalFailure());
    // No number in the weighted-data grid's value cells.
    wxCustomGrid* grid = m_window->waveformTab().waveformWeightedDataGrid;
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 5; ++column) {
            // Row 0 and column 0 are left out; the other cells may be blank or dashes, but must
            // not show a number.
            const wxString cell = grid->GetCellValue(row, column);
            EXPECT_TRUE(cell == "----" || cell.empty()) << row << ", " << column << ": " << cell;
        }
    EXPECT_EQ(m_window->waveformTab().waveformFlickerValueNewProbe->GetLabel(), "----");

    // Switched off while the window is at unit 0. The instrument then goes to 1 and the window
    // must stay at 0, so ChangeUnit, which asserts that the window follows, cannot be used.
    Settings::BrightnessUnitEnabled = false;
    ASSERT_EQ(m_wrapper->setBrightnessUnit(1), 0);
    m_window->UpdateForLuminanceUnit();
    EXPECT_EQ(m_window->GetLuminanceUnit(), 0) << "the unit is not asked for";
}

}  // namespace
}  // namespace DeviceStateTest
