// A window-ordering layer for window tests: it records what the program
// asked for (there is no window manager under Xvfb to carry it out) and
// answers "is the program active" as the test says. Whether a window is
// shown is the toolkit's own answer.
//
//     TestSupport::ScopedFakeWindowOrdering ordering;   // in place until its end
//     ordering->active = true;
//     ... EXPECT_EQ(ordering->calls, ...);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "widgets/WindowOrdering.h"

namespace TestSupport {

class FakeWindowOrdering : public Chroma::WindowOrdering {
public:
    struct Call {
        std::string what;  // "raise", "raise and focus", "normal level"
        wxWindow* window;
        bool operator==(const Call& other) const { return what == other.what && window == other.window; }
    };

    bool IsApplicationActive() override { return active; }
    bool IsShown(wxWindow* window) override;
    void Raise(wxWindow* window) override { calls.push_back({"raise", window}); }
    void RaiseAndFocus(wxWindow* window) override { calls.push_back({"raise and focus", window}); }
    void SetNormalLevel(wxWindow* window) override { calls.push_back({"normal level", window}); }

    bool active = false;
    std::vector<Call> calls;
};

// Puts a fake in place for its lifetime and brings the previous layer back
// afterwards.
class ScopedFakeWindowOrdering {
public:
    ScopedFakeWindowOrdering();
    ~ScopedFakeWindowOrdering();
    ScopedFakeWindowOrdering(const ScopedFakeWindowOrdering&) = delete;
    ScopedFakeWindowOrdering& operator=(const ScopedFakeWindowOrdering&) = delete;

    FakeWindowOrdering* operator->() { return m_fake; }
    FakeWindowOrdering& operator*() { return *m_fake; }

private:
    FakeWindowOrdering* m_fake;
    std::unique_ptr<Chroma::WindowOrdering> m_previous;
};

// For failure messages: "raise <title>".
std::ostream& operator<<(std::ostream& out, const FakeWindowOrdering::Call& call);

}  // namespace TestSupport
