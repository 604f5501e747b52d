#pragma once

// What a failed one-shot or wavetable operation shows in its lane.
namespace tarvelo::state::jobtexts
{
inline constexpr const char* kInstalledAssetChanged
    = "The installed sound asset changed or is unreadable. Import its original library again.";
inline constexpr const char* kSetNotPrepared
    = "The One-Shot set could not be prepared. Use up to four samples per oscillator and at most 48 MiB decoded audio across all oscillators.";
inline constexpr const char* kNotEnoughMemory = "There was not enough memory to prepare this One-Shot.";
} // namespace tarvelo::state::jobtexts
