// The SDK's result codes for its own sources: the public header, under the
// name the sources have always included.
#ifndef MXSDK2_SRC_RESULTCODES_H
#define MXSDK2_SRC_RESULTCODES_H

#include "MXSDK2ResultCodes.h"

#endif
