#include "phrases/MidiFileExport.h"

#include "phrases/OneNoteEngine.h"
#include "phrases/PerformanceJson.h"
#include "phrases/PhraseRendering.h"
#include "platform/AtomicFileReplace.h"
#include "platform/FileKind.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace tarvelo::onenote
{
namespace
{
constexpr std::uint64_t kExportSeed = 1;

// Checked before anything is rendered or written. Only a regular file (or a link to one) is ever
// replaced: the rename would put the file in place of a FIFO, socket or device node.
bool refuses (const juce::File& destination, bool overwrite, std::int32_t layerMode)
{
    if (! isLayerMode (layerMode))
        return true;
    switch (platform::fileKindAt (destination))
    {
        case platform::FileKind::missing: return false;
        case platform::FileKind::regularFile:
        case platform::FileKind::linkToRegularFile: return ! overwrite;
        case platform::FileKind::other: return true;
    }
    return true;
}

// The root the file's pitch offset 0 sounds on, placed as playback places it.
std::int32_t exportRoot (const RenderedPhrase& phrase, std::int32_t soundingRoot) noexcept
{
    const auto candidate = phrase.rootFollowsKey ? soundingRoot
                                                 : soundingRoot / 12 * 12 + tonicOffset (phrase.resolvedKey);
    return fitRoot (phrase, std::clamp (candidate, 0, 127));
}

bool writePhrase (const Engine& engine, const juce::File& destination, double bpm, std::int32_t layerMode,
                  FileReplacer replace)
{
    // The text holds the state and the sounding root, both taken under the engine's lock.
    auto state = std::make_unique<PerformanceState>();
    if (! readPerformanceJson (engine.getPerformanceJson(), *state))
        return false;
    auto phrase = std::make_unique<RenderedPhrase>();
    renderPerformance (*state, *phrase);
    const auto bytes = phraseMidiFileBytes (*phrase, exportRoot (*phrase, state->root), bpm, layerMode);
    return replace (destination, bytes.getData(), bytes.getSize()).isEmpty();
}
} // namespace

bool exportMidiFile (const juce::String& performanceText, const juce::File& destination, double bpm, bool overwrite,
                     std::int32_t layerMode)
{
    if (refuses (destination, overwrite, layerMode))
        return false;
    try
    {
        auto engine = std::make_unique<Engine> (kExportSeed);
        return engine->restorePerformance (performanceText)
               && writeMidiFile (*engine, destination, bpm, overwrite, layerMode);
    }
    catch (const std::exception&)
    {
        return false;
    }
}

bool writeMidiFile (const Engine& engine, const juce::File& destination, double bpm, bool overwrite,
                    std::int32_t layerMode, FileReplacer replace)
{
    if (refuses (destination, overwrite, layerMode))
        return false;
    try
    {
        return writePhrase (engine, destination, bpm, layerMode, replace);
    }
    catch (const std::exception&)
    {
        return false;
    }
}

bool writeMidiFile (const Engine& engine, const juce::File& destination, double bpm, bool overwrite,
                    std::int32_t layerMode)
{
    return writeMidiFile (engine, destination, bpm, overwrite, layerMode, platform::replaceFileAtomically);
}
} // namespace tarvelo::onenote
