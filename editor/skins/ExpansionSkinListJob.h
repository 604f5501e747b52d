#pragma once

#include "content/ExpansionSkin.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <map>
#include <vector>

class TarveloAudioProcessorEditor;

// The expansion skins the settings menu offers, listed with their previews on the skin list
// worker (one thread shared by every instance, created on first use) and handed to the editor's
// settings button on the message thread.
namespace tarvelo::skin
{
struct ExpansionSkinListRequest
{
    juce::WeakReference<TarveloAudioProcessorEditor> editor;
    juce::File libraryBase; // the user preset folder
    bool allowProof = false;
    std::function<void()> completion; // may be empty
};

struct ExpansionSkinList
{
    juce::WeakReference<TarveloAudioProcessorEditor> editor;
    std::vector<ExpansionSkin> skins;
    std::map<juce::String, juce::Image> previews;
    std::function<void()> completion;
};

// [any] The skin list worker. At exit it is shut down before the framework's own statics go.
juce::ThreadPool& skinListJobPool();

// [message] Queues the listing on the skin list worker.
void queueExpansionSkinList (ExpansionSkinListRequest request);

// [skin list worker] Lists the skins of the base and their previews and posts them to
// applyExpansionSkinList.
void listExpansionSkinsJob (ExpansionSkinListRequest request);

// [message] While the editor exists: moves the list and previews into its settings button,
// reloads the native skin when the chosen expansion skin on show is no longer listed, then runs
// the completion.
void applyExpansionSkinList (ExpansionSkinList list);
} // namespace tarvelo::skin
