#pragma once

#include <juce_core/juce_core.h>

namespace tarvelo::ui
{
// How a content job's progress report reads: the stage and an ellipsis without a total; item
// stages as "done of total"; byte stages as two sizes and the rounded percentage. [any]
juce::String contentProgressText (const juce::String& stage, juce::int64 done, juce::int64 total);
} // namespace tarvelo::ui
