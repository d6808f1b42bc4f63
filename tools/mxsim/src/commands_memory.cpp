// Memory channels: channel status, calibration data blocks, IDs, comments,
// multi-channel calibration and ND-filter data (see mxsim/memory.h).
#include "c_locale.h"
#include "mxsim/memory.h"
#include "mxsim/user_calibration.h"

#include "families.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace mxsim {

namespace {

// ---------------------------------------------------------------- stored form

// Channel fields are stored joined by a byte that no command carries.
constexpr char kSep = '\x1f';

// Keeps empty fields, because the readers go by position and count: "a", separator, separator, "b"
// gives three parts, and an empty text gives one empty part.
std::vector<std::string> SplitStored(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t next = text.find(kSep, start);
        parts.push_back(text.substr(start, next == std::string::npos ? std::string::npos : next - start));
        if (next == std::string::npos)
            break;
        start = next + 1;
    }
    return parts;
}

// Seventeen significant digits bring a double back unchanged, so repeated reading and writing of a
// channel does not shift its colours. Used for storage; replies use Fixed4.
std::string Exact(double v) { return detail::FormatC("%.17g", v); }

std::string Fixed4(double v) { return detail::FormatC("%.4f", v); }

std::string ChannelKey(int channel) { return "mem." + std::to_string(channel); }

// Puts back the commas at which the command was split, so free text may contain them: {"01", "a",
// "b"} from 1 gives "a,b". A start past the end gives an empty text.
std::string Join(const std::vector<std::string>& args, std::size_t from)
{
    std::string out;
    for (std::size_t i = from; i < args.size(); ++i) {
        if (i > from)
            out += ',';
        out += args[i];
    }
    return out;
}

// Accepts the digits 0 to 9 alone, so signs and blanks fail. The length limit also keeps the
// number small enough for IntOf.
bool IsDigits(const std::string& text, std::size_t minLength, std::size_t maxLength)
{
    if (text.size() < minLength || text.size() > maxLength)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Channel-data blocks hold printable characters other than the reply
// separators.
bool IsBlockText(const std::string& block)
{
    // An empty block passes here; Cdw tests the length first. The range test comes before strchr,
    // which would otherwise find a zero byte as the end of its own list.
    for (char c : block) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F || std::strchr(",;[]_", c) != nullptr)
            return false;
    }
    return true;
}

std::size_t BlockLength(const Instrument& in) { return in.family == Family::MX9 ? kBlockLengthMX9 : kBlockLengthMX7; }

// Writes *channel even when the number is out of range, so callers may use it only after a true
// result. The low limit is for commands that must not touch channel 0, such as the target of NCP.
bool ChannelArg(const Command& cmd, std::size_t i, int* channel, int low = 0)
{
    return cmd.Int(i, channel) && *channel >= low && *channel < kMemoryChannels;
}

