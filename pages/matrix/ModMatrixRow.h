#pragma once

#include "editor/controls/ControlEnvironment.h"
#include "models/ModMatrixModel.h"
#include "pages/matrix/MatrixColumns.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

// One of the 24 route rows of the matrix page: the source cell (menu, drag of the source), the
// depth bar, the "UNI" / "BI" selector, the destination cell (menu) and "CLEAR". It shows what the
// page last pushed and changes the matrix only through the page's model; it also accepts dropped
// modulation sources. [message]
namespace tarvelo::ui
{
class ModMatrixPage;

class ModMatrixRow : public juce::Component, public juce::DragAndDropTarget
{
public:
    using Settings = preview::ModMatrixModel::Row;

    ModMatrixRow (ModMatrixPage& page, ControlEnvironment& environment, int index);
    // Ends an open depth gesture on the model.
    ~ModMatrixRow() override;

    // Takes the pushed settings and level and counts the highlight down; true when the row's look
    // changed and it wants a repaint.
    bool takeState (const Settings& pushed, float pushedLevel);
    // Highlights the row for the next `pushes` pushes and repaints it.
    void highlight (int pushes);

    // Gives the row a source, or clears it for 0; an empty row starts at depth 25. Sources above 18
    // are ignored.
    void assignSource (int source);
    // Macro names come from the model; "-" below 1, empty above 18.
    [[nodiscard]] static juce::String modulationSourceName (int source, preview::UiModel* model);

    // The menus, their placement and their result handlers, apart so that tests reach each.
    [[nodiscard]] juce::PopupMenu createSourceMenu() const;
    [[nodiscard]] juce::PopupMenu createDestinationMenu() const;
    [[nodiscard]] juce::PopupMenu::Options menuOptions (int column);
    void applySourceMenuResult (int result);
    void applyDestinationMenuResult (int result);
    // Calls the row's handler while the row exists; drops dismissed menus (result 0 or less).
    using ResultHandler = void (ModMatrixRow::*) (int);
    [[nodiscard]] std::function<void (int)> menuResultHandler (ResultHandler handler);
    void showSourceMenu();
    void showDestinationMenu();

    [[nodiscard]] int getIndex() const noexcept { return index; }
    [[nodiscard]] const Settings& getSettings() const noexcept { return settings; }
    [[nodiscard]] float getLevel() const noexcept { return level; }
    [[nodiscard]] int getHighlightCount() const noexcept { return highlightCount; }
    [[nodiscard]] bool isDepthDragging() const noexcept { return depthDragging; }
    [[nodiscard]] juce::Rectangle<float> cellBounds (int column) const;

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

private:
    [[nodiscard]] bool hasSource() const noexcept { return settings.source >= 1; }
    [[nodiscard]] preview::ModMatrixModel* model() const;
    [[nodiscard]] bool production() const;
    void setHover (bool on);
    void setDropHover (bool on);
    void zeroDepth();
    void releaseInColumn (int column, int x);
    void showMenu (juce::PopupMenu menu, int column, ResultHandler handler);
    void paintBackground (juce::Graphics& g) const;
    void paintTextCell (juce::Graphics& g, int column, const juce::String& text) const;
    void paintDepthCell (juce::Graphics& g) const;
    void paintPolarityAndClear (juce::Graphics& g) const;

    ModMatrixPage* page;
    ControlEnvironment* environment;
    int index;
    Settings settings {};
    float level = 0.0f;
    bool hover = false;
    bool sourceDragStarted = false;
    bool dropHover = false;
    bool depthDragging = false;
    float dragStartDepth = 0.0f;
    int highlightCount = 0;
    int pressedColumn = kNoMatrixColumn;
    std::int64_t changeKey = -1;
};
} // namespace tarvelo::ui
