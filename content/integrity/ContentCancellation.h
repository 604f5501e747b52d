#pragma once

#include <functional>

// Cooperative cancellation of long content operations. Every cancel point asks cancelRequested,
// which also says stop when the calling thread runs a juce::ThreadPoolJob asked to exit: a pool
// being destroyed (at module unload or exit) kills jobs that outlast its wait, so a job must end
// well inside it. [the operation's thread]
namespace tarvelo::state
{
// True means stop; an empty callable never cancels.
using CancelCheck = std::function<bool()>;

bool cancelRequested (const CancelCheck& cancel);

// The check of a job that fans out to other threads: made on the job's thread, it captures the
// juce::ThreadPoolJob running there and answers stop when the given check does or once that job
// is asked to exit, whichever thread calls it. Off any pool job it is the given check itself.
CancelCheck capturedCancelCheck (CancelCheck cancel);

// Throws std::runtime_error "Content import cancelled. Nothing was installed." when cancelRequested.
void throwIfImportCancelled (const CancelCheck& cancel);
} // namespace tarvelo::state
