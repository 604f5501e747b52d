/*
 * Lays out, hit-tests and paints a row of text tabs. Painting and hit-testing both take their
 * rectangles from tabRectangle, so what is drawn is what reacts. A release only reports the tab's
 * index to the callback; the marker moves when the owner calls setSelectedTab. The environment is
 * kept by address and must outlive the strip.
 */
#include "editor/controls/EditorTabs.h"

#include "editor/controls/ControlClicks.h"
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"

namespace tarvelo::ui044
{
namespace
{
constexpr juce::uint32 kDarkFill = 0xff202222, kDarkOutline = 0xff555651, kDarkInk = 0xffeee9df;
constexpr juce::uint32 kDarkMarker = 0xffff6255, kLightMarker = 0xff646464;
constexpr float kCorner = 2.0f, kLabelHeight = 9.0f;
} // namespace

EditorTabs::EditorTabs (ui::ControlEnvironment& environment, const juce::StringArray& tabLabels, std::function<void (int)> onTab)
    : env (&environment), labels (tabLabels), action (std::move (onTab))
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void EditorTabs::setTabBounds (std::vector<juce::Rectangle<int>> bounds)
{
    tabBounds = std::move (bounds);
    repaint();
}

// The index is not checked against the labels; one that matches no tab leaves the strip without a
// marker.
void EditorTabs::setSelectedTab (int index)
{
    if (index == selected)
        return;
    selected = index;
    repaint();
}

juce::Rectangle<int> EditorTabs::tabRectangle (int index) const
{
    // Placed tabs win one by one, so a short list leaves the later tabs at their equal shares.
    if (index >= 0 && (size_t) index < tabBounds.size())
        return tabBounds[(size_t) index];

    // At least 1, so that the division holds with no labels.
    const int count = juce::jmax (1, labels.size());
    const int width = getWidth();
    // Multiplying before dividing spreads the rounding over the strip: with width 200 and 3 tabs,
    // they start at 2, 68 and 135 and are each 62 wide. The 2 and the 4 leave a gap of 2 on either
    // side, and very narrow strips stop at width 0.
    return { index * width / count + 2, 0, juce::jmax (0, width / count - 4), juce::jmax (0, getHeight()) };
}

int EditorTabs::tabAt (juce::Point<int> point) const
{
    // Where placed rectangles overlap, the lowest index wins.
    for (int i = 0; i < labels.size(); ++i)
        if (tabRectangle (i).contains (point))
            return i;
    return -1;
}

void EditorTabs::mouseUp (const juce::MouseEvent& event)
{
    if (! isEnabled() || ! action)
        return;
    // Releases in the gaps between tabs give -1 and are dropped.
    if (const int tab = tabAt (getLocalPoint (event.eventComponent, event.getPosition())); tab >= 0)
        action (tab);
}

void EditorTabs::paint (juce::Graphics& g)
{
    const bool dark = ui::isOnDarkEditor (*this);
    for (int i = 0; i < labels.size(); ++i)
        paintTab (g, i, dark);
}

void EditorTabs::paintTab (juce::Graphics& g, int index, bool dark) const
{
    const auto area = tabRectangle (index);
    const auto box = area.toFloat();
    const bool isSelected = index == selected;
    if (dark)
    {
        g.setColour (juce::Colour (kDarkFill));
        g.fillRoundedRectangle (box, kCorner);
        g.setColour (juce::Colour (kDarkOutline));
        // The half-pixel inset keeps the 1-pixel stroke, which is centred on its path, inside the
        // filled box.
        g.drawRoundedRectangle (box.getX() + 0.5f, box.getY() + 0.5f, box.getWidth() - 1.0f, box.getHeight() - 1.0f, kCorner, 1.0f);
        g.setColour (juce::Colour (kDarkInk));
        g.fillPath (ui::makeTextPath (labels[index], ui::makeUiFont (kLabelHeight, isSelected ? 1 : 0),
                                      box.reduced (4.0f, 0.0f), juce::Justification::centred));
    }
    else if (env->lookAndFeel != nullptr)
    {
        env->lookAndFeel->drawPanel (g, box, kCorner, isEnabled());
        env->lookAndFeel->drawControlText (g, labels[index], area, kLabelHeight, 0.4f, isSelected ? 1.0f : 0.5f,
                                           juce::Justification::centred);
    }

    if (! isSelected)
        return;
    // Drawn last so it lies over the panel, and also without a look. A tab from 68 to 130 gets a
    // line from 74 to 124, 3 above its bottom edge.
    g.setColour (juce::Colour (dark ? kDarkMarker : kLightMarker));
    const float y = (float) (area.getBottom() - 3);
    g.drawLine ((float) area.getX() + 6.0f, y, (float) area.getRight() - 6.0f, y, 1.0f);
}
} // namespace tarvelo::ui044
