/*
 * Maps the six envelope views to their parameters and translates between a filter's stored source
 * setting and the view to show. Reading and writing go through the same source parameter per
 * filter, and the second filter has its own encoding with one extra step in both directions.
 */
#include "editor/envelope/EnvelopeViews.h"

#include "parameters/ParameterIndices.h"

#include <algorithm>

namespace tarvelo::ui044
{
// Rows are in view order, columns in EnvelopeControl order.
const std::array<EnvelopeControlRow, kNumEnvelopeViews> kEnvelopeControls { {
    { 31, 32, 33, 34, 236, 237, 238 },    // amp
    { 35, 36, 37, 38, 239, 240, 241 },    // filter.env
    { 232, 233, 234, 235, 242, 243, 244 }, // filter2.env
    { 100, 101, 102, 103, 299, 300, 301 }, // aux.env
    { 379, 380, 381, 382, 383, 384, 385 }, // filter3.env
    { 302, 303, 304, 305, 306, 307, 308 }, // aux2.env
} };

const std::array<int, kNumEnvelopeViews> kEnvelopeModSources { 3, 4, 15, 5, 18, 16 };

const std::array<const char*, kNumEnvelopeViews> kEnvelopeSourceNames { "OFF",          "FILTER ENV 1", "FILTER ENV 2",
                                                                        "FILTER ENV 3", "ENV1",         "ENV2" };

namespace
{
constexpr preview::Control kFilter1SourceIndex = 386;   // filter.env.source
constexpr preview::Control kFilter2SourceIndex = 387;   // filter2.env.source
constexpr preview::Control kFilter2EnvLinkIndex = 231;  // filter2.env.link
constexpr int kFilter2SourceSteps = 7;
// Sources and views are ordered differently: source 3 is view 4 and source 4 is view 3. Entry 0
// only fills the slot, as upperView handles source 0 itself.
constexpr std::array<int, kNumEnvelopeViews> kViewOfSource { 1, 1, 2, 4, 3, 5 };
constexpr std::array<int, 3> kOwnView { 1, 2, 4 };

preview::Control sourceParameter (int filter)
{
    return filter == 0 ? kFilter1SourceIndex : filter == 1 ? kFilter2SourceIndex : (preview::Control) state::kFilter3EnvSourceIndex;
}
} // namespace

int envelopeViewForSource (int source) noexcept
{
    return kViewOfSource[(size_t) std::clamp (source, 0, kNumEnvelopeViews - 1)];
}

int ownEnvelopeView (int filter) noexcept
{
    return kOwnView[(size_t) std::clamp (filter, 0, 2)];
}

int filterEnvelopeSource (const ui::ControlEnvironment& environment, int filter)
{
    if (filter != 1)
        return environment.choiceIndex (sourceParameter (filter), kNumEnvelopeViews);
    const int step = environment.choiceIndex (kFilter2SourceIndex, kFilter2SourceSteps);
    // Steps 1..6 are sources 0..5, so step 5 reads as source 4. Step 0 falls through to the link
    // parameter, and without a model it gives source 2.
    if (step >= 1)
        return step - 1;
    return environment.model != nullptr && environment.model->getValue (kFilter2EnvLinkIndex) > 0.5f ? 1 : 2;
}

void applyFilterEnvelopeSource (const ui::ControlEnvironment& environment, int filter, int source)
{
    source = std::clamp (source, 0, kNumEnvelopeViews - 1);
    // Source 4 is stored as 5/6 for the second filter and as 4/5 for the others. The second filter
    // never gets step 0 from here, so after any choice the link parameter no longer decides its
    // source.
    const float value = filter == 1 ? (float) (source + 1) / 6.0f : (float) source / 5.0f;
    environment.setNormalisedValue (sourceParameter (filter), value);
}
} // namespace tarvelo::ui044
