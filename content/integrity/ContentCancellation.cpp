/*
 * Decides whether a content operation should stop, from the caller's check and from the exit flag
 * of the thread pool job on the current thread.
 */
#include "content/integrity/ContentCancellation.h"

#include "content/integrity/ContentTexts.h"

#include <juce_core/juce_core.h>

#include <stdexcept>

namespace tarvelo::state
{
bool cancelRequested (const CancelCheck& cancel)
{
    if (cancel && cancel())
        return true;
    const auto* job = juce::ThreadPoolJob::getCurrentThreadPoolJob();
    return job != nullptr && job->shouldExit();
}

CancelCheck capturedCancelCheck (CancelCheck cancel)
{
    const auto* job = juce::ThreadPoolJob::getCurrentThreadPoolJob();
    if (job == nullptr)
        return cancel;
    // The job is captured as a plain pointer, so the returned check must not be called after the
    // job is gone.
    return [job, check = std::move (cancel)] { return (check && check()) || job->shouldExit(); };
}

void throwIfImportCancelled (const CancelCheck& cancel)
{
    if (cancelRequested (cancel))
        throw std::runtime_error (contentText::kImportCancelled);
}
} // namespace tarvelo::state
