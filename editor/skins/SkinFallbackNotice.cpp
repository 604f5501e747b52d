/*
 * Remembers in a process-wide set which ids were announced, and words the notice, naming the skin
 * shown instead.
 */
#include "editor/skins/SkinFallbackNotice.h"

#include "editor/skins/BuiltInSkins.h"

#include <mutex>
#include <set>

namespace tarvelo::skin
{
bool claimFallbackNotice (const juce::String& requestedId)
{
    static std::mutex mutex;
    static std::set<juce::String> notified;
    const std::scoped_lock lock (mutex);
    // The insertion reports false for an id already in the set, so test and entry are one step
    // under the lock.
    return notified.insert (requestedId).second;
}

juce::String skinFallbackNoticeText (const juce::String& storedName, const juce::String& shownId)
{
    const auto subject = storedName.isNotEmpty() ? "Skin \"" + storedName + "\"" : juce::String ("The selected skin");
    return subject + " is not installed on this computer, or could not be read. Showing "
           + builtInSkinName (builtInSkinIndex (shownId)) + "; your choice is kept.";
}
} // namespace tarvelo::skin
