#pragma once

#include "pages/r73/MainPage.h"
#include "skin/projection/NativeProjection.h"
#include "skin/session/CompositeWork.h"
#include "skin/session/NativeSkinSurface.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

// The r73 main page shown through a native skin: a component laid over the live page that owns the
// surface drawing the artwork, the projection of the page's controls onto it and the projected
// interaction that sends input on the artwork back to them. The page keeps all state; the session
// only reads it, on the message thread, and registers no parameter listener. Entry points and the
// timer never throw: failures become the error text and a status callback. [message]
namespace tarvelo::skin::native
{
class NativeSkinSession : public juce::Component, private juce::Timer
{
public:
    static constexpr const char* kComponentId = "quorvane.native-skin-session";
    static constexpr int kTimerIntervalMs = 50;
    static constexpr const char* kTargetOwner = "Current native R73 widget";

    using WorkerState = CompositeWorker;

    // What the compositing poll has done, for tests and benchmarks.
    struct CompositeCounts
    {
        std::int64_t posts = 0;       // requests handed to the worker
        std::int64_t items = 0;       // in the last request posted
        std::int64_t signatures = 0;  // controls remembered by source id
        std::int64_t projections = 0; // items the worker drew into the artwork
    };

    NativeSkinSession (ui::r73::MainPage& page, juce::AudioProcessorValueTreeState& parameters, juce::Component* host);
    ~NativeSkinSession() override;

    // Called whenever a load ends, succeeds or fails; may destroy the session.
    std::function<void()> statusCallback;

    // Proves the document fits the page, then starts loading the skin; current is the package the
    // editor still holds for this skin, or null.
    void loadAsync (const juce::File& manifest, const juce::String& expectedSha256, const juce::var& projectionDocument,
                    bool allowProof, std::shared_ptr<const Package> current);

    [[nodiscard]] const LoadState& loadState() const noexcept { return surface.loadState(); }
    [[nodiscard]] const juce::String& errorText() const noexcept { return error; }
    [[nodiscard]] bool hasInteraction() const noexcept { return interaction != nullptr; }
    // The projected interaction over the shown artwork; null until a package is shown.
    [[nodiscard]] r27::ProjectedInteraction* getInteraction() const noexcept { return interaction.get(); }
    [[nodiscard]] std::shared_ptr<const Package> package() const { return surface.package(); }
    // The projection document in use, with its derived controls.
    [[nodiscard]] const juce::var& activeProjectionDocument() const noexcept { return activeProjection; }

    // The live control behind a projected source id, found by id, else by the visible ref.
    [[nodiscard]] r25::ComponentRoutes::Target resolveTarget (juce::StringRef sourceId, juce::StringRef ref) const;
    // The surface's value source: a Slider's proportion, else the first known parameter's value, else 0.
    [[nodiscard]] float controlValue (juce::StringRef id, const juce::StringArray& parameterIds) const;
    // Hands the surface the notes the page's keys show held.
    void refreshKeyStates();
    // The interaction's popup placement: a call-out box inside its parent's room, anything else beside the area.
    void placePopupNearArea (juce::Component& component, juce::Rectangle<float> area);

    // Completes a projection document in place with the controls derived from measured planes.
    static void addDerivedControls (juce::var& document, const ui::r73::MainPage& page, int canvasWidth, int canvasHeight);
    // A template's plane carried onto another rectangle of its native frame. Throws std::invalid_argument.
    static juce::var deriveControlFromTemplate (const juce::var& templateControl, const juce::String& sourceId,
                                                const juce::String& ref, juce::Rectangle<int> rectangle,
                                                int canvasWidth, int canvasHeight);
    // The control's projected widget quad on the canvas. Throws std::invalid_argument.
    static Package::Display controlDisplayQuad (const juce::var& control, int canvasWidth, int canvasHeight);

    // The 20 Hz poll's body: takes the worker's result, signs every projected control, snapshots
    // the changed ones and posts a request when anything changed. Only while showing.
    void pollCompositing();
    [[nodiscard]] CompositeCounts compositeCounts() const noexcept;
    // Whether a compositing job is queued or running for this session.
    [[nodiscard]] bool isCompositing() const;
    // The worker state its jobs share, for tests.
    [[nodiscard]] std::weak_ptr<WorkerState> workerState() const { return worker; }

    void visibilityChanged() override;
    void resized() override;

private:
    void timerCallback() override;
    void packageChanged();
    void mountPackage (const Package& shown);
    void refuse (const juce::var& previousProjection);
    [[nodiscard]] NativeProjection::Resolver makeResolver();
    void reportStatus();
    [[nodiscard]] bool compositingActive() const;
    void takeCompositeResult (std::int64_t key, bool& changed);
    void postComposite (CompositeRequest&& request);

    // A control's signature with the snapshot and quad made for it.
    struct SignedControl
    {
        juce::MemoryBlock signature;
        juce::Image snapshot;
        Package::Display quad;
    };
    using SignatureMap = std::map<juce::String, SignedControl>;
    [[nodiscard]] SignatureMap signControls (const Package& shown, CompositeRequest& request, bool& changed) const;

    std::shared_ptr<WorkerState> worker;
    juce::Component::SafePointer<ui::r73::MainPage> page;
    juce::Component::SafePointer<juce::Component> host;
    juce::AudioProcessorValueTreeState& parameters;
    NativeSkinSurface surface;
    std::unique_ptr<NativeProjection> projection;
    std::unique_ptr<r27::ProjectedInteraction> interaction;
    juce::var activeProjection;
    juce::var requestedProjection;
    juce::String error;
    bool allowProof = false;
    SignatureMap signatureCache; // per source id; the first control with an id wins
    std::int64_t signatureGeneration = 0;
    std::int64_t lastItemCount = 0;
    std::int64_t posts = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NativeSkinSession)
};
} // namespace tarvelo::skin::native
