/*
 * Shows one parameter as a label with its value, and changes it by vertical drag or by text typed
 * into an editor that a double click opens. The label picks the unit: formatValue writes a
 * normalised value as time, percent, plain number or the parameter's own text, and typedValue
 * reads typed text back. Both routes bracket their writes with beginEdit and endEdit on the model
 * and then call refreshFromModel, which stores the value that painting uses. A dropped modulation
 * source becomes an assignment plan for the matrix.
 */
#include "editor/controls/ParameterValue.h"

#include "editor/controls/ControlClicks.h"
#include "editor/controls/ModulationAssignment.h"
#include "editor/controls/NormalisedValues.h"
#include "editor/controls/ReadoutText.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/support/ShowingCheck.h"
#include "editor/text/TextPaths.h"
#include "parameters/ParameterLookup.h"

#include <algorithm>
#include <array>

namespace tarvelo::ui044
{
namespace
{
// Pixels of vertical travel for the full 0..1 range, without and with Shift.
constexpr float kDragTravel = 240.0f;
constexpr float kFineDragTravel = 1600.0f;
constexpr float kEditorFontHeight = 8.0f;
constexpr float kTextHeight = 9.0f;
constexpr float kTextWeight = 0.4f;
constexpr float kDisabledAlpha = 0.35f;
constexpr int kMaximumTextLength = 24;
constexpr double kMillisecondsPerSecond = 1000.0;
constexpr double kFineTimeLimit = 0.01;
constexpr juce::uint32 kDarkTextColour = 0xffeee9df;
constexpr const char* kTimeTooltip
    = "Requested time: type seconds or a value such as 80 ms. The graph shows effective audio timing.";

// The two factors have to stay reciprocal, or text that is opened and committed unchanged would
// move the parameter. For START, 180 shows as 50.0% and typing 50 gives 180 again.
struct PercentScale
{
    const char* label;
    double shown;  // percent shown per unit of the parameter
    double typed;  // parameter units per typed percent
};

constexpr std::array<PercentScale, 3> kPercentScales { {
    { "START", 0.2777778, 3.6 },
    { "S", 100.0, 0.01 },
    { "POSITION", 1.0, 1.0 },
} };

constexpr std::array<const char*, 3> kTimeLabels { "A", "D", "R" };
constexpr std::array<const char*, 3> kSemitoneLabels { "SEM", "SEMI", "FINE" };

// The comparison is exact, including case, so renaming a label also changes how its value is
// formatted and parsed.
template <typename Labels>
bool isOneOf (const juce::String& label, const Labels& labels)
{
    return std::any_of (labels.begin(), labels.end(), [&] (const char* l) { return label == l; });
}

const PercentScale* percentScaleOf (const juce::String& label)
{
    const auto* scale = std::find_if (kPercentScales.begin(), kPercentScales.end(),
                                      [&] (const PercentScale& s) { return label == s.label; });
    return scale == kPercentScales.end() ? nullptr : scale;
}

// 0.0057 gives "5.70ms", 0.08 gives "80.0ms" and 1.5 gives "1.50s": below 10 ms a second decimal
// is kept.
juce::String timeText (double seconds)
{
    if (seconds < 1.0)
        return juce::String (seconds * kMillisecondsPerSecond, seconds < kFineTimeLimit ? 2 : 1) + "ms";
    return juce::String (seconds, 2) + "s";
}

// Clamps and snaps in the parameter's real units before normalising, so a number beyond the range
// lands on its nearest end.
float snappedNormalised (const juce::RangedAudioParameter& parameter, float real)
{
    const auto& range = parameter.getNormalisableRange();
    return ui::clampNormalised (range.convertTo0to1 (range.snapToLegalValue (std::clamp (real, range.start, range.end))));
}
} // namespace

ParameterValue::ParameterValue (ui::ControlEnvironment& environment, preview::Control ctl, const juce::String& text)
    : ui::RegisteredControl (environment), control (ctl), label (text)
{
    setComponentID (state::parameterIdText (ctl));
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    editor.setJustification (juce::Justification::centred);
    editor.setFont (ui::makeUiFont (kEditorFontHeight, 0));
    editor.onReturnKey = [this] { commitTypedText(); };
    editor.onFocusLost = [this] { commitTypedText(); };
    editor.onEscapeKey = [this] { editor.setVisible (false); };
    addChildComponent (editor);
    if (isTimeLabel())
        setTooltip (kTimeTooltip);
    refreshFromModel();
}

ParameterValue::~ParameterValue()
{
    // The editor loses its focus as it goes; that must not commit from a box being destroyed.
    editor.onFocusLost = nullptr;
    editor.onReturnKey = nullptr;
    editor.onEscapeKey = nullptr;
    // A drag cut short by destruction still gets its endEdit.
    endDrag();
}

bool ParameterValue::isTimeLabel() const { return isOneOf (label, kTimeLabels); }

bool ParameterValue::isPercentLabel() const { return percentScaleOf (label) != nullptr; }

// A label in none of the tables falls through to the parameter's own text; a control without a
// parameter gives an empty string.
juce::String ParameterValue::formatValue (float normalised) const
{
    const auto* parameter = env->findParameter (control);
    if (parameter == nullptr)
        return {};
    const double x = parameter->convertFrom0to1 (ui::clampNormalised (normalised));
    if (isTimeLabel())
        return timeText (x);
    if (const auto* scale = percentScaleOf (label))
        return juce::String (x * scale->shown, 1) + "%";
    if (isOneOf (label, kSemitoneLabels))
        return ui::withoutTrailingZeros (juce::String (x, 2));
    return parameter->getText (ui::clampNormalised (normalised), kMaximumTextLength);
}

// Requires an existing parameter, which commitTypedText checks. For a time label "80 ms" becomes
// 0.08, and "0.08" or "0.08s" the same, since a number without "ms" counts as seconds. Text
// without a number reads as 0 on time and percent labels and is then clamped to the range.
float ParameterValue::typedValue (const juce::String& text) const
{
    const auto* parameter = env->findParameter (control);
    if (! isTimeLabel() && ! isPercentLabel())
        return ui::clampNormalised (parameter->getValueForText (text));
    double real = text.getDoubleValue();
    if (isTimeLabel() && text.endsWith ("ms"))
        real /= kMillisecondsPerSecond;
    if (const auto* scale = percentScaleOf (label))
        real *= scale->typed;
    return snappedNormalised (*parameter, (float) real);
}

void ParameterValue::commitTypedText()
{
    // Hiding the editor takes its focus, which asks for a commit again; this test turns that call
    // away. It is also why Escape discards the text: the editor is already hidden when the focus
    // loss arrives.
    if (! editor.isVisible())
        return;
    editor.setVisible (false);
    if (env->findParameter (control) == nullptr || env->model == nullptr)
        return;
    // Lower case lets "80 MS" match the suffix test in typedValue.
    const float value = typedValue (editor.getText().trim().toLowerCase());
    env->model->beginEdit (control);
    env->model->setValue (control, value);
    env->model->endEdit (control);
    refreshFromModel();
}

void ParameterValue::refreshFromModel()
{
    const float value = env->normalisedValue (control);
    // An unchanged value costs no repaint, so this can be called freely.
    if (value == shownValue)
        return;
    shownValue = value;
    repaint();
}

// Does nothing when no drag is open, which lets release, double click, disabling and destruction
// all call it.
void ParameterValue::endDrag()
{
    if (dragging && env->model != nullptr)
        env->model->endEdit (control);
    dragging = false;
}

void ParameterValue::mouseDown (const juce::MouseEvent&)
{
    if (! isEnabled() || env->model == nullptr)
        return;
    // Closes a drag that never saw its release, so that edits do not nest.
    endDrag();
    dragStartValue = env->normalisedValue (control);
    dragging = true;
    env->model->beginEdit (control);
}

void ParameterValue::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging || env->model == nullptr)
        return;
    const float dy = e.position.y - e.mouseDownPosition.y;
    // Measured from the value at the press: from 0.5, 60 pixels up give 0.75, or 0.5375 with
    // Shift. Because the start stays fixed, small movements add up even when snapping hides them
    // one by one.
    float value = ui::clampNormalised (dragStartValue - dy / (e.mods.isShiftDown() ? kFineDragTravel : kDragTravel));
    if (const auto* parameter = env->findParameter (control))
        value = snappedNormalised (*parameter, parameter->convertFrom0to1 (value));
    env->model->setValue (control, value);
    refreshFromModel();
}

