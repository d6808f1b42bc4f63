// The flicker sample transfers of a probe, apart from the probe object:
// the parsers of the two binary streams that the instrument sends right
// after a measurement reply (the ADC stream of the MX-9 family and the AFE
// stream), the loops that receive them from a port, and the line-by-line
// "FDR" / "WDR" transfers into a flicker record. Internal to libMXSDK2.
//
// Every count the instrument announces is checked against the capacity of
// the arrays before anything is stored; a stream longer than its arrays is
// read to its end (so that the next command finds a quiet line) and fails.
// The caller holds the connection lock.
#ifndef MXSDK2_FLICKERTRANSFER_H
#define MXSDK2_FLICKERTRANSFER_H

#include <cstddef>
#include <cstdint>

class CConnectionHandle;
struct tagMXSDK2ProbeADCFlickerData;
struct tagMXSDK2ProbeAFEFlickerData;

// Reads the 8 bytes at buffer + *position into *value and advances
// *position by 4 when at least 8 bytes lie between *position and total;
// false (nothing read or moved) otherwise.
bool getFullDataSize(unsigned long total, unsigned* position, char* buffer, double* value);

// ---------------------------------------------------------------------------
// Binary ADC stream (MX-9 family over USB), little-endian:
//   header  f64 dark offset, f64 k1, f64 k2, f64 k3
//   data    u32 samples; 0x7FFFFFFF then a word other than 0x7FFFFFFF: a new
//           header follows at that word (block split)
//   switch  u32 0xFFFF0000, or 0x7FFFFFFF 0x7FFFFFFF
//   trailer f64 check, 4 bytes, f32 status, u32 words, u32 0xFFFF0000 (end)
// ---------------------------------------------------------------------------
class AdcStreamParser {
public:
    // Samples go to samples[0 .. capacity); later ones are only counted.
    AdcStreamParser(double* samples, std::size_t capacity);

    void Feed(const char* data, std::size_t size);
    bool Done() const { return m_state == State::kDone; }  // the end word seen
    bool InTrailer() const { return m_state >= State::kCheck; }

    double DarkOffset() const { return m_header[0]; }
    double Factor() const { return m_header[1] * m_header[2] * m_header[3]; }  // k1 k2 k3
    double K(int i) const { return m_header[i]; }                              // 1..3
    double Check() const { return m_check; }
    float Status() const { return m_status; }
    bool StatusSeen() const { return m_statusSeen; }
    std::size_t SampleCount() const { return m_samples; }  // all received, also past capacity

private:
    enum class State { kHeader, kData, kMarker, kCheck, kSkip, kStatus, kWords, kDone };
    std::size_t ElementSize() const;
    void Element(const unsigned char* bytes);

    double* m_out;
    std::size_t m_capacity;
    State m_state = State::kHeader;
    int m_headerIndex = 0;
    double m_header[4] = {0.0, 0.0, 0.0, 0.0};
    double m_check = 0.0;
    float m_status = 0.0f;
    bool m_statusSeen = false;
    std::size_t m_samples = 0;
    unsigned char m_pending[8] = {0};
    std::size_t m_pendingSize = 0;
};

// Receives a binary ADC stream until its end word, 6,000,200 bytes or a
// silence of 15 s. 0 when the stream was read to its end word; the code of
// a failed ReadSize; 426 for a failed read or a stream cut short.
int ReceiveAdcStream(CConnectionHandle& port, AdcStreamParser& parser);

// The checks of a received ADC stream: 22 status over range; 426 another
// status than 0.0 and -1.0, a check value of 0, a sample count other than
// `count` or above the capacity; else 0.
int CheckAdcStream(const AdcStreamParser& parser, long count, std::size_t capacity);

// ---------------------------------------------------------------------------
// Binary AFE stream, little-endian doubles:
//   DBL_MAX (start: drops what came before and restarts the channels),
//   the values (one luminance channel; or X, Y, Z per sample),
//   -inf (end), then the trailer: one check value per channel, dT,
//   dt in s (MX-7 family only), the status, +inf (terminator).
// ---------------------------------------------------------------------------
enum class AfeStreamForm {
    kSingle,     // MX-7 family: the luminance; trailer with dt
    kTriples,    // MX-9 family: X, Y, Z; x and y derived per triple
    kLuminance,  // MX-9 family, VRR: Y only
};

// Where the channels go; each holds `capacity` values. kSingle fills
// `data`; kTriples X, Y, Z, x, y into data, series1 .. series4; kLuminance
// Y into series1.
struct AfeStreamOutputs {
    double* data = nullptr;
    double* series1 = nullptr;
    double* series2 = nullptr;
    double* series3 = nullptr;
    double* series4 = nullptr;
    std::size_t capacity = 0;
};

