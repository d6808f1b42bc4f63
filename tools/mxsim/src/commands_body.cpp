// Settings of an instrument body (see mxsim/instrument_data.h). A
// probe-type instrument has none of them but the baud rate: it answers ER10. The values live
// in Instrument::settings under "body.<name>".
#include "mxsim/instrument_data.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace mxsim {

namespace {

// Serves the read and set commands of an instrument body from a map of text values. Reader and
// Setter build handlers bound to one key, while the clock, the "aps" and "ens" values and the line
// speed have handlers of their own because their forms vary or their checks differ. A setter
// checks its whole command before it writes, so a refused command leaves the old value in place. A
// read-out answers a built-in default until its key is first set.
std::string Get(const Instrument& in, const std::string& key, const char* fallback)
{
    auto it = in.settings.find("body." + key);
    return it != in.settings.end() ? it->second : std::string(fallback);
}

// A read-out "XXR": "OK00,<stored value>".
Handler Reader(const char* key, const char* fallback)
{
    // The lambda keeps the two pointers, not copies of the text, so both must outlive the handler;
    // string literals do.
    return [key, fallback](Context& c, const Command& cmd) {
        if (!c.state.body || !cmd.args.empty())
            return Reply::Error();
        return Reply::Ok(Get(c.state, key, fallback));
    };
}

// A setter "XXS,v[,w...]": each argument an integer within its bounds.
Handler Setter(const char* key, std::vector<std::pair<int, int>> bounds)
{
    return [key, bounds](Context& c, const Command& cmd) {
        if (!c.state.body || cmd.args.size() != bounds.size())
            return Reply::Error();
        std::string value;
        // The value is rebuilt from the parsed numbers, so BLS with 1 and 5 is stored as "1,5",
        // the same shape as the read-out's default.
        for (std::size_t i = 0; i < bounds.size(); ++i) {
            int v = 0;
            if (!cmd.Int(i, &v) || v < bounds[i].first || v > bounds[i].second)
                return Reply::Error();
            value += (i ? "," : "") + std::to_string(v);
        }
        c.state.settings[std::string("body.") + key] = value;
        return Reply::Ok();
    };
}

// "BDS,YYYY,MM,DD,hh,mm,ss,f": the clock, and the date format 0..2.
Reply Bds(Context& c, const Command& cmd)
{
    const int lo[] = {2000, 1, 1, 0, 0, 0, 0};
    const int hi[] = {2099, 12, 31, 23, 59, 59, 2};
    if (!c.state.body || cmd.args.size() != 7)
        return Reply::Error();
    std::string date;
    for (std::size_t i = 0; i < 7; ++i) {
        int v = 0;
        // Year must be four characters and the next five fields two; the format field is checked
        // by range alone. Storing the parsed numbers drops the padding, so month "01" is kept as
        // 1.
        if ((i < 6 && cmd.args[i].size() != (i == 0 ? 4u : 2u)) || !cmd.Int(i, &v) || v < lo[i] || v > hi[i])
            return Reply::Error();
        date += (i ? "," : "") + std::to_string(v);
    }
    c.state.settings["body.date"] = date;
    return Reply::Ok();
}

// "BPR": the line's speed; "BPS,rate" takes it after the reply. Every
// instrument has them; the two fastest rates are not a body's.
Reply Bpr(Context& c, const Command& cmd)
{
    if (!cmd.args.empty())
        return Reply::Error();
    return Reply::Ok(std::to_string(c.state.line.speed));
}

Reply Bps(Context& c, const Command& cmd)
{
    static const int kRates[] = {600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600};
    int rate = 0;
    // The cap for a body comes on top of the rate table, so 460800 passes the table but is refused
    // here when the instrument is a body.
    if (cmd.args.size() != 1 || !cmd.Int(0, &rate) || (c.state.body && rate > 230400))
        return Reply::Error();
    for (int r : kRates) {
        if (r == rate) {
            c.state.line.speed = rate;
            return Reply::Ok();
        }
    }
    return Reply::Error();
}

// "APS,0" / "APS,1,t".
Reply Aps(Context& c, const Command& cmd)
{
    int on = 0;
    int time = 0;
    if (!c.state.body || cmd.args.empty() || !cmd.Int(0, &on))
        return Reply::Error();
    if (on == 0 && cmd.args.size() == 1) {
        // Switching off keeps the time: substr(2) cuts the old flag and comma, so "1,2" becomes
        // "0,2". This relies on the stored text starting with one digit and a comma.
        c.state.settings["body.aps"] = "0," + Get(c.state, "aps", "0,1").substr(2);
        return Reply::Ok();
    }
    if (on != 1 || cmd.args.size() != 2 || !cmd.Int(1, &time) || time < 0 || time > 2)
        return Reply::Error();
    c.state.settings["body.aps"] = "1," + std::to_string(time);
    return Reply::Ok();
}

bool TwelveDigits(const std::string& text)
{
    if (text.size() != 12)
        return false;
    for (char ch : text)
        if (ch < '0' || ch > '9')
            return false;
    return true;
}

// "ENS,0,<address>,<mask>,<gateway>" (twelve digits each) / "ENS,1" (DHCP).
Reply Ens(Context& c, const Command& cmd)
{
    int mode = 0;
    if (!c.state.body || cmd.args.empty() || !cmd.Int(0, &mode))
        return Reply::Error();
    // This default has to stay equal to the one ENR is given below, or "ENS,1" on a fresh
    // instrument would change the addresses read back.
    const std::string now = Get(c.state, "ens", "0,192168000010,255255255000,192168000001");
    if (mode == 1 && cmd.args.size() == 1) {
        // Only the leading mode digit is replaced, so the last fixed addresses remain readable
        // while mode 1 is set.
        c.state.settings["body.ens"] = "1" + now.substr(1);
        return Reply::Ok();
    }
    if (mode != 0 || cmd.args.size() != 4)
        return Reply::Error();
    for (std::size_t i = 1; i < 4; ++i)
        if (!TwelveDigits(cmd.args[i]))
            return Reply::Error();
    c.state.settings["body.ens"] = "0," + cmd.args[1] + "," + cmd.args[2] + "," + cmd.args[3];
    return Reply::Ok();
}

}  // namespace

