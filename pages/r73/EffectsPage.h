#pragma once

#include "editor/controls/ControlEnvironment.h"
#include "pages/r73/EffectsPageGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

// The effects page of the r73 layout, 1536 x 872 page units: five pedal modules in the order the
// engine runs its effects, reordered by dragging a pedal or through its title's menu, over the lower
// rows of an embedded main page. The owner drives it through refresh and the setters; user actions
// leave through the callbacks. [message]
namespace tarvelo::ui::r73
{
using RackOrder = std::array<std::uint8_t, geometry::kNumPedals>;

inline constexpr RackOrder kDefaultRackOrder { 2, 3, 4, 0, 1 };

class EffectsPage : public juce::Component
{
public:
    static constexpr int kWidth = 1536;
    static constexpr int kHeight = 872;
    static constexpr int kPedalSlots = (int) geometry::kNumPedals;

    using ControlTable = std::array<geometry::EffectsControlSpec, 36>;

    explicit EffectsPage (ControlEnvironment& environment);
    // Built over another control table; throws std::logic_error when a row's parameter id and
    // index disagree, before any control exists.
    EffectsPage (ControlEnvironment& environment, const ControlTable& controls);
    ~EffectsPage() override;

    std::function<void (const RackOrder& order)> onRackOrderChanged;
    std::function<void (const juce::String& artworkCode)> onArtworkAction;
    std::function<void (const juce::String& action, juce::Component* source)> onPresetAction;
    std::function<void (const juce::String& action, juce::Component* source)> onOneNoteAction;
    std::function<void (float value)> onPitchWheel;
    std::function<void (float value)> onModWheel;

    void refresh();
    void endGestures();
    void releaseHeldButtons();

    // Ignored during a drag and for anything but a permutation of 0..4; reports nothing.
    void setRackOrder (const RackOrder& order);
    [[nodiscard]] RackOrder getRackOrder() const noexcept;
    void setMenuLayer (juce::Component* layer);
    [[nodiscard]] juce::Component* getMenuLayer() const noexcept;

    void setOneNoteEditAvailable (bool available);
    void setOneNoteStatus (bool enabled, const juce::String& mood, const juce::String& key);
    void setPresetName (const juce::String& name);
    void setWheelPositions (float pitch, float mod);
    // The page never has an extra-settings panel open.
    void closeExtraSettings() noexcept {}

    // The pedal menu of an effect: "Position" with "Slot 1".."Slot 5", the current slot ticked.
    [[nodiscard]] juce::PopupMenu createPedalMenu (int effect) const;
    void showPedalMenu (int effect, juce::Component* anchor);
    // A menu result for an effect: on an existing, enabled page 1..5 cancels a drag, moves the
    // pedal to that slot and reports the order.
    static void applyPedalMenuResult (juce::Component::SafePointer<EffectsPage> page, int effect, int result);
    // Shows a built menu; replaceable so that tests see the menu and its handler without a display.
    std::function<void (juce::PopupMenu menu, const juce::PopupMenu::Options& options, std::function<void (int)> handler)>
        menuShower;

    // The native skin side.
    [[nodiscard]] juce::Component* getModule (int effect) const;
    [[nodiscard]] bool isPedalDragActive() const noexcept;
    void cancelPedalDrag();
    [[nodiscard]] juce::Component* findComponentBySourceId (const juce::String& sourceId) const;
    [[nodiscard]] juce::Component* findComponentByRef (const juce::String& sourceRef) const;

    void visibilityChanged() override;
    void enablementChanged() override;
    void paint (juce::Graphics& g) override;

    class Impl;

private:
    void stopInteraction();

    std::unique_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectsPage)
};
} // namespace tarvelo::ui::r73
