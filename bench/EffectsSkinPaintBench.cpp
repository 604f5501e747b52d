#include "skin/effects/EffectsSessionRig.h"

#include "editor/text/DefaultTypeface.h"

#include <benchmark/benchmark.h>

// A full paint of the effects skin session's pedal board at the kit's production-shaped size
// (1,536 × 872 canvas, 129 frames a rotary) into an image of that size, after its live controls
// were composited: the order background standing for chassis and pedals (baked), and the chassis,
// shadows and five pedal pictures drawn layer by layer (not baked). Goal: under 10 ms, so that a
// drag repainted at 20 Hz stays smooth.
namespace
{
using tarvelo::skin::native::test::EffectsSessionRig;

void paintPedalBoard (benchmark::State& state)
{
    const auto baked = state.range (0) != 0;
    tarvelo::ui::useEmbeddedDefaultTypefaceOnDefaultLook();
    EffectsSessionRig rig;
    const auto& profile = tarvelo::skin::kit::productionProfile();
    rig.session->setSize (profile.canvasWidth(), profile.canvasHeight());
    tarvelo::test::DestinationDescriptorFixture fixture (rig.measurement, 3, profile);
    if (baked)
    {
        fixture.writer.artwork().addAllBaselines();
        fixture.writer.artwork().useOrderArchive();
    }
    fixture.write ({ tarvelo::skin::native::kDefaultPedalPlacement });
    if (! rig.present (fixture, true))
    {
        state.SkipWithError (("the effects skin was not presented: " + rig.session->loadState().message).toRawUTF8());
        return;
    }
    for (int i = 0; i < 6; ++i)
        rig.roundTrip();
    if (rig.session->bakedBackdropUsable() != baked)
    {
        state.SkipWithError ("the backdrop is not in the mode asked for");
        return;
    }
    juce::Image image (juce::Image::ARGB, rig.session->getWidth(), rig.session->getHeight(), true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g (image);
        rig.session->paint (g);
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }
    state.counters["widgets"] = double (rig.session->widgetImages().size());
    state.counters["valueControls"] = double (rig.session->loadState().controlCount);
}
} // namespace

BENCHMARK (paintPedalBoard)->ArgName ("baked")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
