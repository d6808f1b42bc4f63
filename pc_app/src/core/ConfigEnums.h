// Enumerations held in the settings file's section records. Their underlying
// type is int, so that any int value, also one outside the named ones, is a
// valid value and passes through unchanged.
#pragma once

// Measurement circuit of the instrument.
enum tagMeasurementCircuit : int {
    MeasurementCircuit_XYZ = 0,
    MeasurementCircuit_Flicker = 1,
};

// Date order of CSV exports.
enum tagCSVDateFormat : int {
    CSVDateFormat_YYYYMMDD = 0,
    CSVDateFormat_DDMMYYYY = 1,
    CSVDateFormat_MMDDYYYY = 2,
};

// Display modes of the instrument (an int 0..15); the colour modes are named.
enum tagDisplayModes : int {
    DisplayMode_LvXY = 0,
    DisplayMode_TcpDuv = 1,
    DisplayMode_UV = 5,
    DisplayMode_XYZ = 7,
    DisplayMode_DominantWavelength = 9,
};

// Sensor of the waveform readout on the XYZ circuit.
enum tagWaveformSensor : int {
    WaveformSensor_X = 0,
    WaveformSensor_Y = 1,
    WaveformSensor_Z = 2,
};

// Flicker weighting of waveform and VRR measurements.
enum WaveformFilter : int {
    WaveformFilter_None = 0,
    WaveformFilter_IEC = 1,
    WaveformFilter_Standard = 2,  // JEITA or VESA, by the flicker standard
    WaveformFilter_ICDM = 3,
    WaveformFilter_LowPass = 4,
    WaveformFilter_User = 5,  // weighting-factor file
    WaveformFilter_CIE_TN006 = 6,
    WaveformFilter_CIE249 = 7,
};

// The window that opened a colour patch window.
enum ColorWindowParentWindowTag : int {
    ColorWindowParent_None = -1,
    ColorWindowParent_Main = 0,
    ColorWindowParent_Gamma = 1,
    ColorWindowParent_UserCal = 2,
    ColorWindowParent_Settings = 3,
};
