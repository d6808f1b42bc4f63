// The probe's flicker sample transfers: line by line on request ("FDR",
// "WDR") or the binary streams that follow a measurement reply on USB,
// into the flicker record of the evaluation that asked (kind 1 JEITA: the
// first records; 2 waveform and 4 VRR: the second ones).
#include "MXSDK2ProbeImpl.h"
#include "MXSDK2ResultCodes.h"

#include <algorithm>
#include <limits>

#include "FlickerTransfer.h"
#include "MXSDK2Other.h"
#include "MXSDK2ProbeImplInternal.h"
#include "SampleExponent.h"

namespace {

// Upper bounds on the elements cleared before a transfer; the smaller of the bound and the
// record's own size is used, so a short record is never overrun.
constexpr int kMx9Cleared = 360000;
constexpr int kAsyncCleared = 99999;
constexpr double kInf = std::numeric_limits<double>::infinity();

// A record with arrays is emptied for reuse; one without gets them.
template <class Record>
bool PrepareRecord(Record& r, bool mx9)
{
    // A capacity other than 0 means the arrays exist, so mx9 matters only on the first use of a
    // record.
    if (r.capacity != 0) {
        r.reset();
        return true;
    }
    return r.allocData(mx9);
}

void Fill(double* a, int n, double v)
{
    // Null arrays and counts of 0 or less are skipped, which lets callers pass every array of a
    // record without testing each.
    if (a != nullptr && n > 0)
        std::fill(a, a + n, v);
}

// The other array of a luminance pair from the unit one: converted to the
// other unit, or copied.
void ConvertOrCopy(const double* unit, double* other, long n, bool convert, bool unitIsFL)
{
    if (unit == nullptr || other == nullptr)
        return;
    // Without convert both arrays end up with the same numbers, in the unit the samples arrived
    // in.
    for (long i = 0; i < n; ++i)
        other[i] = !convert ? unit[i] : (unitIsFL ? convertLvFromFlToCdm2(unit[i]) : convertLvFromCdm2ToFl(unit[i]));
}

// Exact base-2 logarithm, 0 for anything that is not a power of two: 4096 gives 12, 5000 gives 0.
int Log2OrZero(long n)
{
    if (n <= 0 || (n & (n - 1)) != 0)
        return 0;
    int e = 0;
    while ((1L << e) < n)
        ++e;
    return e;
}

}  // namespace

// Reads one reply line and drops it: a measurement that announced no samples.
void MXSDK2ProbeImpl::DropReplyLine()
{
    if (!m_pConnectionHandle)
        return;
    // The result of the read is ignored because the callers here report kMxErrMeasurementFailed
    // either way.
    char line[1200];
    (void)m_pConnectionHandle->Read(line, sizeof line, 1, 0, -1);
}

// Copies the probe state the line transfers need into one value; convert is left to the caller
// because the ADC and AFE paths take it from different options.
FlickerLineContext MXSDK2ProbeImpl::LineContext(int kind, bool convert)
{
    FlickerLineContext ctx;
    ctx.probeNumber = m_nNumber;
    ctx.mx9 = IsMX9AType();
    ctx.expanded = IsExpandedSamplingNumberSupported();
    ctx.displayMode = m_sMxStatus.displayMode;
    ctx.lvInFL = m_bLvInFL;
    ctx.convert = convert;
    ctx.kind = kind;
    return ctx;
}

// The checks every transfer starts with: 1 for an unknown kind, 404 without
// a port; else 0.
static int TransferGate(int kind, bool hasPort)
{
    if (kind != 1 && kind != 2 && kind != 4)
        return 1;
    return hasPort ? kMxOk : kMxErrInternal;
}

