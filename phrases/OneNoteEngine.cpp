/*
 * Holds the performance state behind one mutex and turns changes to it into freshly rendered
 * phrases. The usual path of a setter is to take the lock, leave early when nothing would change,
 * edit the state and mark it touched, rebuild the bag and advance the phrase where new material is
 * due, then call publishScene. That renders into a spare buffer and swaps one atomic word to
 * announce it. The live root, held key, last tempo and pitch wheel request are atomics beside the
 * state, apart from what the mutex guards.
 */
#include "phrases/OneNoteEngine.h"

#include "phrases/MidiFileExport.h"

#include "phrases/OneNoteEngineBuffers.h"

#include "phrases/PerformanceBag.h"
#include "phrases/PerformanceJson.h"
#include "phrases/PerformanceTexts.h"
#include "phrases/PhraseRendering.h"
#include "phrases/RandomStreams.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tarvelo::onenote
{
namespace
{
constexpr std::int32_t kDefaultRoot = 60;

bool isLayer (std::int32_t layer) noexcept { return layer >= 0 && layer < kPhraseLayerCount; }

// Moods 1 and 5 are only ever restored, never chosen.
bool isChoosableMood (std::int32_t mood) noexcept
{
    // The cast lets one comparison cover both ends: -1 becomes 4294967295 and fails like a mood
    // past the last.
    return static_cast<std::uint32_t> (mood) < static_cast<std::uint32_t> (kMoodCount) && mood != 1 && mood != 5;
}

// The sounding root as the text records it. A phrase lying high or low lets the fitted root
// leave 0..127 (a held key plus a tonic offset reaches -11..138); moved by octaves the text
// stays readable.
std::int32_t recordedRoot (std::int32_t root) noexcept
{
    while (root < 0)
        root += 12;
    while (root > 127)
        root -= 12;
    return root;
}

std::uint64_t processRandomSeed()
{
    return static_cast<std::uint64_t> (juce::Random::getSystemRandom().nextInt64());
}
} // namespace

Engine::Engine (std::uint64_t seed) : buffers (std::make_unique<Buffers>())
{
    state.seed = seed != 0 ? seed : processRandomSeed();
    const std::lock_guard<std::mutex> lock (mutex);
    rebuildBag (state);
    advancePhrase (state);
    publishScene();
}

Engine::~Engine() = default;

// Call with the mutex held, as it reads the whole state. A caller that changes the held key or
// live root has to store them first, because the last step derives the new live root from them.
void Engine::publishScene()
{
    const auto word = publishWord.load();
    const auto copying = copyingBuffer.load();
    int target = 0;
    // The word holds a running count times kPublishBufferCount, plus the index of the published
    // buffer. Skipping that buffer and the one being copied rules out at most two, so target ends
    // as 0, 1 or 2. If there were 3 buffers, word 7 would mean buffer 1; with buffer 0 being
    // copied, buffer 2 is filled and the word becomes 11.
    while (target == static_cast<int> (word % kPublishBufferCount) || target == copying)
        ++target;
    auto& phrase = buffers->published[static_cast<std::size_t> (target)];
    renderPerformance (state, phrase);
    // Must follow the rendering, so that the word names a finished phrase. The count rises with
    // each publish, so a buffer used again still gives a new word.
    publishWord.exchange ((word / kPublishBufferCount + 1) * kPublishBufferCount + static_cast<std::uint64_t> (target));

    const auto tonic = tonicOffset (state.resolvedKey);
    // From version 1 on the root starts from the held key, so an octave shift fitRoot made for one
    // phrase is not carried into the next. Version 0 keeps the octave of the live root: 64 with
    // tonic offset 2 gives 60 + 2 = 62 before fitting.
    const auto candidate = state.performanceVersion >= 1 ? heldKey.load (std::memory_order_relaxed) + tonic
                                                         : liveRoot.load (std::memory_order_relaxed) / 12 * 12 + tonic;
    liveRoot.store (fitRoot (phrase, candidate), std::memory_order_relaxed);
}

juce::String Engine::getPerformanceJson() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return writePerformanceJson (state, recordedRoot (liveRoot.load (std::memory_order_relaxed)));
}

