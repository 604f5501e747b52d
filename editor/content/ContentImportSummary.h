#pragma once

#include "content/ImportPlan.h"

#include <array>

// What the import card shows for a reviewed plan and the kinds ticked on it: the toggles (counts,
// the kinds the ticked presets need in full, which stay ticked and locked), the review text and
// whether Import may run. Pure. [any]
namespace tarvelo::ui
{
inline constexpr int kContentKindCount = 4;
inline constexpr int kAllContentKinds = 15;

struct ImportSummary
{
    std::array<int, kContentKindCount> counts {};
    int requiredMask = 0; // kinds with items that ticked presets need
    int lockedMask = 0;   // kinds whose every item is needed: ticked and disabled
    int enabledMask = 0;  // toggles that may change
    int selectedMask = 0; // the ticked kinds with the locked ones
    std::array<juce::String, kContentKindCount> labels;
    juce::String text;
    bool importEnabled = false;
};

ImportSummary summarizeImport (const state::ContentLibrary::Plan& plan, int tickedMask);
} // namespace tarvelo::ui
