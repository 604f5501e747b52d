/*
 * Writes the artwork of an effects package below one root folder: a chassis package, a package per
 * placed pedal view, a shadow per view and a full background for each requested engine order.
 * Options and orders are collected first; write then sets root, which the other writing methods
 * depend on, and fills a Written for the caller. Pixels come from the Art given to paintWith or,
 * without one, from seeded patterns and computed colours. Rotaries are the controls whose ref
 * starts with KN-, and both the view packages and the backgrounds move them from their measured
 * place to the slot.
 */
#include "tools/skinkit/DestinationViewWriter.h"

#include "tools/skinkit/KitDigests.h"
#include "tools/skinkit/KitDocument.h"
#include "tools/skinkit/KitPng.h"
#include "tools/skinkit/OrderArchiveWriter.h"
#include "tools/skinkit/PedalProjection.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tarvelo::skin::kit
{
namespace
{
constexpr int kBackgroundSeed = 41;
constexpr std::uint64_t kShadowSeed = 59;
// The one value at which rotaries are painted into an order background, with or without art.
constexpr double kBaselineValue = 0.25;
// Five engines can be ordered in 5! = 120 ways.
constexpr int kOrders = 120;

void writeFile (const juce::File& file, const juce::MemoryBlock& bytes)
{
    // The result of creating the folder is not looked at, since a missing folder makes the write
    // below fail and throw.
    file.getParentDirectory().createDirectory();
    if (! file.replaceWithData (bytes.getData(), bytes.getSize()))
        throw std::runtime_error ("the kit could not write " + file.getFullPathName().toStdString());
}

juce::String viewName (int engine, int slot) { return juce::String (engine) + "-" + juce::String (slot); }

// No placements at all means every view. Otherwise a view counts when some placement puts the
// engine at exactly the slot's native x; a position between slots matches none.
bool placed (const std::vector<skin::native::PedalPlacement>& placements, int engine, int slot)
{
    if (placements.empty())
        return true;
    for (const auto& placement : placements)
        if (placement[std::size_t (engine)] == pedalNativeX (slot))
            return true;
    return false;
}

RgbaImage asRgba (const Picture& picture) { return { picture.width, picture.height, picture.rgba }; }
} // namespace

DestinationViewWriter::DestinationViewWriter (EffectsPageMeasurement measurement, const Profile& profile)
    : page (std::move (measurement)), scale (profile), frames (profile.proofFrames), chassisWriter (profile)
{
    chassisWriter.set ("id", kChassisId);
}

// The chassis writer is a member that exists before write, so it is painted here at once. The view
// writers are painted as writeView creates them.
void DestinationViewWriter::paintWith (Art drawn)
{
    art = std::move (drawn);
    paintPackage (chassisWriter, kRail, 0);
}

void DestinationViewWriter::setSourceScene (const juce::String& sha256)
{
    sourceScene = sha256;
    chassisWriter.setSourceScene (sha256);
}

void DestinationViewWriter::paintPackage (SkinManifestWriter& writer, int engine, int slot) const
{
    // Set before the test for art, so that a package without art names the source scene too.
    writer.setSourceScene (sourceScene);
    if (! art)
        return;
    EngineOrder order { 0, 1, 2, 3, 4 };
    // Puts the engine in its slot by one swap with the engine that was there, so the order stays a
    // permutation: engine 3 in slot 1 turns 0 1 2 3 4 into 0 3 2 1 4.
    if (engine != kRail)
        std::swap (order[std::size_t (slot)], order[std::size_t (std::find (order.begin(), order.end(), engine) - order.begin())]);
    writer.setBackground (art->board (order));
    // The frame function is captured by copy, so the writer does not depend on art staying as it
    // is now.
    writer.paintFrames ([frame = art->frame, engine, slot] (const juce::String&, juce::Rectangle<int> bounds, double value)
                        { return frame (engine, slot, bounds, value); });
}

// Rows of the chassis become controls with frames and also planes of the projection; embedded
// controls become planes only. The controls are added to the writer as a side effect, so run this
// once for each writer.
juce::var DestinationViewWriter::addChassisControls (SkinManifestWriter& writer, int frameCount) const
{
    juce::Array<juce::var> planes;
    for (const auto& row : page.chassis)
    {
        writer.addControl (row.control.sourceId, row.control.pageBounds, frameCount, row.control.parameterIds);
        planes.add (controlPlane (row.control, row.control.pageBounds, scale));
    }
    for (const auto& control : page.embedded)
        planes.add (controlPlane (control, control.pageBounds, scale));
    return projectionOf (planes, scale);
}

// Starts from a fresh writer, so settings made on chassisWriter, other than art and source scene,
// do not carry over. edit runs last and can override the rest. It needs the root that write sets,
// and an empty variant writes to the main chassis folder.
SkinManifestWriter::Written DestinationViewWriter::writeChassis (const juce::String& variant, int frameCount,
                                                                 const std::function<void (SkinManifestWriter&)>& edit) const
{
    SkinManifestWriter writer (scale);
    (void) addChassisControls (writer, frameCount);
    paintPackage (writer, kRail, 0);
    writer.set ("id", kChassisId);
    if (edit)
        edit (writer);
    return writer.write (root.getChildFile ("chassis" + variant));
}

// Appends to the orders already requested, so one requested before appears twice.
void DestinationViewWriter::addAllBaselines()
{
    for (int n = 0; n < kOrders; ++n)
        orders.push_back (OrderArchiveBuilder::engineOrderNumber (n));
}

// The rectangles keep the order of the module's controls, and paintRotaries picks its colours by
// that index.
std::vector<juce::Rectangle<int>> DestinationViewWriter::rotaryBounds (int engine, int slot) const
{
    std::vector<juce::Rectangle<int>> bounds;
    const auto& module = page.modules[std::size_t (engine)];
    for (const auto& control : module.controls)
        if (control.ref.startsWith ("KN-"))
            bounds.push_back (scale.toCanvas (movedTo (control.pageBounds, module, pedalNativeX (slot))));
    return bounds;
}

// With art, each frame is copied over its area row by row, four bytes a pixel, and shift is not
// used. Every area must lie inside the picture, as nothing is clipped.
void DestinationViewWriter::paintRotaries (Picture& picture, const std::vector<juce::Rectangle<int>>& bounds, const Tint& shift,
                                           int engine, int slot) const
{
    if (art)
    {
        for (const auto& area : bounds)
        {
            const auto frame = art->frame (engine, slot, area, kBaselineValue);
            for (int y = 0; y < area.getHeight(); ++y)
                std::memcpy (picture.pixel (area.getX(), area.getY() + y), frame.pixel (0, y), std::size_t (area.getWidth()) * 4);
        }
        return;
    }
    for (std::size_t c = 0; c < bounds.size(); ++c)
    {
        const auto colour = SkinManifestWriter::frameColour (int (c), kBaselineValue);
        for (int y = bounds[c].getY(); y < bounds[c].getBottom(); ++y)
            for (int x = bounds[c].getX(); x < bounds[c].getRight(); ++x)
                for (int channel = 0; channel < 3; ++channel)
                {
                    // Channels 0, 1 and 2 come from the bits starting at 24, 16 and 8; the low
                    // byte is unused and the picture's alpha is left alone. The limit stops a
                    // shift from wrapping: 250 + 10 gives 255, where a plain cast would give 4.
                    const auto value = int ((colour >> (24 - 8 * channel)) & 0xFFu) + shift[std::size_t (channel)];
                    picture.pixel (x, y)[channel] = std::uint8_t (juce::jlimit (0, 255, value));
                }
    }
}

Picture DestinationViewWriter::background (const EngineOrder& order) const
{
    auto picture = art ? art->board (order) : [this]
    {
        const auto base = RgbaImage::pattern (scale.canvasWidth(), scale.canvasHeight(), kBackgroundSeed);
        return Picture { base.width, base.height, base.pixels };
    }();
    std::vector<juce::Rectangle<int>> rail;
    for (const auto& row : page.chassis)
        rail.push_back (scale.toCanvas (row.control.pageBounds));
    paintRotaries (picture, rail, tints[0], kRail, 0);
    for (int slot = 0; slot < 5; ++slot)
    {
        const auto engine = order[std::size_t (slot)];
        // The tint goes with the engine, not the slot, so a pedal keeps its tint in every order.
        // Entry 0 belongs to the rail, hence the + 1.
        paintRotaries (picture, rotaryBounds (engine, slot), tints[std::size_t (engine + 1)], engine, slot);
    }
    return picture;
}

juce::var DestinationViewWriter::writeShadow (int engine, int slot) const
{
    const auto bounds = housingBounds (page.modules[std::size_t (engine)], pedalNativeX (slot), scale);
    const auto relative = "shadows/" + viewName (engine, slot) + ".png";
    // 5 * engine + slot differs for each of the 25 views, which gives each its own seed: engine 2
    // in slot 3 adds 13.
    const auto png = writePng (drawPattern (bounds.getWidth(), bounds.getHeight(), kShadowSeed + std::uint64_t (5 * engine + slot), false));
    writeFile (root.getChildFile (relative), png);
    return objectOf ({ { "bounds", rectangleOf (bounds) }, { "path", relative }, { "sha256", sha256Of (png) } });
}

// Describes a view without writing its package: the manifest path is only named and the digest is
// that of zero bytes. The shadow file is written all the same.
DestinationViewWriter::View DestinationViewWriter::namedView (int engine, int slot, const juce::String& variant) const
{
    View view;
    view.engine = engine;
    view.slot = slot;
    view.nativeX = pedalNativeX (slot);
    view.manifest = root.getChildFile ("views/" + viewName (engine, slot) + variant).getChildFile (SkinManifestWriter::kManifestName);
    view.sha256 = sha256Of (nullptr, 0);
    view.sourceSceneSha256 = sourceScene;
    view.projection = pedalProjection (page.modules[std::size_t (engine)], view.nativeX, scale);
    view.shadow = writeShadow (engine, slot);
    return view;
}

DestinationViewWriter::View DestinationViewWriter::writeView (int engine, int slot, const juce::String& variant,
                                                              const std::function<void (SkinManifestWriter&)>& edit)
{
    const auto& module = page.modules[std::size_t (engine)];
    const auto x = pedalNativeX (slot);
    SkinManifestWriter writer (scale);
    writer.withoutForeground();
    for (const auto& control : module.controls)
        if (control.ref.startsWith ("KN-"))
            writer.addControl (control.sourceId, movedTo (control.pageBounds, module, x), frames, control.parameterIds);
    paintPackage (writer, engine, slot);
    writer.set ("id", "silver-console-view-" + viewName (engine, slot));
    // The general edit runs first and the caller's own second, both after the id is set, so either
    // can change it and the caller's wins.
    if (viewEdit)
        viewEdit (engine, slot, writer);
    if (edit)
        edit (writer);

    // For a variant this writes the shadow again under the same name, with the same bytes, because
    // neither path nor seed includes the variant.
    auto view = namedView (engine, slot, variant);
    view.package = writer.write (view.manifest.getParentDirectory());
    view.manifest = view.package.manifest;
    view.sha256 = view.package.sha256;
    return view;
}

std::vector<DestinationViewWriter::Baseline> DestinationViewWriter::writeBaselines (Written& written) const
{
    std::vector<Baseline> baselines;
    OrderArchiveBuilder archive (scale.canvasWidth(), scale.canvasHeight(), scale.orderTileSize);
    for (const auto& order : orders)
    {
        Baseline baseline;
        baseline.engineOrder = order;
        baseline.path = "orders/" + juce::String (order[0]) + juce::String (order[1]) + juce::String (order[2]) + juce::String (order[3])
                      + juce::String (order[4]) + ".png";
        // baselineRoot moves only the file; baseline.path stays relative, such as
        // "orders/30124.png" for the order 3 0 1 2 4.
        baseline.png = (baselineRoot == juce::File() ? root : baselineRoot).getChildFile (baseline.path);
        const auto picture = background (order);
        const auto png = writePng (picture, { PngColour::rgb8 });
        writeFile (baseline.png, png);
        baseline.sha256 = sha256Of (png);
        baseline.archiveImage = std::uint64_t (baselines.size());
        if (archived)
        {
            // The archive takes the RGBA pixels but is given the digest of the PNG file. Image
            // numbers follow baselines.size(), so the entry must not be pushed before the set
            // below.
            archive.addImage (asRgba (picture), baseline.sha256);
            archive.set ("images/" + juce::String (baselines.size()) + "/engineOrder",
                         integerArray ({ order[0], order[1], order[2], order[3], order[4] }));
        }
        baselines.push_back (baseline);
    }
    // The archive goes under root even when baselineRoot is set. Without one, written.archive
    // stays a default File, which the descriptor writer takes as no archive.
    if (archived)
    {
        written.archive = root.getChildFile (kArchiveName);
        written.archive.getParentDirectory().createDirectory();
        written.archiveIndexSha256 = archive.writeFile (written.archive);
    }
    return baselines;
}

DestinationViewWriter::Written DestinationViewWriter::write (const juce::File& folder, const std::vector<skin::native::PedalPlacement>& placements)
{
    root = folder;
    root.createDirectory();
    Written written;
    written.root = root;
    written.chassisProjection = addChassisControls (chassisWriter, frames);
    written.chassis = chassisWriter.write (root.getChildFile ("chassis"));

    for (int engine = 0; engine < 5; ++engine)
        for (int slot = 0; slot < 5; ++slot)
        {
            // Views that are not placed still get a projection, a shadow and a manifest path, so
            // all 25 entries are filled.
            written.views[std::size_t (engine)][std::size_t (slot)]
                = placed (placements, engine, slot) ? writeView (engine, slot, {}) : namedView (engine, slot, {});
        }
    written.baselines = writeBaselines (written);
    return written;
}
} // namespace tarvelo::skin::kit
