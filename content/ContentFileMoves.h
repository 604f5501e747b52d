#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// The file operations of publishing, skin removal and receipt rewriting, as function objects: the
// platform's no-replace move and backup-keeping replacement, a monotonic clock and a sleep. Tests replace
// them to inject failures and to advance time without waiting; the moves answer 0 or an errno
// value. [content job threads; replaced only while no content job runs]
namespace tarvelo::state
{
struct ContentFileMoves
{
    std::function<int (const juce::File& source, const juce::File& destination)> move;
    std::function<int (const juce::File& target, const juce::File& replacement, const juce::File& backup)> replace;
    std::function<double()> nowMs;
    std::function<void (int ms)> sleepMs;
};

// The operations in use, the platform's until replaced.
ContentFileMoves& contentFileMoves();
ContentFileMoves systemContentFileMoves();
} // namespace tarvelo::state
