/*
 * Walks the component tree once and keeps lookup tables from parameter to knob and to modulation
 * destination, which the drag dimming then reads. The tables hold plain pointers and numbers from
 * the last collectRotaries call, so knobs or destinations that change later need another call.
 */
#include "editor/controls/RotaryIndex.h"

#include "editor/controls/ModulationAssignment.h"

namespace tarvelo::ui
{
namespace
{
constexpr float kDisabledAlpha = 0.34f;
constexpr float kNoDestinationAlpha = 0.45f;

void appendRotaries (juce::Component& parent, std::vector<ParameterRotary*>& found)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* rotary = dynamic_cast<ParameterRotary*> (child))
            found.push_back (rotary);
        // Also descends into a knob's own children, so nested knobs come after their parent.
        appendRotaries (*child, found);
    }
}

bool inTable (int parameter) noexcept { return parameter >= 0 && parameter < state::kNumParameters; }
} // namespace

RotaryIndex::RotaryIndex() { destinationByParameter.fill (-1); }

void RotaryIndex::collectRotaries (juce::Component& root, preview::ModMatrixModel* matrix)
{
    all.clear();
    appendRotaries (root, all);
    // Both tables are reset before filling, so a second collection keeps nothing from the first.
    byParameter.fill (nullptr);
    for (auto* rotary : all)
        if (inTable (rotary->parameterIndex()))
            byParameter[rotary->parameterIndex()] = rotary;
    destinationByParameter.fill (-1);
    if (matrix != nullptr)
        for (int parameter = 0; parameter < state::kNumParameters; ++parameter)
            destinationByParameter[(size_t) parameter] = matrix->destinationForParameter (parameter);
}

ParameterRotary* RotaryIndex::rotaryByParameter (int parameter) const noexcept
{
    return inTable (parameter) ? byParameter[(size_t) parameter] : nullptr;
}

int RotaryIndex::destinationOf (int parameter) const noexcept
{
    return inTable (parameter) ? destinationByParameter[(size_t) parameter] : -1;
}

void RotaryIndex::dragStarted (const juce::var& description)
{
    if (! moddrag::isModulationSourceDescription (description))
        return;
    for (auto* rotary : all)
    {
        // The enabled test comes first: a disabled knob gets 0.34 even if its parameter is a
        // destination.
        if (! rotary->isEnabled())
            rotary->setAlpha (kDisabledAlpha);
        else
            rotary->setAlpha (destinationOf (rotary->parameterIndex()) < 0 ? kNoDestinationAlpha : 1.0f);
    }
}

void RotaryIndex::dragEnded()
{
    // Sets every knob without checking the drag's kind, so it also suits drags that dimmed
    // nothing.
    for (auto* rotary : all)
        rotary->setAlpha (1.0f);
}

void endRotaryGestures (const std::vector<RegisteredControl*>& controls)
{
    for (auto* control : controls)
        if (auto* rotary = dynamic_cast<ParameterRotary*> (control))
            rotary->finishGesture();
}
} // namespace tarvelo::ui
