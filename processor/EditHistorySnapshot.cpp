/*
 * Applies one undo or redo step to the processor, checking everything before changing anything.
 * Each item has a before and an after side; the direction decides which is the target and which is
 * the expected current state. Items are either parameter groups, matched by position and id, or
 * root properties, handled through a table of functions. If an item fails while being applied, the
 * same apply code runs with the sides swapped to put values back. The state mutex is held
 * throughout.
 */
#include "processor/EditHistorySnapshot.h"

#include "state/ArpeggiatorStateText.h"
#include "state/MacroNamesText.h"
#include "state/StateTreeParts.h"
#include "processor/TarveloAudioProcessor.h"

#include <cmath>

namespace tarvelo::state
{
namespace
{
namespace items = historyItems;

// Relative tolerance between a parameter's value and the value a step expects of it.
constexpr double kValueTolerance = 1.0 / 1048576.0;

// Holds references into a history item, so it must not outlive that item.
struct Sides
{
    const juce::ValueTree& target;
    const juce::ValueTree& expected;
};

// Undo (0) targets the before side and expects the after side; any other direction does the
// reverse.
Sides sidesOf (const EditHistoryEntry& item, int direction)
{
    return direction == 0 ? Sides { item.before, item.after } : Sides { item.after, item.before };
}

double plainValueOf (const juce::RangedAudioParameter& parameter)
{
    // getValue is normalised to 0..1, while history items store values in the parameter's own
    // range.
    return parameter.convertFrom0to1 (parameter.getValue());
}

// A root property a snapshot step may carry: the processor's value as the history records it,
// the check of a value to apply, and applying it.
struct RootProperty
{
    const juce::Identifier& id;
    juce::var (*current) (TarveloAudioProcessor&);
    bool (*isValid) (const juce::var&);
    bool (*apply) (TarveloAudioProcessor&, const juce::var&);
};

bool isMacroNamesText (const juce::var& value)
{
    // Parsed into a scratch object only to learn whether the text is readable; nothing reaches the
    // processor here.
    MacroNames names;
    return value.isString() && readMacroNames (value, names);
}

bool isArpeggiatorText (const juce::var& value)
{
    std::uint32_t word = 0;
    return value.isString() && readArpeggiatorState (value.toString(), word);
}

// Each row keeps reading, checking and applying of one property together. A new property needs a
// `current` form that its own `isValid` accepts, because a recorded value later becomes the target
// of a step.
const RootProperty kRootProperties[] {
    { ids::macroNames, [] (TarveloAudioProcessor& p) { return juce::var (writeMacroNames (p.getMacroNames())); },
      isMacroNamesText,
      [] (TarveloAudioProcessor& p, const juce::var& value)
      {
          MacroNames names;
          if (! readMacroNames (value, names))
              return false;
          p.setMacroNames (names);
          return true;
      } },
    { ids::oneNote, [] (TarveloAudioProcessor& p) { return juce::var (p.oneNote.getPerformanceSnapshotJson()); },
      [] (const juce::var& value) { return onenote::Engine::isValidPerformanceJson (value.toString()); },
      [] (TarveloAudioProcessor& p, const juce::var& value) { return p.oneNote.restorePerformanceSnapshot (value.toString()); } },
    { ids::lightCpuMode, [] (TarveloAudioProcessor& p) { return juce::var (p.isLightCpuModeRequested()); },
      [] (const juce::var& value) { return value.isBool(); },
      [] (TarveloAudioProcessor& p, const juce::var& value)
      {
          p.setLightCpuModeRequested (bool (value));
          return true;
      } },
    // The settings bits change through the compare-and-swap, so no other bit of the word is lost.
    { ids::arpeggiator, [] (TarveloAudioProcessor& p) { return juce::var (writeArpeggiatorWord (p.getArpeggiatorWord())); },
      isArpeggiatorText,
      [] (TarveloAudioProcessor& p, const juce::var& value)
      {
          std::uint32_t word = 0;
          if (! readArpeggiatorState (value.toString(), word))
              return false;
          p.changeArpeggiatorBits (dsp::ArpSettings::kSettingsBits, word);
          return true;
      } },
};

const RootProperty* findRootProperty (const juce::String& key)
{
    for (const auto& property : kRootProperties)
        if (property.id.toString() == key)
            return &property;
    return nullptr;
}

const RootProperty* rootPropertyOf (const juce::ValueTree& item)
{
    return findRootProperty (item[items::key].toString());
}

// The processor still holds the value the step expects, and the value to apply is well formed.
bool checkRootProperty (TarveloAudioProcessor& processor, Sides sides)
{
    // The values are compared as text, so a recorded value must have the same text form that
    // `current` returns. An unknown key is refused.
    const auto* property = rootPropertyOf (sides.target);
    return property != nullptr && property->current (processor).toString() == sides.expected[items::value].toString()
        && property->isValid (sides.target[items::value]);
}

bool checkParameterGroup (TarveloAudioProcessor& processor, Sides sides)
{
    for (int i = 0; i < sides.expected.getNumChildren(); ++i)
    {
        // Children are paired by index. If the target has fewer children, getChild returns an
        // invalid tree, which the check below refuses.
        const auto expected = sides.expected.getChild (i);
        const auto target = sides.target.getChild (i);
        const auto* parameter = processor.parameters.getParameter (expected[items::id].toString());
        if (parameter == nullptr || ! target.isValid() || target[items::id] != expected[items::id])
            return false;

        // The tolerance grows with the value but never falls below that for 1. An expected 440
        // allows a difference of about 0.00042, and an expected 0.5 about 0.00000095. This absorbs
        // rounding through the normalised float value, yet detects a parameter that was changed
        // since the step was recorded.
        const auto expectedValue = double (expected[items::value]);
        if (std::abs (plainValueOf (*parameter) - expectedValue) > std::max (1.0, std::abs (expectedValue)) * kValueTolerance)
            return false;
        const auto targetValue = double (target[items::value]);
        // The finite test is needed beside the range test, because both range comparisons are
        // false for NaN and would let it through.
        const auto& range = parameter->getNormalisableRange();
        if (! std::isfinite (targetValue) || targetValue < range.start || targetValue > range.end)
            return false;
    }
    return true;
}

bool checkItem (TarveloAudioProcessor& processor, Sides sides)
{
    // An item that is not a parameter group is treated as a root property.
    return sides.target.hasType (items::parameterGroup) ? checkParameterGroup (processor, sides)
                                                         : checkRootProperty (processor, sides);
}

bool applyRootProperty (TarveloAudioProcessor& processor, Sides sides)
{
    const auto* property = rootPropertyOf (sides.target);
    return property != nullptr && property->apply (processor, sides.target[items::value]);
}

// Zero targets first, so the filter-mode pair leaves a Polivoks mode before the other filter
// enters one. Parameters whose target equals the expected value are not touched.
void applyParameterGroup (TarveloAudioProcessor& processor, Sides sides)
{
    // For a pair going from 3 and 0 to 0 and 2, the first sweep sets the 0 and the second sets the
    // 2, whatever the order of the children.
    for (const bool zeroSweep : { true, false })
        for (int i = 0; i < sides.target.getNumChildren(); ++i)
        {
            const auto target = sides.target.getChild (i);
            const auto targetValue = double (target[items::value]);
            if ((targetValue == 0.0) != zeroSweep || targetValue == double (sides.expected.getChild (i)[items::value]))
                continue;
            if (auto* parameter = processor.parameters.getParameter (target[items::id].toString()))
            {
                // The gesture calls bracket the change, so the host can record it as one complete
                // edit.
                parameter->beginChangeGesture();
                parameter->setValueNotifyingHost (parameter->convertTo0to1 (float (targetValue)));
                parameter->endChangeGesture();
            }
        }
}

bool applyItem (TarveloAudioProcessor& processor, Sides sides)
{
    if (! sides.target.hasType (items::parameterGroup))
        return applyRootProperty (processor, sides);
    // A group reports no failure of its own, so its values must have passed checkParameterGroup
    // beforehand.
    applyParameterGroup (processor, sides);
    return true;
}

// Puts items 0..last back to their expected side, newest first.
void restoreItems (TarveloAudioProcessor& processor, const EditHistoryEntries& step, int direction, std::size_t last)
{
    // The index is unsigned, so it is tested before it is lowered: with last = 2 the loop visits
    // 2, 1, 0 and stops without wrapping.
    for (auto i = last + 1; i-- > 0;)
    {
        const auto sides = sidesOf (step[i], direction);
        try
        {
            // Swapping the sides makes the expected values the ones to write. Parameters whose two
            // sides are equal are skipped here as well.
            applyItem (processor, { sides.expected, sides.target });
        }
        catch (...)
        {
            // Best effort: the remaining items are still put back.
        }
    }
}
} // namespace

bool applyStateSnapshot (TarveloAudioProcessor& processor, const EditHistoryEntries& step, int direction)
{
    // Taken before the checks and kept until the end, so other code that takes this mutex cannot
    // change the state between checking and applying. It is recursive, so calls made below may
    // lock it again on this thread.
    std::lock_guard<std::recursive_mutex> lock (processor.stateMutex);
    // All items are checked before the first is applied, so a stale later item cannot leave
    // earlier ones changed.
    for (const auto& item : step)
        if (! checkItem (processor, sidesOf (item, direction)))
            return false;

    for (std::size_t i = 0; i < step.size(); ++i)
    {
        bool applied = false;
        try
        {
            applied = applyItem (processor, sidesOf (step[i], direction));
        }
        catch (...)
        {
            // An exception counts as a refusal, so both take the same way back.
            applied = false;
        }
        if (! applied)
        {
            // Includes item i itself, because it may have changed something before it failed.
            restoreItems (processor, step, direction, i);
            return false;
        }
    }
    return true;
}

juce::var currentRootProperty (TarveloAudioProcessor& processor, const juce::Identifier& id)
{
    // Uses the same table as the checks, so what is recorded here matches what a later step
    // compares.
    const auto* property = findRootProperty (id.toString());
    return property != nullptr ? property->current (processor) : juce::var();
}
} // namespace tarvelo::state
