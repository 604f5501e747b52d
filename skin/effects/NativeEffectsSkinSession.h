#pragma once

#include "pages/r73/EffectsPage.h"
#include "skin/effects/package/EffectsSkinPackage.h"
#include "skin/projection/NativeProjection.h"
#include "skin/session/KeyStrips.h"
#include "skin/session/LoadState.h"
#include "skin/session/WidgetImage.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

// The r73 effects page as a pedal board through an effects skin: a component laid over the live
// page that loads the package on the effects pool, presents it at the placement of the native
// pedals, follows the native order once a pedal drag settles and carries the projected interaction
// that routes input on the artwork to the hidden controls. Its 20 Hz tick repaints what changed and
// captures the live controls the artwork cannot show, which the composite job projects into the
// artwork. Everything but the two jobs runs on the message thread; entry points and the timer
// never throw. [message]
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

    // A live control's flat picture and the quad it goes onto; the quad's id is the control's.
    struct CompositeItem
    {
        Package::Display quad;
        juce::Image snapshot;
    };

    // A skin package that may define glass planes, placed on the canvas at the offset.
    struct LayerSetRef
    {
        std::weak_ptr<const Package> package;
        juce::Point<int> offset;
    };

    struct CompositeRequest
    {
        std::uint64_t revision = 0;
        std::vector<CompositeItem> items;
        PedalPlacement placement {};
        std::vector<LayerSetRef> layerSets;
    };

    struct CompositeResult
    {
        std::uint64_t revision = 0;
        std::vector<WidgetImage> images;
        juce::String message; // empty on success
        PedalPlacement placement {};
    };

    struct RenderedControl
    {
        juce::Image snapshot;
        WidgetImage output;
    };

    // What the session shares with its jobs; the slots and the flags are guarded by the mutex, and
    // compositeRevision is written only under it.
    struct Worker
    {
        std::mutex mutex;
        std::optional<LoadRequest> pendingLoad;
        std::optional<LoadResult> loadResult;
        std::optional<CompositeRequest> pendingComposite;
        std::optional<CompositeResult> compositeResult;
        bool loadJobRunning = false;
        bool compositeJobRunning = false;
        std::atomic<bool> shutdown { false };
        std::atomic<std::uint64_t> loadGeneration { 0 };
        std::atomic<std::uint64_t> compositeRevision { 0 };

        // By control id; touched only by the composite job.
        std::map<juce::String, RenderedControl> renderCache;
        std::uint64_t renderCacheRevision = 0;
        // Items the composite job drew into the artwork so far, for tests.
        std::atomic<std::uint64_t> projections { 0 };
    };

    // A captured control: its signature, its snapshot and the quad made for it at a revision.
    struct SignedControl
    {
        juce::MemoryBlock signature;
        juce::Image snapshot;
        Package::Display quad;
        std::uint64_t revision = 0;
    };
    using SignatureMap = std::map<juce::String, SignedControl>;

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

    [[nodiscard]] const std::vector<WidgetImage>& widgetImages() const noexcept { return widgets; }
    [[nodiscard]] const PedalPlacement& getCompositePlacement() const noexcept { return compositePlacement; }
    [[nodiscard]] const SignatureMap& signatures() const noexcept { return signatureCache; }
    // Composite requests handed to the worker, for tests and benchmarks.
    [[nodiscard]] std::uint64_t compositeRequestCount() const noexcept { return requestsSent; }

    // Tests only: sees every area the session repaints, in component coordinates.
    std::function<void (juce::Rectangle<int>)> onRepaint;

    // The timer's steps, in its order; tests call them through the showing seam.
    void tick();
    struct TakenResults
    {
        std::optional<LoadResult> load;
        std::optional<CompositeResult> composite;
    };
    // Moves the finished load out of the worker unless dragging, the composite result when showing.
    [[nodiscard]] TakenResults takeResults (bool dragging, bool showing);
    void acceptLoadResult (LoadResult result);
    // Requeues or supersedes the load of a destination-view package once the native order settles.
    void followNativeOrder();
    // Brings the presentation to the effective placement after the native modules moved,
    // repainting the moved pedals and their nearest shadows at the old and the new x.
    void followPresentedPlacement();
    // Rebuilds the projection once the native modules stand elsewhere and no gesture runs.
    void followProjectedPlacement();

    // The order background can stand for chassis and pedals.
    [[nodiscard]] bool bakedBackdropUsable() const;
    // Repaints the component area of a canvas rectangle; nothing without a package.
    void repaintCanvasArea (juce::Rectangle<int> canvasArea);
    // A value control's value: a Slider's proportion, else its first known parameter's, else 0.
    [[nodiscard]] float controlValue (const Package::Control& control) const;

    // The held keys of the page's keyboard: each strip whose held mask changed is repainted.
    void refreshKeyStates();
    // The grounded drop marker of the dragged pedal at the position it would land on, shown only
    // while the page's drag runs on a showing, enabled page and session; old bounds repainted.
    void updateDragMarker();
    [[nodiscard]] int dragMarkerPedal() const noexcept { return marker.pedal; }
    [[nodiscard]] int dragMarkerPosition() const noexcept { return marker.position; }
    [[nodiscard]] const MarkerGeometry& dragMarkerGeometry() const noexcept { return marker.geometry; }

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

    void paint (juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void enablementChanged() override;

private:
    void timerCallback() override { tick(); }
    struct DragMarker
    {
        int pedal = -1, position = -1;
        MarkerGeometry geometry;
    };

    void followBakedBackdrop();
    // The engine slots back to front: by their modules' child index, engine order without a page.
    [[nodiscard]] std::array<int, kPedalCount> pedalZOrder() const;
    void paintPedal (juce::Graphics& g, int engine, const PedalPlacement& placement, bool baked) const;
    void paintShadows (juce::Graphics& g, const PedalPlacement& placement) const;
    void paintHint (juce::Graphics& g) const;
    void paintDragMarker (juce::Graphics& g) const;
    // The pedal and rack position the marker should show now, or (-1, -1).
    [[nodiscard]] std::pair<int, int> wantedDragMarker() const;
    void repaintMarkerBounds();
    void repaintMovedPedal (int engine, int nativeX);
    void repaintValueFrames();
    void repaintChangedLayers (const Package& layerSet, juce::Point<int> offset);
    [[nodiscard]] juce::Point<int> pedalOrigin (int engine, int nativeX) const;
    // Step 12; whether the result was current and carried a message.
    bool applyCompositeResult (std::optional<CompositeResult> result);
    // Steps 13 to 15. Throws std::exception; the request and the new map are then dropped.
    void requestComposite (bool forced);
    [[nodiscard]] std::vector<LayerSetRef> layerSets (const PedalPlacement& placement) const;
    // Appends the control's item when it is captured; marks changed when its snapshot is new.
    void captureControl (const juce::var& control, CompositeRequest& request, SignatureMap& next, bool& changed) const;
    void sendComposite (CompositeRequest&& request);
    void repaintArea (juce::Rectangle<int> area);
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

    std::vector<WidgetImage> widgets;
    PedalPlacement compositePlacement {};
    SignatureMap signatureCache; // per control id; the first control of an id wins
    std::uint64_t lastRequestedRevision = 0;
    std::uint64_t lastItemCount = 0;
    std::map<juce::String, juce::Image> layerFrames; // value control id -> frame image last drawn
    bool lastBaked = false;
    HeldKeys keyStates {};
    DragMarker marker;
    std::uint64_t repaints = 0; // counts every repaint; nothing reads it
    std::uint64_t requestsSent = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NativeEffectsSkinSession)
};
} // namespace tarvelo::skin::native
