#pragma once

#include <juce_core/juce_core.h>

// What the editor's skin status line, settings tooltip and loading label show of the native skin
// state: the status record, its one-line text and the loading label's text, visibility and
// animation. Pure functions. [any]
namespace tarvelo::skin
{
inline constexpr const char* kSettingsTooltip = "Settings: skin, interface size and artwork status";
inline constexpr const char* kNoSkinRoot = "No installed artwork resource root";
inline constexpr const char* kLoadingLabelText = "Loading QUORVANE";
inline constexpr const char* kArtworkUnavailableLabelText = "Artwork unavailable. Open Settings for details.";
// The loading label's animation, while it runs.
inline constexpr int kLoadingLabelHz = 20;

struct NativeSkinStatus
{
    bool loading = false;
    bool ready = false; // a session shows artwork and has its projected interaction
    bool proof = true;  // the artwork shown is proof artwork
    juce::String requestedSkinId;
    juce::String shownSkinId;
    juce::String error;
    juce::int64 controlCount = 0;
    juce::int64 verificationCount = 0;
};

// "Loading …", "Skin unavailable: …", "Selected skin unavailable; …" or "Artwork preview: …";
// empty when none of them applies.
juce::String skinStatusText (const NativeSkinStatus& status);

struct LoadingLabelState
{
    juce::String text;
    bool visible = false;
    bool animated = false; // its 20 Hz timer runs
};

// Hidden once artwork shows; over an open r73 page the error or the loading text, animated only
// while loading without an error.
LoadingLabelState loadingLabelState (const NativeSkinStatus& status, bool r73PageOpen);
} // namespace tarvelo::skin