int MXSDK2ProbeImpl::GetFlckrDataADC(int kind)
{
    Lock lock(m_pConnectionMutex);
    if (const int gate = TransferGate(kind, m_pConnectionHandle != nullptr))
        return gate;
    // Kinds 2 and 4 share the second record, so a VRR transfer replaces the samples of an earlier
    // waveform transfer and the reverse.
    tagMXSDK2ProbeADCFlickerData& R = adcData[kind == 1 ? 0 : 1];
    if (!PrepareRecord(R, IsMX9AType()))
        return kMxErrInternal;
    // JEITA samples are converted in every case, the other kinds only when the option asks for it.
    const FlickerLineContext ctx = LineContext(kind, kind == 1 || m_sMxStatus.waveformAdcOption == 1);
    return TransferAdcLines(*m_pConnectionHandle, ctx, R, &m_sMxStatus.flickerSamplingFrequency);
}

// Receives the binary ADC stream straight into the second waveform pair, checks it, then corrects
// the samples in place and derives the other unit. It depends on the sample count that the
// measurement left in m_sMxStatus.
int MXSDK2ProbeImpl::GetFlckrDataADC_MX9A(int kind)
{
    Lock lock(m_pConnectionMutex);
    if (const int gate = TransferGate(kind, m_pConnectionHandle != nullptr))
        return gate;
    tagMXSDK2ProbeADCFlickerData& R = adcData[kind == 1 ? 0 : 1];
    if (!PrepareRecord(R, IsMX9AType()))
        return kMxErrMeasurementFailed;
    const int cleared = std::min(R.capacity, kMx9Cleared);
    for (double* a :
         {R.waveFL, R.waveCd, R.filteredFL, R.filteredCd, R.wave2FL, R.wave2Cd, R.filtered2FL, R.filtered2Cd})
        Fill(a, cleared, 0.0);
    Fill(R.spectrum, std::min(R.capacity, kFlickerCapacityADC), kInf);

    const long count = m_sMxStatus.adcSampleCount;
    // A second call without a new measurement finds -1 here and ends in the branch below instead
    // of waiting for a stream that was never announced.
    m_sMxStatus.adcSampleCount = -1;  // used once, whatever comes
    if (count < 1) {
        DropReplyLine();
        return kMxErrMeasurementFailed;
    }
    R.exponent = mxrules::FloorLog2AtLeast6(count);
    R.sampleCount = static_cast<int>(std::min<long>(count, R.capacity));

    // The stream arrives in the unit the probe is set to, so that array is the target and its
    // partner is calculated afterwards.
    double* unit = m_bLvInFL ? R.wave2FL : R.wave2Cd;
    double* other = m_bLvInFL ? R.wave2Cd : R.wave2FL;
    AdcStreamParser parser(unit, static_cast<std::size_t>(R.capacity));
    int rc = ReceiveAdcStream(*m_pConnectionHandle, parser);
    // The correction loop further down runs to count without clamping it, so the count has to pass
    // this check against the capacity first.
    if (rc == 0)
        rc = CheckAdcStream(parser, count, static_cast<std::size_t>(R.capacity));
    if (rc != 0) {
        // A stream that broke off or did not hold together may still be
        // arriving: the next command waits for the line first.
        if (rc == kMxErrMeasurementFailed)
            m_pConnectionHandle->MarkOutOfStep();
        // The parser wrote directly into the record, so a failed stream has left partial samples
        // there.
        R.reset();
        return rc;
    }
    R.darkOffset = parser.DarkOffset();
    const double dark = parser.DarkOffset();
    const double k = parser.Factor();
    for (long i = 0; i < count; ++i) {
        // Both results start from the raw sample, which is saved here because unit[i] is
        // overwritten in the same pass.
        const double raw = unit[i];
        const double converted = m_bLvInFL ? convertLvFromFlToCdm2(raw) : convertLvFromCdm2ToFl(raw);
        other[i] = (converted - dark) * k;
        unit[i] = (raw - dark) * k;
    }
    R.sampleCount = static_cast<int>(count);
    if (kind == 4 || m_sMxStatus.asyncWaveformSetting == 1)
        R.exponent = mxrules::FloorLog2AtLeast6(count);
    // Spacing of the spectrum lines: 3000 Hz over 6000 samples gives 0.5 Hz. count is at least 1
    // at this point.
    R.resolution = m_sMxStatus.flickerSamplingFrequency / static_cast<double>(count);
    R.circuitCode = 1;
    return 0;
}