// Also cuts a longer text, since resize works both ways; the result is exactly width characters.
std::string Pad(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

// ---------------------------------------------------------------- commands

// "TDR,c,f,m": status of channel c of the first output probe; m is a
// colour display-mode code (0, 1, 5, 7, 8).
Reply Tdr(Context& c, const Command& cmd)
{
    const bool mx9 = c.state.family == Family::MX9;
    int channel = 0;
    int form = 0;
    int code = -1;
    // The second argument must match the family: 2 on the MX-9, 1 elsewhere. The display-mode code
    // is checked, but the fields of the reply do not depend on it.
    if (cmd.args.size() != 3 || !ChannelArg(cmd, 0, &channel) || !cmd.Int(1, &form) || !cmd.Int(2, &code) ||
        form != (mx9 ? 2 : 1) || (code != 0 && code != 1 && code != 5 && code != 7 && code != 8))
        return Reply::Error();
    // Goes by the output list, not by the display probe as OwnProbe does. An empty list or a
    // number that no longer names a probe ends in ER.
    Probe* p = c.state.outputProbes.empty() ? nullptr : c.state.FindProbe(c.state.outputProbes.front());
    if (p == nullptr)
        return Reply::Error();
    const MemoryChannel ch = ReadMemoryChannel(c.state, *p, channel);
    // Luminance in the probe's unit: "unit" 0 is fL.
    const auto unit = p->settings.find("unit");
    // Without a "unit" setting the luminance stays in cd/m2.
    const bool inFL = unit != p->settings.end() && unit->second == "0";
    char head[32];
    std::snprintf(head, sizeof head, "CH%02d,P%d", channel, p->number);
    std::string fields = head;
    // ID and comment are cut and then padded to 10 and 50 characters, so their width is fixed even
    // when they are empty. The text field is cut to 16 but not padded.
    fields += "," + std::to_string(ch.calProbeSerial) + "," + std::to_string(ch.refProbeSerial) + "," +
              ch.text.substr(0, 16) + "," + std::to_string(ch.calMode) + "," + Pad(ch.id.substr(0, 10), 10) + "," +
              Pad(ch.comment.substr(0, 50), 50) + "," + std::to_string(ch.value);
    // The channel keeps cd/m2 and only the reply is converted: a stored 100 is sent as 100.0000,
    // or as 29.1864 in fL.
    for (const MemoryColour& colour : ch.colours)
        fields += "," + Fixed4(colour.x) + "," + Fixed4(colour.y) + "," +
                  Fixed4(inFL ? colour.lv / 3.426259099632 : colour.lv);
    // The third of the family's extra fields is the ND kind of the channel.
    if (mx9)
        fields += std::string(",0,0,") + (ch.ndData ? "1" : "0");
    for (const std::string& d : ch.date)
        fields += "," + d;
    return Reply::Ok(fields);
}

// "MDD,p,c": clears the calibration of a channel (ID, comment and target
// colours stay). "TDD,p,c": clears its target colours.
Reply ClearChannel(Context& c, const Command& cmd, bool calibration)
{
    int channel = 0;
    Probe* p = cmd.args.size() == 2 ? c.ProbeArg(cmd, 0) : nullptr;
    if (p == nullptr || !ChannelArg(cmd, 1, &channel))
        return Reply::Error();
    // The record is stored as a whole, so it is read, changed in part and written back; fields not
    // touched here survive.
    MemoryChannel ch = ReadMemoryChannel(c.state, *p, channel);
    if (calibration) {
        // Reading the channel of a newly made probe with the same number, type and serial gives
        // the default values. All three are needed, since the default serial and block are derived
        // from the probe.
        const MemoryChannel fresh = ReadMemoryChannel(c.state, Probe::Make(p->number, p->type, p->serial), channel);
        ch.calProbeSerial = fresh.calProbeSerial;
        ch.refProbeSerial = fresh.refProbeSerial;
        ch.calMode = fresh.calMode;
        ch.block = fresh.block;
        ch.date = fresh.date;
        // The user calibration that measurements apply is cleared by a call of its own; resetting
        // the record alone would not do it.
        ClearUserCalibration(*p, channel);
    } else {
        ch.colours = {};
    }
    WriteMemoryChannel(*p, channel, ch);
    return Reply::Ok();
}

// "CDR,c,p,f": the channel's data block.
Reply Cdr(Context& c, const Command& cmd)
{
    int channel = 0;
    int form = 0;
    // The count is tested before ProbeArg runs. Channel and probe stand the other way round than
    // in MDD or MCR: channel first, probe second.
    Probe* p = cmd.args.size() == 3 ? c.ProbeArg(cmd, 1) : nullptr;
    if (p == nullptr || !ChannelArg(cmd, 0, &channel) || !cmd.Int(2, &form) ||
        form != (c.state.family == Family::MX9 ? 2 : 1))
        return Reply::Error();
    return Reply::Ok(ReadMemoryChannel(c.state, *p, channel).block);
}

// "CDW,c,p,1,<block>" / "CDW,c,2,<block>" (MX-9 family, own probe).
Reply Cdw(Context& c, const Command& cmd)
{
    const bool mx9 = c.state.family == Family::MX9;
    int channel = 0;
    int form = 0;
    Probe* p = nullptr;
    std::string block;
    // The MX-9 form has no probe argument, so it writes to the own probe. A comma inside a block
    // makes an extra argument, so such a command matches neither form and gets the plain ER
    // instead of ER16.
    if (mx9 && cmd.args.size() == 3 && cmd.Int(1, &form) && form == 2) {
        p = OwnProbe(c.state);
        block = cmd.args[2];
    } else if (!mx9 && cmd.args.size() == 4 && cmd.Int(2, &form) && form == 1) {
        p = c.ProbeArg(cmd, 1);
        block = cmd.args[3];
    } else {
        return Reply::Error();
    }
    if (p == nullptr || !ChannelArg(cmd, 0, &channel))
        return Reply::Error();
    // Comes after the probe and channel checks, so ER16 means that the address was good and only
    // the block was refused. Nothing has been stored by then.
    if (block.size() != BlockLength(c.state) || !IsBlockText(block))
        return Reply::Error(16);
    MemoryChannel ch = ReadMemoryChannel(c.state, *p, channel);
    ch.block = block;
    WriteMemoryChannel(*p, channel, ch);
    return Reply::Ok();
}

// "AID,p": every channel's ID in a field of 10 characters.
Reply Aid(Context& c, const Command& cmd)
{
    Probe* p = cmd.args.size() == 1 ? c.ProbeArg(cmd, 0) : nullptr;
    if (p == nullptr)
        return Reply::Error();
    std::string fields;
    for (int channel = 0; channel < kMemoryChannels; ++channel) {
        if (channel > 0)
            fields += ',';
        // With a fixed width of 10 plus a comma, the ID of channel n starts at character n * 11 of
        // the fields, 33 for channel 3. Readers need this position, as an ID may itself hold
        // commas.
        fields += Pad(ReadMemoryChannel(c.state, *p, channel).id.substr(0, 10), 10);
    }
    return Reply::Ok(fields);
}

// "IDS,cc,<id>" (own probe) / "IDS,pp,cc,<id>"; the ID may hold commas.
Reply Ids(Context& c, const Command& cmd)
{
    Probe* p = nullptr;
    int channel = 0;
    std::string id;
    // The probe form is tried first and wins when both leading arguments are two digits and more
    // follows. "IDS,02,AB,CD" sets "AB,CD" on the own probe, "IDS,01,02,AB" sets "AB" on channel 2
    // of probe 1, and "IDS,02,12" has too few arguments for the probe form, so "12" is the ID.
    if (cmd.args.size() >= 3 && IsDigits(cmd.args[0], 2, 2) && IsDigits(cmd.args[1], 2, 2)) {
        p = c.ProbeArg(cmd, 0);
        if (!ChannelArg(cmd, 1, &channel))
            return Reply::Error();
        id = Join(cmd.args, 2);
    } else if (cmd.args.size() >= 2 && IsDigits(cmd.args[0], 2, 2)) {
        p = OwnProbe(c.state);
        if (!ChannelArg(cmd, 0, &channel))
            return Reply::Error();
        id = Join(cmd.args, 1);
    }
    // p is also null when neither form matched. An ID that is too long is refused, not cut.
    if (p == nullptr || id.size() > 10)
        return Reply::Error();
    MemoryChannel ch = ReadMemoryChannel(c.state, *p, channel);
    ch.id = id;
    WriteMemoryChannel(*p, channel, ch);
    return Reply::Ok();
}

// "MCR,p,c": the comment; "OK00," when there is none.
Reply Mcr(Context& c, const Command& cmd)
{
    int channel = 0;
    Probe* p = cmd.args.size() == 2 ? c.ProbeArg(cmd, 0) : nullptr;
    if (p == nullptr || !ChannelArg(cmd, 1, &channel))
        return Reply::Error();
    // Raw is given the complete line with its CR, so the comma after OK00 stays when the comment
    // is empty.
    return Reply::Raw("OK00," + ReadMemoryChannel(c.state, *p, channel).comment + "\r");
}

// "MCS,pp,cc,<comment>".
Reply Mcs(Context& c, const Command& cmd)
{
    int channel = 0;
    // At least three arguments, because commas in the comment split it into more; Join puts them
    // back before the length is checked.
    Probe* p = cmd.args.size() >= 3 ? c.ProbeArg(cmd, 0) : nullptr;
    if (p == nullptr || !ChannelArg(cmd, 1, &channel))
        return Reply::Error();
    const std::string comment = Join(cmd.args, 2);
    if (comment.size() > 50)
        return Reply::Error();
    MemoryChannel ch = ReadMemoryChannel(c.state, *p, channel);
    ch.comment = comment;
    WriteMemoryChannel(*p, channel, ch);
    return Reply::Ok();
}

// "MSR": current channel and the multi-channel calibration state.
Reply Msr(Context& c, const Command& cmd)
{
    Probe* p = OwnProbe(c.state);
    if (!cmd.args.empty() || p == nullptr)
        return Reply::Error();
    // The reply mixes two owners: the current channel belongs to the own probe, the calibration
    // state to the instrument.
    const MultiChannelState m = ReadMultiChannel(c.state);
    std::string fields = std::to_string(CurrentChannel(*p)) + "," + std::to_string(m.calMode) + "," + m.flags + "," +
                         std::to_string(m.colour) + "," + std::to_string(m.selector);
    // The list field is left out altogether when empty, so the reply has either five or six
    // fields.
    if (!m.list.empty())
        fields += "," + m.list;
    return Reply::Ok(fields);
}

// Channels of a list "a,b c-d": false for anything else.
bool ParseChannelList(const std::string& list, std::string* flags)
{
    // One character per channel, '1' for those taken. Work goes on in a copy, so *flags is
    // untouched when the list is refused. "1,3 5-7" sets places 1, 3, 5, 6 and 7.
    std::string f(kMemoryChannels, '0');
    std::string item;
    bool any = false;
    std::string normalised = list;
    for (char& ch : normalised)
        if (ch == ',')
            ch = ' ';
    std::istringstream items(normalised);
    while (items >> item) {
        // Without a dash the item is a range of one. The digit test then refuses "5-", "-5" and
        // "1-2-3", whose second half would be "2-3", and a falling range such as "7-5" fails as
        // well.
        const std::size_t dash = item.find('-');
        const std::string a = item.substr(0, dash);
        const std::string b = dash == std::string::npos ? a : item.substr(dash + 1);
        if (!IsDigits(a, 1, 2) || !IsDigits(b, 1, 2) || IntOf(a) > IntOf(b))
            return false;
        for (int ch = IntOf(a); ch <= IntOf(b); ++ch)
            f[static_cast<std::size_t>(ch)] = '1';
        any = true;
    }
    // A list of nothing but commas and blanks reaches this point without an item.
    if (!any)
        return false;
    *flags = f;
    return true;
}

// "MCM,0,<list>" -> "OK00,<channels taken>" (0: refused, nothing changes);
// "MCM,1,a,b" a range.
Reply Mcm(Context& c, const Command& cmd)
{
    int kind = -1;
    if (cmd.args.empty() || !cmd.Int(0, &kind))
        return Reply::Error();
    MultiChannelState m = ReadMultiChannel(c.state);
    if (kind == 0 && cmd.args.size() >= 2) {
        const std::string list = Join(cmd.args, 1);
        std::string flags;
        // A bad list is answered with OK00 and a count of 0, not with ER, and leaves before the
        // state is changed.
        if (list.size() > 50 || !ParseChannelList(list, &flags))
            return Reply::Ok("0");
        m.flags = flags;
        m.calMode = 1;
        // The list is kept as it was sent, since MSR returns it; the flags hold the same choice
        // channel by channel.
        m.list = list;
        WriteMultiChannel(c.state, m);
        // Counts flags, not list items, so overlaps count once: "1-3,2" gives 3.
        std::size_t n = 0;
        for (char f : flags)
            n += f == '1' ? 1 : 0;
        return Reply::Ok(std::to_string(n));
    }
    int first = 0;
    int last = 0;
    // A range with its ends in the wrong order, an unknown kind, or kind 0 without a list falls
    // through to the ER at the end.
    if (kind == 1 && cmd.args.size() == 3 && ChannelArg(cmd, 1, &first) && ChannelArg(cmd, 2, &last) && first <= last) {
        m.flags.assign(kMemoryChannels, '0');
        for (int ch = first; ch <= last; ++ch)
            m.flags[static_cast<std::size_t>(ch)] = '1';
        m.calMode = 1;
        // Builds the list text that MSR will show, "2-5" for channels 2 to 5. Unlike the list
        // form, the reply carries no count.
        m.list = std::to_string(first) + "-" + std::to_string(last);
        WriteMultiChannel(c.state, m);
        return Reply::Ok();
    }
    return Reply::Error();
}

// "MTR,c": tones of the own probe's channel, white first.
Reply Mtr(Context& c, const Command& cmd)
{
    int channel = 0;
    Probe* p = OwnProbe(c.state);
    if (p == nullptr || cmd.args.size() != 1 || !ChannelArg(cmd, 0, &channel))
        return Reply::Error();
    const MemoryChannel ch = ReadMemoryChannel(c.state, *p, channel);
    return Reply::Ok(std::to_string(ch.tones[0]) + "," + std::to_string(ch.tones[1]) + "," +
                     std::to_string(ch.tones[2]) + "," + std::to_string(ch.tones[3]));
}

// "MCC,k,s": colour k (instrument order) with selector s.
Reply Mcc(Context& c, const Command& cmd)
{
    int colour = -1;
    int selector = -1;
    if (cmd.args.size() != 2 || !cmd.Int(0, &colour) || !cmd.Int(1, &selector) || colour < 0 || colour > 3 ||
        selector < 0 || selector > 2)
        return Reply::Error();
    // Read, change and write back, so the chosen channels and the interpolation survive a change
    // of colour.
    MultiChannelState m = ReadMultiChannel(c.state);
    m.colour = colour;
    m.selector = selector;
    WriteMultiChannel(c.state, m);
    return Reply::Ok();
}

// "MCA,v": channel interpolation off / on.
Reply Mca(Context& c, const Command& cmd)
{
    int v = -1;
    if (cmd.args.size() != 1 || !cmd.Int(0, &v) || (v != 0 && v != 1))
        return Reply::Error();
    // Interpolation shares one stored record with the channel choice, so the rest has to be read
    // first and written back with it. Status item 40 reports the value.
    MultiChannelState m = ReadMultiChannel(c.state);
    m.interpolation = v;
    WriteMultiChannel(c.state, m);
    return Reply::Ok();
}

// "NDD,c" clears, "NCP,a,b" copies ND-filter data (MX-9 family only).
Reply Ndd(Context& c, const Command& cmd)
{
    int channel = 0;
    Probe* p = OwnProbe(c.state);
    if (c.state.family != Family::MX9 || p == nullptr || cmd.args.size() != 1 || !ChannelArg(cmd, 0, &channel))
        return Reply::Error();
    MemoryChannel ch = ReadMemoryChannel(c.state, *p, channel);
    // Only the ND mark goes; ID, colours and calibration block of the channel stay.
    ch.ndData = false;
    WriteMemoryChannel(*p, channel, ch);
    return Reply::Ok();
}

// Channel 0 may be the source but not the target: "NCP,0,4" is taken, "NCP,4,0" is ER. Just the ND
// mark is copied, and the other fields of the target keep their values.
Reply Ncp(Context& c, const Command& cmd)
{
    int from = 0;
    int to = 0;
    Probe* p = OwnProbe(c.state);
    if (c.state.family != Family::MX9 || p == nullptr || cmd.args.size() != 2 || !ChannelArg(cmd, 0, &from) ||
        !ChannelArg(cmd, 1, &to, 1))
        return Reply::Error();
    const bool nd = ReadMemoryChannel(c.state, *p, from).ndData;
    MemoryChannel target = ReadMemoryChannel(c.state, *p, to);
    target.ndData = nd;
    WriteMemoryChannel(*p, to, target);
    return Reply::Ok();
}

}  // namespace

