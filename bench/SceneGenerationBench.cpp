#include "phrases/SceneGeneration.h"
#include "phrases/SceneValidation.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace
{
using tarvelo::onenote::Scene;
using tarvelo::onenote::SceneRequest;

std::int32_t benchCategory (std::int32_t version) noexcept
{
    return version <= 11 ? -1 : 3;
}

// One validated scene per iteration through the entry, a new seed each time; the argument is
// the version, the category one it accepts.
void generateScene (benchmark::State& state)
{
    const auto version = static_cast<std::int32_t> (state.range (0));
    std::uint64_t seed = 1;
    for (auto _ : state)
    {
        const auto scene = std::make_unique<Scene> (tarvelo::onenote::generateScene ({ seed++, version, benchCategory (version) }));
        benchmark::DoNotOptimize (scene->parts[2].noteCount);
    }
}
BENCHMARK (generateScene)->Arg (9)->Arg (10)->Arg (11)->Arg (12)->Arg (13)->Arg (15)->Unit (benchmark::kMicrosecond);

// The validator alone on one full generated scene of the version.
void validateScene (benchmark::State& state)
{
    const auto version = static_cast<std::int32_t> (state.range (0));
    const auto scene = std::make_unique<Scene> (tarvelo::onenote::generateScene ({ 1, version, benchCategory (version) }));
    for (auto _ : state)
    {
        auto violations = tarvelo::onenote::validateScene (*scene);
        benchmark::DoNotOptimize (violations.data());
    }
}
BENCHMARK (validateScene)->Arg (9)->Arg (10)->Arg (11)->Arg (12)->Arg (13)->Arg (15)->Unit (benchmark::kMicrosecond);
} // namespace
