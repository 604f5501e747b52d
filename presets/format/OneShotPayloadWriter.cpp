/*
 * Turns a one-shot bundle into JSON text. The lanes are built first, because each sample object
 * adds its audio resource to a shared table and keeps only the index. The audio entries are then
 * written from the finished table, ahead of the lanes in the text, so a resource used by several
 * samples is written once.
 */
#include "presets/format/OneShotAudioEntry.h"
#include "presets/format/OneShotIdentityTexts.h"
#include "presets/format/OneShotPayload.h"

#include <algorithm>

namespace tarvelo::state
{
namespace
{
using Resources = std::vector<const OneShotAudioResource*>;

bool hasRoundRobin (const OneShotBundle& bundle)
{
    return std::any_of (bundle.lanes.begin(), bundle.lanes.end(), [] (const auto& lane) { return ! lane.roundRobin.empty(); });
}

// The index of the slot's resource in the table, appended when it is new.
int tableIndexOf (Resources& table, const OneShotAudioResource* resource)
{
    // Matches by pointer, not by content: resources X, X, Y get the indices 0, 0, 1. The table
    // holds raw pointers, which the bundle must keep alive during the call.
    const auto it = std::find (table.begin(), table.end(), resource);
    if (it != table.end())
        return int (it - table.begin());
    table.push_back (resource);
    return int (table.size()) - 1;
}

juce::var sampleObject (const OneShotSlot& slot, Resources& table)
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("name", slot.name);
    object->setProperty ("factoryId", slot.factoryId);
    object->setProperty ("rate", slot.sample->rate);
    object->setProperty ("root", int (slot.sample->root));
    object->setProperty ("audio", tableIndexOf (table, slot.resource.get()));
    object->setProperty ("playback", describeOneShotPlayback (slot.sample->playback));
    return object;
}

juce::var laneValue (const OneShotBundle::Lane& lane, bool asArray, Resources& table)
{
    // An empty lane gives a void var, written as null, so later lanes keep their positions.
    if (lane.head.sample == nullptr)
        return {};
    auto head = sampleObject (lane.head, table);
    if (! asArray)
        return head;
    juce::Array<juce::var> samples { head };
    for (const auto& slot : lane.roundRobin)
        samples.add (sampleObject (slot, table));
    return samples;
}
} // namespace

juce::String writeOneShotPayload (const SharedOneShotBundle& bundle)
{
    if (bundle == nullptr || bundle->identity.isEmpty())
        return {};
    // One lane with round-robin samples switches the whole payload to version 3, where a lane
    // holding only a head becomes an array of one. Version 2 holds bare objects.
    const bool roundRobin = hasRoundRobin (*bundle);
    Resources table;
    juce::Array<juce::var> lanes;
    for (const auto& lane : bundle->lanes)
        lanes.add (laneValue (lane, roundRobin, table));

    juce::MemoryOutputStream text;
    text << "{\"version\":" << (roundRobin ? "3" : "2") << ",\"audio\":[";
    for (std::size_t i = 0; i < table.size(); ++i)
        text << (i == 0 ? "" : ",") << oneShotAudioEntryText (*table[i]);
    text << "],\"lanes\":" << juce::JSON::toString (lanes, true, 15) << "}";
    return text.toString();
}
} // namespace tarvelo::state
