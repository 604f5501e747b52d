/*
 * Builds the JSON descriptor of an effects package in two stages. write has the view writer put
 * the artwork on disk and keeps its result, then document turns that result into a juce::var tree
 * with paths relative to the package root. The tree is kept unedited; writeDescriptor clones it,
 * applies the path edits, formats it, applies the text edits and writes the file. The functions
 * that build the tree read artworkWritten, so write has to come first, and a later change of edits
 * costs only another writeDescriptor.
 */
#include "tools/skinkit/DestinationDescriptorWriter.h"

#include "tools/skinkit/FxSourceWriter.h"
#include "tools/skinkit/KitDigests.h"

#include <stdexcept>

namespace tarvelo::skin::kit
{
namespace
{
constexpr int kBaselineFrame = 32;
constexpr const char* kCorrection = "display-rgb-additive-v1";
constexpr const char* kSceneConstituent = "scene";

juce::var listOf (juce::Array<juce::var> items) { return juce::var (std::move (items)); }

// Backslashes become slashes so that the descriptor's text, and with it its digest, does not
// depend on the platform's path separator.
juce::String relativeTo (const juce::File& file, const juce::File& root) { return file.getRelativePathFrom (root).replaceCharacter ('\\', '/'); }

// One scene constituent and, per part, an image constituent and the part naming both.
juce::var compositeSource (const juce::String& scene)
{
    juce::Array<juce::var> constituents { objectOf ({ { "id", kSceneConstituent }, { "kind", "scene" },
                                                      { "sha256", scene } }) };
    juce::Array<juce::var> parts;
    juce::StringArray ids { DestinationDescriptorWriter::kChassisPart };
    for (int engine = 0; engine < 5; ++engine)
        ids.add (DestinationDescriptorWriter::pedalPart (engine));
    for (const auto& id : ids)
    {
        const auto image = id + ".png";
        // The digest is of the id's own UTF-8 bytes, not of a picture, which gives each image
        // constituent a distinct and repeatable value: part "pedal-2" names "pedal-2.png" with the
        // digest of the seven characters pedal-2.
        constituents.add (objectOf ({ { "id", image }, { "kind", "image" }, { "sha256", sha256Of (id.toRawUTF8(), id.getNumBytesAsUTF8()) } }));
        parts.add (objectOf ({ { "id", id },
                               { "sourceSceneSha256", scene },
                               { "constituentIds", listOf (juce::Array<juce::var> { juce::var (kSceneConstituent), juce::var (image) }) } }));
    }
    return objectOf ({ { "schema", "quorvane-native-effects-composite-source/v1" },
                       { "constituents", listOf (constituents) },
                       { "parts", listOf (parts) } });
}

// The presentation the effects page gives the control, none for the rest.
juce::var presentationOf (const EffectsControl& control)
{
    // Tested before the kind, so a control whose ref starts with LED- gets "live-led" whatever its
    // kind is.
    if (control.ref.startsWith ("LED-"))
        return objectOf ({ { "mode", "live-led" },
                           { "parameterId", control.parameterIds[0] },
                           { "offOpacity", DestinationDescriptorWriter::kLedOffOpacity } });
    // A void var tells presented to leave the control's plane as it is.
    if (control.kind != MeasuredControl::Kind::button)
        return {};
    return objectOf ({ { "mode", control.parameterIds.isEmpty() ? "baked-static" : "live-selector" } });
}
} // namespace

DestinationDescriptorWriter::DestinationDescriptorWriter (EffectsPageMeasurement measurement, int version, const Profile& profile)
    : views (std::move (measurement), profile), schemaVersion (version)
{
}

// The unedited tree in written is not touched, so the next writeDescriptor gives the descriptor as
// write first built it.
void DestinationDescriptorWriter::clearEdits()
{
    edits.clear();
    textEdits.clear();
}

juce::var DestinationDescriptorWriter::presented (const juce::var& projection, int engine) const
{
    // A juce::var holding an object shares it when copied. Without the deep clone the properties
    // set below would also appear in the projection kept in artworkWritten.
    auto copy = projection.clone();
    if (schemaVersion < 3)
        return copy;
    const auto& module = views.measurement().modules[std::size_t (engine)];
    // Planes and controls are matched by sourceId. A plane with no matching control, or whose
    // control has no presentation, stays unchanged. The projection must hold a "controls" array,
    // as the pointer is used without a test.
    for (auto& plane : *copy["controls"].getArray())
        for (const auto& control : module.controls)
            if (control.sourceId == plane["sourceId"].toString())
                if (const auto presentation = presentationOf (control); ! presentation.isVoid())
                    plane.getDynamicObject()->setProperty ("r17Presentation", presentation);
    return copy;
}

// Paths are made relative to the root of the last write, so the view has to lie in that package
// and write must have run.
juce::var DestinationDescriptorWriter::viewObject (const DestinationViewWriter::View& view) const
{
    const auto& root = artworkWritten.root;
    auto object = objectOf ({ { "destinationSlot", view.slot },
                              { "nativeOriginX", view.nativeX },
                              { "rasterOrigin", integerArray ({ view.rasterOrigin.x, view.rasterOrigin.y }) },
                              { "manifest", relativeTo (view.manifest, root) },
                              { "sha256", view.sha256 } });
    auto* properties = object.getDynamicObject();
    if (schemaVersion == 3)
        properties->setProperty ("sourcePartId", pedalPart (view.engine));
    properties->setProperty ("projection", presented (view.projection, view.engine));
    if (! grounded)
        properties->setProperty ("shadow", view.shadow.clone());
    return object;
}

juce::var DestinationDescriptorWriter::orderBaselines() const
{
    juce::Array<juce::var> entries;
    for (const auto& baseline : artworkWritten.baselines)
    {
        const auto& o = baseline.engineOrder;
        entries.add (objectOf ({ { "engineOrder", integerArray ({ o[0], o[1], o[2], o[3], o[4] }) },
                                 { "path", baseline.path },
                                 { "sha256", baseline.sha256 } }));
    }
    auto baselines = objectOf ({ { "baselineFrame", kBaselineFrame }, { "correction", kCorrection }, { "entries", listOf (entries) } });
    if (grounded)
        baselines.getDynamicObject()->setProperty ("correctRailControls", true);
    // A default File means that no archive was written. The archive's digest is read back from the
    // file on disk, while the index digest is the one the archive writer returned.
    if (artworkWritten.archive != juce::File())
        baselines.getDynamicObject()->setProperty (
            "archive", objectOf ({ { "sha256", sha256OfFile (artworkWritten.archive) },
                                   { "indexSha256", artworkWritten.archiveIndexSha256 },
                                   { "path", DestinationViewWriter::kArchiveName } }));
    return baselines;
}

juce::var DestinationDescriptorWriter::document() const
{
    const auto& profile = views.profile();
    auto chassis = objectOf ({ { "manifest", relativeTo (artworkWritten.chassis.manifest, artworkWritten.root) },
                               { "sha256", artworkWritten.chassis.sha256 },
                               { "projection", artworkWritten.chassisProjection.clone() } });
    juce::Array<juce::var> pedals;
    for (int engine = 0; engine < 5; ++engine)
    {
        juce::Array<juce::var> list;
        for (const auto& view : artworkWritten.views[std::size_t (engine)])
            list.add (viewObject (view));
        pedals.add (objectOf ({ { "engineSlot", engine }, { "views", listOf (list) } }));
    }
    // proofOnly follows from the frame count alone: any count other than kContractFrames marks the
    // package as a proof.
    auto descriptor = objectOf ({ { "schema", "quorvane-native-effects-skin/v" + juce::String (schemaVersion) },
                                  { "reorderPresentation", grounded ? "grounded-marker-v1" : "translated-pedals-v1" },
                                  { "id", kPackageId },
                                  { "proofOnly", views.rotaryFrames() != Profile::kContractFrames },
                                  { "canvas", integerArray ({ profile.canvasWidth(), profile.canvasHeight() }) },
                                  { "sourceSceneSha256", views.sourceSceneSha256() } });
    auto* properties = descriptor.getDynamicObject();
    if (schemaVersion == 3)
    {
        // write fills compositeReference before it calls document; in the other order this
        // property would be void.
        properties->setProperty ("compositeSource", compositeReference);
        chassis.getDynamicObject()->setProperty ("sourcePartId", kChassisPart);
    }
    properties->setProperty ("chassis", chassis);
    properties->setProperty ("translationPerNativeX", numberArray ({ profile.scale, 0.0 }));
    properties->setProperty ("pedals", listOf (pedals));
    // With no baselines the whole key is left out, and correctRailControls with it, even for a
    // grounded package.
    if (! artworkWritten.baselines.empty())
        properties->setProperty ("orderBaselines", orderBaselines());
    return descriptor;
}

// The order of steps matters: document reads both artworkWritten and compositeReference. ground
// affects only the descriptor, but has to be called before this, because writeDescriptor reuses
// the tree built here.
DestinationDescriptorWriter::Written DestinationDescriptorWriter::write (const juce::File& folder,
                                                                         const std::vector<skin::native::PedalPlacement>& placements)
{
    artworkWritten = views.write (folder, placements);
    if (schemaVersion == 3)
        compositeReference = writeCompositeSource (folder, kCompositeSourceName, compositeSource (views.sourceSceneSha256()));
    written = document();
    return writeDescriptor();
}

DestinationDescriptorWriter::Written DestinationDescriptorWriter::writeDescriptor()
{
    // The clone takes the path edits, so they never build up in written and each call starts again
    // from the unedited tree.
    Written result { artworkWritten.root.getChildFile (kDescriptorName), {}, written.clone(), artworkWritten };
    applyEdits (result.document, edits);
    // Text edits work on the formatted text only. The digest returned covers them, but
    // result.document does not show them.
    const auto text = withTextEdits (jsonText (result.document), textEdits);
    result.sha256 = writeFixtureText (result.descriptor, text);
    return result;
}
} // namespace tarvelo::skin::kit
