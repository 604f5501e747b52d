/*
 * Sorts the manifest's frame entries into slots by context mask, then fills the image array from
 * those slots on four tasks. The tasks share an atomic slot counter, a failure flag and one mutex;
 * each takes the next slot until none is left or one of them has failed. Errors travel back
 * through the futures to the calling thread, which waits for all the tasks before it throws.
 */
#include "skin/package/KeyboardFrames.h"

#include "skin/art/ImageReference.h"
#include "skin/art/SkinValueReaders.h"
#include "skin/package/KeyboardPaths.h"
#include "skin/package/PackageTexts.h"

#include <atomic>
#include <exception>
#include <future>
#include <mutex>
#include <vector>

namespace tarvelo::skin::native
{
namespace
{
constexpr int kDecodeTasks = 4;
constexpr std::uint8_t kOpaque = 255;

bool isFullyOpaque (const juce::Image& image)
{
    // Without an alpha channel there is nothing to scan, and the pixels could not be read as
    // PixelARGB below.
    if (! image.hasAlphaChannel())
        return true;
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < bitmap.height; ++y)
    {
        const auto* row = bitmap.getLinePointer (y);
        for (int x = 0; x < bitmap.width; ++x)
            if (reinterpret_cast<const juce::PixelARGB*> (row + x * bitmap.pixelStride)->getAlpha() != kOpaque)
                return false;
    }
    return true;
}

class FrameDecoding
{
public:
    FrameDecoding (const juce::File& folder, const KeyboardFrameSlots& slotsToRead, ExpectedPixelSize size, const state::CancelCheck& check,
                   std::array<juce::Image, KeyboardArt::kContextFrames>& into)
        : packageFolder (folder), slots (slotsToRead), expected (size), cancel (check), frames (into)
    {
    }

    void run()
    {
        std::vector<std::future<void>> tasks;
        for (int i = 0; i < kDecodeTasks; ++i)
            tasks.push_back (std::async (std::launch::async, [this] { work(); }));
        std::exception_ptr first;
        // Every future is waited for, even after an error, because the tasks use this object and
        // the caller's references until they end.
        for (auto& task : tasks)
        {
            try
            {
                task.get();
            }
            catch (...)
            {
                if (first == nullptr)
                    first = std::current_exception();
            }
        }
        if (first != nullptr)
            std::rethrow_exception (first);
    }

private:
    const juce::File& packageFolder;
    const KeyboardFrameSlots& slots;
    const ExpectedPixelSize expected;
    const state::CancelCheck& cancel;
    std::array<juce::Image, KeyboardArt::kContextFrames>& frames;
    std::atomic<int> nextSlot { 0 };
    std::atomic<bool> failed { false };
    std::mutex mutex;

    void work()
    {
        try
        {
            while (! failed.load())
            {
                // The atomic increment hands each slot to one task. Once 31 is taken, the next
                // calls get 32 or more and those tasks end.
                const auto slot = nextSlot.fetch_add (1);
                if (slot >= KeyboardArt::kContextFrames)
                    return;
                decode (slot);
            }
        }
        catch (...)
        {
            // Stops the other tasks from taking further slots; a decode already under way still
            // finishes. The rethrow puts the error into this task's future.
            failed.store (true);
            throw;
        }
    }

    void decode (int slot)
    {
        checkCancelled();
        if (const auto hook = KeyboardArt::frameDecodeHook.load())
            hook (slot);
        // A byte count local to the frame, so the parallel tasks share no counter.
        std::uint64_t decoded = 0;
        auto image = loadImageReference (packageFolder, slots[std::size_t (slot)], decoded, nullptr, expected);
        throwUnless (isFullyOpaque (image), packageText::kKeyboardNotOpaque);
        const std::lock_guard<std::mutex> lock (mutex);
        // Asked again after the decode, so a cancellation that arrived meanwhile keeps this image
        // from being stored.
        throwIfCancelled (cancel);
        frames[std::size_t (slot)] = std::move (image);
    }

    void checkCancelled()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        throwIfCancelled (cancel);
    }
};
} // namespace

KeyboardFrameSlots readKeyboardFrameSlots (const juce::var& frames, const state::CancelCheck& cancel)
{
    KeyboardFrameSlots slots;
    std::array<bool, KeyboardArt::kContextFrames> seen {};
    for (const auto& frame : boundedArray (frames, KeyboardArt::kContextFrames, KeyboardArt::kContextFrames))
    {
        throwIfCancelled (cancel);
        const auto mask = std::size_t (integerCoordinate (frame["mask"], 0, KeyboardArt::kContextFrames - 1));
        // With exactly 32 entries, masks limited to 0..31 and no mask repeated, every slot ends up
        // filled, whatever order the manifest lists them in.
        throwUnless (! seen[mask], packageText::kDuplicateKeyboardContext);
        seen[mask] = true;
        const auto* object = frame.getDynamicObject();
        throwUnless (object == nullptr || ! object->hasProperty ("assetId"), packageText::kKeyboardFramesRequirePng);
        checkKeyboardPath (frame["path"].toString());
        slots[mask] = frame;
    }
    return slots;
}

void decodeKeyboardFrames (const juce::File& packageFolder, const KeyboardFrameSlots& slots, int width, int height,
                           const state::CancelCheck& cancel, std::array<juce::Image, KeyboardArt::kContextFrames>& frames)
{
    FrameDecoding (packageFolder, slots, { width, height }, cancel, frames).run();
}
} // namespace tarvelo::skin::native
