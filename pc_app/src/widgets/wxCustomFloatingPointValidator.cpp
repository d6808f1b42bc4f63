/*
 * Creates the float and double versions that the header declares extern.
 */
#include "widgets/wxCustomFloatingPointValidator.h"

template class wxCustomFloatingPointValidator<float>;
template class wxCustomFloatingPointValidator<double>;
