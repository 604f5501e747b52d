#pragma once

#include "editor/controls/ControlEnvironment.h"
#include "pages/r34/MainPage.h"
#include "parameters/ParameterLookup.h"
#include "support/CountingOneShotModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace tarvelo::ui::r34::test
{
// An r34 main page built over the counting fake model; `set` plants a value by parameter id.
struct MainPageRig
{
    MainPageRig()
    {
        environment.model = &model;
        environment.registeredControls = &registered;
        page = std::make_unique<MainPage> (environment);
    }

    void set (const char* id, float value)
    {
        model.values[(std::size_t) state::parameterIndexOf (juce::String (id))] = value;
    }

    // The page's child with this component id, or null.
    juce::Component* child (const juce::String& id) const
    {
        for (auto* c : page->getChildren())
            if (c->getComponentID() == id)
                return c;
        return nullptr;
    }

    ui::test::CountingOneShotModel model;
    std::vector<RegisteredControl*> registered;
    ControlEnvironment environment;
    std::unique_ptr<MainPage> page;
};
} // namespace tarvelo::ui::r34::test
