#include "skin/effects/NativeEffectsSkinSession.h"

#include "platform/MessageThread.h"

#include <utility>

namespace tarvelo::skin::native
{
NativeEffectsSkinSession::NativeEffectsSkinSession (ui::r73::EffectsPage& pageToShow, juce::AudioProcessorValueTreeState& tree,
                                                    juce::Component* hostComponent)
    : page (&pageToShow), host (hostComponent), parameters (tree)
{
    setComponentID (kComponentId);
    setInterceptsMouseClicks (false, true);
}

NativeEffectsSkinSession::~NativeEffectsSkinSession() = default;

void NativeEffectsSkinSession::loadAsync (const juce::File& descriptor, const juce::String& expectedSha256, bool proofAllowed,
                                          std::shared_ptr<const EffectsSkinPackage> current)
{
    jassert (onMessageThread());
    descriptorFile = descriptor;
    descriptorSha256 = expectedSha256;
    allowProof = proofAllowed;
    state.loading = true;
    state.message.clear();
    const auto generation = ++state.requestGeneration;
    juce::MessageManager::callAsync (
        [weak = juce::Component::SafePointer<NativeEffectsSkinSession> (this), generation, current = std::move (current)]() mutable
        {
            if (weak != nullptr && weak->state.loading && weak->state.requestGeneration == generation)
                weak->finishLoad (std::move (current), kNotShownYet);
        });
    if (statusCallback)
        statusCallback();
}

void NativeEffectsSkinSession::finishLoad (std::shared_ptr<const EffectsSkinPackage> shown, const juce::String& message)
{
    state.loading = false;
    if (shown != nullptr)
    {
        presented = std::move (shown);
        state.ready = true;
        state.proofOnly = presented->proofOnly;
        state.shownGeneration = state.requestGeneration;
        state.message.clear();
    }
    else
        state.message = message;
    if (statusCallback)
        statusCallback();
}
} // namespace tarvelo::skin::native
