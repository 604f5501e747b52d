#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Progress of a long content operation without passing the callback down every call: the operation
// holds a ProgressScope, which is its thread's current frame, and the code it calls reports into
// that frame. Stage changes are reported at once, progress inside a stage at most every 100 ms.
// Each thread has its own current frame. Reporting never throws by itself; an exception from the
// callback propagates into the operation. [the operation's thread]
namespace tarvelo::state
{
// (stage text, done, total); done is clipped to total when total > 0.
using ProgressCallback = std::function<void (const juce::String&, juce::int64, juce::int64)>;

class ProgressScope
{
public:
    // Milliseconds of a monotonic clock.
    using Clock = double (*)();

    static constexpr double kReportIntervalMs = 100.0;

    // Makes this frame its thread's current one; the callback (may be empty) must outlive it.
    explicit ProgressScope (const ProgressCallback& callback,
                            Clock clock = juce::Time::getMillisecondCounterHiRes);
    // Makes the previous frame current again.
    ~ProgressScope();
    ProgressScope (const ProgressScope&) = delete;
    ProgressScope& operator= (const ProgressScope&) = delete;

    // The thread's current frame, null when none.
    static ProgressScope* current() noexcept;

    void beginStage (const juce::String& stageText, juce::int64 stageTotal);
    void advance (juce::int64 units);

    // Calls the callback when forced or when the interval passed since the last report.
    void report (bool force);

private:
    void call();

    const ProgressCallback& callback;
    ProgressScope* const previous;
    const Clock clock;
    juce::String stage;
    juce::int64 done = 0;
    juce::int64 total = 0;
    double lastReport = 0.0; // 0: never
};

// Starts a stage of the current frame and reports (stage, 0, total) at once; nothing without a frame.
void beginProgressStage (const juce::String& stage, juce::int64 total);

// Adds units to the current frame's stage, reported when the interval passed; nothing without a frame.
void advanceProgress (juce::int64 units);
} // namespace tarvelo::state
