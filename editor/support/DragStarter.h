#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Every drag the editor starts goes through one process-wide starter: drags inside the window in
// place of DragAndDropContainer::startDragging, and files dragged out of it in place of
// performExternalDragDropOfFiles. The framework starts a drag only while a real mouse source is
// dragging, so synthetic events never start one; tests replace the starter to see the drags.
// Message thread.
namespace tarvelo::ui
{
struct DragStarter
{
    // (description, source, drag image, whether it may be dropped onto other windows)
    std::function<void (const juce::var&, juce::Component&, const juce::ScaledImage&, bool)> startInWindow;
    // (files, whether they may be moved, source) -> whether a drag began
    std::function<bool (const juce::StringArray&, bool, juce::Component*)> startFileDrag;
};

// The framework's: an in-window drag through the source's parent drag-and-drop container, nothing
// without one; a file drag through the platform's drag and drop.
DragStarter frameworkDragStarter();

// Installs the starter; returns the one it replaces.
DragStarter replaceDragStarter (DragStarter starter);

void startInWindowDrag (const juce::var& description, juce::Component& source, const juce::ScaledImage& image,
                        bool allowOtherWindows);
bool startExternalFileDrag (const juce::StringArray& files, bool canMove, juce::Component* source);
} // namespace tarvelo::ui
