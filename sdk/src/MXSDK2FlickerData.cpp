/*
 * Manages the memory and scalar values of the flicker records. The helpers work on lists of
 * addresses of a record's pointer members, so one loop can allocate, zero, free or copy a whole
 * record and undo a half-finished allocation. The ADC and AFE records keep two lengths: capacity,
 * which code outside may lower, and allocated_, the true array size. allocData and copyFrom free
 * the old arrays first and set these lengths last, so a failure leaves both at 0. The VRR and SVM
 * records have fixed lengths and tell by a null pointer that they are empty.
 */
#include "MXSDK2FlickerData.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

double* NewArray(int length)
{
    // The nothrow form returns null instead of throwing, which lets allocData report failure as
    // false.
    double* p = new (std::nothrow) double[static_cast<std::size_t>(length)];
    if (p != nullptr)
        std::memset(p, 0, sizeof(double) * static_cast<std::size_t>(length));
    return p;
}

// Taking the pointer by reference clears the record's own member, so freeing twice is harmless.
void Free(double*& p)
{
    delete[] p;
    p = nullptr;
}

void Zero(double* p, int length)
{
    if (p != nullptr && length > 0)
        std::memset(p, 0, sizeof(double) * static_cast<std::size_t>(length));
}

// Allocates every slot of the list; on a failure frees them all again.
bool AllocAll(double** const* slots, int count, int length)
{
    for (int i = 0; i < count; ++i) {
        *slots[i] = NewArray(length);
        if (*slots[i] == nullptr) {
            // The loop covers the whole list, including slots not reached yet, so each must be
            // null on entry or hold an array the record owns. The callers ensure this by calling
            // deletePointers first.
            for (int j = 0; j < count; ++j)
                Free(*slots[j]);
            return false;
        }
    }
    return true;
}

// Copies each source array that exists into a fresh array of this length;
// a null source leaves the slot null. On a failure frees them all again.
bool CopyAll(double** const* slots, double* const* sources, int count, int length)
{
    for (int i = 0; i < count; ++i) {
        // A partly allocated AFE record therefore copies to one with the same null slots.
        if (sources[i] == nullptr)
            continue;
        *slots[i] = new (std::nothrow) double[static_cast<std::size_t>(length)];
        if (*slots[i] == nullptr) {
            // Frees the arrays already copied, so no record is left with only some of its data.
            for (int j = 0; j < count; ++j)
                Free(*slots[j]);
            return false;
        }
        std::memcpy(*slots[i], sources[i], sizeof(double) * static_cast<std::size_t>(length));
    }
    return true;
}

// Slot lists of the record kinds (addresses of the pointer members).
struct AfeSlots {
    // Holds addresses of the record's pointer members, not the arrays, so writing through an entry
    // changes the record itself. The list must not outlive the record. Order: 0 to 3 the first
    // set, 4 to 23 the five series, 24 the spectrum.
    double** all[25];
    template <class R>
    explicit AfeSlots(R& r)
    {
        double** first[4] = {&r.waveFL, &r.waveCd, &r.filteredFL, &r.filteredCd};
        std::copy(first, first + 4, all);
        for (int s = 0; s < 5; ++s) {
            // Series 2 starts at 4 + 4 * 2 = 12, and series 4 ends at 4 + 16 + 3 = 23, just before
            // the spectrum.
            all[4 + 4 * s + 0] = &r.series[s].waveFL;
            all[4 + 4 * s + 1] = &r.series[s].waveCd;
            all[4 + 4 * s + 2] = &r.series[s].filteredFL;
            all[4 + 4 * s + 3] = &r.series[s].filteredCd;
        }
        all[24] = &r.spectrum;
    }
};

// Serves both AFE record types, which share their member names. Slots left null by a reduced
// allocation are skipped by Zero.
template <class R>
void ZeroAfeLike(R& r, int length)
{
    AfeSlots slots(r);
    for (double** p : slots.all)
        Zero(*p, length);
}

template <class R>
void FreeAfeLike(R& r)
{
    AfeSlots slots(r);
    for (double** p : slots.all)
        Free(*p);
}

