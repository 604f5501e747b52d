#pragma once

#include "tools/skinkit/KeyboardArtWriter.h"
#include "tools/skinkit/KitDocument.h"
#include "tools/skinkit/KitPng.h"
#include "tools/skinkit/KitProfile.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The skin kit's writer of native skin packages: a skin manifest with its background, control
// frame strips drawn in code as solid colours that encode their value, displays, glass optics, the
// keyboard art of KeyboardArtWriter and, when asked, an art package holding the background and the
// frames. Placements are native rectangles the profile maps onto the canvas. Edits of the manifest
// are made before write by path as KitDocument names them ("controls/0/frames/1/value"); write
// computes every digest from what it writes (a field an edit set keeps the edit's value) and
// applies the text edits last. Beside the manifest it writes a projection document from the
// controls: one plane per control (source id and ref its id), its frame the native rectangle and
// its quad the canvas rectangle the profile maps it onto, framed by the whole canvas.
namespace tarvelo::skin::kit
{
class SkinManifestWriter
{
public:
    static constexpr const char* kManifestName = "skin.json";
    static constexpr const char* kProjectionName = "projection.json";
    static constexpr const char* kArtPackageName = "art/skin.orartpk";
    static constexpr const char* kKeyboardFolder = "keyboard";
    static constexpr const char* kSourceScene = "5c0e5c0e5c0e5c0e5c0e5c0e5c0e5c0e5c0e5c0e5c0e5c0e5c0e5c0e5c0e5c0e";

    // The picture of a control's frame at a value, in place of the flat colour.
    using FramePainter = std::function<Picture (const juce::String& id, juce::Rectangle<int> canvasBounds, double value)>;

    struct Written
    {
        juce::File manifest;
        juce::String sha256;  // of the manifest as written
        juce::var document;   // the manifest document before text edits
        juce::String artPackageSha256; // empty without an art package
        juce::File projection;         // beside the manifest: one plane per control
        juce::var projectionDocument;  // the projection as written
        KeyboardArtWriter::Written keyboard; // of addKeyboard's writer; empty without keyboard art
    };

    explicit SkinManifestWriter (const Profile& profile = tinyProfile());

    [[nodiscard]] const Profile& profile() const noexcept { return scale; }

    // A control of frameCount frames at evenly spaced values from 0 to 1.
    void addControl (const juce::String& id, juce::Rectangle<int> nativeBounds, int frameCount, juce::StringArray parameterIds = {});
    // A display whose quad is the corners of the rectangle, top-left first, clockwise.
    void addDisplay (const juce::String& id, juce::Rectangle<int> nativeBounds);
    // Glass optics with an identity look-up table of size n and one plane over each display, or
    // over the displays named.
    void addOptics (int lutSize = 3, juce::StringArray planeDisplayIds = {});
    // Keyboard art at the bottom of the canvas, or in the layout given, written into "keyboard/".
    KeyboardArtWriter& addKeyboard ();
    KeyboardArtWriter& addKeyboard (const KeyboardArtLayout& layout);
    [[nodiscard]] KeyboardArtWriter* keyboard() { return keyboardWriter.get(); }
    // Background and frames as assets of an art package instead of PNG files.
    void useArtPackage() { packed = true; }
    // The background's PNG chunk in the art package written with this fault.
    void setBackgroundChunkFault (PngFault fault) { backgroundFault = fault; }
    void withoutForeground() { foreground = false; }
    // Drawn pictures in place of the seeded background and the flat frames.
    void setBackground (Picture picture) { backgroundPicture = std::move (picture); }
    void paintFrames (FramePainter painter) { framePainter = std::move (painter); }
    // The projection document written beside the manifest, in place of one plane per control; the
    // manifest names it as its "projectionFile".
    void setProjection (juce::var document) { projectionOverride = std::move (document); }
    // The scene digest the manifest names, the kit's own unless set.
    void setSourceScene (const juce::String& sha256) { sourceScene = sha256; }
    [[nodiscard]] const juce::String& sourceSceneSha256() const noexcept { return sourceScene; }

    void set (const juce::String& path, const juce::var& value);
    void remove (const juce::String& path);
    void replaceText (const juce::String& from, const juce::String& to);

    Written write (const juce::File& folder);

    // The colour of a control's frame at the value (0xRRGGBBAA), opaque: red is round(255 × value).
    static std::uint32_t frameColour (int controlIndex, double value) noexcept;
    // The canvas rectangle of a control or display as placed.
    [[nodiscard]] juce::Rectangle<int> canvasBounds (juce::Rectangle<int> nativeBounds) const { return scale.toCanvas (nativeBounds); }

    // The plane reflection and transmission written by addOptics, and the look-up table's linearMax.
    static constexpr float kReflection = 0.25f;
    static constexpr float kTransmission = 0.5f;
    static constexpr float kLinearMax = 0.75f;

private:
    struct Control
    {
        juce::String id;
        juce::Rectangle<int> native;
        juce::Rectangle<int> bounds; // canvas pixels
        int frames = 0;
        juce::StringArray parameterIds;
    };
    struct Display
    {
        juce::String id;
        juce::Rectangle<int> bounds;
    };

    const Profile& scale;
    std::vector<Control> controls;
    std::vector<Display> displays;
    std::optional<int> opticsLutSize;
    juce::StringArray opticsPlaneIds;
    std::optional<Picture> backgroundPicture;
    FramePainter framePainter;
    juce::var projectionOverride;
    juce::String sourceScene { kSourceScene };
    std::unique_ptr<KeyboardArtWriter> keyboardWriter;
    bool packed = false;
    PngFault backgroundFault = PngFault::none;
    bool foreground = true;
    std::vector<DocumentEdit> edits;

    [[nodiscard]] juce::var projectionDocument() const;
    TextEdits textEdits;
};
} // namespace tarvelo::skin::kit
