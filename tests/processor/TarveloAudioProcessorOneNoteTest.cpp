/*
 * Runs the whole processor with One Note switched on and compares the sound engine with the phrase
 * that One Note has taken. A performance text is restored, blocks are processed with or without a
 * held key, and the tests look at release lengths, sounding voices and layer bends. Expected
 * values are worked out from the phrase with the same release and envelope functions the program
 * offers. The last test checks that undoing an edit does not move the phrase away from a held key.
 */
#include "engine/voice/Envelope.h"
#include "phrases/LayerPatchConversion.h"
#include "phrases/PhraseCatalogue.h"
#include "processor/TarveloAudioProcessor.h"
#include "support/PerformanceTexts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using tarvelo::onenote::RenderedPhrase;

constexpr double kRate = 48000.0;
constexpr int kBlock = 256;

// A processor playing One Note from the performance text, prepared and switched on.
struct OneNoteProcessor
{
    explicit OneNoteProcessor (const juce::String& performance)
    {
        // The performance is restored before prepareToPlay(), and one empty block follows, so
        // tests start with a processor that has already run with the phrase.
        EXPECT_TRUE (p.oneNote.restorePerformance (tarvelo::test::editedPerformanceText (performance, { { "enabled", true } })));
        p.prepareToPlay (kRate, kBlock);
        process();
    }

    // The messages go in at sample 0 of the first block only; the remaining blocks run without
    // input, so a note stays held until a test releases it.
    void process (std::initializer_list<juce::MidiMessage> messages = {}, int blocks = 1)
    {
        for (int b = 0; b < blocks; ++b)
        {
            midi.clear();
            for (const auto& m : messages)
                if (b == 0)
                    midi.addEvent (m, 0);
            p.processBlock (buffer, midi);
        }
    }

    [[nodiscard]] const tarvelo::dsp::SoundEngine& engine() const { return p.getSoundEngine(); }
    [[nodiscard]] const RenderedPhrase& phrase() const { return p.oneNote.takenPhrase(); }
    [[nodiscard]] int root() const { return juce::JSON::parse (p.oneNote.getPerformanceJson())["root"]; }

    TarveloAudioProcessor p;
    juce::AudioBuffer<float> buffer { 2, kBlock };
    juce::MidiBuffer midi;
};

// A preset index of 0 or more means the layer plays a preset and takes its release from that
// patch. A negative index means the release comes from the layer's recipe.
tarvelo::onenote::LayerRelease expectedRelease (const RenderedPhrase& phrase, int layer)
{
    const auto l = size_t (layer);
    return phrase.layerPresetIndex[l] >= 0 ? tarvelo::onenote::releaseOfPreset (phrase.layerPatches[l])
                                           : tarvelo::onenote::releaseOfRecipe (phrase.layerSounds[l]);
}

// Uses the envelope's own conversion to samples, so the lengths can be compared exactly and no
// tolerance is needed.
std::uint32_t releaseSamples (tarvelo::onenote::LayerRelease release)
{
    tarvelo::dsp::EnvelopeSettings s;
    s.release = release.seconds;
    s.releaseCurve = release.curve;
    return tarvelo::dsp::envelopeReleaseSamples (s, kRate);
}

// Channels 1 to 3 play layers 0 to 2, hence the channel - 1. Channel 4 keeps the release of the
// engine's current patch, so a layer sound must not leak into it.
void expectLayerReleases (const OneNoteProcessor& one, const char* label)
{
    for (int channel = 1; channel <= 3; ++channel)
        EXPECT_EQ (one.engine().releaseLength (channel), releaseSamples (expectedRelease (one.phrase(), channel - 1)))
            << label << " channel " << channel;
    const auto& amp = one.engine().currentPatch().ampEnv;
    EXPECT_EQ (one.engine().releaseLength (4), releaseSamples ({ amp.release, amp.releaseCurve })) << label;
}

TEST (TarveloAudioProcessorOneNote, LegacyBanksGiveTheLayerChannelsTheirOwnSoundsAndReleases)
{
    for (const int bank : { tarvelo::onenote::kPresetSoundBank, tarvelo::onenote::kRecipeSoundBank })
    {
        OneNoteProcessor one (tarvelo::test::enginePerformanceText (60, bank));
        ASSERT_TRUE (one.p.oneNote.isActive()) << bank;
        ASSERT_FALSE (one.p.oneNote.playsLoadedSound()) << bank;
        // Confirms that the bank under test really selects the source of the sounds; otherwise
        // both rounds could check the same path.
        for (int l = 0; l < 3; ++l)
            EXPECT_EQ (one.phrase().layerPresetIndex[size_t (l)] >= 0, bank == tarvelo::onenote::kPresetSoundBank);
        expectLayerReleases (one, "restored");

        // 200 blocks of 256 samples are about 1.07 seconds at 48 kHz, time for the phrase to start
        // its layers.
        one.process ({ juce::MidiMessage::noteOn (1, 60, 0.8f) }, 200);
        // the key is swallowed: every sounding voice plays a layer, with that layer's sound
        int layerVoices = 0;
        for (int v = 0; v < 8; ++v)
        {
            if (! one.engine().voiceLoop().isActive (v))
                continue;
            ++layerVoices;
            const auto& patch = one.engine().voiceControl().voicePatch (v);
            bool matches = false;
            // A voice may play any of the three layers, so one match is enough. The release is
            // compared for both banks, the cutoff only for presets, where the layer has a patch to
            // compare with.
            for (int l = 0; l < 3; ++l)
                matches = matches
                          || (patch.ampEnv.release == expectedRelease (one.phrase(), l).seconds
                              && (bank != tarvelo::onenote::kPresetSoundBank
                                  || patch.filter1Cutoff == one.phrase().layerPatches[size_t (l)].filter1Cutoff));
            EXPECT_TRUE (matches) << bank << " voice " << v;
        }
        // Without a sounding voice the loop above would check nothing and still pass.
        EXPECT_GT (layerVoices, 0) << bank;

        // A new phrase can bring other layer sounds, so the releases must follow after a single
        // block.
        one.p.oneNote.rollPattern();
        one.process();
        expectLayerReleases (one, "a new phrase");
    }
}