// Allocates all 25 arrays, or only the first set, the spectrum and (when
// asked) series 1; every other array stays null.
template <class R>
bool AllocAfeLike(R& r, bool all, bool series1, int length)
{
    AfeSlots slots(r);
    if (all)
        return AllocAll(slots.all, 25, length);
    // Room for the five arrays always used plus the four of series 1; the unused tail is not
    // passed on, since n is 5 or 9.
    double** used[9] = {&r.waveFL, &r.waveCd, &r.filteredFL, &r.filteredCd, &r.spectrum};
    int n = 5;
    if (series1) {
        used[n++] = &r.series[1].waveFL;
        used[n++] = &r.series[1].waveCd;
        used[n++] = &r.series[1].filteredFL;
        used[n++] = &r.series[1].filteredCd;
    }
    return AllocAll(used, n, length);
}

template <class R>
bool CopyAfeLike(R& r, const R& other, int length)
{
    AfeSlots slots(r);
    // The cast only lets the slot list be built from a const record; the source is read and not
    // changed.
    AfeSlots from(const_cast<R&>(other));
    double* sources[25];
    for (int i = 0; i < 25; ++i)
        sources[i] = *from.all[i];
    return CopyAll(slots.all, sources, 25, length);
}

}  // namespace

// ---------------------------------------------------------------- ADC

namespace {
struct AdcSlots {
    double** all[9];
    explicit AdcSlots(tagMXSDK2ProbeADCFlickerData& r)
        : all{&r.waveFL,  &r.waveCd,      &r.filteredFL,  &r.filteredCd, &r.wave2FL,
              &r.wave2Cd, &r.filtered2FL, &r.filtered2Cd, &r.spectrum}
    {
    }
};
}  // namespace

bool tagMXSDK2ProbeADCFlickerData::allocData(bool mx9)
{
    // Must come before AllocAll, which overwrites the slots without freeing what they held.
    deletePointers();
    const int length = mx9 ? kFlickerCapacityMX9 : kFlickerCapacityADC;
    AdcSlots slots(*this);
    resetScalars();
    if (!AllocAll(slots.all, 9, length))
        return false;
    // Set only after all nine arrays exist, since a nonzero capacity tells readers that they may
    // use them.
    capacity = length;
    allocated_ = length;
    return true;
}

void tagMXSDK2ProbeADCFlickerData::zeroPointers()
{
    AdcSlots slots(*this);
    // capacity is public and may differ from the real length; the smaller of the two keeps the
    // clearing inside the arrays.
    const int length = std::min(capacity, allocated_);
    for (double** p : slots.all)
        Zero(*p, length);
}

void tagMXSDK2ProbeADCFlickerData::deletePointers()
{
    AdcSlots slots(*this);
    for (double** p : slots.all)
        Free(*p);
    capacity = 0;
    allocated_ = 0;
}

void tagMXSDK2ProbeADCFlickerData::resetScalars()
{
    blockCount = 0;
    resolution = 0.0;
    darkOffset = 0.0;
    luminanceFL = 0.0;
    luminanceCd = 0.0;
    // The one ADC scalar that does not reset to 0.
    meanCount = 1.0;
    exponent = 0;
    sampleCount = 0;
    rawSum = 0;
    spectrumCount = 0;
    peakFrequency = 0.0;
    circuitCode = 0;
}

void tagMXSDK2ProbeADCFlickerData::reset()
{
    resetScalars();
    zeroPointers();
}

bool tagMXSDK2ProbeADCFlickerData::copyFrom(const tagMXSDK2ProbeADCFlickerData& other)
{
    // Without this test a self-copy would free its own source arrays.
    if (&other == this)
        return true;
    deletePointers();
    blockCount = other.blockCount;
    resolution = other.resolution;
    darkOffset = other.darkOffset;
    luminanceFL = other.luminanceFL;
    luminanceCd = other.luminanceCd;
    meanCount = other.meanCount;
    exponent = other.exponent;
    sampleCount = other.sampleCount;
    rawSum = other.rawSum;
    spectrumCount = other.spectrumCount;
    peakFrequency = other.peakFrequency;
    circuitCode = other.circuitCode;
    // The source has no arrays, so copying its scalars completes the job and capacity stays 0.
    if (other.allocated_ == 0)
        return true;
    AdcSlots slots(*this);
    AdcSlots from(const_cast<tagMXSDK2ProbeADCFlickerData&>(other));
    double* sources[9];
    for (int i = 0; i < 9; ++i)
        sources[i] = *from.all[i];
    // Copies the full allocated length, not capacity, so the new arrays really are as long as
    // allocated_ says. If this fails, the scalars are already those of the source, but there are
    // no arrays.
    if (!CopyAll(slots.all, sources, 9, other.allocated_))
        return false;
    capacity = other.capacity;
    allocated_ = other.allocated_;
    return true;
}

