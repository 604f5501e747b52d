/*
 * Checks the strict reader and the writer of performance texts. Most tests start from a valid
 * text, change one thing through editedPerformanceText and expect the reader to accept or refuse
 * it, so a failure points at a single rule. Others write a state, read it back and compare the
 * strings, or feed in older formats and check the values filled in for missing keys. The last test
 * goes through Engine, because a refused text must also leave a running performance unchanged.
 */
#include "phrases/OneNoteEngine.h"
#include "phrases/PerformanceJson.h"
#include "phrases/PhraseCatalogueLookup.h"
#include "support/PerformanceTexts.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace tarvelo::onenote
{
namespace
{
using test::editedPerformanceText;
using test::performanceTextAt;

// The state is returned whether or not the text was accepted, so callers have to look at valid
// before relying on its fields.
std::unique_ptr<PerformanceState> read (const juce::String& text, bool& valid)
{
    auto state = std::make_unique<PerformanceState>();
    valid = readPerformanceJson (text, *state);
    return state;
}

bool reads (const juce::String& text)
{
    bool valid = false;
    read (text, valid);
    return valid;
}

// Keys come back in the order they were written, since a JUCE object keeps its properties in
// insertion order. The text must hold a JSON object: for anything else getDynamicObject returns
// null and the loop would dereference it.
juce::StringArray keysOf (const juce::String& text)
{
    juce::StringArray keys;
    // Held in a variable because it owns the object whose properties the loop walks.
    const auto parsed = juce::JSON::parse (text);
    for (const auto& property : parsed.getDynamicObject()->getProperties())
        keys.add (property.name.toString());
    return keys;
}

// Complexity 1 is written as format 5 without a complexity key, giving 18 keys. Complexity 0 is
// written as format 6, which adds that key right after the format and so has 19.
TEST (PerformanceJson, ComplexityChoosesTheWrittenFormat)
{
    auto state = std::make_unique<PerformanceState>();
    state->complexity = 1;
    const auto five = writePerformanceJson (*state, 60);
    EXPECT_EQ (keysOf (five).size(), 18);
    EXPECT_EQ (int (juce::JSON::parse (five)["format"]), 5);
    EXPECT_FALSE (five.containsChar ('\n'));

    state->complexity = 0;
    const auto six = writePerformanceJson (*state, 60);
    EXPECT_EQ (keysOf (six).size(), 19);
    EXPECT_EQ (keysOf (six)[1], "complexity");
    EXPECT_EQ (int (juce::JSON::parse (six)["format"]), 6);
    // The exact order matters because other tests compare whole texts as strings; moving a key in
    // the writer would break those comparisons even though the data stayed the same.
    EXPECT_EQ (keysOf (six).joinIntoString (","), "format,complexity,performanceVersion,catalogueVersion,enabled,index,"
                                                  "cursor,root,random,mood,genre,key,resolvedKey,soundBankVersion,"
                                                  "soundPresetIds,bag,sounds,mute,locks");
}

TEST (PerformanceJson, EngineTextsReadBackToTheSameText)
{
    // The calls move many fields away from their defaults, including a drawn key, a mute and a
    // lock, so a field lost in writing or reading shows up in the comparison.
    Engine engine (77);
    engine.setMood (3);
    engine.setKey (0);
    engine.setLayerMuted (1, true);
    engine.setLayerSoundLocked (2, true);
    engine.setEnabled (true);
    engine.rollPattern();
    bool layeredRead = false;
    auto layered = read (performanceTextAt (3440), layeredRead);
    ASSERT_TRUE (layeredRead);
    // Set on the state itself so that the list below also holds a text written with complexity 2.
    layered->complexity = 2;
    for (const auto& text : { engine.getPerformanceSnapshotJson(), engine.getPerformanceJson(),
                              writePerformanceJson (*layered, 61), test::enginePerformanceText (60, kPresetSoundBank) })
    {
        bool valid = false;
        const auto state = read (text, valid);
        ASSERT_TRUE (valid) << text;
        // The writer takes the root as a separate argument, so the one just read is passed back
        // in. Comparing strings covers key order and spacing as well as values.
        EXPECT_EQ (writePerformanceJson (*state, state->root), text);
    }
}

TEST (PerformanceJson, OlderFormatsAreUpgraded)
{
    juce::String bag;
    // Builds the indices 0 to 639 in ascending order. That this bag is accepted shows that the
    // reader cares which indices a bag holds, not how they are ordered.
    for (int i = 0; i < 640; ++i)
        bag << (i > 0 ? "," : "") << i;
    bool valid = false;
    const auto first = read (R"({"format":1,"enabled":true,"index":33,"cursor":4,"root":62,"random":"abc","bag":[)" + bag + "]}", valid);
    ASSERT_TRUE (valid);
    // Format 1 has no key, so one is found from the root: 62 % 12 = 2 is a D, and the minor key on
    // it is 2 * 2 + 2 = 6, D Minor. The single index 33 likewise serves as the sound of all three
    // layers.
    EXPECT_EQ (first->key, 6);
    EXPECT_EQ (first->resolvedKey, 6);
    EXPECT_EQ (first->sounds, (std::array<std::int32_t, 3> { 33, 33, 33 }));
    EXPECT_EQ (first->catalogueVersion, 1);
    EXPECT_EQ (first->soundBankVersion, kRecipeSoundBank);
    EXPECT_EQ (first->performanceVersion, 0);
    EXPECT_EQ (first->complexity, 1);
    EXPECT_EQ (first->seed, 0xabcu);
    EXPECT_EQ (first->bagCount, 640);

    // Format 4 lacks the performance version; format 3 also the sound bank.
    const auto current = performanceTextAt (100);
    // An empty value removes the key from the text. Lowering the format number alone would not do,
    // because a format is refused when it carries a key it does not know.
    const auto four = read (editedPerformanceText (current, { { "format", 4 }, { "performanceVersion", {} } }), valid);
    ASSERT_TRUE (valid);
    EXPECT_EQ (four->performanceVersion, 0);
    // Format 4 already stores its sound bank, so the value in the text is kept. Format 3 does not,
    // and falls back to the recipe bank below.
    EXPECT_EQ (four->soundBankVersion, kLoadedSoundBank);
    const auto three = read (editedPerformanceText (current, { { "format", 3 }, { "performanceVersion", {} },
                                                               { "soundBankVersion", {} }, { "soundPresetIds", {} } }),
                             valid);
    ASSERT_TRUE (valid);
    EXPECT_EQ (three->soundBankVersion, kRecipeSoundBank);
}

TEST (PerformanceJson, SeedsReadAsHexadecimalOfUpToSixteenDigits)
{
    const auto text = performanceTextAt (100);
    bool valid = false;
    // Sixteen F digits are 2^64 - 1, the largest seed that fits. Upper-case digits are accepted
    // here and lower-case ones in the format 1 text above.
    EXPECT_EQ (read (editedPerformanceText (text, { { "random", "FFFFFFFFFFFFFFFF" } }), valid)->seed,
               std::numeric_limits<std::uint64_t>::max());
    EXPECT_TRUE (valid);
    EXPECT_EQ (read (editedPerformanceText (text, { { "random", "0" } }), valid)->seed, 0u);
    EXPECT_TRUE (valid);
    // The first has 17 digits and equals 2^64, one more than fits. A prefix, a sign or a leading
    // space would pass a conversion such as strtoull in base 16, so the reader has to check the
    // characters itself.
    for (const auto* seed : { "10000000000000000", "", "0x1", "-1", " 1", "g" })
        EXPECT_FALSE (reads (editedPerformanceText (text, { { "random", seed } }))) << seed;
    // A JSON number is refused even when its digits would be a valid seed; the value must be a
    // string.
    EXPECT_FALSE (reads (editedPerformanceText (text, { { "random", 5 } })));
}

TEST (PerformanceJson, RefusesTextsThatBreakARule)
{
    const auto text = performanceTextAt (100);
    const auto presets = test::enginePerformanceText (60, kPresetSoundBank);
    const auto digest = juce::JSON::parse (presets)["soundPresetIds"][0].toString();
    const auto withIds = [&] (juce::Array<juce::var> ids) { return editedPerformanceText (presets, { { "soundPresetIds", ids } }); };
    // Removes one index from an otherwise complete bag, so the remaining entries are all valid and
    // only the gap can cause the refusal.
    auto bagWithout = [] (int mood, int dropped) {
        auto bag = test::qualifyingBag (mood);
        bag.getArray()->removeFirstMatchingValue (dropped);
        return bag;
    };
    // Overwrites the second entry with the first. The length stays right, so counting entries is
    // not enough to notice the repeat.
    auto bagRepeating = [] (int mood) {
        auto bag = test::qualifyingBag (mood);
        bag.getArray()->set (1, bag[0]);
        return bag;
    };
    struct Case
    {
        const char* what;
        juce::String text;
    };
    // Some cases sit close to valid values on purpose. A cursor of 1 << 32 would become 0 if cut
    // to 32 bits before the range check, and 5.0 equals 5 but is not an integer in the text. The
    // genre case uses (genre + 1) % 7, which differs from the phrase's own genre whatever that is.
    // A parsed object holds each name once, so a repeated key does not show in the parsed result.
    const Case cases[] {
        { "extra key", editedPerformanceText (text, { { "complexity", 1 } }) },
        { "missing key", editedPerformanceText (text, { { "locks", {} } }) },
        { "repeated key", text.replace ("\"mood\":", "\"mood\": 0, \"mood\":") },
        { "format 6 without complexity", editedPerformanceText (text, { { "format", 6 } }) },
        { "format 7", editedPerformanceText (text, { { "format", 7 } }) },
        { "format as 5.0", editedPerformanceText (text, { { "format", 5.0 } }) },
        { "cursor beyond 32 bits", editedPerformanceText (text, { { "cursor", juce::int64 (1) << 32 } }) },
        { "cursor beyond the bag", editedPerformanceText (text, { { "cursor", 10000 } }) },
        { "root 128", editedPerformanceText (text, { { "root", 128 } }) },
        { "enabled as 1", editedPerformanceText (text, { { "enabled", 1 } }) },
        { "catalogue 14", editedPerformanceText (text, { { "catalogueVersion", 14 } }) },
        { "performance version 2", editedPerformanceText (text, { { "performanceVersion", 2 } }) },
        { "mood 7", editedPerformanceText (text, { { "mood", 7 } }) },
        { "phrase of another mood", editedPerformanceText (text, { { "index", 700 } }) },
        { "phrase of another genre", editedPerformanceText (text, { { "genre", (int (getCatalogueEntry (100).genre) + 1) % 7 } }) },
        { "key and resolved key differ", editedPerformanceText (text, { { "key", 3 }, { "resolvedKey", 4 } }) },
        { "resolved key 0", editedPerformanceText (text, { { "key", 0 }, { "resolvedKey", 0 } }) },
        { "sound 3476", editedPerformanceText (text, { { "sounds", juce::Array<juce::var> { 0, 3476, 0 } } }) },
        { "two mutes", editedPerformanceText (text, { { "mute", juce::Array<juce::var> { false, false } } }) },
        { "barred phrase", performanceTextAt (2130) },
        { "bag missing an index", editedPerformanceText (text, { { "bag", bagWithout (0, 5) } }) },
        { "bag repeating an index", editedPerformanceText (text, { { "bag", bagRepeating (0) } }) },
        { "bag with a barred index", editedPerformanceText (text, { { "bag", [] { auto b = test::qualifyingBag (0); b.append (2130); return b; }() } }) },
        { "empty bag", editedPerformanceText (text, { { "bag", juce::Array<juce::var>() } }) },
        { "upper-case digest", withIds ({ digest.toUpperCase(), juce::JSON::parse (presets)["soundPresetIds"][1], juce::JSON::parse (presets)["soundPresetIds"][2] }) },
        { "unknown digest", withIds ({ juce::String::repeatedString ("0", 64), juce::JSON::parse (presets)["soundPresetIds"][1], juce::JSON::parse (presets)["soundPresetIds"][2] }) },
        { "chord digest on the bass", withIds ({ digest, digest, juce::JSON::parse (presets)["soundPresetIds"][2] }) },
        { "id under sound bank 2", editedPerformanceText (text, { { "soundPresetIds", juce::Array<juce::var> { digest, "", "" } } }) },
        { "two ids", editedPerformanceText (text, { { "soundPresetIds", juce::Array<juce::var> { "", "" } } }) },
        { "an array", "[" + text + "]" },
        { "over 16384 characters", text.replace ("{", "{" + juce::String::repeatedString (" ", 16385 - text.length())) },
    };
    for (const auto& c : cases)
        EXPECT_FALSE (reads (c.text)) << c.what;

    // Padding with 16384 - length spaces gives exactly 16384 characters, the longest text
    // accepted; one more space is the refused case above. This relies on the text having a single
    // opening brace.
    EXPECT_TRUE (reads (text.replace ("{", "{" + juce::String::repeatedString (" ", 16384 - text.length()))));
}

TEST (PerformanceJson, CatalogueVersionsBoundTheIndicesAndTheBag)
{
    // 2130 is barred from version 17 only: under 16 the mood 0 bag holds it and 2339 and 2340
    // count under their own mood.
    const auto sixteen = performanceTextAt (2130, { { "catalogueVersion", 16 }, { "bag", test::qualifyingBag (0, -1, 16) } });
    EXPECT_TRUE (reads (sixteen));
    // Only the version number changes, yet 2130 is now barred both as the current phrase and as a
    // member of the bag.
    EXPECT_FALSE (reads (editedPerformanceText (sixteen, { { "catalogueVersion", 17 } })));

    // Version 15 knows 3436 phrases and no mood 6.
    const auto fifteen = performanceTextAt (100, { { "catalogueVersion", 15 }, { "bag", test::qualifyingBag (0, -1, 15) } });
    EXPECT_TRUE (reads (fifteen));
    // With 3436 phrases the last index is 3435, so 3436 is the first one out of range, although
    // the current catalogue has it.
    EXPECT_FALSE (reads (editedPerformanceText (fifteen, { { "sounds", juce::Array<juce::var> { 3436, 0, 0 } } })));
    EXPECT_FALSE (reads (performanceTextAt (3440, { { "catalogueVersion", 15 }, { "bag", test::qualifyingBag (6, -1, 15) } })));
}

TEST (PerformanceJson, DamagedTextsLeaveThePerformanceAsItWas)
{
    Engine engine (31);
    // Leaves the default mood, so that a refused text which reset the engine would be noticed as
    // well as one that was partly applied.
    engine.setMood (4);
    const auto before = engine.getPerformanceSnapshotJson();
    const auto valid = performanceTextAt (100);

    juce::StringArray damaged;
    // Starts with nothing at all and stops before the full length, so the complete text is never
    // among the cuts.
    for (int cut = 0; cut < valid.length(); cut += 7)
        damaged.add (valid.substring (0, cut));
    // A fixed seed gives the same damaged texts in every run, which keeps a failure repeatable.
    juce::Random random (99);
    for (int k = 0; k < 50; ++k)
    {
        // The upper end of the range is exclusive, so characters run from 32 to 126, printable
        // ASCII.
        juce::String noise;
        for (int c = 0; c < 40; ++c)
            noise << juce::String::charToString (juce::juce_wchar (random.nextInt ({ 32, 127 })));
        damaged.add (noise);
        auto flipped = valid;
        const auto at = random.nextInt (valid.length());
        damaged.add (flipped.substring (0, at) + juce::String::charToString (juce::juce_wchar (random.nextInt ({ 32, 127 }))) + flipped.substring (at + 1));
    }
    // Cut inside the two-byte sequence of an "é" in a string, and a stray continuation byte.
    const auto head = valid.upToFirstOccurrenceOf ("\"random\":\"", true, false).toStdString();
    damaged.add (juce::String::fromUTF8 ((head + char (0xc3)).c_str()));
    damaged.add (juce::String::fromUTF8 ((head + char (0x80) + "1\"}").c_str()));
    // The brackets balance, so this text is well formed and tests depth rather than syntax. The
    // next one opens 300 arrays in front of the bag and leaves them unclosed.
    damaged.add (juce::String::repeatedString ("[", 300) + juce::String::repeatedString ("]", 300));
    damaged.add (valid.replace ("\"bag\":", "\"bag\":" + juce::String::repeatedString ("[", 300)));

    int refused = 0;
    for (const auto& text : damaged)
    {
        // Replacing one character can yield another valid text, for example by putting back the
        // same character. Such texts are skipped, since restoring them would rightly change the
        // engine.
        if (Engine::isValidPerformanceJson (text))
            continue;
        ++refused;
        EXPECT_FALSE (engine.restorePerformance (text));
        EXPECT_FALSE (engine.restorePerformanceSnapshot (text));
    }
    // Guards against an empty test: if the check accepted everything, the loop would skip each
    // text and the final comparison would still hold.
    EXPECT_GT (refused, 100);
    EXPECT_EQ (engine.getPerformanceSnapshotJson(), before);
}
} // namespace
} // namespace tarvelo::onenote
