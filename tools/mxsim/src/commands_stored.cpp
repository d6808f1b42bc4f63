// Stored measurements, interval logs and the interval-measurement settings
// of an instrument body (see mxsim/instrument_data.h). The replies are kept
// ready-made in Instrument::settings:
//   "sdr.<n>"        the "SDR,n" reply (eleven lines)
//   "log.count"      the number of logs
//   "log.<k>.meta"   Y,M,D,h,m,s (start), Y,M,D,h,m,s (end), measurements
//   "log.<k>.<m>"    the eleven lines of measurement m, or "ER10" for a missing one
#include "c_locale.h"
#include "mxsim/instrument_data.h"

#include "families.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace mxsim {

namespace {

std::string Num(double v) { return detail::FormatC("%.10g", v); }

std::string Dates(const std::array<int, 6>& d)
{
    std::string out;
    for (std::size_t i = 0; i < d.size(); ++i)
        out += (i ? "," : "") + std::to_string(d[i]);
    return out;
}

// The header values after the status (and, for a log entry, its unused
// first field), then the ten probe lines.
std::string Body(const StoredMeasurement& m)
{
    std::string text = Dates(m.date) + "," + std::to_string(m.speed) + "," + std::to_string(m.syncMode) + "," +
                       Num(m.intSync) + "," + Num(m.extSync) + "," + Num(m.manualSync) + "," +
                       std::to_string(m.trigger) + "\r";
    for (int i = 0; i < 10; ++i)
        text += (i < static_cast<int>(m.lines.size()) ? m.lines[static_cast<std::size_t>(i)]
                                                      : StoredProbe::EmptyLine(i + 1)) +
                "\r";
    return text;
}

std::string Status(int code)
{
    char b[8];
    std::snprintf(b, sizeof b, "%s%02d", code == 0 ? "OK" : "ER", code);
    return b;
}

bool IsBody(const Context& c) { return c.state.body; }

// "SDR,n": stored measurement n; a number without data answers ER10 on the
// header line, followed by ten empty probe lines.
Reply Sdr(Context& c, const Command& cmd)
{
    int n = 0;
    if (!IsBody(c) || cmd.args.size() != 1 || !cmd.Int(0, &n) || n < 1 || n > 100)
        return Reply::Error();
    auto it = c.state.settings.find("sdr." + std::to_string(n));
    if (it != c.state.settings.end())
        return Reply::Raw(it->second);
    std::string text = "ER10\r";
    for (int i = 1; i <= 10; ++i)
        text += StoredProbe::EmptyLine(i) + "\r";
    return Reply::Raw(text);
}

// "LIR,0": the number of logs; "LIR,k": log k's start, end and count.
Reply Lir(Context& c, const Command& cmd)
{
    int k = 0;
    if (!IsBody(c) || cmd.args.size() != 1 || !cmd.Int(0, &k) || k < 0 || k > 100)
        return Reply::Error();
    const int count = IntOf(InstrumentSetting(c.state, "log.count", "0"));
    if (k == 0)
        return Reply::Ok(std::to_string(count));
    if (k > count)
        return Reply::Error();
    return Reply::Ok(InstrumentSetting(c.state, "log." + std::to_string(k) + ".meta", ""));
}

// "LDG,log,m,count": `count` measurements of a log from m, eleven lines each.
Reply Ldg(Context& c, const Command& cmd)
{
    int log = 0;
    int m = 0;
    int count = 0;
    if (!IsBody(c) || cmd.args.size() != 3 || !cmd.Int(0, &log) || !cmd.Int(1, &m) || !cmd.Int(2, &count) ||
        count < 1 || log < 1 || log > IntOf(InstrumentSetting(c.state, "log.count", "0")))
        return Reply::Error();
    std::string text;
    for (int i = m; i < m + count; ++i) {
        auto it = c.state.settings.find("log." + std::to_string(log) + "." + std::to_string(i));
        if (it == c.state.settings.end())
            return Reply::Error();
        text += it->second;
    }
    return Reply::Raw(text);
}

// "SDD,0,n" deletes stored measurement n (0: all); "SDD,1,0" every log.
Reply Sdd(Context& c, const Command& cmd)
{
    int kind = 0;
    int n = 0;
    if (!IsBody(c) || cmd.args.size() != 2 || !cmd.Int(0, &kind) || !cmd.Int(1, &n))
        return Reply::Error();
    auto& s = c.state.settings;
    const auto erasePrefix = [&s](const std::string& prefix) {
        for (auto it = s.begin(); it != s.end();)
            it = it->first.compare(0, prefix.size(), prefix) == 0 ? s.erase(it) : ++it;
    };
    if (kind == 0 && n >= 0 && n <= 100) {
        if (n == 0)
            erasePrefix("sdr.");
        else
            s.erase("sdr." + std::to_string(n));
        return Reply::Ok();
    }
    if (kind == 1 && n == 0) {
        erasePrefix("log.");
        return Reply::Ok();
    }
    return Reply::Error();
}

// "IMR": "OK00,<mode>,<interval>,<count>"; "IMS,0" / "IMS,1,i,c".
Reply Imr(Context& c, const Command& cmd)
{
    if (!IsBody(c) || !cmd.args.empty())
        return Reply::Error();
    return Reply::Ok(InstrumentSetting(c.state, "imr", "0,60,10"));
}

Reply Ims(Context& c, const Command& cmd)
{
    int mode = 0;
    if (!IsBody(c) || cmd.args.empty() || !cmd.Int(0, &mode))
        return Reply::Error();
    const std::string now = InstrumentSetting(c.state, "imr", "0,60,10");
    if (mode == 0 && cmd.args.size() == 1) {
        c.state.settings["imr"] = "0" + now.substr(now.find(','));
        return Reply::Ok();
    }
    int interval = 0;
    int count = 0;
    if (mode != 1 || cmd.args.size() != 3 || !cmd.Int(1, &interval) || !cmd.Int(2, &count) || interval < 10 ||
        interval > 3600 || count < 1 || count > 9999)
        return Reply::Error();
    c.state.settings["imr"] = "1," + std::to_string(interval) + "," + std::to_string(count);
    return Reply::Ok();
}

// "IAR": "OK00,<averaging>,<value>"; "IAS,0" / "IAS,1,<v.v>".
Reply Iar(Context& c, const Command& cmd)
{
    if (!IsBody(c) || !cmd.args.empty())
        return Reply::Error();
    return Reply::Ok(InstrumentSetting(c.state, "iar", "0,1.0"));
}

Reply Ias(Context& c, const Command& cmd)
{
    int on = 0;
    if (!IsBody(c) || cmd.args.empty() || !cmd.Int(0, &on))
        return Reply::Error();
    if (on == 0 && cmd.args.size() == 1) {
        const std::string now = InstrumentSetting(c.state, "iar", "0,1.0");
        c.state.settings["iar"] = "0" + now.substr(now.find(','));
        return Reply::Ok();
    }
    double value = 0.0;
    const std::string text = cmd.args.size() == 2 ? cmd.args[1] : std::string();
    const std::size_t dot = text.find('.');
    // One decimal, 0.1 .. 100.0.
    if (on != 1 || dot == std::string::npos || dot + 2 != text.size() || !cmd.Double(1, &value) || value < 0.1 ||
        value > 100.0)
        return Reply::Error();
    c.state.settings["iar"] = "1," + text;
    return Reply::Ok();
}

}  // namespace

