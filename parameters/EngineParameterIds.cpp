/*
 * Builds the id list by appending groups in a fixed sequence, where an id's position is its cache
 * index. Numbered families come from addEach, single ids from addAll, and the matrix rows from a
 * loop of their own because their numbers are padded. Inserting, removing or reordering an id
 * shifts every later position, so code that relies on a position must change with it.
 */
#include "parameters/EngineParameterIds.h"

namespace tarvelo::state
{
namespace
{
// The number varies slowest: osc1 gets all its suffixes before osc2 starts, so osc1.type is at 0
// and osc2.type at 9. prefixFormat is simply prepended, without placeholders. Both ends of the
// range are included, and first above last adds nothing.
void addEach (juce::StringArray& ids, const juce::String& prefixFormat, int first, int last,
              std::initializer_list<const char*> suffixes)
{
    for (int n = first; n <= last; ++n)
        for (auto* suffix : suffixes)
            ids.add (prefixFormat + juce::String (n) + suffix);
}

void addAll (juce::StringArray& ids, std::initializer_list<const char*> plain)
{
    for (auto* id : plain)
        ids.add (id);
}
} // namespace

juce::StringArray engineParameterIds()
{
    juce::StringArray ids;
    addEach (ids, "osc", 1, 3, { ".type", ".octave", ".semitone", ".fine", ".pan", ".voices", ".unison", ".spread", ".level" });
    addAll (ids, { "engine.drift", "filter.frequency", "filter.resonance", "filter.drive",
                   "amp.attack", "amp.decay", "amp.sustain", "amp.release",
                   "filter.env.attack", "filter.env.decay", "filter.env.sustain", "filter.env.release",
                   "filter.env.amount",
                   "delay.time", "delay.feedback", "delay.division", "delay.mix", "delay.active", "delay.sync",
                   "stability.drift", "stability.rate", "stability.color",
                   "master.output", "master.age", "arp.sync", "arp.rateHz", "voice.mode",
                   "reverb.active", "reverb.mode", "reverb.mix", "reverb.decay", "reverb.predelay",
                   "reverb.size", "reverb.tone", "reverb.drift",
                   "sat.active", "sat.type", "sat.drive", "sat.tone", "sat.mix", "sat.output",
                   "lofi.active", "lofi.drift", "lofi.rate", "lofi.mix", "lofi.spread", "lofi.color",
                   "mod.active", "mod.type", "mod.rate", "mod.depth", "mod.feedback", "mod.mix",
                   "engine.drift.rate", "voice.glide", "voice.glide.mode", "voice.poly.glide" });
    // This stays apart from the .filter call because one call with both suffixes would alternate
    // them. As written, the glides take 84 to 86 and the filters 87 to 89.
    addEach (ids, "osc", 1, 3, { ".glide" });
    addEach (ids, "osc", 1, 3, { ".filter" });
    addAll (ids, { "filter2.frequency", "filter2.resonance", "filter2.drive", "filter2.env.amount" });
    addEach (ids, "lfo", 1, 3, { ".rate", ".depth", ".shape", ".dest", ".sync", ".division" });
    addEach (ids, "lfo", 1, 3, { ".phase.mode" });
    addEach (ids, "lfo", 1, 3, { ".phase.position" });
    addAll (ids, { "reverb.damp", "mod.flux.range", "mod.flux.time", "mod.flux.shape", "mod.flux.drive",
                   "mod.flux.stereo", "mod.flux.sync", "mod.flux.division",
                   "aux.env.attack", "aux.env.decay", "aux.env.sustain", "aux.env.release" });
    addEach (ids, "macro", 1, 4, { ".value" });
    addAll (ids, { "keytrack.center" });
    // Row numbers have two digits, as in matrix01.source. Row r starts at 135 + 4 * (r - 1), so
    // matrix24.mode is the last entry, at 230.
    for (int row = 1; row <= 24; ++row)
        for (auto* field : { ".source", ".dest", ".depth", ".mode" })
            ids.add ("matrix" + juce::String (row).paddedLeft ('0', 2) + field);
    return ids;
}
} // namespace tarvelo::state
