// The processor's one-shot and custom wavetable slots of the UiModel: every change is a request
// queued in one of the two one-shot states, which load on their own workers.
#include "processor/TarveloAudioProcessor.h"

#include "content/ContentLibrary.h"
#include "presets/OneShotLibrary.h"

namespace
{
using tarvelo::state::OneShotLibrary;

// Lane 0..2 of an oscillator index, -1 for others.
int laneOf (std::size_t osc) noexcept
{
    // The comparison is made in size_t, before narrowing, so a huge index cannot wrap round into a
    // valid lane.
    return osc < std::size_t (tarvelo::state::OneShotState::kLanes) ? int (osc) : -1;
}

// Only absolute paths name a file; anything else is ignored.
std::optional<juce::File> fileOf (const std::string& path)
{
    // The path arrives as UTF-8; decoding it otherwise would break names with non-ASCII
    // characters. The check that follows matters because juce::File expects an absolute path.
    const auto text = juce::String::fromUTF8 (path.c_str());
    if (! juce::File::isAbsolutePath (text))
        return std::nullopt;
    return juce::File (text);
}
} // namespace

tarvelo::preview::SharedOneShotPreview TarveloAudioProcessor::getOneShotPreview (std::size_t osc)
{
    return oneShotState.getPreview (laneOf (osc));
}

double TarveloAudioProcessor::getOneShotPlayPosition (std::size_t osc)
{
    return oneShotPlayDisplay.getPlayPosition (laneOf (osc));
}

// The display counts the round-robin samples from 0 (the head); the model from 1.
int TarveloAudioProcessor::getOneShotPlayingSample (std::size_t osc)
{
    const auto lane = laneOf (osc);
    // Sample 0 of the display becomes 1 and sample 2 becomes 3. An oscillator without a lane gives
    // 0, which is outside the numbering from 1.
    return lane < 0 ? 0 : oneShotPlayDisplay.getPlayingSample (lane) + 1;
}

tarvelo::preview::SharedOneShotPreview TarveloAudioProcessor::getOneShotSamplePreview (std::size_t osc, int n)
{
    // The bundle stays in scope while the slot is read from it. Without a bundle, or without
    // sample n, the lane's own preview is returned.
    if (const auto bundle = oneShotState.getBundle())
        if (const auto* slot = bundle->sampleSlot (laneOf (osc), n))
            return slot->preview;
    return getOneShotPreview (osc);
}

// Works on the set as a whole: one path that is not absolute ends the call before a request is
// queued, so a partial set is not loaded.
void TarveloAudioProcessor::loadOneShotFiles (std::size_t osc, const std::vector<std::string>& paths,
                                              const tarvelo::dsp::oneshot::PlaybackSettings& playback)
{
    std::vector<juce::File> files;
    for (const auto& path : paths)
    {
        const auto file = fileOf (path);
        if (! file)
            return;
        files.push_back (*file);
    }
    oneShotState.loadSampleSet (laneOf (osc), files, playback);
}

// A file picked directly brings no library name or identities, so these stay empty, and -1 stands
// where a library load passes its root note.
void TarveloAudioProcessor::loadOneShotFile (std::size_t osc, const std::string& path,
                                             const tarvelo::dsp::oneshot::PlaybackSettings& playback)
{
    if (const auto file = fileOf (path))
        oneShotState.loadSample (laneOf (osc), *file, {}, {}, {}, -1, playback);
}

void TarveloAudioProcessor::setOneShotRootNote (std::size_t osc, int note)
{
    oneShotState.setRootNote (laneOf (osc), note);
}

void TarveloAudioProcessor::setOneShotPlayback (std::size_t osc, const tarvelo::dsp::oneshot::PlaybackSettings& playback)
{
    oneShotState.setPlaybackSettings (laneOf (osc), playback);
}

// The second argument of clearLane is a built-in table number; -1 names none.
// selectBuiltInWavetable passes a real one.
void TarveloAudioProcessor::clearOneShot (std::size_t osc)
{
    oneShotState.clearLane (laneOf (osc), -1);
}

std::vector<tarvelo::preview::LibraryEntry> TarveloAudioProcessor::listOneShotLibrary()
{
    return OneShotLibrary::listOneShots (*tarvelo::state::ContentLibrary::catalog (presetManager.getUserPresetFolder()));
}

// Looks the id up in a catalog fetched for this call. An id that is not found queues nothing, so
// the lane is left as it is. The name and both identities travel with the file, unlike in
// loadOneShotFile.
void TarveloAudioProcessor::loadOneShotFromLibrary (std::size_t osc, const std::string& id,
                                                    const tarvelo::dsp::oneshot::PlaybackSettings& playback)
{
    const auto catalog = tarvelo::state::ContentLibrary::catalog (presetManager.getUserPresetFolder());
    if (const auto load = OneShotLibrary::findOneShot (*catalog, juce::String::fromUTF8 (id.c_str()), OneShotLibrary::folder()))
        oneShotState.loadSample (laneOf (osc), load->file, load->name, load->identity, load->secondIdentity,
                                 load->rootNote, playback);
}

// Wavetables use the same lanes as one-shots but a state of their own, so a request here does not
// touch the lane's one-shot.
tarvelo::preview::SharedOneShotPreview TarveloAudioProcessor::getWavetablePreview (std::size_t osc)
{
    return wavetableState.getPreview (laneOf (osc));
}

void TarveloAudioProcessor::loadWavetableFile (std::size_t osc, const std::string& path)
{
    if (const auto file = fileOf (path))
        wavetableState.loadSample (laneOf (osc), *file, {}, {}, {}, -1, {});
}

void TarveloAudioProcessor::clearCustomWavetable (std::size_t osc)
{
    wavetableState.clearLane (laneOf (osc), -1);
}

// Choosing a built-in table means clearing the lane's custom one and naming the table to use
// instead. The range check also keeps -1 from passing as a plain clear. The table parameter is not
// set here: selectWavetable sets it when the processor takes in the finished action.
void TarveloAudioProcessor::selectBuiltInWavetable (std::size_t osc, int table)
{
    if (table >= 0 && table < tarvelo::state::OneShotState::kBuiltInWavetables)
        wavetableState.clearLane (laneOf (osc), table);
}

std::vector<tarvelo::preview::LibraryEntry> TarveloAudioProcessor::listLibraryWavetables()
{
    return OneShotLibrary::listWavetables (*tarvelo::state::ContentLibrary::catalog (presetManager.getUserPresetFolder()));
}

// Like the one-shot library load, but with -1 for the root note and default playback settings.
void TarveloAudioProcessor::loadLibraryWavetable (std::size_t osc, const std::string& id)
{
    const auto catalog = tarvelo::state::ContentLibrary::catalog (presetManager.getUserPresetFolder());
    if (const auto load = OneShotLibrary::findWavetable (*catalog, juce::String::fromUTF8 (id.c_str())))
        wavetableState.loadSample (laneOf (osc), load->file, load->name, load->identity, load->secondIdentity, -1, {});
}

// Null when there is no bundle, when the index has no lane or when the lane holds no custom table.
// The lane is checked before it is used as an array index. The caller shares ownership, so the
// table outlives a later change of bundle for as long as the pointer is held.
std::shared_ptr<const tarvelo::dsp::CustomWavetable> TarveloAudioProcessor::getWavetableSnapshot (std::size_t osc)
{
    const auto lane = laneOf (osc);
    const auto bundle = wavetableState.getBundle();
    return bundle != nullptr && lane >= 0 ? bundle->lanes[size_t (lane)].wavetable : nullptr;
}
