/*
 * Shows the name of the choice that one parameter currently selects, as a read-only caption.
 * Refreshing stores the choice's index and repaints only on a change; getText and paint then read
 * that stored index and not the model.
 */
#include "editor/controls/FilterEnvelopeSourceCaption.h"

#include "editor/looks/QuorvaneLookAndFeel.h"
#include "parameters/ParameterIndices.h"

#include <array>

namespace tarvelo::ui044
{
namespace
{
// The order must follow the parameter's choices: index 4 shows "ENV1".
constexpr std::array<const char*, 6> kSourceTexts { "ENV OFF", "FILTER ENV 1", "FILTER ENV 2", "FILTER ENV 3", "ENV1", "ENV2" };
} // namespace

FilterEnvelopeSourceCaption::FilterEnvelopeSourceCaption (ui::ControlEnvironment& environment)
    : RegisteredControl (environment)
{
    refreshFromModel();
}

void FilterEnvelopeSourceCaption::refreshFromModel()
{
    // The table's size is the choice count, so the stored index stays within the table.
    const int now = env->choiceIndex (state::kFilter3EnvSourceIndex, (int) kSourceTexts.size());
    if (now == source)
        return;
    source = now;
    repaint();
}

juce::String FilterEnvelopeSourceCaption::getText() const
{
    return kSourceTexts[(size_t) source];
}

void FilterEnvelopeSourceCaption::paint (juce::Graphics& g)
{
    // Without a look nothing is drawn, though getText still answers.
    if (env->lookAndFeel != nullptr)
        env->lookAndFeel->drawCaption (g, getText(), getLocalBounds(), 7.0f, 0.8f, 1.0f, juce::Justification::centred);
}
} // namespace tarvelo::ui044
