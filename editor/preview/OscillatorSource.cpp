/*
 * Maps an oscillator number to its parameter indices and reads two of them, the one-shot switch
 * and the mode, to decide which source plays.
 */
#include "editor/preview/OscillatorSource.h"

#include "parameters/ParameterIndices.h"

namespace tarvelo::ui
{
OscillatorControls oscillatorControls (int oscillator)
{
    using namespace state;
    // Mode, table and position repeat once per block, so oscillator 2 lies two strides past the
    // first; type has its own stride and the one-shot switches are adjacent.
    const auto block = kOscillatorIndexStride * oscillator;
    return { preview::Control (kFirstOscillatorTypeIndex + kOscillatorTypeStride * oscillator),
             preview::Control (kFirstOscillatorModeIndex + block),
             preview::Control (kFirstWavetableTableIndex + block),
             preview::Control (kFirstWavetablePositionIndex + block),
             preview::Control (kFirstOneShotSwitchIndex + oscillator) };
}

int oscillatorSourceKind (const preview::UiModel* model, int oscillator)
{
    // Must precede oscillatorControls, which does not check its range.
    if (model == nullptr || ! isOscillator (oscillator))
        return kAnalogSource;
    const auto controls = oscillatorControls (oscillator);
    // The switch is tested first, so it wins whatever the mode says.
    if (model->getValue (controls.oneShot) >= 0.5f)
        return kOneShotSource;
    return model->getValue (controls.mode) >= 0.5f ? kWavetableSource : kAnalogSource;
}
} // namespace tarvelo::ui
