/*
 * Overwrites a copy of the processor's own saved state with the wanted sound, hands it back
 * through setStateInformation, and judges acceptance by whether the preset selection revision
 * moved.
 */
#include "FactorySound.h"

#include "state/StateTreeParts.h"

namespace tarvelo::factory
{
bool applySound (TarveloAudioProcessor& processor, const std::array<float, state::kNumParameters>& values,
                 const juce::String& arpeggiatorText, bool oneNoteRoleRouting)
{
    namespace ids = state::ids;
    juce::MemoryBlock current;
    processor.writeStateWithoutView (current);
    auto tree = juce::ValueTree::readFromData (current.getData(), current.getSize());
    // The loop addresses children by parameter index, so a tree with another child count is
    // refused while the processor is still untouched.
    if (tree.getNumChildren() != state::kNumParameters)
        return false;
    for (int i = 0; i < state::kNumParameters; ++i)
        tree.getChild (i).setProperty (ids::value, double (values[size_t (i)]), nullptr);
    if (arpeggiatorText.isEmpty())
        tree.removeProperty (ids::arpeggiator, nullptr);
    else
        tree.setProperty (ids::arpeggiator, arpeggiatorText, nullptr);
    tree.setProperty (ids::oneNoteRoleRouting, oneNoteRoleRouting, nullptr);

    // setStateInformation returns nothing, so the revision has to be read before it.
    const auto before = processor.getPresetSelectionRevision();
    const auto block = state::serialiseTree (tree);
    processor.setStateInformation (block.getData(), int (block.getSize()));
    return processor.getPresetSelectionRevision() != before;
}
} // namespace tarvelo::factory
