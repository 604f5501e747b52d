#include "phrases/OneNoteEngine.h"

#include "platform/BoundedJson.h"

#include <cmath>
#include <optional>

namespace tarvelo::onenote
{
namespace
{
constexpr int kMaxPerformanceBytes = 16384;
constexpr int kCurrentFormat = 6;

struct Performance
{
    int root = 60;
    int soundBank = Engine::kCurrentSoundBank;
};

juce::String performanceText (int root, int soundBank)
{
    auto* object = new juce::DynamicObject();
    juce::var value (object);
    object->setProperty ("format", kCurrentFormat);
    object->setProperty ("root", root);
    object->setProperty ("soundBank", soundBank);
    return juce::JSON::toString (value, true, 15);
}

bool integerIn (const juce::var& v, int low, int high)
{
    return platform::isJsonInteger (v) && juce::int64 (v) >= low && juce::int64 (v) <= high;
}

// The stored root and sound bank (the current one when absent) of a valid performance text.
std::optional<Performance> parsePerformance (const juce::String& text)
{
    juce::var value;
    if (text.getNumBytesAsUTF8() > size_t (kMaxPerformanceBytes) || ! platform::parseBoundedJson (text, value))
        return std::nullopt;
    const auto* object = value.getDynamicObject();
    if (object == nullptr || ! integerIn (object->getProperty ("format"), 1, kCurrentFormat)
        || ! integerIn (object->getProperty ("root"), 0, 127))
        return std::nullopt;
    const auto soundBank = object->getProperty ("soundBank");
    if (! soundBank.isVoid() && ! integerIn (soundBank, Engine::kLegacySoundBank, Engine::kCurrentSoundBank))
        return std::nullopt;
    return Performance { int (object->getProperty ("root")), soundBank.isVoid() ? Engine::kCurrentSoundBank : int (soundBank) };
}
} // namespace

Engine::Engine (std::uint64_t seed)
    : engineSeed (seed != 0 ? seed : std::uint64_t (juce::Random::getSystemRandom().nextInt64()))
{
}

void Engine::prepare (double sampleRate)
{
    rate = std::isfinite (sampleRate) && sampleRate >= 8000.0 ? sampleRate : 48000.0;
    reset();
}

void Engine::reset() noexcept {}

void Engine::processBlock (juce::MidiBuffer&, int, double) noexcept {}

juce::String Engine::getPerformanceJson() const
{
    std::lock_guard<std::mutex> lock (performanceMutex);
    return performanceText (liveRoot, soundBankVersion);
}

juce::String Engine::getPerformanceSnapshotJson() const
{
    std::lock_guard<std::mutex> lock (performanceMutex);
    return performanceText (storedRoot, soundBankVersion);
}

bool Engine::hasPerformanceState() const
{
    std::lock_guard<std::mutex> lock (performanceMutex);
    return touched;
}

bool Engine::isValidPerformanceJson (const juce::String& text)
{
    return parsePerformance (text).has_value();
}

bool Engine::restorePerformance (const juce::String& text)
{
    const auto performance = parsePerformance (text);
    if (! performance)
        return false;
    std::lock_guard<std::mutex> lock (performanceMutex);
    storedRoot = liveRoot = performance->root;
    soundBankVersion = performance->soundBank;
    touched = true;
    return true;
}

void Engine::resetPerformance()
{
    std::lock_guard<std::mutex> lock (performanceMutex);
    storedRoot = liveRoot = kDefaultRoot;
    soundBankVersion = kCurrentSoundBank;
}

bool Engine::isSoundBankCurrent() const
{
    std::lock_guard<std::mutex> lock (performanceMutex);
    return soundBankVersion == kCurrentSoundBank;
}

void Engine::adoptCurrentSoundBank()
{
    std::lock_guard<std::mutex> lock (performanceMutex);
    if (soundBankVersion == kCurrentSoundBank)
        return;
    soundBankVersion = kCurrentSoundBank;
    touched = true;
}
} // namespace tarvelo::onenote