void ParameterValue::mouseUp (const juce::MouseEvent&) { endDrag(); }

// Semitone labels open with the parameter's own text rather than the shown number, because
// typedValue parses them with getValueForText. The parameter must exist; mouseDoubleClick checks
// that.
juce::String ParameterValue::editText() const
{
    if (isTimeLabel() || isPercentLabel())
        return formatValue (env->normalisedValue (control));
    return env->findParameter (control)->getText (env->normalisedValue (control), kMaximumTextLength);
}

void ParameterValue::mouseDoubleClick (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;
    // Typing opens an edit of its own, so a drag still open has to be closed first.
    endDrag();
    if (env->findParameter (control) == nullptr)
        return;
    editor.setText (editText(), juce::dontSendNotification);
    editor.setVisible (true);
    editor.grabKeyboardFocus();
    editor.selectAll();
}

void ParameterValue::enablementChanged()
{
    if (isEnabled())
        return;
    // Disabling the box during a drag closes the edit, and an open editor is hidden without
    // committing its text.
    endDrag();
    editor.setVisible (false);
}

void ParameterValue::resized()
{
    const auto area = getLocalBounds().reduced (1);
    // Below 3 pixels the 1-pixel inset leaves no room, so the editor gets an empty size.
    editor.setBounds (getWidth() < 3 || getHeight() < 3 ? area.withSize (0, 0) : area);
}

