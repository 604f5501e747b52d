#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// The load status of a skin surface or effects session, read by the editor. [message thread]
namespace tarvelo::skin::native
{
struct LoadState
{
    bool loading = false;               // a load request is outstanding
    bool ready = false;                 // a package has been taken and is shown
    bool proofOnly = true;              // of the package shown
    std::int64_t requestGeneration = 0; // of the last request
    std::int64_t shownGeneration = 0;   // of the completion whose package is shown
    juce::String packageId;
    juce::String message; // the last completion's error; empty after a success or a new request
    juce::StringArray missingControlIds;
    std::int64_t controlCount = 0;
    std::int64_t decodedBytes = 0;
    bool hasKeyboard = false;
};
} // namespace tarvelo::skin::native
