// The CSV locale rules under real locales. The SDK asks for the locale once
// per process, so each locale is tried in a child process of its own, with
// the locales that the build generated (LOCPATH).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "InLocale.h"
#include "MXSDK2Other.h"

namespace {

// Collects the mismatches of a child.
class Report {
public:
    // Both values share the one type T, so the expected texts must be spelled as std::string or
    // std::wstring; a bare literal would not compile beside a string.
    template <class T>
    void Expect(const char* what, const T& actual, const T& expected)
    {
        // Only the label is kept, not the values, so each check in a child needs a label that
        // tells it apart. An empty text means that everything matched.
        if (!(actual == expected))
            text_ += std::string(what) + " differs; ";
    }
    std::string Text() const { return text_; }

private:
    // Mismatches add up here, so one run of a child names all its failed checks, not just the
    // first.
    std::string text_;
};

TEST(FormatterLocale, DecimalCommaLocale)
{
    // The lambda's text is compared with the empty string here in the parent, so a failure prints
    // the labels of the checks that differed.
    EXPECT_EQ(InLocale("de_DE.UTF-8",
                       [] {
                           Report r;
                           // The first call of all asks for the locale.
                           r.Expect("1.5", Formatter::getLocalizedString("1.5"), std::string("1,5"));
                           r.Expect("comma", Formatter::shouldUseDecimalComma(), true);
                           r.Expect("separator", Formatter::getLocalizedCsvSeparator(), ';');
                           // Only the commas between fields change here; the points inside the
                           // numbers are left to getLocalizedString.
                           r.Expect("csv", Formatter::getLocalizedCsv("1.5,2.25,abc"), std::string("1.5;2.25;abc"));
                           // A point is replaced only between two digits, so a number that starts
                           // or ends with its point keeps it, as do words such as a.b.
                           r.Expect(".5", Formatter::getLocalizedString(".5"), std::string(".5"));
                           r.Expect("5.", Formatter::getLocalizedString("5."), std::string("5."));
                           r.Expect("a.b", Formatter::getLocalizedString("a.b"), std::string("a.b"));
                           // The 2 serves both points, as the digit after the first and the digit
                           // before the second, so both are replaced.
                           r.Expect("1.2.3", Formatter::getLocalizedString("1.2.3"), std::string("1,2,3"));
                           // The order matters: the field commas become semicolons first, then the
                           // points become commas. The other way round, 0.3127 would turn into
                           // 0,3127 and its new comma into a semicolon, splitting the number into
                           // two fields.
                           r.Expect("row",
                                    Formatter::getLocalizedString(
                                        Formatter::getLocalizedCsv("2024/01/05,12:00:00,0.3127,0.3290,100.0")),
                                    std::string("2024/01/05;12:00:00;0,3127;0,3290;100,0"));
                           // The wide overloads must follow the same rules as the narrow ones.
                           r.Expect("wide csv", Formatter::getLocalizedCsv(std::wstring(L"1.5,2.25,abc")),
                                    std::wstring(L"1.5;2.25;abc"));
                           r.Expect("wide 1.2.3", Formatter::getLocalizedString(std::wstring(L"1.2.3")),
                                    std::wstring(L"1,2,3"));
                           r.Expect("wide .5", Formatter::getLocalizedString(std::wstring(L".5")), std::wstring(L".5"));
                           return r.Text();
                       }),
              "");
}

TEST(FormatterLocale, DecimalPointLocales)
{
    // A locale that is not installed must behave like C: decimal point, and a comma between
    // fields.
    for (const char* locale : {"C", "POSIX", "xx_NOT_INSTALLED.UTF-8"}) {
        EXPECT_EQ(InLocale(locale,
                           [] {
                               Report r;
                               r.Expect("comma", Formatter::shouldUseDecimalComma(), false);
                               r.Expect("separator", Formatter::getLocalizedCsvSeparator(), ',');
                               r.Expect("csv", Formatter::getLocalizedCsv("1.5,2.25,abc"), std::string("1.5,2.25,abc"));
                               r.Expect("1.5", Formatter::getLocalizedString("1.5"), std::string("1.5"));
                               // With a decimal point in force nothing is rewritten, and the comma
                               // between the fields stays too.
                               r.Expect("wide", Formatter::getLocalizedString(std::wstring(L"1.5,2")),
                                        std::wstring(L"1.5,2"));
                               return r.Text();
                           }),
                  "")
            << locale;
    }
}

TEST(FormatterLocale, SeparatorOfTwoBytes)
{
    // U+066B ARABIC DECIMAL SEPARATOR: neither a point nor a comma.
    EXPECT_EQ(InLocale("xx_ARABIC_SEP.UTF-8",
                       [] {
                           Report r;
                           // The field separator moves to a semicolon for a decimal comma; this
                           // separator does not clash with the comma, so CSV text stays as it is.
                           r.Expect("comma", Formatter::shouldUseDecimalComma(), false);
                           r.Expect("separator", Formatter::getLocalizedCsvSeparator(), ',');
                           r.Expect("csv", Formatter::getLocalizedCsv("1.5,2"), std::string("1.5,2"));
                           // D9 AB is U+066B in UTF-8. The literal is cut after each \xab because
                           // a hex escape takes in every hex digit that follows, and would swallow
                           // the 5 or the 25.
                           r.Expect("narrow", Formatter::getLocalizedString("1.5,2.25"),
                                    std::string("1\xd9\xab"
                                                "5,2\xd9\xab"
                                                "25"));
                           r.Expect("wide", Formatter::getLocalizedString(std::wstring(L"1.5,2.25")),
                                    std::wstring(L"1\u066b5,2\u066b25"));
                           return r.Text();
                       }),
              "");
}

TEST(FormatterLocale, SeparatorOfALatin1Locale)
{
    // The locale writes U+00B7 MIDDLE DOT as the byte 0xB7; the SDK's texts are UTF-8.
    EXPECT_EQ(InLocale("xx_MIDDOT.ISO-8859-1",
                       [] {
                           Report r;
                           // The single byte B7 must come out as the two bytes C2 B7, since B7
                           // alone is not valid UTF-8. The literal is cut so that the 5 does not
                           // join the escape.
                           r.Expect("narrow", Formatter::getLocalizedString("0.5"),
                                    std::string("0\xc2\xb7"
                                                "5"));
                           // The wide text holds the character itself, U+00B7, whatever the
                           // locale's byte encoding.
                           r.Expect("wide", Formatter::getLocalizedString(std::wstring(L"0.5")),
                                    std::wstring(L"0\u00b75"));
                           r.Expect("comma", Formatter::shouldUseDecimalComma(), false);
                           return r.Text();
                       }),
              "");
}

TEST(FormatterLocale, AskedOncePerProcess)
{
    EXPECT_EQ(InLocale("de_DE.UTF-8",
                       [] {
                           Report r;
                           // This call must come before the setenv below: it is the one that fixes
                           // the answer for the rest of the process.
                           r.Expect("first", Formatter::shouldUseDecimalComma(), true);
                           // A later change of the environment is not seen.
                           setenv("LC_ALL", "C", 1);
                           // Under a fresh query the C locale would give 1.5; the comma shows that
                           // the first answer is still used.
                           r.Expect("later", Formatter::getLocalizedString("1.5"), std::string("1,5"));
                           return r.Text();
                       }),
              "");
}

TEST(Formatter, ReplaceDecimalSeparator)
{
    // The text found is replaced only where a digit stands on both sides. In 1a23 the neighbours
    // of a2 are 1 and 3, so it becomes 1#3; in 1..2 each point has the other beside it and stays.
    // An empty search text changes nothing, while an empty replacement joins the digits, 1.5
    // giving 15.
    const struct {
        const char* text;
        const char* find;
        const char* put;
        const char* result;
    } cases[] = {
        {"1.5", ".", ",", "1,5"},
        {"1.2", ".", "3.4", "13.42"},  // goes on after what it put
        {".5", ".", ",", ".5"},
        {"5.", ".", ",", "5."},
        {"a.5", ".", ",", "a.5"},
        {"1.a", ".", ",", "1.a"},
        {"1.5", "", ",", "1.5"},
        {"", ".", ",", ""},
        {"10.25 .5 3.", ".", ",", "10,25 .5 3."},
        {"1..2", ".", ",", "1..2"},
        {"12ab3", "ab", "#", "12ab3"},
        {"1a23", "a2", "#", "1#3"},
        {"1.5", ".", "", "15"},
    };
    for (const auto& c : cases) {
        // The function edits its argument in place, so each case works on a copy of its text.
        std::string text = c.text;
        Formatter::replaceDecimalSeparator(text, c.find, c.put);
        EXPECT_EQ(text, c.result) << c.text;
        // The wide form gives the same on the wide text.
        const auto widen = [](const char* s) { return std::wstring(s, s + std::char_traits<char>::length(s)); };
        // Widening character by character is enough because the table holds only ASCII.
        std::wstring wide = widen(c.text);
        Formatter::replaceDecimalSeparator(wide, widen(c.find), widen(c.put));
        EXPECT_EQ(wide, widen(c.result)) << c.text;
    }
}

}  // namespace
