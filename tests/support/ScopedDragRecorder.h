/*
 * Swaps in a drag starter that stores each drag's arguments in a list, which a test reads through
 * drags(). In-window and file drags share one record type, and fields that a kind does not use
 * stay empty or false.
 */
#pragma once

#include "editor/support/DragStarter.h"

#include <vector>

namespace tarvelo::test
{
struct RecordedDrag
{
    enum class Kind
    {
        inWindow,
        files
    };

    Kind kind;
    juce::var description;
    // Set for in-window drags; the image itself is not kept.
    juce::Rectangle<int> imageBounds;
    bool allowOtherWindows = false;
    juce::StringArray files;
    bool canMove = false;
    // Not owned, so valid only while the component lives.
    juce::Component* source = nullptr;
};

// Replaces the editor's drag starter with one that records each drag and starts none; the
// replaced starter returns when the scope ends. Message thread.
class ScopedDragRecorder
{
public:
    ScopedDragRecorder()
        : previous (ui::replaceDragStarter ({ [this] (const juce::var& description, juce::Component& source,
                                                      const juce::ScaledImage& image, bool otherWindows)
                                              {
                                                  recorded.push_back ({ RecordedDrag::Kind::inWindow, description,
                                                                        image.getImage().getBounds(), otherWindows, {},
                                                                        false, &source });
                                              },
                                              [this] (const juce::StringArray& files, bool canMove, juce::Component* source)
                                              {
                                                  recorded.push_back ({ RecordedDrag::Kind::files, {}, {}, false, files,
                                                                        canMove, source });
                                                  return true;
                                              } }))
    {
    }

    // Runs before the members are destroyed, so the installed starter never outlives the list it
    // writes to.
    ~ScopedDragRecorder() { ui::replaceDragStarter (std::move (previous)); }

    const std::vector<RecordedDrag>& drags() const { return recorded; }

private:
    std::vector<RecordedDrag> recorded;
    // Declared after recorded, so the list exists before the starter that fills it is installed.
    ui::DragStarter previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedDragRecorder)
};
} // namespace tarvelo::test
