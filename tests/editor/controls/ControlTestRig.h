#pragma once

#include "editor/controls/ControlEnvironment.h"
#include "editor/controls/RegisteredControl.h"
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "support/CountingUiModel.h"
#include "support/ParameterTreeHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace tarvelo::ui::test
{
// An environment on a counting model, a real parameter tree and a wireframe look.
struct ControlTestRig
{
    ControlTestRig()
    {
        environment.model = &model;
        environment.parameters = &host.tree;
        environment.lookAndFeel = &look;
        environment.registeredControls = &registered;
    }

    state::test::ParameterTreeHost host;
    wireframe::QuorvaneLookAndFeel look;
    std::vector<RegisteredControl*> registered;
    CountingUiModel model;
    ControlEnvironment environment;
};

// A left-button event on the component at a local position, as JUCE builds it.
inline juce::MouseEvent mouseAt (juce::Component& component, juce::Point<float> at, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &component, &component, now, at, now, clicks, false);
}

// A press and release at one point.
inline void clickAt (juce::Component& component, juce::Point<float> at)
{
    component.mouseDown (mouseAt (component, at));
    component.mouseUp (mouseAt (component, at));
}

// A double-click in the order JUCE delivers it: down, up, down, up, then mouseDoubleClick.
inline void doubleClickAt (juce::Component& component, juce::Point<float> at)
{
    clickAt (component, at);
    component.mouseDown (mouseAt (component, at, 2));
    component.mouseUp (mouseAt (component, at, 2));
    component.mouseDoubleClick (mouseAt (component, at, 2));
}

inline juce::Image render (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

// The menu's items in order, submenus not entered.
struct ListedItem
{
    int id;
    juce::String text;
    bool enabled, ticked, isSectionHeader, isSeparator;
    const juce::PopupMenu* subMenu;
};

inline std::vector<ListedItem> listItems (const juce::PopupMenu& menu)
{
    std::vector<ListedItem> items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        items.push_back ({ item.itemID, item.text, item.isEnabled, item.isTicked, item.isSectionHeader, item.isSeparator,
                           item.subMenu.get() });
    }
    return items;
}
} // namespace tarvelo::ui::test
