/*
 * Checks how an oscillator's source kind is derived from its parameters, and which parameters
 * those are. The first test plants switch and mode values in a model and reads the kind back; the
 * second compares the control indices with the parameter ids they must point at.
 */
#include "editor/preview/OscillatorSource.h"

#include "editor/preview/PreviewTestModel.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
TEST (OscillatorSource, KindFollowsTheOneShotSwitchThenTheMode)
{
    struct Case
    {
        const char* name;
        int oscillator;
        float oneShot, mode;
        int kind;
    };
    // Both parameters count as on from 0.5 upwards, and the mode matters only while the one-shot
    // switch is off.
    const Case cases[] {
        { "analog", 0, 0.0f, 0.0f, kAnalogSource },
        { "mode at the threshold", 1, 0.0f, 0.5f, kWavetableSource },
        { "mode just below", 1, 0.0f, 0.49f, kAnalogSource },
        { "switch at the threshold", 2, 0.5f, 0.0f, kOneShotSource },
        { "switch wins over the mode", 2, 1.0f, 1.0f, kOneShotSource },
        { "switch just below", 0, 0.49f, 1.0f, kWavetableSource },
        { "oscillator 3", 3, 1.0f, 1.0f, kAnalogSource },
        { "oscillator -1", -1, 1.0f, 1.0f, kAnalogSource },
    };
    for (const auto& c : cases)
    {
        test::PreviewTestModel model;
        // All oscillators get the same values, so an index of 3 or -1 that was clamped to a real
        // oscillator would give the one-shot kind, not the expected analog.
        for (int osc = 0; osc < kNumOscillators; ++osc)
        {
            model.values[oscillatorControls (osc).oneShot] = c.oneShot;
            model.values[oscillatorControls (osc).mode] = c.mode;
        }
        EXPECT_EQ (oscillatorSourceKind (&model, c.oscillator), c.kind) << c.name;
    }
    EXPECT_EQ (oscillatorSourceKind (nullptr, 0), kAnalogSource);
}

TEST (OscillatorSource, ControlsAreTheOscillatorsOwnParameters)
{
    const char* ids[3][5] {
        { "osc1.type", "osc1.mode", "osc1.wavetable.table", "osc1.wavetable.position", "osc1.oneshot.enabled" },
        { "osc2.type", "osc2.mode", "osc2.wavetable.table", "osc2.wavetable.position", "osc2.oneshot.enabled" },
        { "osc3.type", "osc3.mode", "osc3.wavetable.table", "osc3.wavetable.position", "osc3.oneshot.enabled" },
    };
    for (int osc = 0; osc < kNumOscillators; ++osc)
    {
        const auto c = oscillatorControls (osc);
        // The order must match the columns of ids above, since the two are compared by position.
        const preview::Control indices[] { c.type, c.mode, c.table, c.position, c.oneShot };
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ (state::kParameterIds[indices[i]], ids[osc][i]);
    }
}
} // namespace tarvelo::ui
