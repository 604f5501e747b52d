#pragma once

#include "editor/controls/RegisteredControl.h"
#include "editor/looks/FallbackLook.h"
#include "pages/rack/RackDesignTables.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// One effect card of the rack row: the effect's knobs, selectors, tabs and on/off switch from the
// rack design tables, its captions and the grip by which the row drags it. The strip reports grip
// drags to its listener and leaves the reordering to it. The MOD card shows its flux controls only
// while mod.type is FLUX and follows mod.type on every refresh of the registered controls.
// [message]
namespace tarvelo::ui
{
class EffectStrip : public juce::Component
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void stripDragStarted (EffectStrip& strip) = 0;
        // dx: the horizontal distance from the press, in strip units.
        virtual void stripDragged (EffectStrip& strip, int dx) = 0;
        virtual void stripDragEnded (EffectStrip& strip) = 0;
    };

    struct Caption
    {
        RackCaptionSpec spec;
        RackRectangle bounds; // relative to the card
        bool underFluxKnob;
    };

    EffectStrip (ControlEnvironment& environment, const RackStripSpec& spec, Listener* listener);

    [[nodiscard]] const RackStripSpec& getSpec() const noexcept { return spec; }
    [[nodiscard]] int getEffectIndex() const noexcept { return spec.effectIndex; }
    // Where the card sits on the artboard in the default rack order, whatever its bounds now.
    [[nodiscard]] juce::Point<int> getHomeOrigin() const noexcept { return { spec.card.x, spec.card.y }; }
    // The 24 x 28 area around the grip's centre that starts a drag, in strip coordinates.
    [[nodiscard]] juce::Rectangle<int> getDragHandleBounds() const noexcept;

    [[nodiscard]] bool isDragging() const noexcept { return dragging; }
    [[nodiscard]] bool isLifted() const noexcept { return lifted; }
    // Set by the row while it shows the strip picked up; repaints on a change.
    void setLifted (bool isLiftedNow);

    [[nodiscard]] const std::vector<Caption>& getCaptions() const noexcept { return captions; }
    // Every built control, in table order.
    [[nodiscard]] const std::vector<std::unique_ptr<juce::Component>>& getControls() const noexcept { return owned; }
    [[nodiscard]] const std::vector<juce::Component*>& getFluxControls() const noexcept { return fluxControls; }
    [[nodiscard]] juce::Component* getModTypeSelector() const noexcept { return modTypeSelector; }
    [[nodiscard]] bool areFluxControlsVisible() const noexcept { return fluxVisible; }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

private:
    // Re-reads mod.type whenever the registered controls are refreshed; binds no parameter and is
    // no component, so the readers that look for knobs and parameters pass over it.
    class FluxWatcher : public RegisteredControl
    {
    public:
        FluxWatcher (ControlEnvironment& environment, EffectStrip& strip);
        void refreshFromModel() override;

    private:
        EffectStrip& strip;
    };

    void keepCaptions();
    void buildControls();
    void addControl (const RackControlSpec& row);
    [[nodiscard]] bool fluxModTypeSelected() const;
    void showFluxControls (bool visible);

    FallbackLook fallback;
    ControlEnvironment* environment;
    const RackStripSpec spec;
    Listener* listener;
    bool dragging = false;
    bool lifted = false;
    std::vector<Caption> captions;
    std::vector<std::unique_ptr<juce::Component>> owned;
    juce::Component* modTypeSelector = nullptr;
    std::vector<juce::Component*> fluxControls;
    bool fluxVisible = true;
    std::unique_ptr<FluxWatcher> fluxWatcher;
};

// "rack.strip." followed by the strip's name in lower case.
[[nodiscard]] juce::String rackStripComponentId (const RackStripSpec& spec);
} // namespace tarvelo::ui