// ---------------------------------------------------------------- state

int CurrentChannel(const Probe& p)
{
    // Channel 0 is current until the setting exists. The value is not checked against the number
    // of channels here.
    const auto it = p.settings.find("channel");
    return it == p.settings.end() ? 0 : IntOf(it->second);
}

// Builds a repeatable block from place, channel and probe number, so the same channel reads the
// same each time until it is written. For channel 1 of probe 1 the sums 4, 11 and 18 give '4', 'B'
// and '2'.
std::string DefaultBlock(const Instrument& in, const Probe& p, int channel)
{
    static const char kDigits[] = "0123456789ABCDEF";
    const std::size_t n = BlockLength(in);
    std::string block(n, '0');
    for (std::size_t i = 0; i < n; ++i)
        block[i] = kDigits[(i * 7 + static_cast<std::size_t>(channel) * 3 + static_cast<std::size_t>(p.number)) % 16];
    // Kind of the data: the maker's on channel 0, a user calibration
    // elsewhere; at the fourth- and third-last place of the block, of which
    // on the MX-9 family the reply's CR is the last character.
    const std::size_t at = in.family == Family::MX9 ? 3 : 4;
    // Has to follow the loop, as it overwrites two of the digits placed there. The MX-9 block is
    // counted without the CR, hence one place less from the end.
    block[n - at] = '0';
    block[n - at + 1] = channel == 0 ? '0' : '2';
    return block;
}