// ---------------------------------------------------------------- AFE

bool tagMXSDK2ProbeAFEFlickerData::allocData(bool mx9)
{
    deletePointers();
    resetScalars();
    const int length = mx9 ? kFlickerCapacityMX9 : kFlickerCapacityAFE;
    // With mx9 this takes 25 * 524288 * 8 = 104857600 bytes; otherwise nine arrays of 99999
    // values, about 7.2 MB.
    if (!AllocAfeLike(*this, mx9, true, length))
        return false;
    capacity = length;
    allocated_ = length;
    return true;
}

void tagMXSDK2ProbeAFEFlickerData::zeroPointers() { ZeroAfeLike(*this, std::min(capacity, allocated_)); }

void tagMXSDK2ProbeAFEFlickerData::deletePointers()
{
    FreeAfeLike(*this);
    capacity = 0;
    allocated_ = 0;
}

void tagMXSDK2ProbeAFEFlickerData::resetScalars()
{
    blockCount = 0;
    resolution = 0.0;
    exponent = 0;
    sampleCount = 0;
    for (int& n : seriesCount)
        n = 0;
    // -1 lies outside the series indexes 0 to 4, so it can't be mistaken for series 0. The
    // asynchronous record resets this field to 0 instead.
    selectedSeries = -1;
    spectrumCount = 0;
    peakFrequency = 0.0;
}

void tagMXSDK2ProbeAFEFlickerData::reset()
{
    resetScalars();
    zeroPointers();
}

bool tagMXSDK2ProbeAFEFlickerData::copyFrom(const tagMXSDK2ProbeAFEFlickerData& other)
{
    if (&other == this)
        return true;
    // Frees the old arrays before the new ones are allocated, so two large sets of this record are
    // not held at once. The price is that a failed copy has lost the old data.
    deletePointers();
    blockCount = other.blockCount;
    resolution = other.resolution;
    exponent = other.exponent;
    sampleCount = other.sampleCount;
    std::copy(other.seriesCount, other.seriesCount + 5, seriesCount);
    selectedSeries = other.selectedSeries;
    spectrumCount = other.spectrumCount;
    peakFrequency = other.peakFrequency;
    if (other.allocated_ == 0)
        return true;
    if (!CopyAfeLike(*this, other, other.allocated_))
        return false;
    capacity = other.capacity;
    allocated_ = other.allocated_;
    return true;
}

// ---------------------------------------------------------------- asynchronous

bool tagMXSDK2ProbeAsyncAFEFlickerData::allocData(bool mx9)
{
    deletePointers();
    resetScalars();
    // Here mx9 changes only which arrays exist, 25 or 5, and not their length. Series 1 is left
    // out in the smaller case, unlike in the AFE record.
    if (!AllocAfeLike(*this, mx9, false, kFlickerCapacityAFE))
        return false;
    capacity = kFlickerCapacityAFE;
    allocated_ = kFlickerCapacityAFE;
    return true;
}

// If an evaluation has lowered capacity to 5000, only the first 5000 of the 99999 values are
// cleared.
void tagMXSDK2ProbeAsyncAFEFlickerData::zeroPointers() { ZeroAfeLike(*this, std::min(capacity, allocated_)); }

void tagMXSDK2ProbeAsyncAFEFlickerData::deletePointers()
{
    FreeAfeLike(*this);
    capacity = 0;
    allocated_ = 0;
}

void tagMXSDK2ProbeAsyncAFEFlickerData::resetScalars()
{
    resolution = 0.0;
    exponent = 0;
    sampleCount = 0;
    selectedSeries = 0;
    spectrumCount = 0;
    peakFrequency = 0.0;
    for (int& n : seriesCount)
        n = 0;
}

void tagMXSDK2ProbeAsyncAFEFlickerData::reset()
{
    resetScalars();
    zeroPointers();
}

bool tagMXSDK2ProbeAsyncAFEFlickerData::copyFrom(const tagMXSDK2ProbeAsyncAFEFlickerData& other)
{
    if (&other == this)
        return true;
    deletePointers();
    resolution = other.resolution;
    exponent = other.exponent;
    sampleCount = other.sampleCount;
    selectedSeries = other.selectedSeries;
    spectrumCount = other.spectrumCount;
    peakFrequency = other.peakFrequency;
    std::copy(other.seriesCount, other.seriesCount + 5, seriesCount);
    if (other.allocated_ == 0)
        return true;
    // The copy gets arrays of the full allocated length even when the source's capacity was
    // lowered; the lowered capacity is then carried over on its own.
    if (!CopyAfeLike(*this, other, other.allocated_))
        return false;
    capacity = other.capacity;
    allocated_ = other.allocated_;
    return true;
}

