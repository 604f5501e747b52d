#pragma once

#include <juce_events/juce_events.h>

namespace tarvelo
{
// Whether a message manager exists and the caller runs on its thread: the test every operation
// that changes the sound, the history or the editor's caches makes first. [any]
inline bool onMessageThread()
{
    return juce::MessageManager::existsAndIsCurrentThread();
}
} // namespace tarvelo
