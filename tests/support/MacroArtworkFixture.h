#pragma once

#include "content/integrity/Sha256Digests.h"
#include "pages/matrix/MatrixMacroArtwork.h"
#include "support/ScopedTempFolder.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>

// A valid macro artwork in a temporary folder: the skin root's "matrix/macros.json" listing
// 4 x 129 PNG frames, each a small image of its own solid colour written by the framework's PNG
// writer, with their digests. A test changes one thing (the document, a frame, the manifest's text)
// and writes the manifest again.
namespace tarvelo::test
{
class MacroArtworkFixture
{
public:
    using Artwork = skin::native::MatrixMacroArtwork;

    static constexpr std::array<const char*, Artwork::kMacros> kSourceIds {
        "r34-77211c33999c38278c4d33ad", "r34-527b442406e07bff96e4074b", "r34-c112e069d490bd116015d902",
        "r34-530bd88457c338bd7b4ba962"
    };

    // Frames of side x side pixels; the skin root is `skinFolder` inside the temporary folder.
    explicit MacroArtworkFixture (int side = 8, const juce::String& skinFolder = "skins")
        : skinRoot (folder.file (skinFolder)), manifest (skinRoot.getChildFile ("matrix/macros.json"))
    {
        manifest.getParentDirectory().createDirectory();
        auto* root = new juce::DynamicObject();
        root->setProperty ("schema", "quorvane-matrix-macros/v1");
        root->setProperty ("proofOnly", false);
        root->setProperty ("sourceSceneSha256", juce::String::repeatedString ("ab", 32));
        juce::Array<juce::var> controls;
        for (int m = 0; m < Artwork::kMacros; ++m)
        {
            auto* control = new juce::DynamicObject();
            control->setProperty ("index", m);
            control->setProperty ("sourceId", kSourceIds[(size_t) m]);
            juce::Array<juce::var> frames;
            for (int i = 0; i < Artwork::kFramesPerMacro; ++i)
            {
                auto* frame = new juce::DynamicObject();
                frame->setProperty ("value", double (i) / 128.0);
                frame->setProperty ("path", framePath (m, i));
                frames.add (juce::var (frame));
            }
            control->setProperty ("frames", frames);
            controls.add (juce::var (control));
        }
        root->setProperty ("controls", controls);
        document = juce::var (root);
        for (int m = 0; m < Artwork::kMacros; ++m)
            for (int i = 0; i < Artwork::kFramesPerMacro; ++i)
                setFrame (m, i, png (frameColour (m, i), side, side));
        writeManifest();
    }

    // The colour of frame i of the control at array position m.
    static juce::Colour frameColour (int m, int i)
    {
        return juce::Colour::fromRGB (juce::uint8 (40 + m * 50), juce::uint8 (i * 2), juce::uint8 (255 - i));
    }

    static juce::MemoryBlock png (juce::Colour colour, int width, int height, bool alpha = true)
    {
        juce::Image image (alpha ? juce::Image::ARGB : juce::Image::RGB, width, height, false);
        image.clear (image.getBounds(), colour);
        juce::MemoryOutputStream out;
        juce::PNGImageFormat().writeImageToStream (image, out);
        return out.getMemoryBlock();
    }

    static juce::String framePath (int m, int i) { return "frames/" + juce::String (m) + "/" + juce::String (i) + ".png"; }

    juce::var control (int m) const { return document["controls"][m]; }
    juce::var frame (int m, int i) const { return control (m)["frames"][i]; }
    juce::File frameFile (int m, int i) const { return manifest.getParentDirectory().getChildFile (framePath (m, i)); }

    // Writes the bytes as frame i of control m and lists their digest.
    void setFrame (int m, int i, const juce::MemoryBlock& bytes)
    {
        const auto file = frameFile (m, i);
        file.getParentDirectory().createDirectory();
        file.replaceWithData (bytes.getData(), bytes.getSize());
        frame (m, i).getDynamicObject()->setProperty ("sha256", state::sha256HexOfMemoryBlock (bytes));
    }

    void writeManifest() const { writeManifestText (juce::JSON::toString (document, true)); }
    void writeManifestText (const juce::String& text) const { manifest.replaceWithText (text, false, false, "\n"); }
    void writeManifestBytes (const juce::MemoryBlock& bytes) const { manifest.replaceWithData (bytes.getData(), bytes.getSize()); }

    std::shared_ptr<Artwork> load (bool allowProof = false, const std::function<bool()>& cancelled = {}) const
    {
        return Artwork::load (manifest, allowProof, cancelled);
    }

    // The text the load fails with; empty when it loads.
    juce::String failure (bool allowProof = false, const std::function<bool()>& cancelled = {}) const
    {
        try
        {
            load (allowProof, cancelled);
            return {};
        }
        catch (const std::runtime_error& error)
        {
            return error.what();
        }
    }

    ScopedTempFolder folder;
    const juce::File skinRoot;
    const juce::File manifest;
    juce::var document;
};
} // namespace tarvelo::test
