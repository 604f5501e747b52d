/*
 * Reads the on/off settings from the environment and turns them into a flat list of states, one
 * entry per parameter, that the caller applies. Nothing is kept between calls apart from the
 * looked-up LFO parameter indices, so the list has to be rebuilt after a setting changes. An
 * entry's empty optional means that this code makes no decision about that aspect of the control.
 */
#include "editor/artboard/WireframeVisibility.h"

#include "parameters/ParameterIndices.h"
#include "parameters/ParameterLookup.h"

namespace tarvelo::ui
{
namespace
{
constexpr int kNumOscillators = 3;
constexpr int kNumPhasedLfos = 2;

bool isOn (const ControlEnvironment& environment, int parameter)
{
    return environment.normalisedValue (static_cast<preview::Control> (parameter)) >= 0.5f;
}

int indexOf (const char* id) { return state::parameterIndexOf (std::string_view (id)); }
} // namespace

WireframeVisibility wireframeVisibility (const ControlEnvironment& environment)
{
    // The text lookups run once, on the first call, and the indices are reused by every later
    // call.
    static const int lfoPhaseMode[kNumPhasedLfos] { indexOf ("lfo1.phase.mode"), indexOf ("lfo2.phase.mode") };
    static const int lfoPhasePosition[kNumPhasedLfos] { indexOf ("lfo1.phase.position"), indexOf ("lfo2.phase.position") };

    const auto poly = isOn (environment, state::kVoiceModeIndex);
    // Glide is unconditional with the voice mode off; with it on, the poly glide switch must be on
    // too.
    const auto glideAllowed = ! poly || isOn (environment, state::kPolyGlideIndex);
    const auto glideMode = isOn (environment, state::kVoiceGlideModeIndex);

    WireframeVisibility result;
    result.glideMode = glideMode;
    auto& controls = result.controls;
    controls.push_back ({ state::kPolyGlideIndex, poly, std::nullopt });
    // The shared glide control and the per-oscillator ones replace each other: glideMode picks
    // which are visible, and glideAllowed decides whether the visible ones are enabled. With poly
    // on, poly glide off and glideMode on, the three oscillator controls show but are disabled.
    controls.push_back ({ state::kVoiceGlideIndex, glideAllowed && ! glideMode, ! glideMode });
    for (int osc = 0; osc < kNumOscillators; ++osc)
        controls.push_back ({ state::kFirstOscillatorGlideIndex + osc, glideAllowed && glideMode, glideMode });
    for (int lfo = 0; lfo < kNumPhasedLfos; ++lfo)
        controls.push_back ({ lfoPhasePosition[lfo], isOn (environment, lfoPhaseMode[lfo]), std::nullopt });
    for (int osc = 0; osc < kNumOscillators; ++osc)
    {
        const auto stride = osc * state::kOscillatorIndexStride;
        const auto wavetable = isOn (environment, state::kFirstOscillatorModeIndex + stride);
        // The type parameters are spaced by their own stride, so the stride computed above fits
        // only the mode, table and position indices.
        controls.push_back ({ state::kFirstOscillatorTypeIndex + osc * state::kOscillatorTypeStride, std::nullopt, ! wavetable });
        controls.push_back ({ state::kFirstWavetableTableIndex + stride, std::nullopt, wavetable });
        controls.push_back ({ state::kFirstWavetablePositionIndex + stride, std::nullopt, wavetable });
    }
    return result;
}
} // namespace tarvelo::ui
