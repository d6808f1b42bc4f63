// Identity, remote-mode and status commands: what a connection needs first.
#include "mxsim/engine.h"

#include "families.h"
#include "mxsim/flicker.h"
#include "mxsim/instrument_data.h"
#include "mxsim/memory.h"

#include <algorithm>

namespace mxsim {

namespace {

// Prefers the probe's own name, then the name for its type, then the instrument's model name. A
// null p stands for the instrument itself, so only a type without a known name makes a probe
// answer with the instrument's name.
std::string UnitName(const Instrument& in, const Probe* p)
{
    if (p == nullptr)
        return in.modelName;
    if (!p->modelName.empty())
        return p->modelName;
    const std::string n = ModelNameForType(p->type);
    return n.empty() ? in.modelName : n;
}

// A probe without a version of its own reports the instrument's.
std::string Version(const Instrument& in, const Probe* p)
{
    return (p != nullptr && !p->version.empty()) ? p->version : in.version;
}

// "COM,m": remote mode 0 off, 1 on, 2 on and locked.
Reply Com(Context& c, const Command& cmd)
{
    int mode = 0;
    // Int must succeed before mode is compared, so the order of the tests matters. A refused
    // command leaves the old remote mode in place.
    if (cmd.args.size() != 1 || !cmd.Int(0, &mode) || mode < 0 || mode > 2)
        return Reply::Error();
    c.state.remoteMode = mode;
    return Reply::Ok();
}

// "IDP": type and serial of the instrument; "IDP,p": of probe p.
Reply Idp(Context& c, const Command& cmd)
{
    if (cmd.args.empty())
        return Reply::Ok(std::to_string(c.state.type) + "," + c.state.serial);
    if (cmd.args.size() != 1)
        return Reply::Error();
    Probe* p = c.ProbeArg(cmd, 0);
    if (p == nullptr)
        return Reply::Error();
    return Reply::Ok(std::to_string(p->type) + "," + p->serial);
}

// "RPR" / "RPR,p": serial number.
Reply Rpr(Context& c, const Command& cmd)
{
    if (cmd.args.empty())
        return Reply::Ok(c.state.serial);
    if (cmd.args.size() != 1)
        return Reply::Error();
    Probe* p = c.ProbeArg(cmd, 0);
    if (p == nullptr)
        return Reply::Error();
    return Reply::Ok(p->serial);
}

// "IDO,1" / "IDO,p,1": family, a field, unit type name, firmware version.
Reply Ido(Context& c, const Command& cmd)
{
    // Stays null in the one-argument form, which is how UnitName and Version know to answer for
    // the instrument.
    const Probe* p = nullptr;
    int sel = 0;
    if (cmd.args.size() == 1) {
        if (!cmd.Int(0, &sel) || sel != 1)
            return Reply::Error();
    } else if (cmd.args.size() == 2) {
        p = c.ProbeArg(cmd, 0);
        if (p == nullptr || !cmd.Int(1, &sel) || sel != 1)
            return Reply::Error();
    } else {
        return Reply::Error();
    }
    // Family and idoField2 come from the instrument even when a probe is asked; only the last two
    // fields depend on p.
    return Reply::Ok(std::string(FamilyText(c.state.family)) + "," + c.state.idoField2 + "," + UnitName(c.state, p) +
                     "," + Version(c.state, p));
}

// "STR,k" (instrument) / "STR,p,k" (probe p): one status item.
Reply Str(Context& c, const Command& cmd, const std::map<int, StatusItem>& items)
{
    Probe* p = nullptr;
    int item = 0;
    if (cmd.args.size() == 1) {
        if (!cmd.Int(0, &item))
            return Reply::Error();
    } else if (cmd.args.size() == 2) {
        p = c.ProbeArg(cmd, 0);
        if (p == nullptr || !cmd.Int(1, &item))
            return Reply::Error();
    } else {
        return Reply::Error();
    }
    auto it = items.find(item);
    if (it == items.end())
        return Reply::Error();
    // The item function gets a null probe in the short form and must cope with it. An empty string
    // is its way to say there is no answer, for example item 4 when the channel has no ID, and
    // becomes ER below.
    const std::string value = it->second(c, p);
    if (value.empty())
        return Reply::Error();
    return Reply::Ok(value);
}

// "DPR,n": display probe.
Reply Dpr(Context& c, const Command& cmd)
{
    if (cmd.args.size() != 1)
        return Reply::Error();
    Probe* p = c.ProbeArg(cmd, 0);
    if (p == nullptr)
        return Reply::Error();
    c.state.displayProbe = p->number;
    return Reply::Ok();
}

// "OPR,<list>": output probes, numbers run together ("OPR,12345678910") or
// separated by blanks ("OPR,1 3 "). Kept in ascending order.
Reply Opr(Context& c, const Command& cmd)
{
    std::vector<int> list;
    if (cmd.args.size() != 1 || !ParseProbeList(cmd.args[0], &list) || list.empty())
        return Reply::Error();
    // std::unique drops only neighbouring duplicates, so the sort has to come first: 3,1,3 becomes
    // 1,3,3 and then 1,3.
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    // The whole list is checked before anything is stored, so one unknown probe refuses the
    // command and keeps the previous output probes.
    for (int n : list)
        if (c.state.FindProbe(n) == nullptr)
            return Reply::Error();
    c.state.outputProbes = list;
    return Reply::Ok();
}

// "NOS,0" / "NOS,1": negative-value warning output.
Reply Nos(Context& c, const Command& cmd)
{
    int v = 0;
    if (cmd.args.size() != 1 || !cmd.Int(0, &v) || v < 0 || v > 1)
        return Reply::Error();
    c.state.settings["NOS"] = std::to_string(v);
    return Reply::Ok();
}

}  // namespace

// Fills both tables by key, so a later entry for the same mnemonic or item replaces an earlier
// one. The handlers defined here go in first and the command families follow.
void Simulator::InstallBuiltins()
{
    handlers_["COM"] = Com;
    handlers_["IDP"] = Idp;
    handlers_["RPR"] = Rpr;
    handlers_["IDO"] = Ido;
    handlers_["DPR"] = Dpr;
    handlers_["OPR"] = Opr;
    // STR needs the status table, which a plain handler is not given, so its lambda holds this
    // simulator's pointer and must not be used after the simulator is gone.
    handlers_["NOS"] = Nos;
    // The status table is looked up at call time, so later OnStatusItem calls count.
    handlers_["STR"] = [this](Context& c, const Command& cmd) { return Str(c, cmd, statusItems_); };

    statusItems_[10] = [](Context& c, Probe*) { return ProbeListText(c.state.ProbeNumbers()); };
    // A display probe of zero or less is reported as "0".
    statusItems_[11] = [](Context& c, Probe*) {
        return c.state.displayProbe > 0 ? std::to_string(c.state.displayProbe) : std::string("0");
    };
    statusItems_[12] = [](Context& c, Probe*) { return ProbeListText(c.state.outputProbes); };

    // The order counts: the measurement family replaces the MES and MSD handlers of the flicker
    // family, so InstallMeasureCommands has to run after InstallFlickerCommands.
    InstallProbeCommands(*this);
    InstallFlickerCommands(*this);
    InstallMemoryCommands(*this);
    InstallMeasureCommands(*this);
    InstallSettingsCommands(*this);
    InstallCalibrationCommands(*this);
    InstallBodyCommands(*this);
    InstallStoredDataCommands(*this);
}

}  // namespace mxsim
