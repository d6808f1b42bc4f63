// The wrapper's measurement calls: colour, JEITA, FMA, waveform and VRR
// measurements, package measurements and the single readings.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "MXSDK.h"
#include "MXSDK2Mx.h"
#include "MXSDK2PackageData.h"
#include "MXSDK2Probe.h"
#include "PackageData.h"
#include "RunFlickerStandard.h"
#include "Settings.h"

namespace MX_SDK {

namespace {

// When Measure answers this, the measurement calls built on PackageMeasure and MeasureAndReadCode
// go on and read the record; another nonzero result ends them.
constexpr int kMeasuredWithError = 426;
constexpr int kSyncOutOfRange = 20;
constexpr int kPackageRecords = 20;

using Clock = std::chrono::steady_clock;

// The steady clock keeps the duration independent of changes to the system time. Parts of a
// millisecond are cut off: 1999 microseconds give 1.
long ElapsedMs(Clock::time_point start)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count() /
                             1000);
}

// A probe getter's value, +infinity when the getter fails.
template <class Getter>
double Read(MXSDK2Probe& probe, Getter getter)
{
    double value = kInvalidValue;
    if ((probe.*getter)(&value) != 0)
        return kInvalidValue;
    return value;
}

// External sync out of range: an error record without values.
template <class Record>
void MarkSyncOutOfRange(Record& data, std::atomic<int>& lastError)
{
    lastError = kSyncOutOfRange;
    data.setErrCode(kSyncOutOfRange);
    data.setErrType(MEAS_ERR_TYPE_ERROR);
    data.invalidateData();
}

// In external sync (mode 2) the record takes the instrument's present sync
// value, which its validity check reads.
template <class Record>
void RefreshSyncValue(MXSDK& sdk, Record& data)
{
    if (data.getSyncMode() != 2)
        return;
    int mode = 0;
    double value = 0;
    sdk.getSyncMode(mode, value);
    data.setSyncModeVal(value);
}

}  // namespace

// Runs n measurements as one package, fetches the stored records from the probe and appends them
// to out, which is not cleared first. The two callbacks supply what differs between record types:
// prepare reads settings once, read converts one raw record. The template is defined in this
// source file, so a use elsewhere would need an explicit instantiation here to link.
template <class Record>
int MXSDK::PackageMeasure(std::vector<Record>& out, int n, long& ms, const std::function<void()>& prepare,
                          const std::function<void(Record&, const tagMXSDK2PackageData&)>& read)
{
    ms = 0;
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr || m_pProbe == nullptr)
        return 599;
    // The settings every record carries; their result codes are ignored.
    int syncMode = 0;
    double syncValue = 0;
    getSyncMode(syncMode, syncValue);
    int averagingTimes = 1;
    getAveragingTimes(averagingTimes);
    // Called after the handle checks and under the lock, so the callback may use m_pMx directly.
    // It runs before the clock starts, which keeps its SDK traffic out of ms.
    prepare();

    const Clock::time_point start = Clock::now();
    const int rc = m_pMx->PackageMeasure(n);
    ms = ElapsedMs(start);
    if (rc != 0 && rc != kMeasuredWithError)
        return rc;
    if (n < 1 || n > kPackageRecords)
        return 402;  // more than the probe keeps
    tagMXSDK2PackageData records[kPackageRecords];
    // The values start at -1, so a field the probe does not write cannot pass for a measured 0.
    for (tagMXSDK2PackageData& r : records) {
        std::memset(&r, 0, sizeof r);
        r.number = -1;
        r.probeNo = -1;
        r.x = r.y = r.Lv = r.LvfL = r.T = r.duv = r.ud = r.vd = -1.0;
        r.X = r.Y = r.Z = r.ld = r.Pe = r.dT = r.FMA = -1.0;
    }
    // Goes in as the room offered and comes back as the records delivered. With n = 5 an answer of
    // 3 yields three records, and an answer of 8 is cut to five, so the loop stays within what was
    // asked for.
    unsigned long count = static_cast<unsigned long>(n);
    const int got = m_pProbe->GetPackageData(records, &count);
    if (got != 0)
        return got;
    // Only the records the probe filled.
    const unsigned long filled = std::min<unsigned long>(count, static_cast<unsigned long>(n));
    for (unsigned long i = 0; i < filled; ++i) {
        Record data;
        read(data, records[i]);
        data.setDate(wxDateTime::UNow());
        data.setSyncMode(syncMode);
        data.setSyncModeVal(syncValue);
        data.setAveragingTimes(averagingTimes);
        // The record's own error is noted first; a sync value out of range then replaces it, both
        // in the record and as the last error. The check has to follow setSyncModeVal, whose value
        // it reads.
        if (data.getErrType() == MEAS_ERR_TYPE_ERROR)
            m_nLastMeasureErrorCode = data.getErrCode();
        if (!data.isEXTSyncModeFreqValid().first)
            MarkSyncOutOfRange(data, m_nLastMeasureErrorCode);
        out.push_back(data);
    }
    return 0;
}

