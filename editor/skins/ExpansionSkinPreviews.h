#pragma once

#include "content/ExpansionSkin.h"

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <functional>
#include <map>
#include <vector>

// The small pictures of the expansion skins in the settings menu, from each skin's preview file.
// A file is decoded only after its PNG header proves a size of at most 640 x 640 pixels, so a
// small file that declares a huge image never reaches the decoder. [skin list and reload workers]
namespace tarvelo::skin
{
inline constexpr int kMaxPreviewSourcePixels = 640;
inline constexpr int kPreviewHeight = 64;

// The PNG in memory as an image, invalid when it cannot be decoded.
using PreviewDecoder = std::function<juce::Image (const void* data, std::size_t size)>;

// Per skin in list order: its preview, scaled in high quality to 64 pixels high (width w * 64 / h,
// at least 1) when taller; a file that is missing, not a PNG, undecodable or above 640 pixels
// either way is skipped, and the first image of an id wins.
std::map<juce::String, juce::Image> loadExpansionPreviews (const std::vector<ExpansionSkin>& skins);

// The same through the given decoder.
std::map<juce::String, juce::Image> loadExpansionPreviews (const std::vector<ExpansionSkin>& skins,
                                                           const PreviewDecoder& decode);
} // namespace tarvelo::skin