// A read-out and its setter work together only through the same key, such as "bls" for BLR and
// BLS. BSR has no setter here, so it answers "3" unless "body.battery" is put in the settings
// elsewhere.
void InstallBodyCommands(Simulator& sim)
{
    sim.On("AZR", Reader("azs", "1"));
    sim.On("AZS", Setter("azs", {{0, 1}}));
    sim.On("BDR", Reader("date", "2024,1,1,0,0,0,0"));
    sim.On("BDS", Bds);
    sim.On("BLR", Reader("bls", "0,3"));
    sim.On("BLS", Setter("bls", {{0, 1}, {1, 5}}));
    sim.On("LGR", Reader("lgs", "0"));
    sim.On("LGS", Setter("lgs", {{0, 4}}));
    sim.On("BZR", Reader("bzs", "1"));
    sim.On("BZS", Setter("bzs", {{0, 1}}));
    sim.On("BPR", Bpr);
    sim.On("BPS", Bps);
    sim.On("APR", Reader("aps", "0,1"));
    sim.On("APS", Aps);
    sim.On("SMR", Reader("sms", "0"));
    sim.On("SMS", Setter("sms", {{0, 1}}));
    sim.On("BSR", Reader("battery", "3"));
    sim.On("ENR", Reader("ens", "0,192168000010,255255255000,192168000001"));
    sim.On("ENS", Ens);
    sim.On("BTR", Reader("bts", "0"));
    sim.On("BTS", Setter("bts", {{0, 1}}));
}

}  // namespace mxsim
