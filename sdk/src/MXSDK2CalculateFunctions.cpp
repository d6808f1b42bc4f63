// The public calculation functions on the process-wide calculation object.
#include "MXSDK2CalculateFunctions.h"
#include "MXSDK2ResultCodes.h"

#include <new>

#include "CalcFunctions.h"

namespace {
// The calculation object of the process, made when the library is loaded
// and without the user plug-in. Its construction throws when memory runs
// out: the functions then answer 410 instead of the load failing.
class ProcessCalculation {
public:
    // Runs during static initialisation, where an exception that got out would end the process
    // through std::terminate. Every exception type is therefore caught here, and the failure is
    // kept as a null pointer that each later call tests.
    ProcessCalculation()
    {
        try {
            // If the CalcFunctions constructor throws, the new expression frees the storage
            // itself, so the handler has nothing to release.
            m_pCalc = new CalcFunctions(false);
        } catch (...) {
            m_pCalc = nullptr;
        }
    }
    // Runs at process exit or library unload. Deleting null is a no-op, so a failed construction
    // needs no test. No calculation function may be called after this point, because get() would
    // still hand out the deleted pointer.
    ~ProcessCalculation() { delete m_pCalc; }
    // This object is the sole owner of the raw pointer; a copy would delete the same CalcFunctions
    // a second time.
    ProcessCalculation(const ProcessCalculation&) = delete;
    ProcessCalculation& operator=(const ProcessCalculation&) = delete;
    // Lends the pointer without giving up ownership: callers must test it for null and must not
    // delete it.
    CalcFunctions* get() const { return m_pCalc; }

private:
    CalcFunctions* m_pCalc = nullptr;
};

// One object serves every caller and thread of the process, through both the C++ and the C entry
// points. Whatever state a call leaves in it is what the next caller meets, whoever that is;
// nothing here is kept per caller.
ProcessCalculation m_objCalcFunctions;

// The one path from the wrappers to the calculation object, so the null test stands in a single
// place. The callable runs before this function returns, which is why the lambdas below may
// capture their parameters by reference. It must return an int result code.
template <class Call>
int WithCalculation(Call call)
{
    CalcFunctions* calc = m_objCalcFunctions.get();
    // The callable's code goes back unchanged. With no object the callable is not run at all, so
    // the caller's output arguments keep the values they had and only the returned code tells of
    // the failure.
    return calc != nullptr ? call(*calc) : kMxErrNullPointer;
}
}  // namespace

int MXSDK2CalculateFunctions::SetFlickerWeights(int weightType, double* gains, unsigned int start, unsigned int end,
                                                unsigned int step)
{
    // The form without phases shares the calculation with the six-argument form and marks the
    // missing array by a null pointer in its place.
    return WithCalculation(
        [&](CalcFunctions& c) { return c.CalculateSetFlickerWeights(weightType, gains, nullptr, start, end, step); });
}

int MXSDK2CalculateFunctions::SetFlickerWeights(int weightType, double* gains, double* phases, unsigned int start,
                                                unsigned int end, unsigned int step)
{
    return WithCalculation(
        [&](CalcFunctions& c) { return c.CalculateSetFlickerWeights(weightType, gains, phases, start, end, step); });
}

int MXSDK2CalculateFunctions::SetFilterType(int type)
{
    return WithCalculation([&](CalcFunctions& c) { return c.CalculateSetFilterType(type); });
}

int MXSDK2CalculateFunctions::SetSamplingCondition(double resolution, unsigned int exponent)
{
    // Neither value is range-checked at this level; the code that comes back is the calculation
    // object's own answer.
    return WithCalculation([&](CalcFunctions& c) { return c.CalculateSetSamplingCondition(resolution, exponent); });
}

int MXSDK2CalculateFunctions::SetCutoffFrequency(double hz)
{
    return WithCalculation([&](CalcFunctions& c) { return c.CalculateSetCutoffFrequency(hz); });
}

int MXSDK2CalculateFunctions::SetCircuit(int circuit)
{
    return WithCalculation([&](CalcFunctions& c) { return c.CalculateSetCircuit(circuit); });
}

