/*
 * Checks three lanes and assembles them into an immutable bundle with its identity digests. A
 * first pass completes the heads and describes them; a second adds the round-robin samples, each
 * through a recursive call as a set of its own, and extends the description. The audio limit is
 * tested when the slots have their resources, and then the description is hashed. The given lanes
 * stay unchanged: the work is done on copies of the slots, which share samples and resources.
 */
#include "presets/format/OneShotBundleBuilder.h"

#include "content/integrity/Sha256Digests.h"
#include "presets/format/OneShotTextLimits.h"
#include "presets/format/OneShotIdentityTexts.h"
#include "presets/format/OneShotPreviewRecords.h"
#include "presets/format/OneShotSlots.h"

#include <set>

namespace tarvelo::state
{
namespace
{
constexpr std::size_t kMaxDistinctAudioBytes = 48u * 1024u * 1024u;

bool hasValidTexts (const OneShotSlot& slot)
{
    return isValidOneShotName (slot.name) && isValidOneShotFactoryId (slot.factoryId);
}

bool isPlainSlot (const OneShotSlot& slot)
{
    // The plain text has no place for a factory id or playback settings, so a slot with either
    // must not get a legacy identity: two different sets would share one.
    return slot.factoryId.isEmpty() && slot.sample->playback == dsp::oneshot::PlaybackSettings {};
}

bool hasOwnResource (const OneShotSlot& slot)
{
    // Compares pointers, not sample values: a slot whose resource holds an equal but separate
    // audio object is made anew.
    return slot.resource != nullptr && slot.resource->audio == slot.sample->audio;
}

// A head slot checked and completed: its resource the sample's audio in portable form, a
// preview of one sample. False when the slot cannot be made valid.
bool completeSlot (OneShotSlot& slot)
{
    if (! slot.sample->isValid() || ! hasValidTexts (slot))
        return false;
    if (! hasOwnResource (slot))
    {
        auto made = makeOneShotSlot (slot.sample, slot.name);
        if (made.sample == nullptr)
            return false;
        made.factoryId = slot.factoryId;
        made.preview = makeOneShotPreview (made);
        slot = std::move (made);
    }
    else if (slot.preview == nullptr)
        slot.preview = makeOneShotPreview (slot);
    // A head taken from another bundle may carry the preview of a whole lane, with up to four
    // names. It is reset here, and setLanePreview counts afresh if this lane has further samples.
    if (slot.preview->sampleCount != 1)
    {
        auto single = modifiedOneShotPreview (*slot.preview);
        single->sampleCount = 1;
        single->sampleNames.clear();
        slot.preview = std::move (single);
    }
    return true;
}

bool hasValidShape (const OneShotLanes& lanes)
{
    for (const auto& lane : lanes)
        if (lane.roundRobin.size() > OneShotBundle::kMaxRoundRobin
            || (! lane.roundRobin.empty() && (lane.head.sample == nullptr || lane.wavetable != nullptr)))
            return false;
    return true;
}

bool holdsSamples (const OneShotLanes& lanes)
{
    for (const auto& lane : lanes)
        if (lane.head.sample != nullptr)
            return true;
    return false;
}

std::size_t distinctAudioBytes (const OneShotBundle& bundle)
{
    std::set<const OneShotAudioResource*> seen;
    std::size_t total = 0;
    const auto count = [&] (const OneShotSlot& slot)
    {
        // Counted per resource object: 10 MiB used in all three lanes adds 10 MiB, not 30.
        if (slot.resource != nullptr && seen.insert (slot.resource.get()).second)
            total += slot.resource->decodedBytes();
    };
    for (const auto& lane : bundle.lanes)
    {
        count (lane.head);
        for (const auto& slot : lane.roundRobin)
            count (slot);
    }
    return total;
}

void setLanePreview (OneShotBundle::Lane& lane)
{
    auto record = modifiedOneShotPreview (*lane.head.preview);
    record->sampleCount = int (1 + lane.roundRobin.size());
    // The head comes first, as in sampleSlot, so the name at index n - 1 belongs to sample n.
    record->sampleNames = { lane.head.name.toStdString() };
    for (const auto& slot : lane.roundRobin)
        record->sampleNames.push_back (slot.name.toStdString());
    lane.head.preview = std::move (record);
}

// The further samples of a lane, each checked as a one-sample set whose identity joins the
// description; false on the first that fails.
bool addRoundRobin (const OneShotBundle::Lane& given, OneShotBundle::Lane& lane, juce::var& description)
{
    for (const auto& further : given.roundRobin)
    {
        // Without this test an empty slot would come back as the empty bundle, not as null, and be
        // accepted.
        if (further.sample == nullptr)
            return false;
        OneShotLanes single;
        // The single lane has no further samples itself, so the recursion ends after one level.
        single[0].head = further;
        const auto set = buildOneShotBundle (single);
        if (set == nullptr)
            return false;
        lane.roundRobin.push_back (set->lanes[0].head);
        description.append (set->identity);
    }
    return true;
}
} // namespace

const SharedOneShotBundle& emptyOneShotBundle()
{
    // Never destroyed: jobs still running at exit may return it whatever the order of statics.
    static const auto* empty = new SharedOneShotBundle ([]
    {
        auto bundle = std::make_shared<OneShotBundle>();
        for (auto& lane : bundle->lanes)
            lane.head.preview = makeOneShotPreview (lane.head);
        return bundle;
    }());
    return *empty;
}

SharedOneShotBundle buildOneShotBundle (const OneShotLanes& lanes)
{
    if (! hasValidShape (lanes))
        return nullptr;
    if (! holdsSamples (lanes))
        return emptyOneShotBundle();

    auto bundle = std::make_shared<OneShotBundle>();
    juce::var description { juce::Array<juce::var>() };
    juce::String plainText;
    bool plain = true;
    for (std::size_t i = 0; i < lanes.size(); ++i)
    {
        auto& lane = bundle->lanes[i];
        lane.head = lanes[i].head;
        // Carried along, but part of neither identity text.
        lane.wavetable = lanes[i].wavetable;
        if (lane.head.sample == nullptr)
        {
            if (lane.head.preview == nullptr)
                lane.head.preview = makeOneShotPreview (lane.head);
        }
        else
        {
            // Must precede the description, which reads the digest from the slot's resource.
            if (! completeSlot (lane.head))
                return nullptr;
            plain = plain && isPlainSlot (lane.head);
        }
        description.append (describeOneShotLane (lane.head));
        plainText += plainOneShotLaneText (lane.head);
    }
    for (std::size_t i = 0; i < lanes.size(); ++i)
    {
        if (lanes[i].roundRobin.empty())
            continue;
        plain = false;
        if (! addRoundRobin (lanes[i], bundle->lanes[i], description))
            return nullptr;
        setLanePreview (bundle->lanes[i]);
        // The lane index closes its group: two further samples in lane 1 append two identities and
        // then 1 to the three heads. This ties the samples to their lane in the digest.
        description.append (int (i));
    }
    if (distinctAudioBytes (*bundle) > kMaxDistinctAudioBytes)
        return nullptr;
    bundle->identity = sha256HexOfText (oneShotDescriptionText (description));
    bundle->legacyIdentity = plain ? sha256HexOfText (plainText) : juce::String();
    return bundle;
}
} // namespace tarvelo::state
