#include "mxsim/engine.h"
#include "c_locale.h"
#include "mxsim/display.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace mxsim {

const char* LinkKindText(LinkKind kind)
{
    switch (kind) {
        case LinkKind::Serial:
            return "serial";
        case LinkKind::Tcp:
            return "tcp";
        case LinkKind::Udp:
            return "udp";
    }
    return "?";
}

// ---------------------------------------------------------------- Command

Command Command::Parse(const std::string& text, LinkKind link, int linkId)
{
    Command c;
    c.text = text;
    c.link = link;
    c.linkId = linkId;
    const std::size_t comma = text.find(',');
    c.mnemonic = text.substr(0, comma);
    if (comma != std::string::npos) {
        std::size_t start = comma + 1;
        for (;;) {
            const std::size_t next = text.find(',', start);
            c.args.push_back(text.substr(start, next == std::string::npos ? std::string::npos : next - start));
            if (next == std::string::npos)
                break;
            start = next + 1;
        }
    }
    return c;
}

namespace {
std::string Trimmed(const std::string& s)
{
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return std::string();
    const std::size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}
}  // namespace

bool Command::Int(std::size_t i, int* value) const
{
    if (i >= args.size())
        return false;
    const std::string t = Trimmed(args[i]);
    if (t.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(t.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < -2147483647L || v > 2147483647L)
        return false;
    *value = static_cast<int>(v);
    return true;
}

bool Command::Double(std::size_t i, double* value) const
{
    if (i >= args.size())
        return false;
    const std::string t = Trimmed(args[i]);
    if (t.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const double v = detail::ParseC(t.c_str(), &end);
    if (errno != 0 || *end != '\0')
        return false;
    *value = v;
    return true;
}

// ---------------------------------------------------------------- Reply

namespace {
std::string TwoDigits(int code)
{
    char b[16];
    std::snprintf(b, sizeof b, "%02d", code < 0 ? 0 : code % 100);
    return b;
}
}  // namespace

Reply Reply::Ok(const std::string& fields) { return Status(0, fields); }

Reply Reply::Status(int okCode, const std::string& fields)
{
    Reply r;
    r.text = "OK" + TwoDigits(okCode);
    if (!fields.empty())
        r.text += "," + fields;
    r.text += '\r';
    return r;
}

Reply Reply::Error(int code)
{
    Reply r;
    r.text = "ER" + TwoDigits(code) + "\r";
    return r;
}

Reply Reply::Lines(const std::vector<std::string>& lines)
{
    Reply r;
    for (const std::string& l : lines)
        r.text += l + '\r';
    return r;
}

Reply Reply::Raw(std::string bytes)
{
    Reply r;
    r.text = std::move(bytes);
    return r;
}

Reply Reply::None()
{
    Reply r;
    r.silent = true;
    return r;
}

Probe* Context::ProbeArg(const Command& cmd, std::size_t i) const
{
    int n = 0;
    if (!cmd.Int(i, &n))
        return nullptr;
    return state.FindProbe(n);
}

// ---------------------------------------------------------------- Fault

Fault Fault::Er(int code)
{
    Fault f;
    f.errorCode = code;
    return f;
}
Fault Fault::Silence()
{
    Fault f;
    f.silence = true;
    return f;
}
Fault Fault::Delay(int ms)
{
    Fault f;
    f.delayMs = ms;
    return f;
}
Fault Fault::Split(std::vector<std::size_t> offsets, int pauseMs)
{
    Fault f;
    f.splitAt = std::move(offsets);
    f.splitPauseMs = pauseMs;
    return f;
}
Fault Fault::ExtraCr()
{
    Fault f;
    f.suffix = "\r";
    return f;
}
Fault Fault::ExtraLf()
{
    Fault f;
    f.suffix = "\n";
    return f;
}
Fault Fault::Garbage(std::string bytes)
{
    Fault f;
    f.replace = true;
    f.replacement = std::move(bytes);
    return f;
}
Fault Fault::Chatter(std::size_t limit)
{
    Fault f;
    f.chatter = true;
    f.chatterLimit = limit;
    f.silence = true;
    return f;
}
Fault Fault::OverLong(std::size_t bytes)
{
    Fault f;
    f.overLongBytes = bytes;
    return f;
}
Fault Fault::CloseMidReply(std::size_t afterBytes)
{
    Fault f;
    f.closeAfterBytes = static_cast<std::ptrdiff_t>(afterBytes);
    return f;
}
Fault Fault::Unplug(std::size_t afterBytes)
{
    Fault f;
    f.unplug = true;
    f.closeAfterBytes = static_cast<std::ptrdiff_t>(afterBytes);
    return f;
}
Fault Fault::WrongFrameHeader()
{
    Fault f;
    f.wrongFrameHeader = true;
    return f;
}
Fault Fault::ZeroLengthFrame()
{
    Fault f;
    f.zeroLengthFrame = true;
    return f;
}
Fault Fault::FrameLines(int delta)
{
    Fault f;
    f.frameLineDelta = delta;
    return f;
}

// ---------------------------------------------------------------- Transcript

void Transcript::Add(TranscriptEntry entry)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (entry.direction == TranscriptEntry::Direction::In && entry.note.empty())
        ++commands_;
    entries_.push_back(std::move(entry));
    changed_.notify_all();
}

void Transcript::BeginSend()
{
    std::lock_guard<std::mutex> lock(mutex_);
    ++sending_;
}

void Transcript::EndSend()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (sending_ > 0)
        --sending_;
    changed_.notify_all();
}

