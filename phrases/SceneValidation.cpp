/*
 * Judges a finished scene and collects a message for each broken rule instead of throwing; an
 * empty list means the scene is accepted. The common rules run first, and a broken header or
 * timeline ends the work there. Otherwise the rule set of the generator version follows, then the
 * category and playable root checks. The queries in namespace validation read roots, layers and
 * roles from a scene without adding messages.
 */
#include "phrases/SceneValidation.h"

#include "phrases/FourBarHarmonyTables.h"
#include "phrases/ValidationRules.h"

#include <algorithm>
#include <array>

namespace tarvelo::onenote
{
namespace
{
using namespace validation;

// Version 14 is a gap and fails, as does 0, the mark of stored catalogue notes.
bool isGeneratorVersion (std::int32_t version) noexcept
{
    return (version >= 9 && version <= 13) || version == 15;
}

// Versions 9 and 10 must have 4 bars, the later ones 8. The limit on contextCount also keeps the
// loop in checkTimeline inside the context array.
bool validHeader (const Scene& scene) noexcept
{
    const auto expectedBars = scene.generatorVersion < 11 ? 4 : 8;
    return scene.formatVersion == 1 && ! unsignedAbove (scene.reserved, 6) && scene.contextCount >= 1
           && scene.contextCount <= kMaxHarmonyContexts && isGeneratorVersion (scene.generatorVersion)
           && scene.bars == expectedBars && ! unsignedAbove (scene.palette, 6);
}

// Rules 3 and 4; false at a broken context.
bool checkTimeline (const Scene& scene, Violations& out)
{
    const std::int64_t phrase = static_cast<std::int64_t> (scene.bars) * kTicksPerBar;
    std::int64_t end = 0;
    for (int i = 0; i < scene.contextCount; ++i)
    {
        const auto& context = scene.contexts[static_cast<std::size_t> (i)];
        // Each context must start exactly where the one before ended, and the first at 0, so gaps,
        // overlaps and wrong order all fail this one comparison.
        if (context.start != end || context.start < 0 || context.start >= phrase || context.length < 1
            || context.length > phrase || unsignedAbove (context.degree, 6))
        {
            out.emplace_back ("Invalid harmonic timeline");
            return false;
        }
        end = contextEnd (context);
    }
    // Four bars need a final end of 15360: contexts of 7680 and 3840 ticks end at 11520 and get
    // this message. The result is still true, as each context is sound by itself, so the remaining
    // rules run.
    if (end != phrase)
        out.emplace_back ("Phrase length mismatch");
    return true;
}

bool validFx (const FxRecipe& fx) noexcept
{
    return inRange (fx.timeBeats, 0.125f, 2.0f) && inRange (fx.amountA, 0.0f, 0.7f)
           && inRange (fx.toneHz, 200.0f, 15000.0f) && inRange (fx.amountB, 0.0f, 1.0f)
           && inRange (fx.amountC, 0.0f, 0.85f) && inRange (fx.amountD, 0.1f, 0.95f)
           && inRange (fx.scale, 0.5f, 1.5f) && ! unsignedAbove (fx.division, 5);
}

// Compares the stored number, so a value that matches no known role is refused as well.
bool isKnownRole (PartRole role) noexcept
{
    constexpr std::array<std::uint32_t, 5> known { 0, 1, 2, 8, 12 };
    return std::find (known.begin(), known.end(), static_cast<std::uint32_t> (role)) != known.end();
}

// The register must span at least twelve pitches: 0..11 passes, 0..10 does not. Roles up to 15
// pass here although isKnownRole refuses some of them; role 5 thus gets the role message, yet its
// notes and sound are still checked.
bool validPartFrame (const ScenePart& part) noexcept
{
    return static_cast<std::uint32_t> (part.role) <= 15 && ! unsignedAbove (part.noteCount, kMaxSceneNotes)
           && part.rangeLow >= -60 && part.rangeLow <= 60 && part.rangeHigh >= -60 && part.rangeHigh <= 60
           && static_cast<std::int64_t> (part.rangeHigh) - part.rangeLow >= 11 && part.layerMask >= 1
           && part.layerMask <= 7;
}

// These fields have a message of their own, so a sound can fail here, in validSoundRecipe or in
// both.
bool validSoundLevels (const SoundRecipe& s) noexcept
{
    return s.mode <= 3 && inRange (s.modeAmount, 0.0f, 32.0f) && inRange (s.gain, 1.0f, 4.0f);
}

bool validSoundRecipe (const SoundRecipe& s) noexcept
{
    return s.waveform <= 3 && ! unsignedAbove (s.routeCount, kMaxModulationRoutes)
           && inRange (s.attack, 0.0001f, 10.0f) && inRange (s.decay, 0.001f, 10.0f)
           && inRange (s.sustain, 0.0f, 1.0f) && inRange (s.release, 0.005f, 10.0f)
           && inRange (s.cutoff, 20.0f, 20000.0f) && inRange (s.resonance, 0.0f, 0.9f)
           && inRange (s.filterEnvAmount, -6.0f, 6.0f) && inRange (s.filterEnvDecay, 0.001f, 10.0f)
           && inRange (s.auxOscLevel, 0.0f, 1.0f) && inRange (s.shiftAmount, -48.0f, 48.0f)
           && inRange (s.shiftTime, 0.001f, 10.0f) && inRange (s.oscLevel, 0.0f, 1.0f)
           && inRange (s.oscBipolar, -1.0f, 1.0f) && inRange (s.rateHz, 0.01f, 20.0f)
           && inRange (s.depth, 0.0f, 1.0f) && inRange (s.blend, 0.0f, 1.0f) && inRange (s.detune, 0.0f, 30.0f);
}

bool validRoute (const ModulationRoute& route) noexcept
{
    return route.source <= 4 && route.destination <= 3 && inRange (route.amount, -24.0f, 24.0f);
}

// The id must be the position plus one, as sortNotes numbers it. Pitches are held to -60..60 in
// every case, and to the part's register only when checkRange is set.
bool validNote (const SceneNote& note, int index, const ScenePart& part, bool checkRange, std::int64_t phrase) noexcept
{
    const bool inPitchRange = note.pitch >= -60 && note.pitch <= 60;
    const bool inPartRange = ! checkRange || (note.pitch >= part.rangeLow && note.pitch <= part.rangeHigh);
    return note.id == index + 1 && note.start >= 0 && note.start < phrase && note.length >= 1 && note.length <= phrase
           && noteEnd (note) <= phrase && inPitchRange && inRange (note.velocity, 0.001f, 1.0f) && inPartRange;
}

// Rules 8f to 8h; the part's note count is already bounded.
void checkNotes (const ScenePart& part, std::uint32_t expectedMask, std::int64_t phrase, Violations& out)
{
    // The register binds only a part that plays its own layer and no other. Part 1 expects mask 2;
    // with mask 3 its notes need only stay within -60..60.
    const bool checkRange = part.layerMask == expectedMask;
    for (int i = 0; i < part.noteCount; ++i)
        if (! validNote (part.notes[static_cast<std::size_t> (i)], i, part, checkRange, phrase))
            out.emplace_back ("Invalid note");
    for (int i = 1; i < part.noteCount; ++i)
        if (part.notes[static_cast<std::size_t> (i)].start < part.notes[static_cast<std::size_t> (i - 1)].start)
            out.emplace_back ("Unsorted notes");
    // Compares each note with all before it, one message per overlapping pair. Sorted starts make
    // the single comparison enough: after a note at 0 of length 480, the same pitch may start at
    // 480 but not at 479. Unsorted notes can be reported here without touching, but such a part
    // has failed already.
    for (int i = 1; i < part.noteCount; ++i)
    {
        const auto& note = part.notes[static_cast<std::size_t> (i)];
        for (int j = 0; j < i; ++j)
        {
            const auto& earlier = part.notes[static_cast<std::size_t> (j)];
            if (note.pitch == earlier.pitch && note.start < noteEnd (earlier))
                out.emplace_back ("Overlapping repeated note");
        }
    }
}

// Rule 8 for part k.
void checkPart (const Scene& scene, int k, Violations& out)
{
    const auto& part = scene.parts[static_cast<std::size_t> (k)];
    if (static_cast<std::uint32_t> (part.role) > 12 || ! isKnownRole (part.role))
        out.emplace_back ("Role excluded from V4");
    // Stops here because checkNotes uses noteCount as its loop limit, which must not exceed the
    // 512 slots.
    if (! validPartFrame (part))
    {
        out.emplace_back ("Invalid part");
        return;
    }
    if (! validSoundLevels (part.sound))
        out.emplace_back ("Invalid V4 sound");
    if (! validSoundRecipe (part.sound))
        out.emplace_back ("Invalid sound recipe");
    for (int r = 0; r < part.sound.usedRouteCount(); ++r)
        if (! validRoute (part.sound.routes[static_cast<std::size_t> (r)]))
            out.emplace_back ("Invalid modulation route");
    checkNotes (part, 1u << k, static_cast<std::int64_t> (scene.bars) * kTicksPerBar, out);
}

// Rules 1 to 8; false at a stopping rule.
bool checkCommonRules (const Scene& scene, Violations& out)
{
    // Adding 1 in unsigned arithmetic tests both ends at once: -1 becomes 0 and 5 becomes 6, which
    // pass, while -2 wraps to a huge value and 6 becomes 7, which fail.
    if (static_cast<std::uint32_t> (scene.category) + 1u > 6u)
        out.emplace_back ("Invalid category");
    if (! validHeader (scene))
    {
        out.emplace_back ("Invalid scene header");
        return false;
    }
    if (! checkTimeline (scene, out))
        return false;
    if (! inRange (scene.swing, 0.5f, 0.61f))
        out.emplace_back ("Invalid swing");
    if (scene.parts[0].role != PartRole::Chords)
        out.emplace_back ("V9 requires Chords in Part A");
    if (! validFx (scene.fx))
        out.emplace_back ("Invalid FX recipe");
    for (int k = 0; k < kScenePartCount; ++k)
        checkPart (scene, k, out);
    return true;
}

// Rule 10.
void checkHistoricalCategory (const Scene& scene, Violations& out)
{
    // Category -1 is exempt, as is every version from 12 on. Versions 9 and 11 accept only
    // category 0 besides; version 10 must match the category of its progression row.
    if (scene.category < 0 || scene.generatorVersion >= 12)
        return;
    if (scene.generatorVersion != 10)
    {
        if (scene.category != 0)
            out.emplace_back ("Historical seed does not belong to this category");
        return;
    }
    // A row outside the table cannot be looked up, so it adds no message here.
    if (scene.harmonySource < 0 || scene.harmonySource >= kProgressionCount)
        return;
    const auto& row = kProgressions[static_cast<std::size_t> (scene.harmonySource)];
    if (scene.category != progressionCategory (row.identifier))
        out.emplace_back ("Historical seed does not belong to this category; use an archive address");
}

// Rule 11: some MIDI root 0..127 keeps every note inside 0..127.
void checkPlayableRoot (const Scene& scene, Violations& out)
{
    // Each note narrows the range of possible roots to -pitch .. 127 - pitch. Pitches -20 and 30
    // leave 20..97; pitches -70 and 60 leave 70..67, which is empty. Without notes all 128 roots
    // remain. The 64-bit values keep the negation of any stored pitch defined.
    std::int64_t low = 0;
    std::int64_t high = 127;
    for (const auto& part : scene.parts)
        forEachNote (part, [&] (const SceneNote& note) {
            low = std::max (low, -static_cast<std::int64_t> (note.pitch));
            high = std::min (high, 127 - static_cast<std::int64_t> (note.pitch));
        });
    if (high < low)
        out.emplace_back ("No valid root");
}
} // namespace

namespace validation
{
// Counts the bass notes that sound through the whole context, lie below -12 and share the root's
// pitch class. The remainder test also works below zero: pitch -17 against root 7 differs by -24
// and counts, while pitch -12 is too high for any root.
int coveringRootCount (const Scene& scene, const HarmonyContext& context, std::int32_t root) noexcept
{
    int count = 0;
    forEachNote (scene.parts[1], [&] (const SceneNote& note) {
        if (note.start <= context.start && noteEnd (note) >= contextEnd (context) && note.pitch < -12
            && (static_cast<std::int64_t> (note.pitch) - root) % 12 == 0)
            ++count;
    });
    return count;
}

// The part index must be 0..2, as it is not checked. Part 2 needs mask 4; mask 6 shares a layer
// and fails.
bool isIndependentLayer (const Scene& scene, int part) noexcept
{
    const auto& p = scene.parts[static_cast<std::size_t> (part)];
    return p.noteCount != 0 && p.layerMask == (1u << part);
}

bool hasGeneratedRoles (const Scene& scene) noexcept
{
    for (std::size_t k = 0; k < kGeneratedPartRoles.size(); ++k)
        if (scene.parts[k].role != kGeneratedPartRoles[k])
            return false;
    return true;
}
} // namespace validation

std::vector<std::string> validateScene (const Scene& scene)
{
    Violations out;
    if (! checkCommonRules (scene, out))
        return out;
    // The header check has passed, so this branch means version 9 or 10 and the other 11, 12, 13
    // or 15.
    if (scene.generatorVersion <= 10)
        validateFourBarRules (scene, out);
    else
        validateSourceRules (scene, out);
    // The last two checks run even after earlier violations. Their place matters, because
    // generateScene reports only the first message.
    checkHistoricalCategory (scene, out);
    checkPlayableRoot (scene, out);
    return out;
}
} // namespace tarvelo::onenote
