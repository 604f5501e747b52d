#pragma once

#include "editor/controls/ParameterRotary.h"
#include "models/ModMatrixModel.h"
#include "parameters/ParameterTable.h"

#include <array>
#include <vector>

// The knobs below a canvas, found once after it has built its controls: by parameter, with each
// parameter's modulation destination, and dimmed while a modulation source is dragged. The knobs
// must outlive the index. [message]
namespace tarvelo::ui
{
class RotaryIndex
{
public:
    RotaryIndex();

    // Every knob below root, depth-first in child order; a later knob of a parameter wins.
    // The destinations come from matrix, all -1 without one.
    void collectRotaries (juce::Component& root, preview::ModMatrixModel* matrix);

    [[nodiscard]] const std::vector<ParameterRotary*>& rotaries() const noexcept { return all; }
    // Null for a parameter without a knob or outside the table.
    [[nodiscard]] ParameterRotary* rotaryByParameter (int parameter) const noexcept;
    // -1 for a parameter that is no destination or outside the table.
    [[nodiscard]] int destinationOf (int parameter) const noexcept;

    // At the start of a modulation-source drag: disabled knobs and knobs of no destination fade.
    // Other drags change nothing.
    void dragStarted (const juce::var& description);
    // Every knob opaque again.
    void dragEnded();

private:
    std::vector<ParameterRotary*> all;
    std::array<ParameterRotary*, state::kNumParameters> byParameter {};
    std::array<int, state::kNumParameters> destinationByParameter {};
};

// Force-ends the value and depth gestures of every knob in the refresh list.
void endRotaryGestures (const std::vector<RegisteredControl*>& controls);
} // namespace tarvelo::ui
