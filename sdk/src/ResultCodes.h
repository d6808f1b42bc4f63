// Result codes of the SDK's ports, connections and instrument commands.
// 0 is success; 2xx come from a serial port, 3xx from a TCP port, 4xx from
// the SDK itself, 500 + nn from an instrument's "ERnn" reply. The numbers
// are part of the SDK's interface (the program and its users see them and
// look up their texts), so they never change.
#ifndef MXSDK2_RESULTCODES_H
#define MXSDK2_RESULTCODES_H

enum MxResult : int {
  kMxOk = 0,

  // Serial port.
  kMxPortCloseFailed = 200,       // a port opened for a transaction could not be closed again
  kMxPortInvalidTimeout = 201,    // negative time-out in the specification
  kMxSerialOpenFailed = 207,      // already open or opening, or the device could not be opened
  kMxSerialSetStatusFailed = 208, // the line settings could not be applied
  kMxSerialGetStatusFailed = 209, // any other open failure
  kMxSerialWriteFailed = 211,
  kMxSerialClosed = 212,          // closed or closing
  kMxSerialReadFailed = 214,      // also: the reply does not fit the buffer
  kMxSerialReadTimeout = 215,
  kMxSerialReadCancelled = 216,
  kMxPortUnavailable = 299,       // no such connection, or the port could not be opened

  // TCP port.
  kMxEthConnectFailed = 301,
  kMxEthLookupFailed = 303,
  kMxEthClosed = 304,             // the instrument closed the connection, or the port is not open
  kMxEthSendFailed = 305,
  kMxEthReadFailed = 306,         // receive or framing error; also: the reply does not fit
  kMxEthReadTimeout = 307,
  kMxEthReadCancelled = 308,      // reading not armed, or cancelled

  // SDK.
  kMxErrGeneral = 400,
  kMxErrNotNow = 401,             // not possible in this state or configuration
  kMxErrInvalidArgument = 402,
  kMxErrDuplicateId = 403,
  kMxErrInternal = 404,           // allocation, thread creation, no probe list
  kMxErrNoConnectionLock = 405,
  kMxErrFileOpen = 406,
  kMxErrInstrumentNumber = 407,
  kMxErrBaudRate = 409,
  kMxErrNullPointer = 410,
  kMxErrProbeNotConnected = 412,
  kMxErrTargetChromaticity = 413,
  kMxErrTargetLuminance = 414,
  kMxErrAnalyzerColor = 415,
  kMxErrInvalidIndex = 416,
  kMxErrEmptyId = 417,
  kMxErrMemoryChannel = 418,
  kMxErrProbeNumber = 421,
  kMxErrProbeId = 422,
  kMxErrValueTooLow = 423,
  kMxErrValueTooHigh = 424,
  kMxErrNoSuchObject = 425,
  kMxErrMeasurementFailed = 426,
  kMxErrChannelZero = 428,
  kMxErrNoOutputProbes = 429,
  kMxErrBufferTooSmall = 430,     // the required size is stored
  kMxErrSamplingCombination = 432,
  kMxErrBodyOnly = 433,
  kMxErrConnectionType = 434,     // not possible over this kind of port
  kMxErrCancelled = 435,
  kMxErrMeasurementInProgress = 436,
  kMxErrNothingFound = 437,
  kMxErrNoData = 438,
  kMxErrProbeTypeOnly = 440,
  kMxErrTriggerNotReady = 441,
  kMxErrDisplayMode = 442,
  kMxErrDataMissing = 443,
  kMxErrNoCapability = 444,
  kMxErrFrequencyRange = 445,
  kMxErrMx9Only = 446,
  kMxErrCalibrationType = 447,

  // Instrument replies.
  kMxInstrumentErrorBase = 500,   // + nn of "ERnn"
  kMxErrFlickerValue = 550,
  kMxErrNoCode = 599,             // "ER" without digits; a failed start-up step
};

#endif
