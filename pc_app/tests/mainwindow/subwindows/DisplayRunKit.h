// A sub-window's run against the display model: the colour patch window's
// colour drives the simulated probes' light, and every box is recorded and
// answered (4 unless m_answer says otherwise).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "DisplayModel.h"
#include "SubWindowsKit.h"
#include "widgets/FormColorWnd.h"
#include "widgets/Seams.h"

namespace SubWindowsKit {

class DisplayRunTest : public SubWindowTest {
protected:
    // Once the instrument is open.
    void WatchDisplayAndBoxes()
    {
        m_display = std::make_unique<MeasurementTest::DisplayModel>(*m_sim);
        Chroma::FormColorWnd::SetShownColourObserverForTesting([this](const wxColour& c) { OnColourShown(c); });
        Chroma::Seams::SetBoxAnswer([this](const Chroma::Seams::ShownBox& box) {
            m_boxes.push_back(box);
            return m_answer ? m_answer(box) : 4;
        });
    }
    void TearDown() override
    {
        Chroma::FormColorWnd::SetShownColourObserverForTesting(nullptr);
        Chroma::Seams::SetBoxAnswer(nullptr);
        SubWindowTest::TearDown();
    }
    // On the GUI thread, as the patch shows the colour.
    virtual void OnColourShown(const wxColour& c) { m_display->Show(c); }

    std::unique_ptr<MeasurementTest::DisplayModel> m_display;
    std::vector<Chroma::Seams::ShownBox> m_boxes;
    std::function<int(const Chroma::Seams::ShownBox&)> m_answer;
};

}  // namespace SubWindowsKit