juce::String ParameterValue::shownText() const
{
    if (env->findParameter (control) == nullptr)
        return label;
    // The value comes from shownValue, so the text changes when refreshFromModel has stored a new
    // one.
    return label + (label.isNotEmpty() ? " " : "") + formatValue (shownValue);
}

void ParameterValue::paint (juce::Graphics& g)
{
    auto& look = fallbackLook.orEnvironment (env->lookAndFeel);
    const bool enabled = isEnabled();
    look.drawPanel (g, getLocalBounds().toFloat(), 2.0f, enabled);
    const auto area = getLocalBounds().reduced (3);
    // The panel is drawn the same way for both backgrounds; just the text differs, drawn by the
    // look or filled as a path in the light colour.
    if (! ui::isOnDarkEditor (*this))
    {
        look.drawControlText (g, shownText(), area, kTextHeight, kTextWeight, enabled ? 1.0f : kDisabledAlpha,
                              juce::Justification::centred);
        return;
    }
    g.setColour (juce::Colour (kDarkTextColour).withMultipliedAlpha (enabled ? 1.0f : kDisabledAlpha));
    g.fillPath (ui::makeTextPath (shownText(), ui::makeUiFont (kEditorFontHeight, 0), area.toFloat(),
                                  juce::Justification::centred));
}

bool ParameterValue::isInterestedInDragSource (const SourceDetails& details)
{
    // Accepts a source only where the matrix has a destination for this parameter.
    return ui::isComponentShowing (*this) && isEnabled() && env->modMatrix != nullptr
           && ui::moddrag::isModulationSourceDescription (details.description)
           && env->modMatrix->destinationForParameter (control) >= 0;
}

void ParameterValue::itemDropped (const SourceDetails& details)
{
    auto* matrix = env->modMatrix;
    if (matrix == nullptr || ! ui::moddrag::isModulationSourceDescription (details.description))
        return;
    const auto plan = ui::planModulationAssignment (*matrix, matrix->getRows(), control, shownValue,
                                                    ui::moddrag::sourceFromDescription (details.description),
                                                    ui::moddrag::slotFromDescription (details.description));
    ui::applyModulationAssignment (*matrix, plan);
    // A refusal opens the matrix only where it names a row: the existing assignment.
    if (! plan.ok && plan.highlightRow >= 0 && env->openModMatrix)
        env->openModMatrix (plan.highlightRow);
}
} // namespace tarvelo::ui044
