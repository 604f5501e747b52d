#include "skin/effects/EffectsSessionRig.h"

#include "editor/text/DefaultTypeface.h"

#include <benchmark/benchmark.h>

// One tick of the effects skin session over the real r73 effects page, on the message thread, with
// nothing changed: the placement followed, every value frame looked up, and every projected control
// resolved and signed (the LEDs by their parameter), with no snapshot, repaint or request. The
// kit's version 3 package with live LEDs and selectors, written from the measured page, and the
// built-in Silver Console as the build ships it. Goal: under 3 ms.
namespace
{
using tarvelo::skin::native::test::EffectsSessionRig;

// Ticks the presented board over and over, once its live controls settled.
void tickPresented (benchmark::State& state, EffectsSessionRig& rig)
{
    for (int i = 0; i < 4; ++i)
        rig.roundTrip();
    const tarvelo::test::ScopedShowingOverride showing (true);
    const auto sent = rig.session->compositeRequestCount();
    int repaints = 0;
    rig.session->onRepaint = [&repaints] (juce::Rectangle<int>) { ++repaints; };
    for (auto _ : state)
        rig.session->tick();
    if (rig.session->compositeRequestCount() != sent || repaints != 0)
        state.SkipWithError ("a tick with nothing changed sent a request or repainted");
    if (rig.session->loadState().message.isNotEmpty())
        state.SkipWithError (rig.session->loadState().message.toRawUTF8());
    state.counters["signed"] = double (rig.session->signatures().size());
    state.counters["widgets"] = double (rig.session->widgetImages().size());
    state.counters["valueControls"] = double (rig.session->loadState().controlCount);
}

void tickWithNothingChanged (benchmark::State& state)
{
    tarvelo::ui::useEmbeddedDefaultTypefaceOnDefaultLook();
    EffectsSessionRig rig;
    const auto v3 = rig.writeVersion3 (false, { tarvelo::skin::native::kDefaultPedalPlacement });
    if (rig.present (*v3, true))
        tickPresented (state, rig);
    else
        state.SkipWithError ("the effects skin was not presented");
}

void tickBuiltInWithNothingChanged (benchmark::State& state)
{
    tarvelo::ui::useEmbeddedDefaultTypefaceOnDefaultLook();
    EffectsSessionRig rig;
    if (rig.presentBuiltIn())
        tickPresented (state, rig);
    else
        state.SkipWithError ("the built-in effects skin was not presented");
}
} // namespace

BENCHMARK (tickWithNothingChanged)->Unit (benchmark::kMillisecond);
BENCHMARK (tickBuiltInWithNothingChanged)->Unit (benchmark::kMillisecond);