// A channel that was never written has no record, and its defaults are worked out anew at each
// read; reading stores nothing. Once WriteMemoryChannel has run, the record alone counts.
MemoryChannel ReadMemoryChannel(const Instrument& in, const Probe& p, int channel)
{
    MemoryChannel ch;
    const auto it = p.settings.find(ChannelKey(channel));
    if (it == p.settings.end()) {
        ch.calProbeSerial = IntOf(p.serial);
        if (channel == 0) {
            ch.id = "STANDARD";
            ch.colours[0] = {0.3127, 0.3290, 100.0};
        }
        // The probe's "channelId" setting names the ID of its current channel.
        const auto id = p.settings.find("channelId");
        // Applies only while the channel has no record, and on channel 0 it replaces "STANDARD".
        // After a first write of any field the stored ID wins over this setting.
        if (id != p.settings.end() && channel == CurrentChannel(p))
            ch.id = id->second;
        ch.block = DefaultBlock(in, p, channel);
        return ch;
    }
    const std::vector<std::string> f = SplitStored(it->second);
    // The 46 fields are 8 single values, 27 colour numbers, 6 date parts, 4 tones and the ND mark.
    // The test protects the unchecked indexing below; a shorter record gives an initial
    // MemoryChannel without the defaults worked out above.
    if (f.size() < 8 + 27 + 6 + 4 + 1)
        return ch;
    std::size_t i = 0;
    // The fields are taken strictly in the order in which WriteMemoryChannel stores them; a new
    // field needs the same place in both and a new total in the test above.
    ch.calProbeSerial = IntOf(f[i++]);
    ch.refProbeSerial = IntOf(f[i++]);
    ch.text = f[i++];
    ch.calMode = IntOf(f[i++]);
    ch.id = f[i++];
    ch.comment = f[i++];
    ch.value = IntOf(f[i++]);
    ch.block = f[i++];
    for (MemoryColour& colour : ch.colours) {
        colour.x = detail::ParseC(f[i++].c_str(), nullptr);
        colour.y = detail::ParseC(f[i++].c_str(), nullptr);
        colour.lv = detail::ParseC(f[i++].c_str(), nullptr);
    }
    for (std::string& d : ch.date)
        d = f[i++];
    for (int& t : ch.tones)
        t = IntOf(f[i++]);
    ch.ndData = f[i++] == "1";
    return ch;
}

