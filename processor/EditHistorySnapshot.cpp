#include "processor/EditHistorySnapshot.h"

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

struct Sides
{
    const juce::ValueTree& target;
    const juce::ValueTree& expected;
};

Sides sidesOf (const EditHistoryEntry& item, int direction)
{
    return direction == 0 ? Sides { item.before, item.after } : Sides { item.after, item.before };
}

bool isKey (const juce::ValueTree& item, const juce::Identifier& name)
{
    return item[items::key].toString() == name.toString();
}

double plainValueOf (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (parameter.getValue());
}

bool checkRootProperty (TarveloAudioProcessor& processor, Sides sides)
{
    const auto& targetValue = sides.target[items::value];
    const auto expectedText = sides.expected[items::value].toString();
    if (isKey (sides.target, ids::macroNames))
    {
        MacroNames names;
        return writeMacroNames (processor.getMacroNames()) == expectedText && targetValue.isString()
            && readMacroNames (targetValue, names);
    }
    if (isKey (sides.target, ids::oneNote))
        return processor.oneNote.getPerformanceSnapshotJson() == expectedText
            && onenote::Engine::isValidPerformanceJson (targetValue.toString());
    return false;
}

bool checkParameterGroup (TarveloAudioProcessor& processor, Sides sides)
{
    for (int i = 0; i < sides.expected.getNumChildren(); ++i)
    {
        const auto expected = sides.expected.getChild (i);
        const auto target = sides.target.getChild (i);
        const auto* parameter = processor.parameters.getParameter (expected[items::id].toString());
        if (parameter == nullptr || ! target.isValid() || target[items::id] != expected[items::id])
            return false;

        const auto expectedValue = double (expected[items::value]);
        if (std::abs (plainValueOf (*parameter) - expectedValue) > std::max (1.0, std::abs (expectedValue)) * kValueTolerance)
            return false;
        const auto targetValue = double (target[items::value]);
        const auto& range = parameter->getNormalisableRange();
        if (! std::isfinite (targetValue) || targetValue < range.start || targetValue > range.end)
            return false;
    }
    return true;
}

bool checkItem (TarveloAudioProcessor& processor, Sides sides)
{
    return sides.target.hasType (items::parameterGroup) ? checkParameterGroup (processor, sides)
                                                         : checkRootProperty (processor, sides);
}

bool applyRootProperty (TarveloAudioProcessor& processor, Sides sides)
{
    const auto& targetValue = sides.target[items::value];
    if (isKey (sides.target, ids::macroNames))
    {
        MacroNames names;
        if (! readMacroNames (targetValue, names))
            return false;
        processor.setMacroNames (names);
        return true;
    }
    return processor.oneNote.restorePerformanceSnapshot (targetValue.toString());
}

// Zero targets first, so the filter-mode pair leaves a Polivoks mode before the other filter
// enters one. Parameters whose target equals the expected value are not touched.
void applyParameterGroup (TarveloAudioProcessor& processor, Sides sides)
{
    for (const bool zeroSweep : { true, false })
        for (int i = 0; i < sides.target.getNumChildren(); ++i)
        {
            const auto target = sides.target.getChild (i);
            const auto targetValue = double (target[items::value]);
            if ((targetValue == 0.0) != zeroSweep || targetValue == double (sides.expected.getChild (i)[items::value]))
                continue;
            if (auto* parameter = processor.parameters.getParameter (target[items::id].toString()))
            {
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
    applyParameterGroup (processor, sides);
    return true;
}

// Puts items 0..last back to their expected side, newest first.
void restoreItems (TarveloAudioProcessor& processor, const EditHistoryEntries& step, int direction, std::size_t last)
{
    for (auto i = last + 1; i-- > 0;)
    {
        const auto sides = sidesOf (step[i], direction);
        try
        {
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
    std::lock_guard<std::recursive_mutex> lock (processor.stateMutex);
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
            applied = false;
        }
        if (! applied)
        {
            restoreItems (processor, step, direction, i);
            return false;
        }
    }
    return true;
}
} // namespace tarvelo::state
