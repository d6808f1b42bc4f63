// The program's integer validator over int or unsigned int: the toolkit's
// integer validator (typing checks, range, transfer), with the focus-loss
// rule of the program's number fields: a field holding anything but digits
// and "," "-" "." is emptied.
#pragma once

#include <wx/valnum.h>

#include "widgets/NumberTextRule.h"

template <typename T>
class wxCustomIntegerValidator : public wxIntegerValidator<T> {
public:
    explicit wxCustomIntegerValidator(T* value = nullptr, int style = wxNUM_VAL_DEFAULT)
        : wxIntegerValidator<T>(value, style)
    {
    }
    wxCustomIntegerValidator(T* value, T lowest, T highest, int style = wxNUM_VAL_DEFAULT)
        : wxIntegerValidator<T>(value, lowest, highest, style)
    {
    }

    wxObject* Clone() const override { return new wxCustomIntegerValidator(*this); }

protected:
    wxString NormalizeString(const wxString& text) const override
    {
        return NumberTextRule::KeepOrClear(text, this->m_validatorWindow);
    }
};

extern template class wxCustomIntegerValidator<int>;
extern template class wxCustomIntegerValidator<unsigned int>;
