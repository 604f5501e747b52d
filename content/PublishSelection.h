#pragma once

#include "content/ImportPlan.h"

#include <array>
#include <vector>

// The items a publish installs: the plan's items of the selected kinds and the plan items that
// the sound dependencies of the selected presets resolve to, in plan order, named by the
// selection digest. [content job threads]
namespace tarvelo::state
{
struct PublishSelection
{
    std::vector<ContentLibrary::Item> items;
    juce::String digest;          // of the items' keys, sorted as text and joined by line feeds
    std::array<int, 4> counts {}; // presets, skins, one-shots, wavetables
    juce::StringArray skinIds;    // in item order, each once
};

// `resolvable` is the plan's items followed by the installed inventory. Throws std::runtime_error
// with the sound dependency's sentence, or "The selected content types are empty.".
PublishSelection selectPublishItems (const ContentLibrary::Plan& plan, int selectionMask,
                                     const std::vector<ContentLibrary::Item>& resolvable);
} // namespace tarvelo::state
