#pragma once

#include "editor/controls/BoundControl.h"
#include "editor/looks/FallbackLook.h"
#include "pages/r73/EffectsPage.h"
#include "pages/r73/MainPage.h"

#include <map>
#include <memory>
#include <vector>

namespace tarvelo::ui::r73
{
class EffectsPage::Impl
{
public:
    // One pedal, with the parts of its effect as children.
    class Module : public juce::Component
    {
    public:
        Module (Impl& impl, int effect);
        void paint (juce::Graphics& g) override;

    private:
        Impl& impl;
        int effect;
    };

    // A pedal's free surface, which starts drags; the controls on it keep their clicks.
    class DragFace : public juce::Component
    {
    public:
        DragFace (Impl& impl, int effect);
        bool hitTest (int x, int y) override;
        void mouseDown (const juce::MouseEvent& event) override;
        void mouseDrag (const juce::MouseEvent& event) override;
        void mouseUp (const juce::MouseEvent& event) override;

    private:
        Impl& impl;
        int effect;
        float downX = 0.0f;
    };

    // A pedal's title: a click opens the pedal menu, a drag moves the pedal.
    class Title : public juce::TextButton
    {
    public:
        Title (Impl& impl, int effect, const juce::String& text);
        void mouseDown (const juce::MouseEvent& event) override;
        void mouseDrag (const juce::MouseEvent& event) override;
        void mouseUp (const juce::MouseEvent& event) override;

    private:
        Impl& impl;
        int effect;
        float downX = 0.0f;
    };

    class Light : public juce::Component
    {
    public:
        explicit Light (std::uint16_t parameter);
        void paint (juce::Graphics& g) override;
        [[nodiscard]] std::uint16_t parameter() const noexcept { return parameterIndex; }
        [[nodiscard]] bool isLit() const noexcept { return lit; }
        void setLit (bool shouldBeLit);

    private:
        std::uint16_t parameterIndex;
        bool lit = false;
    };

    Impl (EffectsPage& page, ControlEnvironment& environment, const ControlTable& controlTable);
    ~Impl();

    [[nodiscard]] wireframe::QuorvaneLookAndFeel& lookAndFeel();

    void refresh();
    void endGestures();
    void layoutModules();
    void placeComponent (juce::Component& component, const juce::String& id, const juce::String& ref,
                         const geometry::Bounds& bounds, int effect);
    void paintNodes (juce::Graphics& g, int effect);

    // The pedal drag, in page units.
    [[nodiscard]] float pageX (const juce::MouseEvent& event) const;
    void pressMoved (int effect, float downX, const juce::MouseEvent& event);
    void beginPedalDrag (int effect, float downX);
    void movePedalDrag (int effect, float x);
    [[nodiscard]] bool endPedalDrag (int effect);
    void cancelPedalDrag();
    [[nodiscard]] bool isDragging (int effect) const noexcept { return dragging && draggedEffect == effect; }
    void moveToSlot (int effect, int slot);
    [[nodiscard]] int slotOf (int effect) const noexcept;
    void reportOrder();

    FallbackLook fallback;
    EffectsPage& owner;
    ControlEnvironment& environment;
    juce::Component strip;
    MainPage mainPage;
    std::array<std::unique_ptr<Module>, geometry::kNumPedals> modules;
    std::array<std::unique_ptr<Title>, geometry::kNumPedals> titles;
    std::array<std::unique_ptr<DragFace>, geometry::kNumPedals> dragFaces;
    std::vector<std::unique_ptr<Light>> lights;
    std::vector<std::unique_ptr<juce::Component>> controls;
    std::vector<BoundControl*> boundControls;
    std::map<std::uint16_t, juce::Component*> controlsByParameter;
    std::map<juce::String, juce::Component*> componentsBySourceId;
    juce::WeakReference<juce::Component> menuLayer;
    RackOrder displayedOrder = kDefaultRackOrder;
    int draggedEffect = -1;
    float dragDownX = 0.0f;
    int dragStartX = 0;
    RackOrder savedOrder = kDefaultRackOrder;
    bool dragging = false;

private:
    void remapStrip();
    void buildModules();
    void buildControls (const ControlTable& controlTable);
    void buildLights();
    void buildTitles();
    void buildTabs();
    void refreshFlux();
    void refreshLights();
};

// The slot a dragged module's x gives: its distance from the first slot in slot pitches, rounded
// to nearest with an exact half going to the even slot, clamped to the rack.
[[nodiscard]] int pedalSlotAt (int moduleX) noexcept;

// The order with effect moved to slot, the other four keeping their order.
[[nodiscard]] RackOrder withEffectAt (const RackOrder& order, int effect, int slot) noexcept;

[[nodiscard]] bool isRackOrder (const RackOrder& order) noexcept;
} // namespace tarvelo::ui::r73
