/*
 * Draws a macro knob as the pre-rendered frame nearest its position, and hands the slider to the
 * fallback look when no strip serves it and no load is running.
 */
#include "pages/matrix/ModSourcePalette.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui
{
// The strip must be non-empty and ascending by value. With frames 1/128 apart, 0.503 first finds
// frame 65 (0.5078), then steps back to the closer frame 64 (0.5); a tie also takes the lower
// frame.
std::size_t nearestFrame (const std::vector<skin::native::ValueFrame>& strip, float position)
{
    const auto v = std::isfinite (position) ? std::clamp (position, 0.0f, 1.0f) : 0.0f;
    const auto above = std::lower_bound (strip.begin(), strip.end(), v,
                                         [] (const skin::native::ValueFrame& frame, float value) { return frame.value < value; });
    auto index = above == strip.end() ? strip.size() - 1 : (std::size_t) (above - strip.begin());
    if (index > 0 && strip[index].value - v >= v - strip[index - 1].value)
        --index;
    return index;
}

void ModSourcePalette::MacroLook::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                                    float position, float startAngle, float endAngle,
                                                    juce::Slider& slider)
{
    const int macro = slider.getProperties().getWithDefault (kMacroIndexProperty, -1);
    if (artwork != nullptr && macro >= 0 && macro < skin::native::MatrixMacroArtwork::kMacros
        && ! artwork->strips[(size_t) macro].empty())
    {
        const auto& strip = artwork->strips[(size_t) macro];
        g.drawImage (strip[nearestFrame (strip, position)].image,
                     juce::Rectangle<int> (x, y, width, height).toFloat(), juce::RectanglePlacement::centred, false);
        return;
    }
    // The knob stays unpainted during a load, so the fallback does not flash up before the frames.
    if (loading)
        return;
    fallback->drawRotarySlider (g, x, y, width, height, position, startAngle, endAngle, slider);
}
} // namespace tarvelo::ui
