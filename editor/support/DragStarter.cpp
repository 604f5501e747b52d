/*
 * Keeps the drag functions in use in one function-local static, which both start functions read at
 * the moment of the drag. The pair begins as the framework's and changes by an exchange that
 * returns the old pair, so a caller that replaces it can put it back afterwards.
 */
#include "editor/support/DragStarter.h"

#include "platform/MessageThread.h"

#include <utility>

namespace tarvelo::ui
{
namespace
{
DragStarter& current()
{
    static DragStarter starter = frameworkDragStarter();
    return starter;
}
} // namespace

DragStarter frameworkDragStarter()
{
    return { [] (const juce::var& description, juce::Component& source, const juce::ScaledImage& image, bool otherWindows)
             {
                 if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (&source))
                     container->startDragging (description, &source, image, otherWindows);
             },
             [] (const juce::StringArray& files, bool canMove, juce::Component* source)
             { return juce::DragAndDropContainer::performExternalDragDropOfFiles (files, canMove, source); } };
}

DragStarter replaceDragStarter (DragStarter starter)
{
    jassert (onMessageThread());
    return std::exchange (current(), std::move (starter));
}

void startInWindowDrag (const juce::var& description, juce::Component& source, const juce::ScaledImage& image,
                        bool allowOtherWindows)
{
    jassert (onMessageThread());
    // A starter may leave this function empty: the drag is then dropped, where calling it would
    // throw.
    if (current().startInWindow)
        current().startInWindow (description, source, image, allowOtherWindows);
}

bool startExternalFileDrag (const juce::StringArray& files, bool canMove, juce::Component* source)
{
    jassert (onMessageThread());
    // An empty function gives false, like a drag that did not begin.
    return current().startFileDrag && current().startFileDrag (files, canMove, source);
}
} // namespace tarvelo::ui
