#pragma once

#include "editor/controls/BoundControl.h"
#include "editor/looks/FallbackLook.h"
#include "engine/effects/RackOrder.h"
#include "pages/r30/EffectsPage.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace tarvelo::ui::r30
{
class EffectsPage::Impl
{
public:
    // The panel of one effect, "r30.effects.module." + its effect index; its controls, grip and
    // decorations move with it.
    class Module : public juce::Component
    {
    public:
        Module (Impl& owner, int effectIndex);
        void paint (juce::Graphics& g) override;

    private:
        Impl& impl;
        const int effect;
    };

    // The handle by which a module is dragged, "r30.effects.grip." + its module's effect index.
    class Grip : public juce::Component
    {
    public:
        Grip (Impl& owner, int effectIndex);
        void mouseDown (const juce::MouseEvent& event) override;
        void mouseDrag (const juce::MouseEvent& event) override;
        void mouseUp (const juce::MouseEvent& event) override;
        void paint (juce::Graphics& g) override;

    private:
        Impl& impl;
        const int effect;
    };

    Impl (EffectsPage& page, ControlEnvironment& environment);

    [[nodiscard]] wireframe::QuorvaneLookAndFeel& look();

    void refresh();
    void setRackOrder (const dsp::RackOrder& newOrder);
    void layout();

    // The drag through a grip; each step is ignored unless it belongs to the drag in progress.
    void beginDrag (int effect, float mouseX);
    void dragTo (int effect, float mouseX);
    void endDrag (int effect);
    // Restores the order from before the drag, reporting nothing.
    void cancelDrag();
    [[nodiscard]] bool isDragging (int effect) const noexcept { return dragging && draggedEffect == effect; }
    [[nodiscard]] float pageX (const juce::MouseEvent& event) const;

    // The decoration rows of a module, or of the page for -1, in that component's coordinates.
    void paintDecorations (juce::Graphics& g, int module);

    // Shared by every page without a look of its own; outlives the children that draw with it.
    FallbackLook fallback;
    EffectsPage& page;
    ControlEnvironment& environment;
    std::array<std::unique_ptr<Module>, 5> modules;
    std::array<std::unique_ptr<Grip>, 5> grips;
    std::vector<std::unique_ptr<juce::Component>> owned;
    std::vector<BoundControl*> controls;
    std::map<int, juce::Component*> byControl;
    std::map<juce::String, juce::Component*> bySourceId;
    dsp::RackOrder order = dsp::defaultRackOrder();
    int draggedEffect = -1;
    float dragStartMouseX = 0.0f;
    int dragStartModuleX = 0;
    dsp::RackOrder orderBeforeDrag = dsp::defaultRackOrder();
    bool dragging = false;
    bool fluxShown = true;

private:
    void buildModules();
    void buildControls();
    void buildGrips();
    void buildNavigation();
};
} // namespace tarvelo::ui::r30
