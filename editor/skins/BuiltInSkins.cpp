/*
 * Maps built-in skin indexes to ids and names, and finds the manifest files of such a skin on
 * disk. An index is first brought into the table's range, then its id names the skin's folder and
 * is also what the manifest inside must carry. Both manifest lookups share one test and differ in
 * file name and accepted schemas. Nothing is cached, so each lookup with a root reads the disk
 * again.
 */
#include "editor/skins/BuiltInSkins.h"

#include "content/ExpansionSkinFolders.h"
#include "editor/settings/SkinPreference.h"

#include <algorithm>
#include <functional>

namespace tarvelo::skin
{
namespace
{
// One range check, made against the ids, serves both tables, so they must be equally long.
static_assert (kBuiltInSkinNames.size() == kBuiltInSkinIds.size());

std::size_t tableIndex (int index) noexcept
{
    // The sign is tested before the cast, which would turn -1 into a huge number. Both -1 and 3
    // give 0.
    return index >= 0 && std::size_t (index) < kBuiltInSkinIds.size() ? std::size_t (index) : 0;
}

using SchemaTest = std::function<bool (const juce::String&)>;

// The manifest's document passes the schema test, "proofOnly" is a boolean that is false unless
// proof is allowed, and "id" is the skin's id or begins with it and "-".
// The reader refuses anything but an ordinary file of 1 byte to 4 MiB holding a JSON object no
// deeper than the bounded reader's limit.
bool qualifies (const juce::File& manifest, const SchemaTest& isSchema, const juce::String& skinId, bool allowProof)
{
    try
    {
        const auto document = readSkinMetadataJson (manifest, kMaxBuiltInManifestBytes);
        const auto& schema = document["schema"];
        const auto& proofOnly = document["proofOnly"];
        const auto& id = document["id"];
        // Types are tested before values, so a missing "proofOnly" refuses the manifest even when
        // proof is allowed. For "ember-walnut", the id "ember-walnut-x" passes and "ember-walnutx"
        // does not.
        return schema.isString() && isSchema (schema.toString()) && proofOnly.isBool() && (allowProof || ! bool (proofOnly))
            && id.isString() && (id.toString() == skinId || id.toString().startsWith (skinId + "-"));
    }
    catch (const std::exception&)
    {
        return false;
    }
}

juce::File skinFolder (const juce::File& skinRoot, int index)
{
    return skinRoot.getChildFile (builtInSkinId (index));
}
} // namespace

juce::String builtInSkinId (int index)
{
    return kBuiltInSkinIds[tableIndex (index)];
}

juce::String builtInSkinName (int index)
{
    return kBuiltInSkinNames[tableIndex (index)];
}

int builtInSkinIndex (const juce::String& id)
{
    const auto found = std::find_if (kBuiltInSkinIds.begin(), kBuiltInSkinIds.end(), [&id] (const char* builtIn) { return id == builtIn; });
    return found == kBuiltInSkinIds.end() ? 0 : int (found - kBuiltInSkinIds.begin());
}

bool isNativeEffectsSchema (const juce::String& schema)
{
    return std::any_of (kEffectsManifestSchemas.begin(), kEffectsManifestSchemas.end(),
                        [&schema] (const char* known) { return schema == known; });
}

juce::File builtInMainManifest (const juce::File& skinRoot, int index, bool allowProof)
{
    if (skinRoot == juce::File())
        return {};
    const auto isMainSchema = [] (const juce::String& schema) { return schema == kMainManifestSchema; };
    for (const auto* name : { kMainManifestName, kProofMainManifestName })
    {
        // This compares pointers, which works because the loop's list holds these same constants.
        if (name == kProofMainManifestName && ! allowProof)
            break;
        const auto candidate = skinFolder (skinRoot, index).getChildFile (name);
        // A "skin.json" that fails the test does not end the search: with proof allowed, the
        // second name is still tried.
        if (qualifies (candidate, isMainSchema, builtInSkinId (index), allowProof))
            return candidate;
    }
    return {};
}

juce::File builtInEffectsManifest (const juce::File& skinRoot, int index, bool allowProof)
{
    if (skinRoot == juce::File())
        return {};
    const auto candidate = skinFolder (skinRoot, index).getChildFile (kEffectsManifestPath);
    if (qualifies (candidate, isNativeEffectsSchema, builtInSkinId (index), allowProof))
        return candidate;
    return {};
}
} // namespace tarvelo::skin
