/*
 * Writes a kit package when constructed and sends requests for it through the shared registry
 * loader, with placement, cancellation, current package and digest each open to change. A failing
 * request goes through the same path, with its error caught and returned as text. The two counters
 * read state outside the fixture: live entries are narrowed to this descriptor, but the parse
 * count is not, so compare it before and after a request.
 */
#pragma once

#include "skin/effects/SharedEffectsLoad.h"
#include "skin/effects/package/SharedEffectsRegistry.h"
#include "support/EffectsV1Fixture.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

// Requests through the effects skin registry for a kit package written into a folder of its own.
namespace tarvelo::test
{
// Origins 260 apart, rising with the slot: 128 + 260 * 4 = 1168 for the last.
inline constexpr skin::native::PedalPlacement kLeftToRightPlacement { 128, 388, 648, 908, 1168 };

struct SharedEffectsRequests
{
    EffectsV1Fixture v1;

    SharedEffectsRequests() { v1.write(); }

    using PackagePtr = std::shared_ptr<const skin::native::EffectsSkinPackage>;

    [[nodiscard]] PackagePtr request (const skin::native::PedalPlacement& placement = skin::native::kDefaultPedalPlacement,
                                      const state::CancelCheck& cancel = {}, const PackagePtr& current = {},
                                      const juce::String& digest = {}) const
    {
        // An empty digest is replaced by the one recorded when the package was written, so a
        // mismatch needs a non-empty wrong digest.
        return skin::native::loadSharedEffectsSkinPackage (v1.written.descriptor, digest.isEmpty() ? v1.written.sha256 : digest,
                                                            placement, cancel, current);
    }

    [[nodiscard]] std::string failure (const skin::native::PedalPlacement& placement = skin::native::kDefaultPedalPlacement,
                                       const state::CancelCheck& cancel = {}, const PackagePtr& current = {},
                                       const juce::String& digest = {}) const
    {
        return failureOf ([&] { (void) request (placement, cancel, current, digest); });
    }

    // The registry's entries of this descriptor whose package is alive.
    [[nodiscard]] std::size_t liveEntries() const
    {
        auto& registry = skin::native::sharedEffectsRegistry();
        // Lock order is registry first, then entry; code taking the two the other way round could
        // deadlock with this walk.
        const std::lock_guard<std::mutex> lock (registry.mutex);
        std::size_t live = 0;
        for (const auto& [key, entry] : registry.entries)
        {
            const std::lock_guard<std::mutex> entryLock (entry->mutex);
            // The "|" ends the path, so a descriptor whose path merely begins with this one is not
            // counted. An entry may outlast its package, hence the expiry check.
            live += key.startsWith (v1.written.descriptor.getFullPathName() + "|") && ! entry->package.expired() ? 1 : 0;
        }
        return live;
    }

    [[nodiscard]] static std::uint64_t parses() { return skin::native::effectsDescriptorParses.load(); }
};
} // namespace tarvelo::test
