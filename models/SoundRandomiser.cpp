/*
 * Turns a seed into new plain values for a chosen set of sound parameters. The parameter id alone
 * decides both whether a parameter takes part and which range it gets, so the listing and the roll
 * agree by asking the same rule lookup. A roll feeds one random generator through the parameters
 * in table order. Changing that order, the rules or the number of random calls per draw therefore
 * changes what existing seeds produce.
 */
#include "models/SoundRandomiser.h"

#include "parameters/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <optional>
#include <string_view>

namespace tarvelo::state
{
namespace
{
enum class Rule
{
    type, octave, fine, pan, unison, spread, level, wavetablePosition,
    cutoff, attack, decay, sustain, release, lfoRate, lfoDepth
};

struct SuffixRule
{
    std::string_view suffix;
    Rule rule;
};

// The leading dot makes a suffix match a whole last part of an id. No suffix here is the ending of
// another, so the order of entries does not matter.
constexpr SuffixRule kOscillatorRules[] = {
    { ".type", Rule::type }, { ".octave", Rule::octave }, { ".fine", Rule::fine }, { ".pan", Rule::pan },
    { ".level", Rule::level }, { ".unison", Rule::unison }, { ".spread", Rule::spread },
    { ".wavetable.position", Rule::wavetablePosition },
};
constexpr SuffixRule kEnvelopeRules[] = {
    { ".attack", Rule::attack }, { ".decay", Rule::decay }, { ".sustain", Rule::sustain }, { ".release", Rule::release },
};
constexpr SuffixRule kLfoRules[] = { { ".rate", Rule::lfoRate }, { ".depth", Rule::lfoDepth } };

bool startsWith (std::string_view id, std::string_view prefix) { return id.substr (0, prefix.size()) == prefix; }
bool contains (std::string_view id, std::string_view part) { return id.find (part) != std::string_view::npos; }
// Unlike a prefix test, where substr shortens the count by itself, this needs the size check,
// because a start position past the end throws.
bool endsWith (std::string_view id, std::string_view suffix)
{
    return id.size() >= suffix.size() && id.substr (id.size() - suffix.size()) == suffix;
}

template <size_t N>
std::optional<Rule> bySuffix (std::string_view id, const SuffixRule (&rules)[N])
{
    for (const auto& r : rules)
        if (endsWith (id, r.suffix))
            return r.rule;
    return std::nullopt;
}

std::optional<Rule> ruleFor (std::string_view id)
{
    // Oscillator ids are settled here: one without a listed suffix gets no rule and does not reach
    // the tests below.
    if (startsWith (id, "osc1.") || startsWith (id, "osc2.") || startsWith (id, "osc3."))
        return bySuffix (id, kOscillatorRules);
    if ((startsWith (id, "filter.") || startsWith (id, "filter2.") || startsWith (id, "filter3.")) && endsWith (id, ".frequency"))
        return Rule::cutoff;
    // Curve ids are excluded because they could end in the same ".attack" or ".decay" as the
    // times.
    if ((startsWith (id, "amp.") || contains (id, ".env.")) && ! contains (id, ".curve."))
        return bySuffix (id, kEnvelopeRules);
    if (startsWith (id, "lfo"))
        return bySuffix (id, kLfoRules);
    return std::nullopt;
}

// Makes exactly one call on random per value. nextFloat stays below 1, so a range such as 0.25 to
// 0.65 for level comes from a width of 0.4 plus the low end.
float draw (Rule rule, juce::Random& random)
{
    switch (rule)
    {
        case Rule::type: return float (random.nextInt (8));
        case Rule::octave: return float (random.nextInt (3) - 1);
        case Rule::fine: return random.nextFloat() * 24.0f - 12.0f;
        case Rule::pan: return random.nextFloat() * 60.0f - 30.0f;
        case Rule::unison: return random.nextFloat() * 45.0f;
        case Rule::spread: return random.nextFloat() * 15.0f;
        case Rule::level: return random.nextFloat() * 0.39999998f + 0.25f;
        case Rule::wavetablePosition: return random.nextFloat();
        case Rule::cutoff:
        {
            // Drawing the logarithm gives each octave the same chance: a draw of 0.5 lands near
            // 1470, the geometric mean of 180 and 12000, not near 6090.
            const float low = std::log2 (180.0f), high = std::log2 (12000.0f);
            return std::exp2 (random.nextFloat() * (high - low) + low);
        }
        case Rule::attack: return random.nextFloat() * 0.797f + 0.003f;
        case Rule::decay: return random.nextFloat() * 1.45f + 0.05f;
        case Rule::sustain: return random.nextFloat() * 0.69999999f + 0.2f;
        case Rule::release: return random.nextFloat() * 1.52f + 0.08f;
        // The exponent runs from -2 to 3, so rates lie between 0.25 and 8, and a draw of 0.5 gives
        // about 1.41.
        case Rule::lfoRate: return std::exp2 (random.nextFloat() * 5.0f - 2.0f);
        case Rule::lfoDepth: return random.nextFloat() * 35.0f;
    }
    return 0.0f;
}
} // namespace

std::vector<int> SoundRandomiser::randomisedParameters()
{
    std::vector<int> indices;
    for (int i = 0; i < kNumParameters; ++i)
        if (ruleFor (kParameterIds[size_t (i)]))
            indices.push_back (i);
    return indices;
}

std::vector<SoundRandomiser::Draw> SoundRandomiser::roll (std::int64_t seed)
{
    juce::Random random (seed);
    std::vector<Draw> draws;
    // Dereferencing is valid because randomisedParameters lists only indices for which ruleFor
    // returns a rule.
    for (const int index : randomisedParameters())
        draws.push_back ({ index, draw (*ruleFor (kParameterIds[size_t (index)]), random) });
    return draws;
}
} // namespace tarvelo::state
