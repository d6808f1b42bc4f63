// The exported calculation facade: every operation checks for its
// implementation and forwards.
#include "CalcFunctions.h"

#include <new>

#include "CalcFunctionsImpl.h"

namespace {
// The int-returning forwarders below give this code when m_pImpl is null; in that case nothing is
// called and the caller's output variables keep their old contents. The mode queries,
// SetSVMFindPeakMode and GetFSFUserEndFrequency fall back to zero instead.
constexpr int kNoImplementation = -2;
}

// Once this constructor returns, m_pImpl is non-null. Running out of memory is reported by an
// exception, not by a half-built object whose calls all answer kNoImplementation.
CalcFunctions::CalcFunctions(bool loadUserPlugin) : m_pImpl(nullptr)
{
    // The nothrow form covers the allocation alone. An exception thrown by the CalcFunctionsImpl
    // constructor still passes through to the caller, and the language then releases the memory.
    m_pImpl = new (std::nothrow) CalcFunctionsImpl(loadUserPlugin);
    // Because the constructor throws here, the destructor does not run for this object; nothing
    // has been acquired yet, so nothing leaks.
    if (!m_pImpl)
        throw std::bad_alloc();
}

// The facade owns its implementation, so pointers into that object must not outlive the facade.
CalcFunctions::~CalcFunctions()
{
    // Deleting a null pointer does nothing, so no check is needed before it.
    delete m_pImpl;
    m_pImpl = nullptr;
}

// Tcp and duv are handed on as they came, without a null check at this level.
int CalcFunctions::CalculateTcpDuv(double Y, double x, double y, double* Tcp, double* duv)
{
    return m_pImpl ? m_pImpl->CalculateTcpDuv(Y, x, y, Tcp, duv) : kNoImplementation;
}

// The outputs wavelength and purity stand between the sample's x, y and the reference pair xw, yw.
// The neighbouring doubles share one type, so the compiler would not notice if two of them were
// swapped in the forwarding call.
int CalcFunctions::CalculateDwPe(double Y, double x, double y, double* wavelength, double* purity, double xw, double yw,
                                 bool checkWhite)
{
    return m_pImpl ? m_pImpl->CalculateDwPe(Y, x, y, wavelength, purity, xw, yw, checkWhite) : kNoImplementation;
}

// The seventeen separate output pointers are packed into one array, because the implementation
// takes them as a single argument.
int CalcFunctions::CalculateColor(double X, double Y, double Z, double* out1, double* out2, double* out3, double* out4,
                                  double* out5, double* out6, double* out7, double* out8, double* out9, double* out10,
                                  double* out11, double* out12, double* out13, double* out14, double* out15,
                                  double* out16, double* out17)
{
    // The position is what gives each pointer its meaning: out1 lands at index 0, out10 at index 9
    // and out17 at index 16. Only the pointers are copied, so a write through out[9] goes straight
    // to the caller's out10. The array itself lives on the stack and ends with this call, so its
    // address must not be kept.
    double* out[17] = {out1,  out2,  out3,  out4,  out5,  out6,  out7,  out8, out9,
                       out10, out11, out12, out13, out14, out15, out16, out17};
    return m_pImpl ? m_pImpl->CalculateColor(X, Y, Z, out) : kNoImplementation;
}

// Y, uPrime, vPrime and then Yn, xn, yn are six doubles in a row; keep this order when changing
// either signature, since a mix-up would still compile.
int CalcFunctions::CalculateUpdateData(double Y, double uPrime, double vPrime, double Yn, double xn, double yn,
                                       double* L, double* u, double* v, double* dE)
{
    return m_pImpl ? m_pImpl->CalculateUpdateData(Y, uPrime, vPrime, Yn, xn, yn, L, u, v, dE) : kNoImplementation;
}

// All fourteen arguments go through in the declared order, reserved included, so a change to the
// implementation's parameter list has to be matched here.
int CalcFunctions::CalculateFlicker(int weightType, int circuit, double* samples, unsigned count, double offset,
                                    double reserved, double* flicker, double* peakFrequency, double* spectrum,
                                    unsigned* spectrumCount, double resolution, double extractStep,
                                    double samplingFrequency, int dataType)
{
    return m_pImpl ? m_pImpl->CalculateFlicker(weightType, circuit, samples, count, offset, reserved, flicker,
                                               peakFrequency, spectrum, spectrumCount, resolution, extractStep,
                                               samplingFrequency, dataType)
                   : kNoImplementation;
}

// Here circuit and resolution come first and count precedes samples, whereas CalculateFlicker
// takes samples before count and resolution near the end. Do not copy an argument list from one to
// the other.
int CalcFunctions::CalculateFilterWaveform(int circuit, double resolution, unsigned count, double* samples,
                                           double* filtered, double* peakLevel, double* peakFrequency, double* spectrum,
                                           unsigned* spectrumCount, double* reserved, double* endFrequency,
                                           double* outResolution)
{
    return m_pImpl ? m_pImpl->CalculateFilterWaveform(circuit, resolution, count, samples, filtered, peakLevel,
                                                      peakFrequency, spectrum, spectrumCount, reserved, endFrequency,
                                                      outResolution)
                   : kNoImplementation;
}

