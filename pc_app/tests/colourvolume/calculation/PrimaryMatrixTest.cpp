// The tristimulus values of the built-in standards at a peak of 100 against
// their published normalised primary matrices, and the matrix operations
// behind them.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/log.h>

#include "colourvolume/ColorVolumeCalculation.h"
#include "colourvolume/PrimaryMatrix.h"

namespace {

using namespace ColorVolume;
using Matrix = ColorVolumeCalculation::Matrix;

// Columns R, G, B (rows X, Y, Z) of the result, and the white.
Matrix Columns(const StdWRGB& s) { return {{s.RX, s.GX, s.BX}, {s.RY, s.GY, s.BY}, {s.RZ, s.GZ, s.BZ}}; }

// The property keeps its default white point, so the results show that the reference follows the
// white of the standard and not the one set in the property.
StdWRGB AtPeak(StandardType type, double peak)
{
    ColorVolumeProperty p;
    p.standard.SetType(type);
    return ColorVolumeCalculation::CalcStandardXYZ(p, peak);
}

struct Published {
    const char* source;
    StandardType type;
    // Laid out as Columns() returns it, so entries compare index by index.
    Matrix npm;  // x 100, rows X, Y, Z; NaN where the source gives no row
    // Absolute, in the x 100 scale: a table printed as 0.4124 becomes 41.24 and gets 0.5e-2, one
    // printed as 0.412391 becomes 41.2391 and gets 0.6e-4, just over half its last digit.
    double tolerance;
};

// NaN compares unequal even to itself, so the loop has to find these entries with std::isnan;
// passed to EXPECT_NEAR they would fail.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

TEST(CalcStandardXYZTest, BuiltInStandardsGiveTheirPublishedMatrices)
{
    // Four-decimal tables (x 100): within half their last digit.
    const Published rows[] = {
        {"RP 177, BT.709",
         BT709,
         {{41.2391, 35.7584, 18.0481}, {21.2639, 71.5169, 7.2192}, {1.9331, 11.9195, 95.0532}},
         0.6e-4},
        {"IEC 61966-2-1 sRGB", BT709, {{41.24, 35.76, 18.05}, {21.26, 71.52, 7.22}, {1.93, 11.92, 95.05}}, 0.5e-2},
        {"RP 177, BT.2020",
         BT2020,
         {{63.6958, 14.4617, 16.8881}, {26.2700, 67.7998, 5.9302}, {0.0000, 2.8073, 106.0985}},
         0.6e-4},
        {"BT.2020-2 luma", BT2020, {{kNone, kNone, kNone}, {26.27, 67.80, 5.93}, {kNone, kNone, kNone}}, 0.5e-2},
        {"RP 177, DCI-P3",
         DCI_P3,
         {{44.5170, 27.7134, 17.2283}, {20.9492, 72.1595, 6.8913}, {0.0000, 4.7061, 90.7355}},
         0.6e-4},
        {"SMPTE EG 432-1", DCI_P3, {{44.52, 27.71, 17.23}, {20.95, 72.16, 6.89}, {0.00, 4.71, 90.74}}, 0.5e-2},
    };
    for (const Published& row : rows) {
        const Matrix got = Columns(AtPeak(row.type, 100));
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (!std::isnan(row.npm[i][j])) {
                    EXPECT_NEAR(got[i][j], row.npm[i][j], row.tolerance) << row.source << " [" << i << "][" << j << "]";
                }
    }

    // The white is the standard's own, at the peak.
    const StdWRGB bt709 = AtPeak(BT709, 100);
    // From x = 0.3127, y = 0.329: X = 100 * 0.3127 / 0.329 = 95.0456 and Z = 100 * 0.3583 / 0.329
    // = 108.9058.
    EXPECT_NEAR(bt709.WX, 95.0456, 0.6e-4);
    EXPECT_NEAR(bt709.WY, 100, 1e-12);
    EXPECT_NEAR(bt709.WZ, 108.9058, 0.6e-4);
    const StdWRGB p3 = AtPeak(DCI_P3, 100);
    EXPECT_NEAR(p3.WX, 89.4587, 0.6e-4);
    EXPECT_NEAR(p3.WZ, 95.4416, 0.6e-4);
    // The primaries add up to it.
    EXPECT_NEAR(bt709.RX + bt709.GX + bt709.BX, bt709.WX, 1e-9);
    EXPECT_NEAR(bt709.RY + bt709.GY + bt709.BY, bt709.WY, 1e-9);
    EXPECT_NEAR(bt709.RZ + bt709.GZ + bt709.BZ, bt709.WZ, 1e-9);
}

// Each BT.709 column is a primary in X, Y, Z; multiplied by the inverse of the BT.2020 matrix it
// becomes that primary's linear BT.2020 R, G, B. Both matrices need the same peak, since only then
// does the scale cancel in the product.
TEST(CalcStandardXYZTest, BT709ToBT2020ThroughTheInverseAndProduct)
{
    const Matrix m709 = Columns(AtPeak(BT709, 1));
    const Matrix inverse2020 = ColorVolumeCalculation::Get3x3MatrixInverse(Columns(AtPeak(BT2020, 1)));
    // ITU-R BT.2087-0, equation (4).
    const double bt2087[3][3] = {{0.6274, 0.3293, 0.0433}, {0.0691, 0.9195, 0.0114}, {0.0164, 0.0880, 0.8956}};
    for (int j = 0; j < 3; ++j) {
        const Matrix column =
            ColorVolumeCalculation::MatrixMult(inverse2020, {{m709[0][j]}, {m709[1][j]}, {m709[2][j]}});
        // Stops before column[i][0] is read from a result with too few rows.
        ASSERT_EQ(column.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(column[i][0], bt2087[i][j], 0.6e-4) << "[" << i << "][" << j << "]";
    }
}

TEST(CalcStandardXYZTest, ClockwisePrimariesGiveZeroPrimaries)
{
    ColorVolumeProperty p;
    p.standard.SetType(USER);
    // White first, then the BT.709 primaries with red and blue exchanged. The negative determinant
    // makes the inverse all zeros, which leaves the primaries at exactly 0 while the white still
    // reaches the peak.
    p.standard.SetData({0.3127, 0.329, 0.15, 0.06, 0.30, 0.60, 0.64, 0.33});
    const StdWRGB s = ColorVolumeCalculation::CalcStandardXYZ(p, 100);
    EXPECT_NEAR(s.WY, 100, 1e-12);
    for (double v : {s.RX, s.RY, s.RZ, s.GX, s.GY, s.GZ, s.BX, s.BY, s.BZ})
        EXPECT_EQ(v, 0.0);
}

// The size checks come before the indexing, row by row. A failed ASSERT returns from this helper
// only, so the calling test goes on. A tolerance of 0 asks for exact equality.
void ExpectMatrix(const Matrix& got, const Matrix& want, double tolerance, const std::string& what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(got[i].size(), want[i].size()) << what;
        for (size_t j = 0; j < want[i].size(); ++j)
            EXPECT_NEAR(got[i][j], want[i][j], tolerance) << what << " [" << i << "][" << j << "]";
    }
}

TEST(Get3x3MatrixInverseTest, IdentityOtherShapesAndNegativeDeterminant)
{
    const Matrix identity = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const Matrix zeros = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    ExpectMatrix(ColorVolumeCalculation::Get3x3MatrixInverse(identity), identity, 1e-15, "identity");
    // A rejected input still yields a full 3x3 result of zeros, whatever its own shape.
    ExpectMatrix(ColorVolumeCalculation::Get3x3MatrixInverse({{1, 2}, {3, 4}}), zeros, 0, "2x2");
    // Three rows are not enough to pass as 3x3: the middle one has no third element.
    ExpectMatrix(ColorVolumeCalculation::Get3x3MatrixInverse({{1, 0, 0}, {0, 1}, {0, 0, 1}}), zeros, 0, "a short row");

    // BT.709 with red and blue exchanged runs clockwise.
    const Matrix swapped = PrimaryMatrix({0.3127, 0.329, 0.15, 0.06, 0.30, 0.60, 0.64, 0.33});
    // Exchanging two columns flips the sign of the determinant and keeps its size, hence the same
    // 18.8636 as below.
    EXPECT_NEAR(Determinant3x3(swapped), -18.8636, 1e-4);
    ExpectMatrix(ColorVolumeCalculation::Get3x3MatrixInverse(swapped), zeros, 0, "clockwise");

    // A real inverse: M times it is the identity.
    const Matrix m = PrimaryMatrix(ColorVolumeConstants::STD_DATA_BT709);
    // With columns (x/y, 1, z/y) this is 0.2241 / (0.33 * 0.60 * 0.06) = 18.8636.
    EXPECT_NEAR(Determinant3x3(m), 18.8636, 1e-4);
    const Matrix inv = ColorVolumeCalculation::Get3x3MatrixInverse(m);
    for (int j = 0; j < 3; ++j) {
        const Matrix column = ColorVolumeCalculation::MatrixMult(m, {{inv[0][j]}, {inv[1][j]}, {inv[2][j]}});
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(column[i][0], i == j ? 1.0 : 0.0, 1e-12) << "[" << i << "][" << j << "]";
    }
}

// Collects what reaches the log at debug level.
class DebugLines : public wxLog {
public:
    std::vector<std::string> lines;

protected:
    // Overriding at record level receives the message before wxLog adds a time stamp, so the text
    // can be compared exactly.
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        if (level == wxLOG_Debug)
            lines.push_back(msg.ToStdString());
    }
};

