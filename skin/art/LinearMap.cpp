/*
 * Loads a file of raw floats in a fixed order: resolve the path, test the count against the
 * limits, read exactly the expected bytes, compare the digest, then convert and check each sample.
 * The counter is raised as the last step, so an exception at an earlier one leaves it as it was.
 */
#include "skin/art/LinearMap.h"

#include "content/integrity/Sha256Digests.h"
#include "platform/RegularFile.h"
#include "skin/PackagePath.h"
#include "skin/art/ArtPackage.h"
#include "skin/art/ArtTexts.h"
#include "skin/art/DecodedBudget.h"
#include "skin/art/SkinValueReaders.h"

#include <cmath>
#include <cstring>

namespace tarvelo::skin::native
{
namespace
{
constexpr std::uint64_t kBytesPerSample = 4;

juce::File mapFile (const juce::File& packageRoot, const juce::var& reference)
{
    const auto path = reference["path"].toString();
    throwUnless (path.isNotEmpty() && ! isAbsolutePackagePath (path), artText::kRelativeLinearMapPath);
    const auto file = fileInsidePackage (packageRoot, path);
    throwUnless (file.has_value() && platform::isRegularFileEntry (*file), artText::kLinearMapOutsidePackage);
    return *file;
}

juce::MemoryBlock readExactly (const juce::File& file, std::uint64_t byteCount)
{
    throwUnless (file.getSize() == juce::int64 (byteCount), artText::kLinearMapByteCount);
    auto read = platform::readRegularFile (file, std::size_t (byteCount));
    // A file that grew or shrank since its size was taken is refused as a size mismatch.
    throwUnless (read.failure != platform::RegularFileFailure::tooLarge, artText::kLinearMapByteCount);
    throwUnless (read.failure == platform::RegularFileFailure::none, artText::kLinearMapReadFailed);
    throwUnless (read.bytes.getSize() == byteCount, artText::kLinearMapByteCount);
    // read.bytes is a member, which a plain return would copy; the move hands over the buffer.
    return std::move (read.bytes);
}

std::vector<float> samplesOf (const juce::MemoryBlock& bytes)
{
    std::vector<float> samples (bytes.getSize() / kBytesPerSample);
    const auto* data = static_cast<const char*> (bytes.getData());
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        // Assembling the bits as a little-endian integer gives the same result on any host, and
        // memcpy then reinterprets them without breaking the aliasing rules: bytes 00 00 80 3F
        // become 0x3F800000, which is 1.0.
        const auto bits = juce::ByteOrder::littleEndianInt (data + i * kBytesPerSample);
        float sample;
        std::memcpy (&sample, &bits, sizeof (sample));
        throwUnless (std::isfinite (sample) && sample >= 0.0f, artText::kInvalidOpticalSample);
        samples[i] = sample;
    }
    return samples;
}
} // namespace

std::vector<float> readLinearMap (const juce::File& packageRoot, const juce::var& reference, std::uint64_t count,
                                  std::uint64_t& decodedBytes)
{
    const auto file = mapFile (packageRoot, reference);
    // The count is limited first, so the product cannot wrap: it is at most 134,217,728 × 4 =
    // 536,870,912 bytes.
    throwUnless (count <= kMaxLinearMapFloats
                     && ! exceedsDecodedBudget (decodedBytes, count * kBytesPerSample, ArtPackage::kLoadDecodedBudget),
                 artText::kLinearMapBudgetExceeded);
    const auto bytes = readExactly (file, count * kBytesPerSample);
    // The computed digest is 64 lower-case hexadecimal digits, so equality proves the form too.
    throwUnless (reference["sha256"].toString() == state::sha256HexOfMemoryBlock (bytes), artText::kLinearMapSha256Mismatch);
    // The raw bytes live until the return, so for a while the map takes twice its size in memory,
    // while the budget is charged once.
    auto samples = samplesOf (bytes);
    decodedBytes += count * kBytesPerSample;
    return samples;
}
} // namespace tarvelo::skin::native
