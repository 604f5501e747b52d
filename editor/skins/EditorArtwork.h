#pragma once

#include "editor/skins/ArtworkEntries.h"

// One editor's loaded skin artwork: the main and effects packages by skin id, so that switching
// pages shows a skin already decoded, and which family the editor last showed for which choice.
// Every package the maps let go, replaced, removed or left at destruction, is released on the
// artwork release thread. [message]
namespace tarvelo::skin
{
class EditorArtwork
{
public:
    EditorArtwork() = default;
    ~EditorArtwork();
    EditorArtwork (const EditorArtwork&) = delete;
    EditorArtwork& operator= (const EditorArtwork&) = delete;

    // The entry of a skin id, or null.
    [[nodiscard]] const MainArtworkEntry* findMain (const juce::String& skinId) const;
    [[nodiscard]] const EffectsArtworkEntry* findEffects (const juce::String& skinId) const;
    [[nodiscard]] const MainArtworkMap& main() const noexcept { return mainArtwork; }
    [[nodiscard]] const EffectsArtworkMap& effects() const noexcept { return effectsArtwork; }

    // Replaces any older entry of the skin id.
    void storeMain (const juce::String& skinId, MainArtworkEntry entry);
    void storeEffects (const juce::String& skinId, EffectsArtworkEntry entry);

    // Keeps the entries of one skin id only, in both maps.
    void keepFamily (const juce::String& familyId);

    juce::String lastShownFamily; // skin id of the last successful load; empty before it
    juce::String chosenAtShow;    // the chosen skin id at that load

private:
    MainArtworkMap mainArtwork;
    EffectsArtworkMap effectsArtwork;
};

// Copies the retained family for the current choice into the maps when it is the family this editor
// shows (or the editor has shown none yet): an entry only where the map has no package for it.
void adoptRetainedArtwork (EditorArtwork& artwork, const juce::String& currentSkinId);
} // namespace tarvelo::skin