class AfeStreamParser {
public:
    AfeStreamParser(AfeStreamForm form, const AfeStreamOutputs& outputs);

    void Feed(const char* data, std::size_t size);

    bool Started() const { return m_phase != Phase::kBeforeStart; }
    bool InTrailer() const { return m_phase == Phase::kTrailer; }
    bool Done() const { return m_phase == Phase::kDone; }
    std::size_t PartialBytes() const { return m_pendingSize; }
    // Doubles since the start sentinel, the sentinel included.
    std::size_t DoublesSinceStart() const { return m_sinceStart; }
    // Values of a channel: 0 the first (luminance, or X), 1 Y, 2 Z, 3 x, 4 y.
    std::size_t Count(int channel) const { return m_count[channel]; }
    std::size_t LuminanceCount() const;  // Y of the MX-9 forms, else the one channel
    int Channels() const { return m_form == AfeStreamForm::kTriples ? 3 : 1; }
    std::size_t TrailerSize() const;  // doubles after the end sentinel, terminator included

    double CheckValue(int channel) const { return m_trailer[channel]; }
    double DeltaT() const { return m_trailer[Channels()]; }
    double Dt() const { return m_form == AfeStreamForm::kSingle ? m_trailer[Channels() + 1] : 0.0; }
    double Status() const { return m_trailer[TrailerSize() - 2]; }
    double Terminator() const { return m_trailer[TrailerSize() - 1]; }

private:
    enum class Phase { kBeforeStart, kValues, kTrailer, kDone };
    void Value(double v);
    void Store(int channel, double v);
    void Restart();

    AfeStreamForm m_form;
    AfeStreamOutputs m_out;
    Phase m_phase = Phase::kBeforeStart;
    std::size_t m_sinceStart = 0;
    std::size_t m_count[5] = {0, 0, 0, 0, 0};
    int m_rotation = 0;
    double m_triple[3] = {0.0, 0.0, 0.0};
    double m_trailer[7] = {0, 0, 0, 0, 0, 0, 0};
    std::size_t m_trailerSize = 0;
    unsigned char m_pending[8] = {0};
    std::size_t m_pendingSize = 0;
};

// How a stream is read: the synchronous form after a measurement, or the
// asynchronous form; `count` is the number of samples expected.
struct AfeStreamRequest {
    AfeStreamForm form = AfeStreamForm::kSingle;
    bool async = false;
    long count = 0;
};

// Receives an AFE stream to its terminator: 15000 ms for the first bytes,
// then 1000 ms per read (a stall of that length ends the stream). 0; a
// port code; 22 when the first trailer value of the MX-9 synchronous form
// does not come and no Y value has; 426 for a stream far longer than
// announced or no memory to read into.
int ReceiveAfeStream(CConnectionHandle& port, const AfeStreamRequest& request, AfeStreamParser& parser);

// The checks of a received AFE stream, in this order: 22 status over range
// (1.0) or status 0.0 without samples; 426 another status than 0.0 and
// -1.0, or a terminator that is not +inf; MX-9 forms: 22 no Y value; 426
// channel counts other than `count` or above the capacity, a check value of
// 0 (not tested for the asynchronous form). Else 0.
int CheckAfeStream(const AfeStreamParser& parser, const AfeStreamRequest& request, std::size_t capacity);

// ---------------------------------------------------------------------------
// Line-by-line transfers
// ---------------------------------------------------------------------------

// What the transfers need to know of the probe.
struct FlickerLineContext {
    int probeNumber = 1;
    bool mx9 = false;       // MX-9 family
    bool expanded = false;  // expanded sampling numbers supported
    int displayMode = 0;    // SDK display mode (8, 12 JEITA)
    bool lvInFL = false;    // the probe's unit is fL
    bool convert = true;    // the other array is the unit conversion (else a copy)
    int kind = 1;           // 1 JEITA, 2 waveform, 4 VRR
};

// "FDR,p,0" and "FDR,p,b" into record R (which has arrays). 0; 1 for an
// inconsistent header (or one that announces more samples than R holds);
// a port code; 500 + nn. *samplingFrequency = count x resolution.
int TransferAdcLines(CConnectionHandle& port, const FlickerLineContext& context, tagMXSDK2ProbeADCFlickerData& R,
                     double* samplingFrequency);

// "WDR,0" / "WDR,b,1,c" (MX-9 family; c 0 X, 1 Y, 2 Z, only Y for VRR) or
// "WDR,p,0" / "WDR,p,b" into record R. Results as TransferAdcLines.
int TransferAfeLines(CConnectionHandle& port, const FlickerLineContext& context, tagMXSDK2ProbeAFEFlickerData& R,
                     double* samplingFrequency);

#endif
