#include "skin/art/DisplayQuad.h"
#include "skin/art/GlassComposition.h"
#include "tools/skinkit/KitOptics.h"
#include "tools/skinkit/KitPicture.h"

#include <benchmark/benchmark.h>

// composeGlass of a 512 × 256 plane through a table of 33 levels, every pixel covered and lit by
// an opaque emission; drawDisplayContent of a 512 × 256 content warped into a perspective quad
// whose bounds are 512 × 256. Goals: under 10 ms and 5 ms, since the compositing workers run both
// again for every changed display.
namespace
{
using namespace tarvelo;

constexpr int kWidth = 512, kHeight = 256, kLevels = 33;

struct GlassInputs
{
    skin::native::GlassOptics optics { skin::kit::argbImageOf (skin::kit::drawIdentityLut (kLevels)), kLevels, 4.0f, 8.0f };
    skin::native::GlassPlane plane;
    juce::Image emission = skin::kit::argbImageOf (skin::kit::drawPattern (kWidth, kHeight, 3));

    GlassInputs()
    {
        plane.width = kWidth;
        plane.height = kHeight;
        plane.mask = skin::kit::argbImageOf (skin::kit::drawFlat (kWidth, kHeight, 0xFFFFFFFF));
        skin::kit::SplitMix64 random (9);
        for (int i = 0; i < kWidth * kHeight * 3; ++i)
        {
            const auto unit = float (random.next() >> 40) / float (1 << 24);
            plane.reflection.push_back (0.5f * unit);
            plane.transmission.push_back (3.0f * (1.0f - unit));
        }
    }
};

void composeGlass (benchmark::State& state)
{
    static const GlassInputs inputs;
    for (auto _ : state)
    {
        auto image = skin::native::composeGlass (inputs.optics, inputs.plane, inputs.emission, inputs.emission.getBounds(), {}, {});
        benchmark::DoNotOptimize (image);
    }
    state.SetItemsProcessed (std::int64_t (state.iterations()) * kWidth * kHeight);
}
BENCHMARK (composeGlass)->Unit (benchmark::kMillisecond)->MinTime (2.0);

void drawDisplayContent (benchmark::State& state)
{
    const skin::native::Display::Quad corners { { { 40, 0 }, { 512, 20 }, { 470, 256 }, { 0, 230 } } };
    const auto display = skin::native::makeDisplayQuad ("bench", corners, kWidth, kHeight);
    const auto content = skin::kit::argbImageOf (skin::kit::drawPattern (kWidth, kHeight, 4));
    for (auto _ : state)
    {
        auto image = skin::native::drawDisplayContent (display, content, {});
        benchmark::DoNotOptimize (image);
    }
    state.SetItemsProcessed (std::int64_t (state.iterations()) * display.width * display.height);
}
BENCHMARK (drawDisplayContent)->Unit (benchmark::kMillisecond)->MinTime (2.0);
} // namespace
