#pragma once

#include <functional>

// Process-wide count of live processors and the hook called whenever the last one goes.
// The editor's retained skin artwork registers the hook once; it stays registered.
namespace tarvelo::state
{
// [message] Raised by the processor's constructor, lowered by its destructor. When the count
// falls to zero the hook is copied under its mutex and called after the mutex is released.
void registerLiveInstance() noexcept;
void unregisterLiveInstance();

[[nodiscard]] int liveInstanceCount() noexcept;

// [any] Replaces the hook; an empty function removes it.
void setLastInstanceReleaseHook (std::function<void()> hook);
} // namespace tarvelo::state
