#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <functional>
#include <vector>

// The measured surfaces of a fascia bound to the live component tree. Built once from a surface
// inventory and its projection document: every surface is bound by measured geometry and
// component ids to a parameter control, a keyboard key, a tab cell, an action component, an effect
// strip or a painted area, or is marked unresolved. Afterwards resolve finds the bound component
// again in the live tree on every call, so controls rebuilt, hidden or moved after construction are
// picked up while their ids, parents and bounds still match. Immutable after construction; keeps a
// safe pointer to the root, so every answer after the root is gone is empty. [message]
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

    // One live component that may carry a surface.
    struct Binding
    {
        juce::String componentId;
        juce::String parentId;         // empty without a parent
        juce::Rectangle<int> bounds;   // relative to the parent when bound
        int midiNote = -1;             // a keyboard key's note, else -1
    };

    // One surface of the inventory, in inventory order.
    struct Route
    {
        juce::String id, ref, name, type;
        juce::String kind;   // kinds:: of ComponentRouteTables.h
        juce::String owner;  // the native owner, as text; may be empty
        juce::String reason; // why the surface stays unresolved
        juce::Rectangle<int> frame;     // root coordinates
        juce::Rectangle<int> paintArea; // painted routes: the area inside the owner component
        std::vector<Binding> bindings;  // in order of preference
        int cellIndex = -1;             // bank-cell routes: the tab
        bool painted = false;
        juce::var projection;           // the projection control of the surface
    };

    // Throws std::runtime_error with one of the sentences of ComponentRouteTables.h.
    ComponentRoutes (juce::Component& root, juce::AudioProcessorValueTreeState& parameters,
                     const juce::var& inventory, const juce::var& projection);

    // The target of the first route with this id; empty when there is none, when its kind is
    // unresolved, when the root is gone or when no bound component is found. Never throws.
    [[nodiscard]] Target resolve (juce::StringRef sourceId) const;
    // The id of the first route with this ref, else empty.
    [[nodiscard]] juce::String sourceIdForRef (juce::StringRef ref) const;

    [[nodiscard]] std::size_t size() const noexcept { return routes.size(); }
    [[nodiscard]] const std::vector<Route>& getRoutes() const noexcept { return routes; }
    [[nodiscard]] bool usesCurrentSchema() const noexcept { return currentSchema; }

private:
    [[nodiscard]] juce::Component* findBound (const Route& route, bool& showing) const;
    void applyStateVariants (const Route& route, Target& target) const;
    void applyParameterIdsByRef (const Route& route, Target& target) const;

    juce::Component::SafePointer<juce::Component> root;
    juce::AudioProcessorValueTreeState& parameters;
    std::vector<Route> routes;
    bool currentSchema = false;
};

// The component itself when its id matches, else the first match among its children in child
// order, depth first; null when none.
[[nodiscard]] juce::Component* findComponentById (juce::Component& component, juce::StringRef componentId);
// The function on the component, then recursively on each child in child order.
void visitComponents (juce::Component& component, const std::function<void (juce::Component&)>& visit);
// The parameter ids a control edits: a knob's active parameter, an envelope graph's seven, a
// filter-route button's pair, else the component id when it names a parameter.
[[nodiscard]] juce::StringArray parameterIdsFor (juce::Component& component,
                                                 juce::AudioProcessorValueTreeState& parameters);
} // namespace tarvelo::skin::r25
