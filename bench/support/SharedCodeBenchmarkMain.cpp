// The main() of every benchmark that links the plug-in's shared code: it sets up what the
// plug-in has when a host loads it (the chosen signal primitives, the framework running
// for components and the engine's timer) and keeps the user's settings file out of reach
// of the processors the benchmarks create.

#include "engine/primitives/SignalPrimitives.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

int main (int argc, char** argv)
{
    const auto configHome = juce::File::createTempFile ("velmora-bench-config");
    configHome.createDirectory();
    ::setenv ("XDG_CONFIG_HOME", configHome.getFullPathName().toRawUTF8(), 1);

    ippInit();

    int result = 0;
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        benchmark::Initialize (&argc, argv);

        if (benchmark::ReportUnrecognizedArguments (argc, argv))
            result = 1;
        else
            benchmark::RunSpecifiedBenchmarks();

        benchmark::Shutdown();
    }

    configHome.deleteRecursively();
    return result;
}
