/*
 * Turns a PerformanceState into JSON text and back. Writing picks the format from the complexity.
 * Reading first checks the text as a whole, then lets a reader go through the keys in a fixed
 * order, because the format and catalogue version found early set the limits for what follows.
 * Values go straight into the target as they are checked, and older formats get fixed values for
 * the keys they lack. The bag is checked last, against the same rule that fills a new one.
 */
#include "phrases/PerformanceJson.h"

#include "phrases/LayerSoundPresets.h"
#include "phrases/PerformanceBag.h"
#include "platform/BoundedJson.h"
#include "platform/JsonTopLevelKeys.h"

#include <array>
#include <cstdio>

namespace tarvelo::onenote
{
namespace
{
constexpr int kWrittenFormat = 5;         // complexity 1
constexpr int kComplexityFormat = 6;      // any other complexity
constexpr int kDefaultComplexity = 1;
constexpr int kDigestLength = 64;
constexpr int kMaxSeedDigits = 16;

// The exact key count of formats 1..6.
constexpr std::array<int, 7> kFormatKeyCount { 0, 7, 14, 15, 17, 18, 19 };
constexpr std::array<std::int32_t, 5> kCatalogueVersions { 1, 13, 15, 16, 17 };

juce::var intArray (const std::int32_t* values, int count)
{
    juce::Array<juce::var> items;
    items.ensureStorageAllocated (count);
    for (int k = 0; k < count; ++k)
        items.add (values[k]);
    return items;
}

juce::var boolArray (const std::array<bool, kPhraseLayerCount>& values)
{
    return juce::Array<juce::var> { values[0], values[1], values[2] };
}

// Hexadecimal in lower case without leading zeros: 255 becomes "ff" and 0 becomes "0". The buffer
// holds the 16 digits of a full 64-bit seed and the terminator.
juce::String seedText (std::uint64_t seed)
{
    char digits[kMaxSeedDigits + 1] {};
    std::snprintf (digits, sizeof (digits), "%llx", static_cast<unsigned long long> (seed));
    return digits;
}

// One text per layer: the digest of its preset under bank 1, otherwise an empty string. The reader
// insists on empty strings for the other banks and on a known digest for bank 1.
juce::var presetIds (const PerformanceState& state)
{
    juce::Array<juce::var> ids;
    for (std::size_t l = 0; l < kPhraseLayerCount; ++l)
    {
        const auto row = layerPresetTableRow (static_cast<std::int32_t> (l), state.soundPresetIndex[l]);
        const bool named = state.soundBankVersion == kPresetSoundBank && row >= 0;
        const auto digest = named ? kLayerSoundPresets[static_cast<std::size_t> (row)].digest : std::string_view {};
        ids.add (juce::String (digest.data(), digest.size()));
    }
    return ids;
}

// Holds only for a 32-bit integer: a bool, a double or a 64-bit integer fails even when its value
// would fit.
bool isInteger (const juce::var& v) noexcept { return v.isInt(); }

bool integerIn (const juce::var& v, int low, int high) noexcept
{
    // The type is tested first because converting a juce::var to int also accepts other types,
    // such as the text "7".
    return v.isInt() && int (v) >= low && int (v) <= high;
}

bool isArrayOf (const juce::var& v, int size) noexcept
{
    // getArray returns null for anything that is not an array, so isArray has to come first.
    return v.isArray() && v.getArray()->size() == size;
}

bool parseSeed (const juce::var& v, std::uint64_t& seed)
{
    if (! v.isString())
        return false;
    const auto text = v.toString();
    // Sixteen hex digits fill exactly 64 bits, so the shifts below lose nothing. Empty text needs
    // its own test because containsOnly accepts it.
    if (text.isEmpty() || text.length() > kMaxSeedDigits || ! text.containsOnly ("0123456789abcdefABCDEF"))
        return false;
    seed = 0;
    // Each digit moves the earlier ones up four bits: "1f" gives 1, then 1 x 16 + 15 = 31.
    for (const auto c : text)
        seed = (seed << 4) | static_cast<std::uint64_t> (juce::CharacterFunctions::getHexDigitValue (c));
    return true;
}

// The row of the layer's presets whose digest the text names exactly, -1 for none.
std::int32_t presetRowOfDigest (std::int32_t layer, const juce::String& digest)
{
    if (digest.length() != kDigestLength || ! digest.containsOnly ("0123456789abcdef"))
        return -1;
    // The layer's rows end where layerPresetTableRow turns negative. The result counts within the
    // layer, as soundPresetIndex does, and is not the row of the whole table.
    for (std::int32_t row = 0; layerPresetTableRow (layer, row) >= 0; ++row)
    {
        const auto known = kLayerSoundPresets[static_cast<std::size_t> (layerPresetTableRow (layer, row))].digest;
        if (digest == juce::String (known.data(), known.size()))
            return row;
    }
    return -1;
}

// Checks one parsed object and fills the state along the way. It holds references only, so both
// must outlive it. A refusal leaves whatever was stored up to then in the state.
class TextReader
{
public:
    TextReader (juce::DynamicObject& object, PerformanceState& state) : object (object), state (state) {}

