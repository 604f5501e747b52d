#pragma once

#include "editor/controls/ControlEnvironment.h"

#include <functional>
#include <vector>

// A strip of text tabs with a marker under the selected one; a release on a tab passes its index
// to the action. The owner may place the tabs; a tab it has not placed takes an equal share of the
// width. [message]
namespace tarvelo::ui044
{
class EditorTabs : public juce::Component
{
public:
    EditorTabs (ui::ControlEnvironment& environment, const juce::StringArray& labels, std::function<void (int)> action);

    // Replaces the stored tab rectangles and repaints; the list may be shorter than the labels.
    void setTabBounds (std::vector<juce::Rectangle<int>> bounds);
    void setSelectedTab (int index);
    [[nodiscard]] int getSelectedTab() const noexcept { return selected; }
    [[nodiscard]] int getNumTabs() const noexcept { return labels.size(); }
    [[nodiscard]] const juce::StringArray& getLabels() const noexcept { return labels; }
    // The stored rectangle of tab i, else i x W / n + 2, 0, W / n - 4, H.
    [[nodiscard]] juce::Rectangle<int> tabRectangle (int index) const;
    // The first tab whose rectangle holds the point, -1 for none.
    [[nodiscard]] int tabAt (juce::Point<int> point) const;

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    void paintTab (juce::Graphics& g, int index, bool dark) const;

    ui::ControlEnvironment* const env;
    const juce::StringArray labels;
    std::function<void (int)> action;
    std::vector<juce::Rectangle<int>> tabBounds;
    int selected = 0;
};
} // namespace tarvelo::ui044
