/*
 * Turns one request into MIDI files on disk plus the notes a preview draws. buildExportFiles
 * secures the folder, maps the selection id to layer modes and hands each mode to an ExportRun,
 * which calls the request's writer, reads the file back and collects its notes. The first failure
 * latches the run, so later layers are skipped and the partial result is replaced by a message.
 * The default writer sits in an atomic shared by the whole process.
 */
#include "editor/onenote/MidiExportCard.h"

#include "editor/onenote/MidiExportTexts.h"
#include "phrases/OneNoteEngine.h"
#include "phrases/RenderedPhrase.h"
#include "platform/RegularFile.h"

#include <algorithm>

namespace tarvelo::onenote
{
namespace
{

constexpr int kFolderAttempts = 3;
constexpr std::int32_t kMergedLayersMode = 1;
constexpr std::int32_t kFirstLayerMode = 2; // layers 0..2 are modes 2..4

std::atomic<MidiExportCard::LayerWriter> currentWriter { &Engine::exportMidiFile };

class ExportRun
{
public:
    explicit ExportRun (const MidiExportCard::ExportRequest& r) : request (r) {}

    // Writes one layer mode's file, reads it back and keeps it when it holds notes.
    void writeLayerFile (std::int32_t layerMode, const juce::String& name)
    {
        // Cancellation is noticed here, between files; a writer call under way runs to its end
        // first. A cancelled run counts as failed.
        if (! ok || request.cancelled->load())
        {
            ok = false;
            return;
        }
        const auto file = request.folder.getChildFile (exportcard::kFilePrefix + name + ".mid");
        if (! request.writer (request.performanceJson, file, request.bpm, false, layerMode) || ! readBack (file))
            ok = false;
    }

    void fail() noexcept { ok = false; }
    [[nodiscard]] bool succeeded() const noexcept { return ok; }
    MidiExportCard::Preparation result;

private:
    // False fails the whole run. A file without notes is no failure: it is deleted and left out of
    // the list, and only a failed deletion counts against the run.
    bool readBack (const juce::File& file)
    {
        const auto read = platform::readRegularFile (file, MidiExportCard::kMaxFileBytes);
        if (read.failure != platform::RegularFileFailure::none)
            return false;
        juce::MidiFile midi;
        // The stream reads the loaded bytes in place, so they must outlive it.
        juce::MemoryInputStream in (read.bytes, false);
        if (! midi.readFrom (in, false))
            return false;
        const auto before = result.notes.size();
        for (int t = 0; t < midi.getNumTracks(); ++t)
            addTrack (*midi.getTrack (t));
        if (result.notes.size() == before)
            return file.deleteFile();
        result.files.add (file.getFullPathName());
        return true;
    }

    void addTrack (const juce::MidiMessageSequence& source)
    {
        juce::MidiMessageSequence track (source);
        // Pairing fills noteOffObject, which the loop below relies on; it needs a mutable
        // sequence, hence the copy.
        track.updateMatchedPairs();
        // The longest track of all files sets the length, so layers share one time axis.
        result.length = std::max (result.length, track.getEndTime());
        for (const auto* event : track)
        {
            // A note-on without its note-off has no length to show and is dropped.
            if (! event->message.isNoteOn() || event->noteOffObject == nullptr)
                continue;
            // Times stay in ticks: on at 480 and off at 720 gives start 480, length 240.
            const auto start = event->message.getTimeStamp();
            result.notes.push_back ({ start, event->noteOffObject->message.getTimeStamp() - start,
                                      event->message.getNoteNumber(), event->message.getFloatVelocity() });
        }
    }

    // Held by reference: the request must outlive the run.
    const MidiExportCard::ExportRequest& request;
    bool ok = true;
};
} // namespace

MidiExportCard::LayerWriter MidiExportCard::replaceLayerWriter (LayerWriter writer) noexcept
{
    return currentWriter.exchange (writer);
}

MidiExportCard::LayerWriter MidiExportCard::layerWriter() noexcept
{
    return currentWriter.load();
}

MidiExportCard::Preparation MidiExportCard::buildExportFiles (const ExportRequest& request)
{
    ExportRun run (request);
    // Another job of the card may remove the card's emptied folder in between: try again then.
    for (int attempt = 0; attempt < kFolderAttempts && ! request.folder.isDirectory(); ++attempt)
        request.folder.createDirectory();
    // Failing the run here makes the writeLayerFile calls below return at once.
    if (! request.folder.isDirectory())
        run.fail();
    // With single layers, id 4 is layer 0 in mode 2 and id 5 is layer 1 in mode 3. An id outside
    // the known ones, such as 2, fails the run.
    const auto id = request.selectionId;
    if (id == kAllLayersId)
        run.writeLayerFile (kMergedLayersMode, exportcard::kAllLayersName);
    else if (id == kEachLayerId)
        for (int layer = 0; layer < kPhraseLayerCount; ++layer)
            run.writeLayerFile (kFirstLayerMode + layer, Engine::layerName (layer));
    else if (id >= kFirstSingleLayerId && id < kFirstSingleLayerId + kPhraseLayerCount)
        run.writeLayerFile (kFirstLayerMode + id - kFirstSingleLayerId, Engine::layerName (id - kFirstSingleLayerId));
    else
        run.fail();

    auto result = std::move (run.result);
    if (! run.succeeded())
    {
        result = {};
        result.message = exportcard::kFolderNotWritable;
        return result;
    }
    // A run can succeed with no files, when no layer written held a note.
    result.ready = ! result.files.isEmpty();
    result.message = result.ready ? juce::String() : juce::String (exportcard::kNothingToExport);
    return result;
}
} // namespace tarvelo::onenote