    bool read()
    {
        // The order matters: phraseCount must be known before the index is checked, and mood,
        // genre and catalogue version before the phrase and bag can be tested. The first refusal
        // ends the chain.
        return readFormat() && readCatalogueVersion() && readVersionedKeys() && readPhrase() && readSeed()
               && (format == 1 ? upgradeFirstFormat() : readMoodKeyAndLayers()) && currentPhraseFits() && readBag();
    }

private:
    const juce::var& get (const char* key) const { return object.getProperty (key); }

    // An absent key reads as a void value and fails its type test here or in a later step. With
    // the required keys thus proven present, the exact key count rules out extra ones.
    bool readFormat()
    {
        if (! isInteger (get ("format")) || ! get ("enabled").isBool() || ! isInteger (get ("index"))
            || ! isInteger (get ("cursor")) || ! isInteger (get ("root")) || ! get ("random").isString())
            return false;
        format = get ("format");
        // The range test guards the table lookup after it.
        return format >= 1 && format <= kComplexityFormat
               && object.getProperties().size() == kFormatKeyCount[static_cast<std::size_t> (format)];
    }

    // Format 1 implies catalogue version 1 and format 2 version 13; later formats name theirs. A
    // version without a known size is refused.
    bool readCatalogueVersion()
    {
        if (format <= 2)
            state.catalogueVersion = format == 1 ? 1 : 13;
        else if (const auto& v = get ("catalogueVersion"); isInteger (v))
            state.catalogueVersion = v;
        else
            return false;
        phraseCount = catalogueSize (state.catalogueVersion);
        return phraseCount > 0;
    }

    // Sets what older formats do not carry. These differ from the struct's defaults: bank 0
    // instead of 2 and performance version 0 instead of 1, so the target's own values must be
    // overwritten even when the keys are absent.
    bool readVersionedKeys()
    {
        state.soundBankVersion = kRecipeSoundBank;
        state.soundPresetIndex = { -1, -1, -1 };
        state.performanceVersion = 0;
        if (format >= 5 && ! integerIn (get ("performanceVersion"), 0, 1))
            return false;
        if (format >= 5)
            state.performanceVersion = get ("performanceVersion");
        if (format >= 6 && ! integerIn (get ("complexity"), 0, 2))
            return false;
        state.complexity = format >= 6 ? int (get ("complexity")) : kDefaultComplexity;
        return format < 4 || readSoundBank();
    }

    bool readSoundBank()
    {
        const auto& ids = get ("soundPresetIds");
        if (! integerIn (get ("soundBankVersion"), 0, 2) || ! isArrayOf (ids, kPhraseLayerCount))
            return false;
        state.soundBankVersion = get ("soundBankVersion");
        for (std::size_t l = 0; l < kPhraseLayerCount; ++l)
        {
            const auto& id = (*ids.getArray())[static_cast<int> (l)];
            if (! id.isString())
                return false;
            // Outside bank 1 an id must be empty, and the layer's row stays at -1.
            if (state.soundBankVersion != kPresetSoundBank)
            {
                if (id.toString().isNotEmpty())
                    return false;
                continue;
            }
            state.soundPresetIndex[l] = presetRowOfDigest (static_cast<std::int32_t> (l), id.toString());
            if (state.soundPresetIndex[l] < 0)
                return false;
        }
        return true;
    }

