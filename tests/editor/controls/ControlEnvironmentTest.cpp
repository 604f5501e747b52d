/*
 * Pins how controls read and write through a ControlEnvironment. Reads go from the model's raw
 * value, through a clamp to 0 to 1, to a choice index; writes arrive at the model as one begin,
 * set, end gesture. The environment's members are optional pointers and functions, so a test
 * attaches just what it needs, and the last one checks that with none attached reads are neutral
 * and writes do nothing. Menu placement is tested on components that are in no window.
 */
#include "editor/controls/ControlEnvironment.h"

#include "support/CountingUiModel.h"
#include "support/ParameterTreeHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <type_traits>

namespace tarvelo::ui
{
namespace
{
using test::CountingUiModel;
using test::ModelCall;
using test::Operation;

// A slot in the model's `values` and nothing more: where it is used no parameter tree is attached,
// so it is not looked up.
constexpr preview::Control kCutoff = 51;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct ModelEnvironment
{
    // The environment keeps a pointer to the sibling member, so a copied fixture would still use
    // the original's model.
    ModelEnvironment() { environment.model = &model; }

    float setAndRead (float modelValue)
    {
        model.values[kCutoff] = modelValue;
        return environment.normalisedValue (kCutoff);
    }

    CountingUiModel model;
    ControlEnvironment environment;
};

TEST (ControlEnvironment, ChoiceIndexRoundsHalvesToEvenAndClamps)
{
    struct Case
    {
        int count;
        float value;
        int expected;
    };
    // The index is value * (count - 1), rounded with halves to even. For 3 choices 0.25 gives 0.5
    // and index 0, 0.75 gives 1.5 and index 2; for 5, 0.625 gives 2.5 and index 2; for 110, 0.5
    // gives 54.5 and index 54. Fewer than two choices give 0, and so does a value that is not
    // finite, positive infinity included.
    const Case cases[] = {
        { 0, 0.9f, 0 }, { 1, 0.9f, 0 }, { -3, 0.9f, 0 },
        { 3, 0.25f, 0 }, { 3, 0.5f, 1 }, { 3, 0.75f, 2 }, { 3, 0.26f, 1 }, { 3, 0.74f, 1 },
        { 3, 1.7f, 2 }, { 3, -0.3f, 0 }, { 3, kNaN, 0 }, { 3, kInfinity, 0 }, { 3, -kInfinity, 0 },
        { 5, 0.6f, 2 }, { 5, 0.125f, 0 }, { 5, 0.375f, 2 }, { 5, 0.625f, 2 }, { 5, 0.875f, 4 }, { 5, 1.0f, 4 },
        { 110, 1.0f, 109 }, { 110, 0.5f, 54 },
    };

    ModelEnvironment fixture;
    for (const auto& c : cases)
    {
        fixture.model.values[kCutoff] = c.value;
        EXPECT_EQ (fixture.environment.choiceIndex (kCutoff, c.count), c.expected) << c.count << " choices at " << c.value;
    }
}

TEST (ControlEnvironment, NormalisedValueIsClampedAndNotFiniteReadsAsZero)
{
    ModelEnvironment fixture;
    EXPECT_FLOAT_EQ (fixture.setAndRead (0.3f), 0.3f);
    EXPECT_FLOAT_EQ (fixture.setAndRead (1.4f), 1.0f);
    EXPECT_FLOAT_EQ (fixture.setAndRead (-0.2f), 0.0f);
    EXPECT_FLOAT_EQ (fixture.setAndRead (kNaN), 0.0f);
    // Infinity is not clamped to 1 as 1.4 is: it counts as no value.
    EXPECT_FLOAT_EQ (fixture.setAndRead (kInfinity), 0.0f);
    EXPECT_FLOAT_EQ (fixture.setAndRead (-kInfinity), 0.0f);
}

TEST (ControlEnvironment, SetNormalisedValueIsOneWholeGestureOnTheMessageThread)
{
    struct Case
    {
        float value, written;
    };
    // Values are limited before they are written: the model receives 1.0 for 1.4 and 0 for NaN.
    for (const auto c : { Case { 1.4f, 1.0f }, Case { -0.3f, 0.0f }, Case { 0.25f, 0.25f }, Case { kNaN, 0.0f } })
    {
        // New for each case, so the log holds one gesture and ElementsAre can demand exactly these
        // three calls.
        ModelEnvironment fixture;
        fixture.environment.setNormalisedValue (kCutoff, c.value);

        const auto thread = std::this_thread::get_id();
        EXPECT_THAT (fixture.model.log.calls(),
                     testing::ElementsAre (ModelCall { Operation::beginEdit, kCutoff, 0.0f, thread },
                                           ModelCall { Operation::setValue, kCutoff, c.written, thread },
                                           ModelCall { Operation::endEdit, kCutoff, 0.0f, thread }))
            << c.value;
        EXPECT_THAT (fixture.model.log.faults(), testing::IsEmpty());
    }
}

TEST (ControlEnvironment, FindsParametersByTheIdOfTheirIndex)
{
    state::test::ParameterTreeHost host;
    ControlEnvironment environment;
    environment.parameters = &host.tree;

    auto* type = environment.findParameter (0);
    ASSERT_NE (type, nullptr);
    EXPECT_EQ (type->getParameterID(), "osc1.type");
    EXPECT_EQ (environment.findChoiceParameter (0), type);

    auto* delayTime = environment.findParameter (39);
    ASSERT_NE (delayTime, nullptr);
    EXPECT_EQ (delayTime->getParameterID(), "delay.time");
    // delay.time exists but is no choice, so the choice lookup gives null where the plain one
    // succeeds.
    EXPECT_EQ (environment.findChoiceParameter (39), nullptr);

    ASSERT_NE (environment.findParameter (388), nullptr);
    EXPECT_EQ (environment.findParameter (388)->getParameterID(), "filter3.env.source");

    // The first index past the end, then one far beyond: both give null.
    EXPECT_EQ (environment.findParameter (state::kNumParameters), nullptr);
    EXPECT_EQ (environment.findChoiceParameter (state::kNumParameters), nullptr);
    EXPECT_EQ (environment.findParameter (65535), nullptr);
}

TEST (ControlEnvironment, MenuOptionsTakeTheProvidersAreaOnlyWhenItHasWidthAndHeight)
{
    juce::Component target;
    target.setBounds (10, 20, 30, 40);
    const auto ownArea = target.getScreenBounds();

    struct Case
    {
        juce::Rectangle<int> provided, expected;
    };
    // Both sides must be above zero. A position without an area, or a negative width, falls back
    // to the target's own screen bounds.
    const Case cases[] = {
        { {}, ownArea },
        { { 100, 200, 0, 0 }, ownArea },
        { { 100, 200, 50, 0 }, ownArea },
        { { 100, 200, 0, 60 }, ownArea },
        { { 100, 200, -5, 60 }, ownArea },
        { { 100, 200, 50, 60 }, { 100, 200, 50, 60 } },
    };

    for (const auto& c : cases)
    {
        ControlEnvironment environment;
        juce::Component* asked = nullptr;
        environment.menuAreaFor = [&] (juce::Component& component) { asked = &component; return c.provided; };

        const auto options = environment.menuOptionsFor (&target, juce::PopupMenu::Options().withMinimumWidth (150));
        // The provider is asked even where its area is then rejected, and the caller's minimum
        // width survives either way.
        EXPECT_EQ (asked, &target);
        EXPECT_EQ (options.getTargetComponent(), &target);
        EXPECT_EQ (options.getTargetScreenArea(), c.expected) << c.provided.toString();
        EXPECT_EQ (options.getMinimumWidth(), 150);
    }
}

TEST (ControlEnvironment, MenuOptionsForANullTargetNeverAskTheProvider)
{
    ControlEnvironment environment;
    int asked = 0;
    // Returns a usable area, so a mistaken call would also show in the options.
    environment.menuAreaFor = [&] (juce::Component&) { ++asked; return juce::Rectangle<int> (1, 2, 3, 4); };

    const juce::Rectangle<int> baseArea (5, 6, 7, 8);
    const auto options = environment.menuOptionsFor (nullptr, juce::PopupMenu::Options().withTargetScreenArea (baseArea));
    EXPECT_EQ (asked, 0);
    EXPECT_EQ (options.getTargetComponent(), nullptr);
    EXPECT_EQ (options.getTargetScreenArea(), baseArea);
}

TEST (ControlEnvironment, AnEmptyEnvironmentReadsNeutralValuesAndWritesNothing)
{
    static_assert (std::is_copy_constructible_v<ControlEnvironment> && std::is_copy_assignable_v<ControlEnvironment>);

    // Const, and still used for setNormalisedValue below: writing changes the model, not the
    // environment.
    const ControlEnvironment environment;
    EXPECT_FALSE (environment.menuAreaFor);
    EXPECT_EQ (environment.model, nullptr);
    EXPECT_EQ (environment.parameters, nullptr);
    EXPECT_EQ (environment.lookAndFeel, nullptr);
    EXPECT_EQ (environment.registeredControls, nullptr);
    EXPECT_FALSE (environment.showValue);
    EXPECT_FALSE (environment.hideValue);
    EXPECT_EQ (environment.modMatrix, nullptr);
    EXPECT_EQ (environment.modulationRowFor, nullptr);
    EXPECT_EQ (environment.matrixRows, nullptr);
    EXPECT_EQ (environment.selectedModSource, nullptr);
    EXPECT_FALSE (environment.selectModSource);
    EXPECT_FALSE (environment.openModMatrix);

    EXPECT_EQ (environment.normalisedValue (kCutoff), 0.0f);
    EXPECT_EQ (environment.choiceIndex (kCutoff, 5), 0);
    // Has no model to write to; the test is that it returns.
    environment.setNormalisedValue (kCutoff, 0.7f);
    EXPECT_EQ (environment.findParameter (0), nullptr);
    EXPECT_EQ (environment.findChoiceParameter (0), nullptr);

    juce::Component target;
    target.setBounds (3, 4, 50, 60);
    const auto options = environment.menuOptionsFor (&target);
    EXPECT_EQ (options.getTargetComponent(), &target);
    EXPECT_EQ (options.getTargetScreenArea(), target.getScreenBounds());
}
} // namespace
} // namespace tarvelo::ui
