#pragma once

#include "content/integrity/ContentCancellation.h"
#include "skin/LosslessOrderArchive.h"
#include "skin/effects/package/MarkerGeometry.h"
#include "skin/package/Package.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

// The validated effects-page artwork of one skin. Every package handed out is an immutable
// snapshot made by makeSnapshot (EffectsSnapshot.h) and held as shared_ptr<const
// EffectsSkinPackage>; a new state is a new snapshot. Skin packages, the order archive, images and
// projection documents are shared by reference counting, the rest is held by value. [any]
namespace tarvelo::skin::native
{
// For each engine index 0 to 4, the native x origin of the destination where that engine's pedal
// stands: 128 + 260 × its position from the left, each of the five used once.
using PedalPlacement = std::array<int, 5>;

// Saturation, lo-fi, modulation, delay, reverb from left to right.
inline constexpr PedalPlacement kDefaultPedalPlacement { 908, 1168, 128, 388, 648 };

inline constexpr std::size_t kPedalCount = 5;

enum class ReorderPresentation
{
    translatedPedals = 0,
    groundedMarker = 1,
};

class EffectsSkinPackage
{
public:
    struct ReceiverShadow
    {
        std::int32_t nativeX = 0; // of the destination it belongs to
        std::int32_t x = 0, y = 0, w = 0, h = 0; // canvas pixels
        juce::Image alpha;
    };

    struct PedalSlot
    {
        std::int32_t engineIndex = 0;
        std::int32_t nativeOriginX = 0;
        std::int32_t rasterOriginX = 0, rasterOriginY = 0;
        std::shared_ptr<const Package> package;          // empty while the slot is not loaded
        std::shared_ptr<const Package> correctedPackage; // corrected for the order background
        juce::var projection;
        std::vector<ReceiverShadow> receiverShadows;
    };

    // One per pedal and destination slot.
    struct DestinationView
    {
        std::int32_t destinationSlot = 0;
        std::int32_t nativeOriginX = 0;
        std::int32_t rasterOriginX = 0, rasterOriginY = 0;
        juce::File manifest;
        juce::String manifestSha256;
        juce::String sourceSceneSha256; // the source identity the view's package must carry
        juce::var projection;
        juce::var shadow;      // void when absent
        MarkerGeometry marker; // the grounded presentation only
    };

    // One order background: the engine index at each rack position from the left, the background
    // PNG with its SHA-256, and the image of the package's order archive that holds it.
    struct OrderBaseline
    {
        std::array<int, 5> engineOrder {};
        std::uint64_t archiveImage = 0;
        juce::File png;
        juce::String pngSha256;
    };

    struct Translation
    {
        double tx = 0.0, ty = 0.0;
    };

    EffectsSkinPackage() = default;
    ~EffectsSkinPackage();
    EffectsSkinPackage (const EffectsSkinPackage&) = default;
    EffectsSkinPackage& operator= (const EffectsSkinPackage&) = default;

    juce::String id;
    juce::String descriptorSha256;
    juce::String sourceSceneSha256;
    juce::String compositeSourceSha256;
    bool proofOnly = false;
    bool usesDestinationViews = false;
    ReorderPresentation presentation = ReorderPresentation::translatedPedals;
    int canvasWidth = 0;
    int canvasHeight = 0;
    std::shared_ptr<const Package> chassis;
    std::shared_ptr<const Package> correctedChassis;
    bool correctRailControls = false;
    juce::var chassisProjection;
    std::array<PedalSlot, kPedalCount> pedals;
    std::array<std::vector<DestinationView>, kPedalCount> destinationViews; // by engine index
    std::vector<OrderBaseline> orderBaselines;
    std::shared_ptr<const LosslessOrderArchive> orderArchive; // null: the baselines are PNG files
    juce::Image orderBackground;
    juce::File packageRoot;
    Translation translationPerNativeX;
    std::uint64_t decodedBytes = 0;
    bool shared = false;

    // Reads the descriptor whose SHA-256 the caller knows (compared ignoring case) with every skin
    // package from Package::load: loadEffectsSkinPackage (skin/effects/EffectsSkinLoad.h) with
    // shared false. Throws std::runtime_error with the sentence of the first failed check.
    static std::shared_ptr<const EffectsSkinPackage> load (const juce::File& descriptor, const juce::String& expectedSha256,
                                                           const PedalPlacement& placement, const state::CancelCheck& cancel);

    // A new snapshot of the package with the pedal slots of the placement loaded
    // (loadDestinationViewsWithin, skin/effects/DestinationViews.h); a plain snapshot without
    // destination views. Throws std::runtime_error with the sentence of the first failed check.
    // [a worker thread]
    static std::shared_ptr<const EffectsSkinPackage> loadDestinationViews (const EffectsSkinPackage& package,
                                                                           const PedalPlacement& placement,
                                                                           const state::CancelCheck& cancel);

    // True without destination views; else whether every pedal slot holds a package and stands at
    // the placement's native x.
    [[nodiscard]] bool matchesPlacement (const PedalPlacement& placement) const;
    // The native origin x of each pedal slot, by engine index.
    [[nodiscard]] PedalPlacement placement() const;

    // Tests only: called in every package destructor with the destroying thread.
    using DestroyedHook = void (*) (std::thread::id thread);
    static inline std::atomic<DestroyedHook> destroyedHook { nullptr };
};
} // namespace tarvelo::skin::native
