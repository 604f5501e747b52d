/*
 * Picks one text for the state, the first that fits. In the status line loading outranks an error,
 * an error outranks a fallback, and a fallback outranks a proof; in the loading label an error
 * outranks loading.
 */
#include "editor/skins/NativeSkinStatus.h"

namespace tarvelo::skin
{
namespace
{
juce::String remainingOrLoadingScreen (const juce::String& shownId)
{
    return shownId.isNotEmpty() ? shownId + " remains active" : juce::String ("loading screen shown");
}
} // namespace

juce::String skinStatusText (const NativeSkinStatus& status)
{
    // With A requested and B on show this gives "Loading A; B remains active".
    if (status.loading)
        return "Loading " + status.requestedSkinId + "; " + remainingOrLoadingScreen (status.shownSkinId);
    if (status.error.isNotEmpty())
        return "Skin unavailable: " + status.error + "; " + remainingOrLoadingScreen (status.shownSkinId);
    if (status.ready && status.requestedSkinId != status.shownSkinId)
        return "Selected skin unavailable; " + status.shownSkinId + " is displayed. Your appearance choice is retained.";
    if (status.ready && status.proof)
        return "Artwork preview: " + status.shownSkinId;
    return {};
}

LoadingLabelState loadingLabelState (const NativeSkinStatus& status, bool r73PageOpen)
{
    if (status.ready || ! r73PageOpen)
        return {};
    // An error present during a load also keeps the label still.
    const auto failed = status.error.isNotEmpty();
    return { failed ? kArtworkUnavailableLabelText : kLoadingLabelText, true, status.loading && ! failed };
}
} // namespace tarvelo::skin
