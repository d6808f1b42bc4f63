#include "measurement/MeasurementSession.h"

#include <system_error>
#include <thread>

namespace Chroma {

long MeasurementSession::BeginRunSerial()
{
    // 0 stands for "no run"; the counter never gives it.
    long serial = ++_runSerialCounter;
    if (serial <= 0) {
        _runSerialCounter = 1;
        serial = 1;
    }
    _activeRunSerial = serial;
    return serial;
}

void MeasurementSession::EndRunSerial() { _activeRunSerial = 0; }

bool MeasurementSession::IsRunInProgress(long serial) const { return serial != 0 && serial == _activeRunSerial; }

int MeasurementSession::StartThread(std::function<void()> body)
{
    ++_runningThreadCount;
    try {
        std::thread(std::move(body)).detach();
    } catch (const std::system_error& error) {
        --_runningThreadCount;
        return error.code().value() != 0 ? error.code().value() : -1;
    }
    return 0;
}

int MeasurementSession::StartWorker(const MeasurementRun& run, std::function<void()> body)
{
    // Workers are started on the GUI thread only; the exchange also keeps
    // any other caller from a second worker.
    bool idle = false;
    if (!_workerActive.compare_exchange_strong(idle, true))
        return kWorkerActive;
    m_run = run;
    const int code = StartThread(std::move(body));
    if (code != 0)
        _workerActive = false;
    return code;
}

void MeasurementSession::StopRuns()
{
    SingleFlg = false;
    ContinueFlg = false;
    IntervalFlg = false;
    PackageFlg = false;
}

void MeasurementSession::WaitForRunningThreads(const std::function<void()>& whileWaiting)
{
    // The workers end within their polling period once their run flag is
    // clear, and the SDK's calls by their time-outs.
    while (_runningThreadCount > 0) {
        if (whileWaiting)
            whileWaiting();
        else
            std::this_thread::yield();
    }
}

bool MeasurementSession::IsGammaListEmpty() const
{
    for (const auto& list : gammaLists)
        if (!list.Empty())
            return false;
    return true;
}

std::vector<std::vector<MX_SDK::ColorMeasureData>> MeasurementSession::GammaListsCopy() const
{
    std::vector<std::vector<MX_SDK::ColorMeasureData>> lists;
    for (const auto& list : gammaLists)
        lists.push_back(list.Copy());
    return lists;
}

void MeasurementSession::ClearGammaLists()
{
    for (auto& list : gammaLists)
        list.Clear();
}

}  // namespace Chroma
