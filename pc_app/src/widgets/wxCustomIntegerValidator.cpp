/*
 * Compiles the validator's code once for each of two integer types.
 */
#include "widgets/wxCustomIntegerValidator.h"

template class wxCustomIntegerValidator<int>;
template class wxCustomIntegerValidator<unsigned int>;
