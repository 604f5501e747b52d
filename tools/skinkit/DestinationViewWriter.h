#pragma once

#include "skin/effects/package/EffectsSkinPackage.h"
#include "tools/skinkit/EffectsPageMeasurement.h"
#include "tools/skinkit/KitPicture.h"
#include "tools/skinkit/KitProfile.h"
#include "tools/skinkit/SkinManifestWriter.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The skin kit's writer of destination-view artwork over an effects page measurement, in a folder
// that is the package root: a chassis skin package with the rail rotaries, its projection placing
// the embedded controls too; for each engine and destination slot a view skin package (over the
// whole canvas, raster origin 0, 0; its controls the pedal's "KN-" controls moved to that slot),
// its projection and its shadow; and the order
// backgrounds of chosen engine orders as PNG files and, when asked, in an order archive. A
// background is a pattern under every rotary's frame at 0.25 as the views and the chassis draw
// it, shifted by the tint asked for its engine (the rail's: kRail), so an untinted rotary needs no
// correction. What a writer writes is what a version 2 or 3 descriptor names.
namespace tarvelo::skin::kit
{
using EngineOrder = std::array<int, 5>; // the engine index at each position from the left
using Tint = std::array<int, 3>;        // added to red, green and blue, the result clamped to 0..255

class DestinationViewWriter
{
public:
    static constexpr int kRail = -1;
    static constexpr const char* kArchiveName = "orders/orders.qrvtile";
    static constexpr const char* kChassisId = "silver-console-chassis";

    struct View
    {
        int engine = 0, slot = 0;
        int nativeX = 0;
        juce::Point<int> rasterOrigin;
        juce::File manifest; // where it is written; absent when the view was not written
        juce::String sha256; // of no bytes when the view was not written
        juce::String sourceSceneSha256;
        juce::var projection;
        juce::var shadow; // {"bounds", "path" (relative to the root), "sha256"}
        SkinManifestWriter::Written package;
    };

    struct Baseline
    {
        EngineOrder engineOrder {};
        juce::String path; // relative to the root
        juce::File png;
        juce::String sha256;
        std::uint64_t archiveImage = 0; // its image in the archive
    };

    struct Written
    {
        juce::File root;
        SkinManifestWriter::Written chassis;
        juce::var chassisProjection;
        std::array<std::array<View, 5>, 5> views; // by engine, then destination slot
        std::vector<Baseline> baselines;
        juce::File archive; // none without an archive
        juce::String archiveIndexSha256;
    };

    // Drawn artwork in place of the seeded pattern and the flat frames: the board of an order
    // before its rotaries, and the frame of a rotary of an engine's view at a slot (the rail's:
    // kRail) at a value; a background is its board with every rotary's frame at 0.25 on it.
    struct Art
    {
        std::function<Picture (const EngineOrder&)> board;
        std::function<Picture (int engine, int slot, juce::Rectangle<int> canvasBounds, double value)> frame;
    };

    explicit DestinationViewWriter (EffectsPageMeasurement measurement, const Profile& profile = tinyProfile());

    [[nodiscard]] const Profile& profile() const noexcept { return scale; }
    [[nodiscard]] const EffectsPageMeasurement& measurement() const noexcept { return page; }

    // Frames of every rotary, chassis and views, at values evenly from 0 to 1; the profile's proof
    // count unless set (129 for the production contract).
    void setRotaryFrames (int count) { frames = count; }
    [[nodiscard]] int rotaryFrames() const noexcept { return frames; }
    // Backgrounds of these orders, in the order added; every one of the 120 with addAllBaselines.
    void addBaseline (const EngineOrder& order) { orders.push_back (order); }
    void addAllBaselines();
    void useOrderArchive() { archived = true; }
    void tint (int engine, const Tint& shift) { tints[std::size_t (engine + 1)] = shift; }
    void paintWith (Art art);
    // The baseline PNG files written under this folder instead of the package root (their paths
    // stay relative to it), so a copy of the root leaves them behind.
    void writeBaselinesInto (const juce::File& folder) { baselineRoot = folder; }
    // The scene digest the chassis and views name, the kit's own unless set.
    void setSourceScene (const juce::String& sha256);
    [[nodiscard]] const juce::String& sourceSceneSha256() const noexcept { return sourceScene; }
    // Runs on every view's manifest writer before it writes.
    void editViews (std::function<void (int engine, int slot, SkinManifestWriter&)> edit) { viewEdit = std::move (edit); }
    SkinManifestWriter& chassis() { return chassisWriter; }

    // Writes everything into the folder, once per writer: the views of these placements, all 25
    // without any; the others are named with their projections and shadows but not written.
    Written write (const juce::File& folder, const std::vector<skin::native::PedalPlacement>& placements = {});
    // After write: one more view package of the engine at the slot, in a folder of its own named
    // by the variant, the edit made on its writer last; its shadow is the slot's.
    View writeView (int engine, int slot, const juce::String& variant, const std::function<void (SkinManifestWriter&)>& edit = {});
    // After write: one more chassis package of frameCount frames per rotary, in a folder of its own
    // named by the variant, the edit made on its writer last.
    SkinManifestWriter::Written writeChassis (const juce::String& variant, int frameCount,
                                              const std::function<void (SkinManifestWriter&)>& edit = {}) const;

    // The background of an order as the writer draws it.
    [[nodiscard]] Picture background (const EngineOrder& order) const;
    // The canvas rectangles of the rotaries of an engine's view at a slot, in package order.
    [[nodiscard]] std::vector<juce::Rectangle<int>> rotaryBounds (int engine, int slot) const;

private:
    EffectsPageMeasurement page;
    const Profile& scale;
    int frames;
    SkinManifestWriter chassisWriter;
    std::vector<EngineOrder> orders;
    bool archived = false;
    std::array<Tint, 6> tints {}; // the rail, then by engine
    std::function<void (int, int, SkinManifestWriter&)> viewEdit;
    std::optional<Art> art;
    juce::File baselineRoot;
    juce::String sourceScene { SkinManifestWriter::kSourceScene };
    juce::File root;

    // The art's frames and board on a chassis or view writer.
    void paintPackage (SkinManifestWriter& writer, int engine, int slot) const;

    // A view's entry without its package, its manifest in the folder the variant names.
    [[nodiscard]] View namedView (int engine, int slot, const juce::String& variant) const;
    // The rail rotaries added to the writer; the chassis projection: they and the embedded controls.
    juce::var addChassisControls (SkinManifestWriter& writer, int frameCount) const;
    [[nodiscard]] juce::var writeShadow (int engine, int slot) const;
    void paintRotaries (Picture& picture, const std::vector<juce::Rectangle<int>>& bounds, const Tint& shift, int engine, int slot) const;
    [[nodiscard]] std::vector<Baseline> writeBaselines (Written& written) const;
};
} // namespace tarvelo::skin::kit
