/*
 * Keeps one ring for each parameter whose knob is the target of at least one matrix row. An update
 * first summarises the rows by destination, then walks the parameters, creating, moving, feeding
 * or deleting each ring to match. Rings are children of the artboard, not of their knobs, so their
 * positions are worked out afresh on every update.
 */
#include "editor/controls/ModRings.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui
{
namespace
{
constexpr float kPercent = 100.0f;

struct Assignments
{
    int count = 0;
    int firstRow = -1;
};

using Summary = std::array<Assignments, state::kNumModulationDestinations>;

// Per destination: how many rows with a source target it, and the first of them.
Summary summarise (const preview::ModMatrixModel::RowsView& rows)
{
    Summary summary {};
    for (int row = 0; row < preview::ModMatrixModel::kNumRows; ++row)
    {
        const auto& r = rows.rows[(size_t) row];
        if (r.source == 0 || r.destination < 0 || r.destination >= state::kNumModulationDestinations)
            continue;
        auto& a = summary[(size_t) r.destination];
        // Only the first hit sees a count of 0. If rows 2 and 5 target the same destination, it
        // ends with count 2 and firstRow 2, and its ring gets an extraCount of 1.
        if (a.count++ == 0)
            a.firstRow = row;
    }
    return summary;
}

float unitValue (preview::UiModel* model, int parameter)
{
    if (model == nullptr)
        return 0.0f;
    const auto value = model->getValue ((std::uint16_t) parameter);
    return std::isfinite (value) ? std::clamp (value, 0.0f, 1.0f) : 0.0f;
}
} // namespace

ModRings::ModRings (juce::Component& owner) : artboard (owner) {}

// ModRings keeps ownership, and the update that finds the last assignment gone deletes the ring,
// so the pointer should not be held across updates.
ModRing* ModRings::ringFor (int parameter) const noexcept
{
    return parameter >= 0 && parameter < state::kNumParameters ? rings[(size_t) parameter].get() : nullptr;
}

void ModRings::updateModRings (const RotaryIndex& knobs, const preview::ModMatrixModel::RowsView& rows,
                               preview::ModMatrixModel& matrix, preview::UiModel* model,
                               wireframe::QuorvaneLookAndFeel& look)
{
    const auto summary = summarise (rows);
    for (int parameter = 0; parameter < state::kNumParameters; ++parameter)
    {
        auto& ring = rings[(size_t) parameter];
        auto* knob = knobs.rotaryByParameter (parameter);
        const auto destination = knobs.destinationOf (parameter);
        // A parameter with no knob or no destination gets a count of 0, and so takes the same path
        // as one whose last row has gone.
        const auto assignments = knob != nullptr && destination >= 0 ? summary[(size_t) destination] : Assignments {};
        if (assignments.count == 0)
        {
            // Deleting a juce::Component also removes it from its parent, so the artboard needs no
            // separate call.
            ring.reset();
            continue;
        }
        if (ring == nullptr)
        {
            ring = std::make_unique<ModRing> (look, parameter);
            // Added hidden; the ring is shown below, once its bounds are set.
            artboard.addChildComponent (*ring);
        }
        // The knob may sit inside other components, so its area is converted to artboard
        // coordinates. A 40 x 40 knob at (100, 50) gets a 56 x 56 ring at (92, 42).
        const auto bounds = artboard.getLocalArea (knob, knob->getLocalBounds()).expanded (ModRing::kMargin);
        if (ring->getBounds() != bounds)
            ring->setBounds (bounds);
        ring->setVisible (knob->isVisible());

        const auto& first = rows.rows[(size_t) assignments.firstRow];
        ring->setState ({ unitValue (model, parameter), std::clamp (first.depth / kPercent, -1.0f, 1.0f),
                          matrix.getModulatedValue (parameter), first.mode, true, knob->isMouseOverOrDragging (true),
                          assignments.count - 1 });
    }
}
} // namespace tarvelo::ui
