// The number texts the window writes into its fields and labels use "."
// whatever the locale, and read back as what they show. The comma program
// runs these tests again with the process in a decimal-comma locale.
#include <clocale>

#include <gtest/gtest.h>

#include "MainWindowKit.h"
#include "core/Settings.h"
#include "support/SeamAnswers.h"

namespace {

using namespace MainWindowTest;
using Chroma::FormMain;

class NumberTexts : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
#ifdef MAINWINDOW_COMMA_LOCALE
        // The toolkit's start set the locale from the environment again.
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
#endif
    }
};

TEST_F(NumberTexts, TheVrrAndWaveformFieldsShowAndReadBackTheirValues)
{
    FormMain* w = Build();
    const struct {
        const char* name;
        wxCustomTextCtrl* field;
        const char* text;
        double value;
    } fields[] = {
        {"VRR sampling frequency", w->vrrTab().vrrSamplingFreqText, "4000.0", 4000.0},
        {"VRR measurement time", w->vrrTab().vrrMeasureTimeText, "1.000", 1.0},
        {"VRR trend window", w->vrrTab().vrrTrendWindowText, "0.150", 0.15},
        // Built for the flicker circuit of a program start.
        {"waveform sampling frequency", w->waveformTab().waveformSamplingFreqText, "20000.0", 20000.0},
    };
    for (const auto& f : fields) {
        EXPECT_EQ(f.field->GetValue(), f.text) << f.name;
        double read = 0;
        EXPECT_TRUE(f.field->GetValue().ToCDouble(&read)) << f.name;
        EXPECT_NEAR(read, f.value, 1e-9) << f.name;
    }
    w->vrrTab().DisplayVRRMeasurementTimeRangeLabel(0.5, 12.25);
    EXPECT_EQ(w->vrrTab().vrrMeasureTimeRangeLabel->GetLabel(), "(0.500 ~ 12.250)");
}

// The VRR conditions read the fields as they show: 2747.6 Hz lies in the
// flicker circuit's range, and the longest time is written with its point.
TEST_F(NumberTexts, TheVrrConditionsReadTheirFieldsAsTheyShow)
{
    FormMain* w = Build();
    Settings::IsMX9ADevice = true;
    w->conditions()._circuit = 1;
    w->colorTabButton->selected(false);
    w->vrrTabButton->selected(true);
    w->vrrTab().vrrSamplingFreqText->ChangeValue("2747.6");
    w->vrrTab().vrrMeasureTimeText->ChangeValue("109.5");
    w->vrrTab().vrrTrendWindowText->ChangeValue("0.150");
    TestSupport::AnsweredBoxes boxes({4});
    EXPECT_FALSE(w->ValidateMeasParams());
    EXPECT_EQ(w->vrrTab().vrrMeasureTimeRangeLabel->GetLabel(), "(0.100 ~ 109.186)");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message, wxGetTranslation("MSG_ERR_VRR_INVALID_MEASURE_TIME"));
    Settings::IsMX9ADevice = false;
}

}  // namespace
