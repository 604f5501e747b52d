/*
 * Turns a parsed descriptor into an ExpansionSkin by passing one record through a fixed chain of
 * readers. The first rule that fails throws, so a caller gets a complete record or none.
 * readIdentity has to run first: it resets the record and proves that the descriptor is an object,
 * which later readers rely on when they use getDynamicObject without a test. readResources fills
 * the ledger that checkEntryPointsListed and readPreview then search. The identifier, path and
 * colour rules can also be called on their own.
 */
#include "content/ExpansionSkinDescriptor.h"

#include "content/ContentPaths.h"
#include "content/MinimumProductVersion.h"
#include "content/integrity/ContentTexts.h"
#include "content/integrity/Sha256Digests.h"
#include "platform/BoundedJson.h"

#include <optional>
#include <set>
#include <stdexcept>

namespace tarvelo::skin
{
namespace
{
constexpr const char* kSchemaV1 = "quorvane-expansion-skin/v1";
constexpr const char* kSchemaV2 = "quorvane-expansion-skin/v2";
constexpr const char* kLayout = "silver-console-v1";
constexpr const char* kMainManifest = "silver-console/skin.json";
constexpr const char* kEffectsManifest = "silver-console/effects/effects.json";
constexpr const char* kResourcePrefix = "silver-console/";
constexpr int kMaxIdLength = 96;
constexpr int kMaxTextLength = 64;
constexpr int kMaxPathLength = 768;
constexpr int kMaxPathParts = 24;
constexpr int kMaxVersion = 999999;

constexpr const char* kIdCharacters = "abcdefghijklmnopqrstuvwxyz0123456789._-";
constexpr const char* kPathPartCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-";

// Palette keys in the order they are read, with the record field each sets.
struct PaletteKey
{
    const char* key;
    std::uint32_t ExpansionSkin::*field;
};
// "visualizer" is left out because reading it must also set hasVisualizer; readPalette handles it
// after this table.
constexpr PaletteKey kPaletteKeys[] = {
    { "ink", &ExpansionSkin::ink },
    { "inkOnPanel", &ExpansionSkin::inkOnPanel },
    { "tabInk", &ExpansionSkin::tabInk },
    { "buttonFill", &ExpansionSkin::buttonFill },
    { "buttonOnFill", &ExpansionSkin::buttonOnFill },
    { "accent", &ExpansionSkin::accent },
    { "menuAccent", &ExpansionSkin::menuAccent },
    { "selection", &ExpansionSkin::selection },
    { "navigationInk", &ExpansionSkin::navigationInk },
    { "macroCaption", &ExpansionSkin::macroCaption },
};

[[noreturn]] void fail (const juce::String& message)
{
    throw std::runtime_error (message.toStdString());
}

bool hasControlBreaks (const juce::String& text)
{
    return text.containsAnyOf ("\r\n\t");
}

// One part between slashes. "cover.png" and "a..b" pass, while ".cover.png", "cover." and an empty
// part fail, so a path can neither climb out of its folder nor name a hidden file.
bool isSafePathPart (const juce::String& part)
{
    return part.isNotEmpty() && part != "." && part != ".." && ! part.startsWithChar ('.') && ! part.endsWithChar ('.')
        && part == part.trim() && part.containsOnly (kPathPartCharacters) && ! state::isReservedDeviceName (part);
}

// The type is tested first because toString would also turn a number or boolean into text. The
// prefix is case-sensitive: "Silver-console/a.png" is refused.
bool isPrefixedResourcePath (const juce::var& value)
{
    return value.isString() && isSafeExpansionResourcePath (value.toString())
        && value.toString().startsWith (kResourcePrefix);
}

// A JSON integer within the bounds.
bool isIntegerIn (const juce::var& value, juce::int64 low, juce::int64 high)
{
    return platform::isJsonInteger (value) && juce::int64 (value) >= low && juce::int64 (value) <= high;
}

// The text carries alpha last and the result carries it first: "#FF800040" gives rgb 0xFF8000 and
// alpha 0x40, so 0x40FF8000. Without alpha digits the colour is opaque: "#FF8000" gives
// 0xFFFF8000.
std::optional<std::uint32_t> parseColour (const juce::var& value)
{
    if (! value.isString())
        return std::nullopt;
    const auto text = value.toString();
    // The digits must be checked before the conversion, because getHexValue32 reports no error for
    // a character that is not hexadecimal.
    if (! text.startsWithChar ('#') || (text.length() != 7 && text.length() != 9)
        || ! text.substring (1).containsOnly ("0123456789abcdefABCDEF"))
        return std::nullopt;
    const auto rgb = std::uint32_t (text.substring (1, 7).getHexValue32());
    const auto alpha = text.length() == 9 ? std::uint32_t (text.substring (7).getHexValue32()) : 0xFFu;
    return (alpha << 24) | rgb;
}

void readIdentity (const juce::var& descriptor, ExpansionSkin& skin)
{
    // A descriptor that is not an object yields an empty schema and so fails as an unsupported
    // one.
    const auto schema = descriptor.getDynamicObject() != nullptr ? descriptor["schema"].toString() : juce::String();
    if (schema != kSchemaV2 && schema != kSchemaV1)
        fail (skinText::kUnsupportedSchema);
    const auto& id = descriptor["id"];
    if (! id.isString() || ! isValidExpansionSkinId (id.toString()))
        fail (skinText::kInvalidId);
    const auto& name = descriptor["name"];
    if (! name.isString())
        fail (skinText::kNeedsName);
    const auto text = name.toString();
    // A name with outer spaces is refused, not trimmed, so the stored name equals the one in the
    // descriptor.
    if (text.isEmpty() || text.length() > kMaxTextLength || text != text.trim() || hasControlBreaks (text))
        fail (skinText::kInvalidName);

    // This assignment discards whatever the record held, so nothing may be read into it before
    // this point. The clone keeps later changes to the caller's descriptor out of the record.
    skin = ExpansionSkin();
    skin.package = descriptor.clone();
    skin.id = id.toString();
    skin.name = text;
}

void readVersions (const juce::var& descriptor, ExpansionSkin& skin)
{
    if (descriptor["layout"].toString() != kLayout)
        fail (skinText::kUnsupportedLayout);

    const auto* object = descriptor.getDynamicObject();
    // The v2 schema requires a version: when it is absent the value is void and fails the range
    // test. A v1 descriptor may omit it and keeps the default 1, but a version it does give must
    // obey the same range.
    if (descriptor["schema"].toString() == kSchemaV2 || object->hasProperty ("version"))
    {
        const auto& version = descriptor["version"];
        if (! isIntegerIn (version, 1, kMaxVersion))
            fail (skinText::kInvalidVersion);
        skin.version = std::int32_t (juce::int64 (version));
    }

    // When absent, the minimum stays 0.0.0.
    if (object->hasProperty ("minimumProductVersion"))
    {
        const auto& minimum = descriptor["minimumProductVersion"];
        if (! minimum.isString() || ! state::parseMinimumProductVersion (minimum.toString(), skin.minimumProductVersion))
            fail (skinText::kInvalidMinimumVersion);
    }

    if (object->hasProperty ("author"))
    {
        const auto& author = descriptor["author"];
        // Storing the text before testing it does no harm, since a failure throws and the record
        // is dropped. Unlike the name, the author may be empty or have outer spaces.
        skin.author = author.toString();
        if (! author.isString() || skin.author.length() > kMaxTextLength || hasControlBreaks (skin.author))
            fail (skinText::kInvalidAuthor);
    }
}

void readPalette (const juce::var& descriptor, ExpansionSkin& skin)
{
    const auto& colours = descriptor["colours"];
    // Without "colours" the record keeps its default palette; a value of another type is an error.
    if (colours.isVoid())
        return;
    if (colours.getDynamicObject() == nullptr)
        fail (skinText::kColoursNotObject);
    for (const auto& entry : kPaletteKeys)
        readSkinColour (colours, entry.key, skin.*entry.field);
    if (colours.getDynamicObject()->hasProperty ("visualizer"))
    {
        readSkinColour (colours, "visualizer", skin.visualizer);
        // The flag is needed because 0 is also a valid colour: "#00000000" parses to 0, the same
        // as the default, and only the flag shows that it was given.
        skin.hasVisualizer = true;
    }
}

void readEntryPoints (const juce::var& descriptor, ExpansionSkin& skin)
{
    skin.main = descriptor["main"].toString();
    skin.projection = descriptor["projection"].toString();
    skin.effects = descriptor["effects"].toString();
    // The projection is passed as the raw value, not as the stored text, so that a value which is
    // not a string is refused. Its file name is free, whereas the other two paths are fixed.
    if (skin.main != kMainManifest || skin.effects != kEffectsManifest || ! isPrefixedResourcePath (descriptor["projection"]))
        fail (skinText::kInvalidEntryPoints);
}

// The lower-case forms of the listed paths.
std::set<juce::String> readResources (const juce::var& descriptor, ExpansionSkin& skin)
{
    // getArray returns null when "files" is absent or not an array, so both cases end in the same
    // message as an empty table.
    const auto* files = descriptor["files"].getArray();
    if (files == nullptr || files->isEmpty() || files->size() > kMaxSkinResources)
        fail (skinText::kInvalidResourceTable);

    // Paths that differ only in case, such as "silver-console/A.png" and "silver-console/a.png",
    // count as duplicates, because they would name one file on a case-insensitive file system.
    std::set<juce::String> lowerCasePaths;
    juce::int64 totalBytes = 0;
    for (const auto& entry : *files)
    {
        const auto& path = entry["path"];
        if (! isPrefixedResourcePath (path) || ! lowerCasePaths.insert (path.toString().toLowerCase()).second)
            fail (skinText::kInvalidResourcePath);
        const auto& bytes = entry["bytes"];
        const auto& sha256 = entry["sha256"];
        if (! isIntegerIn (bytes, 1, kMaxSkinResourceBytes) || ! sha256.isString() || ! state::isSha256Digest (sha256.toString()))
            fail (skinText::kInvalidResourceSizeOrHash);
        // The sum is tested before it is stored. Since one entry is at most 512 MiB, it cannot
        // overflow: two entries of that size reach exactly 1 GiB and pass, and a further byte
        // fails.
        if (totalBytes + juce::int64 (bytes) > kMaxSkinArtworkBytes)
            fail (skinText::kArtworkTooLarge);
        totalBytes += juce::int64 (bytes);
        skin.resources.push_back ({ path.toString(), sha256.toString(), juce::int64 (bytes) });
    }
    return lowerCasePaths;
}

void checkEntryPointsListed (const ExpansionSkin& skin, const std::set<juce::String>& lowerCasePaths)
{
    // Both sides are in lower case, so a ledger entry that differs from the entry point only in
    // case still satisfies this test.
    for (const auto* path : { &skin.main, &skin.projection, &skin.effects })
        if (lowerCasePaths.count (path->toLowerCase()) == 0)
            fail (skinText::kMissingEntryPoint);
}

void readPreview (const juce::var& descriptor, ExpansionSkin& skin)
{
    if (! descriptor.getDynamicObject()->hasProperty ("preview"))
        return;
    const auto& preview = descriptor["preview"];
    skin.preview = preview.toString();
    // The "silver-console/" prefix is not tested here; it follows from the search below, since the
    // ledger holds only prefixed paths.
    if (! preview.isString() || ! isSafeExpansionResourcePath (skin.preview) || ! skin.preview.endsWithIgnoreCase (".png"))
        fail (skinText::kPreviewNotPng);
    // Needs the ledger from readResources. The match is exact in case, and the size compared is
    // the listed one, as no file is touched here.
    for (const auto& entry : skin.resources)
        if (entry.path == skin.preview && entry.bytes <= kMaxSkinPreviewBytes)
            return;
    // Reached both when the preview is not in the ledger and when its listed size is over the
    // limit.
    fail (skinText::kPreviewTooLarge);
}
} // namespace

bool isValidExpansionSkinId (const juce::String& id)
{
    // "expansion." has 10 characters, so the minimum of 11 demands at least one more:
    // "expansion.a" is the shortest valid identifier.
    return id.startsWith ("expansion.") && id.length() >= 11 && id.length() <= kMaxIdLength && ! id.contains ("..")
        && id.containsOnly (kIdCharacters);
}

bool isSafeExpansionResourcePath (const juce::String& path)
{
    if (path.isEmpty() || path.length() > kMaxPathLength || path.startsWithChar ('/')
        || path.containsAnyOf (state::kForbiddenPathCharacters) || path.contains ("//")
        || path.endsWithIgnoreCase (".quorvanepreset"))
        return false;
    // A trailing slash produces an empty last part, which isSafePathPart refuses. A leading slash
    // and "//" were already refused above.
    const auto parts = juce::StringArray::fromTokens (path, "/", "");
    if (parts.size() < 1 || parts.size() > kMaxPathParts)
        return false;
    for (const auto& part : parts)
        if (! isSafePathPart (part))
            return false;
    return true;
}

void readSkinColour (const juce::var& colours, const juce::String& key, std::uint32_t& argb)
{
    const auto* object = colours.getDynamicObject();
    if (object == nullptr || ! object->hasProperty (key))
        return;
    const auto parsed = parseColour (object->getProperty (key));
    if (! parsed)
        fail (skinText::badColour (key));
    // Assigned after the parse has succeeded, so a bad colour leaves the caller's value untouched.
    argb = *parsed;
}

ExpansionSkin parseExpansionSkinPackage (const juce::var& descriptor)
{
    ExpansionSkin skin;
    readIdentity (descriptor, skin);
    readVersions (descriptor, skin);
    readPalette (descriptor, skin);
    readEntryPoints (descriptor, skin);
    const auto lowerCasePaths = readResources (descriptor, skin);
    checkEntryPointsListed (skin, lowerCasePaths);
    readPreview (descriptor, skin);
    return skin;
}
} // namespace tarvelo::skin
