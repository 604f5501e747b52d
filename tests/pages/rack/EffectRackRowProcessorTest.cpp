/*
 * Runs the rack row against a real processor to check both directions of the link between them. A
 * drag in the row reaches the processor through onRackOrderChanged, at the release only. The other
 * way, an order held by the processor reaches the cards only when the test passes it to
 * setRackOrder, and clicks on a card's controls change parameter values.
 */
#include "pages/rack/EffectRackRow.h"

#include "editor/controls/SyntheticMouse.h"
#include "processor/TarveloAudioProcessor.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
using Order = dsp::RackOrder;

// The row wired to a real processor as the artboard wires it: the reported order goes to the
// processor, and the processor's order is pushed into the row.
struct ProcessorRow
{
    // The environment holds pointers to the rig's own members and must be filled before the row is
    // built from it. The callback captures this, so the rig must not be copied or moved.
    ProcessorRow()
    {
        environment.model = &processor;
        environment.parameters = &processor.parameters;
        environment.registeredControls = &registered;
        row = std::make_unique<EffectRackRow> (environment);
        row->onRackOrderChanged = [this] (const Order& order) { processor.setRackOrder (order); };
        row->setRackOrder (processor.getRackOrder());
    }

    // Restores a host state whose rack order is the given text, as a project or preset carries it.
    void restoreWithRackOrder (const char* text)
    {
        juce::MemoryBlock block;
        processor.writeStateWithoutView (block);
        auto tree = juce::ValueTree::readFromData (block.getData(), block.getSize());
        ASSERT_TRUE (tree.isValid());
        tree.setProperty ("rackOrder", text, nullptr);
        juce::MemoryBlock changed;
        {
            // The inner scope closes the stream before the block is used, because its destructor
            // trims the block to the bytes written.
            juce::MemoryOutputStream out (changed, false);
            tree.writeToStream (out);
        }
        processor.setStateInformation (changed.getData(), (int) changed.getSize());
    }

    int stripX (int effect) const
    {
        // Strips are indexed by table row, not by slot, so the card is found by its effect. The
        // fallback of -1 matches no slot.
        for (std::size_t i = 0; i < kRackStrips.size(); ++i)
            if (row->strip (i).getEffectIndex() == effect)
                return row->strip (i).getX();
        return -1;
    }

    TarveloAudioProcessor processor;
    std::vector<RegisteredControl*> registered;
    ControlEnvironment environment;
    // Declared last so that it is destroyed first, while the processor and the list its controls
    // use still exist.
    std::unique_ptr<EffectRackRow> row;
};
} // namespace

TEST (EffectRackRowOnTheProcessor, ADragChangesTheChainOnceAtTheRelease)
{
    ProcessorRow rig;
    ASSERT_EQ (rig.processor.getRackOrder(), dsp::defaultRackOrder());
    auto& sat = rig.row->strip (0);
    test::SyntheticMouse mouse (sat);
    const auto grip = sat.getDragHandleBounds().getCentre().toFloat();
    mouse.press ({}, grip);
    mouse.dragTo (grip.translated (300.0f, 0.0f));
    // Slots are 308 px apart, so 300 px is nearest to slot 1, and 640 px below is nearest to slot
    // 2.
    EXPECT_EQ (rig.row->getRackOrder(), (Order { 3, 2, 4, 0, 1 }));
    EXPECT_EQ (rig.processor.getRackOrder(), dsp::defaultRackOrder()); // not while dragging
    mouse.dragTo (grip.translated (640.0f, 0.0f));
    EXPECT_EQ (rig.processor.getRackOrder(), dsp::defaultRackOrder());
    mouse.releaseAt (grip.translated (640.0f, 0.0f));
    EXPECT_EQ (rig.processor.getRackOrder(), (Order { 3, 4, 2, 0, 1 }));
}

TEST (EffectRackRowOnTheProcessor, AnOrderRestoredOnTheProcessorMovesTheCards)
{
    ProcessorRow rig;
    rig.restoreWithRackOrder ("4,3,2,1,0");
    const Order restored { 4, 3, 2, 1, 0 };
    // An ASSERT inside the helper leaves only the helper, so this check stops the test if the
    // restore did not take effect.
    ASSERT_EQ (rig.processor.getRackOrder(), restored);
    rig.row->setRackOrder (rig.processor.getRackOrder());
    EXPECT_EQ (rig.row->getRackOrder(), restored);
    for (std::size_t slot = 0; slot < restored.size(); ++slot)
        EXPECT_EQ (rig.stripX (restored[slot]), kRackSlotX[slot]) << slot;
    EXPECT_FALSE (juce::Desktop::getInstance().getAnimator().isAnimating (&rig.row->strip (0)));
}

TEST (EffectRackRowOnTheProcessor, TheCardsControlTheProcessorsParameters)
{
    ProcessorRow rig;
    EXPECT_EQ (rig.registered.size(), 39u); // 38 controls and the MOD card's mod.type watcher
    auto* active = rig.row->findChildWithID ("rack.strip.sat");
    ASSERT_NE (active, nullptr);
    // findChildWithID looks at direct children only, hence one lookup for the card and one for its
    // switch.
    auto* satActive = active->findChildWithID ("sat.active");
    ASSERT_NE (satActive, nullptr);
    const auto before = rig.processor.getValue (60);
    test::SyntheticMouse mouse (*satActive);
    mouse.press ({}, { 10.0f, 10.0f });
    mouse.releaseAt ({ 10.0f, 10.0f });
    EXPECT_NE (rig.processor.getValue (60), before);
}
} // namespace tarvelo::ui
