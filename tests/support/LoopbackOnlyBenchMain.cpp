// The main of the benchmarks whose traffic must stay on this machine: as
// the tests' own, it enters a network namespace that holds only the
// loopback interface before any thread starts, and runs nothing where that
// namespace cannot be made.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "LoopbackOnlyNetwork.h"

int main(int argc, char** argv)
{
    std::string why;
    if (!mxtest::EnterLoopbackOnlyNetwork(&why)) {
        std::fprintf(stderr,
                     "%s: not run: it runs only in a network namespace of its own that holds only the loopback "
                     "interface, and it could not be made: %s\n",
                     argv[0], why.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
