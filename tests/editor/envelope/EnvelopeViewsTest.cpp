/*
 * Checks the tables and functions that tie filter envelope sources to envelope views and
 * parameters. Reading turns a normalised control value into a source number, a second mapping
 * turns that into a view, and writing goes back from source to normalised value as one edit
 * gesture. Filter 2 is the special case throughout, because its control has an extra linked step
 * in front.
 */
#include "editor/envelope/EnvelopeViews.h"

#include "../controls/ControlRig.h"
#include "parameters/ParameterTable.h"

#include <gtest/gtest.h>

namespace tarvelo::ui044
{
using ui::test::ControlRig;
using ui::test::Operation;

namespace
{
constexpr preview::Control kFilter1Source = 386, kFilter2Source = 387, kFilter3Source = 388, kFilter2Link = 231;
} // namespace

TEST (EnvelopeViews, RowsNameTheSevenParametersOfEachEnvelope)
{
    // The position in this list is the view number used across the envelope editor. The aux
    // envelope holds 3, so the third filter's envelope is view 4.
    const std::array<const char*, kNumEnvelopeViews> prefixes { "amp.", "filter.env.", "filter2.env.", "aux.env.", "filter3.env.", "aux2.env." };
    const std::array<const char*, kNumEnvelopeControls> suffixes { "attack",       "decay",       "sustain",      "release",
                                                                   "curve.attack", "curve.decay", "curve.release" };
    for (size_t v = 0; v < prefixes.size(); ++v)
        for (size_t k = 0; k < suffixes.size(); ++k)
            EXPECT_EQ (state::kParameterIds[kEnvelopeControls[v][k]], std::string (prefixes[v]) + suffixes[k]) << v << " " << k;
    EXPECT_EQ (kEnvelopeModSources, (std::array<int, kNumEnvelopeViews> { 3, 4, 15, 5, 18, 16 }));
}

TEST (EnvelopeViews, SourcesMapToViews)
{
    // Sources 3 and 4 cross over: source 3 is the third filter's envelope in view 4, source 4 the
    // aux envelope in view 3.
    for (const auto& [source, view] : { std::pair { 1, 1 }, { 2, 2 }, { 3, 4 }, { 4, 3 }, { 5, 5 } })
        EXPECT_EQ (envelopeViewForSource (source), view) << source;
    for (const auto& [filter, view] : { std::pair { 0, 1 }, { 1, 2 }, { 2, 4 } })
        EXPECT_EQ (ownEnvelopeView (filter), view) << filter;
}

TEST (EnvelopeViews, FilterTwoReadsItsLinkedStepAndTheOthersFiveSteps)
{
    ControlRig rig;
    rig.model.values[kFilter2Source] = 0.0f;
    rig.model.values[kFilter2Link] = 1.0f;
    EXPECT_EQ (filterEnvelopeSource (rig.environment, 1), 1);
    rig.model.values[kFilter2Link] = 0.0f;
    EXPECT_EQ (filterEnvelopeSource (rig.environment, 1), 2);
    // Step 4 of 6 is source 3, one less than the step, since step 0 is the linked one. Filter 1
    // has no such step, so its 0.8 is step 4 of 5 and source 4.
    rig.model.values[kFilter2Source] = 4.0f / 6.0f;
    EXPECT_EQ (filterEnvelopeSource (rig.environment, 1), 3);
    rig.model.values[kFilter1Source] = 0.8f;
    rig.model.values[kFilter3Source] = 0.0f;
    EXPECT_EQ (filterEnvelopeSource (rig.environment, 0), 4);
    EXPECT_EQ (filterEnvelopeSource (rig.environment, 2), 0);

    // An environment with nothing set has no value to read, and filter 2 then reports its own
    // envelope.
    ui::ControlEnvironment none;
    EXPECT_EQ (filterEnvelopeSource (none, 1), 2);
}

TEST (EnvelopeViews, ChoicesWriteOneGestureEach)
{
    ControlRig rig;
    applyFilterEnvelopeSource (rig.environment, 1, 3);
    EXPECT_FLOAT_EQ (rig.model.values[kFilter2Source], 4.0f / 6.0f);
    applyFilterEnvelopeSource (rig.environment, 0, 4);
    EXPECT_FLOAT_EQ (rig.model.values[kFilter1Source], 4.0f / 5.0f);
    applyFilterEnvelopeSource (rig.environment, 2, 0);
    EXPECT_FLOAT_EQ (rig.model.values[kFilter3Source], 0.0f);
    // Three choices must give three gestures, with none left open or nested in the log.
    EXPECT_EQ (rig.model.log.count (Operation::beginEdit), 3);
    EXPECT_TRUE (rig.model.log.faults().empty());
}
} // namespace tarvelo::ui044
