#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <vector>

// Writes a surface inventory and its projection document from a live component tree, as a render
// of that tree would measure it: one surface for every showing parameter control and keyboard key,
// one per cell of the component routes' tab strips, one per action component, effect strip grip,
// the title bar and the two meters, then unmeasured surfaces up to the inventory's count. Every
// projection plane shows its frame unchanged on a render the size of the root. The documents are
// plain vars, so a test changes them with the kit's document edits.
namespace tarvelo::skin::kit
{
struct InventoryPlan
{
    bool legacy = false;                               // "schema" 1 and 198 surfaces
    std::map<juce::String, juce::String> refsById;     // refs for components, by component id
    std::vector<juce::String> paddingRefs;             // refs the unmeasured surfaces take first
};

struct MeasuredInventory
{
    juce::var inventory;
    juce::var projection;
    std::map<juce::String, int> indexOfRef; // the surface's and its control's position

    // "surfaces/<i>/<field>" and "controls/<i>/<field>" of the surface with that ref; throws
    // std::invalid_argument for an unknown ref.
    [[nodiscard]] juce::String surfacePath (const juce::String& ref, const juce::String& field) const;
    [[nodiscard]] juce::String controlPath (const juce::String& ref, const juce::String& field) const;
    [[nodiscard]] juce::String sourceIdOf (const juce::String& ref) const;
};

// The refs a current inventory must hold, given to its unmeasured surfaces when nothing measured
// took them.
[[nodiscard]] InventoryPlan currentInventoryPlan();
// A legacy plan whose unmeasured surfaces include the delay division menu.
[[nodiscard]] InventoryPlan legacyInventoryPlan();

// Throws std::invalid_argument when the tree measures more surfaces than the inventory holds.
[[nodiscard]] MeasuredInventory measureInventory (juce::Component& root, juce::AudioProcessorValueTreeState& parameters,
                                                  const InventoryPlan& plan);

// The source id of surface i: "r26-" and 24 hexadecimal digits.
[[nodiscard]] juce::String measuredSourceId (int index);
} // namespace tarvelo::skin::kit