// Replaces the whole record, so callers start from ReadMemoryChannel and change what they need. No
// text field may contain kSep, which would shift all fields behind it.
void WriteMemoryChannel(Probe& p, int channel, const MemoryChannel& ch)
{
    std::string s = std::to_string(ch.calProbeSerial);
    for (const std::string& field : {std::to_string(ch.refProbeSerial), ch.text, std::to_string(ch.calMode), ch.id,
                                     ch.comment, std::to_string(ch.value), ch.block}) {
        s += kSep;
        s += field;
    }
    for (const MemoryColour& colour : ch.colours)
        for (double v : {colour.x, colour.y, colour.lv}) {
            s += kSep;
            s += Exact(v);
        }
    for (const std::string& d : ch.date) {
        s += kSep;
        s += d;
    }
    for (int t : ch.tones) {
        s += kSep;
        s += std::to_string(t);
    }
    s += kSep;
    s += ch.ndData ? "1" : "0";
    p.settings[ChannelKey(channel)] = s;
}

MultiChannelState ReadMultiChannel(const Instrument& in)
{
    MultiChannelState m;
    const auto it = in.settings.find("multichannel");
    if (it == in.settings.end())
        return m;
    const std::vector<std::string> f = SplitStored(it->second);
    // Anything but exactly six fields is ignored and the initial state returned. An empty list
    // still counts as a field, because SplitStored keeps empty parts.
    if (f.size() != 6)
        return m;
    m.calMode = IntOf(f[0]);
    m.flags = f[1];
    m.colour = IntOf(f[2]);
    m.selector = IntOf(f[3]);
    m.list = f[4];
    m.interpolation = IntOf(f[5]);
    return m;
}

