// Command families of the simulated instrument beyond the built-in identity
// commands, each in a source of its own; InstallBuiltins installs them.
#pragma once

#include "mxsim/engine.h"

#include <string>

namespace mxsim {

// Probe settings, status items, memory-channel selection and package data
// (commands_probe.cpp).
void InstallProbeCommands(Simulator& sim);

// Measurement, zero calibration, frequency detection and the rest of the
// connection start-up (commands_measure.cpp); installed after the flicker
// commands, whose "MES"/"MSD" it replaces.
void InstallMeasureCommands(Simulator& sim);
// The lines of one measurement of every output probe, as "MES,2" answers
// them (commands_measure.cpp).
Reply MeasureOutputProbes(Context& c);

// Instrument-level settings and their read-backs (commands_settings.cpp);
// installed after the measurement commands.
void InstallSettingsCommands(Simulator& sim);

// A setting of the instrument (Instrument::settings), or `fallback` when it
// was never set (commands_measure.cpp).
std::string InstrumentSetting(const Instrument& in, const std::string& key, const char* fallback);
// A setting's decimal text as a number; 0 for a text without one.
int IntOf(const std::string& text);
// A setting of a probe (Probe::settings), or `fallback` when it was never set
// (commands_measure.cpp).
std::string ProbeSetting(const Probe& p, const char* key, const char* fallback);
// The probe the short forms (without a probe number) act on: the display
// probe, else the first; null without probes (commands_measure.cpp).
Probe* OwnProbe(Instrument& in);
// One number in a printf format, e.g. Num("%.4f", x) (commands_measure.cpp).
std::string Num(const char* format, double v);
// After a measurement: Instrument::settings "measure.lightStep" = s (cd/m2)
// raises the Y of every output probe's light by s, X and Z in proportion
// (the chromaticity stays), so that each result names its measurement.
void StepLightAfterMeasurement(Instrument& in);

}  // namespace mxsim
