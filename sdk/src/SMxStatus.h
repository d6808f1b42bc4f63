// Settings snapshot of an instrument or a probe: what the status readouts
// read from the instrument and what the setters last sent. Plain values,
// copied member by member. Every field starts at zero or empty here;
// InitMxStatus gives the "not read" state.
#ifndef MXSDK2_SMXSTATUS_H
#define MXSDK2_SMXSTATUS_H

#include <string>

struct SMxStatus {
    int displayMode = 0;            // SDK display mode 0..15
    int syncMode = 0;               // 0..5
    std::string syncFrequencyText;  // internal-sync frequency as text
    int memoryChannel = 0;
    std::string channelIdText;
    std::string analogRangeText;
    std::string analogRangeText2;
    int brightnessUnit = 0;  // 0 fL, 1 cd/m2
    int averagingMode = 0;
    int displayDigits = 0;
    int calStandard = 0;
    std::string connectedProbesText;
    std::string displayProbeText;
    std::string outputProbesText;
    int analyzerCalMode = 0;
    int analyzerCalColorDone[4] = {0, 0, 0, 0};
    double syncFrequency = 0.0;  // manual-sync frequency in Hz
    int extTriggerDelay = 0;
    int flickerMeasurementKind = 0;  // 0 FMA, 1 JEITA, 2 waveform, 4 VRR
    std::string str24Text;
    std::string str25Text;
    bool luminanceInFL = false;
    int colorMeasTimeoutMs = 0;
    int fmaAdcMeasTimeoutMs = 0;
    int jeitaAdcMeasTimeoutMs = 0;
    int waveformAdcMeasTimeoutMs = 0;
    int fmaAfeMeasTimeoutMs = 0;
    int jeitaAfeMeasTimeoutMs = 0;
    int jeitaMeasurementMode = 0;
    int waveformAfeMeasTimeoutMs = 0;
    int vrrAdcMeasTimeoutMs = 0;
    int vrrAfeMeasTimeoutMs = 0;
    int colorFlickerMeas = 0;  // 0 colour and flicker, 1 colour only, 2 flicker only
    int colorAveragingMeasMode = 0;
    int fmaAveragingMeasMode = 0;
    int jeitaCircuit = 0;        // 1 ADC, 0 AFE
    double jeitaAdcValue = 0.0;  // JEITA frequency resolution in Hz
    int jeitaAdcCount = 0;
    double jeitaAfeValue = 0.0;
    int jeitaAfeCount = 0;
    int fmaCircuit = 0;
    int vrrCircuit = 0;
    int vrrParam0 = 0;
    int vrrParam1 = 0;
    double vrrValue0 = 0.0;
    double vrrValue1 = 0.0;
    double vrrTrendInterval = 0.0;  // s
    int vrrConditionSwitch = 0;
    int waveformCircuit = 0;
    int waveformAdcSampleExponent = 0;
    int waveformAdcSampleCount = 0;
    int waveformAdcInterval = 0;
    int waveformAdcConditionSwitch = 0;
    int waveformAdcOption = 0;
    int waveformAfeSampleExponent = 0;
    int waveformAfeSampleCount = 0;
    int waveformAfeInterval = 0;
    int waveformAfeConditionSwitch = 0;
    int waveformAfeOption = 0;
    int asyncWaveformSetting = 0;
    double waveformAdcSamplingFrequency = 0.0;
    double waveformAfeSamplingFrequency = 0.0;
    int waveformFilterType = 0;
    int lpfCutoffFrequency = 0;
    int integrationMode = 0;
    int externalSignalVoltage = 0;
    int asyncSampleCount = 0;
    double flickerSamplingFrequency = 0.0;
    int adcSampleCount = 0;
    int lhMode = 0;
    int cutoffFrequencyMode = 0;
    int cutoffFrequencyMode2 = 0;
    bool asyncMeasurement = false;
    int configType = 0;  // 0 USB, 1 RS-232C, 2 Ethernet, 3 Bluetooth
    bool svmMode = false;
};

#endif
