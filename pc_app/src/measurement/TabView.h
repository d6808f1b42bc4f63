// What every measurement tab's view does in a run. The run's control
// drives the view of the run's own tab through this and knows none of the
// tab's controls.
#pragma once

namespace Chroma {

// The run kinds of the measurement-mode choice, in its order.
enum class RunKind { Single = 0, Continuous = 1, Interval = 2, Package = 3 };

class TabView {
public:
    virtual ~TabView() = default;
    // Starts a run of the kind on the tab; nothing for a kind the tab has
    // not (package runs exist on the colour and FMA tabs only).
    virtual void StartRun(RunKind kind) = 0;
    // Ends the tab's single, continuous or package run: its results into
    // the grid and graphs, the controls back. Interval runs end through
    // the common finish.
    virtual void FinishRun(RunKind kind) = 0;
    // The results of a continuous run announced up to count.
    virtual void ShowContinuousResults(long count) = 0;
    // The newest result of an interval run up to count k; its new rows up
    // to k (the tabs with a result list).
    virtual void ShowIntervalCurrentData(long k) = 0;
    virtual void ShowIntervalDataList(long k) = 0;
    // An SDK error that ends the tab's run: the box, then the run's end.
    virtual void ShowRunError(int code) = 0;

protected:
    TabView() = default;
    TabView(const TabView&) = default;
    TabView& operator=(const TabView&) = default;
};

}  // namespace Chroma
