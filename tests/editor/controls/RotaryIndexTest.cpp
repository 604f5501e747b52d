/*
 * Builds a small tree of knobs and checks how an index collects them, finds them by parameter, and
 * dims them while a modulation source is dragged. Collecting comes first: lookups, destinations
 * and dimming all work on the knobs found by the latest collection. Closing open gestures is
 * tested apart from the index, as it works from the rig's list of registered controls.
 */
#include "editor/controls/RotaryIndex.h"

#include "ControlRig.h"
#include "SyntheticMouse.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
using test::ControlRig;
using test::SyntheticMouse;

constexpr preview::Control kCutoff = 28;
constexpr preview::Control kResonance = 29;
constexpr preview::Control kAttack = 31;
constexpr float kAlphaStep = 1.0f / 255.0f; // a component keeps its alpha in 8 bits

juce::var sourceDrag()
{
    juce::DynamicObject::Ptr object (new juce::DynamicObject());
    object->setProperty ("kind", "quorvane.mod.source");
    object->setProperty ("source", 1);
    // The var takes its own reference to the object, which therefore survives the local Ptr.
    return juce::var (object.get());
}

// root > [first cutoff knob, panel > [resonance knob, second cutoff knob], attack knob]
struct Canvas
{
    explicit Canvas (ControlRig& rig)
        : firstCutoff (rig.environment, kCutoff), resonance (rig.environment, kResonance),
          secondCutoff (rig.environment, kCutoff), attack (rig.environment, kAttack)
    {
        root.addAndMakeVisible (firstCutoff);
        root.addAndMakeVisible (panel);
        panel.addAndMakeVisible (resonance);
        panel.addAndMakeVisible (secondCutoff);
        root.addAndMakeVisible (attack);
    }

    // Declared before the knobs so that the knobs are destroyed first, while the parents they
    // detach from still exist.
    juce::Component root, panel;
    ParameterRotary firstCutoff, resonance, secondCutoff, attack;
};

TEST (RotaryIndex, CollectsDepthFirstAndALaterKnobWins)
{
    ControlRig rig;
    rig.matrix.destinations[kCutoff] = 4;
    Canvas canvas (rig);
    RotaryIndex index;
    index.collectRotaries (canvas.root, &rig.matrix);
    const std::vector<ParameterRotary*> expected { &canvas.firstCutoff, &canvas.resonance, &canvas.secondCutoff, &canvas.attack };
    EXPECT_EQ (index.rotaries(), expected);
    // Both cutoff knobs share a parameter. The one inside the panel is visited after the one
    // directly under the root, so it replaces it in the lookup though both stay in the list.
    EXPECT_EQ (index.rotaryByParameter (kCutoff), &canvas.secondCutoff);
    EXPECT_EQ (index.rotaryByParameter (kResonance), &canvas.resonance);
    // Parameter 0 is a valid index without a knob here; -1 and kNumParameters lie just outside the
    // range on either side.
    EXPECT_EQ (index.rotaryByParameter (0), nullptr);
    EXPECT_EQ (index.rotaryByParameter (-1), nullptr);
    EXPECT_EQ (index.rotaryByParameter (state::kNumParameters), nullptr);
    EXPECT_EQ (index.destinationOf (kCutoff), 4);
    EXPECT_EQ (index.destinationOf (kAttack), -1);

    // Collecting again without a matrix must also drop the destination 4 found before.
    index.collectRotaries (canvas.root, nullptr);
    EXPECT_EQ (index.destinationOf (kCutoff), -1);
}

TEST (RotaryIndex, ASourceDragDimsDisabledKnobsAndKnobsOfNoDestination)
{
    ControlRig rig;
    rig.matrix.destinations[kCutoff] = 4;
    rig.matrix.destinations[kResonance] = 5;
    Canvas canvas (rig);
    canvas.resonance.setEnabled (false);
    RotaryIndex index;
    index.collectRotaries (canvas.root, &rig.matrix);

    // A payload that is not a source object changes nothing, even for the attack knob, which has
    // no destination and would otherwise dim.
    index.dragStarted (juce::var ("files"));
    EXPECT_FLOAT_EQ (canvas.attack.getAlpha(), 1.0f);

    index.dragStarted (sourceDrag());
    // Resonance has destination 5 but is disabled, and being disabled decides its alpha. Stored in
    // 8 bits, 0.34 becomes 86/255 or 87/255, hence the tolerance of one step.
    EXPECT_NEAR (canvas.resonance.getAlpha(), 0.34f, kAlphaStep);
    EXPECT_NEAR (canvas.attack.getAlpha(), 0.45f, kAlphaStep);
    EXPECT_FLOAT_EQ (canvas.firstCutoff.getAlpha(), 1.0f);
    index.dragEnded();
    for (auto* rotary : index.rotaries())
        EXPECT_FLOAT_EQ (rotary->getAlpha(), 1.0f);
}

TEST (RotaryIndex, EndRotaryGesturesClosesEveryRegisteredKnobsGestures)
{
    ControlRig rig;
    rig.assign (3, 1, kResonance, 5, 10.0f);
    Canvas canvas (rig);
    SyntheticMouse cutoff (canvas.firstCutoff);
    SyntheticMouse resonance (canvas.resonance);
    cutoff.press();
    // One knob is pressed plainly and the other with Alt, so both kinds of press are open when the
    // gestures are closed together.
    resonance.press (juce::ModifierKeys (juce::ModifierKeys::altModifier));
    EXPECT_TRUE (canvas.firstCutoff.isGestureOpen());
    EXPECT_TRUE (canvas.resonance.isGestureOpen());

    endRotaryGestures (rig.registered);
    EXPECT_FALSE (canvas.firstCutoff.isGestureOpen());
    EXPECT_FALSE (canvas.resonance.isGestureOpen());
    EXPECT_TRUE (rig.model.log.faults().empty());
    EXPECT_TRUE (rig.matrix.log.faults().empty());
    // The buttons come up after the gestures were already closed; these late releases must not end
    // them a second time.
    cutoff.release();
    resonance.release();
    EXPECT_TRUE (rig.model.log.faults().empty());
    EXPECT_TRUE (rig.matrix.log.faults().empty());
}
} // namespace
} // namespace tarvelo::ui