juce::String Engine::getPerformanceSnapshotJson() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return writePerformanceJson (state, state.root);
}

bool Engine::hasPerformanceState() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return state.touched;
}

bool Engine::exportMidiFile (const juce::String& performanceText, const juce::File& destination, double bpm,
                             bool overwrite, std::int32_t layerMode)
{
    // The qualifier is needed: without it the name would find this member again and the call would
    // recurse without end.
    return onenote::exportMidiFile (performanceText, destination, bpm, overwrite, layerMode);
}

bool Engine::isValidPerformanceJson (const juce::String& text)
{
    auto scratch = std::make_unique<PerformanceState>();
    return readPerformanceJson (text, *scratch);
}

bool Engine::restorePerformance (const juce::String& text) { return restore (text, RootRule::sounding); }

bool Engine::restorePerformanceSnapshot (const juce::String& text) { return restore (text, RootRule::kept); }

bool Engine::restore (const juce::String& text, RootRule rule)
{
    // Read into a separate state before the lock, so an invalid text changes nothing and the
    // parsing keeps no other caller waiting.
    auto read = std::make_unique<PerformanceState>();
    if (! readPerformanceJson (text, *read))
        return false;
    const std::lock_guard<std::mutex> lock (mutex);
    state = *read;
    state.touched = true;
    if (rule == RootRule::sounding)
    {
        liveRoot.store (state.root, std::memory_order_relaxed);
        // Takes off the tonic that publishScene adds back from version 1 on: root 62 with tonic
        // offset 2 stores 60, and 60 + 2 is 62 again.
        heldKey.store (state.root - tonicOffset (state.resolvedKey), std::memory_order_relaxed);
    }
    publishScene();
    return true;
}

void Engine::resetPerformance()
{
    const std::lock_guard<std::mutex> lock (mutex);
    const auto seed = state.seed;
    state = PerformanceState {};
    state.seed = seed;
    rebuildBag (state);
    advancePhrase (state);
    liveRoot.store (kDefaultRoot, std::memory_order_relaxed);
    heldKey.store (kDefaultRoot, std::memory_order_relaxed);
    publishScene();
}

void Engine::setEnabled (bool enabled)
{
    const std::lock_guard<std::mutex> lock (mutex);
    if (state.enabled == enabled)
        return;
    state.enabled = enabled;
    state.touched = true;
    publishScene();
}

bool Engine::isEnabled() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return state.enabled;
}

void Engine::rollPattern()
{
    const std::lock_guard<std::mutex> lock (mutex);
    state.touched = true;
    state.performanceVersion = 1;
    if (! isChoosableMood (state.mood))
    {
        state.mood = 0;
        state.genre = -1;
        rebuildBag (state);
    }
    advancePhrase (state);
    publishScene();
}

std::int32_t Engine::getMood() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return state.mood;
}

void Engine::setMood (std::int32_t mood)
{
    const std::lock_guard<std::mutex> lock (mutex);
    applyMood (mood);
}

void Engine::applyMood (std::int32_t mood)
{
    // Choosing the current mood again does nothing from version 1 on; in version 0 it still counts
    // as a change and moves the performance to version 1.
    if (! isChoosableMood (mood) || (mood == state.mood && state.performanceVersion != 0))
        return;
    state.touched = true;
    state.performanceVersion = 1;
    state.mood = mood;
    state.genre = -1;
    rebuildBag (state);
    advancePhrase (state);
    publishScene();
}

void Engine::stepMood (std::int32_t direction)
{
    if (direction == 0)
        return;
    // getMood takes the mutex itself, and a std::mutex must not be locked twice by one thread, so
    // this runs before the lock below. Only the sign of direction counts: a step back from mood 2
    // passes over 1 and lands on 0.
    auto mood = getMood();
    do
        mood = direction > 0 ? (mood + 1) % kMoodCount : (mood + kMoodCount - 1) % kMoodCount;
    while (! isChoosableMood (mood));
    const std::lock_guard<std::mutex> lock (mutex);
    applyMood (mood);
}