int CalcFunctions::CalculateSetFilterType(int type)
{
    return m_pImpl ? m_pImpl->CalculateSetFilterType(type) : kNoImplementation;
}

int CalcFunctions::CalculateSetSamplingCondition(double resolution, unsigned exponent)
{
    return m_pImpl ? m_pImpl->CalculateSetSamplingCondition(resolution, exponent) : kNoImplementation;
}

// This takes a sampling frequency, while CalculateSetSamplingCondition takes a resolution in the
// same position. Both are doubles, so calling the wrong one compiles.
int CalcFunctions::CalculateSetSVMSamplingCondition(double samplingFrequency, unsigned exponent)
{
    return m_pImpl ? m_pImpl->CalculateSetSVMSamplingCondition(samplingFrequency, exponent) : kNoImplementation;
}

int CalcFunctions::CalculateSetCutoffFrequency(double hz)
{
    return m_pImpl ? m_pImpl->CalculateSetCutoffFrequency(hz) : kNoImplementation;
}

int CalcFunctions::CalculateSetCircuit(int circuit)
{
    return m_pImpl ? m_pImpl->CalculateSetCircuit(circuit) : kNoImplementation;
}

int CalcFunctions::CalculateSetFlickerWeights(int weightType, double* gain, double* phase, unsigned start, unsigned end,
                                              unsigned step)
{
    return m_pImpl ? m_pImpl->CalculateSetFlickerWeights(weightType, gain, phase, start, end, step) : kNoImplementation;
}

int CalcFunctions::CalculateGetFlickerWeightsAttribs(int weightType, unsigned* start, unsigned* end, unsigned* step)
{
    return m_pImpl ? m_pImpl->CalculateGetFlickerWeightsAttribs(weightType, start, end, step) : kNoImplementation;
}

int CalcFunctions::CalculateGetFlickerWeightsData(int weightType, double* gain)
{
    return m_pImpl ? m_pImpl->CalculateGetFlickerWeightsData(weightType, gain) : kNoImplementation;
}

// The two unnamed reserved pointers are dropped here, so eighteen parameters become sixteen
// arguments. They are never read or written, and null may be passed for them. From trendMin
// onwards the positions in the two lists therefore differ.
int CalcFunctions::CalculateVRR(double samplingFrequency, int totalSamples, double windowWidth, double* samples,
                                unsigned* sourceCount, double* index, double* trend, unsigned* /*reserved1*/,
                                double* trendMin, double* trendMax, double* trendAverage, unsigned* trendCount,
                                double* weighted, unsigned* /*reserved2*/, double* weightedMin, double* weightedMax,
                                double* weightedAverage, unsigned* weightedCount)
{
    return m_pImpl ? m_pImpl->CalculateVRR(samplingFrequency, totalSamples, windowWidth, samples, sourceCount, index,
                                           trend, trendMin, trendMax, trendAverage, trendCount, weighted, weightedMin,
                                           weightedMax, weightedAverage, weightedCount)
                   : kNoImplementation;
}

// Only the unnamed spare value is left out, giving eleven arguments from twelve parameters; the
// pointer called reserved is still forwarded.
int CalcFunctions::CalculateSVM(double* svm, double* amplitude, double* ratio, double* contribution, double* reserved,
                                double* fMax, unsigned* lineCount, double* resolution, unsigned /*spare*/,
                                double* samples, double samplingFrequency, unsigned exponent)
{
    return m_pImpl ? m_pImpl->CalculateSVM(svm, amplitude, ratio, contribution, reserved, fMax, lineCount, resolution,
                                           samples, samplingFrequency, exponent)
                   : kNoImplementation;
}

int CalcFunctions::SetMXSeries(int series) { return m_pImpl ? m_pImpl->SetMXSeries(series) : kNoImplementation; }

// Without an implementation the result is 0, not kNoImplementation, so a caller cannot recognise
// that case by testing for -2.
int CalcFunctions::SetSVMFindPeakMode(bool on) { return m_pImpl ? m_pImpl->SetSVMFindPeakMode(on) : 0; }

// On the fallback path 0 is returned and *on is not written, so the caller should initialise the
// variable before the call.
int CalcFunctions::GetSVMFindPeakMode(bool* on) { return m_pImpl ? m_pImpl->GetSVMFindPeakMode(on) : 0; }

int CalcFunctions::GetUserTmMode(bool* on) { return m_pImpl ? m_pImpl->GetUserTmMode(on) : 0; }

// The value itself is the result, so there is no separate error code; 0.0 is also what a missing
// implementation yields.
double CalcFunctions::GetFSFUserEndFrequency() { return m_pImpl ? m_pImpl->GetFSFUserEndFrequency() : 0.0; }
