#pragma once

#include "editor/skins/ArtworkEntries.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <thread>

// Small stand-ins for decoded skin packages whose deleters record where they ran, so a test can
// tell that the last reference was let go off the message thread.
namespace tarvelo::test
{
class ArtworkReleaseRecord : public std::enable_shared_from_this<ArtworkReleaseRecord>
{
public:
    // Made on the thread whose releases count as message-thread releases.
    static std::shared_ptr<ArtworkReleaseRecord> make() { return std::shared_ptr<ArtworkReleaseRecord> (new ArtworkReleaseRecord()); }

    std::shared_ptr<const skin::native::Package> mainPackage() { return recorded<skin::native::Package>(); }
    std::shared_ptr<const skin::native::EffectsSkinPackage> effectsPackage() { return recorded<skin::native::EffectsSkinPackage>(); }

    skin::MainArtworkEntry mainEntry (const juce::String& signature)
    {
        auto entry = describedEntry<skin::MainArtworkEntry> (signature, "skin.json");
        entry.package = mainPackage();
        entry.projection = juce::JSON::parse (R"({"controls":[{"id":"BU-300","bounds":[1,2,3,4]}]})");
        entry.proofAllowed = true;
        return entry;
    }

    skin::EffectsArtworkEntry effectsEntry (const juce::String& signature)
    {
        auto entry = describedEntry<skin::EffectsArtworkEntry> (signature, "effects/effects.json");
        entry.package = effectsPackage();
        return entry;
    }

    [[nodiscard]] int destroyed() const noexcept { return destroyedCount.load(); }
    [[nodiscard]] int destroyedOnMessageThread() const noexcept { return onMessageThread.load(); }

    // Polls until count packages are gone; whether they were within the timeout.
    bool waitUntilDestroyed (int count, int timeoutMs) const
    {
        const auto deadline = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
        while (destroyed() < count)
        {
            if (juce::Time::getMillisecondCounterHiRes() >= deadline)
                return false;
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
        return true;
    }

private:
    ArtworkReleaseRecord() = default;

    template <typename Entry>
    static Entry describedEntry (const juce::String& signature, const juce::String& manifestName)
    {
        Entry entry;
        entry.signature = signature;
        entry.manifestPath = "/skins/" + signature + "/" + manifestName;
        entry.manifestSha256 = juce::String::repeatedString ("a", 64);
        return entry;
    }

    // The deleter holds the record, so a package released after the test's end still has it.
    template <typename Package>
    std::shared_ptr<const Package> recorded()
    {
        return std::shared_ptr<const Package> (new Package(), [record = shared_from_this()] (const Package* package) {
            if (std::this_thread::get_id() == record->messageThread)
                record->onMessageThread.fetch_add (1);
            delete package;
            record->destroyedCount.fetch_add (1);
        });
    }

    const std::thread::id messageThread = std::this_thread::get_id();
    std::atomic<int> destroyedCount { 0 };
    std::atomic<int> onMessageThread { 0 };
};
} // namespace tarvelo::test
