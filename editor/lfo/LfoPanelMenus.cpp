// The LFO panel's popup menus and their result handlers.
#include "editor/lfo/LfoPanel.h"

#include "editor/lfo/LfoMenus.h"
#include "editor/lfo/LfoShapePresets.h"
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "processor/TarveloAudioProcessor.h"

#include <algorithm>
#include <mutex>

namespace tarvelo::ui044
{
namespace
{
// Sets both the accepted ids of the time mode menu and the scale of the normalised division, so it
// has to agree with the division parameter's choices.
constexpr int kNumDivisions = 8;
constexpr int kNumPitchChoices = 3;

// A control without a choice parameter gives an empty list, so the menu is built without those
// names.
juce::StringArray choiceNames (const ui::ControlEnvironment& env, preview::Control ctl)
{
    const auto* choice = env.findChoiceParameter (ctl);
    return choice != nullptr ? choice->choices : juce::StringArray();
}
} // namespace

bool LfoPanel::accepts (const Ticket& opened, bool sameView)
{
    if (opened.lfo != lfoIndex)
        return false;
    // The first comparison catches a view reloaded since the menu opened, the second a processor
    // change not loaded yet. isViewCurrent() may refresh the panel, so this check can change the
    // cache even when it refuses.
    return ! sameView || (opened.revision == cache.revision && isViewCurrent());
}

LfoPanel::Menu LfoPanel::menuFor (juce::PopupMenu items, juce::PopupMenu::Options options,
                                  void (LfoPanel::*apply) (const Ticket&, int))
{
    if (env.lookAndFeel != nullptr)
        items.setLookAndFeel (env.lookAndFeel);
    // The ticket is taken now, while the menu is built, not when the result arrives; that is how a
    // later change of LFO or shape is noticed.
    return { std::move (items), std::move (options),
             [safe = juce::Component::SafePointer<LfoPanel> (this), opened = ticket(), apply] (int id) {
                 if (safe != nullptr)
                     (safe.getComponent()->*apply) (opened, id);
             } };
}

juce::PopupMenu::Options LfoPanel::plainOptions (juce::Component& target) const
{
    return juce::PopupMenu::Options().withTargetComponent (&target).withInitiallySelectedItem (1);
}

void LfoPanel::show (Menu menu) const
{
    menu.items.showMenuAsync (menu.options, std::move (menu.onResult));
}

//================================================================================== building

LfoPanel::Menu LfoPanel::makePresetMenu (juce::Component* target)
{
    auto* aim = target != nullptr ? target : &shapeButton;
    return menuFor (buildPresetMenu (choiceNames (env, selected().shape)), env.menuOptionsFor (aim),
                    &LfoPanel::applyPresetChoice);
}

LfoPanel::Menu LfoPanel::makeGridMenu (bool timeGrid)
{
    // Both grids offer the same items; the handler alone decides which one is set.
    return menuFor (buildGridMenu(), plainOptions (gridButton),
                    timeGrid ? &LfoPanel::applyTimeGridChoice : &LfoPanel::applyValueGridChoice);
}

LfoPanel::Menu LfoPanel::makePitchMenu()
{
    return menuFor (buildPitchMenu(), plainOptions (gridButton), &LfoPanel::applyPitchChoice);
}

LfoPanel::Menu LfoPanel::makeRouteMenu()
{
    const int source = kSourceNumbers[static_cast<std::size_t> (lfoIndex)];
    return menuFor (buildRouteMenu (modulationRows(), source), plainOptions (gridButton), &LfoPanel::applyRouteChoice);
}

LfoPanel::Menu LfoPanel::makeTimeModeMenu()
{
    const bool synced = env.normalisedValue (selected().sync) >= 0.5f;
    return menuFor (buildTimeModeMenu (synced, choiceNames (env, selected().division)), plainOptions (*this),
                    &LfoPanel::applyTimeModeChoice);
}

LfoPanel::Menu LfoPanel::makePhaseMenu()
{
    const bool locked = env.normalisedValue (selected().phaseMode) > 0.5f;
    return menuFor (buildPhaseMenu (locked), plainOptions (*this), &LfoPanel::applyPhaseChoice);
}

void LfoPanel::openPresetMenu (juce::Component* target) { show (makePresetMenu (target)); }
void LfoPanel::openGridMenu (bool timeGrid) { show (makeGridMenu (timeGrid)); }
void LfoPanel::openPitchMenu() { show (makePitchMenu()); }
void LfoPanel::openRouteMenu() { show (makeRouteMenu()); }
void LfoPanel::openTimeModeMenu() { show (makeTimeModeMenu()); }
void LfoPanel::openPhaseMenu() { show (makePhaseMenu()); }

//=================================================================================== results

void LfoPanel::applyPresetChoice (const Ticket& opened, int id)
{
    const bool builtin = id >= 1 && id <= kNumBuiltinShapes;
    const bool preset = id >= kFirstPresetId && id < kFirstPresetId + kNumLfoShapePresets;
    const bool file = id == kLoadShapeId || id == kSaveShapeId;
    // A dismissed menu's 0 falls in none of the ranges and ends here, before accepts() can trigger
    // a refresh.
    if (! (builtin || preset || file) || ! accepts (opened, true))
        return;
    if (file)
    {
        chooseShapeFile (id == kSaveShapeId);
        return;
    }
    if (builtin)
        applyBuiltinShape (id - 1);
    else
    {
        // Brings cache.revision up to date, since the commit compares it with the slot. The null
        // source makes both graphs load the preset.
        refresh();
        applyEditedShape (makePresetShape (id - kFirstPresetId), nullptr);
    }
    refresh();
}

void LfoPanel::applyBuiltinShape (int shapeIndex)
{
    const std::unique_lock<std::recursive_mutex> lock (processor.stateMutex, std::try_to_lock);
    if (! lock.owns_lock())
        return;
    // The inverse of shapeIndexNow(): item id 5 is index 4, stored as 4 / 5 = 0.8.
    env.setNormalisedValue (selected().shape, static_cast<float> (shapeIndex) / static_cast<float> (kNumBuiltinShapes - 1));
    // With the switch off the view shows the built-in shape; the custom shape in the slot is not
    // touched.
    env.setNormalisedValue (selected().editable, 0.0f);
}

void LfoPanel::applyTimeGridChoice (const Ticket& opened, int id) { applyGrid (opened, id, true); }
void LfoPanel::applyValueGridChoice (const Ticket& opened, int id) { applyGrid (opened, id, false); }

void LfoPanel::applyGrid (const Ticket& opened, int id, bool timeGrid)
{
    if (id < 1 || id > static_cast<int> (kGridDivisions.size()) || ! accepts (opened, true))
        return;
    // Starts from the stored shape, not the shown one, so choosing a grid over a built-in shape
    // does not overwrite the custom points. The editable switch stays as it is. Id 6, for example,
    // sets 16 divisions.
    auto shape = processor.getEditableShape (lfoIndex);
    (timeGrid ? shape.timeGrid : shape.valueGrid) = kGridDivisions[static_cast<std::size_t> (id - 1)];
    // A refused store leaves the view to the refresh.
    static_cast<void> (commitEditableShape (processor, lfoIndex, shape, cache.revision));
    refresh();
}

void LfoPanel::applyPitchChoice (const Ticket& opened, int id)
{
    if (id < 1 || id > kNumPitchChoices || ! accepts (opened, true))
        return;
    // Three choices lie 0.5 apart: ids 1, 2 and 3 give 0, 0.5 and 1.
    env.setNormalisedValue (selected().pitchSnap, static_cast<float> (id - 1) * 0.5f);
    refresh();
}

void LfoPanel::applyRouteChoice (const Ticket& opened, int id)
{
    if (id < 1 || id >= kFirstRouteRowId + preview::ModMatrixModel::kNumRows || ! accepts (opened, true))
        return;
    // Id 1 becomes -1, the direct route, and id 2 becomes row 0. The refresh passes the choice
    // through choosePitchRoute(), which has the last word.
    routeSelection = id - kFirstRouteRowId;
    refresh();
}

void LfoPanel::applyTimeModeChoice (const Ticket& opened, int id)
{
    // Timing does not depend on the shape, so a changed revision is no obstacle; the selected LFO
    // must still be the same.
    if (id < 1 || id > 1 + kNumDivisions || ! accepts (opened, false))
        return;
    // Id 1 is free and leaves the division alone. Id 5 is division 3, stored as 3 / 7. The
    // division is written before sync, so switching sync on finds the new value in place.
    if (id >= 2)
        env.setNormalisedValue (selected().division, static_cast<float> (std::clamp (id - 2, 0, kNumDivisions - 1))
                                                         / static_cast<float> (kNumDivisions - 1));
    env.setNormalisedValue (selected().sync, id >= 2 ? 1.0f : 0.0f);
    refresh();
}

void LfoPanel::applyPhaseChoice (const Ticket& opened, int id)
{
    if (id < 1 || id > 2 || ! accepts (opened, false))
        return;
    // Id 2 stores 1, which makePhaseMenu() reads back as locked and which enables START in the
    // refresh below.
    env.setNormalisedValue (selected().phaseMode, id == 2 ? 1.0f : 0.0f);
    refresh();
}
} // namespace tarvelo::ui044
