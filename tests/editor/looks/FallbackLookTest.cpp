/*
 * Checks which look a control draws with: the environment's when there is one, otherwise a single
 * shared instance counted by its holders. A small control with one child is created, painted and
 * destroyed while the tests watch that count.
 */
#include "editor/looks/FallbackLook.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarvelo::ui
{
namespace
{
// A control as every later control is built: the fallback first, its children after it, and the
// look cleared in the destructor.
struct FallbackControl : juce::Component
{
    // Members are destroyed in reverse order, so the knob goes before the look it draws with.
    FallbackLook fallback;
    juce::Slider knob;

    explicit FallbackControl (wireframe::QuorvaneLookAndFeel* environmentLook)
    {
        setLookAndFeel (&fallback.orEnvironment (environmentLook));
        addAndMakeVisible (knob);
        setSize (60, 60);
        knob.setBounds (getLocalBounds());
    }

    // The Component base outlives the members, so its reference to the look is cleared while the
    // look still exists.
    ~FallbackControl() override { setLookAndFeel (nullptr); }
};
} // namespace

TEST (FallbackLook, TheSharedLookLivesExactlyAsLongAsItsLastHolder)
{
    // Becomes null when the look is deleted, which shows the end of its life without prolonging
    // it.
    juce::WeakReference<juce::LookAndFeel> shared;
    {
        auto otherHolder = std::make_unique<juce::SharedResourcePointer<wireframe::QuorvaneLookAndFeel>>();
        auto control = std::make_unique<FallbackControl> (nullptr);
        shared = &control->getLookAndFeel();
        EXPECT_EQ (shared.get(), &otherHolder->get()) << "one instance for every holder";
        EXPECT_EQ (&control->knob.getLookAndFeel(), shared.get()) << "children draw with it";
        EXPECT_EQ (otherHolder->getReferenceCount(), 2);

        otherHolder.reset();
        ASSERT_NE (shared.get(), nullptr) << "the control still holds it";
        juce::Image image (juce::Image::ARGB, 60, 60, true);
        juce::Graphics g (image);
        control->paintEntireComponent (g, true);
        control.reset();
    }
    EXPECT_EQ (shared.get(), nullptr) << "no look left alive";
    // A count of 1 shows that no earlier holder left a reference behind.
    const juce::SharedResourcePointer<wireframe::QuorvaneLookAndFeel> fresh;
    EXPECT_EQ (fresh.getReferenceCount(), 1);
}

TEST (FallbackLook, TheEnvironmentsLookWinsOverTheFallback)
{
    wireframe::QuorvaneLookAndFeel environmentLook;
    FallbackControl control (&environmentLook);
    EXPECT_EQ (&control.getLookAndFeel(), &environmentLook);
    EXPECT_EQ (&control.knob.getLookAndFeel(), &environmentLook);
}
} // namespace tarvelo::ui
