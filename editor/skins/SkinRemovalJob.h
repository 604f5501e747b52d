#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

class TarveloAudioProcessorEditor;

// The removal of an installed expansion skin: the job on the content job pool that asks the
// library to remove it, and its completion on the message thread. The job touches no editor state;
// it talks back only through the posted result, which holds a weak reference to the editor, so a
// closed editor is never touched and its completion still runs.
namespace tarvelo::skin
{
// Receives the error text, empty on success.
using SkinRemovalCompletion = std::function<void (const juce::String& errorText)>;

struct SkinRemovalRequest
{
    juce::WeakReference<TarveloAudioProcessorEditor> editor;
    juce::File libraryBase; // the user preset folder
    juce::String skinId;
    SkinRemovalCompletion completion; // may be empty
};

struct SkinRemovalResult
{
    juce::WeakReference<TarveloAudioProcessorEditor> editor;
    juce::String skinId;
    juce::String errorText; // empty on success
    SkinRemovalCompletion completion;
};

// The library's part of a removal: ContentLibrary::removeSkin with no cancel check and, when it
// returns, refreshCatalog of the base. It throws the sentence the user sees.
using SkinRemover = std::function<void (const juce::File& libraryBase, const juce::String& skinId)>;

// [message] Installs the remover the jobs call (tests put a fake in); returns the one it replaces.
SkinRemover replaceSkinRemover (SkinRemover remover);

// [content job thread] Runs the remover and posts the result to finishSkinRemoval.
void runSkinRemovalJob (SkinRemovalRequest request);

// [message] Queues the job on the content job pool; false when the pool is closing, when the
// request has been dropped unrun.
bool queueSkinRemoval (SkinRemovalRequest request);

// [message] While the editor exists: clears its removal in progress, on success switches the
// appearance preference from the removed skin to "silver-console", refreshes the expansion list,
// mounts or reloads the native skin and shows the notice. Then, in every case, the completion.
void finishSkinRemoval (SkinRemovalResult result);
} // namespace tarvelo::skin
