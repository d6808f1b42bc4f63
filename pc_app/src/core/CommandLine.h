// The program's command line: "/u", "/d" and "/svmfindpeakoff", each
// compared whole with an argument in lower case; other arguments have no
// effect of their own. Every argument is also offered to the performance
// test's interval count and wait.
#pragma once

class CommandLine {
public:
    CommandLine() = delete;

    // Set by "/d": start-up deletes the program's data folder and ends.
    static bool deleteAppDataDirectory;

    // Reads the arguments of the running application, after the program
    // name. Nothing without an application.
    static void ParseCommands();
};
