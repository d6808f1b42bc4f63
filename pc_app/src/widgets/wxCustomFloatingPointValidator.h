// The program's floating-point validator over float or double, attached to
// the program's number fields in place of the toolkit's own: "." is always
// the decimal point, and a field holding anything but digits and "," "-"
// "." is emptied when it loses the focus.
//
// The range checks use the base's lowest and highest value, which start at
// minus and plus the largest finite T; the toolkit template's own pair
// (SetMin, SetMax, SetRange) starts the same and decides only whether "-"
// can be typed at all.
#pragma once

#include <limits>

#include <wx/valnum.h>

#include "widgets/NumberTextRule.h"
#include "widgets/wxCustomFloatingPointValidatorBase.h"

template <typename T>
class wxCustomFloatingPointValidator : public wxPrivate::wxNumValidator<wxCustomFloatingPointValidatorBase, T> {
public:
    typedef wxPrivate::wxNumValidator<wxCustomFloatingPointValidatorBase, T> Base;

    explicit wxCustomFloatingPointValidator(unsigned precision, T* value = nullptr, int style = wxNUM_VAL_DEFAULT)
        : Base(value, style)
    {
        this->SetPrecision(precision);
        this->SetLimits(-std::numeric_limits<T>::max(), std::numeric_limits<T>::max());
        this->SetRange(-std::numeric_limits<T>::max(), std::numeric_limits<T>::max());
    }

    // Both pairs of limits at once, as the number fields set them. The
    // checks keep the doubles as given (a float would move 9.99 below
    // itself).
    void SetAllLimits(double lowest, double highest)
    {
        this->SetLimits(lowest, highest);
        this->SetRange(static_cast<T>(lowest), static_cast<T>(highest));
    }

    wxObject* Clone() const override { return new wxCustomFloatingPointValidator(*this); }

protected:
    wxString NormalizeString(const wxString& text) const override
    {
        return NumberTextRule::KeepOrClear(text, this->m_validatorWindow);
    }
};

extern template class wxCustomFloatingPointValidator<float>;
extern template class wxCustomFloatingPointValidator<double>;