// Shared core of the single measurements: triggers one, times it, reads the result code and files
// it in the record. -1 means that the caller should go on and read values; another result is final
// and is returned as it stands. The caller must hold the connection lock and have checked m_pMx
// and m_pProbe.
int MXSDK::MeasureAndReadCode(MeasureData& data, long* ms, const std::function<int(MXSDK2Probe&, int*)>& readCode,
                              int* codeOut)
{
    const Clock::time_point start = Clock::now();
    data.setStartMeasureTime(wxDateTime::UNow());
    const int rc = m_pMx->Measure();
    const long elapsed = ElapsedMs(start);
    data.setEndMeasureTime(wxDateTime::UNow());
    // Written before the result is tested, so the caller gets the duration of a failed measurement
    // too.
    if (ms != nullptr)
        *ms = elapsed;
    if (rc != 0 && rc != kMeasuredWithError)
        return rc;
    int code = 0;
    const int read = readCode(*m_pProbe, &code);
    if (read != 0)
        return read;
    // Passed on before the validity test, so the caller also sees a code that is then refused.
    if (codeOut != nullptr)
        *codeOut = code;
    if (!isValidMeasErrorCode(code)) {
        // A code the instrument cannot give: the record must not look
        // measured, and the caller is told the measurement failed.
        data.setErrCode(code);
        data.setErrType(MEAS_ERR_TYPE_ERROR);
        data.setDate(data.getStartMeasureTime());
        return kMeasuredWithError;
    }
    data.setErrCode(code);
    data.setErrType(GetMeasErrorType(rc, code));
    if (isMeasError(rc, code))
        m_nLastMeasureErrorCode = code;
    return -1;
}

// A value whose getter fails is stored as kInvalidValue and the call still returns 0, as it does
// when the sync frequency is out of range. The caller therefore has to look at the record, not
// just at the result.
int MXSDK::Measure(ColorMeasureData& data, long& ms)
{
    ms = 0;
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr || m_pProbe == nullptr)
        return 599;
    // Has to come before the validity check further down, which would otherwise judge a sync value
    // left from earlier.
    RefreshSyncValue(*this, data);
    const int rc = MeasureAndReadCode(
        data, &ms, [](MXSDK2Probe& p, int* code) { return p.get_RD(code); }, nullptr);
    if (rc != -1)
        return rc;
    MXSDK2Probe& probe = *m_pProbe;
    if (!data.isEXTSyncModeFreqValid().first) {
        MarkSyncOutOfRange(data, m_nLastMeasureErrorCode);
    } else {
        data.setX(Read(probe, &MXSDK2Probe::get_X));
        data.setY(Read(probe, &MXSDK2Probe::get_Y));
        data.setZ(Read(probe, &MXSDK2Probe::get_Z));
        data.setsX(Read(probe, &MXSDK2Probe::get_sx));
        data.setsY(Read(probe, &MXSDK2Probe::get_sy));
        data.setLvCdm(Read(probe, &MXSDK2Probe::get_Lv));
        data.setLvfL(Read(probe, &MXSDK2Probe::get_LvfL));
        data.setud(Read(probe, &MXSDK2Probe::get_ud));
        data.setvd(Read(probe, &MXSDK2Probe::get_vd));
        data.setduv(Read(probe, &MXSDK2Probe::get_duv));
        data.setT(Read(probe, &MXSDK2Probe::get_T));
        data.setld(Read(probe, &MXSDK2Probe::get_ld));
        data.setPe(Read(probe, &MXSDK2Probe::get_Pe));
    }
    double dT = 0;
    // Set also for a record marked out of range, because it stands after that branch. Since -0.0
    // == 0 holds, the comparison turns a negative zero into a plain one.
    if (probe.get_LastMeasDeltaTemp(&dT) == 0)
        data.setdT(dT == 0 ? 0.0 : dT);  // no negative zero
    data.setDate(data.getStartMeasureTime());
    return 0;
}