// The record belongs to the instrument, not to a probe. Its order is calibration mode, flags,
// colour, selector, list, interpolation, as ReadMultiChannel expects.
void WriteMultiChannel(Instrument& in, const MultiChannelState& m)
{
    std::string s = std::to_string(m.calMode);
    for (const std::string& field :
         {m.flags, std::to_string(m.colour), std::to_string(m.selector), m.list, std::to_string(m.interpolation)}) {
        s += kSep;
        s += field;
    }
    in.settings["multichannel"] = s;
}

void InstallMemoryCommands(Simulator& sim)
{
    sim.On("TDR", Tdr);
    // MDD and TDD share one handler; the flag selects the calibration or the target colours.
    sim.On("MDD", [](Context& c, const Command& cmd) { return ClearChannel(c, cmd, true); });
    sim.On("TDD", [](Context& c, const Command& cmd) { return ClearChannel(c, cmd, false); });
    sim.On("CDR", Cdr);
    sim.On("CDW", Cdw);
    sim.On("AID", Aid);
    sim.On("IDS", Ids);
    sim.On("MCR", Mcr);
    sim.On("MCS", Mcs);
    sim.On("MSR", Msr);
    sim.On("MCM", Mcm);
    sim.On("MTR", Mtr);
    sim.On("MCC", Mcc);
    sim.On("MCA", Mca);
    sim.On("NDD", Ndd);
    sim.On("NCP", Ncp);
    // The ID of the current channel (ER when it has none); interpolation.
    sim.OnStatusItem(4, [](Context& c, Probe* p) {
        Probe* q = p != nullptr ? p : OwnProbe(c.state);
        if (q == nullptr)
            return std::string();
        std::string id = ReadMemoryChannel(c.state, *q, CurrentChannel(*q)).id;
        // Stored IDs may end in blanks, which are dropped here: "AB  " answers "AB". An empty or
        // all-blank ID has no such place and gives the empty string that Str turns into ER.
        const std::size_t end = id.find_last_not_of(' ');
        return end == std::string::npos ? std::string() : id.substr(0, end + 1);
    });
    // Takes no notice of the probe, as interpolation is a state of the instrument; both forms of
    // STR give the same value.
    sim.OnStatusItem(40, [](Context& c, Probe*) { return std::to_string(ReadMultiChannel(c.state).interpolation); });
}

}  // namespace mxsim
