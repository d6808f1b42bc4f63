// What the sub-windows (the memory readout, the user calibration, the gamma
// and the colour-volume windows) reach of the main window that opens them:
// its boxes' parent, the session, the instrument's shutter and loss, the
// error texts, the clipboard and the colour list the gamma and colour-volume
// results go to. GUI thread only, but for MeasurementInterrupted.
#pragma once

#include <atomic>

#include <wx/string.h>

#include "core/MeasureData.h"

class wxBitmap;
class wxWindow;

namespace Chroma {

class MeasurementSession;

// The shutter around a measurement: opened before, closed after.
enum class ShutterMode { Open = 0, Close = 1 };

class SubWindowHost {
public:
    // The window the sub-windows' boxes are placed over.
    virtual wxWindow* HostWindow() = 0;
    virtual MeasurementSession& session() = 0;
    // 1 cd/m2, 0 fL.
    virtual int GetLuminanceUnit() = 0;
    virtual void SetMeasurementShutter(ShutterMode mode) = 0;
    virtual void GetMeasurementErrorMessage(int code, wxString& text, bool withCodeLine) = 0;
    virtual void CheckForDisconnect(bool showMessage) = 0;
    // Raised when the instrument goes during a sub-window's run; a run's
    // worker polls it.
    virtual std::atomic<bool>& MeasurementInterrupted() = 0;
    virtual bool IsDeviceRemoved() const = 0;
    virtual void AddToClipboardStringBuffer(wxString& text, bool clear) = 0;
    virtual void SetClipboardTextData() = 0;
    virtual void SetClipboardBitmapData(wxBitmap& bitmap) = 0;

    // ---- The colour list and graphs the results are shown in ----
    virtual void ClearColorGammaData() = 0;
    virtual void RedrawColorGraphs(bool chart) = 0;
    virtual void Add_GammaData(MX_SDK::ColorMeasureData data, bool redrawTrend) = 0;
    virtual void AutoSize_ColorDataList() = 0;
    virtual void Format_ColorDataList(bool all) = 0;

protected:
    ~SubWindowHost() = default;
};

}  // namespace Chroma
