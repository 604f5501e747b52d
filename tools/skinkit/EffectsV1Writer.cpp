/*
 * Writes a chassis package, five pedal packages and the descriptor that ties them together by path
 * and digest. write draws the packages first, since the descriptor holds their SHA-256 values,
 * then keeps the unedited descriptor in memory. writeDescriptor applies the current edits to a
 * copy of it, so it can run again after the edits change but needs write to have run before.
 * Placement flows from authoredX into both the rotaries and the projection of a pedal, which keeps
 * the two in step.
 */
#include "tools/skinkit/EffectsV1Writer.h"

#include "tools/skinkit/KitDigests.h"
#include "tools/skinkit/KitPng.h"
#include "tools/skinkit/PedalProjection.h"

#include <stdexcept>

namespace tarvelo::skin::kit
{
namespace
{
constexpr std::uint64_t kShadowSeed = 23;

juce::String pedalFolder (int engine) { return "pedals/" + juce::String (engine); }

void writeFile (const juce::File& file, const juce::MemoryBlock& bytes)
{
    // The result is not tested here; if the folder cannot be made, the write below fails and
    // throws.
    file.getParentDirectory().createDirectory();
    if (! file.replaceWithData (bytes.getData(), bytes.getSize()))
        throw std::runtime_error ("the kit could not write " + file.getFullPathName().toStdString());
}
} // namespace

// The profile is held by reference and must outlive the writer. The body reads page because
// measurement has been moved from.
EffectsV1Writer::EffectsV1Writer (EffectsPageMeasurement measurement, const Profile& profile)
    : page (std::move (measurement)), scale (profile), chassisWriter (std::make_unique<SkinManifestWriter> (profile))
{
    for (std::size_t e = 0; e < pedalWriters.size(); ++e)
    {
        pedalWriters[e] = std::make_unique<SkinManifestWriter> (profile);
        authoredX[e] = page.modules[e].bounds.getX();
    }
}

juce::Rectangle<int> EffectsV1Writer::shadowBounds (int engine, int nativeX) const
{
    return housingBounds (page.modules[std::size_t (engine)], nativeX, scale);
}

void EffectsV1Writer::clearEdits()
{
    // Changes nothing on disk; the descriptor keeps its edits until writeDescriptor runs again.
    edits.clear();
    textEdits.clear();
}

juce::var EffectsV1Writer::shadowList (int engine)
{
    juce::Array<juce::var> list;
    // Shadows go by destination slot, so authorAt has no effect on them.
    for (int slot = 0; slot < 5; ++slot)
    {
        const auto bounds = shadowBounds (engine, pedalNativeX (slot));
        const auto relative = "shadows/" + juce::String (engine) + "-" + juce::String (slot) + ".png";
        // Each engine and slot pair gets its own seed, from 23 to 47: engine 2 at slot 3 uses 23 +
        // 13 = 36. The digest below is taken from the same bytes that are written.
        const auto png = writePng (drawPattern (bounds.getWidth(), bounds.getHeight(), kShadowSeed + std::uint64_t (5 * engine + slot), false));
        writeFile (folder.getChildFile (relative), png);
        list.add (objectOf ({ { "nativeX", pedalNativeX (slot) }, { "bounds", rectangleOf (bounds) }, { "path", relative },
                              { "sha256", sha256Of (png) } }));
    }
    return list;
}

// Needs the package already written, for its digest. The same x serves as the origin and places
// the projection, and it must match the x write used for the rotaries.
juce::var EffectsV1Writer::pedalObject (int engine, const SkinManifestWriter::Written& package)
{
    const auto& module = page.modules[std::size_t (engine)];
    const auto x = authoredAt (engine);
    auto object = objectOf ({ { "engineSlot", engine },
                              { "nativeOriginX", x },
                              { "rasterOrigin", integerArray ({ 0, 0 }) },
                              { "manifest", pedalFolder (engine) + "/" + SkinManifestWriter::kManifestName },
                              { "sha256", package.sha256 },
                              { "projection", pedalProjection (module, x, scale) } });
    if (shadows)
        object.getDynamicObject()->setProperty ("shadowBySlot", shadowList (engine));
    return object;
}

EffectsV1Writer::Written EffectsV1Writer::write (const juce::File& target)
{
    folder = target;
    folder.createDirectory();
    juce::Array<juce::var> rail;
    for (const auto& row : page.chassis)
    {
        auto named = row.control;
        // Renamed before both uses, so the package and the projection carry the same id for a
        // control.
        named.sourceId = chassisSourceId (row, chassisNaming);
        chassisWriter->addControl (named.sourceId, named.pageBounds, scale.proofFrames, named.parameterIds);
        rail.add (controlPlane (named, named.pageBounds, scale));
    }
    const auto chassisPackage = chassisWriter->write (folder.getChildFile ("chassis"));

    juce::Array<juce::var> pedals;
    for (int engine = 0; engine < 5; ++engine)
    {
        const auto& module = page.modules[std::size_t (engine)];
        auto& writer = pedal (engine);
        // Only the "KN-" controls become package controls; titles, lights and selectors are passed
        // over here.
        for (const auto& control : module.controls)
            if (control.ref.startsWith ("KN-"))
                writer.addControl (control.sourceId, movedTo (control.pageBounds, module, authoredAt (engine)), scale.proofFrames,
                                   control.parameterIds);
        pedals.add (pedalObject (engine, writer.write (folder.getChildFile (pedalFolder (engine)))));
    }

    // Kept without edits as the base for every later writeDescriptor. The translation has a zero
    // second part because pedals move sideways only: at a scale of 2, one slot of 260 gives 520
    // across.
    written = objectOf ({ { "schema", kSchema },
                          { "id", "kit-effects" },
                          { "proofOnly", false },
                          { "canvas", integerArray ({ scale.canvasWidth(), scale.canvasHeight() }) },
                          { "chassis", objectOf ({ { "manifest", juce::String ("chassis/") + SkinManifestWriter::kManifestName },
                                                   { "sha256", chassisPackage.sha256 },
                                                   { "projection", projectionOf (rail, scale) } }) },
                          { "translationPerNativeX", numberArray ({ scale.scale, 0.0 }) },
                          { "pedals", pedals } });
    return writeDescriptor();
}

EffectsV1Writer::Written EffectsV1Writer::writeDescriptor()
{
    // A juce::var shares its objects when copied, so without clone the edits would change the kept
    // base and clearEdits could not bring it back.
    Written result { folder.getChildFile (kDescriptorName), {}, written.clone() };
    applyEdits (result.document, edits);
    // Text edits work on the finished JSON, so they can produce text that no document edit could,
    // and result.document does not show them.
    const auto text = withTextEdits (jsonText (result.document), textEdits);
    juce::MemoryBlock bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
    writeFile (result.descriptor, bytes);
    // Taken after both kinds of edits, so the digest matches the file on disk.
    result.sha256 = sha256Of (bytes);
    return result;
}
} // namespace tarvelo::skin::kit
