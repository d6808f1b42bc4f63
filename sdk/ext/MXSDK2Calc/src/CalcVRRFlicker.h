// VRR flicker evaluation (internal to libMXSDK2Calc): the luminance waveform
// weighted with the impulse response of the ICDM visual weighting, the VRR
// flicker index (max - min) / mean of the weighted record, and its trend in
// a sliding window.
#pragma once

struct DATA {
    double* time;  // s
    double* value;
    int count;
    double max;
    double min;
    double mean;
};

struct STAT {
    double max;
    double min;
    double mean;
};

class CalcVRRFlicker {
public:
    // Share of the mean that the weighting does not pass (1 - 0.175466).
    static constexpr double kMeanRestore = 0.824534;
    static constexpr double kWeightSeconds = 0.3;

    // Accepts 2000 <= samplingFrequency <= 200000 and samples > 0: sets the
    // sampling state, weightCount = trunc(0.3 fs), dataCount = samples +
    // weightCount; true. Otherwise false and nothing changes.
    bool CalcVRRDataCount(int* dataCount, int* weightCount, double samplingFrequency, int samples);

    // Window of `width` s: false (nothing changes) when it holds more samples
    // than the measured record; else the width is kept, true.
    bool CalcVRRWindowCount(int* windowCount, double width);

    // The m weights of the weighting filter, the impulse response reversed.
    bool CalcVRRWeightFactor(double* weights, int m) const;

    // K = last - m + 1 weighted values into out's value array, with their
    // minimum, maximum, mean and count. False when `in` or its values are
    // null.
    bool CalcVRRWeightedData(DATA* out, const DATA* in, int last, const double* weights, int m, int first) const;

    static bool CalCVRRFlickerIndex(double* index, const DATA* weighted, int count);

    // Sliding-window trend of `window` weighted values over trendCount
    // windows into out's values, their statistics into `stat`.
    static bool CalCVRRFlickerTrend(DATA* out, int trendCount, STAT* stat, const DATA* weighted, int window);

    // Copies the first count - 1 samples with times relative to sample
    // index - 1, and their mean.
    static bool PreProcessRawData(DATA* out, const DATA* in, int count, int index);

    static double _max(const DATA* d, int count);
    static double _min(const DATA* d, int count);
    static double _ave(const DATA* d, int count);

    double TimePitch() const { return vrrTimePitch; }

private:
    // Sampling state of this calculator (each calculation object has its own).
    double vrrFrequency = 3000.0;        // Hz
    double MeasureTime = 1.0;            // s
    double vrrTimePitch = 1.0 / 3000.0;  // s
    double vrrWindowWidth = 0.15;        // s
};
