#include "skin/effects/EffectsSessionRig.h"

#include "editor/text/DefaultTypeface.h"

#include <benchmark/benchmark.h>

// A full paint of the effects skin session's pedal board into an image of its 1,536 × 872 canvas,
// after its live controls were composited: the kit's production-shaped package (129 frames a
// rotary, keyboard art on the chassis) with the order background standing for chassis and pedals
// (baked) or the chassis, shadows and five pedal pictures drawn layer by layer (not baked), and
// the built-in Silver Console as the build ships it. Goal: under 10 ms, so that a drag repainted
// at 20 Hz stays smooth.
namespace
{
using tarvelo::skin::native::test::EffectsSessionRig;

// Paints the presented board over and over, once its live controls settled.
void paintPresented (benchmark::State& state, EffectsSessionRig& rig, bool baked)
{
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

void skipUnpresented (benchmark::State& state, const EffectsSessionRig& rig)
{
    state.SkipWithError (("the effects skin was not presented: " + rig.session->loadState().message).toRawUTF8());
}

void paintPedalBoard (benchmark::State& state)
{
    const auto baked = state.range (0) != 0;
    tarvelo::ui::useEmbeddedDefaultTypefaceOnDefaultLook();
    EffectsSessionRig rig;
    const auto& profile = tarvelo::skin::kit::productionProfile();
    rig.session->setSize (profile.canvasWidth(), profile.canvasHeight());
    tarvelo::test::DestinationDescriptorFixture fixture (rig.measurement, 3, profile);
    fixture.writer.artwork().chassis().addKeyboard();
    if (baked)
    {
        fixture.writer.artwork().addAllBaselines();
        fixture.writer.artwork().useOrderArchive();
    }
    fixture.write ({ tarvelo::skin::native::kDefaultPedalPlacement });
    if (rig.present (fixture, true))
        paintPresented (state, rig, baked);
    else
        skipUnpresented (state, rig);
}

void paintBuiltInPedalBoard (benchmark::State& state)
{
    tarvelo::ui::useEmbeddedDefaultTypefaceOnDefaultLook();
    EffectsSessionRig rig;
    const auto& profile = tarvelo::skin::kit::productionProfile();
    rig.session->setSize (profile.canvasWidth(), profile.canvasHeight());
    if (rig.presentBuiltIn())
        paintPresented (state, rig, true);
    else
        skipUnpresented (state, rig);
}
} // namespace

BENCHMARK (paintPedalBoard)->ArgName ("baked")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (paintBuiltInPedalBoard)->Unit (benchmark::kMillisecond);