std::int32_t Engine::getKey() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return state.key;
}

void Engine::setKey (std::int32_t key)
{
    const std::lock_guard<std::mutex> lock (mutex);
    if (static_cast<std::uint32_t> (key) > static_cast<std::uint32_t> (kKeyCount) || key == state.key)
        return;
    state.touched = true;
    state.key = key;
    // Key 0 is resolved through the seed. The phrase is not advanced, so the current one is
    // rendered again in the new key.
    state.resolvedKey = key != 0 ? key : randomKey (state.seed);
    publishScene();
}

juce::String Engine::getKeyDisplayText() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    auto shown = state.resolvedKey;
    // Names the root that sounds: live root 62 has pitch class 2, which gives key 5 when major and
    // 6 when minor. Adding 12 keeps a negative root in range, so -5 becomes 7.
    if (state.performanceVersion >= 1)
        shown = 2 * (((liveRoot.load (std::memory_order_relaxed) % 12) + 12) % 12) + (isMajorKey (state.resolvedKey) ? 1 : 2);
    if (state.key == 0)
        return juce::String (texts::kRandomKey) + " (" + keyName (shown) + ")";
    return keyName (state.performanceVersion == 0 ? state.key : shown);
}

bool Engine::isLayerMuted (std::int32_t layer) const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return isLayer (layer) && state.mute[static_cast<std::size_t> (layer)];
}

void Engine::setLayerMuted (std::int32_t layer, bool muted)
{
    const std::lock_guard<std::mutex> lock (mutex);
    if (! isLayer (layer) || state.mute[static_cast<std::size_t> (layer)] == muted)
        return;
    state.mute[static_cast<std::size_t> (layer)] = muted;
    state.touched = true;
    publishScene();
}

bool Engine::isLayerSoundLocked (std::int32_t layer) const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return isLayer (layer) && state.locks[static_cast<std::size_t> (layer)];
}

void Engine::setLayerSoundLocked (std::int32_t layer, bool locked)
{
    const std::lock_guard<std::mutex> lock (mutex);
    if (! isLayer (layer))
        return;
    // Nothing is published here, unlike in setLayerMuted: the lock is only recorded and the phrase
    // already published stays.
    state.locks[static_cast<std::size_t> (layer)] = locked;
    state.touched = true;
}

std::int32_t Engine::getLayerSound (std::int32_t layer) const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return isLayer (layer) ? state.sounds[static_cast<std::size_t> (layer)] : -1;
}

bool Engine::isSoundBankCurrent() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return state.soundBankVersion == kLoadedSoundBank;
}

void Engine::adoptCurrentSoundBank()
{
    // Stands ahead of the early return, so the request is raised even when the bank is already
    // current.
    pitchWheelResetRequested.store (true);
    const std::lock_guard<std::mutex> lock (mutex);
    if (state.soundBankVersion == kLoadedSoundBank)
        return;
    state.soundBankVersion = kLoadedSoundBank;
    state.soundPresetIndex = { -1, -1, -1 };
    state.touched = true;
    publishScene();
}

// Reads and clears in one step; several requests made before a call are answered once.
bool Engine::takePitchWheelResetRequest() noexcept { return pitchWheelResetRequested.exchange (false); }

double Engine::getLastTempo() const noexcept { return lastTempo.load (std::memory_order_relaxed); }

juce::String Engine::moodName (std::int32_t mood)
{
    return texts::kMoodNames[static_cast<std::size_t> (std::clamp (mood, 0, kMoodCount - 1))];
}

juce::String Engine::layerName (std::int32_t layer)
{
    return texts::kLayerNames[static_cast<std::size_t> (std::clamp (layer, 0, kPhraseLayerCount - 1))];
}

juce::String Engine::keyName (std::int32_t key)
{
    if (key < 1 || key > kKeyCount)
        return texts::kRandomKey;
    return juce::String (texts::kTonicNames[static_cast<std::size_t> (tonicOffset (key))])
           + (isMajorKey (key) ? texts::kMajorSuffix : texts::kMinorSuffix);
}
} // namespace tarvelo::onenote
