/*
 * Collects placements, options and edits, and turns them into a skin package on disk when write is
 * called. The add and set calls only store what they are given; write draws the pictures, sends
 * them through an ImageSink that yields a manifest reference for each, and builds the manifest
 * from those references. Files named by digest are written before the manifest that names them.
 * Edits are applied to the finished document, text edits to its JSON text, and the projection is
 * written last.
 */
#include "tools/skinkit/SkinManifestWriter.h"

#include "tools/skinkit/ArtPackageWriter.h"
#include "tools/skinkit/KitDigests.h"
#include "tools/skinkit/KitDocument.h"
#include "tools/skinkit/KitOptics.h"
#include "tools/skinkit/KitPng.h"

#include <cmath>
#include <stdexcept>

namespace tarvelo::skin::kit
{
namespace
{
constexpr std::uint64_t kBackgroundSeed = 7;
constexpr std::uint64_t kForegroundSeed = 11;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr float kShaperStrength = 16.0f;
constexpr int kChannels = 3;

juce::var rectangleOf (juce::Rectangle<int> r)
{
    return juce::Array<juce::var> { r.getX(), r.getY(), r.getWidth(), r.getHeight() };
}

// Creates the parent folder first, since relative paths such as images/x.png name subfolders. A
// folder that cannot be made shows up as a failed write, and the exception keeps write from
// returning a result for an incomplete package.
void writeBytes (const juce::File& file, const void* data, std::size_t size)
{
    file.getParentDirectory().createDirectory();
    if (! file.replaceWithData (data, size))
        throw std::runtime_error ("the kit could not write " + file.getFullPathName().toStdString());
}

// Where the pictures of a package go: PNG files inside the folder, or assets of its art package.
class ImageSink
{
public:
    ImageSink (const juce::File& packageFolder, bool packed) : folder (packageFolder), intoArtPackage (packed) {}

    // Returns a reference ready for the manifest, either an assetId or a path with its digest. A
    // picture with packable false becomes a file even when an art package is used. The fault only
    // affects a packed chunk; a picture written as a file ignores it.
    juce::var put (const Picture& picture, const juce::String& name, bool packable = true, PngFault fault = PngFault::none)
    {
        if (intoArtPackage && packable)
        {
            PngOptions options;
            options.fault = fault;
            art.addAsset (name, art.addPictureChunk (picture, options));
            return objectOf ({ { "assetId", name } });
        }
        return putFile (writePng (picture), "images/" + name + ".png");
    }

    juce::var putFile (const juce::MemoryBlock& bytes, const juce::String& relativePath)
    {
        // The digest is taken from the same bytes that go to disk.
        writeBytes (folder.getChildFile (relativePath), bytes.getData(), bytes.getSize());
        return objectOf ({ { "path", relativePath }, { "sha256", sha256Of (bytes) } });
    }

