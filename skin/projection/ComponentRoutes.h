#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The measured surfaces of a fascia bound to the live component tree. So far only the answer a
// projected interaction asks for: the live control behind one surface.
namespace tarvelo::skin::r25
{
class ComponentRoutes
{
public:
    // The live control behind one projected surface; a default Target is empty.
    struct Target
    {
        juce::Component::SafePointer<juce::Component> component;
        juce::Rectangle<int> area;        // the surface in the component's own coordinates
        juce::StringArray parameterIds;   // what an interaction with the surface edits
        juce::String owner;               // the native owner of the surface, as text
        juce::var projection;             // the projection control, or its holding state variant's
        bool showing = false;             // the component and every ancestor below the root are visible
        bool enabled = false;
        bool painted = false;             // a painted area, not an input surface
    };
};
} // namespace tarvelo::skin::r25
