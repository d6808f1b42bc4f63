// The command engine of the simulated instrument: one handler per command
// mnemonic, fault injection and the transcript of what crossed the wire.
//
// The engine knows nothing about transports. A transport (transport.h,
// usb.h) cuts the incoming bytes into commands, asks Simulator::Handle for
// what to send, and moves those bytes; so every command family works alike
// over the serial line, USB and TCP.
//
// Adding a command family:
//   sim.On("MDS", [](mxsim::Context& c, const mxsim::Command& cmd) {
//     int mode = 0;
//     if (cmd.args.size() == 1 && cmd.Int(0, &mode)) {          // "MDS,v"
//       c.state.settings["MDS"] = std::to_string(mode);
//       return mxsim::Reply::Ok();
//     }
//     if (cmd.args.size() == 2 && c.ProbeArg(cmd, 0)) { ... }  // "MDS,p,v"
//     return mxsim::Reply::Error(10);
//   });
// and a status item of "STR,k" / "STR,p,k":
//   sim.OnStatusItem(0, [](mxsim::Context& c, mxsim::Probe* p) { return std::string("0"); });
// A handler registered for a mnemonic replaces the built-in one; OnExact
// overrides a single command text (for a test). Handlers run under the
// simulator's lock with the state in Context::state.
#pragma once

#include "mxsim/instrument.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace mxsim {

// Setup failures of the simulator (a port that cannot be bound, a testbed
// that cannot be made) throw this.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class LinkKind { Serial, Tcp, Udp };
const char* LinkKindText(LinkKind kind);

// The ER code for a command or an argument the instrument refuses.
constexpr int kErrInvalidCommand = 10;

// A received command, without its CR.
struct Command {
    std::string text;               // as received, e.g. "STR,1,23"
    std::string mnemonic;           // text up to the first comma, e.g. "STR"
    std::vector<std::string> args;  // the comma-separated fields after it, blanks kept
    LinkKind link = LinkKind::Serial;
    int linkId = 0;

    static Command Parse(const std::string& text, LinkKind link = LinkKind::Serial, int linkId = 0);

    // Argument i as a decimal integer (surrounding blanks allowed, as in
    // "MCH, 5"); false when it is missing or not a number.
    bool Int(std::size_t i, int* value) const;
    bool Double(std::size_t i, double* value) const;
};

// What a handler answers.
struct Reply {
    std::string text;     // the bytes to send: lines each ending in CR (a binary tail may follow)
    bool silent = false;  // send nothing at all
    // Cut the bytes at these offsets into separate writes, splitPauseMs apart
    // (a long binary tail sent in pieces); a fault's own cuts replace these.
    std::vector<std::size_t> splitAt;
    int splitPauseMs = 0;

    static Reply Ok(const std::string& fields = "");                  // "OK00\r" or "OK00,<fields>\r"
    static Reply Status(int okCode, const std::string& fields = "");  // "OKnn[,fields]\r"
    static Reply Error(int code = kErrInvalidCommand);                // "ERnn\r"
    static Reply Lines(const std::vector<std::string>& lines);        // each line + CR
    static Reply Raw(std::string bytes);                              // exactly these bytes
    static Reply None();                                              // silence
};

class Simulator;

// What a handler sees: the state (locked) and its simulator.
struct Context {
    Instrument& state;
    Simulator& sim;

    // Argument i of the command as a connected probe; null when it is not one.
    Probe* ProbeArg(const Command& cmd, std::size_t i) const;
};

using Handler = std::function<Reply(Context&, const Command&)>;
// Value text of a status item; probe is null for the instrument form "STR,k".
// Return an empty text to answer ER.
using StatusItem = std::function<std::string(Context&, Probe* probe)>;

