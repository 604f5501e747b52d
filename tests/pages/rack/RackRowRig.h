#pragma once

#include "editor/controls/ControlRig.h"
#include "editor/controls/SyntheticMouse.h"
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "pages/rack/EffectRackRow.h"

#include <memory>
#include <vector>

namespace tarvelo::ui::test
{
inline constexpr std::size_t kSat = 0, kLofi = 1, kMod = 2, kDelay = 3, kReverb = 4; // strip-table rows
inline constexpr preview::Control kModType = 73;
inline constexpr float kPhaser = 1.0f, kFlux = 0.0f; // mod.type's two choices, normalised

// A rack row on the counting model and the real parameter tree, laid out offscreen, with a record
// of every order it reports.
struct RackRowRig
{
    // With a look, the environment's; without, the cards draw with the fallback look.
    explicit RackRowRig (wireframe::QuorvaneLookAndFeel* look = nullptr)
    {
        controls.environment.lookAndFeel = look;
        row = std::make_unique<EffectRackRow> (controls.environment);
        row->onRackOrderChanged = [this] (const dsp::RackOrder& order) { reported.push_back (order); };
    }

    EffectStrip& strip (std::size_t index) { return row->strip (index); }

    // Presses strip's grip at its centre (or at `at`), drags it by dx, and keeps the button down.
    void pressAndDrag (std::size_t index, int dx)
    {
        pressAt (index, strip (index).getDragHandleBounds().getCentre().toFloat());
        dragBy (dx);
    }

    void pressAt (std::size_t index, juce::Point<float> at)
    {
        mouse = std::make_unique<SyntheticMouse> (strip (index));
        pressedAt = at;
        mouse->press ({}, at);
    }

    void dragBy (int dx) { mouse->dragTo (pressedAt.translated ((float) dx, 0.0f)); }
    void release() { mouse->release(); }

    // Every registered control re-reads the model, as the artboard's tick does with no page open.
    void refreshControls()
    {
        for (auto* control : controls.registered)
            control->refreshFromModel();
    }

    ControlRig controls;
    std::unique_ptr<EffectRackRow> row;
    std::vector<dsp::RackOrder> reported;
    std::unique_ptr<SyntheticMouse> mouse;
    juce::Point<float> pressedAt;
};
} // namespace tarvelo::ui::test
