/*
 * Parses payload text of three format versions into a checked bundle. Size, version and key count
 * are tested first, then the audio table is read where the version has one, then the lanes whose
 * samples point into it, and the builder makes the final checks. One PayloadReading travels
 * through these steps with the table, the marks of used entries and the error; a step that fails
 * ends the reading. The wavetable reader takes the same path under a smaller text limit, then
 * builds the lanes again with their wavetables attached.
 */
#include "presets/format/OneShotTextLimits.h"
#include "presets/format/CustomWavetableAttach.h"
#include "presets/format/OneShotAudioEntry.h"
#include "presets/format/OneShotBundleBuilder.h"
#include "presets/format/OneShotPayload.h"
#include "presets/format/OneShotPreviewRecords.h"

#include "platform/BoundedJson.h"
#include "platform/JsonTopLevelKeys.h"

#include <algorithm>

namespace tarvelo::state
{
namespace
{
// 65 MiB of UTF-8 text; base64 takes four characters for three bytes of compressed audio.
constexpr std::size_t kMaxOneShotPayloadBytes = 68157440;
constexpr std::size_t kMaxWavetablePayloadBytes = 9437184;
// 48 MiB, the limit the builder also applies.
constexpr std::size_t kMaxSetBytes = 50331648;

// The payload as it is read: its version, the audio table and which entries samples use.
struct PayloadReading
{
    int version = 0;
    std::vector<SharedOneShotAudioResource> table;
    std::vector<bool> used;
    juce::String error;

