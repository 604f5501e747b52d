#pragma once

#include "content/ContentLibrary.h"
#include "models/UiModel.h"

#include <optional>
#include <vector>

// The sample and wavetable libraries the oscillators load from: the factory one-shots in the
// one-shot library folder and the items installed in the content library. Listing and id
// lookup only; the loading itself is the one-shot state's. [message]
namespace tarvelo::state
{
class OneShotLibrary
{
public:
    static constexpr const char* kFolderVariable = "QUORVANE_ONESHOT_LIBRARY";

    // What to queue for a library id.
    struct Load
    {
        juce::File file;
        juce::String name, identity, secondIdentity;
        int rootNote = -1;
    };

    // QUORVANE_ONESHOT_LIBRARY when set (an absolute path; any other value: no folder, an
    // empty File), else "Corvo Audio/QUORVANE/OneShots" in the machine-wide data folder.
    static juce::File folder();

    // The factory rows in table order, then the installed non-factory one-shots ("Imported"
    // when they have no category).
    static std::vector<preview::LibraryEntry> listOneShots (const ContentLibrary::Catalog& catalog);
    // Every installed wavetable, factory or not.
    static std::vector<preview::LibraryEntry> listWavetables (const ContentLibrary::Catalog& catalog);

    // An installed one-shot by library identity (or a factory item by its bare id), else a
    // factory row by SHA-256 inside `libraryFolder`; none when nothing matches or the folder is
    // not set.
    static std::optional<Load> findOneShot (const ContentLibrary::Catalog& catalog, const juce::String& id,
                                            const juce::File& libraryFolder);
    static std::optional<Load> findWavetable (const ContentLibrary::Catalog& catalog, const juce::String& id);
};
} // namespace tarvelo::state
