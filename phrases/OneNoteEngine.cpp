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

juce::String performanceText (int root)
{
    auto* object = new juce::DynamicObject();
    juce::var value (object);
    object->setProperty ("format", kCurrentFormat);
    object->setProperty ("root", root);
    return juce::JSON::toString (value, true, 15);
}

bool integerIn (const juce::var& v, int low, int high)
{
    return platform::isJsonInteger (v) && juce::int64 (v) >= low && juce::int64 (v) <= high;
}

// The stored root of a valid performance text.
std::optional<int> parsePerformance (const juce::String& text)
{
    juce::var value;
    if (text.getNumBytesAsUTF8() > size_t (kMaxPerformanceBytes) || ! platform::parseBoundedJson (text, value))
        return std::nullopt;
    const auto* object = value.getDynamicObject();
    if (object == nullptr || ! integerIn (object->getProperty ("format"), 1, kCurrentFormat)
        || ! integerIn (object->getProperty ("root"), 0, 127))
        return std::nullopt;
    return int (object->getProperty ("root"));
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
    return performanceText (liveRoot);
}

juce::String Engine::getPerformanceSnapshotJson() const
{
    std::lock_guard<std::mutex> lock (performanceMutex);
    return performanceText (storedRoot);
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
    const auto root = parsePerformance (text);
    if (! root)
        return false;
    std::lock_guard<std::mutex> lock (performanceMutex);
    storedRoot = liveRoot = *root;
    touched = true;
    return true;
}

void Engine::resetPerformance()
{
    std::lock_guard<std::mutex> lock (performanceMutex);
    storedRoot = liveRoot = kDefaultRoot;
}
} // namespace tarvelo::onenote
