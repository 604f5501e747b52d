#pragma once

#include "editor/onenote/MidiExportCard.h"

namespace tarvelo::onenote
{
// One preparation on the content job pool: builds the files from its request and posts the
// result to the card, which it knows only by a weak reference. A cancelled run, a failed post
// and a result nobody takes remove the job's folder, then the card's folder once it is empty.
class MidiExportCard::PreparationJob : public juce::ThreadPoolJob
{
public:
    PreparationJob (juce::Component::SafePointer<MidiExportCard> card, ExportRequest request);

    JobStatus runJob() override;

    // Removes a job folder whole, then its parent when that is left empty. [any]
    static void removeJobFolder (const juce::File& jobFolder);

private:
    void finish (Preparation result);

    juce::Component::SafePointer<MidiExportCard> card;
    ExportRequest request;
};
} // namespace tarvelo::onenote
