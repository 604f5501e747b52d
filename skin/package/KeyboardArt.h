#pragma once

#include "content/integrity/ContentCancellation.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// Pre-rendered keyboard art of a skin: a keyboard rectangle on the skin canvas, 32 renders of it
// (frame m drawn with context mask m) and its division into strips, each of whose look depends on
// the held state of five consecutive notes. Bit b of a mask stands for the strip note n with
// (n − firstNote) mod 5 = b. Immutable once loaded; art of the same manifest digest is shared
// process-wide while any holder keeps it. [load: a loading worker thread; the art: any]
namespace tarvelo::skin::native
{
class KeyboardArt
{
public:
    static constexpr int kContextFrames = 32;
    static constexpr int kContextNotes = 5;

    struct Strip
    {
        int x = 0;     // column offset inside the keyboard rectangle
        int width = 0; // columns
        std::array<int, kContextNotes> notes {}; // five consecutive ascending notes
    };

    juce::String manifestSha256;
    int canvasWidth = 0;
    int canvasHeight = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int firstNote = 0;
    int lastNote = 0;
    std::array<juce::Image, kContextFrames> frames; // width × height, fully opaque software ARGB
    std::vector<Strip> strips;                      // left to right, covering 0..width − 1 once
    std::int64_t decodedBytes = 0;                  // 32 × width × height × 4

    // Reads and proves the keyboard context manifest whose digest the caller knows, its optional
    // qualification and its 32 frames; budget is what the caller can still spend on decoded pixels.
    // Holds the process-wide keyboard cache's lock throughout, so keyboard loads are serialised
    // and a second load of a manifest gets the art the first one made. Throws std::runtime_error
    // with the sentence shown; a failure leaves the cache unchanged.
    static std::shared_ptr<const KeyboardArt> load (const juce::File& manifest, const juce::String& expectedSha256,
                                                    std::uint64_t budget, const state::CancelCheck& cancelCheck);

    // Tests only: called with the slot before each frame decode, on the decoding task's thread.
    using FrameDecodeHook = void (*) (int slot);
    static inline std::atomic<FrameDecodeHook> frameDecodeHook { nullptr };
};
} // namespace tarvelo::skin::native