int MXSDK2CalculateFunctions::FilterWaveform(int circuit, double resolution, unsigned int count, double* samples,
                                             double* filtered, double* peakLevel, double* peakFrequency,
                                             double* spectrum, unsigned int* spectrumCount, double* reserved,
                                             double* endFrequency, double* outResolution)
{
    return WithCalculation([&](CalcFunctions& c) {
        // The circuit travels with the call; this wrapper does not look at what SetCircuit passed
        // on earlier.
        return c.CalculateFilterWaveform(circuit, resolution, count, samples, filtered, peakLevel, peakFrequency,
                                         spectrum, spectrumCount, reserved, endFrequency, outResolution);
    });
}

int MXSDK2CalculateFunctions::CalculateFlicker(int weightType, int circuit, double* samples, unsigned int count,
                                               double offset, double reserved, double* flicker, double* peakFrequency,
                                               double* spectrum, unsigned int* spectrumCount)
{
    return WithCalculation([&](CalcFunctions& c) {
        // The three -1.0 stand where the longer overload passes resolution, extractStep and
        // samplingFrequency, and so mark all three as not given. The final 0 is the same in both
        // overloads.
        return c.CalculateFlicker(weightType, circuit, samples, count, offset, reserved, flicker, peakFrequency,
                                  spectrum, spectrumCount, -1.0, -1.0, -1.0, 0);
    });
}

int MXSDK2CalculateFunctions::CalculateFlicker(int weightType, int circuit, double* samples, unsigned int count,
                                               double offset, double reserved, double* flicker, double* peakFrequency,
                                               double* spectrum, unsigned int* spectrumCount, double resolution,
                                               double extractStep)
{
    // The caller's line spacing gives the sampling frequency that the
    // extraction path takes its lines from; without it (-1) no extraction
    // could ever succeed.
    const double samplingFrequency = resolution * static_cast<double>(count);
    // With resolution 0.5 and count 2048 the product is 1024.0. The count is converted first, so
    // the multiplication is done in double and cannot wrap as unsigned arithmetic could. Passing
    // -1.0 as resolution is not the same as calling the shorter overload: for 2048 samples the
    // third value becomes -2048.0 instead of -1.0.
    return WithCalculation([&](CalcFunctions& c) {
        return c.CalculateFlicker(weightType, circuit, samples, count, offset, reserved, flicker, peakFrequency,
                                  spectrum, spectrumCount, resolution, extractStep, samplingFrequency, 0);
    });
}

int MXSDK2CalculateFunctions::CalculateColor(double X, double Y, double Z, double* out1, double* out2, double* out3,
                                             double* out4, double* out5, double* out6, double* out7, double* out8,
                                             double* out9, double* out10, double* out11, double* out12, double* out13,
                                             double* out14, double* out15, double* out16, double* out17)
{
    return WithCalculation([&](CalcFunctions& c) {
        // All seventeen outputs have the same type and are matched by position alone, so the
        // compiler cannot notice two that are swapped. Keep the order identical here, in the
        // signature and in the C export.
        return c.CalculateColor(X, Y, Z, out1, out2, out3, out4, out5, out6, out7, out8, out9, out10, out11, out12,
                                out13, out14, out15, out16, out17);
    });
}

// The white-point check is always on.
int MXSDK2CalculateFunctions::CalculateDwPe(double Y, double x, double y, double whiteX, double whiteY,
                                            double* wavelength, double* purity)
{
    // The order changes here: the calculation object takes the two result pointers before the
    // white point, while the public signature has them last. Exchanging wavelength and purity
    // would still compile.
    return WithCalculation(
        [&](CalcFunctions& c) { return c.CalculateDwPe(Y, x, y, wavelength, purity, whiteX, whiteY, true); });
}