std::unique_lock<std::mutex> Transcript::Settled() const
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(2), [this] { return sending_ == 0; });
    return lock;
}

std::vector<TranscriptEntry> Transcript::Entries() const
{
    auto lock = Settled();
    return entries_;
}

std::vector<std::string> Transcript::Commands() const
{
    auto lock = Settled();
    std::vector<std::string> out;
    for (const TranscriptEntry& e : entries_)
        if (e.direction == TranscriptEntry::Direction::In && e.note.empty())
            out.push_back(e.text);
    return out;
}

std::vector<std::string> Transcript::Commands(LinkKind link) const
{
    auto lock = Settled();
    std::vector<std::string> out;
    for (const TranscriptEntry& e : entries_)
        if (e.direction == TranscriptEntry::Direction::In && e.note.empty() && e.link == link)
            out.push_back(e.text);
    return out;
}

std::vector<std::string> Transcript::Replies() const
{
    auto lock = Settled();
    std::vector<std::string> out;
    for (const TranscriptEntry& e : entries_)
        if (e.direction == TranscriptEntry::Direction::Out)
            out.push_back(e.text);
    return out;
}

std::string Transcript::Wire(TranscriptEntry::Direction direction, LinkKind link) const
{
    auto lock = Settled();
    std::string out;
    for (const TranscriptEntry& e : entries_)
        if (e.direction == direction && e.link == link)
            out += e.wire;
    return out;
}

void Transcript::Clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
    commands_ = 0;
}

bool Transcript::WaitForCommands(std::size_t n, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return commands_ >= n; });
}

std::string Printable(const std::string& bytes)
{
    std::string out;
    for (unsigned char c : bytes) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c < 0x20 || c >= 0x7f) {
            char b[8];
            std::snprintf(b, sizeof b, "\\x%02x", c);
            out += b;
        } else
            out += static_cast<char>(c);
    }
    return out;
}

std::string Transcript::Dump() const
{
    auto lock = Settled();
    std::ostringstream os;
    for (const TranscriptEntry& e : entries_) {
        char t[32];
        std::snprintf(t, sizeof t, "%9.3f", e.seconds);
        os << t << ' ' << LinkKindText(e.link) << '#' << e.linkId
           << (e.direction == TranscriptEntry::Direction::In ? " <- " : " -> ") << Printable(e.wire);
        if (!e.note.empty())
            os << "  [" << e.note << ']';
        os << '\n';
    }
    return os.str();
}

// ---------------------------------------------------------------- emission

std::string TcpReplyFrame(const std::string& payload)
{
    std::string f;
    f += '\x01';
    f += '\x00';
    f += static_cast<char>(payload.size() & 0xff);
    f += static_cast<char>((payload.size() >> 8) & 0xff);
    return f + payload;
}