// Fills the AFE record of the given kind, either line by line or from the binary stream. The two
// paths differ in who sets the record's results: the line transfer gets the whole record, while
// the binary path stores count, resolution and exponent itself.
int MXSDK2ProbeImpl::GetFlckrDataAFE(int kind, bool binary)
{
    Lock lock(m_pConnectionMutex);
    if (const int gate = TransferGate(kind, m_pConnectionHandle != nullptr))
        return gate;
    tagMXSDK2ProbeAFEFlickerData& R = afeData[kind == 1 ? 0 : 1];
    const bool mx9 = IsMX9AType();
    if (!PrepareRecord(R, mx9))
        return binary ? kMxErrMeasurementFailed : kMxErrInternal;
    const bool convert = kind == 1 || m_sMxStatus.waveformAfeOption == 1;

    if (!binary) {
        const FlickerLineContext ctx = LineContext(kind, convert);
        const int rc = TransferAfeLines(*m_pConnectionHandle, ctx, R, &m_sMxStatus.flickerSamplingFrequency);
        // The announced count is used up only by a successful line transfer; the binary path below
        // clears it whatever the outcome.
        if (rc == 0)
            m_sMxStatus.asyncSampleCount = -1;
        return rc;
    }

    const int cleared = std::min(R.capacity, mx9 ? kMx9Cleared : kFlickerCapacityAFE);
    Fill(R.waveFL, cleared, 0.0);
    Fill(R.waveCd, cleared, 0.0);
    for (FlickerArraySet& s : R.series) {
        Fill(s.waveFL, cleared, 0.0);
        Fill(s.waveCd, cleared, 0.0);
    }
    Fill(R.spectrum, std::min(R.capacity, 50000), kInf);

    const int count = m_sMxStatus.asyncSampleCount;
    R.sampleCount = count;
    // Picks the array of a pair that matches the unit of the incoming samples.
    auto unitOf = [this](FlickerArraySet& s) { return m_bLvInFL ? s.waveFL : s.waveCd; };
    // Wraps the record's own arrays as a set, so that unitOf and finish serve both the single
    // waveform and the MX-9 series.
    FlickerArraySet first{R.waveFL, R.waveCd, R.filteredFL, R.filteredCd};
    double resolution = 0.0;
    unsigned exponent = 0;
    int rc = 0;
    if (mx9) {
        rc = GetAsyncWaveformData(unitOf(R.series[0]), count, resolution, exponent, m_dLastMeasDeltaTemp,
                                  unitOf(R.series[1]), unitOf(R.series[2]), unitOf(R.series[3]), unitOf(R.series[4]),
                                  kind == 4, static_cast<unsigned long>(R.capacity));
    } else {
        rc = GetAsyncWaveformData(unitOf(first), count, resolution, exponent, m_dLastMeasDeltaTemp, nullptr, nullptr,
                                  nullptr, nullptr, false, static_cast<unsigned long>(R.capacity));
    }
    // Cleared after the call, since count was copied beforehand and the same announcement must not
    // serve twice.
    m_sMxStatus.asyncSampleCount = -1;
    // 4 comes with complete samples and only reports the stream's status, so the record is kept
    // and the code is passed on to the caller.
    if (rc != 0 && rc != 4) {
        R.reset();
        return rc;
    }
    R.resolution = resolution;
    R.exponent = static_cast<int>(exponent);
    auto finish = [&](FlickerArraySet& s) {
        ConvertOrCopy(unitOf(s), m_bLvInFL ? s.waveCd : s.waveFL, count, convert, m_bLvInFL);
    };
    if (!mx9) {
        finish(first);
    } else if (kind == 4) {
        // For VRR only the second series received samples; ReceiveAfeSamples has zeroed the
        // others, so they need no conversion.
        finish(R.series[1]);
    } else {
        for (FlickerArraySet& s : R.series)
            finish(s);
    }
    return rc;
}