    bool readPhrase()
    {
        state.index = get ("index");
        state.cursor = get ("cursor");
        state.root = get ("root");
        state.enabled = get ("enabled");
        // The cursor is not checked yet, as its limit is the bag size that readBag finds.
        return state.index >= 0 && state.index < phraseCount && state.root >= 0 && state.root <= 127;
    }

    bool readSeed() { return parseSeed (get ("random"), state.seed); }

    // Format 1 has no key, mood, genre or layers. The key becomes the minor key on the root: root
    // 69 has pitch class 9 and gives 2 x 9 + 2 = 20, A minor. All layers take the current phrase's
    // sound. Mood and genre keep the target's values, so the target must come in with its
    // defaults.
    bool upgradeFirstFormat()
    {
        state.key = state.resolvedKey = 2 * (state.root % 12) + 2;
        state.sounds.fill (state.index);
        return state.index < catalogueSize (1);
    }

    bool readMoodKeyAndLayers()
    {
        // The seventh mood exists from catalogue version 16 on; older versions allow 0..5.
        const auto moodCount = state.catalogueVersion >= 16 ? kMoodCount : kMoodCount - 1;
        if (! integerIn (get ("mood"), 0, moodCount - 1) || ! integerIn (get ("genre"), -1, 6)
            || ! integerIn (get ("key"), 0, kKeyCount) || ! integerIn (get ("resolvedKey"), 1, kKeyCount))
            return false;
        state.mood = get ("mood");
        state.genre = get ("genre");
        state.key = get ("key");
        state.resolvedKey = get ("resolvedKey");
        // With key 0 any resolved key from 1 to 24 stands, being the one drawn; a fixed key must
        // resolve to itself.
        if (state.key != 0 && state.resolvedKey != state.key)
            return false;
        // Sound sources have a limit of their own, apart from phraseCount: below 2348 for format
        // 2, below 3436 for catalogue versions before 16, else below 3476.
        const auto soundCount = format == 2 ? catalogueSize (13) : state.catalogueVersion < 16 ? catalogueSize (15)
                                                                                                : catalogueSize (17);
        return readLayers ("sounds", [&] (const juce::var& v, std::size_t l) {
                   // Stored before it is checked; a value out of range still makes the whole read
                   // fail.
                   state.sounds[l] = v;
                   return integerIn (v, 0, soundCount - 1);
               })
               && readLayers ("mute", [&] (const juce::var& v, std::size_t l) { return readBool (v, state.mute[l]); })
               && readLayers ("locks", [&] (const juce::var& v, std::size_t l) { return readBool (v, state.locks[l]); });
    }

    static bool readBool (const juce::var& v, bool& target)
    {
        target = v.isBool() && bool (v);
        return v.isBool();
    }

    // Hands the three items of an array to readItem with their layer number and stops at the first
    // one refused. Any other array size is refused.
    template <typename ReadItem>
    bool readLayers (const char* key, ReadItem readItem) const
    {
        const auto& items = get (key);
        if (! isArrayOf (items, kPhraseLayerCount))
            return false;
        for (std::size_t l = 0; l < kPhraseLayerCount; ++l)
            if (! readItem ((*items.getArray())[static_cast<int> (l)], l))
                return false;
        return true;
    }

    // Uses the mood, genre and catalogue version already in the state, so those must have been
    // read.
    bool qualifies (std::int32_t index) const
    {
        return qualifiesForBag (index, state.mood, state.genre, state.catalogueVersion);
    }

    // The current phrase must be one the bag of its mood and genre may hold.
    bool currentPhraseFits() const { return qualifies (state.index); }

