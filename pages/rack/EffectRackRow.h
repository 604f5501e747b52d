#pragma once

#include "engine/effects/RackOrder.h"
#include "pages/rack/EffectStrip.h"

#include <array>
#include <functional>
#include <memory>

// The artboard's row of the five effect cards, left to right in the rack order. Dragging a card by
// its grip slides the others out of its way; the new order is reported once, at the release.
// The row paints nothing itself. [message]
namespace tarvelo::ui
{
class EffectRackRow : public juce::Component, public EffectStrip::Listener
{
public:
    static constexpr int kX = 64, kY = 500, kWidth = 1526, kHeight = 312;
    static constexpr int kSlideMs = 110;

    // Called once per completed drag with the order, slot 0 first; empty: the drag only moves cards.
    std::function<void (const dsp::RackOrder&)> onRackOrderChanged;

    explicit EffectRackRow (ControlEnvironment& environment);

    // Ignored during a drag, when equal to the current order, or unless a permutation of 0..4;
    // otherwise the cards move at once.
    void setRackOrder (const dsp::RackOrder& newOrder);
    [[nodiscard]] const dsp::RackOrder& getRackOrder() const noexcept { return order; }

    // In strip-table order.
    [[nodiscard]] EffectStrip& strip (std::size_t index) const { return *strips[index]; }
    [[nodiscard]] const EffectStrip* getDraggedStrip() const noexcept { return dragged; }
    [[nodiscard]] int getTargetSlot() const noexcept { return targetSlot; }

    void stripDragStarted (EffectStrip& strip) override;
    void stripDragged (EffectStrip& strip, int dx) override;
    void stripDragEnded (EffectStrip& strip) override;

private:
    void layoutStrips (bool animate);
    [[nodiscard]] EffectStrip* stripOfEffect (int effect) const;
    [[nodiscard]] static int nearestSlot (int x);
    [[nodiscard]] juce::Rectangle<int> slotBounds (int slot, const EffectStrip& strip) const;

    ControlEnvironment* environment;
    std::array<std::unique_ptr<EffectStrip>, kNumRackStrips> strips;
    dsp::RackOrder order = dsp::defaultRackOrder();
    EffectStrip* dragged = nullptr;
    int dragStartX = 0;
    int targetSlot = 0;
};
} // namespace tarvelo::ui
