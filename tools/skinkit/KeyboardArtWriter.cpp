/*
 * Draws 32 flat keyboard frames on construction and queues edits until write lays everything out
 * in a folder. write works from the leaves up: frame PNGs, then the qualification file, then the
 * manifest that holds their digests. Path edits run on each finished document and text edits on
 * its JSON text. A bad path or search text throws only inside write, when the frames are already
 * on disk.
 */
#include "tools/skinkit/KeyboardArtWriter.h"

#include "tools/skinkit/KitDigests.h"
#include "tools/skinkit/KitDocument.h"
#include "tools/skinkit/KitPng.h"

#include <algorithm>

namespace tarvelo::skin::kit
{
namespace
{
constexpr int kDefaultStrips = 4;
// Five notes give 2^5 = 32 masks, the size of the frames array; the literal list of five notes in
// stripsDocument depends on this number too.
constexpr int kContextNotes = 5;

void writeText (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    if (! file.replaceWithData (text.toRawUTF8(), text.getNumBytesAsUTF8()))
        throw std::runtime_error ("the kit could not write " + file.getFullPathName().toStdString());
}
} // namespace

KeyboardArtWriter::KeyboardArtWriter (KeyboardArtLayout layout) : shape (std::move (layout))
{
    for (int mask = 0; mask < int (frames.size()); ++mask)
        frames[std::size_t (mask)] = drawFlat (shape.bounds.getWidth(), shape.bounds.getHeight(), maskColour (mask));
}

std::uint32_t KeyboardArtWriter::maskColour (int mask) noexcept
{
    // Mask 3 gives 0x18E743FF: red 24, green 231, blue 67. Red reaches 248 at mask 31; from 32 on
    // it would overflow its byte, so masks stay within 0 to 31.
    const auto m = std::uint32_t (mask);
    return (m * 8u) << 24 | (255u - m * 8u) << 16 | (0x40u + m) << 8 | 0xFFu;
}

juce::String KeyboardArtWriter::framePath (int mask) { return "keyboard/frame-" + juce::String (mask).paddedLeft ('0', 2) + ".png"; }

// Only queued: set and remove share one list and run in the order of the calls.
void KeyboardArtWriter::set (const juce::String& path, const juce::var& value) { manifestEdits.push_back ({ path, value, false }); }

void KeyboardArtWriter::remove (const juce::String& path) { manifestEdits.push_back ({ path, {}, true }); }

void KeyboardArtWriter::replaceText (const juce::String& from, const juce::String& to) { manifestTextEdits.emplace_back (from, to); }

void KeyboardArtWriter::setQualification (const juce::String& path, const juce::var& value)
{
    qualificationEdits.push_back ({ path, value, false });
}

void KeyboardArtWriter::replaceQualificationText (const juce::String& from, const juce::String& to)
{
    qualificationTextEdits.emplace_back (from, to);
}

juce::var KeyboardArtWriter::stripsDocument() const
{
    auto widths = shape.stripWidths;
    const auto width = shape.bounds.getWidth();
    if (widths.empty())
    {
        const auto each = std::max (1, width / kDefaultStrips);
        for (int x = 0; x < width; x += each)
            widths.push_back (x + 2 * each > width ? width - x : each);
    }
    juce::Array<juce::var> strips;
    int x = 0;
    for (std::size_t i = 0; i < widths.size(); ++i)
    {
        // With the default range 48 to 72, strip 1 starts at 49, and no start passes 68, so that
        // the fifth note is at most 72. Strips beyond the end of stripFirstNotes follow this rule;
        // a start from the list is used as given, without the limit.
        const auto first = i < shape.stripFirstNotes.size() ? shape.stripFirstNotes[i]
                                                            : std::min (shape.firstNote + int (i), shape.lastNote - (kContextNotes - 1));
        strips.add (objectOf ({ { "x", x }, { "width", widths[i] },
                                { "notes", integerArray ({ first, first + 1, first + 2, first + 3, first + 4 }) } }));
        // x is the running sum of the widths from 0, so the strips touch; the x of the bounds is
        // not added.
        x += widths[i];
    }
    return strips;
}

juce::var KeyboardArtWriter::qualificationDocument() const
{
    const auto& b = shape.bounds;
    auto document = objectOf ({ { "schema", "quorvane-keyboard-context-qualification/v1" },
                                { "status", "PASS" },
                                { "canvas", integerArray ({ shape.canvasWidth, shape.canvasHeight }) },
                                { "bounds", integerArray ({ b.getX(), b.getY(), b.getWidth(), b.getHeight() }) },
                                { "sourceSceneSha256", kSourceScene } });
    applyEdits (document, qualificationEdits);
    return document;
}

KeyboardArtWriter::Written KeyboardArtWriter::write (const juce::File& folder)
{
    folder.getChildFile ("keyboard").createDirectory();
    juce::Array<juce::var> frameList;
    for (int mask = 0; mask < int (frames.size()); ++mask)
    {
        // Encoded here and not in the constructor, so changes made through frame() reach both the
        // file and its digest.
        const auto png = writePng (frames[std::size_t (mask)]);
        const auto file = folder.getChildFile (framePath (mask));
        if (! file.replaceWithData (png.getData(), png.getSize()))
            throw std::runtime_error ("the kit could not write a keyboard frame");
        frameList.add (objectOf ({ { "mask", mask }, { "path", framePath (mask) }, { "sha256", sha256Of (png) } }));
    }

    const auto& b = shape.bounds;
    auto manifest = objectOf ({ { "schema", "quorvane-keyboard-context/v1" },
                                { "contextBits", kContextNotes },
                                { "canvas", integerArray ({ shape.canvasWidth, shape.canvasHeight }) },
                                { "bounds", integerArray ({ b.getX(), b.getY(), b.getWidth(), b.getHeight() }) },
                                { "firstNote", shape.firstNote },
                                { "lastNote", shape.lastNote } });
    // Without qualification its queued edits do not run, and a manifest edit of
    // "qualification/status" throws unless an earlier edit adds that object.
    if (qualified)
    {
        const auto file = folder.getChildFile (kQualificationName);
        // Written before the manifest, which needs the digest of this file with all its edits in.
        writeText (file, withTextEdits (jsonText (qualificationDocument()), qualificationTextEdits));
        manifest.getDynamicObject()->setProperty (
            "qualification", objectOf ({ { "path", kQualificationName }, { "status", "PASS" }, { "sha256", sha256OfFile (file) } }));
        manifest.getDynamicObject()->setProperty ("sourceSceneSha256", kSourceScene);
    }
    manifest.getDynamicObject()->setProperty ("frames", frameList);
    manifest.getDynamicObject()->setProperty ("strips", stripsDocument());
    // The computed fields are all in place by now, so an edit of "frames/3/sha256" is not
    // overwritten afterwards.
    applyEdits (manifest, manifestEdits);

    const auto file = folder.getChildFile (kManifestName);
    writeText (file, withTextEdits (jsonText (manifest), manifestTextEdits));
    return { file, sha256OfFile (file), manifest };
}
} // namespace tarvelo::skin::kit
