/*
 * Builds the table of factory presets as data: each row pairs a category, name, bank and
 * description with a list of parameter settings and, where needed, arpeggiator settings. A row's
 * list is assembled in three layers, in this order: the category's shared base, the row's own
 * values, then the output level looked up by name. A key may appear more than once, so whatever
 * applies a list must go front to back and let the last value stand. The table is built once, on
 * the first request, and read-only after that. A preset added without an output level makes the
 * build throw.
 */
#include "FactoryPresetTable.h"

#include <map>
#include <stdexcept>
#include <string>

namespace tarvelo::factory
{
namespace
{
// The bank is chosen row by row and is independent of the category: the BASS rows are all Classic
// Analog except Growl Unit, which is Experimental. Sharing these constants keeps the spelling
// identical across rows.
constexpr const char* kClassic = "Classic Analog";
constexpr const char* kContemporary = "Contemporary";
constexpr const char* kExperimental = "Experimental";

using Arp = dsp::ArpSettings;

// The shared starting points of a category; a row's own settings come after them and win.
std::vector<Setting> withBase (std::vector<Setting> base, const std::vector<Setting>& own)
{
    // The base arrives by value, so appending changes a copy and the shared list stays as it was
    // for the next row. Nothing is merged or removed: Frozen Lake has 6 base entries and 8 of its
    // own, giving 14, with reverb.mix present first as 35 and later as 50. Swapping the two halves
    // would let the base undo the row.
    base.insert (base.end(), own.begin(), own.end());
    return base;
}

// Used by all the BASS rows, none of which changes these octaves or turns the delay back on. The
// third oscillator sits an octave below the other two, but it is only heard where the row leaves
// osc3.level above 0; Sub Anchor, Acid Crawl and Reese Pressure silence it.
const std::vector<Setting> kMonoLow { { "voice.mode", 0 }, { "delay.active", 0 }, { "osc1.octave", -1 }, { "osc2.octave", -1 },
                                      { "osc3.octave", -2 } };
// Unlike kMonoLow this leaves octaves and delay alone, so a lead that wants no echo has to say so
// itself, as Thin Wire and Square Hero do.
const std::vector<Setting> kMonoLead { { "voice.mode", 0 }, { "voice.glide", 12 } };
// The reverb is switched on here, which is why pad rows set reverb.mix, reverb.mode or
// reverb.decay without setting reverb.active. Every current pad gives its own amp.attack, so the
// 1.0 here would reach only a new row that omits it; the sustain and release do reach Slow Horizon
// and Pulse Choir.
const std::vector<Setting> kSlowPad { { "amp.attack", 1.0f }, { "amp.sustain", 0.85f }, { "amp.release", 2.0f },
                                      { "reverb.active", 1 }, { "reverb.mix", 35 }, { "delay.active", 0 } };
// With a sustain of 0 a held note dies away by itself, so amp.decay decides its length. The base
// leaves that key out, and each pluck row supplies its own, from 0.18 for Bright Pizz to 0.9 for
// Mallet Drop; a new row without it gets the parameter's default length.
const std::vector<Setting> kPluck { { "amp.attack", 0.002f }, { "amp.sustain", 0 }, { "amp.release", 0.25f } };
// Sustain and release are missing on purpose of use: each keys row states both, from the organ's
// full sustain with a 0.05 release to Clav Grit's 0.15 sustain with a 0.1 release.
const std::vector<Setting> kKeys { { "amp.attack", 0.003f }, { "delay.active", 0 } };
// All the piano rows share this one reverb unchanged, so an edit here shifts the sound of the
// whole category, and with it the levels its entries in kOutputLevels were matched to. The small
// sustain survives only in Upright Sketch and Bright Grand; the other four rows replace it.
const std::vector<Setting> kPiano { { "amp.attack", 0.001f }, { "amp.sustain", 0.02f }, { "delay.active", 0 },
                                    { "reverb.active", 1 }, { "reverb.mode", 3 }, { "reverb.mix", 18 } };
// A short envelope keeps successive steps apart. Rows that need longer notes override it: Played
// Steps raises decay to 0.4 and sustain to 0.3, while Pulse Runner, Saw Cascade and Random Sparks
// keep these values. The delay is not touched, so only Triplet Engine, which turns it off itself,
// is sure to run without echo.
const std::vector<Setting> kArps { { "amp.attack", 0.002f }, { "amp.decay", 0.2f }, { "amp.sustain", 0.15f },
                                   { "amp.release", 0.15f } };
// The FX and ONE NOTE ENGINE rows have nothing in common to share, so their bases are empty and
// each row lists all it changes. An entry added to either list would reach all six rows of that
// category.
const std::vector<Setting> kFx {};
const std::vector<Setting> kLayers {};

// Each designed preset's output level, matched so that a held C3-E3-G3 chord at velocity 100
// plays at about -20 dBFS RMS over its first 2 s (plucks and arpeggios over their first 500 ms);
// the generator prints the level each preset reaches and the output that would meet the target.
const std::map<std::string, float> kOutputLevels {
    { "Chord Bloom", 0.68f },
    { "Glass Layers", 0.82f },
    { "Night Drive", 0.988f },
    { "Soft Keys Trio", 0.76f },
    { "Warm Ensemble", 0.816f },
    { "Dust Tape", 0.474f },
    { "Rubber Floor", 0.581f },
    { "Sub Anchor", 0.636f },
    { "Acid Crawl", 1.0f },
    { "Wooden Pluck Bass", 1.0f },
    { "Reese Pressure", 0.308f },
    { "Growl Unit", 0.774f },
    { "Solar Lead", 0.555f },
    { "Thin Wire", 0.421f },
    { "Fifth Scream", 0.576f },
    { "Soft Whistle", 0.497f },
    { "Square Hero", 0.454f },
    { "Fuzz Line", 0.244f },
    { "Slow Horizon", 0.8f },
    { "Velvet Cloud", 0.798f },
    { "Frozen Lake", 0.543f },
    { "Warm Blanket", 0.691f },
    { "Pulse Choir", 0.404f },
    { "Noise Drift", 0.816f },
    { "Glass Pick", 0.998f },
    { "Nylon Snap", 0.846f },
    { "Bright Pizz", 1.0f },
    { "Koto Step", 0.457f },
    { "Mallet Drop", 0.715f },
    { "Dub Chord Pluck", 1.0f },
    { "Tine Keys", 0.836f },
    { "Analog Organ", 0.398f },
    { "Clav Grit", 0.88f },
    { "Vintage Poly Keys", 0.722f },
    { "Reed Keys", 0.331f },
    { "Soft Felt Keys", 0.962f },
    { "Pulse Runner", 0.952f },
    { "Saw Cascade", 0.746f },
    { "Bouncing Glass", 0.757f },
    { "Random Sparks", 0.563f },
    { "Played Steps", 0.881f },
    { "Triplet Engine", 0.61f },
    { "Wind Tunnel", 1.0f },
    { "Metal Rain", 0.769f },
    { "Radio Ghost", 0.389f },
    { "Riser Sweep", 0.491f },
    { "Broken Bell", 1.0f },
    { "Orbit Drone", 0.845f },
    { "Upright Sketch", 0.971f },
    { "Felt Piano", 0.785f },
    { "Bright Grand", 1.0f },
    { "Toy Piano", 1.0f },
    { "Electric Grand", 0.469f },
    { "Dusty Keys Piano", 0.864f },
};

// Finds the output level by the preset's exact name, including case and spaces, so renaming a row
// means renaming its key in kOutputLevels too. If a key were listed twice there, the map would
// keep the first entry and silently drop the second. A key that no row asks for goes unnoticed as
// well.
Setting outputLevelOf (const char* name)
{
    const auto found = kOutputLevels.find (name);
    // A missing level stops the build with the preset's name in the message, rather than letting
    // the preset through at an unmatched loudness.
    if (found == kOutputLevels.end())
        throw std::runtime_error (std::string (name) + ": no output level");
    return { "master.output", found->second };
}

// Rows come out in the order they are added, with the plain starting point at index 0 and then six
// rows for each of nine categories, 55 in all.
std::vector<FactoryPresetRow> makeRows()
{
    std::vector<FactoryPresetRow> rows;
    // Added directly rather than through the helper below, because that helper would look up an
    // output level for "INIT - POLY", find none and throw. Its settings list stays empty, so no
    // level correction is applied, and the arpeggiator and role routing keep the row type's
    // defaults.
    rows.push_back ({ "INIT", "INIT - POLY", kClassic, false, "The plain starting point: every control at its default.", {} });

    // The last two parameters are optional and positional: a row without an arpeggio stops after
    // its own settings, and a row that needs role routing must first pass {} for the arpeggiator.
    // The lambda holds a reference to the local vector, so it is usable only inside this function.
    const auto add = [&rows] (const char* category, const char* name, const char* bank, bool signature,
                              const char* comment, const std::vector<Setting>& base, const std::vector<Setting>& own,
                              Arp arp = {}, bool roleRouting = false) {
        auto settings = withBase (base, own);
        // The level goes in last, so it would also override a master.output written in a base or a
        // row; change loudness in kOutputLevels, not in the row. Rubber Floor, for example, ends
        // up with 5 base entries, 9 of its own and this one, 15 in all.
        settings.push_back (outputLevelOf (name));
        rows.push_back ({ category, name, bank, signature, comment, std::move (settings), arp, roleRouting });
    };

    //================================================================= ONE NOTE ENGINE
    const char* one = "ONE NOTE ENGINE";
    // All six rows of this category pass true for role routing, and no other row does. With no
    // base to lean on, a row that wants reverb here must set reverb.active itself, since
    // reverb.mix alone leaves the switch at its default.
    add (one, "Chord Bloom", kContemporary, true, "Layered saws that open gently; the phrase parts split the oscillators.", kLayers,
         { { "osc2.type", 1 }, { "osc2.fine", 9 }, { "osc3.level", 0.3f }, { "filter.frequency", 900 },
           { "filter.env.amount", 45 }, { "filter.env.attack", 0.8f }, { "filter.env.sustain", 0.8f },
           { "amp.attack", 0.05f }, { "amp.sustain", 0.8f }, { "amp.release", 0.6f }, { "reverb.active", 1 },
           { "reverb.mix", 30 } }, {}, true);
    add (one, "Glass Layers", kContemporary, true, "Sine and triangle bells for chords, bass and pattern.", kLayers,
         { { "osc1.type", 7 }, { "osc2.type", 2 }, { "osc2.octave", 2 }, { "osc2.level", 0.45f }, { "osc3.level", 0 },
           { "filter.frequency", 9000 }, { "amp.decay", 0.8f }, { "amp.sustain", 0.3f }, { "amp.release", 0.8f },
           { "reverb.active", 1 }, { "reverb.mode", 1 }, { "reverb.mix", 35 } }, {}, true);
    // The echo is shaped with delay.mix and delay.feedback only. No row in the table sets
    // delay.active to 1, so the echoing presets rely on that parameter's default. In BASS, PAD,
    // KEYS and PIANO the base turns the delay off, and a row there would have to turn it on again
    // explicitly.
    add (one, "Night Drive", kContemporary, false, "Dark square and saw with a short filter snap and echoes.", kLayers,
         { { "osc1.type", 2 }, { "osc2.type", 1 }, { "filter.frequency", 450 }, { "filter.resonance", 0.5f },
           { "filter.env.amount", 70 }, { "filter.env.decay", 0.25f }, { "delay.mix", 45 }, { "delay.feedback", 55 },
           { "amp.sustain", 0.6f } }, {}, true);
    add (one, "Soft Keys Trio", kContemporary, false, "Rounded keys that leave room for the phrase.", kLayers,
         { { "osc1.type", 0 }, { "osc2.type", 4 }, { "osc2.level", 0.3f }, { "osc3.level", 0 }, { "filter.frequency", 3000 },
           { "amp.attack", 0.005f }, { "amp.decay", 1.2f }, { "amp.sustain", 0.4f }, { "amp.release", 0.4f },
           { "delay.active", 0 } }, {}, true);
    add (one, "Warm Ensemble", kContemporary, false, "Unison saws through the chorus, wide and soft.", kLayers,
         { { "osc1.voices", 3 }, { "osc1.unison", 30 }, { "osc2.type", 1 }, { "osc2.voices", 3 }, { "osc2.unison", 25 },
           { "filter.frequency", 1100 }, { "amp.attack", 0.5f }, { "amp.sustain", 0.9f }, { "amp.release", 1.2f },
           { "mod.active", 1 }, { "mod.mix", 60 }, { "delay.active", 0 } }, {}, true);
    add (one, "Dust Tape", kContemporary, false, "Worn tape colour on a plain saw and square.", kLayers,
         { { "lofi.active", 1 }, { "lofi.mix", 80 }, { "lofi.drift", 60 }, { "sat.active", 1 }, { "sat.drive", 45 },
           { "filter.frequency", 2800 }, { "amp.decay", 0.6f }, { "amp.sustain", 0.5f }, { "amp.release", 0.15f },
           { "delay.active", 0 } }, {}, true);

    //=========================================================================== BASS
    const char* bass = "BASS";
    add (bass, "Rubber Floor", kClassic, true, "Round mono bass with a short filter bounce.", kMonoLow,
         { { "osc2.type", 2 }, { "osc3.type", 7 }, { "osc3.level", 0.8f }, { "filter.frequency", 300 },
           { "filter.resonance", 0.35f }, { "filter.env.amount", 25 }, { "filter.env.decay", 0.25f },
           { "amp.sustain", 0.9f }, { "amp.release", 0.08f } });
    add (bass, "Sub Anchor", kClassic, true, "Pure sub weight: sine and triangle under everything.", kMonoLow,
         { { "osc1.type", 7 }, { "osc2.type", 0 }, { "osc3.level", 0 }, { "filter.frequency", 250 },
           { "amp.attack", 0.005f }, { "amp.sustain", 1 }, { "amp.release", 0.1f } });
    add (bass, "Acid Crawl", kClassic, true, "One saw, a resonant filter and tape drive.", kMonoLow,
         { { "osc2.level", 0 }, { "osc3.level", 0 }, { "filter.frequency", 650 }, { "filter.resonance", 0.85f },
           { "filter.env.amount", 45 }, { "filter.env.decay", 0.22f }, { "sat.active", 1 }, { "sat.drive", 50 },
           { "amp.sustain", 0.8f } });
    add (bass, "Wooden Pluck Bass", kClassic, true, "Short, woody notes for busy lines.", kMonoLow,
         { { "osc1.type", 0 }, { "osc1.level", 1.2f }, { "osc2.type", 2 }, { "osc2.level", 1.0f }, { "osc3.type", 7 },
           { "osc3.level", 1.0f }, { "filter.frequency", 400 },
           { "filter.env.amount", 20 }, { "filter.env.decay", 0.2f }, { "amp.decay", 0.35f }, { "amp.sustain", 0.2f },
           { "amp.release", 0.1f } });
    // The two main oscillators are moved by equal amounts in opposite directions, -15 and +15, so
    // they lie 30 apart while the centre of the pitch stays put. Changing only one would alter the
    // beating and also pull the bass off pitch. Pulse Choir does the same with 12.
    add (bass, "Reese Pressure", kClassic, false, "Two detuned saws beating against each other.", kMonoLow,
         { { "osc2.type", 1 }, { "osc1.fine", -15 }, { "osc2.fine", 15 }, { "osc1.voices", 2 }, { "osc1.unison", 20 },
           { "osc3.level", 0 }, { "filter.frequency", 2000 }, { "filter.drive", 12 }, { "amp.sustain", 1 } });
    add (bass, "Growl Unit", kExperimental, false, "A wobbling filter over a wide pulse.", kMonoLow,
         { { "osc1.type", 3 }, { "osc3.type", 1 }, { "filter.frequency", 160 }, { "filter.resonance", 0.7f },
           { "lfo1.depth", 60 }, { "lfo1.rate", 4 }, { "sat.active", 1 }, { "sat.type", 1 }, { "amp.sustain", 0.9f } });

    //=========================================================================== LEAD
    const char* lead = "LEAD";
    add (lead, "Solar Lead", kClassic, true, "Bright saw and square with glide, vibrato and echo.", kMonoLead,
         { { "osc2.type", 2 }, { "osc2.octave", 1 }, { "filter.frequency", 9000 }, { "filter.resonance", 0.3f }, { "delay.mix", 25 },
           { "lfo2.depth", 10 }, { "amp.sustain", 0.9f }, { "amp.release", 0.2f } });
    add (lead, "Thin Wire", kClassic, true, "A narrow pulse that cuts through a mix.", kMonoLead,
         { { "osc1.type", 4 }, { "osc2.level", 0 }, { "osc3.level", 0 }, { "filter.frequency", 12000 },
           { "amp.sustain", 0.9f }, { "reverb.active", 1 }, { "reverb.mix", 20 }, { "delay.active", 0 } });
    // Seven semitones make the fifth. The two oscillators keep that interval on every note, so a
    // held chord sounds each of its notes with a parallel fifth above.
    add (lead, "Fifth Scream", kClassic, true, "Saws a fifth apart, driven hard.", kMonoLead,
         { { "osc2.type", 1 }, { "osc2.semitone", 7 }, { "osc3.level", 0 }, { "sat.active", 1 }, { "sat.drive", 60 },
           { "filter.frequency", 2000 }, { "filter.resonance", 0.95f }, { "amp.sustain", 1 } });
    add (lead, "Soft Whistle", kClassic, true, "Sine and triangle with a slow vibrato.", kMonoLead,
         { { "osc1.type", 7 }, { "osc2.type", 0 }, { "osc2.octave", 1 }, { "osc3.level", 0 }, { "amp.attack", 0.08f },
           { "lfo2.depth", 15 }, { "filter.frequency", 5000 }, { "amp.sustain", 1 }, { "delay.mix", 15 } });
    add (lead, "Square Hero", kClassic, true, "Stacked squares with a punchy filter.", kMonoLead,
         { { "osc1.type", 2 }, { "osc2.type", 2 }, { "osc2.fine", 10 }, { "osc3.type", 1 }, { "osc3.octave", -1 },
           { "filter.frequency", 2500 }, { "filter.env.amount", 30 }, { "filter.env.decay", 0.3f },
           { "amp.sustain", 0.85f }, { "delay.active", 0 } });
    add (lead, "Fuzz Line", kExperimental, false, "Tube fuzz and a broken sample rate.", kMonoLead,
         { { "osc2.level", 0 }, { "osc3.level", 0 }, { "sat.active", 1 }, { "sat.type", 1 }, { "sat.drive", 90 },
           { "lofi.active", 1 }, { "lofi.mix", 40 }, { "filter.frequency", 5000 }, { "amp.sustain", 0.95f } });

    //============================================================================ PAD
    const char* pad = "PAD";
    // The filter envelope's attack matches the amplifier's 2.0, so brightness and loudness rise
    // together. A slower rise puts more of the 2 s level window in the quiet part and lowers the
    // measured RMS, so a change of attack calls for matching the output level again.
    add (pad, "Slow Horizon", kClassic, true, "Wide unison saws rising into a long hall.", kSlowPad,
         { { "osc1.voices", 3 }, { "osc1.unison", 35 }, { "osc1.level", 1.1f }, { "osc2.type", 1 }, { "osc2.level", 0.9f },
           { "filter.frequency", 700 }, { "filter.env.amount", 40 }, { "filter.env.attack", 2.0f },
           { "filter.env.sustain", 1 }, { "amp.attack", 2.0f }, { "reverb.decay", 5 } });
    add (pad, "Velvet Cloud", kClassic, true, "Soft triangle and sine through the chorus.", kSlowPad,
         { { "osc1.type", 0 }, { "osc2.type", 7 }, { "osc3.level", 0.2f }, { "amp.attack", 0.8f }, { "amp.sustain", 0.9f },
           { "amp.release", 2.5f }, { "filter.frequency", 1200 }, { "mod.active", 1 }, { "mod.mix", 60 } });
    add (pad, "Frozen Lake", kClassic, true, "Glassy pulses in a bright hall.", kSlowPad,
         { { "osc1.type", 4 }, { "osc2.octave", 2 }, { "amp.attack", 1.5f }, { "amp.sustain", 0.8f }, { "amp.release", 3 },
           { "filter.frequency", 7000 }, { "reverb.mode", 1 }, { "reverb.mix", 50 } });
    add (pad, "Warm Blanket", kClassic, true, "A dark, full bed under the chords.", kSlowPad,
         { { "osc2.type", 0 }, { "osc2.octave", -1 }, { "filter.frequency", 700 }, { "filter.resonance", 0.2f },
           { "amp.attack", 0.6f }, { "amp.sustain", 1 }, { "amp.release", 1.5f } });
    add (pad, "Pulse Choir", kContemporary, true, "Detuned wide pulses with a breathing filter.", kSlowPad,
         { { "osc1.type", 3 }, { "osc2.type", 3 }, { "osc1.fine", -12 }, { "osc2.fine", 12 }, { "lfo1.depth", 45 },
           { "lfo1.rate", 0.6f }, { "filter.frequency", 1500 }, { "amp.attack", 0.3f } });
    add (pad, "Noise Drift", kExperimental, false, "Pink noise and saw smeared by tape and a big room.", kSlowPad,
         { { "osc3.type", 6 }, { "osc3.level", 0.9f }, { "filter.frequency", 2500 }, { "lfo1.depth", 60 }, { "lfo1.rate", 0.25f },
           { "amp.attack", 0.6f }, { "amp.sustain", 0.7f }, { "amp.release", 3 }, { "lofi.active", 1 }, { "lofi.mix", 50 },
           { "lofi.drift", 70 }, { "reverb.mix", 55 }, { "reverb.decay", 8 } });

    //========================================================================== PLUCK
    const char* pluck = "PLUCK";
    add (pluck, "Glass Pick", kClassic, true, "A clear, short pick with a little room.", kPluck,
         { { "osc1.type", 4 }, { "osc2.type", 2 }, { "osc2.octave", 2 }, { "osc3.level", 0 }, { "amp.decay", 0.35f },
           { "filter.frequency", 6000 }, { "filter.resonance", 0.5f }, { "reverb.active", 1 }, { "reverb.mix", 25 }, { "delay.active", 0 } });
    // The filter envelope decays in 0.15 and the amplifier in 0.5, so the tone darkens while the
    // note is still sounding; that gap makes the snap.
    add (pluck, "Nylon Snap", kClassic, true, "A saw snapped shut by its filter envelope.", kPluck,
         { { "osc2.level", 0.2f }, { "filter.frequency", 800 }, { "filter.env.amount", 60 }, { "filter.env.decay", 0.15f },
           { "amp.decay", 0.5f }, { "delay.active", 0 } });
    // Uses the same oscillator types, octave and resonance as Glass Pick. What tells them apart is
    // the decay of 0.18 against 0.35, the release, the cutoff, osc1.level and the missing reverb.
    // Bringing these closer eats into the 6 dB that counts as distinct within a category.
    add (pluck, "Bright Pizz", kClassic, true, "Quick square plucks, string-section short.", kPluck,
         { { "osc1.type", 4 }, { "osc1.level", 1.0f }, { "osc2.type", 2 }, { "osc2.octave", 2 }, { "osc3.level", 0 }, { "amp.decay", 0.18f },
           { "amp.release", 0.15f }, { "filter.frequency", 5000 }, { "filter.resonance", 0.5f }, { "delay.active", 0 } });
    add (pluck, "Koto Step", kContemporary, true, "Narrow pulse and triangle with a dotted echo.", kPluck,
         { { "osc1.type", 4 }, { "osc2.type", 0 }, { "osc3.level", 0 }, { "amp.decay", 0.6f }, { "amp.release", 0.4f },
           { "filter.frequency", 4000 }, { "delay.mix", 30 } });
    add (pluck, "Mallet Drop", kClassic, true, "Sine mallet with a high overtone.", kPluck,
         { { "osc1.type", 7 }, { "osc2.type", 0 }, { "osc2.octave", 2 }, { "osc2.level", 0.3f }, { "osc3.level", 0 },
           { "amp.decay", 0.9f }, { "amp.release", 0.5f }, { "filter.frequency", 8000 }, { "delay.active", 0 } });
    add (pluck, "Dub Chord Pluck", kClassic, true, "Resonant chord stabs into a long echo.", kPluck,
         { { "osc2.type", 2 }, { "filter.frequency", 1500 }, { "filter.resonance", 0.4f }, { "filter.env.amount", 50 },
           { "filter.env.decay", 0.25f }, { "amp.decay", 0.3f }, { "amp.release", 0.3f }, { "delay.mix", 40 },
           { "delay.feedback", 55 } });

    //=========================================================================== KEYS
    const char* keys = "KEYS";
    add (keys, "Tine Keys", kClassic, true, "Electric tines: sine body and a bright overtone.", kKeys,
         { { "osc1.type", 7 }, { "osc2.type", 0 }, { "osc2.octave", 1 }, { "osc2.level", 0.35f }, { "osc3.level", 0 },
           { "amp.decay", 1.5f }, { "amp.sustain", 0.35f }, { "amp.release", 0.5f }, { "filter.frequency", 6000 } });
    // At full sustain the decay stage has nowhere to fall, so the row gives no amp.decay; the note
    // holds its level until release.
    add (keys, "Analog Organ", kClassic, true, "Square drawbars with a phaser.", kKeys,
         { { "osc1.type", 2 }, { "osc2.type", 2 }, { "osc2.octave", 1 }, { "osc3.type", 7 }, { "osc3.octave", -1 },
           { "amp.sustain", 1 }, { "amp.release", 0.05f }, { "filter.frequency", 5000 }, { "mod.active", 1 },
           { "mod.type", 1 }, { "mod.mix", 50 } });
    add (keys, "Clav Grit", kClassic, true, "Narrow pulse clav with a filter bite.", kKeys,
         { { "osc1.type", 4 }, { "osc2.level", 0 }, { "osc3.level", 0 }, { "filter.frequency", 2500 },
           { "filter.env.amount", 40 }, { "filter.env.decay", 0.2f }, { "amp.decay", 0.4f }, { "amp.sustain", 0.15f },
           { "amp.release", 0.1f } });
    add (keys, "Vintage Poly Keys", kClassic, true, "Saw and square keys of an old polysynth.", kKeys,
         { { "osc2.type", 2 }, { "filter.frequency", 1200 }, { "filter.env.amount", 50 }, { "filter.env.decay", 0.5f },
           { "amp.decay", 1 }, { "amp.sustain", 0.5f }, { "amp.release", 0.8f }, { "mod.active", 1 }, { "mod.mix", 50 } });
    add (keys, "Reed Keys", kClassic, true, "A reedy wide pulse over a triangle.", kKeys,
         { { "osc1.type", 3 }, { "osc2.type", 0 }, { "osc3.level", 0 }, { "filter.frequency", 2600 }, { "amp.decay", 0.8f },
           { "amp.sustain", 0.8f }, { "amp.release", 0.12f }, { "sat.active", 1 }, { "sat.drive", 35 } });
    add (keys, "Soft Felt Keys", kContemporary, false, "Muted triangle keys in a small room.", kKeys,
         { { "osc1.type", 0 }, { "osc2.type", 0 }, { "osc2.level", 0.2f }, { "osc3.level", 0 }, { "filter.frequency", 900 },
           { "amp.decay", 2 }, { "amp.sustain", 0.2f }, { "amp.release", 0.6f }, { "reverb.active", 1 },
           { "reverb.mix", 25 } });

    //=========================================================================== ARPS
    const char* arps = "ARPS";
    // The arpeggiator values are positional, so their order must follow dsp::ArpSettings. The last
    // one agrees with the octaves named in the descriptions: 2 here, 3 for Saw Cascade and 4 for
    // Random Sparks.
    add (arps, "Pulse Runner", kClassic, true, "Sixteenths running up two octaves.", kArps,
         { { "osc1.type", 2 }, { "osc2.type", 3 }, { "osc3.level", 0 }, { "filter.frequency", 1200 },
           { "filter.resonance", 0.5f } }, { true, false, 0, 3, 2 });
    add (arps, "Saw Cascade", kClassic, true, "Saws falling over three octaves.", kArps,
         { { "osc2.type", 1 }, { "filter.frequency", 2000 }, { "filter.env.amount", 30 }, { "filter.env.decay", 0.15f } },
         { true, false, 1, 3, 3 });
    add (arps, "Bouncing Glass", kContemporary, true, "Up and down in eighths with echoes.", kArps,
         { { "osc1.type", 7 }, { "osc2.type", 2 }, { "osc2.octave", 2 }, { "osc2.level", 0.5f }, { "osc3.level", 0 },
           { "delay.mix", 35 }, { "filter.frequency", 10000 }, { "amp.decay", 0.35f } }, { true, false, 2, 2, 2 });
    add (arps, "Random Sparks", kExperimental, true, "Random steps over four octaves.", kArps,
         { { "osc1.type", 4 }, { "osc2.level", 0 }, { "osc3.level", 0 }, { "filter.frequency", 5000 },
           { "reverb.active", 1 }, { "reverb.mix", 30 } }, { true, false, 3, 3, 4 });
    add (arps, "Played Steps", kClassic, true, "The notes in the order played, resonant and slow.", kArps,
         { { "osc2.type", 2 }, { "filter.frequency", 1200 }, { "filter.resonance", 0.4f }, { "amp.decay", 0.4f },
           { "amp.sustain", 0.3f } }, { true, false, 4, 1, 1 });
    // Differs from Pulse Runner's arpeggio only in the fourth value, 6 instead of 3, which goes
    // with the change from sixteenths to quarter-note triplets.
    add (arps, "Triplet Engine", kClassic, false, "Quarter-note triplets climbing two octaves.", kArps,
         { { "osc1.type", 2 }, { "osc2.type", 3 }, { "osc3.level", 0 }, { "filter.frequency", 3000 }, { "amp.decay", 0.25f },
           { "delay.active", 0 } }, { true, false, 0, 6, 2 });

    //============================================================================= FX
    const char* fx = "FX";
    // Its entry in kOutputLevels is 1.0, the highest in that table, and the oscillator is raised
    // above 1 as well. Both feed the measured loudness, as does the slow attack, so they need to
    // be judged together.
    add (fx, "Wind Tunnel", kExperimental, true, "Filtered white noise that swells and sweeps.", kFx,
         { { "osc1.type", 5 }, { "osc1.level", 1.2589254f }, { "osc1.voices", 3 }, { "osc1.unison", 20 }, { "osc2.level", 0 }, { "osc3.level", 0 }, { "filter.frequency", 2500 },
           { "filter.drive", 6 },
           { "filter.resonance", 0.6f }, { "lfo1.depth", 60 }, { "lfo1.rate", 0.2f }, { "amp.attack", 1 },
           { "amp.sustain", 1 }, { "amp.release", 2 }, { "reverb.active", 1 }, { "reverb.mix", 40 } });
    // Octave and semitone offsets add up: 12 + 6 = 18 semitones, a tritone above the octave. With
    // sustain at 0 the struck note fades even while held, and the delay's feedback carries the
    // sound on.
    add (fx, "Metal Rain", kExperimental, true, "Tritone pulses dropping into a feedback echo.", kFx,
         { { "osc1.type", 4 }, { "osc2.type", 4 }, { "osc2.semitone", 6 }, { "osc2.octave", 1 }, { "osc3.level", 0 },
           { "amp.decay", 0.3f }, { "amp.sustain", 0 }, { "delay.feedback", 70 }, { "delay.mix", 50 },
           { "filter.frequency", 10000 } });
    add (fx, "Radio Ghost", kExperimental, true, "A detuning saw heard through a broken radio.", kFx,
         { { "osc2.level", 0 }, { "osc3.level", 0 }, { "lofi.active", 1 }, { "lofi.mix", 100 }, { "sat.active", 1 },
           { "sat.drive", 60 }, { "filter.frequency", 2500 }, { "lfo2.depth", 30 }, { "amp.sustain", 0.9f } });
    add (fx, "Riser Sweep", kContemporary, false, "Saw and noise opening slowly from the floor.", kFx,
         { { "osc3.type", 6 }, { "osc3.level", 0.5f }, { "filter.frequency", 200 }, { "filter.env.amount", 80 },
           { "filter.env.attack", 1.5f }, { "filter.env.sustain", 1 }, { "amp.sustain", 1 }, { "delay.active", 0 } });
    // The overtone lies 12 + 11 = 23 semitones up, a semitone short of two octaves. That is about
    // 3.78 times the base frequency instead of 4, and this near miss gives the inharmonic ring.
    add (fx, "Broken Bell", kExperimental, true, "Inharmonic bell struck into a long hall.", kFx,
         { { "osc1.type", 7 }, { "osc2.type", 2 }, { "osc2.octave", 1 }, { "osc2.semitone", 11 }, { "osc2.level", 0.3f },
           { "osc3.level", 0 }, { "amp.decay", 1.5f }, { "amp.sustain", 0 }, { "amp.release", 1.5f },
           { "reverb.active", 1 }, { "reverb.mix", 50 }, { "reverb.decay", 8 }, { "delay.active", 0 } });
    add (fx, "Orbit Drone", kContemporary, false, "Low saws circling in a flanged orbit.", kFx,
         { { "osc1.octave", -1 }, { "osc2.type", 1 }, { "osc2.octave", -1 }, { "amp.attack", 1 }, { "amp.sustain", 1 },
           { "amp.release", 2 }, { "reverb.active", 1 }, { "reverb.mode", 17 }, { "reverb.mix", 60 }, { "mod.active", 1 },
           { "mod.mix", 70 }, { "mod.depth", 80 }, { "filter.frequency", 1400 } });

    //========================================================================== PIANO
    const char* piano = "PIANO";
    add (piano, "Upright Sketch", kClassic, true, "A plain upright: triangle body, a touch of hammer.", kPiano,
         { { "osc1.type", 0 }, { "osc2.type", 2 }, { "osc2.octave", 1 }, { "osc2.level", 0.2f }, { "osc3.level", 0 },
           { "filter.frequency", 2600 }, { "filter.env.amount", 30 }, { "filter.env.decay", 0.5f }, { "amp.decay", 1.8f },
           { "amp.release", 0.35f } });
    // The sustain of 0 replaces the base's 0.02, so a held note fades out completely instead of
    // settling on a faint tail.
    add (piano, "Felt Piano", kContemporary, true, "Soft, close and muted.", kPiano,
         { { "osc1.type", 0 }, { "osc2.type", 7 }, { "osc3.level", 0 }, { "filter.frequency", 1200 }, { "amp.decay", 2.5f },
           { "amp.sustain", 0 }, { "amp.release", 0.5f } });
    add (piano, "Bright Grand", kClassic, true, "An open grand with a bright attack.", kPiano,
         { { "osc1.level", 0.9f }, { "osc2.type", 2 }, { "osc2.octave", 1 }, { "osc2.level", 0.35f }, { "osc3.level", 0 },
           { "filter.frequency", 5000 }, { "filter.resonance", 0.4f }, { "filter.env.amount", 40 }, { "filter.env.decay", 0.8f }, { "amp.decay", 2.2f },
           { "amp.release", 0.6f } });
    add (piano, "Toy Piano", kClassic, true, "Little square hammers and a bell on top.", kPiano,
         { { "osc1.type", 2 }, { "osc1.octave", 1 }, { "osc2.type", 7 }, { "osc2.octave", 2 }, { "osc3.level", 0 },
           { "amp.decay", 0.7f }, { "amp.sustain", 0 }, { "amp.release", 0.3f }, { "filter.frequency", 5000 } });
    add (piano, "Electric Grand", kClassic, true, "A narrow pulse grand from the stage.", kPiano,
         { { "osc1.type", 4 }, { "osc2.type", 0 }, { "osc3.level", 0 }, { "filter.frequency", 3000 }, { "amp.decay", 3.0f },
           { "amp.sustain", 0.3f }, { "mod.active", 1 }, { "mod.mix", 45 } });
    add (piano, "Dusty Keys Piano", kExperimental, false, "An old recording of a tired piano.", kPiano,
         { { "osc1.type", 0 }, { "osc2.level", 0.3f }, { "osc3.level", 0 }, { "lofi.active", 1 }, { "lofi.mix", 85 },
           { "amp.decay", 2 }, { "amp.sustain", 0.05f }, { "filter.frequency", 800 } });
    return rows;
}
} // namespace

// Hands out a reference to the one shared table, which stays valid until the program's static
// objects are destroyed. The first call should come after static initialisation, because the build
// reads the base lists and level map, which are themselves constructed at namespace scope.
const std::vector<FactoryPresetRow>& factoryPresetRows()
{
    // A function-local static is initialised once even if several threads arrive together. If the
    // build throws over a missing level, the static remains uninitialised, the exception reaches
    // the caller, and the next call tries again.
    static const auto rows = makeRows();
    return rows;
}
} // namespace tarvelo::factory
