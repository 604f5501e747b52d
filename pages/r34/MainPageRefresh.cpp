/*
 * Brings the page's components into line with the model and ends interactions in progress. A
 * refresh first picks the variant each control node shows, from the oscillator mode or the page's
 * envelope view or LFO bank, then lets the bound controls reread their values, and finishes with
 * the previews, keys, envelope graph and remaining surfaces. A variant switch closes the rotary
 * gestures of the controls it hides and keeps the lookup maps pointing at live components. Without
 * a model, switch values read as off and no key shows as held.
 */
#include "editor/controls/BoundControl.h"
#include "editor/controls/NormalisedValues.h"
#include "editor/controls/ParameterRotary.h"
#include "pages/r34/MainPageImpl.h"
#include "parameters/ParameterIndices.h"
#include "parameters/ParameterLookup.h"

#include <algorithm>

namespace tarvelo::ui::r34
{
namespace
{
// The id must exist in the parameter table: the assertion runs in debug builds only, and the cast
// would turn a negative index into a large unsigned one.
std::uint16_t parameterNamed (const char* id)
{
    const auto index = state::parameterIndexOf (std::string_view (id));
    jassert (index >= 0);
    return (std::uint16_t) index;
}

// The names are looked up once, on the first call, and kept for later refreshes.
const std::array<std::uint16_t, 3>& lfoSyncControls()
{
    static const std::array<std::uint16_t, 3> sync { parameterNamed ("lfo1.sync"), parameterNamed ("lfo2.sync"),
                                                     parameterNamed ("lfo3.sync") };
    return sync;
}

// The division node: LFO-bank variants starting at lfo1.division.
bool isLfoDivisionNode (const r35::geometry::ControlNode& node)
{
    static const auto division = parameterNamed ("lfo1.division");
    return node.rule == r35::geometry::VariantRule::lfoBank && node.controls[0] == division;
}

// A value of exactly 0.5 counts as on; a null model counts as off.
bool readsOn (const preview::UiModel* model, std::uint16_t control)
{
    return model != nullptr && clampNormalised (model->getValue (control)) >= 0.5f;
}

// Does nothing for a component that is not a ParameterRotary, so callers can pass any kind of
// control.
void finishRotaryGesture (juce::Component& control)
{
    if (auto* rotary = dynamic_cast<ParameterRotary*> (&control))
        rotary->finishGesture();
}
} // namespace

std::uint16_t MainPage::Impl::lfoSyncControl (int bank)
{
    // The clamp keeps the array access in range: bank 5 would read entry 2.
    return lfoSyncControls()[(std::size_t) juce::jlimit (0, 2, bank)];
}

bool MainPage::Impl::isLfoSyncControl (std::uint16_t control)
{
    const auto& sync = lfoSyncControls();
    return std::find (sync.begin(), sync.end(), control) != sync.end();
}

int MainPage::Impl::variantOf (const r35::geometry::ControlNode& node) const
{
    switch (node.rule)
    {
        case r35::geometry::VariantRule::fixed: return 0;
        case r35::geometry::VariantRule::oscillatorMode:
            // Each oscillator's mode lies one stride after the previous one, so ruleArgument 2
            // reads the first index plus two strides. Off gives variant 0, on gives variant 1.
            return readsOn (environment.model, (std::uint16_t) (state::kFirstOscillatorModeIndex
                                                                + state::kOscillatorIndexStride * node.ruleArgument))
                       ? 1
                       : 0;
        case r35::geometry::VariantRule::envelopeView: return envelopeView;
        case r35::geometry::VariantRule::lfoBank: return lfoBank;
    }
    return 0;
}

// The variant must be a valid slot, which refreshNode ensures by clamping. Apart from visibility,
// it renews the selector being left and moves the source id entry to the new control.
void MainPage::Impl::showVariant (NodeControls& entry, int variant)
{
    const auto& node = *entry.node;
    // A selector is replaced by a new one as it is left, so moving from slot 0 to slot 2 rebuilds
    // slot 0 and then shows slot 2. On the first showing active is -1 and there is nothing to
    // rebuild.
    if (node.kind == r35::geometry::ControlKind::choice && entry.active >= 0)
    {
        const auto slot = (std::size_t) entry.active;
        const auto control = node.controls[slot];
        auto fresh = makeControl (node, control);
        entry.controls[slot].reset();
        mount (*fresh, node.sourceId, node.sourceRef, { node.x, node.y, node.w, node.h }, false);
        // The old selector is already destroyed here, so its map entry has to be overwritten;
        // try_emplace would leave the dead pointer in place.
        byControl[control] = fresh.get();
        entry.controls[slot] = std::move (fresh);
    }
    for (std::size_t i = 0; i < entry.controls.size(); ++i)
    {
        auto& control = *entry.controls[i];
        // The gesture is finished before the control is hidden, so no rotary stays in an open
        // gesture out of sight.
        if ((int) i != variant)
            finishRotaryGesture (control);
        control.setVisible ((int) i == variant);
    }
    entry.active = variant;
    bySourceId[juce::String::fromUTF8 (node.sourceId)] = entry.controls[(std::size_t) variant].get();
}

void MainPage::Impl::refreshNode (NodeControls& entry)
{
    // Clamping covers a node with fewer controls than its rule has states: with two controls, bank
    // 2 shows slot 1.
    const auto variant = juce::jlimit (0, (int) entry.controls.size() - 1, variantOf (*entry.node));
    if (variant != entry.active)
        showVariant (entry, variant);
    // Hidden variants are refreshed too, so they hold current values when they are shown.
    for (auto& control : entry.controls)
        if (auto* bound = dynamic_cast<BoundControl*> (control.get()))
            bound->refreshFromModel();
    // The division follows the sync switch of the shown bank. This runs after showVariant because
    // active must already name that bank's control, which may also be newly made.
    if (isLfoDivisionNode (*entry.node))
        entry.controls[(std::size_t) entry.active]->setEnabled (readsOn (environment.model, lfoSyncControl (lfoBank)));
}

void MainPage::Impl::refreshKeys()
{
    auto* model = environment.model;
    for (auto& key : keys)
        key->setHeldBySound (model != nullptr && model->isKeyHeld (key->note()));
}

void MainPage::Impl::refreshAgeKnob()
{
    // The knob is not part of nodes, so it needs its own refresh. It is left alone while pressed
    // or in an open gesture, so a model value cannot pull it away from the user's hand.
    if (ageKnob != nullptr && ! ageKnob->isMouseButtonDown() && ! ageKnob->isGestureOpen())
        ageKnob->refreshFromModel();
}

void MainPage::Impl::refreshPreviews()
{
    for (auto& [area, preview] : previews)
    {
        preview->refresh();
        preview->setBounds (area);
    }
}

void MainPage::Impl::refresh()
{
    refreshAgeKnob();
    for (auto& entry : nodes)
        refreshNode (entry);
    refreshPreviews();
    refreshKeys();
    envelopeGraph.refresh();
    refreshSurfaces();
}

// Covers hidden variants as well as visible ones. Selectors and tabs pass through the loop
// untouched, since it acts on rotaries.
void MainPage::Impl::endGestures()
{
    if (ageKnob != nullptr)
        ageKnob->finishGesture();
    for (auto& entry : nodes)
        for (auto& control : entry.controls)
            finishRotaryGesture (*control);
    // Off and on again leaves the graph enabled but makes its enabled state change, which JUCE
    // reports to the component while its parents are enabled.
    envelopeGraph.setEnabled (false);
    envelopeGraph.setEnabled (true);
    // Sets the shape the graph already has. The explicit copy keeps the argument apart from the
    // graph's own shape while setShape runs.
    lfoGraph.setShape (dsp::mod::EditableShape (lfoGraph.getShape()));
    pitchWheel.stopDragging();
    modWheel.stopDragging();
}

void MainPage::Impl::releaseHeldButtons()
{
    // Acts on keys pressed by the pointer; keys lit because the sound holds them are left as they
    // are.
    for (auto& key : keys)
        if (key->isPressedByPointer())
            key->release();
}
} // namespace tarvelo::ui::r34
