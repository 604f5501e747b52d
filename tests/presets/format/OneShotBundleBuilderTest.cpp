/*
 * Builds bundles from lanes of one-shot slots and checks what is refused, what is shared and how
 * the identity is formed. The builder checks the slots, completes them with resources and
 * previews, and derives an identity from a text that describes the lanes. A plain set, with heads
 * only and no extras, also gets a legacy identity from an older, shorter text. Both texts must
 * come out the same under any number locale, since a single changed character gives another
 * digest.
 */
#include "presets/format/OneShotBundleBuilder.h"

#include "content/integrity/Sha256Digests.h"
#include "presets/format/OneShotIdentityTexts.h"
#include "presets/OneShotState.h"
#include "support/OneShotContentSupport.h"
#include "support/ScopedNumericLocale.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvelo::state
{
namespace
{
using dsp::oneshot::AudioData;
using dsp::oneshot::PlaybackSettings;

// Puts everything in the first lane and leaves the others empty, so a refusal can only come from
// what the test put there.
OneShotLanes oneLane (OneShotSlot head, std::vector<OneShotSlot> roundRobin = {})
{
    OneShotLanes lanes;
    lanes[0].head = std::move (head);
    lanes[0].roundRobin = std::move (roundRobin);
    return lanes;
}

// The same seed gives the same audio, which lets a test build an equal slot again later without
// keeping the first.
OneShotSlot slotOf (std::int64_t seed, const juce::String& name, std::size_t frames = 1000)
{
    return test::makeNamedSlot (test::makeOneShotSample (test::makeOneShotAudio (frames, false, seed)), name);
}

// A resource made directly, without compression, for the size rule.
OneShotSlot uncompressedSlot (std::size_t frames, bool stereo, const juce::String& tag)
{
    auto resource = std::make_shared<OneShotAudioResource>();
    auto audio = std::make_shared<AudioData>();
    audio->left.assign (frames, 0.0f);
    if (stereo)
        audio->right.assign (frames, 0.0f);
    resource->audio = audio;
    // The audio is all zeros, so the digest is taken from the tag instead. Slots with different
    // tags then count as different audio, and slots that share a resource count as one.
    resource->sha256 = sha256HexOfText (tag);
    OneShotSlot slot;
    slot.sample = test::makeOneShotSample (audio);
    slot.resource = resource;
    slot.name = tag;
    return slot;
}

// The fixed set whose identity is pinned: stereo audio in lane 1, a round-robin pair in lane 2.
OneShotLanes goldenLanes()
{
    // These values feed the pinned identity below; changing any of them means pinning a new one.
    auto audio = std::make_shared<AudioData>();
    audio->left = { 0.25f, -0.5f, 0.75f, 1.0f };
    audio->right = { -0.125f, 0.5f, 0.0f, -1.0f };
    auto mono = std::make_shared<AudioData>();
    mono->left = { 0.1f, 0.2f, 0.3f };
    auto other = std::make_shared<AudioData>();
    other->left = { -0.1f, -0.2f };
    OneShotLanes lanes;
    // The playback values are start, end, loop start, loop end, loop fade, reverse and loop mode,
    // in that order. None of the fractions repeat, so two swapped members would show in the text.
    lanes[1].head = test::makeNamedSlot (test::makeOneShotSample (audio, 48000.0, 62, { 0.1, 0.9, 0.2, 0.8, 0.5, true, 1 }),
                                         "Golden", "pack@item");
    // The half in the rate makes the description print a true decimal, which is where a comma
    // locale would show.
    lanes[2].head = test::makeNamedSlot (test::makeOneShotSample (mono, 22050.5, 48), "Snare");
    lanes[2].roundRobin = { test::makeNamedSlot (test::makeOneShotSample (other, 44100.0, 50), "Snare 2") };
    return lanes;
}

// Stereo audio whose interleaved bytes are those of the mono audio.
std::shared_ptr<const AudioData> asStereo (const AudioData& mono)
{
    auto stereo = std::make_shared<AudioData>();
    // Two mono samples become one stereo frame, so 1200 mono frames give 600 stereo ones. An odd
    // last sample would be dropped and the bytes would then no longer match.
    for (std::size_t f = 0; f + 1 < mono.left.size(); f += 2)
    {
        stereo->left.push_back (mono.left[f]);
        stereo->right.push_back (mono.left[f + 1]);
    }
    return stereo;
}

// A mismatch means that the way identities are formed has changed, and that identities worked out
// earlier no longer match new ones.
constexpr const char* kGoldenIdentity = "fc85a9c3fd8499f672821927091647ecd5277c578d9e86bcac991188e1382441";
// Pinned to the character: the order of the members, the spaces, and whole rates written with ".0"
// all go into the digest.
constexpr const char* kGoldenLaneText =
    R"({"hash": "f773b70dc9f11e5137d6b23b91caae49de08ce8b19d61cb64601fff913eef44b", "frames": 4, "channels": 2, )"
    R"("rate": 48000.0, "root": 62, "name": "Golden", "factoryId": "pack@item", "playback": {"start": 0.1, "end": 0.9, )"
    R"("loopStart": 0.2, "loopEnd": 0.8, "loopFade": 0.5, "reverse": true, "loopMode": 1}})";
} // namespace

TEST (OneShotBundleBuilderTest, EverythingEmptyIsTheOneEmptyBundle)
{
    const auto& empty = emptyOneShotBundle();
    ASSERT_NE (empty, nullptr);
    EXPECT_TRUE (empty->identity.isEmpty());
    EXPECT_TRUE (empty->legacyIdentity.isEmpty());
    for (const auto& lane : empty->lanes)
    {
        EXPECT_EQ (lane.head.sample, nullptr);
        EXPECT_TRUE (lane.roundRobin.empty());
        // An empty lane still has a preview, one that says it has no sample, so code reading
        // previews needs no null check for it.
        ASSERT_NE (lane.head.preview, nullptr);
        EXPECT_FALSE (lane.head.preview->hasSample);
    }
    // These checks compare pointers: building from nothing, reading an empty payload and a new
    // state of either kind all give the one shared object.
    EXPECT_EQ (buildOneShotBundle ({}), empty);
    EXPECT_EQ (buildOneShotBundle ({}), empty);

    juce::String error;
    EXPECT_EQ (readOneShotPayload ({}, error), empty);
    EXPECT_EQ (OneShotState (OneShotState::Kind::oneShots).getBundle(), empty);
    EXPECT_EQ (OneShotState (OneShotState::Kind::wavetables).getBundle(), empty);
}

TEST (OneShotBundleBuilderTest, RefusesRoundRobinBehindAnEmptyHeadOrMoreThanThree)
{
    // The further slot is valid on its own; it is refused only because the lane has no head for it
    // to follow.
    auto behindEmpty = oneLane ({}, { slotOf (10, "RR") });
    EXPECT_EQ (buildOneShotBundle (behindEmpty), nullptr);

    std::vector<OneShotSlot> four;
    for (int i = 0; i < 4; ++i)
        four.push_back (slotOf (20 + i, "RR " + juce::String (i)));
    EXPECT_EQ (buildOneShotBundle (oneLane (slotOf (11, "Head"), four)), nullptr);
    // Dropping one of the four brings the lane to the limit of three, so the count alone was the
    // cause of the refusal.
    four.pop_back();
    EXPECT_NE (buildOneShotBundle (oneLane (slotOf (11, "Head"), four)), nullptr);

    // An empty head just means an empty lane, but an empty slot among the round-robin entries is
    // an error.
    EXPECT_EQ (buildOneShotBundle (oneLane (slotOf (11, "Head"), { OneShotSlot {} })), nullptr);
}

TEST (OneShotBundleBuilderTest, RefusesInvalidSlots)
{
    const auto good = slotOf (30, "Good");
    // Changes only the two texts of a copy of a valid slot. Names run from 1 to 160 characters and
    // factory ids up to 256, and neither may hold a line break.
    const auto withName = [&] (const juce::String& name, const juce::String& factoryId = {})
    {
        auto slot = good;
        slot.name = name;
        slot.factoryId = factoryId;
        return buildOneShotBundle (oneLane (slot));
    };
    EXPECT_NE (withName ("Good"), nullptr);
    EXPECT_NE (withName (juce::String::repeatedString ("n", 160), juce::String::repeatedString ("f", 256)), nullptr);
    EXPECT_EQ (withName (""), nullptr);
    EXPECT_EQ (withName (juce::String::repeatedString ("n", 161)), nullptr);
    EXPECT_EQ (withName ("Two\nlines"), nullptr);
    EXPECT_EQ (withName ("Carriage\rreturn"), nullptr);
    EXPECT_EQ (withName ("Good", juce::String::repeatedString ("f", 257)), nullptr);
    EXPECT_EQ (withName ("Good", "pack@\nitem"), nullptr);

    auto badRate = good;
    badRate.sample = test::makeOneShotSample (good.sample->audio, 400000.0);
    EXPECT_EQ (buildOneShotBundle (oneLane (badRate)), nullptr);
    auto badPlayback = good;
    // The start at 0.5 lies behind the end at 0.4, which leaves nothing to play.
    badPlayback.sample = test::makeOneShotSample (good.sample->audio, 44100.0, 60, { 0.5, 0.4, 0.0, 1.0, 0.0, false, 0 });
    EXPECT_EQ (buildOneShotBundle (oneLane (badPlayback)), nullptr);
    // A sample without a resource is completed; one whose audio is not finite cannot be.
    auto loud = test::makeOneShotAudio (100, false, 31);
    // Above the limit of 64, so no resource can be made for this audio and the whole bundle fails
    // with it.
    loud->left[3] = 65.0f;
    OneShotSlot unchecked;
    unchecked.sample = test::makeOneShotSample (loud);
    unchecked.name = "Loud";
    EXPECT_EQ (buildOneShotBundle (oneLane (unchecked)), nullptr);
    // The resource is still missing, but the audio now equals that of a living one. The builder
    // therefore gets good's own resource from the cache, not a second one.
    unchecked.sample = good.sample;
    const auto completed = buildOneShotBundle (oneLane (unchecked));
    ASSERT_NE (completed, nullptr);
    EXPECT_EQ (completed->lanes[0].head.resource, good.resource);
    EXPECT_NE (completed->lanes[0].head.preview, nullptr);
}

TEST (OneShotBundleBuilderTest, KickAloneIsAPlainSet)
{
    const auto kick = slotOf (40, "Kick");
    const auto bundle = buildOneShotBundle (oneLane (kick));
    ASSERT_NE (bundle, nullptr);
    // The plain text lists digest, rate, root and name for a lane and ends it with a semicolon; an
    // empty lane is a dash. With three lanes, a set with only a first head ends in "-;-;".
    const auto plainText = kick.resource->sha256 + ":44100:60:Kick;-;-;";
    EXPECT_EQ (plainOneShotLaneText (bundle->lanes[0].head) + "-;-;", plainText);
    EXPECT_EQ (bundle->legacyIdentity, sha256HexOfText (plainText));
    EXPECT_TRUE (isSha256Digest (bundle->identity));
    EXPECT_NE (bundle->identity, bundle->legacyIdentity);

    auto withFactoryId = kick;
    withFactoryId.factoryId = "pack@kick";
    auto withPlayback = kick;
    withPlayback.sample = test::makeOneShotSample (kick.sample->audio, 44100.0, 60, { 0.0, 1.0, 0.0, 1.0, 0.0, true, 0 });
    // The plain text has no place for a factory id, playback settings or round-robin entries. Such
    // sets get no legacy identity, as it would be the same as that of the set without them.
    for (const auto& lanes : { oneLane (withFactoryId), oneLane (withPlayback), oneLane (kick, { slotOf (41, "Kick 2") }) })
    {
        const auto other = buildOneShotBundle (lanes);
        ASSERT_NE (other, nullptr);
        EXPECT_TRUE (other->legacyIdentity.isEmpty());
        EXPECT_NE (other->identity, bundle->identity);
    }
}

TEST (OneShotBundleBuilderTest, EveryDescriptionMemberChangesTheIdentity)
{
    const auto base = test::makeNamedSlot (
        test::makeOneShotSample (test::makeOneShotAudio (1200, false, 50), 44100.0, 60, { 0.1, 0.9, 0.2, 0.8, 0.5, false, 1 }),
        "Base");
    // Copies the sample before changing it, because the base slot shares its own with other
    // copies. The resource is cleared so that the builder makes one for the new audio and doesn't
    // keep the old digest.
    const auto variant = [&] (auto change)
    {
        auto sample = std::make_shared<dsp::oneshot::Sample> (*base.sample);
        auto slot = base;
        change (*sample, slot);
        slot.sample = sample;
        slot.resource = nullptr;
        return slot;
    };
    using S = dsp::oneshot::Sample;
    std::vector<OneShotSlot> slots {
        base,
        variant ([] (S& s, OneShotSlot&) { s.audio = test::makeOneShotAudio (1200, false, 51); }),   // hash
        variant ([&] (S& s, OneShotSlot&) { s.audio = asStereo (*base.sample->audio); }), // same bytes and hash
        variant ([] (S& s, OneShotSlot&) { s.rate = 48000.0; }),
        variant ([] (S& s, OneShotSlot&) { s.root = 61; }),
        variant ([] (S&, OneShotSlot& slot) { slot.name = "Other"; }),
        variant ([] (S&, OneShotSlot& slot) { slot.factoryId = "pack@base"; }),
        variant ([] (S& s, OneShotSlot&) { s.playback.start = 0.15; }),
        variant ([] (S& s, OneShotSlot&) { s.playback.end = 0.85; }),
        variant ([] (S& s, OneShotSlot&) { s.playback.loopStart = 0.25; }),
        variant ([] (S& s, OneShotSlot&) { s.playback.loopEnd = 0.75; }),
        variant ([] (S& s, OneShotSlot&) { s.playback.loopFade = 0.25; }),
        variant ([] (S& s, OneShotSlot&) { s.playback.reverse = true; }),
        variant ([] (S& s, OneShotSlot&) { s.playback.loopMode = 2; }),
    };
    // The stereo variant has the same digest as the base, so only its 600 frames and two channels,
    // against 1200 and one, can tell the two identities apart.
    ASSERT_EQ (makeOneShotAudioResource (slots[2].sample->audio)->sha256, base.resource->sha256);
    // A set drops repeats, so it reaches the number of slots only if each change gave an identity
    // of its own.
    std::set<juce::String> identities;
    for (const auto& slot : slots)
    {
        const auto bundle = buildOneShotBundle (oneLane (slot));
        ASSERT_NE (bundle, nullptr);
        identities.insert (bundle->identity);
    }
    EXPECT_EQ (identities.size(), slots.size());

    // The same sample in another lane is another set.
    OneShotLanes moved;
    moved[1].head = base;
    EXPECT_NE (buildOneShotBundle (moved)->identity, buildOneShotBundle (oneLane (base))->identity);
}

TEST (OneShotBundleBuilderTest, RoundRobinOrderChangesTheIdentity)
{
    const auto head = slotOf (60, "Hat");
    const auto a = slotOf (61, "Hat 2");
    const auto b = slotOf (62, "Hat 3");
    // The same three sounds with only the last two swapped; the order counts because it is part of
    // what the lane describes.
    const auto ab = buildOneShotBundle (oneLane (head, { a, b }));
    const auto ba = buildOneShotBundle (oneLane (head, { b, a }));
    ASSERT_NE (ab, nullptr);
    ASSERT_NE (ba, nullptr);
    EXPECT_NE (ab->identity, ba->identity);
}

TEST (OneShotBundleBuilderTest, LanePreviewCountsTheWholeLane)
{
    const auto bundle = buildOneShotBundle (oneLane (slotOf (70, "Tom"), { slotOf (71, "Tom 2"), slotOf (72, "Tom 3") }));
    ASSERT_NE (bundle, nullptr);
    const auto& lane = bundle->lanes[0];
    // The head's preview speaks for the whole lane, head included: one plus two makes three. The
    // further slots describe only themselves and leave the name list empty.
    EXPECT_EQ (lane.head.preview->sampleCount, 3);
    EXPECT_EQ (lane.head.preview->sampleNames, (std::vector<std::string> { "Tom", "Tom 2", "Tom 3" }));
    ASSERT_EQ (lane.roundRobin.size(), 2u);
    for (const auto& further : lane.roundRobin)
    {
        EXPECT_EQ (further.preview->sampleCount, 1);
        EXPECT_TRUE (further.preview->sampleNames.empty());
        EXPECT_EQ (further.preview->name, further.name.toStdString());
    }

    // Rebuilt with that lane's head alone, the lane preview becomes a one-sample preview again.
    OneShotLanes rebuilt;
    // The head still carries the preview for three samples. The builder must see that it no longer
    // fits and make a new one, which the different serial confirms.
    rebuilt[0].head = lane.head;
    const auto single = buildOneShotBundle (rebuilt);
    ASSERT_NE (single, nullptr);
    EXPECT_EQ (single->lanes[0].head.preview->sampleCount, 1);
    EXPECT_TRUE (single->lanes[0].head.preview->sampleNames.empty());
    EXPECT_NE (single->lanes[0].head.preview->serial, lane.head.preview->serial);
}

TEST (OneShotBundleBuilderTest, SlotsTakenFromAnotherBundleKeepTheirObjects)
{
    OneShotLanes lanes;
    lanes[0].head = slotOf (80, "Keep");
    lanes[1].head = slotOf (81, "Change");
    const auto first = buildOneShotBundle (lanes);
    ASSERT_NE (first, nullptr);
    // Copies the lanes but not what they point to, so the first lane arrives with the objects of
    // the first bundle. That lane must come through with the same pointers although another lane
    // has changed.
    auto next = OneShotLanes { first->lanes };
    next[1].head = slotOf (82, "Changed");
    const auto second = buildOneShotBundle (next);
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (second->lanes[0].head.sample, first->lanes[0].head.sample);
    EXPECT_EQ (second->lanes[0].head.resource, first->lanes[0].head.resource);
    EXPECT_EQ (second->lanes[0].head.preview, first->lanes[0].head.preview);
}

TEST (OneShotBundleBuilderTest, DistinctAudioOverFortyEightMebibytesIsRefused)
{
    // 4194304 frames of four bytes each. A and B take 16 MiB apiece, B with half the frames in two
    // channels, C takes four bytes less, and D's two frames add eight bytes.
    constexpr std::size_t kMonoMax = 4194304; // 16 MiB of mono frames
    OneShotLanes over;
    over[0].head = uncompressedSlot (kMonoMax, false, "A");
    over[1].head = uncompressedSlot (kMonoMax / 2, true, "B");
    over[2].head = uncompressedSlot (kMonoMax - 1, false, "C");
    over[2].roundRobin = { uncompressedSlot (2, false, "D") }; // 48 MiB + 4 bytes in all
    EXPECT_EQ (buildOneShotBundle (over), nullptr);

    over[2].roundRobin.clear();
    EXPECT_NE (buildOneShotBundle (over), nullptr); // 48 MiB - 4 bytes

    OneShotLanes shared;
    shared[0].head = over[0].head;
    // Counted per slot, the set would come to 64 MiB less four bytes and be refused. Counted by
    // distinct audio it is 48 MiB less four bytes.
    shared[1].head = over[0].head; // counted once
    shared[2].head = over[1].head;
    shared[2].roundRobin = { over[2].head };
    EXPECT_NE (buildOneShotBundle (shared), nullptr);
}

// The plain-set text prints six significant digits, so rates that differ only beyond them share
// a legacy identity while their identities differ.
TEST (OneShotBundleBuilderTest, RatesAlikeInSixDigitsShareTheLegacyIdentityOnly)
{
    const auto audio = test::makeOneShotAudio (1000, false, 90);
    const auto at = [&] (double rate) { return buildOneShotBundle (oneLane (test::makeNamedSlot (test::makeOneShotSample (audio, rate), "Pad"))); };
    // 44100.4 has exactly six digits and is printed in full, while 44100.04 has seven and is
    // rounded to 44100. The rate 44100.02 rounds to the same text, hence the shared legacy
    // identity.
    EXPECT_EQ (plainOneShotRateText (44100.4), "44100.4");
    EXPECT_EQ (plainOneShotRateText (44100.04), "44100");
    const auto a = at (44100.04);
    const auto b = at (44100.02);
    ASSERT_NE (a, nullptr);
    ASSERT_NE (b, nullptr);
    EXPECT_FALSE (a->legacyIdentity.isEmpty());
    EXPECT_EQ (a->legacyIdentity, b->legacyIdentity);
    EXPECT_NE (a->identity, b->identity);
}

TEST (OneShotBundleBuilderTest, GoldenIdentity)
{
    const auto bundle = buildOneShotBundle (goldenLanes());
    ASSERT_NE (bundle, nullptr);
    // Checked before the digest because a difference in the text shows which member changed, while
    // a digest only shows that something did.
    EXPECT_EQ (oneShotDescriptionText (describeOneShotLane (bundle->lanes[1].head)), kGoldenLaneText);
    EXPECT_EQ (bundle->identity, kGoldenIdentity);
    // Empty because the set has a factory id, playback settings and a round-robin entry, none of
    // which the plain text can express.
    EXPECT_TRUE (bundle->legacyIdentity.isEmpty());
}

TEST (OneShotBundleBuilderTest, TextsDoNotFollowACommaDecimalLocale)
{
    // Built before the locale changes, to compare with the same sets built under it.
    const auto before = buildOneShotBundle (goldenLanes());
    const auto plainBefore = buildOneShotBundle (oneLane (slotOf (95, "Plain")));
    test::ScopedNumericLocale german;
    ASSERT_TRUE (german.isActive()) << "could not compile or set the de_DE.UTF-8 locale";
    char printed[32];
    // Proves that the comma locale really is in force. Without this the comparisons below could
    // pass without testing anything.
    std::snprintf (printed, sizeof (printed), "%g", 0.5);
    ASSERT_STREQ (printed, "0,5");

    EXPECT_EQ (plainOneShotRateText (44100.0), "44100");
    EXPECT_EQ (plainOneShotRateText (22050.5), "22050.5");
    EXPECT_EQ (buildOneShotBundle (goldenLanes())->identity, before->identity);
    EXPECT_EQ (buildOneShotBundle (goldenLanes())->identity, kGoldenIdentity);
    EXPECT_EQ (oneShotDescriptionText (describeOneShotLane (goldenLanes()[1].head)), kGoldenLaneText);
    // Covers the plain text too, whose rate is printed by a separate function. The slot is built
    // anew from the same seed, so nothing but the locale differs.
    EXPECT_EQ (buildOneShotBundle (oneLane (slotOf (95, "Plain")))->legacyIdentity, plainBefore->legacyIdentity);
}
} // namespace tarvelo::state
