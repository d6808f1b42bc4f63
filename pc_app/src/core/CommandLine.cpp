/*
 * Turns the running application's arguments into static switches in one pass; an option can only
 * set its switch, so repeats and order make no difference.
 */
#include "core/CommandLine.h"

#include <wx/app.h>

#include "core/PerformanceLog.h"
#include "core/Settings.h"

bool CommandLine::deleteAppDataDirectory = false;

void CommandLine::ParseCommands()
{
    const wxAppConsole* app = wxAppConsole::GetInstance();
    if (app == nullptr)
        return;
    for (int i = 1; i < app->argc; ++i) {
        const wxString argument = app->argv[i];
        // Only this copy is lowered for the comparisons; the performance test receives the
        // argument in its original case.
        const wxString option = argument.Lower();
        if (option == "/u")
            Settings::BrightnessUnitEnabled = true;
        else if (option == "/d")
            deleteAppDataDirectory = true;
        else if (option == "/svmfindpeakoff")
            Settings::IsSVMFindPeakModeEnabled = false;
        // Nothing in the program reads the two numbers.
        if (!Chroma::PerfTest::SetIntervalCount(argument))
            Chroma::PerfTest::SetIntervalWait(argument);
    }
}
