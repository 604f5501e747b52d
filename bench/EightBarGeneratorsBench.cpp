#include "phrases/EightBarGenerators.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
using tarvelo::onenote::Scene;
using tarvelo::onenote::SceneRequest;

// One eight-bar scene per iteration, a new seed each time; the argument is the version, the
// category one the version accepts.
void generateEightBarScene (benchmark::State& state)
{
    const auto version = static_cast<std::int32_t> (state.range (0));
    const auto generate = version == 11   ? tarvelo::onenote::generateSceneV11
                          : version == 12 ? tarvelo::onenote::generateSceneV12
                          : version == 13 ? tarvelo::onenote::generateSceneV13
                                          : tarvelo::onenote::generateSceneV15;
    auto scene = std::make_unique<Scene>();
    std::uint64_t seed = 1;
    for (auto _ : state)
    {
        generate (*scene, SceneRequest { seed++, version, version == 11 ? -1 : 3 });
        benchmark::DoNotOptimize (scene->parts[2].noteCount);
    }
}
BENCHMARK (generateEightBarScene)->Arg (11)->Arg (12)->Arg (13)->Arg (15)->Unit (benchmark::kMicrosecond);
} // namespace
