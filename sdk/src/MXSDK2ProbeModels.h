// The model table of the instruments and probes: model name <-> type
// number. Shared by the probe object (its type name) and the Ethernet
// search (a discovery reply names its model). Internal to libMXSDK2.
#ifndef MXSDK2_PROBEMODELS_H
#define MXSDK2_PROBEMODELS_H

#include <string>

// The type number of a model name ("MX-DP8" -> 100, "MX-P73" -> 810, ...),
// exact text comparison. 0 with type set; 1 with type untouched for a name
// the table does not hold (the MX-9 family names are not in it).
int ProbeTypeFromModelName(const std::string& name, int& type);

// The model name of a type number, as the instrument reports it (no family
// offset). Outside the MX-9 family every number 800..899 is named ("MX-7
// Series" when the table has no row for it); for the MX-9 family only 850,
// 840 and 830 are. 0 when named; 1 with name "------" otherwise.
int ProbeModelNameFromType(int type, std::string& name, bool mx9);

#endif
