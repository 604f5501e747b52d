/*
 * Times a deep comparison of two documents whose objects hold the same members in opposite order.
 * Both are built before the timing starts, and the result is reported as time and as bytes per
 * second.
 */
#include "content/SkinJson.h"

#include <benchmark/benchmark.h>

// jsonEquals of two equal manifests of about 2 MiB each, one written with its keys reversed.
namespace
{
juce::var manifest (bool reversed)
{
    juce::Array<juce::var> controls;
    for (int i = 0; controls.size() < 10000; ++i)
    {
        auto* control = new juce::DynamicObject();
        const juce::StringArray keys { "id", "ref", "parameterIds", "bounds", "frames" };
        for (int k = 0; k < keys.size(); ++k)
        {
            // The values depend on i and the key alone, so reversing changes nothing but the
            // order: "frames" comes first instead of "id", and just "parameterIds" keeps its
            // place.
            const auto& key = keys[reversed ? keys.size() - 1 - k : k];
            if (key == "bounds" || key == "frames")
                control->setProperty (key, juce::Array<juce::var> { i, i + 1, 64.25, 64.5, 0.125 * i, i * 3 });
            else
                control->setProperty (key, "control-" + juce::String (i) + "-" + key);
        }
        controls.add (juce::var (control));
    }
    auto* root = new juce::DynamicObject();
    root->setProperty ("controls", controls);
    return juce::var (root);
}

void jsonEquals2MiB (benchmark::State& state)
{
    const auto a = manifest (false), b = manifest (true);
    const auto bytes = juce::JSON::toString (a, true).getNumBytesAsUTF8();
    for (auto _ : state)
        benchmark::DoNotOptimize (tarvelo::skin::jsonEquals (a, b));
    // Both documents count, hence the factor 2.
    state.SetBytesProcessed (std::int64_t (state.iterations()) * std::int64_t (bytes) * 2);
    state.counters["manifestBytes"] = double (bytes);
}
BENCHMARK (jsonEquals2MiB)->Unit (benchmark::kMillisecond);
} // namespace
