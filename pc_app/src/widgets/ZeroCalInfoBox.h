// The zero calibration of a sub-window with its "in progress" box: the box
// over the window while the instrument calibrates on a task thread (the GUI
// thread keeps handling all but thread events), then taken down, and the
// SDK's text under "MSG_TITLE_ZEROCAL" when the calibration failed.
//
// When every window was closed meanwhile (the instrument was lost), the
// protected box survived that unlisted: it goes without a failure box.
//
// GUI thread only.
#pragma once

#include <functional>

class FormInfo;
class wxCustomFrame;

namespace MX_SDK {
class MXSDK;
}

namespace Chroma {

// box holds the box while it is shown (the owner's member); an old one left
// there is taken down first. afterBox runs once the box is down, when it was
// still listed, before the failure box. Returns the SDK's code, 0 on success.
int ZeroCalWithInfoBox(wxCustomFrame& owner, MX_SDK::MXSDK& sdk, FormInfo*& box,
                       const std::function<void()>& afterBox = {});

// As above, but calibrate runs on the GUI thread itself, which handles
// nothing meanwhile.
int ZeroCalWithInfoBoxOnGuiThread(wxCustomFrame& owner, FormInfo*& box, const std::function<int()>& calibrate,
                                  const std::function<void()>& afterBox = {});

}  // namespace Chroma
