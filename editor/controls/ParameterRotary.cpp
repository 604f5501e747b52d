/*
 * Turns mouse input on a rotary slider into bracketed edits of one parameter, of the division that
 * takes its place while tempo sync is on, or of the depth of a modulation row. Slider callbacks
 * open an edit on the model, write through writtenValue and close the edit; refreshFromModel
 * brings values back through positionOf and waits while a gesture is open. gestureModel and
 * depthRow record which gesture is running, and suppressed mutes a drag whose gesture
 * finishGesture has already closed. Menu results and dropped sources go to the modulation matrix
 * rather than to the parameter.
 */
#include "editor/controls/ParameterRotary.h"

#include "editor/controls/ModulationAssignment.h"
#include "editor/controls/ModulationMenu.h"
#include "editor/controls/NormalisedValues.h"
#include "editor/controls/ReadoutText.h"
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "editor/support/ShowingCheck.h"
#include "parameters/ParameterLookup.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tarvelo::ui
{
namespace
{
using preview::ModMatrixModel;

constexpr preview::Control kDelayTime = 39;
constexpr preview::Control kDelayDivision = 41;
constexpr preview::Control kDelaySync = 44;

// Slider position -> delay.division choice, from 1/32 up to 4/1.
constexpr std::array<int, 20> kDelaySyncSteps { 4, 8, 9, 0, 10, 11, 1, 12, 13, 2, 14, 15, 3, 16, 17, 5, 18, 19, 6, 7 };

// Two is the lowest usable count, since setDetentCount divides by n - 1.
constexpr int kMinimumDetents = 2;
constexpr int kMaximumDetents = 64;
constexpr int kContinuousTravel = 180;
// Travel grows with the detents between the two limits below: 2 detents give 52, raised to 90; 5
// give 130; 20 give 520, cut to 260.
constexpr int kTravelPerDetent = 26;
constexpr int kMinimumDetentTravel = 90;
constexpr int kMaximumDetentTravel = 260;
// 180 pixels of vertical travel change the depth by 100, or by 50 with Shift held.
constexpr float kDepthTravel = 180.0f;
constexpr float kFineDepthShare = 0.5f;
constexpr float kMaximumDepth = 100.0f;

bool isRow (int row) noexcept { return row >= 0 && row < ModMatrixModel::kNumRows; }
} // namespace

// A null parameter fails all three casts and returns 0 before getNumSteps is reached. An integer
// parameter of 128 steps also gives 0 and turns continuously, as it lies above the 64 limit.
int detentCountOf (const juce::RangedAudioParameter* parameter)
{
    const bool stepped = dynamic_cast<const juce::AudioParameterInt*> (parameter) != nullptr
                         || dynamic_cast<const juce::AudioParameterChoice*> (parameter) != nullptr
                         || dynamic_cast<const juce::AudioParameterBool*> (parameter) != nullptr;
    if (! stepped)
        return 0;
    const int steps = parameter->getNumSteps();
    return steps >= kMinimumDetents && steps <= kMaximumDetents ? steps : 0;
}

ParameterRotary::ParameterRotary (ControlEnvironment& environment, preview::Control ctl)
    : juce::Slider (RotaryHorizontalVerticalDrag, NoTextBox), RegisteredControl (environment), control (ctl)
{
    // The sweep runs clockwise over 270 degrees, from lower left to lower right, and the drag
    // stops at the ends instead of wrapping round.
    setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);
    setScrollWheelEnabled (false);
    setWantsKeyboardFocus (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setComponentID (state::parameterIdText (ctl));

    if (ctl == kDelayTime)
    {
        syncSwitch = kDelaySync;
        syncedControl = kDelayDivision;
        // Points into a table with static storage, so the pointer stays valid for the knob's whole
        // life.
        syncSteps = kDelaySyncSteps.data();
        syncStepCount = (int) kDelaySyncSteps.size();
        hasSyncLink = true;
    }
    // Kept apart from the active count so that the knob can return to its own detents when sync
    // goes off.
    ownDetents = detentCountOf (env->findParameter (ctl));

    onDragStart = [this] { startValueGesture(); };
    onValueChange = [this] { valueChangedByUser(); };
    onDragEnd = [this] { endValueGesture(); };
    // Has to follow the sync fields and ownDetents, which it reads. It is forced because
    // syncActive starts out false: with sync off, an unforced call would return before any range
    // was set.
    refreshSyncDetents (true);
}

ParameterRotary::~ParameterRotary()
{
    // The slider ends a drag still in progress as it goes, after this knob is gone.
    onDragStart = nullptr;
    onValueChange = nullptr;
    onDragEnd = nullptr;
    // Closes an edit still open, so that the model gets an endEdit for its beginEdit.
    finishGesture();
}

void ParameterRotary::setDetentCount (int n)
{
    getProperties().set ("quorvane-detent-count", n);
    const bool stepped = n >= kMinimumDetents;
    // The slider runs over 0..1 whatever the parameter: 5 detents give an interval of 0.25, and an
    // interval of 0 means no snapping.
    setRange (0.0, 1.0, stepped ? 1.0 / (n - 1) : 0.0);
    setMouseDragSensitivity (stepped ? std::clamp (kTravelPerDetent * n, kMinimumDetentTravel, kMaximumDetentTravel)
                                     : kContinuousTravel);
}

// A normalised switch value of 0.5 or more counts as on. The link is tested first because
// syncSwitch is 0 on a knob without one, and 0 would be read as a control index.
bool ParameterRotary::isSyncSwitchOn() const
{
    return hasSyncLink && std::lround (env->normalisedValue (syncSwitch)) > 0;
}

void ParameterRotary::refreshSyncDetents (bool force)
{
    const bool on = isSyncSwitchOn();
    if (on == syncActive && ! force)
        return;
    syncActive = on;
    setDetentCount (syncActive ? syncStepCount : ownDetents);
    repaint();
}

int ParameterRotary::currentModulationRow() const
{
    if (env->modulationRowFor == nullptr || control >= env->modulationRowFor->size())
        return -1;
    return (*env->modulationRowFor)[control];
}

// Follows syncActive, not the live switch, so that the edited parameter matches the detents last
// applied.
preview::Control ParameterRotary::editedControl() const noexcept { return syncActive ? syncedControl : control; }

// Maps a model value to a slider position. With sync on, the value selects a choice and the result
// is that choice's place in the step table: value 0 is choice 0, found at index 3 of 20, so the
// knob stands at 3/19. A choice missing from the table would put the knob at 0.
float ParameterRotary::positionOf (float modelValue) const
{
    const float value = clampNormalised (modelValue);
    if (! syncActive)
        return value;
    const int last = syncStepCount - 1;
    const int choice = std::clamp ((int) std::lround (value * (float) last), 0, last);
    const auto* position = std::find (syncSteps, syncSteps + syncStepCount, choice);
    return position == syncSteps + syncStepCount ? 0.0f : (float) (position - syncSteps) / (float) last;
}

// The inverse of positionOf: position 3/19 is index 3, which holds choice 0, so 0 is written. The
// round trip works because the table holds each choice from 0 to 19 exactly once; keep that when
// changing its order.
float ParameterRotary::writtenValue() const
{
    if (! syncActive)
        return (float) getValue();
    const int last = syncStepCount - 1;
    const int position = std::clamp ((int) std::lround (getValue() * last), 0, last);
    return (float) syncSteps[position] / (float) last;
}

juce::String ParameterRotary::valueReadoutText() const
{
    if (! syncActive)
        return formatReadoutText (*env, control, (float) getValue());
    const int last = syncStepCount - 1;
    const int choice = syncSteps[std::clamp ((int) std::lround (getValue() * last), 0, last)];
    // Without a matching choice name the readout falls back to the choice number.
    const auto* division = env->findChoiceParameter (syncedControl);
    const auto name = division != nullptr && choice < division->choices.size() ? division->choices[choice]
                                                                               : juce::String (choice);
    return readoutName (env->findParameter (syncedControl), syncedControl) + ": " + name;
}

void ParameterRotary::showValueReadout()
{
    if (env->showValue)
        env->showValue (this, valueReadoutText());
}

void ParameterRotary::startValueGesture()
{
    // An edit left open is closed first, so begin and end calls stay paired.
    if (gestureModel != nullptr)
        gestureModel->endEdit (gestureControl);
    // Fixed for the whole gesture: the writes and the closing endEdit go to this control even if
    // the sync state changes meanwhile.
    gestureControl = editedControl();
    gestureModel = env->model;
    if (gestureModel != nullptr)
        gestureModel->beginEdit (gestureControl);
    showValueReadout();
}

void ParameterRotary::valueChangedByUser()
{
    if (suppressed)
        return;
    if (gestureModel != nullptr)
        gestureModel->setValue (gestureControl, writtenValue());
    // With no model nothing is written, but the readout still follows a held mouse button.
    if (gestureModel != nullptr || isMouseButtonDown())
        showValueReadout();
}

void ParameterRotary::endValueGesture()
{
    if (env->hideValue)
        env->hideValue (this);
    // After finishGesture the model pointer is already null, so the slider's late drag end sends
    // no second endEdit.
    if (gestureModel != nullptr)
        gestureModel->endEdit (gestureControl);
    gestureModel = nullptr;
}

void ParameterRotary::finishGesture()
{
    // Must come before the two resets below, which make isGestureOpen false. The flag holds until
    // the next press or double click.
    if (isGestureOpen())
        suppressed = true;
    if (gestureModel != nullptr)
        gestureModel->endEdit (gestureControl);
    gestureModel = nullptr;
    if (depthRow >= 0 && env->modMatrix != nullptr)
        env->modMatrix->endDepthEdit (depthRow);
    depthRow = -1;
    if (env->hideValue)
        env->hideValue (this);
}

// Leaves the knob alone while a button is held or a gesture is open, so that the model cannot pull
// it from under the pointer.
void ParameterRotary::refreshFromModel()
{
    if (isMouseButtonDown() || isGestureOpen() || env->model == nullptr)
        return;
    // Comes first because editedControl and positionOf both depend on syncActive. The value is
    // then set silently, or it would be written back to the model as a user edit.
    refreshSyncDetents (false);
    setValue (positionOf (env->model->getDisplayValue (editedControl())), juce::dontSendNotification);
}

// Asks about the knob's own parameter, even while sync makes it edit the division.
int ParameterRotary::destination() const
{
    return env->modMatrix != nullptr ? env->modMatrix->destinationForParameter (control) : -1;
}

const ModMatrixModel::Row* ParameterRotary::snapshotRow (int row) const
{
    return env->matrixRows != nullptr && isRow (row) ? &env->matrixRows->rows[(size_t) row] : nullptr;
}

void ParameterRotary::showModulationMenu()
{
    if (env->modMatrix == nullptr || env->matrixRows == nullptr)
        return;
    auto menu = buildModulationMenu (*env->matrixRows, destination(), currentModulationRow());
    if (! menu)
        return;
    menu->setLookAndFeel (env->lookAndFeel);
    // The menu answers asynchronously, possibly after the knob has been deleted; the SafePointer
    // is null by then.
    juce::Component::SafePointer<ParameterRotary> knob (this);
    menu->showMenuAsync (env->menuOptionsFor (this, juce::PopupMenu::Options().withMaximumNumColumns (1)),
                         [knob] (int result) { deliverModulationMenuResult (knob, result); });
}

void ParameterRotary::deliverModulationMenuResult (juce::Component::SafePointer<ParameterRotary> knob, int result)
{
    if (knob != nullptr)
        knob->applyModulationMenuResult (result);
}

// Decodes an id by its base: 3002 clears row 2, 1002 selects the source of row 2, 6001 assigns
// source 1. A result of 0 is a menu closed without a choice. The bare base 6000 is excluded, as it
// would mean source 0. The current row is looked up when the result arrives, not when the menu
// opened.
void ParameterRotary::applyModulationMenuResult (int result)
{
    auto* matrix = env->modMatrix;
    if (result == 0 || matrix == nullptr)
        return;
    const int row = currentModulationRow();
    if (result > modulationmenu::kAssignSource && result < modulationmenu::kAssignSource + ModMatrixModel::kNumSources)
        applyModulationDrop (result - modulationmenu::kAssignSource, -1);
    else if (result == modulationmenu::kOpenMatrix)
    {
        if (env->openModMatrix)
            env->openModMatrix (row);
    }
    else if (result == modulationmenu::kRemoveAll)
        clearRowsOfDestination();
    else if (isRow (result - modulationmenu::kRemoveRow))
        matrix->clearRow (result - modulationmenu::kRemoveRow);
    else if (result == modulationmenu::kDepthToZero)
    {
        if (isRow (row))
            setDepthToZero (row);
    }
    else if (isRow (result - modulationmenu::kSelectRowSource) && env->selectModSource)
        env->selectModSource (matrix->getRows().rows[(size_t) (result - modulationmenu::kSelectRowSource)].source);
}

// Needs a matrix; applyModulationMenuResult has checked for one.
void ParameterRotary::clearRowsOfDestination()
{
    const int target = destination();
    const auto rows = env->modMatrix->getRows();
    for (int row = 0; row < ModMatrixModel::kNumRows; ++row)
        if (rowTargets (rows.rows[(size_t) row], target))
            env->modMatrix->clearRow (row);
}

// Needs a matrix, which both callers check. When a depth drag on this row is already open, the
// zero joins that edit instead of nesting a second one.
void ParameterRotary::setDepthToZero (int row)
{
    const bool ownGesture = depthRow != row;
    if (ownGesture)
        env->modMatrix->beginDepthEdit (row);
    env->modMatrix->setDepth (row, 0.0f);
    if (ownGesture)
        env->modMatrix->endDepthEdit (row);
}

void ParameterRotary::applyModulationDrop (int source, int slot)
{
    if (env->modMatrix == nullptr || env->matrixRows == nullptr)
        return;
    const auto plan = planModulationAssignment (*env->modMatrix, *env->matrixRows, control,
                                                env->normalisedValue (control), source, slot);
    applyModulationAssignment (*env->modMatrix, plan);
    // Only a plan marked ok selects the source, while a message is shown whatever the outcome.
    if (plan.ok && env->selectModSource)
        env->selectModSource (plan.source);
    if (plan.message.isNotEmpty() && env->showValue)
        env->showValue (this, plan.message);
}

// Returns true when the press has been used up, and false when no row is shown, so that mouseDown
// goes on to a normal value edit. With Shift it flips the row's mode at once and opens no depth
// gesture.
bool ParameterRotary::startDepthGesture (const juce::MouseEvent& e)
{
    const int row = currentModulationRow();
    if (! isRow (row))
        return false;
    const auto* record = snapshotRow (row);
    if (e.mods.isShiftDown())
    {
        if (record != nullptr && record->source > 0)
        {
            auto inverted = *record;
            inverted.mode = ! inverted.mode;
            env->modMatrix->setRow (row, inverted);
        }
        return true;
    }
    depthRow = row;
    depthAtStart = record != nullptr ? record->depth : 0.0f;
    env->modMatrix->beginDepthEdit (row);
    if (env->showValue)
        env->showValue (this, depthReadoutText (*env, control, record != nullptr ? record->source : 0, depthAtStart));
    return true;
}

// Works from the depth at the press, not from the last event, so rounding does not build up. From
// a depth of 20, moving 90 pixels up gives 70, or 45 with Shift; the result is held within
// -100..100.
void ParameterRotary::dragDepth (const juce::MouseEvent& e)
{
    const float dy = e.position.y - e.mouseDownPosition.y;
    const float share = e.mods.isShiftDown() ? kFineDepthShare : 1.0f;
    const float depth = std::clamp (depthAtStart - dy / kDepthTravel * kMaximumDepth * share, -kMaximumDepth, kMaximumDepth);
    env->modMatrix->setDepth (depthRow, depth);
    const auto* record = snapshotRow (depthRow);
    if (env->showValue)
        env->showValue (this, depthReadoutText (*env, control, record != nullptr ? record->source : 0, depth));
}

void ParameterRotary::mouseDown (const juce::MouseEvent& e)
{
    suppressed = false;
    if (e.mods.isRightButtonDown() && env->modMatrix != nullptr)
    {
        showModulationMenu();
        return;
    }
    if (e.mods.isAltDown() && env->modMatrix != nullptr && startDepthGesture (e))
        return;
    // The slider takes its drag origin from its current value, so the model's value has to be in
    // place before the base class sees the press. This reads getValue, whereas the refresh shows
    // getDisplayValue.
    if (env->model != nullptr)
        setValue (positionOf (env->model->getValue (editedControl())), juce::dontSendNotification);
    juce::Slider::mouseDown (e);
}

void ParameterRotary::mouseDrag (const juce::MouseEvent& e)
{
    if (suppressed)
        return;
    // A depthRow below 0 means the slider owns the drag; otherwise the same movement changes the
    // row's depth.
    if (depthRow < 0)
        juce::Slider::mouseDrag (e);
    else if (env->modMatrix != nullptr)
        dragDepth (e);
}

void ParameterRotary::mouseUp (const juce::MouseEvent& e)
{
    if (depthRow < 0)
    {
        juce::Slider::mouseUp (e);
        return;
    }
    if (env->modMatrix != nullptr)
        env->modMatrix->endDepthEdit (depthRow);
    if (env->hideValue)
        env->hideValue (this);
    // Reset last, since the lines above still need the row, and to let refreshes resume.
    depthRow = -1;
}

void ParameterRotary::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    // Without this, a flag left by finishGesture would make valueChangedByUser drop the default.
    suppressed = false;
    const int row = currentModulationRow();
    if (e.mods.isAltDown() && isRow (row) && env->modMatrix != nullptr)
    {
        setDepthToZero (row);
        return;
    }
    const auto* parameter = env->findParameter (editedControl());
    if (parameter == nullptr)
        return;
    // The second click's gesture has already ended: the default gets a gesture of its own.
    startValueGesture();
    // Set silently and then reported by hand: this gives one write, even when the knob already
    // stands at its default and the slider would see no change.
    setValue (positionOf (parameter->getDefaultValue()), juce::dontSendNotification);
    valueChangedByUser();
    endValueGesture();
}

void ParameterRotary::paintOverChildren (juce::Graphics& g)
{
    if (! dropHover)
        return;
    g.setColour (juce::Colours::black);
    // The inset of 1 keeps the 2-pixel stroke inside the knob's bounds.
    g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (1.0f), 3.0f, 2.0f);
}

bool ParameterRotary::isInterestedInDragSource (const SourceDetails& details)
{
    return isComponentShowing (*this) && isEnabled() && env->modMatrix != nullptr
           && moddrag::isModulationSourceDescription (details.description) && destination() >= 0;
}

void ParameterRotary::setDropHover (bool hovering)
{
    if (dropHover == hovering)
        return;
    dropHover = hovering;
    repaint();
}

void ParameterRotary::itemDragEnter (const SourceDetails&) { setDropHover (true); }

void ParameterRotary::itemDragExit (const SourceDetails&) { setDropHover (false); }

void ParameterRotary::itemDropped (const SourceDetails& details)
{
    setDropHover (false);
    if (moddrag::isModulationSourceDescription (details.description))
        applyModulationDrop (moddrag::sourceFromDescription (details.description),
                             moddrag::slotFromDescription (details.description));
}
} // namespace tarvelo::ui
