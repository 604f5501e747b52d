#pragma once

#include "editor/controls/ModRing.h"
#include "editor/controls/RotaryIndex.h"
#include "models/UiModel.h"
#include "parameters/ModulationDestinations.h"

#include <array>
#include <memory>

// The rings an artboard keeps over its modulated knobs, brought up to date on each tick while no
// page is open: a knob gets a ring with its parameter's first matrix row and loses it with the
// last. [message]
namespace tarvelo::ui
{
class ModRings
{
public:
    explicit ModRings (juce::Component& artboard);

    // The knobs come from knobs; model may be null (values read 0).
    void updateModRings (const RotaryIndex& knobs, const preview::ModMatrixModel::RowsView& rows,
                         preview::ModMatrixModel& matrix, preview::UiModel* model, wireframe::QuorvaneLookAndFeel& look);

    // Null when the parameter has no ring.
    [[nodiscard]] ModRing* ringFor (int parameter) const noexcept;

private:
    juce::Component& artboard;
    std::array<std::unique_ptr<ModRing>, state::kNumParameters> rings;
};
} // namespace tarvelo::ui
