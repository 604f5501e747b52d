/*
 * Words the removal question and builds the callback that acts on its answer, calling the editor
 * only when the user confirmed.
 */
#include "editor/skins/SkinRemovalConfirmation.h"

#include "editor/skins/SkinPackageTexts.h"
#include "editor/window/TarveloAudioProcessorEditor.h"

#include <utility>

namespace tarvelo::skin
{
juce::String skinRemovalQuestion (const juce::String& id, const juce::String& displayName)
{
    const auto& label = displayName.isNotEmpty() ? displayName : id;
    return juce::String (skintext::kRemovalConfirm) + " \"" + label + "\" " + skintext::kRemovalQuestionEnd;
}

std::function<void (bool)> skinRemovalConfirmation (juce::WeakReference<TarveloAudioProcessorEditor> editor,
                                                    const juce::String& id)
{
    return [editor = std::move (editor), id] (bool confirmed)
    {
        // The weak reference is tested when the answer arrives, not when the callback is made,
        // because the editor can close while the dialog is open.
        if (confirmed && editor != nullptr)
            editor->removeExpansionSkin (id, {});
    };
}
} // namespace tarvelo::skin
