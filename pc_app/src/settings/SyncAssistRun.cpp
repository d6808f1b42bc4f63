/*
 * Measures Lv in batches on a worker thread and keeps the spread of each batch in a bounded
 * history. Start launches the worker, which sets the sync frequency through the instrument
 * wrapper, takes the readings and adds one value per full batch. Readers get copies under the
 * mutex, while counters and flags are read without it. Stop must join a worker, even one that has
 * ended by itself, before Start accepts another run.
 */
#include "settings/SyncAssistRun.h"

#include <system_error>
#include <utility>

#include "core/Calculation.h"
#include "core/MXSDK.h"
#include "core/MeasureData.h"

namespace Chroma {

namespace {

constexpr int kInternalSync = 4;

}  // namespace

void WrapperSyncAssistInstrument::Prepare()
{
    // Codes ignored: what could not be read keeps its default.
    double value = 0.0;
    m_sdk.getSyncMode(m_syncMode, value);
    m_sdk.getAveragingMode(m_averagingMode);
    m_sdk.getAveragingTimes(m_averagingTimes);
}

int WrapperSyncAssistInstrument::SetInternalSync(double hz) { return m_sdk.setSyncMode(kInternalSync, hz); }

// The readings use the modes Prepare stored, so Prepare must come first. lv is written only when
// the code is 0.
int WrapperSyncAssistInstrument::MeasureLv(double hz, double& lv)
{
    MX_SDK::ColorMeasureData data;
    data.setSyncMode(m_syncMode);
    data.setSyncModeVal(hz);
    data.setAveragingMode(m_averagingMode);
    data.setAveragingTimes(m_averagingTimes);
    long ms = 0;
    const int code = m_sdk.Measure(data, ms);
    if (code == 0)
        lv = data.getLv();
    return code;
}

SyncAssistRun::SyncAssistRun() = default;

// Destroying a std::thread that is still joinable terminates the program, hence the join.
SyncAssistRun::~SyncAssistRun() { Stop(); }

bool SyncAssistRun::Start(SyncAssistInstrument& instrument, int samplingNo, double frequency, ErrorSink onError,
                          Wake wake)
{
    // A finished thread stays joinable until it is joined, so this also refuses a start without a
    // Stop in between.
    if (m_active || m_thread.joinable())
        return false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_history.assign(kHistory, 0.0);
    }
    m_currentCount = 0;
    m_measureCount = 0;
    m_frequency = frequency;
    // Set before the thread exists; a worker that found it false would leave its loop at once.
    m_active = true;
    m_finished = false;
    try {
        // The instrument is passed by reference and must outlive the worker; the callbacks are
        // moved into it.
        m_thread = std::thread(&SyncAssistRun::Body, this, std::ref(instrument), samplingNo, std::move(onError),
                               std::move(wake));
    } catch (const std::system_error&) {
        m_active = false;
        m_finished = true;
        return false;
    }
    return true;
}

void SyncAssistRun::Stop()
{
    m_active = false;
    if (m_thread.joinable())
        m_thread.join();
}

void SyncAssistRun::Body(SyncAssistInstrument& instrument, int samplingNo, ErrorSink onError, Wake wake)
{
    instrument.Prepare();
    // No value in hand yet: the first batch sets the frequency.
    double inHand = -1.0;
    bool setOnce = false;
    while (m_active) {
        // Read once per batch, so all readings of a batch share one frequency.
        const double wanted = m_frequency;
        if (!setOnce || inHand != wanted) {
            if (instrument.SetInternalSync(wanted) == 0) {
                inHand = wanted;
                setOnce = true;
            }
        }
        std::vector<double> batch;
        bool failed = false;
        for (int i = 0; i < samplingNo && m_active && !failed; ++i) {
            double lv = 0.0;
            const int code = instrument.MeasureLv(inHand, lv);
            if (code == 0) {
                batch.push_back(lv);
            } else if (code != kNotNow) {
                if (onError)
                    onError(code);
                failed = true;
            }
        }
        // A stop, an error or a kNotNow leaves the batch short. It is dropped and the run ends: 7
        // readings out of 10 add no value.
        if (static_cast<int>(batch.size()) < samplingNo)
            break;
        double spread = 0.0;
        Calculation::StdDeviationLv(batch, spread);
        Add(spread);
        if (wake)
            wake();
    }
    m_finished = true;
}

void SyncAssistRun::Add(double spread)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const int count = m_currentCount;
        // Start filled the history with kHistory zeros, so the slots are first overwritten in
        // place. Once all are used, the oldest value goes and the new one is appended, which keeps
        // the size constant.
        if (count < static_cast<int>(kHistory)) {
            m_history[static_cast<std::size_t>(count)] = spread;
        } else {
            m_history.erase(m_history.begin());
            m_history.push_back(spread);
        }
        if (count < static_cast<int>(kHistory))
            m_currentCount = count + 1;
    }
    // After the value, so that a reader that sees the count sees the value.
    ++m_measureCount;
}

std::vector<double> SyncAssistRun::History() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_history;
}

double SyncAssistRun::Latest() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int count = m_currentCount;
    return count > 0 && static_cast<std::size_t>(count) <= m_history.size()
               ? m_history[static_cast<std::size_t>(count) - 1]
               : 0.0;
}

void SyncAssistRun::Clear()
{
    // Add writes by index into the slots Start made, so the history must not be emptied under a
    // running worker.
    if (m_thread.joinable() && !m_finished)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_history.clear();
    m_currentCount = 0;
}

}  // namespace Chroma