    // Returns null so that a failing step can record its reason and leave in one statement.
    SharedOneShotBundle fail (const char* message)
    {
        error = message;
        return nullptr;
    }
};

int memberCount (const juce::var& v)
{
    auto* object = v.getDynamicObject();
    // The -1 matches no expected count, so one comparison refuses non-objects as well as missing
    // or extra members.
    return object == nullptr ? -1 : object->getProperties().size();
}


bool readTable (const juce::var& audio, PayloadReading& r)
{
    const auto* entries = audio.getArray();
    // Version 2 has one sample per lane and version 3 up to four, so 3 and 3 x 4 entries are the
    // most that samples can refer to.
    const int maxEntries = r.version == 2 ? 3 : 12;
    if (entries == nullptr || entries->isEmpty() || entries->size() > maxEntries)
    {
        r.error = "Invalid One-Shot audio table.";
        return false;
    }
    std::size_t total = 0;
    for (const auto& entry : *entries)
    {
        if (memberCount (entry) != 4)
        {
            r.error = "Invalid One-Shot audio entry.";
            return false;
        }
        auto resource = readOneShotAudioEntry (entry, r.error);
        if (resource == nullptr)
            return false;
        // Tested after each entry, so decoding stops at the first one that passes the limit. Equal
        // entries count each time here, while the builder counts a shared resource once.
        total += resource->decodedBytes();
        if (total > kMaxSetBytes)
        {
            r.error = "The One-Shot set exceeds 48 MiB decoded audio.";
            return false;
        }
        r.table.push_back (std::move (resource));
    }
    r.used.assign (r.table.size(), false);
    return true;
}

bool readPlayback (const juce::var& v, dsp::oneshot::PlaybackSettings& p)
{
    if (memberCount (v) != 7 || ! v["reverse"].isBool() || ! platform::isJsonInteger (v["loopMode"]))
        return false;
    double* fractions[] = { &p.start, &p.end, &p.loopStart, &p.loopEnd, &p.loopFade };
    const char* names[] = { "start", "end", "loopStart", "loopEnd", "loopFade" };
    for (std::size_t i = 0; i < std::size (names); ++i)
    {
        const auto& value = v[names[i]];
        if (! platform::isFiniteJsonNumber (value))
            return false;
        *fractions[i] = double (value);
    }
    p.reverse = bool (v["reverse"]);
    // Kept in 64 bits until the range is known, so that a large number cannot wrap into 0..2.
    const auto mode = juce::int64 (v["loopMode"]);
    if (mode < 0 || mode > 2)
        return false;
    p.loopMode = std::int32_t (mode);
    return p.isValid();
}

// The slot's resource and playback from the table reference (versions 2, 3) or its own audio.
bool readSampleSource (const juce::var& v, PayloadReading& r, OneShotSlot& slot, dsp::oneshot::PlaybackSettings& playback)
{
    // A version 1 sample carries its own audio members; its playback stays at the defaults and its
    // factory id empty.
    if (r.version == 1)
    {
        slot.resource = readOneShotAudioEntry (v, r.error);
        return slot.resource != nullptr;
    }
    const auto& index = v["audio"];
    if (! platform::isJsonInteger (index) || juce::int64 (index) < 0 || juce::int64 (index) >= juce::int64 (r.table.size())
        || ! v["factoryId"].isString() || ! isValidOneShotFactoryId (v["factoryId"].toString()) || ! readPlayback (v["playback"], playback))
    {
        r.error = "The One-Shot playback settings or audio reference are invalid.";
        return false;
    }
    slot.resource = r.table[std::size_t (juce::int64 (index))];
    slot.factoryId = v["factoryId"].toString();
    // The mark lets readPayload refuse a table with entries that no sample uses.
    r.used[std::size_t (juce::int64 (index))] = true;
    return true;
}

bool readSample (const juce::var& v, PayloadReading& r, OneShotSlot& slot)
{
    const auto& name = v["name"];
    // Version 1 has name, rate and root plus the four audio members; later versions have the same
    // three plus audio, factoryId and playback.
    if (memberCount (v) != (r.version == 1 ? 7 : 6) || ! name.isString() || ! isValidOneShotName (name.toString())
        || ! platform::isFiniteJsonNumber (v["rate"]) || ! platform::isJsonInteger (v["root"]))
    {
        r.error = "A One-Shot sample description is invalid.";
        return false;
    }
    dsp::oneshot::PlaybackSettings playback;
    if (! readSampleSource (v, r, slot, playback))
        return false;
    auto sample = std::make_shared<dsp::oneshot::Sample>();
    sample->audio = slot.resource->audio;
    sample->rate = double (v["rate"]);
    const auto root = juce::int64 (v["root"]);
    // Limited before narrowing: 4294967356 would wrap to 60, but becomes 128 and is left to
    // isValid to judge.
    sample->root = std::int32_t (juce::jlimit<juce::int64> (-1, 128, root));
    sample->playback = playback;
    if (! sample->isValid())
    {
        r.error = "One-Shot tuning, rate or playback settings are invalid.";
        return false;
    }
    slot.sample = std::move (sample);
    slot.name = name.toString();
    slot.preview = makeOneShotPreview (slot);
    return true;
}

bool readLane (const juce::var& v, PayloadReading& r, OneShotBundle::Lane& lane)
{
    // A null lane is an empty one, whatever the version.
    if (v.isVoid())
        return true;
    // Versions 1 and 2 store the sample object directly; wrapped in an array, it takes the same
    // loop as version 3.
    juce::Array<juce::var> single { v };
    const auto* samples = r.version == 3 ? v.getArray() : &single;
    if (samples == nullptr || samples->isEmpty() || samples->size() > 4)
    {
        r.error = "Use one to four round-robin samples per oscillator.";
        return false;
    }
    for (int i = 0; i < samples->size(); ++i)
    {
        OneShotSlot slot;
        if (! readSample (samples->getReference (i), r, slot))
            return false;
        if (i == 0)
            lane.head = std::move (slot);
        else
            lane.roundRobin.push_back (std::move (slot));
    }
    return true;
}

SharedOneShotBundle readPayload (const juce::String& text, PayloadReading& r)
{
    if (text.isEmpty())
        return emptyOneShotBundle();
    if (platform::utf8ByteCount (text) > kMaxOneShotPayloadBytes)
        return r.fail ("The One-Shot payload exceeds 65 MiB.");
    juce::var root;
    if (! platform::parseBoundedJson (text, root) || ! platform::isJsonObject (root) || ! platform::isJsonInteger (root["version"])
        || ! root["lanes"].isArray() || root["lanes"].size() != 3)
        return r.fail ("The One-Shot payload is invalid.");
    const auto version = juce::int64 (root["version"]);
    // Counted as written: the parsed object keeps only the last of repeated keys.
    if (version < 1 || version > 3 || platform::countTopLevelKeys (text) != (version == 1 ? 2 : 3))
        return r.fail ("This One-Shot format is not supported.");
    r.version = int (version);
    // The table must come before the lanes, which refer to it by index.
    if (r.version > 1 && ! readTable (root["audio"], r))
        return nullptr;
    OneShotLanes lanes;
    for (int i = 0; i < OneShotBundle::kLanes; ++i)
        if (! readLane (root["lanes"][i], r, lanes[std::size_t (i)]))
            return nullptr;
    // In version 1 the list of marks is empty, so nothing is found and the test passes.
    if (std::find (r.used.begin(), r.used.end(), false) != r.used.end())
        return r.fail ("The One-Shot payload contains unreferenced audio.");
    auto bundle = buildOneShotBundle (lanes);
    if (bundle == nullptr)
        return r.fail ("The One-Shot set exceeds its supported limits.");
    return bundle;
}
} // namespace

SharedOneShotBundle readOneShotPayload (const juce::String& text, juce::String& error)
{
    PayloadReading reading;
    auto bundle = readPayload (text, reading);
    // Empty on success, since a step that sets it also fails.
    error = reading.error;
    return bundle;
}

SharedOneShotBundle readCustomWavetablePayload (const juce::String& text, juce::String& error)
{
    error.clear();
    // Tested before the general reader, which would parse up to 65 MiB.
    if (platform::utf8ByteCount (text) > kMaxWavetablePayloadBytes)
    {
        error = "The custom wavetable payload exceeds 9 MiB.";
        return nullptr;
    }
    const auto read = readOneShotPayload (text, error);
    if (read == nullptr)
        return nullptr;
    // The bundle just read is const and shared, so its heads are copied into fresh lanes; they
    // bring their resources and previews along.
    OneShotLanes lanes;
    for (int i = 0; i < OneShotBundle::kLanes; ++i)
    {
        const auto& source = read->lanes[std::size_t (i)];
        // The builder allows no wavetable beside round-robin samples; testing here gives the
        // caller the reason.
        if (! source.roundRobin.empty())
        {
            error = "Round-robin sets are only supported in One-Shot mode.";
            return nullptr;
        }
        lanes[std::size_t (i)].head = source.head;
        if (! attachCustomWavetable (lanes[std::size_t (i)], error))
            return nullptr;
    }
    return buildOneShotBundle (lanes);
}
} // namespace tarvelo::state
