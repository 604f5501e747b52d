/*
 * Converts between payload text and bundles. Both readers share one routine and differ only in
 * their size limit; null with a reason means refusal.
 */
#include "presets/OneShotPayload.h"

#include "presets/OneShotBundleBuilder.h"

namespace tarvelo::state
{
namespace
{
constexpr int kMaxOneShotPayloadBytes = 65 * 1024 * 1024;
constexpr int kMaxWavetablePayloadBytes = 9 * 1024 * 1024;
constexpr const char* kPayloadTooLarge = "The sample data is too large.";
constexpr const char* kPayloadUnsupported = "The sample data has an unsupported version.";

SharedOneShotBundle readPayload (const juce::String& text, int maxBytes, juce::String& error)
{
    // Returns without touching `error`, so a caller should judge success by the pointer.
    if (text.isEmpty())
        return emptyOneShotBundle();
    // The limit itself is still allowed: with 9 MiB, a text of 9,437,184 bytes is not reported as
    // too large, one more byte is.
    error = text.getNumBytesAsUTF8() > size_t (maxBytes) ? kPayloadTooLarge : kPayloadUnsupported;
    return nullptr;
}
} // namespace

SharedOneShotBundle readOneShotPayload (const juce::String& text, juce::String& error)
{
    return readPayload (text, kMaxOneShotPayloadBytes, error);
}

SharedOneShotBundle readCustomWavetablePayload (const juce::String& text, juce::String& error)
{
    return readPayload (text, kMaxWavetablePayloadBytes, error);
}

juce::String writeOneShotPayload (const SharedOneShotBundle& bundle)
{
    juce::ignoreUnused (bundle); // no bundle holds anything to store yet
    return {};
}
} // namespace tarvelo::state
