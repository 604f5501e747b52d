#pragma once

#include "content/ImportCounters.h"
#include "content/PackageSkinItem.h"

// Reads a staged package folder into the plan: a unified package ("library.json", top level only),
// a legacy bank ("bank.json") or loose presets, audio files, expansion skin folders and nested
// bank archives, which are extracted into the plan's stage and read in turn, at most three deep.
// Changes nothing outside the stage. [the inspection's content job thread]
namespace tarvelo::state
{
inline constexpr int kMaxPackageDepth = 3;

class PackageFolderReader
{
public:
    // audioKind: what unlabelled audio is, 0 (not chosen), 4 (one-shot) or 8 (wavetable). The
    // counters are the inspection's, shared by every archive it extracts.
    PackageFolderReader (SkinContext skins, ImportCounters& counters, int audioKind);

    // Depth 0 is the staged source. Throws std::runtime_error with the sentence the user sees at
    // the first failure; the plan must then be discarded.
    void readPackageFolder (const juce::File& folder, int depth);

private:
    void readLooseFiles (const juce::File& folder, int depth);
    void readLooseFile (const juce::File& file, int depth);
    void readNestedArchive (const juce::File& archive, int depth);

    const SkinContext skins;
    ImportCounters& counters;
    const int audioKind;
};
} // namespace tarvelo::state
