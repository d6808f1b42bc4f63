// The floating-point validator: which typed characters it lets into a field
// (its character rule, through the typed characters the toolkit hands it),
// the field it empties on focus loss, and its number texts, which use "."
// whatever the locale. The comma program runs these tests again with the
// process in a decimal-comma locale.
#include <clocale>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "TextEntryKit.h"
#include "widgets/wxCustomFloatingPointValidator.h"

namespace {

using namespace TextEntryKit;

// Puts validators into real text controls, so that the character rule is tested through the events
// a control receives and not by calling it directly.
class FloatValidator : public EntryFixture {
protected:
    void SetUp() override
    {
        // The base comes first: the locale has to be set after the toolkit's start, or it would be
        // overwritten.
        EntryFixture::SetUp();
#ifdef TEXTENTRY_COMMA_LOCALE
        // The toolkit's start set the locale from the environment again.
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
        // Proves that the comma is really in force; otherwise the second run would only repeat the
        // first.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
#endif
    }

    // T is the validator's number type, while the limits are passed as doubles for either type.
    // They must be set before New(), because the field keeps a copy taken at that moment.
    template <typename T>
    wxTextCtrl* Field(double lowest, double highest, unsigned precision)
    {
        wxCustomFloatingPointValidator<T> validator(precision, nullptr, wxNUM_VAL_NO_TRAILING_ZEROES);
        validator.SetAllLimits(lowest, highest);
        // The field takes a copy (Clone) of the validator.
        return New(2, "", wxSize(120, 36), validator)->GetTextCtrl();
    }
};

// The text and caret before the key, the typed character and the verdict. The verdict is about the
// text that would result: '.' at 1 in "15" stands for "1.5".
struct CharCase {
    const char* text;
    int pos;
    wxChar ch;
    bool accepted;
};

// Lowest 0.5, highest 100, precision 2.
const CharCase kHalfToHundred[] = {
    {"", 0, '0', true},                                                       // a first 0 although 0 < 0.5
    {"0", 1, '.', true},    {"0.", 2, '0', true},                             // "0.0" too
    {"0.", 2, '5', true},   {"0.5", 3, '5', true},  {"0.55", 4, '5', false},  // a third decimal
    {"0.0", 3, '1', false},                                                   // 0.01 < 0.5
    {"", 0, '-', false},                                                      // the lowest value is not negative
    {"5", 0, '-', false},   {"1.5", 3, '.', false},                           // a second point
    {"15", 1, '.', true},   {"5", 0, '.', true},                              // ".5": a point at the start
    {"99", 2, '9', false},                                                    // 999 > 100
    {"10", 2, '0', true},                                                     // 100, inclusive
    {"1", 0, '9', true},                                                      // "91": inserted at the caret
    {"", 0, 'a', false},    {"1", 1, 'e', false},   {"1", 1, ',', false},    {"", 0, '2', true}, {"", 0, '1', true},
};

// Lowest -10, highest 10, precision 1.
const CharCase kMinusTenToTen[] = {
    {"", 0, '-', true},     {"5", 0, '-', true},   {"5", 1, '-', false}, {"-5", 0, '-', false}, {"-", 0, '.', false},
    {"-", 1, '.', true},    {"-", 1, '5', true},   {"1", 1, '1', false}, {"-1", 2, '1', false}, {"-1", 2, '0', true},
    {"9.9", 3, '9', false}, {"-9.", 3, '9', true}, {"", 0, '0', true},   {"0", 1, '0', true},  // "00" reads as 0
};

// Runs the rows from `begin` up to but not including `end`, all on one control. CharAccepted()
// inserts nothing, and each row sets its own text, so no row depends on the one before.
void RunCharCases(wxTextCtrl* text, const CharCase* begin, const CharCase* end)
{
    for (const CharCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(std::string("\"") + c->text + "\" at " + std::to_string(c->pos) + " + '" +
                     static_cast<char>(c->ch) + "'");
        text->ChangeValue(c->text);
        // Set after the text, since replacing the text moves the caret.
        text->SetInsertionPoint(c->pos);
        EXPECT_EQ(CharAccepted(text, c->ch), c->accepted);
    }
}

TEST_F(FloatValidator, TypedCharactersFromHalfToAHundredWithTwoDecimals)
{
    // The same rows for float and double: the verdicts must not depend on the number type.
    RunCharCases(Field<float>(0.5, 100, 2), std::begin(kHalfToHundred), std::end(kHalfToHundred));
    RunCharCases(Field<double>(0.5, 100, 2), std::begin(kHalfToHundred), std::end(kHalfToHundred));
}

TEST_F(FloatValidator, TypedCharactersWithANegativeLowestValue)
{
    // The limits are inclusive on both sides: "-1" takes a 0 for -10 but no 1 for -11. "-9." takes
    // a 9 for -9.9, whereas "9.9" refuses it as a second decimal.
    RunCharCases(Field<double>(-10, 10, 1), std::begin(kMinusTenToTen), std::end(kMinusTenToTen));
}

TEST_F(FloatValidator, ASelectionIsReplacedByTheTypedCharacter)
{
    wxTextCtrl* text = Field<double>(0.5, 100, 2);
    text->ChangeValue("0.55");
    // Selects the "55". The rule has to judge the text without the selection: "0." plus 7 is
    // "0.7", while 7 added to the full "0.55" would be a third decimal.
    text->SetSelection(2, 4);
    EXPECT_TRUE(CharAccepted(text, '7'));  // "0.7"
    text->SetSelection(0, 4);
    EXPECT_FALSE(CharAccepted(text, '-'));
    // Selects ".55", which leaves "0" in front of the new point.
    text->SetSelection(1, 4);
    EXPECT_TRUE(CharAccepted(text, '.'));  // "0." once the old point is gone
}

TEST_F(FloatValidator, TheLimitsOfTheSpinFieldsAreKeptAsDoubles)
{
    // 9.99 as a float lies below 9.99: a float limit would refuse typing it.
    wxTextCtrl* text = Field<float>(0.01, 9.99, 2);
    // Typing the last 9 gives exactly the highest value, which must count as inside.
    text->ChangeValue("9.9");
    text->SetInsertionPointEnd();
    EXPECT_TRUE(CharAccepted(text, '9'));
    // The same at the other end: "0.01" is the lowest value itself.
    text->ChangeValue("0.0");
    text->SetInsertionPointEnd();
    EXPECT_TRUE(CharAccepted(text, '1'));
}

TEST_F(FloatValidator, WithoutLimitsEveryNumberOfTheTypeIsAccepted)
{
    wxCustomFloatingPointValidator<double> validator(3);
    wxTextCtrl* text = New(2, "", wxSize(120, 36), validator)->GetTextCtrl();
    // The first four rows concern only where a minus may stand, so they hold without limits too.
    RunCharCases(text, std::begin(kMinusTenToTen), std::begin(kMinusTenToTen) + 4);
    // Thirteen digits after the next key, far beyond 10 or 100 but well within a double.
    text->ChangeValue("123456789012");
    text->SetInsertionPointEnd();
    EXPECT_TRUE(CharAccepted(text, '9'));
    // The precision still applies without limits: a fourth decimal is refused at precision 3.
    text->ChangeValue("1.234");
    text->SetInsertionPointEnd();
    EXPECT_FALSE(CharAccepted(text, '5'));
}

TEST_F(FloatValidator, AFieldWithAForeignCharacterIsEmptiedOnFocusLoss)
{
    // The check looks at single characters and not at whether they form a number: "1-.-" stays,
    // while "1e5" is emptied for its letter. The last text is a single non-ASCII character in
    // UTF-8, hence FromUTF8 on both sides.
    const struct {
        const char* text;
        const char* after;
    } cases[] = {
        {"12.5", "12.5"}, {"-1,5", "-1,5"}, {"1-.-", "1-.-"}, {"", ""},
        {"1a2", ""},      {"1 2", ""},      {"1e5", ""},      {"\xC2\xBD", ""},
    };
    wxTextCtrl* text = Field<double>(-100, 100, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        text->ChangeValue(wxString::FromUTF8(c.text));
        // Only the handlers are called, so the field needs neither the real focus nor a visible
        // frame.
        SendKillFocus(text);
        EXPECT_EQ(text->GetValue(), wxString::FromUTF8(c.after));
    }
}

TEST_F(FloatValidator, NumberTextsUseAPointWhateverTheLocale)
{
    wxCustomFloatingPointValidator<double> plain(2);
    EXPECT_EQ(plain.ToString(1.5), "1.50");
    // -0.125 is exact in binary and lies midway between two results; the tie goes to the even
    // digit, -0.12. The same holds for 1234567.25 with one decimal below.
    EXPECT_EQ(plain.ToString(-0.125), "-0.12");
    wxCustomFloatingPointValidator<float> trimmed(3, nullptr, wxNUM_VAL_NO_TRAILING_ZEROES);
    EXPECT_EQ(trimmed.ToString(2.5), "2.5");
    // When all decimals are zeros the point goes as well.
    EXPECT_EQ(trimmed.ToString(2.0), "2");
    wxCustomFloatingPointValidator<double> grouped(1, nullptr, wxNUM_VAL_THOUSANDS_SEPARATOR);
    EXPECT_EQ(grouped.ToString(1234567.25), "1,234,567.2");
    // Three digits before the point need no separator, and the sign must not be counted as a
    // fourth.
    EXPECT_EQ(grouped.ToString(-123.5), "-123.5");

    double value = 0;
    EXPECT_TRUE(wxCustomFloatingPointValidatorBase::FromString("1.25", &value));
    EXPECT_DOUBLE_EQ(value, 1.25);
    // Grouping commas are skipped when reading, and the point stays the decimal sign even when the
    // locale uses a comma.
    EXPECT_TRUE(wxCustomFloatingPointValidatorBase::FromString("1,234.5", &value));
    EXPECT_DOUBLE_EQ(value, 1234.5);
    // Text that is not a number from start to end is refused: nothing at all, a trailing letter, a
    // sign without digits.
    EXPECT_FALSE(wxCustomFloatingPointValidatorBase::FromString("", &value));
    EXPECT_FALSE(wxCustomFloatingPointValidatorBase::FromString("1.5x", &value));
    EXPECT_FALSE(wxCustomFloatingPointValidatorBase::FromString("-", &value));
}

TEST_F(FloatValidator, ACloneKeepsEveryMember)
{
    wxCustomFloatingPointValidator<double> validator(4, nullptr, wxNUM_VAL_NO_TRAILING_ZEROES);
    validator.SetAllLimits(-2, 3);
    // Clone() returns a new object that the caller owns, here through the unique_ptr. The cast
    // then checks that the copy has the full type, number type included.
    std::unique_ptr<wxObject> copy(validator.Clone());
    auto* clone = dynamic_cast<wxCustomFloatingPointValidator<double>*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetPrecision(), 4u);
    EXPECT_EQ(clone->GetLowestValue(), -2);
    EXPECT_EQ(clone->GetHighestValue(), 3);
    EXPECT_EQ(clone->GetMin(), -2);
    EXPECT_EQ(clone->GetMax(), 3);
    // "1.5" and not "1.5000" at precision 4 shows that the flag for trailing zeros was copied.
    EXPECT_EQ(clone->ToString(1.5), "1.5");

    // The constructor's limits: the whole range of the type.
    wxCustomFloatingPointValidator<float> single(2);
    // The lower end is -max(), because min() of a floating-point type is its smallest positive
    // normal value.
    EXPECT_EQ(single.GetLowestValue(), -std::numeric_limits<float>::max());
    EXPECT_EQ(single.GetHighestValue(), std::numeric_limits<float>::max());
}

}  // namespace
