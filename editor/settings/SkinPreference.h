#pragma once

#include "editor/settings/SettingsFile.h"

#include <juce_events/juce_events.h>

#include <array>
#include <memory>

// The chosen skin, shared by every instance and editor of the process and kept in the appearance
// settings file; it broadcasts when the skin changes. [message], but shared() [any]
namespace tarvelo::skin
{
inline constexpr std::array<const char*, 3> kBuiltInSkinIds { "silver-console", "ember-walnut", "black-console" };

// One of the built-in ids, or a valid expansion skin id.
bool isKnownSkinId (const juce::String& id);

class SkinPreference : public juce::ChangeBroadcaster
{
public:
    static constexpr int kMaxNameLength = 64;

    // A valid expansion id (installed or not), "ember-walnut" and "black-console" stay; anything
    // else reads as "silver-console". Writes nothing.
    explicit SkinPreference (const juce::File& settingsFile);

    static std::shared_ptr<SkinPreference> shared();

    // False for an unknown id, which changes nothing; else stores the id (and an expansion's
    // non-empty name, cut to 64 characters), saves, broadcasts when the id changed and returns
    // whether saving worked. A failed save keeps the choice in memory.
    bool setSkin (const juce::String& id, const juce::String& displayName);
    // 1 "ember-walnut", 2 "black-console", else "silver-console".
    bool setBuiltInSkin (int index);

    [[nodiscard]] const juce::String& getSkinId() const noexcept { return skinId; }
    // The stored name of the current skin, at most 64 characters.
    [[nodiscard]] juce::String skinName() const;
    [[nodiscard]] bool lastSaveSucceeded() const noexcept { return saved; }

private:
    ui::SettingsFile file;
    juce::String skinId;
    bool saved = true;
};
} // namespace tarvelo::skin