TEST(Get3x3MatrixInverseTest, DeterminantAndInverseGoToTheDebugLog)
{
    DebugLines* log = new DebugLines;
    // SetActiveTarget hands back the old target without deleting it, and the test keeps ownership
    // of its own one.
    wxLog* previous = wxLog::SetActiveTarget(log);
    const wxLogLevel level = wxLog::GetLogLevel();
    // Debug records above the current level would be dropped before they reach the target.
    wxLog::SetLogLevel(wxLOG_Max);
    ColorVolumeCalculation::Get3x3MatrixInverse({{2, 0, 0}, {0, 4, 0}, {0, 0, 8}});
    // Level and target are restored ahead of the assertions, so a failing ASSERT can't leave a
    // deleted or foreign target active for later tests.
    wxLog::SetLogLevel(level);
    wxLog::SetActiveTarget(previous);
    // Copied out because the vector dies with the log object.
    const std::vector<std::string> lines = log->lines;
    delete log;

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Determinant: 64.000000");
    // The inverse of diag(2, 4, 8) is diag(0.5, 0.25, 0.125). 0.125 is exact in binary, so two
    // decimals are a tie, which goes to the even digit: 0.12. A tab follows each value, the last
    // in a row included.
    EXPECT_EQ(lines[1], "Inverse of matrix is: \n0.50\t0.00\t0.00\t\n0.00\t0.25\t0.00\t\n0.00\t0.00\t0.12\t\n");
}

}  // namespace
