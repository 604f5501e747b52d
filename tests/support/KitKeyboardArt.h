#pragma once

#include "skin/package/KeyboardArt.h"
#include "support/FailureText.h"
#include "support/ScopedTempFolder.h"
#include "tools/skinkit/KeyboardArtWriter.h"
#include "tools/skinkit/KitDigests.h"

#include <atomic>

// Keyboard art written by the skin kit into a folder of its own and loaded as the skin manifest
// loader does, with the whole load budget unless a test names another.
namespace tarvelo::test
{
inline constexpr std::uint64_t kWholeSkinBudget = 536'870'912;

struct KeyboardArtFixture
{
    ScopedTempFolder folder;
    skin::kit::KeyboardArtWriter writer;
    skin::kit::KeyboardArtWriter::Written written;

    explicit KeyboardArtFixture (skin::kit::KeyboardArtLayout layout = {}) : writer (std::move (layout)) {}

    const skin::kit::KeyboardArtWriter::Written& write() { return written = writer.write (folder.root); }

    // The manifest's digest as the file is now, after any post-write edit.
    [[nodiscard]] juce::String currentSha256() const { return skin::kit::sha256OfFile (written.manifest); }

    [[nodiscard]] std::shared_ptr<const skin::native::KeyboardArt> load (std::uint64_t budget = kWholeSkinBudget,
                                                                         const state::CancelCheck& cancel = {}) const
    {
        return skin::native::KeyboardArt::load (written.manifest, currentSha256(), budget, cancel);
    }

    [[nodiscard]] std::string loadFailure (std::uint64_t budget = kWholeSkinBudget) const
    {
        return failureOf ([&] { (void) load (budget); });
    }
};

// Counts the frame decodes of one scope.
class CountedFrameDecodes
{
public:
    CountedFrameDecodes() { count().store (0); skin::native::KeyboardArt::frameDecodeHook.store (&record); }
    ~CountedFrameDecodes() { skin::native::KeyboardArt::frameDecodeHook.store (nullptr); }
    CountedFrameDecodes (const CountedFrameDecodes&) = delete;
    CountedFrameDecodes& operator= (const CountedFrameDecodes&) = delete;

    [[nodiscard]] int decodes() const { return count().load(); }

private:
    static std::atomic<int>& count()
    {
        static std::atomic<int> decodes { 0 };
        return decodes;
    }
    static void record (int) { count().fetch_add (1); }
};
} // namespace tarvelo::test