namespace {
std::vector<Emission::Piece> Cut(const std::string& bytes, const Fault& fault)
{
    std::vector<Emission::Piece> pieces;
    std::vector<std::size_t> at = fault.splitAt;
    std::sort(at.begin(), at.end());
    std::size_t from = 0;
    for (std::size_t cut : at) {
        if (cut <= from || cut >= bytes.size())
            continue;
        pieces.push_back({bytes.substr(from, cut - from), pieces.empty() ? 0 : fault.splitPauseMs});
        from = cut;
    }
    if (from < bytes.size() || pieces.empty())
        pieces.push_back({bytes.substr(from), pieces.empty() ? 0 : fault.splitPauseMs});
    return pieces;
}
}  // namespace

Emission PlanEmission(const Reply& reply, const Fault& fault, LinkKind link)
{
    Emission e;
    if (fault.silence || (reply.silent && fault.errorCode < 0 && !fault.replace && fault.overLongBytes == 0)) {
        e.chatter = fault.chatter;
        e.chatterLimit = fault.chatterLimit;
        e.unplugAfter = fault.unplug;
        e.closeAfter = fault.closeAfterBytes >= 0 && !fault.unplug;
        return e;
    }
    std::string payload = reply.text;
    if (fault.errorCode >= 0)
        payload = Reply::Error(fault.errorCode).text;
    if (fault.overLongBytes > 0)
        payload = "OK00," + std::string(fault.overLongBytes, 'A') + "\r";
    if (fault.replace)
        payload = fault.replacement;
    payload = fault.prefix + payload + fault.suffix;
    e.text = payload;

    std::string wire;
    if (link == LinkKind::Tcp) {
        std::string body = payload;
        if (fault.frameLineDelta > 0) {
            for (int i = 0; i < fault.frameLineDelta; ++i)
                body += "OK00\r";
        } else if (fault.frameLineDelta < 0) {
            for (int i = 0; i < -fault.frameLineDelta; ++i) {
                const std::size_t cr = body.rfind('\r');
                if (cr == std::string::npos)
                    break;
                body.erase(cr, 1);
            }
        }
        if (body.size() > 0xffff)
            body.resize(0xffff);
        if (!body.empty() || fault.replace)
            wire = TcpReplyFrame(body);
        if (fault.wrongFrameHeader && !wire.empty())
            wire[0] = '\x02';
        if (fault.zeroLengthFrame)
            wire = std::string("\x01\x00\x00\x00", 4) + wire;
        e.text = body;
    } else {
        wire = payload;
    }
    if (fault.closeAfterBytes >= 0 && static_cast<std::size_t>(fault.closeAfterBytes) < wire.size())
        wire.resize(static_cast<std::size_t>(fault.closeAfterBytes));

    if (!wire.empty()) {
        if (fault.splitAt.empty() && !reply.splitAt.empty()) {
            Fault cuts = fault;
            cuts.splitAt = reply.splitAt;
            cuts.splitPauseMs = reply.splitPauseMs;
            e.pieces = Cut(wire, cuts);
        } else {
            e.pieces = Cut(wire, fault);
        }
        e.pieces.front().pauseMs = fault.delayMs;
    } else if (fault.delayMs > 0) {
        e.pieces.push_back({std::string(), fault.delayMs});
    }
    e.closeAfter = fault.closeAfterBytes >= 0 && !fault.unplug;
    e.unplugAfter = fault.unplug;
    e.chatter = fault.chatter;
    e.chatterLimit = fault.chatterLimit;
    return e;
}

// ---------------------------------------------------------------- Simulator

Simulator::Simulator(Instrument initial) : state_(std::move(initial)), start_(std::chrono::steady_clock::now())
{
    InstallBuiltins();
}

Simulator::~Simulator() = default;

Instrument Simulator::Snapshot() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return state_;
}

void Simulator::On(const std::string& mnemonic, Handler handler)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    handlers_[mnemonic] = std::move(handler);
}

void Simulator::OnExact(const std::string& commandText, Handler handler)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    exact_[commandText] = std::move(handler);
}

void Simulator::Remove(const std::string& mnemonic)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    handlers_.erase(mnemonic);
}

