// The program's floating-point validator, type-independent part. The
// decimal point is always ".", whatever the locale; digits beyond the
// precision are refused while typing; the range checks use the lowest and
// highest value held here (doubles).
//
// Never created on its own: wxCustomFloatingPointValidator<T> derives from
// it through the toolkit's wxPrivate::wxNumValidator.
#pragma once

#include <wx/string.h>
#include <wx/valnum.h>

class wxCustomFloatingPointValidatorBase : public wxNumValidatorBase {
public:
    // The toolkit's number-validator template reads and writes values of
    // this type.
    typedef double LongestValueType;

    // Number of digits accepted after the decimal point.
    void SetPrecision(unsigned precision) { m_precision = precision; }
    unsigned GetPrecision() const { return m_precision; }

    // Inclusive limits of every value the field may hold while typing.
    void SetLimits(double lowest, double highest)
    {
        m_lowest = lowest;
        m_highest = highest;
    }
    double GetLowestValue() const { return m_lowest; }
    double GetHighestValue() const { return m_highest; }

    // The value with the precision's decimals and "." as decimal point; the
    // style's thousands separator is "," and its no-trailing-zeros rule
    // drops zeros after the point.
    wxString ToString(double value) const;
    // The whole text read as a number with "." as decimal point ("," taken
    // as a thousands separator and ignored); false when it is not one.
    static bool FromString(const wxString& text, double* value);

protected:
    explicit wxCustomFloatingPointValidatorBase(int style);
    wxCustomFloatingPointValidatorBase(const wxCustomFloatingPointValidatorBase& other) = default;

    bool IsInRange(double value) const { return m_lowest <= value && value <= m_highest; }

    bool CanBeNegative() const override = 0;
    wxString NormalizeString(const wxString& text) const override = 0;

private:
    bool IsCharOk(const wxString& text, int pos, wxChar ch) const override;

    unsigned m_precision;
    double m_lowest;
    double m_highest;
};