// A deliberate misbehaviour of one reply. The fields combine (a delay and a
// split, say); the named constructors give the usual cases.
struct Fault {
    int errorCode = -1;                // >= 0: answer "ERnn" instead of the handler's reply
    bool silence = false;              // answer nothing
    int delayMs = 0;                   // wait before the first byte
    std::vector<std::size_t> splitAt;  // cut the bytes at these offsets into separate writes
    int splitPauseMs = 0;              // pause between those writes
    std::string prefix;                // sent before the reply (e.g. garbage, a stray line)
    std::string suffix;                // sent after it (e.g. an extra CR or LF)
    bool replace = false;              // send `replacement` instead of the reply
    std::string replacement;
    std::size_t overLongBytes = 0;  // > 0: the reply is one line "OK00," + n 'A' + CR
    bool chatter = false;           // after the reply, bytes without a CR until StopChatter or the bound
    std::size_t chatterLimit = 1 << 20;
    std::ptrdiff_t closeAfterBytes = -1;  // >= 0: close the link after sending that many bytes
    bool unplug = false;                  // USB: unplug the device after the bytes sent (closeAfterBytes bounds them)
    // TCP only:
    bool wrongFrameHeader = false;  // reply frame starts 02 00 instead of 01 00
    bool zeroLengthFrame = false;   // send an empty frame 01 00 00 00 before the reply
    int frameLineDelta = 0;         // +n: n extra "OK00" lines in the frame; -n: drop n CRs from the end
    bool frameSplit = false;        // with splitAt: cut the frame bytes (header included), not the text

    static Fault Er(int code);
    static Fault Silence();
    static Fault Delay(int ms);
    static Fault Split(std::vector<std::size_t> offsets, int pauseMs = 20);
    static Fault ExtraCr();
    static Fault ExtraLf();
    static Fault Garbage(std::string bytes);  // sent instead of the reply
    static Fault Chatter(std::size_t limit = 1 << 20);
    static Fault OverLong(std::size_t bytes);
    static Fault CloseMidReply(std::size_t afterBytes);
    static Fault Unplug(std::size_t afterBytes = 0);
    static Fault WrongFrameHeader();
    static Fault ZeroLengthFrame();
    static Fault FrameLines(int delta);
};

// One crossing of the wire.
struct TranscriptEntry {
    enum class Direction { In, Out };
    Direction direction = Direction::In;
    LinkKind link = LinkKind::Serial;
    int linkId = 0;
    std::string wire;      // the exact bytes (TCP: frame headers included; UDP: the datagram)
    std::string text;      // command without its CR / reply payload without framing
    std::string note;      // why it was not answered, a framing fault found, ... (empty normally)
    double seconds = 0.0;  // since the simulator was made
};

// Every command received and every reply sent, on all links of a simulator.
class Transcript {
public:
    void Add(TranscriptEntry entry);
    std::vector<TranscriptEntry> Entries() const;
    // The command texts received (without CR), in order; optionally of one link kind.
    std::vector<std::string> Commands() const;
    std::vector<std::string> Commands(LinkKind link) const;
    // The reply texts sent, in order.
    std::vector<std::string> Replies() const;
    // All bytes of one direction of one link kind, concatenated.
    std::string Wire(TranscriptEntry::Direction direction, LinkKind link) const;
    void Clear();
    // Waits until at least n commands have been received (since the last
    // Clear); false on time-out.
    bool WaitForCommands(std::size_t n, std::chrono::milliseconds timeout) const;
    std::string Dump() const;  // readable listing, for failure messages

    // A link brackets the writing of a reply with these, so that a reader who
    // has already received the reply never finds it missing from the log.
    void BeginSend();
    void EndSend();

private:
    // Locks the log once no reply is being written (waits at most 2 s).
    std::unique_lock<std::mutex> Settled() const;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<TranscriptEntry> entries_;
    std::size_t commands_ = 0;
    std::size_t sending_ = 0;
};

// The bytes a transport sends for one command, after faults (internal to the
// transports, public for their tests).
struct Emission {
    struct Piece {
        std::string bytes;
        int pauseMs = 0;  // before these bytes
    };
    std::vector<Piece> pieces;
    std::string text;         // the reply payload as the engine made it (for the transcript)
    bool closeAfter = false;  // close the link after the pieces
    bool unplugAfter = false;
    bool chatter = false;
    std::size_t chatterLimit = 0;
    bool Empty() const { return pieces.empty() && !closeAfter && !unplugAfter && !chatter; }
};