    // The bag must be a permutation of all qualifying indices. If 4, 9 and 12 qualify, 9, 4, 12
    // passes, while 9, 4 lacks one and 9, 4, 4 repeats one. An empty bag is refused.
    bool readBag()
    {
        const auto& bag = get ("bag");
        if (! bag.isArray() || bag.getArray()->isEmpty() || bag.getArray()->size() > kMaxBagEntries)
            return false;
        state.bagCount = bag.getArray()->size();
        // A cursor equal to the count is valid: the bag is used up and the next advancePhrase
        // rebuilds it.
        if (state.cursor < 0 || state.cursor > state.bagCount)
            return false;
        std::vector<bool> seen (static_cast<std::size_t> (phraseCount));
        for (int k = 0; k < state.bagCount; ++k)
        {
            const auto& item = (*bag.getArray())[k];
            // The range test comes first because the value then indexes seen.
            if (! integerIn (item, 0, phraseCount - 1) || seen[static_cast<std::size_t> (int (item))] || ! qualifies (item))
                return false;
            seen[static_cast<std::size_t> (int (item))] = true;
            state.bag[static_cast<std::size_t> (k)] = item;
        }
        // The loop above proved that nothing is foreign or repeated; this one proves that nothing
        // is left out.
        for (std::int32_t i = 0; i < phraseCount; ++i)
            if (! seen[static_cast<std::size_t> (i)] && qualifies (i))
                return false;
        return true;
    }

    juce::DynamicObject& object;
    PerformanceState& state;
    int format = 0;
    // Size of the text's catalogue version; bounds the index, the bag items and the seen table.
    std::int32_t phraseCount = 0;
};
} // namespace

juce::String writePerformanceJson (const PerformanceState& state, std::int32_t root)
{
    auto* object = new juce::DynamicObject();
    // The var takes a counted reference to the object, which frees it on return.
    const juce::var text (object);
    const bool defaultComplexity = state.complexity == kDefaultComplexity;
    // Format and the complexity key go together: 18 keys without it for format 5, 19 with it for
    // format 6. A new key needs a new format and count, or the reader refuses the text.
    object->setProperty ("format", defaultComplexity ? kWrittenFormat : kComplexityFormat);
    if (! defaultComplexity)
        object->setProperty ("complexity", state.complexity);
    object->setProperty ("performanceVersion", state.performanceVersion);
    object->setProperty ("catalogueVersion", state.catalogueVersion);
    object->setProperty ("enabled", state.enabled);
    object->setProperty ("index", state.index);
    object->setProperty ("cursor", state.cursor);
    // The argument is written, not state.root, so the caller decides which root is saved.
    object->setProperty ("root", root);
    object->setProperty ("random", seedText (state.seed));
    object->setProperty ("mood", state.mood);
    object->setProperty ("genre", state.genre);
    object->setProperty ("key", state.key);
    object->setProperty ("resolvedKey", state.resolvedKey);
    object->setProperty ("soundBankVersion", state.soundBankVersion);
    object->setProperty ("soundPresetIds", presetIds (state));
    object->setProperty ("bag", intArray (state.bag.data(), state.bagCount));
    object->setProperty ("sounds", intArray (state.sounds.data(), kPhraseLayerCount));
    object->setProperty ("mute", boolArray (state.mute));
    object->setProperty ("locks", boolArray (state.locks));
    return juce::JSON::toString (text, true);
}

bool readPerformanceJson (const juce::String& text, PerformanceState& target)
{
    // Characters are counted only once the text is known to be valid UTF-8.
    juce::var parsed;
    if (! platform::isValidUtf8 (text) || text.length() > kMaxPerformanceTextCharacters
        || ! platform::parseBoundedJson (text, parsed) || ! platform::isJsonObject (parsed))
        return false;
    auto& object = *parsed.getDynamicObject();
    // The parsed object holds each name once, so a repeated key shows only as a higher count in
    // the text itself.
    if (platform::countTopLevelKeys (text) != object.getProperties().size())
        return false;
    return TextReader (object, target).read();
}
} // namespace tarvelo::onenote