// Common receiver of the AFE binary streams: chooses the stream form, parses into the caller's
// arrays, and sets resolution, exponent and deltaT only on success or with code 4. It takes no
// lock itself; GetFlckrDataAFE and GetFlckrDataAsyncAFE hold the connection mutex around it.
int MXSDK2ProbeImpl::ReceiveAfeSamples(bool async, double* data, int count, double& resolution, unsigned& exponent,
                                       double& deltaT, double* series1, double* series2, double* series3,
                                       double* series4, bool vrr, unsigned long capacity)
{
    if (!m_pConnectionHandle)
        return kMxErrInternal;
    const bool mx9 = IsMX9AType();
    // Also keeps count from being 0 in the divisions below.
    if (count < 1) {
        DropReplyLine();
        return kMxErrMeasurementFailed;
    }
    // All five arrays are required even for VRR, where one receives the stream and the other four
    // are zeroed.
    if (mx9 &&
        (data == nullptr || series1 == nullptr || series2 == nullptr || series3 == nullptr || series4 == nullptr))
        return kMxErrMeasurementFailed;
    if (!mx9 && data == nullptr)
        return kMxErrMeasurementFailed;

    AfeStreamRequest req;
    // Probes outside the MX-9 family send a single waveform; MX-9 sends luminance alone for VRR
    // and triples otherwise.
    req.form = !mx9 ? AfeStreamForm::kSingle : (vrr ? AfeStreamForm::kLuminance : AfeStreamForm::kTriples);
    req.async = async;
    req.count = count;
    AfeStreamOutputs out;
    out.capacity = capacity;
    if (req.form == AfeStreamForm::kLuminance) {
        out.series1 = series1;
    } else {
        out = AfeStreamOutputs{data, series1, series2, series3, series4, capacity};
    }
    AfeStreamParser parser(req.form, out);
    int rc = ReceiveAfeStream(*m_pConnectionHandle, req, parser);
    if (rc == 0)
        rc = CheckAfeStream(parser, req, capacity);
    // Covers a stream that arrived but failed the check as well as one that broke off.
    if (rc == kMxErrMeasurementFailed)
        m_pConnectionHandle->MarkOutOfStep();
    if (rc != 0) {
        // Nothing of a failed stream stays in the arrays.
        std::size_t written = 0;
        // The arrays may have been filled unevenly, so the longest count decides: with 10, 10, 9,
        // 9 and 9 values written, 10 are cleared in each.
        for (int c = 0; c < 5; ++c)
            written = std::max(written, parser.Count(c));
        const int n = static_cast<int>(std::min<std::size_t>(written, capacity));
        for (double* a : {out.data, out.series1, out.series2, out.series3, out.series4})
            Fill(a, n, 0.0);
        return rc;
    }
    // Values of an earlier transfer would otherwise pass for samples of this one.
    if (req.form == AfeStreamForm::kLuminance)
        for (double* a : {data, series2, series3, series4})
            Fill(a, count, 0.0);

    const double status = parser.Status();
    if (mx9) {
        // MX-9 takes the rate from the status, the others from the sample interval in the stream:
        // 0.001 s times 500 samples gives 2 Hz.
        resolution = m_sMxStatus.flickerSamplingFrequency / count;
    } else {
        resolution = 1.0 / (parser.Dt() * count);
    }
    exponent = static_cast<unsigned>(Log2OrZero(count));
    // Replaces the exact logarithm, which is 0 for a count such as 5000, in these synchronous MX-9
    // cases.
    if (!async && mx9 && (vrr || m_sMxStatus.asyncWaveformSetting == 1))
        exponent = static_cast<unsigned>(mxrules::FloorLog2AtLeast6(count));
    deltaT = parser.DeltaT();
    // GetFlckrDataAFE and GetFlckrDataAsyncAFE pass this very member as deltaT; the second
    // assignment serves callers that pass a variable of their own.
    m_dLastMeasDeltaTemp = parser.DeltaT();
    if (mx9)
        return 0;
    // The outputs are already set here, but the sampling frequency in the status keeps its old
    // value.
    if (status == -1.0)
        return 4;
    // An asynchronous transfer must not replace the rate that belongs to the last synchronous
    // measurement.
    if (!async)
        m_sMxStatus.flickerSamplingFrequency = 1.0 / parser.Dt();
    return 0;
}