int MXSDK::FlickerJEITA(JEITA_MeasureData& data, long& ms)
{
    data.setWeightingProfileCode(m_nWeightingProfileCode);
    {
        // The block ends before the connection lock is taken, so this method does not hold the two
        // together.
        std::lock_guard<std::mutex> hold(m_weightingMutex);
        data.setWeightingFileName(m_sWeightingFileName);
    }
    ms = 0;
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr || m_pProbe == nullptr)
        return 599;
    const int rc = MeasureAndReadCode(
        data, &ms, [](MXSDK2Probe& p, int* code) { return p.get_RJEITA(code); }, nullptr);
    if (rc != -1)
        return rc;
    double value = kInvalidValue;
    const int read = m_pProbe->get_FlckrJEITA(&value);
    if (read != 0)
        return read;
    if (RunFlickerStandard::IsVesa())
        ConvertJEITAToVESA(value);
    data.setJEITA(value);
    data.setDate(data.getStartMeasureTime());
    return 0;
}

int MXSDK::FlickerFMA(FMA_MeasureData& data, long& ms)
{
    ms = 0;
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr || m_pProbe == nullptr)
        return 599;
    RefreshSyncValue(*this, data);
    const int rc = MeasureAndReadCode(
        data, &ms, [](MXSDK2Probe& p, int* code) { return p.get_RFMA(code); }, nullptr);
    if (rc != -1)
        return rc;
    // Read before the sync check, so a failing getter returns its code even when the sync
    // frequency is out of range as well.
    double value = kInvalidValue;
    const int read = m_pProbe->get_FlckrFMA(&value);
    if (read != 0)
        return read;
    if (!data.isEXTSyncModeFreqValid().first) {
        MarkSyncOutOfRange(data, m_nLastMeasureErrorCode);
    } else {
        data.setFMA(value);
    }
    data.setDate(data.getStartMeasureTime());
    return 0;
}

int MXSDK::MeasureWaveform(Waveform_MeasureData& data)
{
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr || m_pProbe == nullptr)
        return 599;
    {
        std::lock_guard<std::mutex> hold(m_weightingMutex);
        data.weightingFileName = m_sWeightingFileName;
    }
    const int rc = MeasureAndReadCode(
        data, nullptr, [](MXSDK2Probe& p, int* code) { return p.get_RWaveform(code); }, nullptr);
    if (rc != -1)
        return rc;
    // The depths as the probe gives them; depthResult tells whether they hold.
    double modulation = 0;
    // The second depth is read after the first succeeded; otherwise waveformDepth stays 0 and
    // depthResult keeps the first failure. The method returns 0 in both cases, so depthResult must
    // be tested before the depths are used.
    int depth = m_pProbe->GetModulationDepth(&modulation);
    data.modulationDepth = modulation;
    double waveform = 0;
    if (depth == 0)
        depth = m_pProbe->GetWaveformDepth(&waveform);
    data.waveformDepth = waveform;
    data.depthResult = depth;
    data.setDate(data.getStartMeasureTime());
    return 0;
}

int MXSDK::MeasureVRR(VRR_MeasureData& data, int& code)
{
    // Asked before this method takes its own lock. The connection may close in between, which the
    // handle check below catches.
    const bool vrrDisplayMode = IsVRRSupported() && !IsMX9ADevice();
    ConnectionLock::Shared use(m_connectionLock);
    if (!m_bIsOpen || m_pMx == nullptr || m_pProbe == nullptr)
        return 599;
    if (vrrDisplayMode)
        m_pMx->put_DisplayMode(15);
    {
        std::lock_guard<std::mutex> hold(m_weightingMutex);
        data.waveform.weightingFileName = m_sWeightingFileName;
    }
    // The code output is written once the measurement and the code read have succeeded; on an
    // earlier failure the caller's variable keeps its old value.
    const int rc = MeasureAndReadCode(
        data.waveform, nullptr, [](MXSDK2Probe& p, int* c) { return p.get_RWaveform(c); }, &code);
    if (rc != -1)
        return rc;
    data.waveform.setDate(data.waveform.getStartMeasureTime());
    return 0;
}

