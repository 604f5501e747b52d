#pragma once

#include "content/ContentLibrary.h"

#include <atomic>
#include <memory>

// The owner of one private staging folder in the content root: ".inspect-<uuid>" with its "input"
// folder for an inspection, ".publish-<uuid>" for a publish. When the last reference goes the
// folder is deleted on the content job pool (at once once the pool is shutting down, and by the
// pool's shutdown when the deletion is still queued then); a released stage leaves its folder in
// place. [any]
namespace tarvelo::state
{
class ContentLibrary::Stage
{
public:
    enum class Purpose
    {
        inspect,
        publish
    };

    // A new folder (and "input" for an inspection) in the content root, which is created when
    // missing. Throws std::runtime_error "Cannot create a content staging directory." on failure.
    static std::shared_ptr<Stage> create (const juce::File& contentRoot, Purpose purpose);

    ~Stage();
    Stage (const Stage&) = delete;
    Stage& operator= (const Stage&) = delete;

    [[nodiscard]] const juce::File& folder() const noexcept { return root; }
    // The folder that receives the copy of the source; an inspection's only.
    [[nodiscard]] juce::File input() const { return root.getChildFile ("input"); }

    // Keeps the folder when the stage goes (a publish that moved it into the library).
    void release() noexcept { released.store (true); }

private:
    explicit Stage (juce::File folderToOwn) : root (std::move (folderToOwn)) {}

    const juce::File root;
    std::atomic<bool> released { false };
};
} // namespace tarvelo::state
