/*
 * Loads keyboard art from a manifest whose digest the caller knows, and keeps it in a cache under
 * that digest. The manifest is read and its digest compared on every call, but its content is
 * interpreted only on a cache miss: geometry, budget, qualification, frames, then strips. Art is
 * stored only after all of these have passed, so a failed or cancelled load leaves nothing in the
 * cache.
 */
#include "skin/package/KeyboardArt.h"

#include "content/integrity/Sha256Digests.h"
#include "skin/art/ArtTexts.h"
#include "skin/art/SkinValueReaders.h"
#include "skin/package/KeyboardArtCache.h"
#include "skin/package/KeyboardFrames.h"
#include "skin/package/KeyboardQualification.h"
#include "skin/package/PackageTexts.h"
#include "skin/package/SkinDocument.h"

#include <algorithm>

namespace tarvelo::skin::native
{
namespace
{
constexpr std::size_t kMaxManifestBytes = 1'048'576;
constexpr std::uint64_t kMaxKeyboardDecodedBytes = 100'663'296; // 96 MiB
constexpr std::uint64_t kBytesPerPixel = 4;
constexpr const char* kSchema = "quorvane-keyboard-context/v1";
constexpr int kMaxCanvasSide = 8192;
constexpr int kMaxFirstNote = 123;
constexpr int kMaxNote = 127;
constexpr int kMaxStrips = 1024;

// The size of one decoded frame: 1000 by 200 pixels take 800,000 bytes. Callers multiply by the
// number of context frames themselves.
std::uint64_t frameBytes (const KeyboardArt& art)
{
    return std::uint64_t (art.width) * std::uint64_t (art.height) * kBytesPerPixel;
}

void readGeometry (const juce::var& manifest, KeyboardArt& art)
{
    const auto& canvas = boundedArray (manifest["canvas"], 2, 2);
    art.canvasWidth = integerCoordinate (canvas[0], 1, kMaxCanvasSide);
    art.canvasHeight = integerCoordinate (canvas[1], 1, kMaxCanvasSide);
    const auto bounds = readBounds (manifest["bounds"]);
    // Right and bottom are exclusive edges, so art may reach the canvas border exactly.
    throwUnless (bounds.getRight() <= art.canvasWidth && bounds.getBottom() <= art.canvasHeight, packageText::kKeyboardOutsideCanvas);
    art.x = bounds.getX();
    art.y = bounds.getY();
    art.width = bounds.getWidth();
    art.height = bounds.getHeight();
    art.firstNote = integerCoordinate (manifest["firstNote"], 0, kMaxFirstNote);
    // Read after firstNote because its lower limit depends on it: the range must hold at least one
    // full run of context notes, or no strip could be valid.
    art.lastNote = integerCoordinate (manifest["lastNote"], art.firstNote + KeyboardArt::kContextNotes - 1, kMaxNote);
}

KeyboardArt::Strip readStrip (const juce::var& value, const KeyboardArt& art, int coveredColumns)
{
    KeyboardArt::Strip strip;
    strip.x = integerCoordinate (value["x"], 0, art.width - 1);
    strip.width = integerCoordinate (value["width"], 1, art.width);
    // Strips must follow one another without gap or overlap. With 60 of 100 columns covered, the
    // next strip has to start at 60 and be at most 40 wide; once all are covered, a further strip
    // fails.
    throwUnless (strip.x == coveredColumns && strip.width <= art.width - coveredColumns, packageText::kKeyboardStripCoverage);
    const auto& notes = boundedArray (value["notes"], KeyboardArt::kContextNotes, KeyboardArt::kContextNotes);
    for (std::size_t i = 0; i < strip.notes.size(); ++i)
    {
        strip.notes[i] = integerCoordinate (notes[int (i)], art.firstNote, art.lastNote);
        // The notes rise by one each: 60, 61, 62 pass, while 60, 62 or a repeated 60 fails.
        throwUnless (i == 0 || strip.notes[i] == strip.notes[i - 1] + 1, packageText::kKeyboardContextNotes);
    }
    return strip;
}

// Needs the width and note range set by readGeometry. The running total gives each strip its
// required start.
void readStrips (const juce::var& strips, KeyboardArt& art)
{
    int covered = 0;
    for (const auto& value : boundedArray (strips, 1, kMaxStrips))
    {
        art.strips.push_back (readStrip (value, art, covered));
        covered += art.strips.back().width;
    }
    // Strips of 60 and 30 columns on art 100 wide follow on correctly but stop at 90, which only
    // this check notices.
    throwUnless (covered == art.width, packageText::kIncompleteStripCoverage);
}

// Steps 7 to 14: everything after the cache lookup.
std::shared_ptr<KeyboardArt> readArt (const SkinDocument& document, const juce::String& digest, const juce::File& packageFolder,
                                      std::uint64_t budget, const state::CancelCheck& cancel)
{
    const auto& manifest = document.value;
    throwUnless (! manifest.isVoid(), packageText::kMalformedKeyboardManifest);
    throwUnless (manifest["schema"].isString() && manifest["schema"].toString() == kSchema, packageText::kUnsupportedKeyboardSchema);
    (void) integerCoordinate (manifest["contextBits"], KeyboardArt::kContextNotes, KeyboardArt::kContextNotes);

    auto art = std::make_shared<KeyboardArt>();
    art->manifestSha256 = digest;
    readGeometry (manifest, *art);
    // The caller's budget can lower the fixed ceiling but not raise it.
    const auto limit = std::min (budget, kMaxKeyboardDecodedBytes);
    // Dividing the limit gives the same answer as multiplying the frame size, with no product that
    // could overflow. It comes before decoding, so art that is too large is refused before its
    // frames take memory.
    throwUnless (frameBytes (*art) <= limit / KeyboardArt::kContextFrames, packageText::kKeyboardBudgetExceeded);

    checkKeyboardQualification (manifest, packageFolder,
                                { art->canvasWidth, art->canvasHeight, { art->x, art->y, art->width, art->height } });
    const auto slots = readKeyboardFrameSlots (manifest["frames"], cancel);
    decodeKeyboardFrames (packageFolder, slots, art->width, art->height, cancel, art->frames);
    throwIfCancelled (cancel);
    art->decodedBytes = std::int64_t (frameBytes (*art) * KeyboardArt::kContextFrames);
    readStrips (manifest["strips"], *art);
    return art;
}
} // namespace

std::shared_ptr<const KeyboardArt> KeyboardArt::load (const juce::File& manifest, const juce::String& expectedSha256,
                                                      std::uint64_t budget, const state::CancelCheck& givenCheck)
{
    // The frame tasks run off this thread, where a plain check would not see this job asked to exit.
    const auto cancelCheck = state::capturedCancelCheck (givenCheck);
    throwIfCancelled (cancelCheck);
    const auto document = readSkinDocument (manifest, kMaxManifestBytes,
                                            { packageText::kKeyboardManifestSize, packageText::kKeyboardManifestReadFailed });
    // The computed digest is 64 lower-case hexadecimal digits, so equality proves the form too.
    const auto digest = state::sha256HexOfMemoryBlock (document.bytes);
    // The comparison is case-sensitive, so the expected digest must be given in lower case.
    throwUnless (expectedSha256 == digest, packageText::kKeyboardManifestSha256Mismatch);

    auto& cache = keyboardArtCache();
    // Held through decoding as well as the lookup: a second caller for the same digest waits and
    // then finds the finished art instead of decoding it again. Loads of other keyboards wait too.
    const std::lock_guard<std::mutex> lock (cache.mutex);
    // Waiting for the lock can last as long as another load, so cancellation is asked about again.
    throwIfCancelled (cancelCheck);
    if (auto cached = cache.find (digest))
    {
        // The budget is not part of the cache key, so a hit is measured against this caller's own.
        // Art of 40 MiB stored under a budget of 50 MiB is refused to a caller with 30 MiB.
        throwUnless (std::uint64_t (cached->decodedBytes) <= budget, artText::kSkinBudgetExceeded);
        return cached;
    }
    std::shared_ptr<const KeyboardArt> art = readArt (document, digest, manifest.getParentDirectory(), budget, cancelCheck);
    cache.store (digest, art);
    return art;
}
} // namespace tarvelo::skin::native
