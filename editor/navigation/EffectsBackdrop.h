#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The opaque overlay a page sits on over the whole artboard. Escape without modifiers reaching it
// calls onEscape and counts as used while onEscape is set; every other key passes on. [message]
namespace tarvelo::ui
{
inline const juce::Colour kOverlayBackdrop { 0xffe5e1d7 };

class EffectsBackdrop : public juce::Component
{
public:
    EffectsBackdrop();

    std::function<void()> onEscape;

    bool keyPressed (const juce::KeyPress& key) override;
    void paint (juce::Graphics& g) override;
};
} // namespace tarvelo::ui
