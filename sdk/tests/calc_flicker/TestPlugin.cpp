// A user plug-in for the tests: a flat threshold of 0.5 up to 1000 Hz.
#include "CalcFunctions.h"

extern "C" __attribute__((visibility("default"))) int CalcUserTm(tagSVMTmInfo* info, unsigned exponent, int svmType,
                                                                 double samplingFrequency)
{
    if (!info || !info->pTm || svmType != 1 || exponent < 1)
        return -1;
    const unsigned entries = (1u << (exponent - 1)) + 1;
    for (unsigned k = 0; k < entries; ++k)
        info->pTm[k] = 0.5;
    info->step = samplingFrequency / (1u << exponent);
    info->fMax = 1000.0;
    return 0;
}