// Despite the name this requests the synchronous stream (async is false); GetFlckrDataAFE uses it.
int MXSDK2ProbeImpl::GetAsyncWaveformData(double* data, int count, double& resolution, unsigned& exponent,
                                          double& deltaT, double* series1, double* series2, double* series3,
                                          double* series4, bool vrr, unsigned long capacity)
{
    return ReceiveAfeSamples(false, data, count, resolution, exponent, deltaT, series1, series2, series3, series4, vrr,
                             capacity);
}

// The asynchronous twin: same arguments, but the request is marked async, the exponent stays the
// exact logarithm and the status keeps its sampling frequency.
int MXSDK2ProbeImpl::GetAsyncWaveformDataOverload(double* data, int count, double& resolution, unsigned& exponent,
                                                  double& deltaT, double* series1, double* series2, double* series3,
                                                  double* series4, bool vrr, unsigned long capacity)
{
    return ReceiveAfeSamples(true, data, count, resolution, exponent, deltaT, series1, series2, series3, series4, vrr,
                             capacity);
}

// Fills the single asynchronous record. The port is not tested here; ReceiveAfeSamples does that,
// after the record has been prepared.
int MXSDK2ProbeImpl::GetFlckrDataAsyncAFE()
{
    Lock lock(m_pConnectionMutex);
    tagMXSDK2ProbeAsyncAFEFlickerData& A = asyncData;
    const bool mx9 = IsMX9AType();
    if (!PrepareRecord(A, mx9))
        return kMxErrInternal;
    const int length = A.allocatedLength();
    const int cleared = std::min(length, kAsyncCleared);
    if (mx9) {
        for (FlickerArraySet& s : A.series) {
            Fill(s.waveFL, cleared, 0.0);
            Fill(s.waveCd, cleared, 0.0);
        }
    } else {
        Fill(A.waveFL, cleared, 0.0);
        Fill(A.waveCd, cleared, 0.0);
    }
    Fill(A.filteredFL, cleared, 0.0);
    Fill(A.filteredCd, cleared, 0.0);
    Fill(A.spectrum, std::min(length, 50000), kInf);

    auto unitOf = [this](FlickerArraySet& s) { return m_bLvInFL ? s.waveFL : s.waveCd; };
    FlickerArraySet first{A.waveFL, A.waveCd, A.filteredFL, A.filteredCd};
    const int count = m_sMxStatus.asyncSampleCount;
    unsigned exponent = 0;
    // The resolution goes straight into the record, while exponent and count are stored only once
    // the code is known to be 0 or 4.
    const int rc =
        mx9 ? GetAsyncWaveformDataOverload(unitOf(A.series[0]), count, A.resolution, exponent, m_dLastMeasDeltaTemp,
                                           unitOf(A.series[1]), unitOf(A.series[2]), unitOf(A.series[3]),
                                           unitOf(A.series[4]), false, static_cast<unsigned long>(length))
            : GetAsyncWaveformDataOverload(unitOf(first), count, A.resolution, exponent, m_dLastMeasDeltaTemp, nullptr,
                                           nullptr, nullptr, nullptr, false, static_cast<unsigned long>(length));
    // No reset is needed for the samples, since ReceiveAfeSamples zeroes what a failed stream had
    // written.
    if (rc != 0 && rc != 4)
        return rc;
    A.exponent = static_cast<int>(exponent);
    A.sampleCount = count;
    // The asynchronous record always holds both units.
    if (mx9) {
        for (FlickerArraySet& s : A.series)
            ConvertOrCopy(unitOf(s), m_bLvInFL ? s.waveCd : s.waveFL, count, true, m_bLvInFL);
    } else {
        ConvertOrCopy(unitOf(first), m_bLvInFL ? first.waveCd : first.waveFL, count, true, m_bLvInFL);
    }
    return rc;
}