std::string StoredProbe::Line() const
{
    std::string id = channelId.substr(0, 10);
    id.resize(10, ' ');
    return "P" + std::to_string(probe) + "," + Num(x) + "," + Num(y) + ",0," + Num(tcp) + "," + Num(duv) + "," +
           Num(u) + "," + Num(v) + "," + Num(X) + "," + Num(Y) + "," + Num(Z) + "," + Num(ld) + "," + Num(pe) + "," +
           Num(dT) + "," + Num(fma) + "," + Num(jeita) + "," + Num(jeitaFreq) + "," + channel.substr(0, 3) + "," + id +
           "," + std::to_string(calType) + "," + model + "," + serial;
}

std::string StoredProbe::EmptyLine(int probe) { return "P" + std::to_string(probe) + std::string(21, ','); }

void SetStoredMeasurement(Instrument& in, int number, const StoredMeasurement& m)
{
    in.settings["sdr." + std::to_string(number)] = Status(m.status) + "," + Body(m);
}

void SetIntervalLogs(Instrument& in, const std::vector<IntervalLog>& logs)
{
    for (auto it = in.settings.begin(); it != in.settings.end();)
        it = it->first.compare(0, 4, "log.") == 0 ? in.settings.erase(it) : ++it;
    in.settings["log.count"] = std::to_string(logs.size());
    for (std::size_t k = 0; k < logs.size(); ++k) {
        const IntervalLog& log = logs[k];
        const std::string key = "log." + std::to_string(k + 1);
        in.settings[key + ".meta"] =
            Dates(log.start) + "," + Dates(log.end) + "," + std::to_string(log.measurements.size());
        for (std::size_t m = 0; m < log.measurements.size(); ++m) {
            const int number = static_cast<int>(m + 1);
            bool missing = false;
            for (int n : log.missing)
                missing = missing || n == number;
            const StoredMeasurement& entry = log.measurements[m];
            in.settings[key + "." + std::to_string(number)] =
                missing ? std::string("ER10\r") : Status(entry.status) + ",0," + Body(entry);
        }
    }
}

void InstallStoredDataCommands(Simulator& sim)
{
    sim.On("SDR", Sdr);
    sim.On("LIR", Lir);
    sim.On("LDG", Ldg);
    sim.On("SDD", Sdd);
    sim.On("IMR", Imr);
    sim.On("IMS", Ims);
    sim.On("IAR", Iar);
    sim.On("IAS", Ias);
}

}  // namespace mxsim