// The averaging mode is read once before the package starts and then written into each record,
// starting from 1 if the getter delivers nothing.
int MXSDK::ColorPackageMeasure(std::vector<ColorMeasureData>& out, int n, long& ms)
{
    int averagingMode = 1;
    return PackageMeasure<ColorMeasureData>(
        out, n, ms, [&] { m_pMx->get_AveragingMode(&averagingMode); },
        [&](ColorMeasureData& data, const tagMXSDK2PackageData& record) {
            PackageData::GetColorMeasureData(data, record);
            data.setAveragingMode(averagingMode);
            data.setIntegrationTime(0);
        });
}

int MXSDK::FlickerFMAPackageMeasure(std::vector<FMA_MeasureData>& out, int n, long& ms)
{
    int fmaMode = 1;
    return PackageMeasure<FMA_MeasureData>(
        out, n, ms, [&] { fmaMode = GetFlickerOutputSensor(); },
        [&](FMA_MeasureData& data, const tagMXSDK2PackageData& record) {
            PackageData::GetFmaMeasureData(data, record);
            data.setFMAMode(fmaMode);
        });
}

// Leaves the Lvxy calibration mode first, then stops at the first nonzero result, so x may be set
// while y and Lv are not. Unlike the other measurements, it treats 426 as a failure too.
int MXSDK::Measure_Lvxy(double& x, double& y, double& Lv)
{
    return WithProbe([&](MXSDK2Probe& probe) {
        int rc = m_pMx->ResetLvxyCalMode();
        if (rc == 0)
            rc = m_pMx->Measure();
        if (rc == 0)
            rc = probe.get_sx(&x);
        if (rc == 0)
            rc = probe.get_sy(&y);
        if (rc == 0)
            rc = probe.get_Lv(&Lv);
        return rc;
    });
}

int MXSDK::getDetectedEmissionFrequency(double& frequency, int& code)
{
    code = 0;
    return WithProbe([&](MXSDK2Probe& probe) {
        // The probe's code is read also after a failed detection: it says why.
        const int detected = m_pMx->DetectEmissionFrequency();
        const int read = probe.GetDetectedEmissionFrequency(&frequency);
        const int status = probe.get_RD(&code);
        // The earliest failure wins: detection 0, frequency read 5 and status 7 give 5. The
        // frequency and code may have been written all the same.
        return detected != 0 ? detected : read != 0 ? read : status;
    });
}

// Rounds to two decimals: 59.946 becomes 5994.6, then 5995, then 59.95. A failed read leaves the
// caller's frequency unchanged.
int MXSDK::GetExternalFreq(double& frequency)
{
    return WithInstrument([&](MXSDK2Mx& mx) {
        double value = 0;
        const int rc = mx.GetExtSyncFrequency(&value);
        if (rc == 0)
            frequency = std::round(value * 100.0) / 100.0;  // halves away from zero
        return rc;
    });
}

int MXSDK::getSVMvalue(double& value)
{
    return WithProbe([&](MXSDK2Probe& probe) { return probe.GetSVMValue(&value); });
}

int MXSDK::GetFlickerOutputSensor()
{
    tagDisplayModes mode = DisplayMode_LvXY;
    if (getDisplayMode(mode) != 0)
        mode = DisplayMode_LvXY;
    // Modes 11, 12 and 13 give 0, the others 1: mode 13 gives 0 and mode 14 gives 1.
    return mode >= 11 && mode <= 13 ? 0 : 1;
}

// The overloads without arguments measure nothing; they hand out a new record that the caller has
// to delete.
JEITA_MeasureData* MXSDK::FlickerJEITA() { return new JEITA_MeasureData(66); }

FMA_MeasureData* MXSDK::FlickerFMA() { return new FMA_MeasureData(); }

}  // namespace MX_SDK
