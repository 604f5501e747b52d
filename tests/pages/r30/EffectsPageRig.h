#pragma once

#include "editor/controls/ControlEnvironment.h"
#include "editor/controls/SyntheticMouse.h"
#include "pages/r30/EffectsPage.h"
#include "parameters/ParameterLookup.h"
#include "support/CountingUiModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tarvelo::ui::r30::test
{
using Order = std::array<std::uint8_t, 5>;

inline juce::Component* childWithId (juce::Component& parent, const juce::String& id)
{
    for (auto* child : parent.getChildren())
        if (child->getComponentID() == id)
            return child;
    return nullptr;
}

// The left edges of the modules of effects 0..4.
inline std::array<int, 5> moduleLefts (juce::Component& page)
{
    std::array<int, 5> lefts {};
    for (int effect = 0; effect < 5; ++effect)
        lefts[(std::size_t) effect] = childWithId (page, "r30.effects.module." + juce::String (effect))->getX();
    return lefts;
}

// The left edges the modules of effects 0..4 take for an order.
inline std::array<int, 5> leftsFor (const Order& order)
{
    std::array<int, 5> lefts {};
    for (int slot = 0; slot < 5; ++slot)
        lefts[order[(std::size_t) slot]] = 24 + 298 * slot;
    return lefts;
}

// A drag on one module's grip, positioned in page coordinates as a real pointer would be.
class GripDrag
{
public:
    GripDrag (juce::Component& pageToUse, juce::Component& gripToUse)
        : page (pageToUse), grip (gripToUse), mouse (gripToUse)
    {
    }

    // Presses at the grip's centre; returns the page x of the press.
    float press (juce::ModifierKeys keys = {})
    {
        const auto centre = grip.getLocalBounds().getCentre().toFloat();
        mouse.press (keys, centre);
        pressedAt = page.getLocalPoint (&grip, centre).x;
        return pressedAt;
    }

    // Moves the pointer to a page x, at the press's height.
    void moveTo (float pageX)
    {
        const auto y = page.getLocalPoint (&grip, grip.getLocalBounds().getCentre().toFloat()).y;
        mouse.dragTo (grip.getLocalPoint (&page, juce::Point<float> (pageX, y)));
    }

    // Moves the pointer by dx page units from the press.
    void moveBy (float dx) { moveTo (pressedAt + dx); }

    void release() { mouse.release(); }

private:
    juce::Component& page;
    juce::Component& grip;
    ui::test::SyntheticMouse mouse;
    float pressedAt = 0.0f;
};

// A visible page over the counting fake model, with the reported orders and navigation targets.
struct EffectsPageRig
{
    explicit EffectsPageRig (bool withModel = true)
    {
        if (withModel)
            environment.model = &model;
        environment.registeredControls = &registered;
        page = std::make_unique<EffectsPage> (environment);
        page->setVisible (true);
        page->onRackOrderChanged = [this] (const Order& order) { reported.push_back (order); };
        page->onNavigate = [this] (const juce::String& target) { targets.add (target); };
    }

    void set (const char* id, float value)
    {
        model.values[(std::size_t) state::parameterIndexOf (juce::String (id))] = value;
    }

    juce::Component& module (int effect) { return *childWithId (*page, "r30.effects.module." + juce::String (effect)); }
    juce::Component& grip (int effect)
    {
        return *childWithId (module (effect), "r30.effects.grip." + juce::String (effect));
    }

    // The control of a parameter id, on its module or on the page.
    juce::Component* control (const char* id)
    {
        if (auto* onPage = childWithId (*page, id))
            return onPage;
        for (int effect = 0; effect < 5; ++effect)
            if (auto* inModule = childWithId (module (effect), id))
                return inModule;
        return nullptr;
    }

    // Moves the module of an effect from its place by dx page units, without releasing.
    GripDrag dragBy (int effect, float dx)
    {
        GripDrag drag (*page, grip (effect));
        drag.press();
        drag.moveBy (dx);
        return drag;
    }

    ui::test::CountingUiModel model;
    std::vector<RegisteredControl*> registered;
    ControlEnvironment environment;
    std::unique_ptr<EffectsPage> page;
    std::vector<Order> reported;
    juce::StringArray targets;
};
} // namespace tarvelo::ui::r30::test
