/*
 * Builds the panel for three LFOs, shows the selected one and publishes its shape edits. refresh()
 * compares a key of revision, shape index, editable switch and rates with the cached one and
 * reloads the graphs when they differ. A graph edit goes through applyEditedShape() to
 * commitEditableShape(), which stores it if the slot still has the cached revision; a refused edit
 * is reverted. Selecting an LFO clears the cache and the chosen route, so the refresh that follows
 * loads its shape anew.
 */
#include "editor/lfo/LfoPanel.h"

#include "editor/lfo/LfoBuiltinShape.h"
#include "editor/lfo/LfoExpandedEditor.h"
#include "editor/lfo/LfoPitchRoute.h"
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "parameters/ParameterLookup.h"
#include "processor/TarveloAudioProcessor.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace tarvelo::ui044
{
namespace
{
using Shape = dsp::mod::EditableShape;

constexpr int kSquareShape = 4;
constexpr int kSampleAndHoldShape = 5;
constexpr int kLastDestination = 109;
const juce::String kMenuMark = juce::String::fromUTF8 (" \xe2\x96\xbe");

// The ids count LFOs from 1: lfo 0 with "rate" looks up "lfo1.rate". A negative index is raised to
// 0 before the cast.
preview::Control controlOf (int lfo, const char* suffix)
{
    const auto id = "lfo" + juce::String (lfo + 1) + "." + suffix;
    return static_cast<preview::Control> (std::max (0, state::parameterIndexOf (id)));
}

// Adds the child hidden: the control sets of the three LFOs share the same bounds, and
// showSelectedControls() reveals one of them.
void place (juce::Component& parent, juce::Component& control, juce::Rectangle<int> bounds)
{
    control.setBounds (bounds);
    parent.addChildComponent (control);
}
} // namespace

LfoPanel::LfoPanel (ui::ControlEnvironment& environment, TarveloAudioProcessor& owner)
    : env (environment),
      processor (owner),
      tabs (environment, { "LFO 1", "LFO 2", "LFO 3" }, [this] (int tab) { selectLfo (tab); }),
      shapeButton (environment, "SHAPE" + kMenuMark, [this] { openPresetMenu(); }),
      gridButton (environment, "GRID", [this] { openExpanded(); }),
      saveButton (environment, "+", [this] { chooseShapeFile (true); })
{
    setComponentID ("lfo.editor");
    tabs.setComponentID ("lfo.bank");
    tabs.setTabBounds ({ { 0, 0, 56, 26 }, { 60, 0, 56, 26 }, { 120, 0, 56, 26 } });
    shapeButton.setComponentID ("lfo.presets");
    saveButton.setComponentID ("lfo.save");
    gridButton.setComponentID ("lfo.expand");
    for (auto [child, bounds] : { std::pair<juce::Component*, juce::Rectangle<int>> { &tabs, { 16, 39, 176, 26 } },
                                  { &shapeButton, { 144, 8, 84, 26 } },
                                  { &saveButton, { 236, 8, 24, 26 } },
                                  { &graph, { 16, 82, 244, 140 } },
                                  { &gridButton, { 196, 39, 64, 26 } } })
    {
        child->setBounds (bounds);
        addAndMakeVisible (*child);
    }
    // An edit needs a view that still matches the processor. The graph names itself as the source,
    // so a stored edit is not loaded back into it.
    graph.canEdit = [this] { return isViewCurrent(); };
    graph.onShapeChanged = [this] (const Shape& shape) { applyEditedShape (shape, &graph); };

    // The three sets must exist before selectLfo(), whose refresh dereferences the division and
    // START controls of each LFO.
    for (int lfo = 0; lfo < kNumLfos; ++lfo)
        buildControls (lfo);
    selectLfo (0);
}

LfoPanel::~LfoPanel()
{
    // Both go while the panel's other members are still alive. The destructor belongs in a file
    // where Expanded is a complete type, because unique_ptr needs that to delete it.
    expanded.reset();
    chooser.reset();
}

void LfoPanel::buildControls (int lfo)
{
    auto& p = parameters[static_cast<std::size_t> (lfo)];
    // The order must follow the fields of Parameters: they share one type, so a swapped pair would
    // still compile.
    p = { controlOf (lfo, "rate"),       controlOf (lfo, "depth"),      controlOf (lfo, "sync"),
          controlOf (lfo, "division"),   controlOf (lfo, "dest"),       controlOf (lfo, "phase.mode"),
          controlOf (lfo, "phase.position"), controlOf (lfo, "pitch.snap"), controlOf (lfo, "shape"),
          controlOf (lfo, "shape.editable") };

    auto& c = controls[static_cast<std::size_t> (lfo)];
    c.rate = std::make_unique<ui::ParameterRotary> (env, p.rate);
    c.depth = std::make_unique<ui::ParameterRotary> (env, p.depth);
    c.sync = std::make_unique<ui::SegmentedTab> (env, p.sync);
    c.division = std::make_unique<ui::ChoiceSelector> (env, p.division);
    c.destination = std::make_unique<ui::ChoiceSelector> (env, p.destination);
    c.phaseMode = std::make_unique<ui::ChoiceSelector> (env, p.phaseMode);
    c.start = std::make_unique<ParameterValue> (env, p.phasePosition, "START");
    place (*this, *c.rate, { 50, 266, 40, 40 });
    place (*this, *c.depth, { 188, 266, 40, 40 });
    place (*this, *c.sync, { 16, 348, 116, 28 });
    place (*this, *c.start, { 144, 424, 116, 28 });
    const std::pair<ui::ChoiceSelector*, preview::Control> selectors[] { { c.division.get(), p.division },
                                                                         { c.destination.get(), p.destination },
                                                                         { c.phaseMode.get(), p.phaseMode } };
    const juce::Rectangle<int> selectorBounds[] { { 144, 348, 116, 28 }, { 16, 386, 244, 28 }, { 16, 424, 116, 28 } };
    for (std::size_t i = 0; i < std::size (selectors); ++i)
    {
        selectors[i].first->setComponentID (state::parameterIdText (selectors[i].second));
        selectors[i].first->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        place (*this, *selectors[i].first, selectorBounds[i]);
    }
    // Without a look the handle stays null, and components() passes that null on for its callers
    // to skip.
    if (env.lookAndFeel != nullptr)
    {
        c.handle = std::make_unique<ui::moddrag::ModSourceHandle> (*env.lookAndFeel,
                                                                   kSourceNumbers[static_cast<std::size_t> (lfo)]);
        place (*this, *c.handle, { 0, 42, 16, 18 });
    }
}

//==================================================================================== the view

void LfoPanel::refresh()
{
    showSelectedControls();
    const auto key = readViewKey();
    const bool pageDrags = isPageDraggingShape && isPageDraggingShape (lfoIndex);
    // A built-in sample-and-hold shape is drawn at the source's current value, so it is rebuilt on
    // each refresh even when the key is unchanged, except while a point is dragged here or on a
    // page.
    const bool liveHold = ! key.editable && key.shapeIndex == kSampleAndHoldShape && ! isAnyGraphDragging() && ! pageDrags;
    const bool unchanged = matchesCache (key, true);
    if (! unchanged || liveHold)
    {
        const auto stored = processor.getEditableShape (lfoIndex);
        const auto after = static_cast<std::int64_t> (processor.editableShapeSlots[static_cast<std::size_t> (lfoIndex)].changeCount());
        // An odd count is taken as a publish in progress, and a moved count means the shape was
        // read across one. Returning before the cache is written makes the next refresh try again;
        // the readout and the enabling wait for it too.
        if ((key.revision & 1) != 0 || after != key.revision)
            return;
        const auto shown = displayShape (key, stored);
        const bool sameLevel = graph.getShape().points[0].y == shown.points[0].y;
        // A held level that has not moved leaves the graphs alone; a changed key still loads them.
        if (! (liveHold && unchanged && sameLevel))
            showShape (shown, nullptr);
        cache = key;
        updateShapeCaption (key);
    }
    // Depth, destination and matrix rows are not part of the key, so the readout is renewed even
    // when the shape is unchanged.
    const auto readout = pitchRouteReadout();
    graph.setPitchReadout (readout);
    if (expanded != nullptr)
        expanded->refresh (readout);
    enableTimingControls();
}

bool LfoPanel::isViewCurrent()
{
    if (matchesCache (readViewKey(), false))
        return true;
    // Refuses even if this reload succeeds, because the caller's edit was based on the old view.
    refresh();
    return false;
}

LfoPanel::ViewKey LfoPanel::readViewKey() const
{
    const auto k = static_cast<std::size_t> (lfoIndex);
    ViewKey key;
    key.revision = static_cast<std::int64_t> (processor.editableShapeSlots[k].changeCount());
    key.shapeIndex = shapeIndexNow();
    key.editable = env.normalisedValue (selected().editable) > 0.5f;
    key.rateHz = static_cast<double> (processor.lfoDisplayRatesHz[k].load());
    key.sampleRate = static_cast<double> (processor.displaySampleRate.load());
    return key;
}

bool LfoPanel::matchesCache (const ViewKey& key, bool withSampleRate) const
{
    if (key.revision != cache.revision || key.shapeIndex != cache.shapeIndex || key.editable != cache.editable)
        return false;
    // The rates matter for the built-in square alone; a custom shape or another built-in one stays
    // valid when they change.
    if (key.editable || key.shapeIndex != kSquareShape)
        return true;
    return key.rateHz == cache.rateHz && (! withSampleRate || key.sampleRate == cache.sampleRate);
}

int LfoPanel::shapeIndexNow() const
{
    // Six shapes lie 0.2 apart: 0.8 * 5 gives 4. Rounding keeps a small float error from selecting
    // the shape below.
    const auto value = std::round (env.normalisedValue (selected().shape) * static_cast<float> (kNumBuiltinShapes - 1));
    return std::clamp (static_cast<int> (value), 0, kNumBuiltinShapes - 1);
}

bool LfoPanel::isAnyGraphDragging() const
{
    const auto* other = expandedGraph();
    return graph.isDragging() || (other != nullptr && other->isDragging());
}

dsp::mod::EditableShape LfoPanel::displayShape (const ViewKey& key, const Shape& stored)
{
    auto shown = stored;
    if (! key.editable)
    {
        const auto source = static_cast<std::size_t> (kSourceNumbers[static_cast<std::size_t> (lfoIndex)]);
        // Turns a source value of 0 to 1 into a level of -1 to 1: 0.75 becomes 0.5.
        const float baseline = 2.0f * modulationRows().sourceValues[source] - 1.0f;
        shown = makeBuiltinShape (key.shapeIndex, builtinEdgeSmoothing (key.rateHz, key.sampleRate), baseline);
    }
    // The grids come from the stored shape even under a built-in one, so a grid choice shows
    // without switching the LFO to a custom shape.
    shown.timeGrid = stored.timeGrid;
    shown.valueGrid = stored.valueGrid;
    return shown;
}

void LfoPanel::showShape (const Shape& shape, const LfoGraph* except)
{
    // The sanitised copy is also what applyEditedShape() falls back to when the state mutex is
    // busy.
    shownShape = Shape::sanitize (shape);
    for (auto* target : { &graph, expandedGraph() })
        if (target != nullptr && target != except)
            target->setShape (shownShape);
}

void LfoPanel::updateShapeCaption (const ViewKey& key)
{
    juce::String name = "CUSTOM";
    if (! key.editable)
    {
        const auto* choice = env.findChoiceParameter (selected().shape);
        name = choice != nullptr && key.shapeIndex < choice->choices.size() ? choice->choices[key.shapeIndex] : "SHAPE";
    }
    shapeButton.setLabel (name + kMenuMark);
}

LfoGraph* LfoPanel::expandedGraph() const noexcept
{
    return expanded != nullptr ? &expanded->getGraph() : nullptr;
}

//=================================================================================== the edits

void LfoPanel::applyEditedShape (const Shape& shape, LfoGraph* source)
{
    // The mutex is recursive, so commitEditableShape() can take it again on this thread.
    std::unique_lock<std::recursive_mutex> lock (processor.stateMutex, std::try_to_lock);
    if (! lock.owns_lock())
    {
        // A revision of -1 makes the next refresh reload. Until then the last shown shape goes
        // back into both graphs, the edited one included.
        cache.revision = -1;
        showShape (shownShape, nullptr);
        return;
    }
    const bool committed = commitEditableShape (processor, lfoIndex, shape, cache.revision);
    // Parameter listeners take the state mutex under the parameter's listener lock: write the
    // switch only after releasing it, so the two are always taken in that order.
    lock.unlock();
    if (! committed)
    {
        // The slot has moved on since the view was loaded, so the key differs and the refresh
        // reloads the shape over the refused edit.
        refresh();
        return;
    }
    // One publish counts as two steps, for example 6 to 8. Advancing the cache here keeps the next
    // refresh from reloading the shape just drawn; if another publish came in between, the counts
    // differ and it does reload.
    cache.revision += 2;
    // An edit drawn over a built-in shape makes the LFO custom; with the switch left off, a reload
    // would show the built-in shape again.
    if (env.normalisedValue (selected().editable) < 0.5f)
        env.setNormalisedValue (selected().editable, 1.0f);
    cache.editable = true;
    cache.shapeIndex = shapeIndexNow();
    showShape (shape, source);
    shapeButton.setLabel ("CUSTOM" + kMenuMark);
}

bool LfoPanel::commitEditableShape (TarveloAudioProcessor& processor, int lfoIndex, const Shape& shape,
                                    std::int64_t expectedRevision)
{
    std::unique_lock<std::recursive_mutex> lock (processor.stateMutex, std::try_to_lock);
    if (! lock.owns_lock() || lfoIndex < 0 || lfoIndex >= kNumLfos)
        return false;
    const auto copy = Shape::sanitize (shape);
    auto& slot = processor.editableShapeSlots[static_cast<std::size_t> (lfoIndex)];
    // The revision check and the publish share this lock, so no other holder of the slot mutex can
    // publish between them. The state mutex comes first and is merely tried; this one is waited
    // for.
    const std::lock_guard<std::mutex> slotLock (slot.mutex());
    if (static_cast<std::int64_t> (slot.changeCount()) != expectedRevision)
        return false;
    slot.publish (copy);
    return true;
}

//================================================================================= the readout

LfoPitchReadout LfoPanel::pitchRouteReadout()
{
    const auto& p = selected();
    const float step = pitchSnapStep (env.choiceIndex (p.pitchSnap, 3));
    // Destinations run from 0 to 109: a normalised 0.5 gives 54.5, which rounds to 55.
    const auto direct = std::clamp (static_cast<int> (std::round (env.normalisedValue (p.destination) * kLastDestination)),
                                    0, kLastDestination);
    const int source = kSourceNumbers[static_cast<std::size_t> (lfoIndex)];
    const auto& rows = modulationRows();
    // The previous selection goes in and the one to use comes out, so a choice carries over from
    // one refresh to the next.
    routeSelection = choosePitchRoute (routeSelection, direct, source, rows);
    if (routeSelection < 0)
    {
        const auto* depth = env.findParameter (p.depth);
        const float normalised = env.normalisedValue (p.depth);
        // A depth of 50 percent is passed on as 0.5. Without the parameter, the normalised value
        // is scaled to 0..100 instead.
        const float percent = depth != nullptr ? depth->convertFrom0to1 (normalised) : normalised * 100.0f;
        return describePitchRoute (pitchDestinationOf (direct), percent * 0.01f, kRouteDirect, false, step);
    }
    const auto& row = rows.rows[static_cast<std::size_t> (std::min (routeSelection, preview::ModMatrixModel::kNumRows - 1))];
    // A row that belongs to another source yields a prompt with zero values, not that source's
    // depth.
    if (row.source != source)
        return { 0.0f, 0.0f, 0.0f, "Select a current pitch route" };
    return describePitchRoute (pitchDestinationOf (row.destination), row.depth * 0.01f, routeSelection, row.mode, step);
}

// The result is a reference, and the panel's own copy is overwritten by a later call. With neither
// a snapshot nor a matrix it returns that copy as it stands.
const preview::ModMatrixModel::RowsView& LfoPanel::modulationRows()
{
    if (env.matrixRows != nullptr)
        return *env.matrixRows;
    if (env.modMatrix != nullptr)
        ownRows = env.modMatrix->getRows();
    return ownRows;
}

//=============================================================================== selection

void LfoPanel::selectLfo (int index)
{
    lfoIndex = std::clamp (index, 0, kNumLfos - 1);
    tabs.setSelectedTab (lfoIndex);
    // The route belonged to the previous LFO. Clearing the cache forces a reload even when both
    // LFOs have the same revision and shape.
    routeSelection = kRouteNotChosen;
    cache.revision = -1;
    cache.shapeIndex = -1;
    // Reopened after lfoIndex has changed, so it opens for the new LFO, and before the refresh, so
    // its graph receives the shape too.
    if (expanded != nullptr)
    {
        closeExpanded();
        openExpanded();
    }
    refresh();
}

void LfoPanel::showSelectedControls()
{
    for (int lfo = 0; lfo < kNumLfos; ++lfo)
    {
        for (auto* child : controls[static_cast<std::size_t> (lfo)].components())
            if (child != nullptr)
                child->setVisible (lfo == lfoIndex);
    }
}

void LfoPanel::enableTimingControls()
{
    for (int lfo = 0; lfo < kNumLfos; ++lfo)
    {
        const auto& p = parameters[static_cast<std::size_t> (lfo)];
        auto& c = controls[static_cast<std::size_t> (lfo)];
        // The division applies while sync is on, and START while the phase mode is in its upper
        // half.
        c.division->setEnabled (env.normalisedValue (p.sync) > 0.5f);
        c.start->setEnabled (env.normalisedValue (p.phaseMode) > 0.5f);
    }
}

void LfoPanel::paint (juce::Graphics& g)
{
    if (env.lookAndFeel == nullptr)
        return;
    const auto centred = juce::Justification::centred;
    env.lookAndFeel->drawCaption (g, "LFO", { 16, 10, 116, 18 }, 10.0f, 1.0f, 1.0f, centred);
    // RATE spans x 32 to 108, centred on 70 like its rotary at 50 to 90; DEPTH and its rotary
    // share 208. Move each pair together.
    env.lookAndFeel->drawCaption (g, "RATE", { 32, 316, 76, 18 }, 8.0f, 1.0f, 1.0f, centred);
    env.lookAndFeel->drawCaption (g, "DEPTH", { 170, 316, 76, 18 }, 8.0f, 1.0f, 1.0f, centred);
}
} // namespace tarvelo::ui044
