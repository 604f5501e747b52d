#pragma once

#include "editor/skins/SkinSessions.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class TarveloAudioProcessor;
class TarveloAudioProcessorEditor;

namespace tarvelo::skin::native
{
class NativeSkinSession;
class NativeEffectsSkinSession;
} // namespace tarvelo::skin::native

namespace tarvelo::skin::r25
{
class ComponentRoutes;
} // namespace tarvelo::skin::r25

namespace tarvelo::skin::r27
{
class ProjectedInteraction;
} // namespace tarvelo::skin::r27

// The editor's native skin views: the session over its open r73 page (the main page's, or the
// effects page's) and the projected fascia input over its artboard, on the processor's parameter
// tree with the editor as host. [message]
namespace tarvelo::ui
{
class NativeSkinViews final : public skin::SkinSessions
{
public:
    NativeSkinViews (juce::AudioProcessorValueTreeState& parameters, juce::Component& host);
    ~NativeSkinViews() override;

    bool create (skin::SkinPageKind kind, StandInPage& slotPage, std::function<void()> statusChanged) override;
    void destroy() override;
    [[nodiscard]] std::optional<skin::SkinPageKind> current() const override;
    [[nodiscard]] skin::SkinSessionState state() const override;
    void loadMain (const juce::File& manifest, const juce::String& manifestSha256, const juce::var& projection, bool allowProof,
                   std::shared_ptr<const skin::native::Package> package) override;
    void loadEffects (const juce::File& manifest, const juce::String& manifestSha256, bool allowProof,
                      std::shared_ptr<const skin::native::EffectsSkinPackage> package) override;
    [[nodiscard]] std::shared_ptr<const skin::native::Package> mainPackage() const override;
    [[nodiscard]] std::shared_ptr<const skin::native::EffectsSkinPackage> effectsPackage() const override;
    [[nodiscard]] juce::Rectangle<int> projectedBoundsOf (juce::Component& component) const override;
    void place() override;

    juce::Result installInteraction (juce::Component& root, const juce::var& inventory, const juce::var& projection) override;
    void removeInteraction() override;
    [[nodiscard]] bool hasFasciaInteraction() const override { return fascia != nullptr; }
    [[nodiscard]] juce::Rectangle<int> fasciaBoundsOf (juce::Component& component) const override;
    void placeInteraction (juce::Rectangle<int> bounds, juce::AffineTransform transform) override;

    [[nodiscard]] skin::native::NativeSkinSession* getMainSession() const noexcept { return mainSession.get(); }
    [[nodiscard]] skin::native::NativeEffectsSkinSession* getEffectsSession() const noexcept { return effectsSession.get(); }
    [[nodiscard]] skin::r27::ProjectedInteraction* getFasciaInteraction() const noexcept { return fascia.get(); }

private:
    [[nodiscard]] juce::Component* sessionComponent() const noexcept;

    juce::AudioProcessorValueTreeState& parameters;
    juce::Component& host;
    std::unique_ptr<skin::native::NativeSkinSession> mainSession;
    std::unique_ptr<skin::native::NativeEffectsSkinSession> effectsSession;
    juce::Component::SafePointer<juce::Component> page; // the page the session lies over
    std::shared_ptr<skin::r25::ComponentRoutes> routes;
    std::unique_ptr<skin::r27::ProjectedInteraction> fascia;
};

// Gives the editor its native skin views and its artboards the real pages in their slots.
void installNativeSkinViews (TarveloAudioProcessorEditor& editor, TarveloAudioProcessor& processor);
} // namespace tarvelo::ui
