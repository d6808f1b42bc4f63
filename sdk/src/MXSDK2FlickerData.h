// Sample and result buffers of a probe's flicker evaluations: two ADC
// records (JEITA; waveform and VRR), two AFE records (likewise), one
// asynchronous AFE record, two VRR records (ADC, AFE) and two SVM records
// (ADC, AFE). Internal to libMXSDK2.
//
// Arrays are heap arrays of doubles owned by their record; a null pointer
// means not allocated, and a record whose capacity is 0 has no arrays (its
// first reader allocates it). Arrays are allocated once at the largest size
// of the instrument family and reused, because an MX-9 AFE record holds
// about 100 MB. Records are never copied by sharing arrays: copyFrom gives
// the copy arrays of its own. Allocation does not throw; allocData and
// copyFrom report a failure with false and leave the record without arrays.
// None of the records takes a lock; the probe's callers hold the
// connection lock.
#ifndef MXSDK2_FLICKERDATA_H
#define MXSDK2_FLICKERDATA_H

#include <cstdint>

// Frequency axis of a spectrum in Hz; -1.0 each while unknown.
struct SpectrumAxis {
    double start = -1.0;
    double end = -1.0;
    double step = -1.0;
};

// Array lengths of the record kinds.
constexpr int kFlickerCapacityMX9 = 524288;
constexpr int kFlickerCapacityADC = 8192;   // other family
constexpr int kFlickerCapacityAFE = 99999;  // other family, and every asynchronous record
constexpr int kFlickerCapacityVRR = 524288;
constexpr int kFlickerZeroLengthVRR = 360000;  // what zeroPointers clears of a VRR record
constexpr int kFlickerCapacitySVM = 300000;

// One luminance pair of sampled values and one of filtered values.
struct FlickerArraySet {
    double* waveFL = nullptr;
    double* waveCd = nullptr;
    double* filteredFL = nullptr;
    double* filteredCd = nullptr;
};

struct tagMXSDK2ProbeADCFlickerData {
    int blockCount = 0;       // transfer blocks of the last fetch
    double resolution = 0.0;  // Hz per spectral line
    double darkOffset = 0.0;  // of the raw samples
    double luminanceFL = 0.0;
    double luminanceCd = 0.0;
    double meanCount = 1.0;  // mean raw sample value
    int exponent = 0;        // sample count exponent
    int sampleCount = 0;
    double* waveFL = nullptr;  // first array set (other family)
    double* waveCd = nullptr;
    double* filteredFL = nullptr;
    double* filteredCd = nullptr;
    int capacity = 0;           // length of every array; 0 = no arrays
    double* wave2FL = nullptr;  // second array set (MX-9 family)
    double* wave2Cd = nullptr;
    double* filtered2FL = nullptr;
    double* filtered2Cd = nullptr;
    double* spectrum = nullptr;  // dB per line; +inf = no value
    std::uint64_t rawSum = 0;    // of the raw samples of a line-by-line transfer
    int spectrumCount = 0;
    double peakFrequency = 0.0;
    int circuitCode = 0;  // as the instrument reports it

    tagMXSDK2ProbeADCFlickerData() = default;
    ~tagMXSDK2ProbeADCFlickerData() { deletePointers(); }
    tagMXSDK2ProbeADCFlickerData(const tagMXSDK2ProbeADCFlickerData&) = delete;
    tagMXSDK2ProbeADCFlickerData& operator=(const tagMXSDK2ProbeADCFlickerData&) = delete;

    // Nine arrays of 524288 (mx9) or 8192 values, zeroed; scalars reset.
    bool allocData(bool mx9);
    void zeroPointers();
    void deletePointers();
    // Scalars to their reset values (meanCount 1.0, the rest 0); arrays kept.
    void resetScalars();
    // resetScalars and zeroPointers: the record holds no data.
    void reset();
    // Deep copy of scalars and arrays.
    bool copyFrom(const tagMXSDK2ProbeADCFlickerData& other);

private:
    int allocated_ = 0;  // length of the arrays actually allocated
};

struct tagMXSDK2ProbeAFEFlickerData {
    int blockCount = 0;
    double resolution = 0.0;
    int exponent = 0;
    int sampleCount = 0;
    int capacity = 0;          // 524288 (MX-9 family) or 99999; 0 = no arrays
    double* waveFL = nullptr;  // first array set (other family)
    double* waveCd = nullptr;
    double* filteredFL = nullptr;
    double* filteredCd = nullptr;
    FlickerArraySet series[5];  // X, Y, Z, x, y (MX-9 family; series 1 also for VRR)
    double* spectrum = nullptr;
    int seriesCount[5] = {0, 0, 0, 0, 0};
    int selectedSeries = -1;  // option of the last evaluation
    int spectrumCount = 0;
    double peakFrequency = 0.0;

