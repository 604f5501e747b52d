/*
 * Gathers the platform's file moves, JUCE's millisecond counter and thread sleep into one
 * process-wide set, which callers can change through the returned reference.
 */
#include "content/ContentFileMoves.h"

#include "platform/FileMoves.h"

namespace tarvelo::state
{
ContentFileMoves systemContentFileMoves()
{
    return { platform::moveWithoutReplacing, platform::replaceKeepingBackup,
             [] { return juce::Time::getMillisecondCounterHiRes(); },
             [] (int ms) { juce::Thread::sleep (ms); } };
}

ContentFileMoves& contentFileMoves()
{
    static ContentFileMoves moves = systemContentFileMoves();
    return moves;
}
} // namespace tarvelo::state
