/*
 * Runs a preparation on a pool thread and delivers it on the message thread. The cancel flag is
 * read before the build, after it and once more in the posted callback, since the run can be
 * superseded at each point; whichever step drops the result also removes the folder.
 */
#include "editor/onenote/MidiExportJob.h"

#include "editor/onenote/MidiExportTexts.h"

namespace tarvelo::onenote
{
MidiExportCard::PreparationJob::PreparationJob (juce::Component::SafePointer<MidiExportCard> target,
                                                ExportRequest r)
    : juce::ThreadPoolJob ("One Note MIDI export"), card (std::move (target)), request (std::move (r))
{
}

void MidiExportCard::PreparationJob::removeJobFolder (const juce::File& jobFolder)
{
    jobFolder.deleteRecursively();
    jobFolder.getParentDirectory().deleteFile(); // only an empty folder can go
}

juce::ThreadPoolJob::JobStatus MidiExportCard::PreparationJob::runJob()
{
    if (request.cancelled->load())
    {
        removeJobFolder (request.folder);
        return jobHasFinished;
    }
    Preparation result;
    try
    {
        result = buildExportFiles (request);
    }
    catch (...)
    {
        // The writer may throw; the card still gets a result, so it has a message to show.
        result = {};
        result.message = exportcard::kPreparationFailed;
    }
    try
    {
        finish (std::move (result));
    }
    catch (...)
    {
        removeJobFolder (request.folder);
    }
    return jobHasFinished;
}

void MidiExportCard::PreparationJob::finish (Preparation result)
{
    if (request.cancelled->load())
    {
        removeJobFolder (request.folder);
        return;
    }
    // The weak pointer is tested inside the callback, on the message thread, where the card lives.
    const auto posted = juce::MessageManager::callAsync (
        [target = card, folder = request.folder, cancelled = request.cancelled, r = std::move (result)]() mutable
        {
            if (target == nullptr || cancelled->load())
                removeJobFolder (folder);
            else
                target->applyPreparation (folder, std::move (r));
        });
    if (! posted)
        removeJobFolder (request.folder);
}
} // namespace tarvelo::onenote
