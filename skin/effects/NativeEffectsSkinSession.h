#pragma once

#include "pages/r73/EffectsPage.h"
#include "skin/effects/package/EffectsSkinPackage.h"
#include "skin/projection/NativeProjection.h"
#include "skin/session/LoadState.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

// The r73 effects page as a pedal board through an effects skin: a component laid over the live
// page that loads the package on the effects pool, presents it at the placement of the native
// pedals, follows the native order once a pedal drag settles and carries the projected interaction
// that routes input on the artwork to the hidden controls. Everything but the load job runs on the
// message thread; entry points and the timer never throw. [message]
namespace tarvelo::skin::native
{
class NativeEffectsSkinSession : public juce::Component, private juce::Timer
{
public:
    static constexpr const char* kComponentId = "quorvane.native-effects-skin";
    static constexpr int kTimerHz = 20;

    struct LoadRequest
    {
        std::uint64_t generation = 0;
        juce::File descriptor;
        juce::String expectedSha256;
        std::shared_ptr<const EffectsSkinPackage> current; // may be null
        PedalPlacement placement {};
    };

    struct LoadResult
    {
        std::uint64_t generation = 0;
        std::shared_ptr<const EffectsSkinPackage> package; // null on failure
        juce::String message;                               // empty on success
    };

    // What the session shares with its jobs; the slots and the flag are guarded by the mutex.
    struct Worker
    {
        std::mutex mutex;
        std::optional<LoadRequest> pendingLoad;
        std::optional<LoadResult> loadResult;
        bool loadJobRunning = false;
        std::atomic<bool> shutdown { false };
        std::atomic<std::uint64_t> loadGeneration { 0 };
    };

    NativeEffectsSkinSession (ui::r73::EffectsPage& page, juce::AudioProcessorValueTreeState& parameters, juce::Component* host);
    ~NativeEffectsSkinSession() override;

    // Called after the load state changes; must not destroy the session.
    std::function<void()> statusCallback;

    // Starts showing the skin of the descriptor; current is the package the editor still holds for
    // it, or null. Returns at once.
    void loadAsync (const juce::File& descriptor, const juce::String& expectedSha256, bool allowProof,
                    std::shared_ptr<const EffectsSkinPackage> current);

    [[nodiscard]] const LoadState& loadState() const noexcept { return state; }
    [[nodiscard]] std::shared_ptr<const EffectsSkinPackage> package() const { return presented; }
    // The projected interaction over the presented artwork; null until a package is presented.
    [[nodiscard]] r27::ProjectedInteraction* getInteraction() const noexcept { return interaction.get(); }
    [[nodiscard]] const juce::File& getDescriptorFile() const noexcept { return descriptorFile; }
    [[nodiscard]] const juce::var& projectionDocument() const noexcept { return document; }
    [[nodiscard]] const PedalPlacement& getPresentedPlacement() const noexcept { return presentedPlacement; }
    [[nodiscard]] const PedalPlacement& getProjectedPlacement() const noexcept { return projectedPlacement; }
    [[nodiscard]] const PedalPlacement& getRequestedPlacement() const noexcept { return requestedPlacement; }
    [[nodiscard]] std::uint64_t getPresentationRevision() const noexcept { return presentationRevision; }
    // The state its jobs share, for tests.
    [[nodiscard]] std::weak_ptr<Worker> workerState() const { return worker; }

    // The timer's steps, in its order; tests call them through the showing seam.
    void tick();
    // Moves the finished load out of the worker unless a drag is in progress.
    [[nodiscard]] std::optional<LoadResult> takeLoadResult();
    void acceptLoadResult (LoadResult result);
    // Requeues or supersedes the load of a destination-view package once the native order settles.
    void followNativeOrder();
    // Brings the presentation to the effective placement after the native modules moved.
    void followPresentedPlacement();
    // Rebuilds the projection once the native modules stand elsewhere and no gesture runs.
    void followProjectedPlacement();

    // The x of each engine's module in its parent; zeros without a page.
    [[nodiscard]] PedalPlacement nativePlacement() const;
    // Where the artwork presents the pedals.
    [[nodiscard]] PedalPlacement effectivePlacement() const;
    [[nodiscard]] bool isDragInProgress() const;

    // The engine slot whose pedal projection holds the source id, or -1.
    [[nodiscard]] int pedalOfSourceId (const juce::String& sourceId) const;
    // The presented package's projection at the placement, with the page's aliases and derived
    // controls; void without a package. Throws std::exception.
    [[nodiscard]] juce::var buildProjectionDocument (const PedalPlacement& placement) const;
    // The live control behind a projected source id, found by id, by its alias row, else by ref.
    [[nodiscard]] r25::ComponentRoutes::Target resolveTarget (juce::StringRef sourceId, juce::StringRef ref) const;
    // The interaction's popup placement: a call-out box inside its parent's room, anything else beside the area.
    void placePopupNearArea (juce::Component& component, juce::Rectangle<float> area);

    void resized() override;
    void visibilityChanged() override;
    void enablementChanged() override;

private:
    void timerCallback() override { tick(); }
    void queueLoad (std::shared_ptr<const EffectsSkinPackage> current, const PedalPlacement& placement);
    void present (const LoadResult& result);
    void rebuildPedalIndex();
    // Throws std::exception.
    void rebuildProjection();
    [[nodiscard]] NativeProjection::Resolver makeResolver();
    [[nodiscard]] bool isGrounded() const;
    [[nodiscard]] bool isGestureActive() const;
    void cancelGroundedDrag();
    void reportStatus();

    std::shared_ptr<Worker> worker;
    juce::Component::SafePointer<ui::r73::EffectsPage> page;
    juce::Component::SafePointer<juce::Component> host;
    juce::AudioProcessorValueTreeState& parameters;
    std::shared_ptr<const EffectsSkinPackage> presented;
    std::unique_ptr<NativeProjection> projection;
    std::unique_ptr<r27::ProjectedInteraction> interaction;
    LoadState state;
    PedalPlacement presentedPlacement {};
    PedalPlacement projectedPlacement {};
    PedalPlacement requestedPlacement {};
    juce::File descriptorFile;
    juce::String descriptorSha256;
    std::uint64_t presentationRevision = 0;
    juce::var document;
    std::map<juce::String, int> pedalIndex;
    bool allowProof = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NativeEffectsSkinSession)
};
} // namespace tarvelo::skin::native
