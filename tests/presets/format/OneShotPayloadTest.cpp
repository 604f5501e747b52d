/*
 * Builds small One-Shot bundles from generated audio, writes them to JSON payload text and reads
 * that text back, checking both the result and the error string. Most refusal tests start from a
 * payload the writer made, change one thing in the parsed tree, and turn it back into text for the
 * reader. The audio table and the lanes are separate in the payload: a lane entry names its audio
 * by index, and an audio entry carries frame count, channels, digest and compressed samples. The
 * inflation counter is shared between reads, so the cache test compares differences against a
 * count taken just before.
 */
#include "presets/format/OneShotPayload.h"

#include "content/integrity/Sha256Digests.h"
#include "presets/format/OneShotAudioEntry.h"
#include "presets/format/OneShotBundleBuilder.h"
#include "support/OneShotContentSupport.h"
#include "support/ScopedNumericLocale.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo::state
{
namespace
{
// Slots are placed in list order: the first for a lane becomes its head, later ones join its round
// robin. { {0, a}, {0, b}, {2, c} } gives lane 0 head a with round robin [b], lane 1 empty, and
// lane 2 head c. A head counts as free while it has no sample, and the lane number is used as an
// index without a check.
SharedOneShotBundle bundleOf (std::initializer_list<std::pair<int, OneShotSlot>> slots)
{
    OneShotLanes lanes;
    for (const auto& [lane, slot] : slots)
    {
        auto& target = lanes[std::size_t (lane)];
        if (target.head.sample == nullptr)
            target.head = slot;
        else
            target.roundRobin.push_back (slot);
    }
    return buildOneShotBundle (lanes);
}

// The seed goes both to the audio generator and into the name, so seed 3 yields "Clip 3". Tests
// give different seeds where they need separate audio entries.
OneShotSlot slotOf (std::size_t frames, bool stereo, std::int64_t seed, double rate = 44100.0)
{
    return test::makeNamedSlot (test::makeOneShotSample (test::makeOneShotAudio (frames, stereo, seed), rate), "Clip " + juce::String (seed));
}

juce::var parsed (const juce::String& text)
{
    return juce::JSON::parse (text);
}

// One line of text with up to 15 decimals. A double stays recognisable as one, 500.0 rather than
// 500, which the cases on number types depend on.
juce::String textOf (const juce::var& v)
{
    return juce::JSON::toString (v, true, 15);
}

// A version-2 payload of two lanes on distinct audio, edited by `edit`, then read.
juce::String errorOfEdited (const std::function<void (juce::var&)>& edit)
{
    // Lane 0 refers to audio entry 0 (500 mono frames) and lane 2 to entry 1 (300 stereo frames),
    // while lane 1 is null. The edits below count on these numbers.
    auto root = parsed (writeOneShotPayload (bundleOf ({ { 0, slotOf (500, false, 1) }, { 2, slotOf (300, true, 2) } })));
    edit (root);
    juce::String error;
    const auto bundle = readOneShotPayload (textOf (root), error);
    // Holds for every edit: a null bundle comes with a message, and a bundle comes without one.
    EXPECT_EQ (bundle == nullptr, error.isNotEmpty()) << error;
    return error;
}

juce::String compressedBase64 (const juce::MemoryBlock& bytes, int level = 6)
{
    juce::MemoryOutputStream out;
    {
        // The inner block matters: the compressor writes the end of its stream when it is
        // destroyed, so `out` is complete only after the closing brace.
        juce::GZIPCompressorOutputStream zlib (out, level); // zlib format
        zlib.write (bytes.getData(), bytes.getSize());
    }
    return juce::Base64::toBase64 (out.getData(), out.getDataSize());
}

// Compares both identities and then up to four samples per lane, the head and three round-robin
// slots.
void expectSameSet (const OneShotBundle& a, const OneShotBundle& b)
{
    EXPECT_EQ (a.identity, b.identity);
    EXPECT_EQ (a.legacyIdentity, b.legacyIdentity);
    for (int lane = 0; lane < OneShotBundle::kLanes; ++lane)
        for (int n = 1; n <= 4; ++n)
        {
            const auto* x = a.sampleSlot (lane, n);
            const auto* y = b.sampleSlot (lane, n);
            // Both sides must have the sample or both lack it, otherwise the reads below would go
            // through a null pointer. A failed ASSERT leaves only this helper; the calling test
            // carries on.
            ASSERT_EQ (x == nullptr, y == nullptr);
            if (x == nullptr)
                continue;
            EXPECT_EQ (x->name, y->name);
            EXPECT_EQ (x->sample->audio->left, y->sample->audio->left);
            EXPECT_EQ (x->sample->audio->right, y->sample->audio->right);
            EXPECT_EQ (x->sample->root, y->sample->root);
            EXPECT_EQ (x->sample->rate, y->sample->rate);
        }
}
} // namespace

TEST (OneShotPayload, EmptyTextAndEmptySetMapToEachOther)
{
    // Starting from a non-empty error shows that a successful read clears the string instead of
    // leaving the old message.
    juce::String error = "stale";
    const auto empty = readOneShotPayload ({}, error);
    ASSERT_NE (empty, nullptr);
    EXPECT_TRUE (empty->isEmpty());
    EXPECT_TRUE (error.isEmpty());
    EXPECT_EQ (writeOneShotPayload (empty), juce::String());
    // A null bundle and an empty one write the same text, so reading it back gives an empty bundle
    // and never null.
    EXPECT_EQ (writeOneShotPayload (nullptr), juce::String());
    EXPECT_NE (readCustomWavetablePayload ({}, error), nullptr);
}

TEST (OneShotPayload, WritesVersionTwoWithoutRoundRobinAndThreeWithIt)
{
    const auto shared = slotOf (400, false, 3);
    const auto two = parsed (writeOneShotPayload (bundleOf ({ { 0, shared }, { 1, shared } })));
    EXPECT_EQ (int (two["version"]), 2);
    EXPECT_EQ (two["audio"].size(), 1); // two lanes on one audio share the entry
    EXPECT_TRUE (two["lanes"][0].isObject());
    EXPECT_EQ (int (two["lanes"][1]["audio"]), 0);
    // An unused lane is written as null, which JUCE parses to a void var.
    EXPECT_TRUE (two["lanes"][2].isVoid());

    // The second sample on lane 0 is what moves the payload to version 3, and then every used lane
    // becomes an array.
    const auto three = parsed (writeOneShotPayload (bundleOf ({ { 0, shared }, { 0, slotOf (300, true, 4) }, { 2, slotOf (200, false, 5) } })));
    EXPECT_EQ (int (three["version"]), 3);
    EXPECT_EQ (three["audio"].size(), 3);
    EXPECT_EQ (three["lanes"][0].size(), 2);
    ASSERT_TRUE (three["lanes"][2].isArray()); // a lane of one sample is an array too
    // Audio entries are numbered in lane order, with the round robin following its head: lane 0
    // takes 0 and 1, so lane 2 gets 2.
    EXPECT_EQ (int (three["lanes"][2][0]["audio"]), 2);
}

TEST (OneShotPayload, WriteReadWriteGivesTheSameTextAndSet)
{
    // The rate 22050.5 has a fraction on purpose: it would be damaged by a decimal comma or by
    // rounding to an integer.
    const auto bundle = bundleOf ({ { 0, slotOf (600, true, 6, 48000.0) }, { 0, slotOf (700, false, 7) }, { 1, slotOf (800, false, 8, 22050.5) } });
    ASSERT_NE (bundle, nullptr);
    const auto text = writeOneShotPayload (bundle);
    // Pins the order of the keys and the absence of spaces, which comparing parsed trees would not
    // notice.
    EXPECT_TRUE (text.startsWith ("{\"version\":3,\"audio\":[{\"frames\":600,\"channels\":2,\"sha256\":\""));
    EXPECT_TRUE (text.contains ("],\"lanes\":[["));
    juce::String error;
    const auto read = readOneShotPayload (text, error);
    ASSERT_NE (read, nullptr) << error;
    expectSameSet (*bundle, *read);
    // The text must match to the last character, compressed samples included, so writing a bundle
    // that was read changes nothing in the payload.
    EXPECT_EQ (writeOneShotPayload (read), text);

    // From here to the end of the test the numeric locale is switched, and both reading and
    // writing must still use a decimal point. isActive() goes only into the failure message; the
    // checks run either way.
    test::ScopedNumericLocale german;
    const auto again = readOneShotPayload (text, error);
    ASSERT_NE (again, nullptr) << error;
    EXPECT_EQ (writeOneShotPayload (again), text) << german.isActive();
}

TEST (OneShotPayload, LiveAudioIsTakenFromTheCache)
{
    auto bundle = bundleOf ({ { 0, slotOf (900, false, 9) }, { 1, slotOf (700, true, 10) } });
    const auto text = writeOneShotPayload (bundle);
    juce::String error;
    auto inflated = oneShotAudioInflationCount();
    auto read = readOneShotPayload (text, error);
    ASSERT_NE (read, nullptr) << error;
    // `bundle` still holds both audios, so the reader finds them by digest and inflates nothing.
    EXPECT_EQ (oneShotAudioInflationCount(), inflated);
    EXPECT_EQ (read->lanes[0].head.resource, bundle->lanes[0].head.resource);
    EXPECT_EQ (read->lanes[1].head.sample->audio, bundle->lanes[1].head.sample->audio);

    // The same audio in another zlib stream: the digest matches the live resource, the bytes do not.
    auto root = parsed (text);
    // Level 0 stores the bytes without compressing them. The base64 text changes, but the decoded
    // bytes still fit the entry's sha256.
    const auto stored = compressedBase64 (interleavedOneShotBytes (*bundle->lanes[0].head.sample->audio), 0);
    root["audio"][0].getDynamicObject()->setProperty ("pcm", stored);
    inflated = oneShotAudioInflationCount();
    auto restreamed = readOneShotPayload (textOf (root), error);
    ASSERT_NE (restreamed, nullptr) << error;
    // Only the changed entry 0 is inflated to be checked; entry 1 still has its original text and
    // comes from the cache, so the count rises by one and not two.
    EXPECT_EQ (oneShotAudioInflationCount(), inflated + 1);
    EXPECT_EQ (restreamed->lanes[0].head.resource, bundle->lanes[0].head.resource); // the live one wins

    // Once no bundle holds the audio, every entry is inflated again.
    bundle.reset();
    // All three bundles share the same audio, so each must be released. One left alive would keep
    // its entries in the cache and the count below would rise by less than two.
    read.reset();
    restreamed.reset();
    inflated = oneShotAudioInflationCount();
    ASSERT_NE (readOneShotPayload (text, error), nullptr) << error;
    EXPECT_EQ (oneShotAudioInflationCount(), inflated + 2);
}

TEST (OneShotPayload, RefusesEachBrokenRuleWithItsMessage)
{
    // A well-formed entry from another payload, so that adding it breaks the rules of the table
    // and not those of the entry itself.
    const auto spare = parsed (writeOneShotPayload (bundleOf ({ { 0, slotOf (250, false, 11) } })))["audio"][0];
    // Gives the whole object of audio entry 0, not only its digest. The object is reference
    // counted and shared with the tree, so setting a property here changes the payload.
    const auto sha = [] (juce::var& root) { return root["audio"][0].getDynamicObject(); };
    struct Case
    {
        const char* message;
        std::function<void (juce::var&)> edit;
    };
    // Each edit aims at one rule and leaves the rest intact, since the first broken rule decides
    // the message. One spare entry makes three, refused as unreferenced; two make four, and the
    // table itself is refused. Frames 500.0, root 60.0 and version 2.0 equal valid integers but
    // are refused for being doubles. Audio index 2 is one past the two entries.
    const Case cases[] = {
        { "", [] (juce::var&) {} },
        { "", [] (juce::var& r) { r["lanes"][0].getDynamicObject()->setProperty ("rate", 48000); } },
        { "Invalid One-Shot audio table.", [&] (juce::var& r) { r["audio"].getArray()->add (spare, spare); } },
        { "The One-Shot payload contains unreferenced audio.", [&] (juce::var& r) { r["audio"].getArray()->add (spare); } },
        { "A One-Shot exceeds the 16 MiB decoded audio limit.", [&] (juce::var& r) { sha (r)->setProperty ("sha256", r["audio"][0]["sha256"].toString().toUpperCase()); } },
        { "A One-Shot exceeds the 16 MiB decoded audio limit.", [&] (juce::var& r) { sha (r)->setProperty ("sha256", r["audio"][0]["sha256"].toString().dropLastCharacters (1)); } },
        { "A One-Shot exceeds the 16 MiB decoded audio limit.", [&] (juce::var& r) { sha (r)->setProperty ("frames", 1); } },
        { "Invalid One-Shot audio description.", [&] (juce::var& r) { sha (r)->setProperty ("frames", 500.0); } },
        { "Invalid One-Shot audio entry.", [&] (juce::var& r) { sha (r)->setProperty ("extra", 1); } },
        { "Invalid One-Shot base64 data.", [&] (juce::var& r) { sha (r)->setProperty ("pcm", "ab*d"); } },
        { "The One-Shot audio failed its bounded size or checksum check.",
          [&] (juce::var& r) { sha (r)->setProperty ("sha256", juce::String::repeatedString ("0", 64)); } },
        { "The One-Shot audio failed its bounded size or checksum check.",
          [&] (juce::var& r) {
              // The entry declares 500 mono frames of 4 bytes, 2000 in all, and this block holds
              // 2001. The digest is taken after cutting it back to 2000, so it fits the expected
              // part and only the extra byte can cause the refusal.
              juce::MemoryBlock bytes (500 * 4 + 1);
              sha (r)->setProperty ("pcm", compressedBase64 (bytes));
              bytes.setSize (500 * 4);
              sha (r)->setProperty ("sha256", sha256HexOfMemoryBlock (bytes));
          } },
        { "One-Shot audio must contain finite samples within +/-64.",
          [&] (juce::var& r) {
              // Byte offset 8 is sample 2, which becomes 100 and lies outside +/-64. Size and
              // digest are made to fit, so the reader gets as far as checking the values.
              juce::MemoryBlock bytes (500 * 4);
              const float loud = 100.0f;
              bytes.copyFrom (&loud, 8, 4);
              sha (r)->setProperty ("pcm", compressedBase64 (bytes));
              sha (r)->setProperty ("sha256", sha256HexOfMemoryBlock (bytes));
          } },
        { "A One-Shot sample description is invalid.", [] (juce::var& r) { r["lanes"][0].getDynamicObject()->setProperty ("root", 60.0); } },
        { "A One-Shot sample description is invalid.", [] (juce::var& r) { r["lanes"][0].getDynamicObject()->setProperty ("name", ""); } },
        { "A One-Shot sample description is invalid.", [] (juce::var& r) { r["lanes"][0].getDynamicObject()->setProperty ("name", "a\nb"); } },
        { "The One-Shot playback settings or audio reference are invalid.",
          [] (juce::var& r) { r["lanes"][0].getDynamicObject()->setProperty ("audio", 2); } },
        { "The One-Shot playback settings or audio reference are invalid.",
          [] (juce::var& r) { r["lanes"][0]["playback"].getDynamicObject()->setProperty ("start", -0.5); } },
        { "The One-Shot playback settings or audio reference are invalid.",
          [] (juce::var& r) { r["lanes"][0]["playback"].getDynamicObject()->setProperty ("reverse", 1); } },
        { "One-Shot tuning, rate or playback settings are invalid.", [] (juce::var& r) { r["lanes"][0].getDynamicObject()->setProperty ("root", 128); } },
        { "One-Shot tuning, rate or playback settings are invalid.", [] (juce::var& r) { r["lanes"][0].getDynamicObject()->setProperty ("rate", 7999.5); } },
        { "This One-Shot format is not supported.", [] (juce::var& r) { r.getDynamicObject()->setProperty ("extra", 1); } },
        { "This One-Shot format is not supported.", [] (juce::var& r) { r.getDynamicObject()->setProperty ("version", 4); } },
        { "The One-Shot payload is invalid.", [] (juce::var& r) { r.getDynamicObject()->setProperty ("version", 2.0); } },
        { "The One-Shot payload is invalid.", [] (juce::var& r) { r["lanes"].getArray()->add ({}); } },
        { "Use one to four round-robin samples per oscillator.", [] (juce::var& r) {
              // An array is the version 3 form of a lane, so the version has to change along with
              // it. The empty array then holds zero samples where one to four are needed.
              r.getDynamicObject()->setProperty ("version", 3);
              r["lanes"].getArray()->set (0, juce::Array<juce::var> {});
          } },
    };
    // errorOfEdited builds a new payload on every call, so no edit carries over into the next
    // case.
    for (const auto& c : cases)
        EXPECT_EQ (errorOfEdited (c.edit), c.message);
}

// Root members are counted as written (the parsed object keeps the last of repeated keys), and the
// limits of the whole text and of its decoded audio hold before any lane is read.
TEST (OneShotPayload, RepeatedRootKeysAndTheWholeTextLimitsAreRefused)
{
    const auto valid = writeOneShotPayload (bundleOf ({ { 0, slotOf (200, false, 31) } }));
    // The payload without its closing brace, ready for another member to be appended.
    const auto body = valid.dropLastCharacters (1);
    // A valid mono entry of zeros. The digest covers the decoded bytes, four per frame.
    const auto silentEntry = [] (int frames) {
        juce::MemoryBlock bytes (std::size_t (frames) * 4, true);
        return "{\"frames\":" + juce::String (frames) + ",\"channels\":1,\"sha256\":\"" + sha256HexOfMemoryBlock (bytes)
               + "\",\"pcm\":\"" + compressedBase64 (bytes) + "\"}";
    };
    juce::StringArray sixteenMiB;
    // 4194304 frames of 4 bytes are exactly 16 MiB, so each entry keeps within its own limit.
    // Taking n frames off gives every entry a different length and digest. Together they decode to
    // 67108840 bytes, well above 48 MiB.
    for (int n = 0; n < 4; ++n)
        sixteenMiB.add (silentEntry (4194304 - n));
    struct Case
    {
        const char* what;
        juce::String text;
        juce::String message;
    };
    // For the repeated version, 1 is put in front and the written 2 follows, so the parsed object
    // would show a plain version 2. 68157441 spaces are 65 MiB plus one byte.
    const Case cases[] = {
        { "as written", valid, {} },
        { "lanes twice", body + ",\"lanes\":[null,null,null]}", "This One-Shot format is not supported." },
        { "version twice", "{\"version\":1," + valid.substring (1), "This One-Shot format is not supported." },
        { "65 MiB", juce::String::repeatedString (" ", 68157441), "The One-Shot payload exceeds 65 MiB." },
        { "four 16 MiB entries", "{\"version\":3,\"audio\":[" + sixteenMiB.joinIntoString (",") + "],\"lanes\":[null,null,null]}",
          "The One-Shot set exceeds 48 MiB decoded audio." },
    };
    for (const auto& c : cases)
    {
        juce::String error = "stale";
        const auto bundle = readOneShotPayload (c.text, error);
        EXPECT_EQ (error, c.message) << c.what;
        EXPECT_EQ (bundle == nullptr, c.message.isNotEmpty()) << c.what;
    }
}

TEST (OneShotPayload, VersionThreeTableHoldsTwelveEntries)
{
    // Three lanes of four samples use seeds 20 to 31, with lane 1 starting at 24 and lane 2 at 28.
    // No seed repeats, so no two samples share an entry and the table reaches twelve.
    OneShotLanes lanes;
    for (int lane = 0; lane < 3; ++lane)
    {
        lanes[std::size_t (lane)].head = slotOf (100, false, 20 + lane * 4);
        for (int n = 1; n < 4; ++n)
            lanes[std::size_t (lane)].roundRobin.push_back (slotOf (100, false, 20 + lane * 4 + n));
    }
    const auto text = writeOneShotPayload (buildOneShotBundle (lanes));
    EXPECT_EQ (parsed (text)["audio"].size(), 12);
    juce::String error;
    EXPECT_NE (readOneShotPayload (text, error), nullptr) << error;
}

TEST (OneShotPayload, RefusesMalformedTextsWithoutCrashing)
{
    // 100000 levels of nesting could exhaust the stack of a parser that recurses once per level,
    // so this must end as an ordinary refusal.
    const auto nested = juce::String::repeatedString ("[", 100000) + juce::String::repeatedString ("]", 100000);
    for (const auto& text : { nested, juce::String ("{"), juce::String ("[]"), juce::String ("{\"version\":2}"), juce::String ("null") })
    {
        juce::String error;
        EXPECT_EQ (readOneShotPayload (text, error), nullptr);
        EXPECT_EQ (error, "The One-Shot payload is invalid.");
    }
    juce::String error;
    // 9437185 characters are 9 MiB plus one byte. This reader has a smaller text limit than the
    // One-Shot reader.
    EXPECT_EQ (readCustomWavetablePayload (juce::String::repeatedString (" ", 9437185), error), nullptr);
    EXPECT_EQ (error, "The custom wavetable payload exceeds 9 MiB.");
}

TEST (OneShotPayload, WavetablePayloadNeedsMonoWholeFrames)
{
    juce::String error;
    const auto mono = readCustomWavetablePayload (writeOneShotPayload (bundleOf ({ { 1, slotOf (4096, false, 30) } })), error);
    ASSERT_NE (mono, nullptr) << error;
    ASSERT_NE (mono->lanes[1].wavetable, nullptr);
    // 4096 samples make two frames of 2048. The lane position is kept, so lane 0 stays without a
    // wavetable.
    EXPECT_EQ (mono->lanes[1].wavetable->frameCount, 2);
    EXPECT_EQ (mono->lanes[0].wavetable, nullptr);

    struct Case
    {
        SharedOneShotBundle bundle;
        juce::String message;
    };
    // Each payload is a proper One-Shot set that breaks one wavetable rule: a whole frame but in
    // stereo, mono but 48 samples short of a frame, and two good frames on one lane as a round
    // robin. The second message holds an en dash, hence fromUTF8.
    const Case cases[] = {
        { bundleOf ({ { 0, slotOf (2048, true, 31) } }), "Wavetables must be mono, with complete 2048-sample frames." },
        { bundleOf ({ { 0, slotOf (2000, false, 32) } }),
          juce::String::fromUTF8 ("Use 1\u2013256 complete mono frames of 2048 samples containing a finite, non-silent waveform.") },
        { bundleOf ({ { 0, slotOf (2048, false, 33) }, { 0, slotOf (2048, false, 34) } }), "Round-robin sets are only supported in One-Shot mode." },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (readCustomWavetablePayload (writeOneShotPayload (c.bundle), error), nullptr);
        EXPECT_EQ (error, c.message);
    }
}
} // namespace tarvelo::state