// ---------------------------------------------------------------- VRR

bool tagMXSDK2ProbeVRRFlickerData::allocData()
{
    // Also sets the three counts to 0, which is why only the other scalars are reset below.
    deletePointers();
    samplingFrequency = 0.0;
    trendMin = trendMax = trendAverage = 0.0;
    weightedMin = weightedMax = weightedAverage = 0.0;
    index = 0.0;
    double** slots[3] = {&weightedFL, &weightedCd, &trend};
    return AllocAll(slots, 3, kFlickerCapacityVRR);
}

void tagMXSDK2ProbeVRRFlickerData::zeroPointers()
{
    // Clears less than the 524288 values allocated; values from index 360000 on keep their
    // content.
    Zero(weightedFL, kFlickerZeroLengthVRR);
    Zero(weightedCd, kFlickerZeroLengthVRR);
    Zero(trend, kFlickerZeroLengthVRR);
}

void tagMXSDK2ProbeVRRFlickerData::deletePointers()
{
    Free(weightedFL);
    Free(weightedCd);
    Free(trend);
    // A count left above 0 would describe arrays that no longer exist.
    evaluatedTrendCount = 0;
    weightedCount = 0;
    trendCount = 0;
}

void tagMXSDK2ProbeVRRFlickerData::reset()
{
    samplingFrequency = 0.0;
    weightedMin = weightedMax = weightedAverage = 0.0;
    index = 0.0;
    evaluatedTrendCount = 0;
    weightedCount = 0;
    trendCount = 0;
    // After deletePointers the arrays are null and this does nothing, so reset also works on an
    // empty record.
    zeroPointers();
}

bool tagMXSDK2ProbeVRRFlickerData::copyFrom(const tagMXSDK2ProbeVRRFlickerData& other)
{
    if (&other == this)
        return true;
    deletePointers();
    samplingFrequency = other.samplingFrequency;
    trendMin = other.trendMin;
    trendMax = other.trendMax;
    trendAverage = other.trendAverage;
    weightedMin = other.weightedMin;
    weightedMax = other.weightedMax;
    weightedAverage = other.weightedAverage;
    index = other.index;
    double** slots[3] = {&weightedFL, &weightedCd, &trend};
    double* sources[3] = {other.weightedFL, other.weightedCd, other.trend};
    // This record stores no length, so a source array that exists must have the full
    // kFlickerCapacityVRR values. An empty source gives three null slots and still succeeds.
    if (!CopyAll(slots, sources, 3, kFlickerCapacityVRR))
        return false;
    // Copied only after the arrays, so a failed copy keeps the zero counts set by deletePointers.
    evaluatedTrendCount = other.evaluatedTrendCount;
    weightedCount = other.weightedCount;
    trendCount = other.trendCount;
    return true;
}

// ---------------------------------------------------------------- SVM

bool tagMXSDK2ProbeSVMData::allocData()
{
    // Resets the scalars too, so a failed allocation still leaves the record in its empty state.
    deletePointers();
    double** slots[3] = {&amplitude, &ratio, &contribution};
    if (!AllocAll(slots, 3, kFlickerCapacitySVM))
        return false;
    reset();
    return true;
}

void tagMXSDK2ProbeSVMData::zeroPointers()
{
    Zero(amplitude, kFlickerCapacitySVM);
    Zero(ratio, kFlickerCapacitySVM);
    Zero(contribution, kFlickerCapacitySVM);
}

void tagMXSDK2ProbeSVMData::deletePointers()
{
    Free(amplitude);
    Free(ratio);
    Free(contribution);
    // Has to follow the three Free calls: with the pointers null, reset skips the arrays and sets
    // only the scalars.
    reset();
}

void tagMXSDK2ProbeSVMData::reset()
{
    result = 0;
    // -1.0 marks a value as not determined, where 0.0 could pass for a result.
    svm = -1.0;
    startFrequency = -1.0;
    fMax = -1.0;
    resolution = -1.0;
    lineCount = 0;
    // With arrays present this writes 3 * 300000 * 8 = 7200000 bytes, so a reset is not a cheap
    // call.
    zeroPointers();
}
