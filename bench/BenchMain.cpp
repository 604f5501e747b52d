#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <cstdlib>

// The benchmarks share one framework for the whole run. Several keep a processor or an editor in
// a function-local static, which the C++ runtime would destroy at exit in an order unlike the
// plug-in's (after the framework's own statics), so the tool ends without the exit handlers.
int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush (nullptr);
    std::_Exit (0);
}
