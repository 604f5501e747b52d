#pragma once

#include "editor/controls/ControlEnvironment.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

// The effects page of the r30 layout, 1536 x 1000 page units: the five effects of the rack as
// module panels in a row, which the user reorders by dragging a module's grip, the ADVANCED panel
// below them and a row of navigation buttons. The owner pushes the engine's rack order in through
// setRackOrder and calls refresh every tick; a finished drag and a navigation click leave through
// the callbacks. [message]
namespace tarvelo::ui::r30
{
class EffectsPage : public juce::Component
{
public:
    static constexpr int kWidth = 1536;
    static constexpr int kHeight = 1000;

    // Throws std::logic_error when a control row's parameter id and control index disagree.
    explicit EffectsPage (ControlEnvironment& environment);
    ~EffectsPage() override;

    // The new rack order, slot 0 first, once per finished module drag.
    std::function<void (const std::array<std::uint8_t, 5>& order)> onRackOrderChanged;
    // The artwork code of a navigation button, "ART-018" to "ART-023".
    std::function<void (const juce::String& target)> onNavigate;

    void refresh();
    // Ignored during a drag, for an order that is not a permutation of 0..4, and when unchanged.
    void setRackOrder (const std::array<std::uint8_t, 5>& order);

    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;

    class Impl;

private:
    std::unique_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectsPage)
};
} // namespace tarvelo::ui::r30
