#include "phrases/PhraseMidiFile.h"

#include "phrases/OneNoteEngine.h"
#include "phrases/PerformanceTexts.h"
#include "phrases/PhraseCatalogueLookup.h"
#include "phrases/PhraseTempo.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace tarvelo::onenote
{
namespace
{
constexpr double kMicrosecondsPerMinute = 60000000.0;
constexpr int kTicksPerQuarterNote = 960; // one phrase tick is one file tick
constexpr int kTrackNameMetaType = 3;

// Sharps (positive) or flats of the major key on each tonic pitch class, C to B.
constexpr std::array<int, 12> kMajorKeyAccidentals { 0, -5, 2, -3, 4, -1, 6, 1, -4, 3, -2, 5 };
constexpr int kRelativeMajorOffset = 3; // a minor key shares the signature of the major a minor third up

int pitchClass (std::int32_t note) noexcept { return ((note % 12) + 12) % 12; }

int keySignatureTonic (const RenderedPhrase& phrase, std::int32_t root) noexcept
{
    return phrase.rootFollowsKey ? pitchClass (root) : tonicOffset (phrase.resolvedKey);
}

// Sharps (positive) or flats of the key signature.
int keySignatureAccidentals (const RenderedPhrase& phrase, std::int32_t root) noexcept
{
    const auto tonic = keySignatureTonic (phrase, root);
    const auto majorTonic = isMajorKey (phrase.resolvedKey) ? tonic : (tonic + kRelativeMajorOffset) % 12;
    return kMajorKeyAccidentals[static_cast<std::size_t> (majorTonic)];
}

juce::MidiMessageSequence conductorSequence (const RenderedPhrase& phrase, std::int32_t root, double bpm)
{
    juce::MidiMessageSequence conductor;
    conductor.addEvent (juce::MidiMessage::tempoMetaEvent (static_cast<int> (kMicrosecondsPerMinute / phraseTempo (bpm))));
    conductor.addEvent (juce::MidiMessage::timeSignatureMetaEvent (4, 4));
    conductor.addEvent (juce::MidiMessage::keySignatureMetaEvent (keySignatureAccidentals (phrase, root),
                                                                  ! isMajorKey (phrase.resolvedKey)));
    return conductor;
}

juce::MidiMessage trackName (const juce::String& name)
{
    return juce::MidiMessage::textMetaEvent (kTrackNameMetaType, name);
}

juce::String singleTrackName (std::int32_t layerMode)
{
    if (layerMode == kMergedLayersMode)
        return texts::kAllLayersTrackName;
    return texts::kSingleLayerTrackPrefix + Engine::layerName (layerMode - kFirstSingleLayerMode);
}

juce::String layerTrackName (const RenderedPhrase& phrase, int layer)
{
    return Engine::moodName (getCatalogueEntry (phrase.phraseIndex).mood) + " " + Engine::layerName (layer);
}

// The layer's notes, then its controller and pitch-wheel events, on the channel (1..16). A
// muted layer adds nothing.
void addLayerEvents (const RenderedPhrase& phrase, int layer, std::int32_t root, int channel,
                     juce::MidiMessageSequence& sequence)
{
    if (phrase.mute[static_cast<std::size_t> (layer)])
        return;
    for (int k = 0; k < phrase.noteCount; ++k)
    {
        const auto& note = phrase.notes[static_cast<std::size_t> (k)];
        if (note.layer != layer)
            continue;
        const auto number = root + note.pitch;
        sequence.addEvent (juce::MidiMessage::noteOn (channel, number, static_cast<juce::uint8> (note.velocity)), note.start);
        sequence.addEvent (juce::MidiMessage::noteOff (channel, number, static_cast<juce::uint8> (0)), note.start + note.length);
    }
    for (int k = 0; k < phrase.eventCount; ++k)
    {
        const auto& event = phrase.events[static_cast<std::size_t> (k)];
        if (event.layer != layer || event.controller < 0)
            continue;
        sequence.addEvent (event.controller == kPitchWheelController
                               ? juce::MidiMessage::pitchWheel (channel, event.value)
                               : juce::MidiMessage::controllerEvent (channel, event.controller, event.value),
                           event.tick);
    }
}

// At each tick the note-offs first, the other events in their order: a note ending where
// another of its pitch starts on the same channel (two layers merged onto channel 1, or notes
// out of start order) never cuts the new one at once, as in playback.
juce::MidiMessageSequence offsBeforeOns (const juce::MidiMessageSequence& sequence)
{
    juce::MidiMessageSequence ordered;
    const auto count = sequence.getNumEvents();
    for (int first = 0; first < count;)
    {
        auto end = first;
        while (end < count && sequence.getEventTime (end) == sequence.getEventTime (first))
            ++end;
        for (const bool offs : { true, false })
            for (int k = first; k < end; ++k)
                if (sequence.getEventPointer (k)->message.isNoteOff() == offs)
                    ordered.addEvent (sequence.getEventPointer (k)->message);
        first = end;
    }
    return ordered;
}

// Added last: at lengthTicks it follows every event of that tick (JUCE inserts an event after
// those with an equal time stamp).
void addEndOfTrack (const RenderedPhrase& phrase, juce::MidiMessageSequence& sequence)
{
    sequence.addEvent (juce::MidiMessage::endOfTrack(), phrase.lengthTicks);
}

juce::MemoryBlock fileBytes (const juce::MidiFile& file, int format)
{
    juce::MemoryOutputStream out;
    file.writeTo (out, format);
    return out.getMemoryBlock();
}
} // namespace

juce::MemoryBlock phraseMidiFileBytes (const RenderedPhrase& phrase, std::int32_t root, double bpm, std::int32_t layerMode)
{
    jassert (isLayerMode (layerMode));
    juce::MidiFile file;
    file.setTicksPerQuarterNote (kTicksPerQuarterNote);
    auto conductor = conductorSequence (phrase, root, bpm);

    if (layerMode == kLayerTracksMode)
    {
        file.addTrack (conductor);
        for (int layer = 0; layer < kPhraseLayerCount; ++layer)
        {
            juce::MidiMessageSequence track;
            track.addEvent (trackName (layerTrackName (phrase, layer)));
            addLayerEvents (phrase, layer, root, layer + 1, track);
            track = offsBeforeOns (track);
            addEndOfTrack (phrase, track);
            file.addTrack (track);
        }
        return fileBytes (file, 1);
    }

    conductor.addEvent (trackName (singleTrackName (layerMode)));
    const auto firstLayer = layerMode == kMergedLayersMode ? 0 : layerMode - kFirstSingleLayerMode;
    const auto lastLayer = layerMode == kMergedLayersMode ? kPhraseLayerCount - 1 : firstLayer;
    for (int layer = firstLayer; layer <= lastLayer; ++layer)
        addLayerEvents (phrase, layer, root, layerMode == kMergedLayersMode ? 1 : layer + 1, conductor);
    conductor = offsBeforeOns (conductor);
    addEndOfTrack (phrase, conductor);
    file.addTrack (conductor);
    return fileBytes (file, 0);
}
} // namespace tarvelo::onenote
