/*
 * The result codes of libMXSDK2: what every function of the SDK returns.
 * 0 is success; 2xx come from a serial port (USB, RS-232C or Bluetooth),
 * 3xx from an Ethernet (TCP) port, 4xx from the SDK itself, and 500 + nn is
 * the instrument's own error reply "ERnn". The numbers never change: clients
 * keep them and look up their texts (MXSDK2_GetLocalizedErrorMsg).
 *
 * The serial and Ethernet port codes are the transport libraries' results as
 * the SDK passes them on: each port code below names the libMXSDK2Comm or
 * libMXSDK2Socket result (MXSDK2Comm.h, MXSDK2Socket.h) that gives it.
 *
 * Usable from C and C++.
 */
#ifndef MXSDK2_RESULTCODES_H
#define MXSDK2_RESULTCODES_H

enum MxResult {
    kMxOk = 0, /* success */

    /* Serial port codes. */
    kMxPortCloseFailed = 200,       /* a port opened for one command could not be closed again */
    kMxPortInvalidTimeout = 201,    /* the port specification's time-out is negative */
    kMxSerialOpenFailed = 207,      /* the port is already opening or active, or the device could not be
                                       opened (kCommOpenFailed) */
    kMxSerialSetStatusFailed = 208, /* the line settings could not be applied (kCommSetSettingsFailed) */
    kMxSerialGetStatusFailed = 209, /* any other open failure (kCommAlreadyOpen, kCommGetSettingsFailed) */
    kMxSerialWriteFailed = 211,     /* the write failed (kCommWriteFailed) */
    kMxSerialClosed = 212,          /* the port is already closed or closing (kCommNotOpen) */
    kMxSerialReadFailed = 214,      /* the read failed, or the reply does not fit the buffer
                                       (kCommReadFailed, kCommBufferTooSmall) */
    kMxSerialReadTimeout = 215,     /* no complete reply within the time-out (kCommTimeout), and any
                                       other failure of a read */
    kMxSerialReadCancelled = 216,   /* the read was cancelled (kCommCancelled) */
    kMxPortUnavailable = 299,       /* no such connection, the port could not be opened, or no connection
                                       could be made */

    /* Ethernet port codes. */
    kMxEthError = 300,         /* the search's request could not be sent, or its replies not received */
    kMxEthConnectFailed = 301, /* the TCP connection failed (kSockConnectFailed, kSockOptionFailed) */
    kMxEthLookupFailed = 303,  /* the address could not be resolved (kSockLookupFailed) */
    kMxEthClosed = 304,        /* the instrument closed the connection (kSockPeerClosed) */
    kMxEthSendFailed = 305,    /* the send failed (kSockSendFailed) */
    kMxEthReadFailed = 306,    /* a receive or framing error, or the reply does not fit the buffer
                                  (kSockFrameError, kSockBufferTooSmall) */
    kMxEthReadTimeout = 307,   /* no complete reply within the time-out (kSockTimeout), and any other
                                  failure of a read */
    kMxEthReadCancelled = 308, /* reading was not armed, or was cancelled (kSockNotReading) */

    /* SDK codes. */
    kMxErrGeneral = 400,               /* the calculation refused a value, or the data asked for belong to
                                          the other circuit */
    kMxErrNotNow = 401,                /* not possible now (state or configuration) */
    kMxErrInvalidArgument = 402,       /* invalid argument; nothing was sent */
    kMxErrDuplicateId = 403,           /* reserved or already used ID; the search's sockets could not be set
                                          up */
    kMxErrInternal = 404,              /* internal failure: allocation, thread creation, no probe list */
    kMxErrNoConnectionLock = 405,      /* the connection has no lock */
    kMxErrFileOpen = 406,              /* a file could not be opened */
    kMxErrInstrumentNumber = 407,      /* invalid instrument number */
    kMxErrBaudRate = 409,              /* invalid baud rate */
    kMxErrNullPointer = 410,           /* a pointer argument is null */
    kMxErrProbeNotConnected = 412,     /* the probe is not connected */
    kMxErrTargetChromaticity = 413,    /* target chromaticity x or y out of range */
    kMxErrTargetLuminance = 414,       /* target luminance out of range */
    kMxErrAnalyzerColor = 415,         /* analyzer colour index out of range */
    kMxErrInvalidIndex = 416,          /* invalid index */
    kMxErrEmptyId = 417,               /* null or empty ID text */
    kMxErrMemoryChannel = 418,         /* memory channel or stored-measurement number out of range */
    kMxErrMemoryChannelId = 419,       /* invalid memory channel ID */
    kMxErrIdTooLong = 420,             /* the ID is longer than 10 characters */
    kMxErrProbeNumber = 421,           /* invalid probe number */
    kMxErrProbeId = 422,               /* invalid probe ID */
    kMxErrValueTooLow = 423,           /* value too low */
    kMxErrValueTooHigh = 424,          /* value too high */
    kMxErrNoSuchObject = 425,          /* the object does not exist, or the port cannot tell what was asked */
    kMxErrMeasurementFailed = 426,     /* the measurement failed */
    kMxErrChannelZero = 428,           /* channel 0 cannot be calibrated */
    kMxErrNoOutputProbes = 429,        /* no output probes */
    kMxErrBufferTooSmall = 430,        /* the caller's buffer is too small; the required size is stored */
    kMxErrMemoryComment = 431,         /* invalid memory channel comment or list: too long, or a character
                                          outside 0x20..0x7E */
    kMxErrSamplingCombination = 432,   /* invalid combination of sampling frequency and sample count */
    kMxErrBodyOnly = 433,              /* the command is valid for an instrument body only */
    kMxErrConnectionType = 434,        /* invalid connection type for this command */
    kMxErrCancelled = 435,             /* the operation was cancelled by the caller */
    kMxErrMeasurementInProgress = 436, /* a measurement is in progress (another thread holds the connection,
                                          or external-trigger measurement is on) */
    kMxErrNothingFound = 437,          /* no instrument was found */
    kMxErrNoData = 438,                /* the data asked for are not there */
    kMxErrProbeTypeOnly = 440,         /* the command is valid for probe-type instruments only */
    kMxErrTriggerNotReady = 441,       /* the external-trigger input is not ready */
    kMxErrDisplayMode = 442,           /* the argument is invalid in the current display mode */
    kMxErrDataMissing = 443,           /* data that the operation needs are missing or were refused */
    kMxErrNoCapability = 444,          /* the instrument lacks the capability */
    kMxErrFrequencyRange = 445,        /* frequency out of range */
    kMxErrMx9Only = 446,               /* the function is available for the MX-9 family only */
    kMxErrCalibrationType = 447,       /* calibration type mismatch */
    kMxErrMultiChannelRefused = 448,   /* the instrument refused the multi-channel list */

    /* Instrument error replies. */
    kMxInstrumentErrorBase = 500, /* + nn: the instrument answered "ERnn" (ER10 gives 510) */
    kMxErrFlickerValue = 550,     /* a computed flicker value cannot be formed or is out of range */
    kMxErrNoCode = 599            /* "ER" without digits, or a step of the start-up failed */
};

#endif