    tagMXSDK2ProbeAFEFlickerData() = default;
    ~tagMXSDK2ProbeAFEFlickerData() { deletePointers(); }
    tagMXSDK2ProbeAFEFlickerData(const tagMXSDK2ProbeAFEFlickerData&) = delete;
    tagMXSDK2ProbeAFEFlickerData& operator=(const tagMXSDK2ProbeAFEFlickerData&) = delete;

    // mx9: all 25 arrays of 524288 values; otherwise 99999 values for the
    // first set, series 1 and the spectrum only (the other series stay null).
    bool allocData(bool mx9);
    void zeroPointers();
    void deletePointers();
    void resetScalars();  // selectedSeries -1, the rest 0
    void reset();
    bool copyFrom(const tagMXSDK2ProbeAFEFlickerData& other);

private:
    int allocated_ = 0;
};

struct tagMXSDK2ProbeAsyncAFEFlickerData {
    double resolution = 0.0;
    int exponent = 0;
    int sampleCount = 0;
    // 99999 when allocated; the asynchronous evaluation may lower it to the
    // sample count, and 0 makes the next reader allocate the record afresh.
    int capacity = 0;
    double* waveFL = nullptr;
    double* waveCd = nullptr;
    double* filteredFL = nullptr;
    double* filteredCd = nullptr;
    FlickerArraySet series[5];
    double* spectrum = nullptr;
    int selectedSeries = 0;
    int spectrumCount = 0;
    double peakFrequency = 0.0;
    int seriesCount[5] = {0, 0, 0, 0, 0};

    tagMXSDK2ProbeAsyncAFEFlickerData() = default;
    ~tagMXSDK2ProbeAsyncAFEFlickerData() { deletePointers(); }
    tagMXSDK2ProbeAsyncAFEFlickerData(const tagMXSDK2ProbeAsyncAFEFlickerData&) = delete;
    tagMXSDK2ProbeAsyncAFEFlickerData& operator=(const tagMXSDK2ProbeAsyncAFEFlickerData&) = delete;

    // 99999 values per array: mx9 all 25 arrays, otherwise the first set and
    // the spectrum.
    bool allocData(bool mx9);
    void zeroPointers();
    void deletePointers();
    void resetScalars();  // all 0
    void reset();
    bool copyFrom(const tagMXSDK2ProbeAsyncAFEFlickerData& other);

    // Length of the arrays actually allocated (capacity may be lower).
    int allocatedLength() const { return allocated_; }

private:
    int allocated_ = 0;
};

struct tagMXSDK2ProbeVRRFlickerData {
    double samplingFrequency = 0.0;
    double trendMin = 0.0;
    double trendMax = 0.0;
    double trendAverage = 0.0;
    double* weightedFL = nullptr;  // 524288 values each
    double* weightedCd = nullptr;
    double* trend = nullptr;
    double weightedMin = 0.0;
    double weightedMax = 0.0;
    double weightedAverage = 0.0;
    double index = 0.0;
    int evaluatedTrendCount = 0;  // 0: allocate afresh before the next evaluation
    int weightedCount = 0;
    int trendCount = 0;

    tagMXSDK2ProbeVRRFlickerData() = default;
    ~tagMXSDK2ProbeVRRFlickerData() { deletePointers(); }
    tagMXSDK2ProbeVRRFlickerData(const tagMXSDK2ProbeVRRFlickerData&) = delete;
    tagMXSDK2ProbeVRRFlickerData& operator=(const tagMXSDK2ProbeVRRFlickerData&) = delete;

    bool allocData();
    void zeroPointers();  // the first 360000 values of each array
    void deletePointers();
    // The probe's VRR reset: scalars and counts 0, arrays zeroed; the trend
    // statistics keep their values.
    void reset();
    bool copyFrom(const tagMXSDK2ProbeVRRFlickerData& other);
    bool allocated() const { return weightedFL != nullptr; }
};

struct tagMXSDK2ProbeSVMData {
    int result = 0;
    double svm = -1.0;
    double* amplitude = nullptr;  // 300000 values each
    double* ratio = nullptr;
    double* contribution = nullptr;
    double startFrequency = -1.0;
    double fMax = -1.0;
    int lineCount = 0;
    double resolution = -1.0;

    tagMXSDK2ProbeSVMData() = default;
    ~tagMXSDK2ProbeSVMData() { deletePointers(); }
    tagMXSDK2ProbeSVMData(const tagMXSDK2ProbeSVMData&) = delete;
    tagMXSDK2ProbeSVMData& operator=(const tagMXSDK2ProbeSVMData&) = delete;

    bool allocData();  // the three arrays, then reset
    void zeroPointers();
    void deletePointers();  // frees the arrays and resets the scalars
    // result 0, svm/startFrequency/fMax/resolution -1.0, lineCount 0, arrays zeroed.
    void reset();
    bool allocated() const { return amplitude != nullptr; }
};

#endif
