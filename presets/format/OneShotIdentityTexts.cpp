/*
 * Spells out a set as text for hashing: JSON objects for the main identity, a compact line for the
 * legacy one. The builder collects the lane items and digests the result, so changing a property
 * name, their order or a number format here gives existing sets new identities.
 */
#include "presets/format/OneShotIdentityTexts.h"

namespace tarvelo::state
{
namespace
{
constexpr int kDescriptionDecimalPlaces = 15;
} // namespace

juce::var describeOneShotPlayback (const dsp::oneshot::PlaybackSettings& playback)
{
    // The returned var takes over the reference-counted object; properties print in the order they
    // are set.
    auto* object = new juce::DynamicObject();
    object->setProperty ("start", playback.start);
    object->setProperty ("end", playback.end);
    object->setProperty ("loopStart", playback.loopStart);
    object->setProperty ("loopEnd", playback.loopEnd);
    object->setProperty ("loopFade", playback.loopFade);
    object->setProperty ("reverse", playback.reverse);
    object->setProperty ("loopMode", int (playback.loopMode));
    return juce::var (object);
}

juce::var describeOneShotLane (const OneShotSlot& slot)
{
    // A void var prints as null and so keeps the lane's position in the array.
    if (slot.sample == nullptr)
        return {};
    const auto& sample = *slot.sample;
    auto* object = new juce::DynamicObject();
    object->setProperty ("hash", slot.resource->sha256);
    object->setProperty ("frames", juce::int64 (sample.audio->frameCount()));
    object->setProperty ("channels", int (sample.audio->channelCount()));
    object->setProperty ("rate", sample.rate);
    object->setProperty ("root", int (sample.root));
    object->setProperty ("name", slot.name);
    object->setProperty ("factoryId", slot.factoryId);
    object->setProperty ("playback", describeOneShotPlayback (sample.playback));
    return juce::var (object);
}

juce::String oneShotDescriptionText (const juce::var& description)
{
    return juce::JSON::toString (description, true, kDescriptionDecimalPlaces);
}

juce::String plainOneShotLaneText (const OneShotSlot& slot)
{
    // Holds the lane's place: a sample in the middle lane alone gives "-;", its item, then "-;".
    if (slot.sample == nullptr)
        return "-;";
    return slot.resource->sha256 + ":" + plainOneShotRateText (slot.sample->rate) + ":"
           + juce::String (slot.sample->root) + ":" + slot.name + ";";
}

juce::String plainOneShotRateText (double rate)
{
    return juce::String (rate);
}
} // namespace tarvelo::state