// One simulated instrument: state, handlers, faults and transcript. Thread
// safe; transports on their own threads share it.
class Simulator {
public:
    explicit Simulator(Instrument initial = Instrument::Body());
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Runs f(Instrument&) under the lock and returns its result.
    template <class F>
    auto Update(F&& f) -> decltype(f(std::declval<Instrument&>()))
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        return f(state_);
    }
    Instrument Snapshot() const;

    // Handlers.
    void On(const std::string& mnemonic, Handler handler);          // replaces
    void OnExact(const std::string& commandText, Handler handler);  // one exact text, first
    void Remove(const std::string& mnemonic);
    void OnStatusItem(int item, StatusItem fn);

    // Faults. `match` is a mnemonic ("STR"), an exact command text ("STR,10"),
    // or a prefix ending in '*' ("STR,1,*"). times < 0: every time.
    void InjectNext(Fault fault);  // the next reply, whatever the command
    void InjectFor(const std::string& match, Fault fault, int times = 1);
    void ClearFaults();
    void StopChatter();
    bool ChatterStopped() const;

    // Runs a command through handlers and faults; what the link must send.
    // `text` is the command without its CR.
    Emission Handle(const std::string& text, LinkKind link, int linkId);
    // Just the handler's reply, without faults and transcript (for tests of
    // handlers).
    Reply Evaluate(const std::string& text);

    Transcript& Log() { return transcript_; }
    // Adds a transcript entry stamped with Seconds().
    void Record(TranscriptEntry::Direction direction, LinkKind link, int linkId, std::string wire, std::string text,
                std::string note = std::string());
    const Transcript& Log() const { return transcript_; }
    double Seconds() const;  // since construction

    // Called on a link's thread, outside the lock, before each command at
    // which the instrument takes in its light (TakesLight, display.h), so
    // that a probe looking at a screen can set its light first; null: none.
    void SetLookHook(std::function<void()> hook);

    // Called (on a transport's thread) when a fault asks for a USB unplug.
    void SetUnplugHook(std::function<void()> hook);
    void RequestUnplug();

    // Links register so that unprompted output (trigger results) reaches them.
    using UnpromptedSink = std::function<bool(const std::string& bytes)>;
    int AddSink(UnpromptedSink sink);
    void RemoveSink(int id);
    // Sends bytes unprompted on every attached link (TCP: as one reply frame).
    // Returns the number of links that took them.
    int SendUnprompted(const std::string& bytes);

    int NextLinkId();

private:
    struct FaultRule {
        std::string match;
        Fault fault;
        int times;
    };
    Reply Dispatch(Context& ctx, const Command& cmd);
    bool TakeFault(const Command& cmd, Fault* fault);
    void InstallBuiltins();

    mutable std::recursive_mutex mutex_;
    Instrument state_;
    std::map<std::string, Handler> handlers_;
    std::map<std::string, Handler> exact_;
    std::map<int, StatusItem> statusItems_;
    std::vector<Fault> next_;
    std::vector<FaultRule> rules_;
    Transcript transcript_;
    std::chrono::steady_clock::time_point start_;
    std::function<void()> unplugHook_;
    std::function<void()> lookHook_;
    std::map<int, UnpromptedSink> sinks_;
    int nextSink_ = 1;
    int nextLink_ = 1;
    std::atomic<bool> chatterStopped_{false};

    friend struct Context;
};

// Builds the emission of a reply with a fault for a link kind (TCP frames
// the payload). Exposed for tests.
Emission PlanEmission(const Reply& reply, const Fault& fault, LinkKind link);

// Bytes made readable: CR as \r, LF as \n, other control bytes as \xNN.
std::string Printable(const std::string& bytes);

// Reply frame of the TCP link: 01 00 lenLo lenHi + payload.
std::string TcpReplyFrame(const std::string& payload);

}  // namespace mxsim
