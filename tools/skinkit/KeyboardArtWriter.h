#pragma once

#include "tools/skinkit/KitDocument.h"
#include "tools/skinkit/KitPicture.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

// The skin kit's writer of keyboard art: a keyboard context manifest, its 32 frames drawn in code
// (frame m one flat colour that encodes m), its strips and a qualification file, as editable
// documents. Edits are made before write, by path as KitDocument names it ("contextBits",
// "frames/3/mask", "qualification/status"); write lays out the files, computes every digest from
// what it writes (a field an edit set keeps the edit's value) and applies the text edits last.
namespace tarvelo::skin::kit
{
struct KeyboardArtLayout
{
    int canvasWidth = 384;
    int canvasHeight = 218;
    juce::Rectangle<int> bounds { 8, 190, 100, 20 };
    int firstNote = 48;
    int lastNote = 72;
    // The strips' widths, left to right; empty: four strips, the last taking the rest. Strip i
    // holds the five notes from firstNote + i (kept inside the range).
    std::vector<int> stripWidths;
    // The first of each strip's five notes, left to right; empty: firstNote + i as above.
    std::vector<int> stripFirstNotes;
};

class KeyboardArtWriter
{
public:
    static constexpr const char* kManifestName = "keyboard.json";
    static constexpr const char* kQualificationName = "keyboard-qualification.json";
    static constexpr const char* kSourceScene = "5ce9e5ce9e5ce9e5ce9e5ce9e5ce9e5ce9e5ce9e5ce9e5ce9e5ce9e5ce9e5ce9";

    struct Written
    {
        juce::File manifest;
        juce::String sha256; // of the manifest as written
        juce::var document;  // the manifest document before text edits
    };

    explicit KeyboardArtWriter (KeyboardArtLayout layout = {});

    [[nodiscard]] const KeyboardArtLayout& layout() const noexcept { return shape; }
    [[nodiscard]] Picture& frame (int mask) { return frames.at (std::size_t (mask)); }

    // Manifest edits.
    void set (const juce::String& path, const juce::var& value);
    void remove (const juce::String& path);
    void replaceText (const juce::String& from, const juce::String& to);
    // Qualification edits; withoutQualification writes neither the file nor the manifest's keys.
    void setQualification (const juce::String& path, const juce::var& value);
    void replaceQualificationText (const juce::String& from, const juce::String& to);
    void withoutQualification() { qualified = false; }

    // Writes into folder: the manifest, "keyboard-qualification.json" and "keyboard/frame-MM.png".
    Written write (const juce::File& folder);

    // The colour of frame m (0xRRGGBBAA), opaque.
    static std::uint32_t maskColour (int mask) noexcept;
    static juce::String framePath (int mask);

private:
    KeyboardArtLayout shape;
    std::array<Picture, 32> frames;
    std::vector<DocumentEdit> manifestEdits, qualificationEdits;
    TextEdits manifestTextEdits, qualificationTextEdits;
    bool qualified = true;

    [[nodiscard]] juce::var stripsDocument() const;
    [[nodiscard]] juce::var qualificationDocument() const;
};
} // namespace tarvelo::skin::kit