extern "C" {
// C linkage gives the exports unmangled names but allows no overloading, so each longer overload
// is exported under its own name with the suffix _Overload.
MXSDK2_API int MXSDK2CalculateFunctions_SetFlickerWeights(int weightType, double* gains, unsigned int start,
                                                          unsigned int end, unsigned int step)
{
    // Five arguments select the overload that supplies a null phases pointer.
    return MXSDK2CalculateFunctions::SetFlickerWeights(weightType, gains, start, end, step);
}
MXSDK2_API int MXSDK2CalculateFunctions_SetFlickerWeights_Overload(int weightType, double* gains, double* phases,
                                                                   unsigned int start, unsigned int end,
                                                                   unsigned int step)
{
    return MXSDK2CalculateFunctions::SetFlickerWeights(weightType, gains, phases, start, end, step);
}
MXSDK2_API int MXSDK2CalculateFunctions_SetFilterType(int type)
{
    return MXSDK2CalculateFunctions::SetFilterType(type);
}
MXSDK2_API int MXSDK2CalculateFunctions_SetSamplingCondition(double resolution, unsigned int exponent)
{
    return MXSDK2CalculateFunctions::SetSamplingCondition(resolution, exponent);
}
MXSDK2_API int MXSDK2CalculateFunctions_SetCutoffFrequency(double hz)
{
    return MXSDK2CalculateFunctions::SetCutoffFrequency(hz);
}
MXSDK2_API int MXSDK2CalculateFunctions_SetCircuit(int circuit)
{
    return MXSDK2CalculateFunctions::SetCircuit(circuit);
}
MXSDK2_API int MXSDK2CalculateFunctions_FilterWaveform(int circuit, double resolution, unsigned int count,
                                                       double* samples, double* filtered, double* peakLevel,
                                                       double* peakFrequency, double* spectrum,
                                                       unsigned int* spectrumCount, double* reserved,
                                                       double* endFrequency, double* outResolution)
{
    return MXSDK2CalculateFunctions::FilterWaveform(circuit, resolution, count, samples, filtered, peakLevel,
                                                    peakFrequency, spectrum, spectrumCount, reserved, endFrequency,
                                                    outResolution);
}
MXSDK2_API int MXSDK2CalculateFunctions_CalculateFlicker(int weightType, int circuit, double* samples,
                                                         unsigned int count, double offset, double reserved,
                                                         double* flicker, double* peakFrequency, double* spectrum,
                                                         unsigned int* spectrumCount)
{
    // Ten arguments select the overload that fills in -1.0 for the extraction values.
    return MXSDK2CalculateFunctions::CalculateFlicker(weightType, circuit, samples, count, offset, reserved, flicker,
                                                      peakFrequency, spectrum, spectrumCount);
}
MXSDK2_API int MXSDK2CalculateFunctions_CalculateFlicker_Overload(int weightType, int circuit, double* samples,
                                                                  unsigned int count, double offset, double reserved,
                                                                  double* flicker, double* peakFrequency,
                                                                  double* spectrum, unsigned int* spectrumCount,
                                                                  double resolution, double extractStep)
{
    // The two extra arguments select the overload that derives the sampling frequency from
    // resolution and count, so a C caller does not pass that frequency.
    return MXSDK2CalculateFunctions::CalculateFlicker(weightType, circuit, samples, count, offset, reserved, flicker,
                                                      peakFrequency, spectrum, spectrumCount, resolution, extractStep);
}
MXSDK2_API int MXSDK2CalculateFunctions_CalculateColor(double X, double Y, double Z, double* out1, double* out2,
                                                       double* out3, double* out4, double* out5, double* out6,
                                                       double* out7, double* out8, double* out9, double* out10,
                                                       double* out11, double* out12, double* out13, double* out14,
                                                       double* out15, double* out16, double* out17)
{
    return MXSDK2CalculateFunctions::CalculateColor(X, Y, Z, out1, out2, out3, out4, out5, out6, out7, out8, out9,
                                                    out10, out11, out12, out13, out14, out15, out16, out17);
}
MXSDK2_API int MXSDK2CalculateFunctions_CalculateDwPe(double Y, double x, double y, double whiteX, double whiteY,
                                                      double* wavelength, double* purity)
{
    // Same order as the C++ function; the reordering for the calculation object happens one level
    // down and must not be repeated here.
    return MXSDK2CalculateFunctions::CalculateDwPe(Y, x, y, whiteX, whiteY, wavelength, purity);
}
}
