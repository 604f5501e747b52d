/*
 * Turns one frame entry of the manifest into a decoded image with its knob position. The checks
 * run from cheap to costly: position, path and file size, then the digest of the bytes read, the
 * PNG header's size and the budget, and only then the decoding. Digest, header and image all come
 * from the same block in memory, so the bytes decoded are the bytes that were proved. Every failed
 * check throws.
 */
#include "pages/matrix/MatrixMacroFrame.h"

#include "content/ExpansionSkinFolders.h"
#include "content/integrity/Sha256Digests.h"
#include "pages/matrix/MatrixMacroTexts.h"
#include "platform/BoundedJson.h"
#include "skin/OrderPngDecoder.h"
#include "skin/PackagePath.h"
#include "skin/PngHeader.h"
#include "skin/art/DecodedBudget.h"
#include "skin/art/SkinValueReaders.h"

#include <cmath>

namespace tarvelo::skin::native
{
namespace
{
constexpr double kPositionTolerance = 0.000001;
constexpr std::size_t kMaxHeaderOnlyBytes = 32;
constexpr std::uint64_t kBytesPerPixel = 4;

bool isAtPosition (const juce::var& value, int i)
{
    // A missing value reads as 0.
    if (value.isVoid())
        return i == 0;
    // Frame 64 of 0..128 must lie at 0.5. The tolerance is far below the step of 1/128, so an
    // accepted strip is ascending, as the binary search in nearestFrame needs.
    const auto expected = double (i) / double (MatrixMacroArtwork::kFramesPerMacro - 1);
    return platform::isFiniteJsonNumber (value) && std::abs (double (value) - expected) < kPositionTolerance;
}

// The frame's file: lexically safe, and reached through no link from the manifest's folder, so a
// link inside the folder cannot bring in a file from anywhere else.
juce::File frameFile (const juce::File& folder, const juce::var& path)
{
    // A path that is not a string becomes empty and is refused as unsafe.
    const auto text = path.isString() ? path.toString() : juce::String();
    throwUnless (! isUnsafeMacroFramePath (text), macroText::kUnsafePath);
    const auto file = folder.getChildFile (text);
    // A file that does not exist skips the containment test, so it is reported as missing below
    // and not as an unsafe path.
    throwUnless (! file.existsAsFile() || isSafeContainedFile (file, folder), macroText::kUnsafePath);
    const auto size = file.getSize();
    throwUnless (file.existsAsFile() && size >= 1 && size <= MatrixMacroArtwork::kMaxFrameBytes, macroText::kFrameMissing);
    return file;
}

juce::MemoryBlock frameBytes (const MatrixMacroFrameRead& read, const juce::File& file)
{
    auto bytes = read.reader (file, std::size_t (MatrixMacroArtwork::kMaxFrameBytes));
    const auto size = bytes.bytes.getSize();
    // The size is tested again because the file can change between the size query and the read.
    throwUnless (bytes.failure == platform::RegularFileFailure::none && size >= 1
                     && size <= std::size_t (MatrixMacroArtwork::kMaxFrameBytes),
                 macroText::kFrameReadFailed);
    return std::move (bytes.bytes);
}
} // namespace

bool isUnsafeMacroFramePath (const juce::String& path)
{
    return path.isEmpty() || path.contains ("..") || isAbsolutePackagePath (path);
}

ValueFrame readMatrixMacroFrame (const MatrixMacroFrameRead& read, const juce::var& frame, int i,
                                 std::uint64_t& decodedBytes, std::optional<juce::Rectangle<int>>& frameSize)
{
    const auto value = frame.getProperty ("value", {});
    throwUnless (isAtPosition (value, i), macroText::kPositionOrder);
    const auto bytes = frameBytes (read, frameFile (read.folder, frame.getProperty ("path", {})));

    // The computed digest is 64 lower-case hexadecimal digits, so equality proves the form too.
    const auto sha256 = frame.getProperty ("sha256", {});
    throwUnless (sha256.isString() && sha256.toString() == state::sha256HexOfMemoryBlock (bytes), macroText::kFrameHashMismatch);

    // Blocks of 32 bytes or fewer are not parsed and fail as a missing header.
    const auto header = bytes.getSize() > kMaxHeaderOnlyBytes ? readPngHeader (bytes.getData(), bytes.getSize()) : std::nullopt;
    throwUnless (header.has_value(), macroText::kPngHeaderMissing);
    const auto maxSide = MatrixMacroArtwork::kMaxFrameSide;
    throwUnless (header->width >= 1 && header->width <= maxSide && header->height >= 1 && header->height <= maxSide,
                 macroText::kDimensionsLimit);
    // Widened before multiplying; the side limit keeps one frame at or below 512 x 512 x 4 =
    // 1,048,576 bytes. The header's size is used so that a frame over budget is refused before its
    // pixels are allocated.
    const auto cost = std::uint64_t (header->width) * header->height * kBytesPerPixel;
    throwUnless (! exceedsDecodedBudget (decodedBytes, cost, MatrixMacroArtwork::kDecodedBudget), macroText::kBudgetExceeded);

    auto image = decodePngWithAlpha (bytes.getData(), bytes.getSize());
    throwUnless (image.isValid() && image.hasAlphaChannel() && image.getWidth() <= int (maxSide)
                     && image.getHeight() <= int (maxSide),
                 macroText::kAlphaImageInvalid);
    const auto size = image.getBounds();
    if (! frameSize.has_value())
        frameSize = size;
    throwUnless (*frameSize == size, macroText::kFrameSizeInconsistent);
    // The cost was worked out from the header, so the decoded image must have that same size for
    // the total to be true.
    throwUnless (size.getWidth() == int (header->width) && size.getHeight() == int (header->height),
                 macroText::kDecodedDimensionsDiffer);

    // Added only after every check has passed, so a refused frame leaves the total unchanged.
    decodedBytes += cost;
    // A missing value, accepted for frame 0 only, converts to 0 here.
    return { float (double (value)), std::move (image) };
}
} // namespace tarvelo::skin::native
