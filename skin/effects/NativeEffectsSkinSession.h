#pragma once

#include "pages/r73/EffectsPage.h"
#include "skin/effects/package/EffectsSkinPackage.h"
#include "skin/projection/ProjectedInteraction.h"
#include "skin/session/LoadState.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The r73 effects page as a pedal board through an effects skin: a component laid over the live
// page. It does not show artwork yet: a load ends on the message thread, taking the package it was
// handed, and without one it fails plainly; it has no projected interaction. [message]
namespace tarvelo::skin::native
{
class NativeEffectsSkinSession : public juce::Component
{
public:
    static constexpr const char* kComponentId = "quorvane.native-effects-skin";
    static constexpr const char* kNotShownYet = "FX skin artwork cannot be shown yet";

    NativeEffectsSkinSession (ui::r73::EffectsPage& page, juce::AudioProcessorValueTreeState& parameters, juce::Component* host);
    ~NativeEffectsSkinSession() override;

    // Called whenever a load ends, succeeds or fails.
    std::function<void()> statusCallback;

    // Starts showing the skin of the descriptor; current is the package the editor still holds for
    // it, or null. Returns at once.
    void loadAsync (const juce::File& descriptor, const juce::String& expectedSha256, bool allowProof,
                    std::shared_ptr<const EffectsSkinPackage> current);
    // Ends the newest load: shows the package, or with null fails with the message.
    void finishLoad (std::shared_ptr<const EffectsSkinPackage> shown, const juce::String& message);

    [[nodiscard]] const LoadState& loadState() const noexcept { return state; }
    [[nodiscard]] std::shared_ptr<const EffectsSkinPackage> package() const { return presented; }
    [[nodiscard]] r27::ProjectedInteraction* getInteraction() const noexcept { return nullptr; }
    [[nodiscard]] const juce::File& getDescriptorFile() const noexcept { return descriptorFile; }

private:
    juce::Component::SafePointer<ui::r73::EffectsPage> page;
    juce::Component::SafePointer<juce::Component> host;
    juce::AudioProcessorValueTreeState& parameters;
    LoadState state;
    std::shared_ptr<const EffectsSkinPackage> presented;
    juce::File descriptorFile;
    juce::String descriptorSha256;
    bool allowProof = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NativeEffectsSkinSession)
};
} // namespace tarvelo::skin::native