// The tick of the phrase's first layer bend away from the centre, -1 without one.
int firstBendTick (const RenderedPhrase& phrase)
{
    for (int e = 0; e < phrase.eventCount; ++e)
    {
        const auto& v = phrase.events[size_t (e)];
        // 8192 is the centre of the wheel and bends nothing, and a muted layer would not be heard,
        // so both are passed over.
        if (v.controller == tarvelo::onenote::kPitchWheelController && v.value != 8192 && ! phrase.mute[size_t (v.layer)])
            return v.tick;
    }
    return -1;
}

TEST (TarveloAudioProcessorOneNote, QueuedLayerBendsMoveTheLayerVoices)
{
    // stored phrases carry pitch-wheel controllers
    juce::String text;
    int tick = -1;
    // A separate engine searches the stored phrases for one with a bend, so the test does not
    // depend on a fixed catalogue entry.
    tarvelo::onenote::Engine probe (3);
    for (int index = tarvelo::onenote::kSecondStoredIndex; tick < 0 && index < tarvelo::onenote::catalogueSize (tarvelo::onenote::kLatestCatalogueVersion); ++index)
    {
        text = tarvelo::test::performanceTextAt (index);
        if (probe.restorePerformance (text) && probe.takePublishedPhrase())
            tick = firstBendTick (probe.takenPhrase());
    }
    ASSERT_GE (tick, 0) << "no stored phrase bends its layers";

    OneNoteProcessor one (text);
    bool bent = false;
    // The block count grows with the bend's tick: for tick 1000 it is 25000 / 256 = 97, plus 1, so
    // blocks 0 to 98 run.
    for (int b = 0; b <= tick * 25 / kBlock + 1; ++b)
    {
        one.process (b == 0 ? std::initializer_list<juce::MidiMessage> { juce::MidiMessage::noteOn (1, 60, 0.8f) }
                            : std::initializer_list<juce::MidiMessage> {});
        const auto queue = one.p.oneNote.pitchWheelQueue();
        // Only the last entry of a channel counts, as later ones in the same block replace it; -1
        // marks a channel without an entry.
        std::array<int, 3> last { -1, -1, -1 };
        for (int e = 0; e < queue.count; ++e)
            last[size_t (queue.entries[e].channel - 1)] = queue.entries[e].value;
        for (int c = 0; c < 3; ++c)
        {
            if (last[size_t (c)] < 0)
                continue;
            const float centred = float (last[size_t (c)] - 8192);
            // The wheel has 8191 steps above the centre and 8192 below, so each half needs its own
            // divisor for 16383 to give exactly 2 and 0 exactly -2.
            const float expected = 2.0f * (centred >= 0.0f ? centred / 8191.0f : centred / 8192.0f);
            EXPECT_FLOAT_EQ (one.engine().engineMidi().controllers().layerBends[size_t (c)], expected);
            bent = bent || last[size_t (c)] != 8192;
        }
    }
    // If every queued value were the centre, the comparisons above would be of zeros only.
    EXPECT_TRUE (bent);
}

TEST (TarveloAudioProcessorOneNote, UndoOfAnEditKeepsThePhraseAtTheHeldKey)
{
    OneNoteProcessor one (tarvelo::test::enginePerformanceText (60));
    // Starts from an empty history, so the undo below can only take back the mood edit.
    one.p.clearEditHistory();
    one.process ({ juce::MidiMessage::noteOn (1, 67, 0.8f) }, 4);
    const int heldRoot = one.root();
    // The held key moves the live root but not the one in the snapshot. If the two were equal, the
    // test could not tell which of them the undo restored.
    ASSERT_NE (heldRoot, juce::JSON::parse (one.p.oneNote.getPerformanceSnapshotJson())["root"].operator int());

    one.p.beginOneNoteEdit();
    one.p.oneNote.setMood (3);
    one.p.endOneNoteEdit();
    one.process ({}, 4);
    ASSERT_TRUE (one.p.undo());
    // The blocks after the undo let the audio side take up the restored phrase while the key is
    // still down.
    one.process ({}, 4);
    EXPECT_EQ (one.root(), heldRoot) << "the key still held sets the root";

    // the restored phrase sounds (the key itself is swallowed)
    one.process ({}, 200);
    int layerVoices = 0;
    for (int v = 0; v < 8; ++v)
        layerVoices += one.engine().voiceLoop().isActive (v) ? 1 : 0;
    EXPECT_GT (layerVoices, 0);
}
} // namespace
