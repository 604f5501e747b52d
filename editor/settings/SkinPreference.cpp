/*
 * Keeps one current skin id in step with the appearance settings file. The constructor reduces
 * whatever is stored to an accepted id; setSkin, which setBuiltInSkin also goes through, updates
 * the file, the save result and the id in memory, then notifies listeners. Expansion names have a
 * key per id, so they outlast a switch to another skin.
 */
#include "editor/settings/SkinPreference.h"

#include "content/ExpansionSkinDescriptor.h"
#include "editor/settings/SettingsFiles.h"
#include "editor/settings/SharedPreference.h"

#include <algorithm>

namespace tarvelo::skin
{
namespace
{
constexpr const char* kSkinIdKey = "editor.skinId";
constexpr const char* kSkinNameKeyPrefix = "editor.skinName.";

juce::String readableSkinId (const juce::String& stored)
{
    if (isValidExpansionSkinId (stored) || stored == kBuiltInSkinIds[1] || stored == kBuiltInSkinIds[2])
        return stored;
    return kBuiltInSkinIds[0];
}
} // namespace

bool isKnownSkinId (const juce::String& id)
{
    return std::any_of (kBuiltInSkinIds.begin(), kBuiltInSkinIds.end(), [&id] (const char* builtIn) { return id == builtIn; })
        || isValidExpansionSkinId (id);
}

// file is declared before skinId and so is built first; swapping the members would read from an
// unbuilt file.
SkinPreference::SkinPreference (const juce::File& settingsFile)
    : file (settingsFile, ui::appearanceSettingsOptions()), skinId (readableSkinId (file.getValue (kSkinIdKey)))
{
}

std::shared_ptr<SkinPreference> SkinPreference::shared()
{
    return ui::sharedPreference<SkinPreference> ([] { return std::make_shared<SkinPreference> (ui::appearanceSettingsFile()); });
}

bool SkinPreference::setSkin (const juce::String& id, const juce::String& displayName)
{
    if (! isKnownSkinId (id))
        return false;
    file.setValue (kSkinIdKey, id);
    if (isValidExpansionSkinId (id) && displayName.isNotEmpty())
        file.setValue (kSkinNameKeyPrefix + id, displayName.substring (0, kMaxNameLength));
    // The options set no save delay, so the write is asked for here, before the broadcast, and
    // listeners can read its result.
    saved = file.saveIfNeeded();
    if (id != skinId)
    {
        skinId = id;
        sendChangeMessage();
    }
    return saved;
}

bool SkinPreference::setBuiltInSkin (int index)
{
    const auto chosen = index == 1 || index == 2 ? kBuiltInSkinIds[std::size_t (index)] : kBuiltInSkinIds[0];
    return setSkin (chosen, {});
}

juce::String SkinPreference::skinName() const
{
    // Cut again because the file may hold a longer name than setSkin writes.
    return file.getValue (kSkinNameKeyPrefix + skinId).substring (0, kMaxNameLength);
}
} // namespace tarvelo::skin
