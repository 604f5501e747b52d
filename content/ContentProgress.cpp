/*
 * Keeps a stack of progress frames for each thread, linked through previous, and sends reports to
 * the topmost one. The free functions look that frame up and do nothing without it. Scopes must
 * end in reverse order on the thread that made them, or currentFrame would point to a dead frame.
 */
#include "content/ContentProgress.h"

namespace tarvelo::state
{
namespace
{
thread_local ProgressScope* currentFrame = nullptr;
} // namespace

ProgressScope::ProgressScope (const ProgressCallback& callbackToUse, Clock clockToUse)
    : callback (callbackToUse), previous (currentFrame), clock (clockToUse)
{
    currentFrame = this;
}

ProgressScope::~ProgressScope()
{
    currentFrame = previous;
}

ProgressScope* ProgressScope::current() noexcept
{
    return currentFrame;
}

void ProgressScope::beginStage (const juce::String& stageText, juce::int64 stageTotal)
{
    stage = stageText;
    total = stageTotal;
    done = 0;
    lastReport = 0.0;
    if (callback)
        call();
}

void ProgressScope::advance (juce::int64 units)
{
    done += units;
    report (false);
}

void ProgressScope::report (bool force)
{
    if (! callback)
        return;
    // An advance inside the interval only adds to done; the next report carries the sum.
    if (force || lastReport == 0.0 || clock() - lastReport >= kReportIntervalMs)
        call();
}

void ProgressScope::call()
{
    // Set before the callback runs, so the interval counts from the start of a report, even one
    // that throws.
    lastReport = clock();
    callback (stage, total > 0 && done > total ? total : done, total);
}

void beginProgressStage (const juce::String& stage, juce::int64 total)
{
    if (auto* frame = ProgressScope::current())
        frame->beginStage (stage, total);
}

void advanceProgress (juce::int64 units)
{
    if (auto* frame = ProgressScope::current())
        frame->advance (units);
}
} // namespace tarvelo::state
