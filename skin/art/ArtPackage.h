#pragma once

#include "content/integrity/ContentCancellation.h"
#include "platform/RegularFile.h"

#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// A native skin's art package: a 32-byte "ORARTPK" header, PNG chunk payloads and a JSON index at
// the end of the file. The constructor proves the whole file against the expected digest, then
// validates the header and the whole index, and the decoded total against the budget, before any
// pixel is decoded; the package keeps the file open for readRange. decodeOpaque then proves and
// decodes every chunk on up to four threads. Not copied or shared; every failure is a
// std::runtime_error with the sentence shown. [the loader's thread; callers of readRange
// serialise it]
namespace tarvelo::skin::native
{
class ArtPackage
{
public:
    struct Chunk
    {
        std::int64_t offset = 0;
        std::int64_t length = 0;
        std::int64_t decodedLength = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
        juce::String payloadSha256, rgbaSha256, canonicalPixelSha256;
    };

    struct Asset
    {
        juce::String id;
        std::int64_t chunk = 0;
        juce::String sourceFileSha256, canonicalPixelSha256;
    };

    // The stream the whole-file digest reads through: asks the cancel check at the first read and
    // after every kCheckBytes delivered ("Art checksum request superseded" when it answers true).
    class CancellableInput final : public juce::InputStream
    {
    public:
        static constexpr juce::int64 kCheckBytes = 1'048'576;

        CancellableInput (juce::InputStream& source, const state::CancelCheck& cancel) noexcept;

        juce::int64 getTotalLength() override { return source.getTotalLength(); }
        bool isExhausted() override { return source.isExhausted(); }
        juce::int64 getPosition() override { return source.getPosition(); }
        bool setPosition (juce::int64 newPosition) override { return source.setPosition (newPosition); }
        int read (void* destination, int maxBytes) override;

    private:
        juce::InputStream& source;
        const state::CancelCheck& cancel;
        juce::int64 allowance = 0;
    };

    // The ready set: one opaque software RGB image per chunk, in chunk order.
    struct Decoded
    {
        std::vector<juce::Image> images;
        std::map<juce::String, Asset> assets;
        std::int64_t decodedBytes = 0; // the sum of the chunks' decoded lengths
        double elapsedMilliseconds = 0.0;
        juce::String packageSha256;
    };

    // Called with the chunk's index on the thread that decodes it; null in the product, set only by tests.
    using DecodeHook = void (*) (std::size_t chunkIndex);
    static inline std::atomic<DecodeHook> decodeHook { nullptr };

    static constexpr std::int64_t kHeaderBytes = 32;
    static constexpr std::int64_t kMaxFileBytes = 68'719'476'736;
    static constexpr std::int64_t kMaxIndexBytes = 16'777'216;
    static constexpr std::int64_t kMaxIndexValues = 1'000'000;
    static constexpr std::int64_t kMaxReadBytes = 314'572'800;
    // The decoded-memory budget of a skin load.
    static constexpr std::uint64_t kLoadDecodedBudget = 536'870'912;

    // expectedSha256: 64 lower-case hexadecimal digits. decodedBudget bounds the sum of the chunks'
    // decoded lengths.
    ArtPackage (const juce::File& file, const juce::String& expectedSha256, const state::CancelCheck& cancel,
                std::uint64_t decodedBudget);
    ~ArtPackage();
    ArtPackage (const ArtPackage&) = delete;
    ArtPackage& operator= (const ArtPackage&) = delete;

    // Exactly length bytes from offset: 0 ≤ offset ≤ file size, 0 ≤ length ≤ kMaxReadBytes, within the file.
    juce::MemoryBlock readRange (std::int64_t offset, std::int64_t length);

    [[nodiscard]] const std::vector<Chunk>& getChunks() const noexcept { return chunks; }
    [[nodiscard]] const std::map<juce::String, Asset>& getAssets() const noexcept { return assets; }
    [[nodiscard]] const juce::String& getFileSha256() const noexcept { return fileSha256; }

    // Every chunk read, proved against its payload, RGBA and canonical digests and decoded; the
    // cancel check is asked before each chunk and each pixel row ("Art ready-set request
    // superseded"). The first failure stops the other workers and is thrown once all have ended;
    // no partial result. QUORVANE_ART_DECODE_WORKERS may lower the worker count.
    static Decoded decodeOpaque (ArtPackage& package, const state::CancelCheck& cancel);

    // One worker for fewer than 32 chunks, else at most 4, the processors and 128 MiB ÷ (2 ×
    // largest); the variable's value (leniently read as an integer) only lowers it, when 1..4.
    static int decodeWorkerCount (std::size_t chunkCount, std::int64_t largestDecodedLength, int processors,
                                  const std::optional<juce::String>& workersVariable);

    // An int or int64 var within min..max; any other var, a double such as 1.0 too, is refused.
    static std::int64_t integerIn (const juce::var& value, std::int64_t min, std::int64_t max);

private:
    std::unique_ptr<platform::RegularFileInputStream> stream;
    std::int64_t fileSize = 0;
    juce::String fileSha256;
    std::vector<Chunk> chunks;
    std::map<juce::String, Asset> assets;

    std::int64_t readHeader();
    juce::var readIndexDocument (std::int64_t indexOffset);
    void readChunks (const juce::var& list, std::int64_t indexOffset, std::uint64_t decodedBudget);
    void readAssets (const juce::var& list);
    static void checkPixelEncoding (const juce::var& encoding);
};
} // namespace tarvelo::skin::native
