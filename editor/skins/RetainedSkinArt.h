#pragma once

#include "editor/skins/ArtworkEntries.h"

#include <mutex>

// The artwork of the skin last on show, kept for the whole process so that a reopened editor or a
// second instance shows it at once. It holds one family (one skin id, main and effects page), and
// only while a plug-in instance lives: the last processor to go empties it. [any], locked by its
// own mutex; every package it drops goes to the artwork release thread.
namespace tarvelo::skin
{
class RetainedSkinArt
{
public:
    struct Family
    {
        juce::String familyId; // empty: nothing held
        MainArtworkEntry main;
        EffectsArtworkEntry effects;
    };

    struct Storage
    {
        // Installs releaseAll as the hook the last processor calls.
        Storage();
        ~Storage();

        std::mutex mutex;
        Family family;
        juce::String chosenId; // the chosen skin id when the family was last stored
    };

    // The process's store, created on first use.
    static Storage& storage();

    // Stores one page's entry of the skin on show; the chosen id is the preference's at that moment.
    // Nothing is stored for an empty shown id or while no instance lives. Another skin's family is
    // dropped as a whole.
    static void retainMain (const juce::String& shownId, const juce::String& chosenId, MainArtworkEntry entry);
    static void retainEffects (const juce::String& shownId, const juce::String& chosenId, EffectsArtworkEntry entry);

    // A copy of the family (packages shared, the projection deep-copied) when it was stored for this
    // choice; a family stored for another choice is dropped and an empty one returned.
    [[nodiscard]] static Family take (const juce::String& chosenId);

    // Empties the store; the artwork is destroyed on the calling thread, after unlocking.
    static void releaseAll();
};

// Hands the family's packages to the artwork release thread; the rest of it stays.
void releaseFamilyPackages (RetainedSkinArt::Family& family);
} // namespace tarvelo::skin