    // {"path", "sha256"} of the written art package, or void when nothing was packed.
    juce::var writeArtPackage (juce::String& sha256)
    {
        // The void result tells write to leave out the artPackage key, and the caller's sha256
        // stays as it was.
        if (! intoArtPackage)
            return {};
        const auto file = folder.getChildFile (SkinManifestWriter::kArtPackageName);
        file.getParentDirectory().createDirectory();
        // Has to run after the last put, since assets added later would not be in the written file
        // or its digest.
        sha256 = art.write (file).sha256;
        return objectOf ({ { "path", SkinManifestWriter::kArtPackageName }, { "sha256", sha256 } });
    }

private:
    juce::File folder;
    bool intoArtPackage;
    ArtPackageWriter art;
};

// Top left, top right, bottom right, bottom left.
juce::var cornersOf (juce::Rectangle<int> r)
{
    return juce::Array<juce::var> { integerArray ({ r.getX(), r.getY() }), integerArray ({ r.getRight(), r.getY() }),
                                    integerArray ({ r.getRight(), r.getBottom() }), integerArray ({ r.getX(), r.getBottom() }) };
}

// The var parameter is a copy, but its object is shared, so the caller's reference gets the value
// too. Each frame therefore needs a reference of its own, which put creates.
juce::var withValue (juce::var reference, double value)
{
    reference.getDynamicObject()->setProperty ("value", value);
    return reference;
}
} // namespace

SkinManifestWriter::SkinManifestWriter (const Profile& profile) : scale (profile) {}

// Red carries the value and green the control, so a pixel tells which frame it came from. As 37 is
// odd, the first 256 controls have different greens. Control 2 at 0.5 gives red 128 and green 74,
// so 0x804A80FF.
std::uint32_t SkinManifestWriter::frameColour (int controlIndex, double value) noexcept
{
    const auto red = std::uint32_t (std::lround (255.0 * value)) & 0xFFu;
    const auto green = std::uint32_t (controlIndex * 37) & 0xFFu;
    return red << 24 | green << 16 | 0x80u << 8 | 0xFFu;
}

void SkinManifestWriter::addControl (const juce::String& id, juce::Rectangle<int> nativeBounds, int frameCount, juce::StringArray parameterIds)
{
    // The canvas rectangle is worked out now, and the native one is kept for the projection's
    // frame. The position in this list is the index in edit paths and in frameColour.
    controls.push_back ({ id, nativeBounds, canvasBounds (nativeBounds), frameCount, std::move (parameterIds) });
}

void SkinManifestWriter::addDisplay (const juce::String& id, juce::Rectangle<int> nativeBounds)
{
    displays.push_back ({ id, canvasBounds (nativeBounds) });
}

// Having a size is what turns the optics on. The ids are matched against the displays only in
// write, so displays may be added before or after this call, and a second call replaces both
// settings.
void SkinManifestWriter::addOptics (int lutSize, juce::StringArray planeDisplayIds)
{
    opticsLutSize = lutSize;
    opticsPlaneIds = std::move (planeDisplayIds);
}

KeyboardArtWriter& SkinManifestWriter::addKeyboard()
{
    KeyboardArtLayout layout;
    layout.canvasWidth = scale.canvasWidth();
    layout.canvasHeight = scale.canvasHeight();
    // The default strip is native and goes through the profile. A layout passed to the other
    // overload is used as it stands, so its bounds have to be canvas pixels.
    layout.bounds = canvasBounds ({ 64, 800, 1408, 64 });
    return addKeyboard (layout);
}

KeyboardArtWriter& SkinManifestWriter::addKeyboard (const KeyboardArtLayout& layout)
{
    // Replaces any earlier writer, which makes references returned by previous calls invalid. The
    // new one stays owned here.
    keyboardWriter = std::make_unique<KeyboardArtWriter> (layout);
    return *keyboardWriter;
}

// Sets and removals share one list in call order; the last field marks a removal. Nothing is
// checked against the manifest until write.
void SkinManifestWriter::set (const juce::String& path, const juce::var& value) { edits.push_back ({ path, value, false }); }

void SkinManifestWriter::remove (const juce::String& path) { edits.push_back ({ path, {}, true }); }

void SkinManifestWriter::replaceText (const juce::String& from, const juce::String& to) { textEdits.emplace_back (from, to); }

juce::var SkinManifestWriter::projectionDocument() const
{
    // An override is returned whole and the controls are not consulted. Void means no override, so
    // setting a void document brings back the planes made from the controls.
    if (! projectionOverride.isVoid())
        return projectionOverride;
    const auto width = scale.canvasWidth(), height = scale.canvasHeight();
    juce::Array<juce::var> list;
    for (const auto& control : controls)
    {
        const auto& n = control.native;
        list.add (objectOf ({ { "sourceId", control.id },
                              { "ref", control.id },
                              { "frameNativeDocument", objectOf ({ { "x", n.getX() }, { "y", n.getY() }, { "width", n.getWidth() },
                                                                   { "height", n.getHeight() } }) },
                              { "sourcePlaneQuadFullPixels", cornersOf (control.bounds) } }));
    }
    return objectOf ({ { "framing", objectOf ({ { "crop", integerArray ({ 0, 0, width, height }) },
                                                { "fullRenderSize", integerArray ({ width, height }) } }) },
                       { "controls", list } });
}

SkinManifestWriter::Written SkinManifestWriter::write (const juce::File& folder)
{
    folder.createDirectory();
    // The sink is local, so every write starts with an empty art package and none of the pictures
    // of an earlier call.
    ImageSink images (folder, packed);
    const auto width = scale.canvasWidth(), height = scale.canvasHeight();

    juce::Array<juce::var> controlList, required;
    for (std::size_t c = 0; c < controls.size(); ++c)
    {
        const auto& control = controls[c];
        juce::Array<juce::var> frames, parameters;
        for (int i = 0; i < control.frames; ++i)
        {
            const auto value = Profile::frameValue (i, control.frames);
            // A painter receives the canvas bounds, and the size of the picture it returns is not
            // checked here. Without one the frame is a flat picture of exactly those bounds.
            const auto picture = framePainter ? framePainter (control.id, control.bounds, value)
                                              : drawFlat (control.bounds.getWidth(), control.bounds.getHeight(), frameColour (int (c), value));
            // The index makes the name unique within the control: frame 2 of "knob" becomes the
            // asset knob-2 or the file images/knob-2.png.
            frames.add (withValue (images.put (picture, control.id + "-" + juce::String (i)), value));
        }
        for (const auto& parameter : control.parameterIds)
            parameters.add (parameter);
        controlList.add (objectOf ({ { "id", control.id }, { "bounds", rectangleOf (control.bounds) }, { "parameterIds", parameters },
                                     { "frames", frames } }));
        // Every control added is also listed as required, even one with no frames.
        required.add (control.id);
    }

    juce::Array<juce::var> displayList;
    for (const auto& display : displays)
    {
        displayList.add (objectOf ({ { "id", display.id }, { "quad", cornersOf (display.bounds) } }));
    }

    auto manifest = objectOf ({ { "schema", "quorvane-native-skin-package/v1" },
                                { "id", "kit-skin" },
                                { "sourceSceneSha256", sourceScene },
                                { "proofOnly", false },
                                { "canvas", juce::Array<juce::var> { width, height } } });
    auto* object = manifest.getDynamicObject();
    object->setProperty ("background", images.put (backgroundPicture ? *backgroundPicture : drawPattern (width, height, kBackgroundSeed),
                                                   "background", true, backgroundFault));
    // Passing false for packable keeps the foreground a PNG file next to an art package; the
    // look-up table and the masks do the same.
    if (foreground)
        object->setProperty ("foreground", images.put (drawPattern (width, height, kForegroundSeed, false), "foreground", false));
    object->setProperty ("controls", controlList);
    object->setProperty ("requiredControlIds", required);
    object->setProperty ("displays", displayList);

    if (opticsLutSize.has_value())
    {
        const auto n = *opticsLutSize;
        auto lut = images.put (drawIdentityLut (n), "glass-lut", false);
        // The table's settings join the path and digest in the same object, so one reference both
        // finds and describes it.
        lut.getDynamicObject()->setProperty ("size", n);
        lut.getDynamicObject()->setProperty ("linearMax", kLinearMax);
        lut.getDynamicObject()->setProperty ("shaperStrength", kShaperStrength);
        juce::Array<juce::var> planes;
        std::vector<Display> planeAreas;
        for (const auto& display : displays)
            if (opticsPlaneIds.isEmpty() || opticsPlaneIds.contains (display.id))
                planeAreas.push_back (display);
        // With no displays, or none that match the ids, a 4 × 4 plane at the canvas origin stands
        // in, so the planes list is not empty.
        if (planeAreas.empty())
            planeAreas.push_back ({ "glass", { 0, 0, 4, 4 } });
        for (const auto& area : planeAreas)
        {
            // The maps hold one float per channel and pixel, so the 4 × 4 plane needs 48. The mask
            // below has the same width and height.
            const auto count = std::size_t (area.bounds.getWidth() * area.bounds.getHeight() * kChannels);
            const auto mask = images.put (drawFlat (area.bounds.getWidth(), area.bounds.getHeight(), kOpaqueWhite), area.id + "-mask", false);
            planes.add (objectOf ({ { "id", area.id },
                                    { "bounds", rectangleOf (area.bounds) },
                                    { "mask", mask },
                                    { "reflection", images.putFile (writeLinearMap (std::vector<float> (count, kReflection)),
                                                                    "optics/" + area.id + "-reflection.f32") },
                                    { "transmission", images.putFile (writeLinearMap (std::vector<float> (count, kTransmission)),
                                                                      "optics/" + area.id + "-transmission.f32") } }));
        }
        object->setProperty ("optics", objectOf ({ { "schema", "quorvane-linear-glass/v1" }, { "lut", lut }, { "planes", planes } }));
    }

    Written result;
    if (keyboardWriter != nullptr)
    {
        // The keyboard is written before the manifest because the manifest holds the digest of its
        // result.
        result.keyboard = keyboardWriter->write (folder.getChildFile (kKeyboardFolder));
        object->setProperty ("keyboard", objectOf ({ { "path", juce::String (kKeyboardFolder) + "/" + KeyboardArtWriter::kManifestName },
                                                     { "sha256", result.keyboard.sha256 } }));
    }

    if (const auto art = images.writeArtPackage (result.artPackageSha256); ! art.isVoid())
        object->setProperty ("artPackage", art);
    // Only a projection that was set is named in the manifest. The one made from the controls is
    // still written, but without this key.
    if (! projectionOverride.isVoid())
        object->setProperty ("projectionFile", kProjectionName);
    // Edits come after every computed field is in place, so an edited digest is not overwritten.
    // Text edits then change only the text, not the document.
    applyEdits (manifest, edits);
    const auto text = withTextEdits (jsonText (manifest), textEdits);
    result.manifest = folder.getChildFile (kManifestName);
    writeBytes (result.manifest, text.toRawUTF8(), text.getNumBytesAsUTF8());
    // Taken from the file after the text edits, so it matches what a reader of the package will
    // hash.
    result.sha256 = sha256OfFile (result.manifest);
    result.document = manifest;
    result.projection = folder.getChildFile (kProjectionName);
    // Manifest edits and text edits do not reach this document; it comes straight from the
    // controls or the override.
    result.projectionDocument = projectionDocument();
    const auto projection = jsonText (result.projectionDocument);
    writeBytes (result.projection, projection.toRawUTF8(), projection.getNumBytesAsUTF8());
    return result;
}
} // namespace tarvelo::skin::kit
