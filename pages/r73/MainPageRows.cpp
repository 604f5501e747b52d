/*
 * Turns parameter names into table indices and classifies control rows by kind, group and first
 * parameter. The refresh and menu code use these answers to decide which alternative to show,
 * which to rebuild and which switches to read. Fixed names are looked up once and kept in function
 * statics, while names that depend on an LFO or macro number are looked up on each call.
 */
#include "pages/r73/MainPageRows.h"

#include "editor/preview/OscillatorSource.h"
#include "parameters/ParameterLookup.h"

namespace tarvelo::ui::r73
{
namespace
{
std::uint16_t parameterNamed (const juce::String& id)
{
    const auto index = state::parameterIndexOf (id);
    // An unknown id gives a negative index, which the cast would turn into a large one, so the
    // names spelled here must match the parameter table.
    jassert (index >= 0);
    return static_cast<std::uint16_t> (index);
}

// LFOs count from 0 in code and from 1 in names: lfo 0 with ".sync" gives "lfo1.sync".
std::uint16_t lfoParameter (int lfo, const char* suffix) { return parameterNamed ("lfo" + juce::String (lfo + 1) + suffix); }
} // namespace

juce::Rectangle<int> toRectangle (const geometry::Bounds& b) { return { b.x, b.y, b.width, b.height }; }

int positionRowOscillator (const geometry::ControlSpec& spec)
{
    // Other kinds are ruled out before parameters are compared, so a shared first parameter does
    // not make them POSITION boxes.
    if (spec.kind != geometry::ControlKind::valueBox)
        return -1;
    for (int oscillator = 0; oscillator < 3; ++oscillator)
        if (spec.parameters[0] == oscillatorControls (oscillator).position)
            return oscillator;
    return -1;
}

bool rebuildsHiddenAlternative (const geometry::ControlSpec& spec)
{
    return spec.kind == geometry::ControlKind::selector || positionRowOscillator (spec) >= 0;
}

bool hasOneShotSelector (const geometry::ControlSpec& spec)
{
    return spec.group == geometry::ControlGroup::oscillatorSource || positionRowOscillator (spec) >= 0;
}

bool isLfoDivisionRow (const geometry::ControlSpec& spec)
{
    // The row lists its LFOs in order, so LFO 1's division in first place identifies it whichever
    // bank is on show.
    static const auto division = parameterNamed ("lfo1.division");
    return spec.group == geometry::ControlGroup::lfoBank && spec.parameters[0] == division;
}

std::uint16_t lfoSyncParameter (int lfo)
{
    return lfoParameter (lfo, ".sync");
}

std::uint16_t macroValueParameter (int macro)
{
    return parameterNamed ("macro" + juce::String (macro + 1) + ".value");
}

std::uint16_t lfoShapeParameter (int lfo) { return lfoParameter (lfo, ".shape"); }

std::uint16_t lfoShapeEditableParameter (int lfo) { return lfoParameter (lfo, ".shape.editable"); }

juce::String withDropMark (const juce::String& text) { return text + juce::String::fromUTF8 (" ▾"); }

std::uint16_t glideModeParameter()
{
    static const auto mode = parameterNamed ("voice.glide.mode");
    return mode;
}

std::uint16_t polyGlideParameter()
{
    static const auto polyGlide = parameterNamed ("voice.poly.glide");
    return polyGlide;
}
} // namespace tarvelo::ui::r73
