/*
 * Builds a tree of real editor widgets at fixed places for other code to walk. The constructor
 * adds them group by group through place, with the title bar, keyboard and filler as parents of
 * the smaller ones. The members own the widgets, while the component tree only points at them.
 * Once built, the tree can be padded by fillTo, which starts from the count of the same walk that
 * countComponents offers to callers.
 */
#include "tools/skinkit/RouteFascia.h"

#include "editor/looks/MenuLayer.h"
#include "parameters/ParameterLookup.h"
#include "processor/TarveloAudioProcessor.h"
#include "skin/projection/ComponentRoutes.h"

#include <stdexcept>

namespace tarvelo::skin::kit
{
namespace
{
// The parameter's index is cast straight to the enum, so preview::Control has to keep the order of
// the parameter lookup.
preview::Control controlOf (const char* id) { return static_cast<preview::Control> (state::parameterIndexOf (juce::String (id))); }

// A null componentId leaves the child's id as it was. The bounds are relative to the parent, and
// the parent does not take ownership.
void place (juce::Component& parent, juce::Component& child, const char* componentId, juce::Rectangle<int> bounds)
{
    if (componentId != nullptr)
        child.setComponentID (componentId);
    parent.addAndMakeVisible (child);
    child.setBounds (bounds);
}

// Which of the twelve keys of an octave are black.
constexpr std::array<bool, 12> kBlackKeys { false, true, false, true, false, false, true, false, true, false, true, false };
} // namespace

RouteFascia::RouteFascia (ui::ControlEnvironment& environment, TarveloAudioProcessor& processor)
{
    setComponentID (ui::kArtboardId);
    setSize (kWidth, kHeight);
    addPresetBar();
    addControls (environment);
    addKeyboard (environment);

    envelope = std::make_unique<ui044::EnvelopePanel> (environment, processor, false);
    place (*this, *envelope, nullptr, { 800, 20, 276, 460 });
    envelope->setFamily (1);
    lfo = std::make_unique<ui044::LfoPanel> (environment, processor);
    place (*this, *lfo, nullptr, { 1100, 20, 276, 468 });

    for (const auto& spec : ui::kRackStrips)
    {
        // The strips are held by pointer, so they stay where they are when the vector grows and
        // the tree's pointers to them remain valid.
        strips.push_back (std::make_unique<ui::EffectStrip> (environment, spec, nullptr));
        place (*this, *strips.back(), nullptr, { spec.card.x, spec.card.y, spec.card.width, spec.card.height });
    }
    // With cells of 8 × 6 in 32 columns this area holds 63 full rows, so 2016 fillers.
    place (*this, filler, "filler", { 1700, 900, 280, 380 });
}

RouteFascia::~RouteFascia() = default;

void RouteFascia::addPresetBar()
{
    place (*this, titleBar, "title.bar", { 40, 4, 560, 44 });
    constexpr std::array<const char*, 5> ids { "preset.previous", "preset.next", "preset.save", "preset.display", "plugin.menu" };
    const std::array<juce::Rectangle<int>, 5> bounds { { { 10, 10, 24, 24 }, { 40, 10, 24, 24 }, { 400, 10, 60, 24 },
                                                         { 80, 6, 300, 32 }, { 470, 10, 60, 24 } } };
    // Ids, bounds and presetControls are matched by index, so a change of order has to be made in
    // all three.
    for (std::size_t i = 0; i < ids.size(); ++i)
        place (titleBar, presetControls[i], ids[i], bounds[i]);
    place (*this, modMatrix, "mod.matrix", { 640, 10, 120, 30 });
    place (*this, scope, "output.scope", { 1400, 60, 240, 96 });
    constexpr std::array<const char*, 3> previewIds { "osc1.source.preview", "osc2.source.preview", "osc3.source.preview" };
    for (std::size_t i = 0; i < previews.size(); ++i)
        place (*this, previews[i], previewIds[i], { 40 + 228 * static_cast<int> (i), 60, 208, 96 });
}

void RouteFascia::addControls (ui::ControlEnvironment& environment)
{
    for (std::size_t i = 0; i < kKnobIds.size(); ++i)
    {
        knobs.push_back (std::make_unique<ui::ParameterRotary> (environment, controlOf (kKnobIds[i])));
        place (*this, *knobs.back(), nullptr, { 40 + 60 * static_cast<int> (i), 200, 48, 48 });
    }
    filterRoute = std::make_unique<ui044::BinaryChoiceButton> (environment, controlOf ("osc1.filter"));
    place (*this, *filterRoute, nullptr, { 40, 170, 40, 20 });
}

void RouteFascia::addKeyboard (ui::ControlEnvironment& environment)
{
    place (*this, keyboard, "keyboard", { 40, 850, 30 * kNumKeys, 120 });
    for (int i = 0; i < kNumKeys; ++i)
    {
        // kFirstKey is a multiple of 12, so i is also the key's place in its octave. kBlackKeys
        // has twelve entries, which limits kNumKeys to 12 with this index.
        keys.push_back (std::make_unique<ui::PianoKey> (environment, static_cast<std::uint8_t> (kFirstKey + i),
                                                        kBlackKeys[static_cast<std::size_t> (i)], i + 1 == kNumKeys, nullptr));
        place (keyboard, *keys.back(), nullptr, { 30 * i, 0, 30, 120 });
    }
}

// Counts the tree once; each turn then adds exactly one component, so n stays equal to the size. A
// tree that is already large enough is left alone.
void RouteFascia::fillTo (int componentCount)
{
    for (int n = countComponents(); n < componentCount; ++n)
    {
        // Numbering goes on from the fillers present, so a second call repeats neither ids nor
        // cells. Filler 70 is in column 6, row 2, at (48, 12).
        const auto i = static_cast<int> (fillers.size());
        fillers.push_back (std::make_unique<juce::Component>());
        const auto id = "filler." + juce::String (i);
        fillers.back()->setComponentID (id);
        filler.addAndMakeVisible (*fillers.back());
        fillers.back()->setBounds (8 * (i % 32), 6 * (i / 32), 7, 5);
    }
}

int RouteFascia::countComponents()
{
    int count = 0;
    r25::visitComponents (*this, [&count] (juce::Component&) { ++count; });
    return count;
}

// Throws for an unknown name, so the reference returned is to a strip this fascia owns, and it
// lives no longer than the fascia.
ui::EffectStrip& RouteFascia::strip (const char* name)
{
    for (auto& s : strips)
        if (juce::String (s->getSpec().name) == name)
            return *s;
    throw std::invalid_argument (std::string ("no strip ") + name);
}
} // namespace tarvelo::skin::kit
