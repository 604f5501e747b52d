#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// The wireframe look of the editor's controls: white faces and hairline black outlines when
// active, grey when inactive, text in near-black ink drawn as paths, and dark cards for menus,
// which open in the artboard's menu layer. Its own drawing operations come first, in this order;
// the pages' looks derive from it and replace some. Message thread.
namespace tarvelo::wireframe
{
struct KnobState
{
    float value = 0.0f; // 0..1
    std::int32_t detents = 0;
    bool enabled = true;
    bool pressed = false; // carried, not drawn
};

struct RingState
{
    float value = 0.0f; // 0..1
    float depth = 0.0f; // -1..1
    float liveValue = 0.0f;
    bool bipolar = false;
    bool showLive = false;
    bool highlighted = false;
    std::int32_t extraCount = 0;
};

// The rotary angle of a normalised position: 1.25 pi + 1.5 pi x clamp (u, 0, 1), 0 at twelve
// o'clock, clockwise.
float rotaryAngle (float position);

class QuorvaneLookAndFeel : public juce::LookAndFeel_V4
{
public:
    QuorvaneLookAndFeel();

    virtual void drawKnob (juce::Graphics& g, juce::Rectangle<float> area, const KnobState& knob);
    virtual void drawModulationRing (juce::Graphics& g, juce::Rectangle<float> area, const RingState& ring);
    // A count of 1 to 9, or "+" above 9, in a small disc at the knob's upper left.
    virtual void drawModulationCountBadge (juce::Graphics& g, juce::Point<float> centre, float knobRadius,
                                           std::int32_t count, float pixelUnit);
    virtual void drawPanel (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius, bool active);
    virtual void drawToggleSwitch (juce::Graphics& g, juce::Rectangle<float> area, bool on, bool active);
    virtual void drawLedButton (juce::Graphics& g, juce::Rectangle<float> area, bool on, bool active, bool pressed);
    virtual void drawSegmentedSelector (juce::Graphics& g, juce::Rectangle<float> area, const juce::StringArray& labels,
                                        int selectedIndex, bool active);
    // A white key's right edge is drawn only for the last key; its neighbour draws the others.
    virtual void drawPianoKey (juce::Graphics& g, juce::Rectangle<float> area, bool blackKey, bool pressed, bool lastKey);
    // A caption in the primary family as filled glyph outlines; the weight is not used.
    virtual void drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, float height,
                              float weight, float alpha, juce::Justification justification);
    // Control text in the single-stroke font, sized by the area's height ("x" alone drawn as a
    // cross, a trailing U+25BE as a chevron); the height and weight are not used.
    virtual void drawControlText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, float height,
                                  float weight, float alpha, juce::Justification justification);
    virtual void drawGripDots (juce::Graphics& g, juce::Rectangle<float> area, bool active);
    virtual void drawLevelMeter (juce::Graphics& g, juce::Rectangle<float> area, float level);
    virtual void strokeIcon (juce::Graphics& g, const juce::Path& icon, juce::Rectangle<float> area, bool active);
    virtual void fillIcon (juce::Graphics& g, const juce::Path& icon, juce::Rectangle<float> area, bool active);
    // Nunito SemiBold with capitals `height` tall.
    virtual juce::Font getSecondaryFont (float height);

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override;
    void drawPopupMenuUpDownArrow (juce::Graphics& g, int width, int height, bool isScrollUpArrow) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    juce::Component* getParentComponentForMenuOptions (const juce::PopupMenu::Options& options) override;
    int getPopupMenuBorderSize() override;

    // Draws the knob; the slider's "quorvane-detent-count" property gives the detents, and the
    // knob always spans 1.25 pi to 2.75 pi whatever the slider's own angles.
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position, float startAngle,
                           float endAngle, juce::Slider& slider) override;

    // The framework's bounds, kept inside the parent area.
    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPosition,
                                           juce::Rectangle<int> parentArea) override;
};

inline constexpr const char* kDetentCountProperty = "quorvane-detent-count";
} // namespace tarvelo::wireframe
