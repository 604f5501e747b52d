#pragma once

#include "editor/controls/ControlEnvironment.h"
#include "engine/effects/RackOrder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

// The seam through which the effect rack row reaches the artboard: the row lives in a higher layer,
// which installs a maker for it before building an editor. With none installed the artboard has no
// rack row. [message]
namespace tarvelo::ui
{
struct RackRow
{
    std::unique_ptr<juce::Component> component;
    // Moves the cards to an order; an order equal to the shown one or one given mid-drag is ignored.
    std::function<void (const dsp::RackOrder&)> showOrder;
    // The five cards' rectangles in artboard units; the row draws the captions inside them.
    std::vector<juce::Rectangle<int>> cards;
};

// Builds the row on the environment; onOrderChanged receives each order the user drags into place.
using RackRowMaker = std::function<RackRow (ControlEnvironment& environment,
                                            std::function<void (const dsp::RackOrder&)> onOrderChanged)>;

// Replaces the maker for artboards built from now on; an empty maker removes it.
void installRackRowMaker (RackRowMaker maker);
[[nodiscard]] const RackRowMaker& installedRackRowMaker();
} // namespace tarvelo::ui
