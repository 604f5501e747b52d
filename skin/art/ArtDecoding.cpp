// Decoding of an art package's chunks: a shared claim counter hands chunks one at a time to up to
// four workers (the calling thread and std::async tasks); the package file and the cancel check
// are each used under a mutex of their own.
#include "content/integrity/Sha256Digests.h"
#include "platform/EnvironmentText.h"
#include "skin/OrderPngDecoder.h"
#include "skin/art/ArtPackage.h"
#include "skin/art/ArtPng.h"
#include "skin/art/ArtTexts.h"
#include "skin/art/CanonicalPixels.h"

#include <algorithm>
#include <future>
#include <mutex>
#include <stdexcept>
#include <system_error>

namespace tarvelo::skin::native
{
namespace
{
[[noreturn]] void fail (const char* sentence) { throw std::runtime_error (sentence); }

constexpr const char* kWorkersVariable = "QUORVANE_ART_DECODE_WORKERS";
constexpr std::size_t kParallelChunks = 32;
constexpr int kMaxWorkers = 4;
constexpr std::int64_t kDecodeMemory = 134'217'728; // shared by the workers' chunks in flight
constexpr std::uint8_t kOpaque = 255;

// The RGB software image of an ARGB image whose pixels are all opaque.
juce::Image opaqueCopy (const juce::Image& argb)
{
    // The false leaves the new pixels uncleared, as the loop below writes each of them.
    juce::Image rgb (juce::Image::RGB, argb.getWidth(), argb.getHeight(), false, juce::SoftwareImageType());
    const juce::Image::BitmapData source (argb, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData target (rgb, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < rgb.getHeight(); ++y)
    {
        const auto* from = source.getLinePointer (y);
        auto* to = target.getLinePointer (y);
        // Copies the stored colour and drops the alpha. That is exact only for opaque pixels,
        // where premultiplied and plain colour are equal, so proveOpaquePixels has to run first.
        for (int x = 0; x < rgb.getWidth(); ++x)
            reinterpret_cast<juce::PixelRGB*> (to + x * target.pixelStride)
                ->set (*reinterpret_cast<const juce::PixelARGB*> (from + x * source.pixelStride));
    }
    return rgb;
}

// The state the workers of one decode share. A worker writes only the image slot whose index it
// claimed, so the slots need no lock. The package, the check and the images are held by reference
// and must outlive run.
class DecodeContext
{
public:
    DecodeContext (ArtPackage& source, const state::CancelCheck& check, std::vector<juce::Image>& out)
        : package (source), cancel (check), images (out)
    {
    }

    // The count includes the calling thread: for 4, three tasks are launched and this thread is
    // the fourth worker. If no task can start, it decodes all the chunks alone.
    void run (int workers)
    {
        std::vector<std::future<void>> tasks;
        for (int t = 1; t < workers; ++t)
        {
            try
            {
                tasks.push_back (std::async (std::launch::async, [this] { work(); }));
            }
            catch (const std::system_error&)
            {
                break; // no thread to be had: the workers started so far share the chunks
            }
        }
        work();
        // Waits for each task before firstFailure is read, so that read needs no lock and no
        // worker is still using this object when run returns or throws.
        for (auto& task : tasks)
            task.get();
        if (firstFailure != nullptr)
            std::rethrow_exception (firstFailure);
    }

private:
    ArtPackage& package;
    const state::CancelCheck& cancel;
    std::vector<juce::Image>& images;
    std::mutex cancelMutex, readMutex, failureMutex;
    std::atomic<bool> stop { false };
    std::atomic<std::uint64_t> nextChunk { 0 };
    std::exception_ptr firstFailure;

    // Never throws: a failure is kept for run and stops the other workers at their next claim.
    void work() noexcept
    {
        while (! stop.load())
        {
            // Gives each index to one worker. Claims past the end are harmless: with 40 chunks and
            // 4 workers, a full run ends with 40 to 43 claimed and dropped.
            const auto index = nextChunk.fetch_add (1);
            if (index >= images.size())
                return;
            try
            {
                images[index] = decodeChunk (std::size_t (index));
            }
            catch (...)
            {
                const std::lock_guard<std::mutex> lock (failureMutex);
                // Several workers can fail before they see stop; the first to take the lock
                // decides what run throws, and later failures are dropped.
                if (firstFailure == nullptr)
                    firstFailure = std::current_exception();
                stop.store (true);
                return;
            }
        }
    }

    void checkCancel()
    {
        if (! cancel)
            return;
        // Workers ask in turn, so the check is never entered by two of them at once.
        const std::lock_guard<std::mutex> lock (cancelMutex);
        if (cancel())
            fail (artText::kArtDecodeSuperseded);
    }

    juce::MemoryBlock readPayload (const ArtPackage::Chunk& chunk)
    {
        // readRange seeks and then reads on the package's one stream. Without the lock another
        // worker could move the position between the two steps.
        const std::lock_guard<std::mutex> lock (readMutex);
        return package.readRange (chunk.offset, chunk.length);
    }

    juce::Image decodeChunk (std::size_t index)
    {
        // Loaded once, so the pointer tested is the pointer called even if it is changed
        // meanwhile.
        if (const auto hook = ArtPackage::decodeHook.load())
            hook (index);
        const auto& chunk = package.getChunks()[index];
        checkCancel();
        auto payload = readPayload (chunk);
        // The payload is read from the file again after the constructor's whole-file digest, so
        // its own digest is proved here, before any PNG code sees the bytes.
        if (state::sha256HexOfMemoryBlock (payload) != chunk.payloadSha256)
            fail (artText::kArtPayloadChecksum);
        checkArtPng (payload, chunk.width, chunk.height);
        const auto image = decodePngArgb (payload.getData(), payload.getSize());
        // The size must match exactly because proveOpaquePixels walks the rows by the chunk's
        // width and height through raw pointers; a smaller image would be read past its end.
        if (! image.isValid() || image.getWidth() != chunk.width || image.getHeight() != chunk.height)
            fail (artText::kArtPngDecodeFailed);
        // Frees the compressed bytes before the RGBA copy is allocated, which lowers the worker's
        // peak memory.
        payload.reset();
        proveOpaquePixels (image, chunk);
        const auto opaque = opaqueCopy (image);
        if (! opaque.isValid() || opaque.getFormat() != juce::Image::RGB)
            fail (artText::kArtGraphicsPreparation);
        return opaque;
    }

    // The RGBA bytes of the decoded image, read row by row, against the chunk's two pixel digests.
    void proveOpaquePixels (const juce::Image& image, const ArtPackage::Chunk& chunk)
    {
        // The loop writes four bytes a pixel through out without a bounds check, 200 for a 10 × 5
        // chunk, so decodedLength must equal width × height × 4.
        juce::MemoryBlock rgba (std::size_t (chunk.decodedLength));
        auto* out = static_cast<std::uint8_t*> (rgba.getData());
        const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < chunk.height; ++y)
        {
            checkCancel();
            const auto* line = bitmap.getLinePointer (y);
            for (int x = 0; x < chunk.width; ++x)
            {
                // JUCE keeps ARGB pixels premultiplied and in a byte order that depends on the
                // platform. Reading through the accessors gives the digests the same R, G, B, A
                // bytes everywhere.
                const auto colour = reinterpret_cast<const juce::PixelARGB*> (line + x * bitmap.pixelStride)->getUnpremultiplied();
                if (colour.getAlpha() != kOpaque)
                    fail (artText::kArtNotOpaque);
                *out++ = colour.getRed();
                *out++ = colour.getGreen();
                *out++ = colour.getBlue();
                *out++ = kOpaque;
            }
        }
        if (state::sha256HexOfMemoryBlock (rgba) != chunk.rgbaSha256)
            fail (artText::kArtRgbaDiffers);
        if (canonicalPixelSha256 (canonicalDescriptorText (chunk.width, chunk.height), rgba) != chunk.canonicalPixelSha256)
            fail (artText::kArtCanonicalDiffers);
    }
};
} // namespace

int ArtPackage::decodeWorkerCount (std::size_t chunkCount, std::int64_t largestDecodedLength, int processors,
                                   const std::optional<juce::String>& workersVariable)
{
    if (chunkCount < kParallelChunks)
        return 1;
    // Each worker is charged twice the largest chunk, as the decoded image and its RGBA copy are
    // alive together. A largest chunk of 33,554,432 bytes gives 134,217,728 / 67,108,864 = 2
    // workers; one above 67,108,864 gives 0, which the next line raises to 1. The inner max
    // prevents a division by zero.
    const auto perMemory = kDecodeMemory / std::max<std::int64_t> (1, 2 * largestDecodedLength);
    auto count = int (std::min<std::int64_t> ({ kMaxWorkers, std::max (1, processors), std::max<std::int64_t> (1, perMemory) }));
    const auto requested = workersVariable ? workersVariable->getIntValue() : 0;
    // Text that is not a number reads as 0 and, like any value out of range, is ignored rather
    // than clamped. With a count of 3, "2" gives 2 and "4" leaves 3.
    if (requested >= 1 && requested <= kMaxWorkers && requested < count)
        count = requested;
    return count;
}

ArtPackage::Decoded ArtPackage::decodeOpaque (ArtPackage& package, const state::CancelCheck& givenCheck)
{
    // The workers run off this thread, where a plain check would not see this job asked to exit.
    const auto cancel = state::capturedCancelCheck (givenCheck);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto& chunks = package.getChunks();
    Decoded result;
    // Sized before any worker starts: the vector must not reallocate while slots are being
    // written, and its size is the limit for claims.
    result.images.resize (chunks.size());
    result.assets = package.getAssets();
    result.packageSha256 = package.getFileSha256();
    std::int64_t largest = 0;
    for (const auto& chunk : chunks)
    {
        result.decodedBytes += chunk.decodedLength;
        largest = std::max (largest, chunk.decodedLength);
    }
    const auto workers = decodeWorkerCount (chunks.size(), largest, juce::SystemStats::getNumCpus(),
                                            platform::environmentText (kWorkersVariable));
    // run returns only after its workers have ended, so the references to these locals stay valid;
    // if it throws, the partly filled result is discarded with this frame.
    DecodeContext (package, cancel, result.images).run (workers);
    result.elapsedMilliseconds = juce::Time::getMillisecondCounterHiRes() - start;
    return result;
}
} // namespace tarvelo::skin::native
