// The framework look-and-feel methods the wireframe look replaces: text buttons, popup menus,
// the rotary slider and the tooltip window.
#include "editor/looks/QuorvaneLookAndFeel.h"

#include "editor/looks/DarkColours.h"
#include "editor/looks/MenuDrawing.h"
#include "editor/looks/MenuLayer.h"
#include "editor/looks/PixelUnit.h"
#include "editor/looks/SymbolMarks.h"
#include "editor/looks/WireframeColours.h"
#include "editor/text/DarkCard.h"

#include <algorithm>

namespace tarvelo::wireframe
{
namespace
{
constexpr float kButtonCorner = 3.0f;
constexpr float kButtonTextHeight = 9.0f;
constexpr float kButtonTextWeight = 1.2f;
constexpr float kButtonMarkStroke = 1.2f;

constexpr int kSeparatorInset = 16;
constexpr float kItemInset = 9.0f;
constexpr float kItemCorner = 6.0f;
constexpr float kTickedBackgroundAlpha = 0.035f;
constexpr float kTextLeft = 45.0f;
constexpr float kTextTop = 3.0f;
constexpr float kSubMenuMargin = 45.0f;
constexpr float kPlainMargin = 21.0f;
constexpr float kIconCentre = 24.0f;
constexpr float kMarkStroke = 2.2f;
constexpr float kSubMenuArrowFromRight = 32.0f;
constexpr float kShortcutPadding = 12.0f;
constexpr float kHighlightOutline = 1.484f;


constexpr int kArrowLineInset = 12;
constexpr float kArrowHalfWidth = 6.0f;
constexpr float kArrowHalfHeight = 3.0f;
constexpr float kArrowStroke = 2.0f;

constexpr ui::MenuItemSizing kMenuSizing { 220, 10, 32, 90, 220 };
constexpr int kMenuBorder = 9;

// Picks the colour in order of strength: a tick beats everything, then the highlight of an active
// item, then the colour given for the item, then the menu's default. A highlighted item that is
// not active skips the highlight colour, and the caller dims the result.
juce::Colour itemTextColour (const juce::LookAndFeel& look, bool active, bool highlighted, bool ticked,
                             const juce::Colour* given)
{
    if (ticked)
        return ui::dark::accent;
    if (active && highlighted)
        return look.findColour (juce::PopupMenu::highlightedTextColourId);
    return given != nullptr ? *given : look.findColour (juce::PopupMenu::textColourId);
}

// Keeps the bounds inside the area: no wider or taller than it, moved right or down to its
// left or top edge, then left or up so that the far edges stay inside.
juce::Rectangle<int> keptInside (juce::Rectangle<int> bounds, juce::Rectangle<int> area)
{
    const auto width = std::min (bounds.getWidth(), area.getWidth());
    const auto height = std::min (bounds.getHeight(), area.getHeight());
    // A box 60 wide at x 180 in an area from 0 to 200 moves to 140. The width was limited first,
    // so the outer max cannot push the far edge back out.
    const auto x = std::max (std::min (bounds.getX(), area.getRight() - width), area.getX());
    const auto y = std::max (std::min (bounds.getY(), area.getBottom() - height), area.getY());
    return { x, y, width, height };
}
} // namespace

void QuorvaneLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool highlighted, bool down)
{
    const auto unit = pixelUnit (g);
    const auto area = button.getLocalBounds().toFloat().reduced (unit / 2.0f);
    const auto enabled = button.isEnabled();
    // Disabled is tested first, so hover has no effect on a disabled button. The colour passed in
    // by the framework is not used, nor is the toggle state.
    g.setColour (! enabled ? colours::inactiveFace : highlighted || down ? colours::buttonHover : colours::activeFace);
    g.fillRoundedRectangle (area, kButtonCorner);
    g.setColour (colours::line (enabled));
    g.drawRoundedRectangle (area, kButtonCorner, unit);
}

void QuorvaneLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto alpha = button.isEnabled() ? 1.0f : ui::dark::kDisabledAlpha;
    auto text = button.getButtonText();
    auto box = button.getLocalBounds().reduced (4, 2).toFloat();
    // The symbol mark and the chevron are stroked in the current colour, so it has to be set
    // before them; the caption is given its alpha separately.
    g.setColour (colours::ink.withAlpha (alpha));
    // A true result means the text stood for a symbol that has now been drawn, so no caption
    // follows.
    if (drawSymbolMark (g, text, box, kButtonMarkStroke))
        return;
    if (hasMenuMark (text))
    {
        text = withoutMenuMark (text);
        box = strokeMenuChevron (g, box, kButtonMarkStroke);
    }
    drawCaption (g, text, box.toNearestInt(), kButtonTextHeight, kButtonTextWeight, alpha, juce::Justification::centred);
}

void QuorvaneLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const juce::Rectangle<int> all (width, height);
    g.setColour (juce::Colours::transparentBlack);
    // Drawing a transparent colour the usual way would change nothing. Passing true replaces the
    // existing pixels instead, so whatever the card leaves uncovered is clear rather than showing
    // old content.
    g.getInternalContext().fillRect (all, true);
    ui::drawDarkCard (g, all.toFloat());
}

// Paints an item from back to front: background, icon or tick, submenu arrow, texts, then the
// highlight outline. A separator is only a line and returns before any of that.
void QuorvaneLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                             bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                             const juce::String& text, const juce::String& shortcutKeyText,
                                             const juce::Drawable* icon, const juce::Colour* textColour)
{
    if (isSeparator)
    {
        g.setColour (ui::dark::line);
        // In a menu 220 wide the line starts at 16 and is 188 long.
        g.fillRect (area.getX() + kSeparatorInset, area.getCentreY(), area.getWidth() - 2 * kSeparatorInset, 1);
        return;
    }
    const auto item = area.toFloat();
    // A ticked item keeps its own faint accent background even under the mouse; the outline drawn
    // at the end is what shows that it is highlighted.
    const auto lit = isActive && isHighlighted && ! isTicked;
    if (isTicked || lit)
    {
        g.setColour (isTicked ? ui::dark::accent.withAlpha (kTickedBackgroundAlpha) : ui::dark::highlight);
        g.fillRoundedRectangle (item.withTrimmedLeft (kItemInset).withTrimmedRight (kItemInset), kItemCorner);
    }
    // Set ahead of the tick, arrow and texts, which are passed no colour of their own.
    g.setColour (ui::dimmedUnlessActive (itemTextColour (*this, isActive, isHighlighted, isTicked, textColour), isActive));

    const auto cy = item.getCentreY();
    const auto margin = hasSubMenu ? kSubMenuMargin : kPlainMargin;
    // Text starts at 45 in each item, with or without an icon or tick, so the items line up. An
    // item 220 wide leaves 154 for text, or 130 when it opens a submenu. Narrow items get a width
    // of 0 rather than a negative one.
    const juce::Rectangle<float> textArea (item.getX() + kTextLeft, item.getY() + kTextTop,
                                           std::max (item.getWidth() - kTextLeft - margin, 0.0f),
                                           item.getHeight() - 2.0f * kTextTop);
    const auto x = item.getX();
    // Icon and tick share the same place, centred 24 from the left. The icon wins, so a ticked
    // item with an icon shows its tick only through its colours.
    if (icon != nullptr)
        ui::drawMenuItemIcon (g, *icon, { x + kIconCentre, cy }, isActive);
    else if (isTicked)
        ui::strokePolyline (g, { { x + 18.0f, cy }, { x + 22.5f, cy + 4.5f }, { x + 30.0f, cy - 6.0f } }, kMarkStroke);
    if (hasSubMenu)
    {
        // The arrow spans from 35 to 29 short of the right edge, clear of the text, which ends 45
        // short of it.
        const auto a = item.getRight() - kSubMenuArrowFromRight;
        ui::strokePolyline (g, { { a - 3.0f, cy - 6.0f }, { a + 3.0f, cy }, { a - 3.0f, cy + 6.0f } }, kMarkStroke);
    }
    ui::drawMenuItemTexts (g, textArea, text, shortcutKeyText, isTicked, kShortcutPadding);

    if (isActive && isHighlighted)
    {
        g.setColour (ui::dark::highlightOutline);
        // The line is 1.484 wide, so moving it in by 0.75, about half of that, keeps it within the
        // edge of the filled background.
        g.drawRoundedRectangle ({ x + kItemInset + 0.75f, item.getY() + 0.75f, item.getWidth() - 2.0f * (kItemInset + 0.75f),
                                  item.getHeight() - 1.5f },
                                kItemCorner, kHighlightOutline);
    }
}

void QuorvaneLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                      const juce::String& sectionName)
{
    g.setColour (findColour (juce::PopupMenu::headerTextColourId));
    ui::drawMenuSectionHeader (g, area, sectionName);
}

juce::Font QuorvaneLookAndFeel::getPopupMenuFont()
{
    return ui::menuFont();
}

void QuorvaneLookAndFeel::drawPopupMenuUpDownArrow (juce::Graphics& g, int width, int height, bool isScrollUpArrow)
{
    g.fillAll (ui::dark::card);
    g.setColour (ui::dark::line);
    // The divider lies on the side facing the items: the bottom of the upper arrow's strip and the
    // top of the lower one's.
    g.fillRect (kArrowLineInset, isScrollUpArrow ? height - 1 : 0, width - 2 * kArrowLineInset, 1);
    const auto cx = float (width) / 2.0f;
    const auto cy = float (height) / 2.0f;
    // The sign flips the chevron: with +3 the ends lie below the middle and the tip above it, so
    // it points up; with -3 it points down.
    const auto d = isScrollUpArrow ? kArrowHalfHeight : -kArrowHalfHeight;
    g.setColour (ui::dark::accent);
    ui::strokePolyline (g, { { cx - kArrowHalfWidth, cy + d }, { cx, cy - d }, { cx + kArrowHalfWidth, cy + d } }, kArrowStroke);
}

void QuorvaneLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                                     int& idealWidth, int& idealHeight)
{
    // Measures with getPopupMenuFont, which is virtual, so a derived look that changes the menu
    // font gets widths that match it.
    const auto size = ui::idealMenuItemSize (text, isSeparator, standardMenuItemHeight, kMenuSizing, getPopupMenuFont());
    idealWidth = size.x;
    idealHeight = size.y;
}

juce::Component* QuorvaneLookAndFeel::getParentComponentForMenuOptions (const juce::PopupMenu::Options& options)
{
    return ui::menuParentFor (options);
}

int QuorvaneLookAndFeel::getPopupMenuBorderSize()
{
    return kMenuBorder;
}

void QuorvaneLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                            float, float, juce::Slider& slider)
{
    // The values fill KnobState in the order its fields are declared, so reordering the struct
    // would change their meaning here. A slider without the property gets 0 detents and therefore
    // no ticks.
    const KnobState knob { position, int (slider.getProperties().getWithDefault (kDetentCountProperty, 0)),
                           slider.isEnabled(), slider.isMouseButtonDown() };
    // The call is virtual, so a derived look that replaces drawKnob changes its sliders as well.
    drawKnob (g, juce::Rectangle<int> (x, y, width, height).toFloat(), knob);
}

juce::Rectangle<int> QuorvaneLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPosition,
                                                             juce::Rectangle<int> parentArea)
{
    // Naming the base class calls the framework's own placement; an unqualified call would come
    // back to this method without end.
    return keptInside (LookAndFeel_V4::getTooltipBounds (tipText, screenPosition, parentArea), parentArea);
}
} // namespace tarvelo::wireframe