void Simulator::OnStatusItem(int item, StatusItem fn)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    statusItems_[item] = std::move(fn);
}

void Simulator::InjectNext(Fault fault)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    next_.push_back(std::move(fault));
}

void Simulator::InjectFor(const std::string& match, Fault fault, int times)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    rules_.push_back({match, std::move(fault), times});
}

void Simulator::ClearFaults()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    next_.clear();
    rules_.clear();
}

void Simulator::StopChatter() { chatterStopped_ = true; }

bool Simulator::ChatterStopped() const { return chatterStopped_; }

namespace {
bool Matches(const std::string& match, const Command& cmd)
{
    if (!match.empty() && match.back() == '*')
        return cmd.text.compare(0, match.size() - 1, match, 0, match.size() - 1) == 0;
    if (match.find(',') == std::string::npos && match == cmd.mnemonic)
        return true;
    return match == cmd.text;
}
}  // namespace

bool Simulator::TakeFault(const Command& cmd, Fault* fault)
{
    if (!next_.empty()) {
        *fault = next_.front();
        next_.erase(next_.begin());
        return true;
    }
    for (auto it = rules_.begin(); it != rules_.end(); ++it) {
        if (!Matches(it->match, cmd))
            continue;
        *fault = it->fault;
        if (it->times > 0 && --it->times == 0)
            rules_.erase(it);
        return true;
    }
    return false;
}

Reply Simulator::Dispatch(Context& ctx, const Command& cmd)
{
    auto ex = exact_.find(cmd.text);
    if (ex != exact_.end())
        return ex->second(ctx, cmd);
    if (cmd.text.empty())
        return Reply::Error(kErrInvalidCommand);
    auto h = handlers_.find(cmd.mnemonic);
    if (h != handlers_.end())
        return h->second(ctx, cmd);
    if (state_.silentOnUnknownWhenLocal && state_.remoteMode == 0)
        return Reply::None();
    return Reply::Error(kErrInvalidCommand);
}

Emission Simulator::Handle(const std::string& text, LinkKind link, int linkId)
{
    const Command cmd = Command::Parse(text, link, linkId);
    std::function<void()> look;
    if (TakesLight(cmd.mnemonic)) {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        look = lookHook_;
    }
    // A look at the screen waits for the X server: not under the lock.
    if (look)
        look();
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    Context ctx{state_, *this};
    Reply reply = Dispatch(ctx, cmd);
    Fault fault;
    TakeFault(cmd, &fault);
    if (fault.chatter)
        chatterStopped_ = false;
    return PlanEmission(reply, fault, link);
}

Reply Simulator::Evaluate(const std::string& text)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const Command cmd = Command::Parse(text);
    Context ctx{state_, *this};
    return Dispatch(ctx, cmd);
}

void Simulator::Record(TranscriptEntry::Direction direction, LinkKind link, int linkId, std::string wire,
                       std::string text, std::string note)
{
    TranscriptEntry e;
    e.direction = direction;
    e.link = link;
    e.linkId = linkId;
    e.wire = std::move(wire);
    e.text = std::move(text);
    e.note = std::move(note);
    e.seconds = Seconds();
    transcript_.Add(std::move(e));
}

double Simulator::Seconds() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void Simulator::SetLookHook(std::function<void()> hook)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    lookHook_ = std::move(hook);
}

void Simulator::SetUnplugHook(std::function<void()> hook)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    unplugHook_ = std::move(hook);
}

void Simulator::RequestUnplug()
{
    std::function<void()> hook;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        hook = unplugHook_;
    }
    if (hook)
        hook();
}

int Simulator::AddSink(UnpromptedSink sink)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const int id = nextSink_++;
    sinks_[id] = std::move(sink);
    return id;
}

void Simulator::RemoveSink(int id)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    sinks_.erase(id);
}

// Sinks run under the lock, so that a link that removes its sink is never
// called afterwards.
int Simulator::SendUnprompted(const std::string& bytes)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    int n = 0;
    for (auto& s : sinks_)
        if (s.second(bytes))
            ++n;
    return n;
}

int Simulator::NextLinkId()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return nextLink_++;
}

}  // namespace mxsim
