/*
 * Lays out and draws the About overlay and closes it on request. resized derives one scale from
 * the panel's size and computes from it the card, the close button and, through placeCredit, the
 * credit line. paint and the link button later read that stored scale, so text is drawn at the
 * size it was measured. The close button, Escape and a press outside the card all end in dismiss,
 * which hides the panel before it calls onDismiss.
 */
#include "editor/tour/AboutPanel.h"

#include "editor/text/EmbeddedFonts.h"

#include <algorithm>

namespace tarvelo::ui
{
namespace
{
// The trailing space is the gap before the link, because placeCredit puts the link right after
// this text's measured width.
constexpr const char* kCreditText = "plugin development + DSP by ";

constexpr float kDesignWidth = 1016.0f;
constexpr float kDesignHeight = 815.0f;
constexpr float kMinScale = 0.35f;
constexpr int kCardWidth = 420;
constexpr int kCardHeight = 268;
// Taken off the whole width and height, so a squeezed card keeps about 12 pixels on each side.
constexpr int kCardMargin = 24;
constexpr float kCreditFontHeight = 6.8f;

constexpr juce::uint32 kShadow = 0x33000000;
constexpr juce::uint32 kCardFill = 0xff121211;
constexpr juce::uint32 kCardEdge = 0xff3c3b3a;
constexpr juce::uint32 kWordmark = 0xffe9e8e3;
constexpr juce::uint32 kMaker = 0xffdce0de;
constexpr juce::uint32 kVersion = 0xffef8e84;
constexpr juce::uint32 kDivider = 0xff363b3c;
constexpr juce::uint32 kCreditColour = 0xff949b9c;

int scaled (float v, float s)
{
    return juce::roundToInt (v * s);
}

// placeCredit measures with this font and paint and LinkButton draw with it; a different font in
// one of them would pull the two halves of the line apart.
juce::Font creditFont (float s)
{
    return makeFont (kCreditFontHeight * s, 1);
}

// A text of the card, centred in (card x + 24 s, card y + top s, card w - 48 s, height s).
void drawCardText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> card, float s, float top,
                   float height, juce::uint32 colour, juce::Font font)
{
    g.setColour (juce::Colour (colour));
    g.setFont (font);
    g.drawText (text,
                juce::Rectangle<float> (float (card.getX()) + 24.0f * s, float (card.getY()) + top * s,
                                        float (card.getWidth()) - 48.0f * s, height * s),
                juce::Justification::centred, false);
}
} // namespace

// linkButton reads developerLink.text, not the moved-from link, which relies on developerLink
// being declared before linkButton in the class.
AboutPanel::AboutPanel (const juce::String& version, DeveloperLink link)
    : openLink ([] (const juce::URL& url) { url.launchInDefaultBrowser(); }),
      developerLink (std::move (link)),
      versionText ("VERSION " + version.trim()),
      linkButton (developerLink.text)
{
    setComponentID ("quorvane.aboutPanel");
    setName ("About QUORVANE");
    setTitle ("About QUORVANE");
    setAlwaysOnTop (true);
    setOpaque (false);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
    // Without keyboard focus the panel would not get the Escape that keyPressed handles.
    setWantsKeyboardFocus (true);
    setInterceptsMouseClicks (true, true);

    closeButton.onClick = [this] { dismiss(); };
    addAndMakeVisible (closeButton);

    linkButton.setTooltip ("Open " + developerLink.address);
    // openLink is looked up at the click, so it can be replaced after construction; when it is
    // empty the click does nothing.
    linkButton.onClick = [this]
    {
        if (openLink)
            openLink (juce::URL (developerLink.address));
    };
    addChildComponent (linkButton);
    linkButton.setVisible (developerLink.isShown());
}

// The tighter side decides: 508 x 815 gives min (1, 0.5) = 0.5, while 200 x 150 gives 0.18, which
// is raised to 0.35.
float AboutPanel::scaleFor (int width, int height)
{
    return std::max (std::min (float (height) / kDesignHeight, float (width) / kDesignWidth), kMinScale);
}

void AboutPanel::dismiss()
{
    setVisible (false);
    if (onDismiss)
        onDismiss();
}

void AboutPanel::parentSizeChanged()
{
    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds());
    // Passing false brings the panel forward without taking the keyboard focus.
    if (isVisible())
        toFront (false);
}

void AboutPanel::mouseDown (const juce::MouseEvent& event)
{
    // Both positions are relative to the panel. Presses on the buttons go to the buttons, and
    // those on the rest of the card are swallowed here.
    if (! card.contains (event.getPosition()))
        dismiss();
}

bool AboutPanel::keyPressed (const juce::KeyPress& key)
{
    // The comparison matches Escape without modifier keys; other presses return false and travel
    // on to the parent.
    if (key != juce::KeyPress::escapeKey)
        return false;
    dismiss();
    return true;
}

// At 1016 x 815 the scale is 1, the card is (298, 273, 420, 268) and the close button starts at
// (672, 287).
void AboutPanel::resized()
{
    const auto w = getWidth(), h = getHeight();
    scale = scaleFor (w, h);
    const auto cardW = std::min (scaled (float (kCardWidth), scale), w - kCardMargin);
    const auto cardH = std::min (scaled (float (kCardHeight), scale), h - kCardMargin);
    // A panel under 24 pixels wide or high would give a negative size, hence the floor of 0.
    card = getLocalBounds().withSizeKeepingCentre (std::max (cardW, 0), std::max (cardH, 0));
    closeButton.setBounds (card.getRight() - scaled (46.0f, scale), card.getY() + scaled (14.0f, scale),
                           scaled (30.0f, scale), scaled (32.0f, scale));
    placeCredit();
}

// Centres the plain text and the link as one line: with widths 90 and 60 around x 508, the text
// starts at 433 and the link at 523. card and scale must be set before.
void AboutPanel::placeCredit()
{
    if (! developerLink.isShown())
    {
        // An empty credit makes paint leave the line out.
        credit = {};
        return;
    }
    const auto font = creditFont (scale);
    const auto m = font.getStringWidthFloat (kCreditText);
    const auto o = font.getStringWidthFloat (developerLink.text);
    const auto t = juce::roundToInt (font.getHeight() + 6.0f * scale);
    const auto x = juce::roundToInt (float (card.getCentreX()) - (m + o) / 2.0f);
    const auto y = card.getBottom() - scaled (22.0f, scale) - t;
    credit = { x, y, juce::roundToInt (m), t };
    linkButton.setBounds (x + juce::roundToInt (m), y, juce::roundToInt (o) + scaled (4.0f, scale), t);
}

void AboutPanel::paint (juce::Graphics& g)
{
    const auto s = scale;
    g.fillAll (juce::Colours::black.withAlpha (0.28f));

    const auto c = card.toFloat();
    g.setColour (juce::Colour (kShadow));
    // The shadow sticks out 2 pixels at each side and 5 below, and starts 1 pixel under the card's
    // top.
    g.fillRoundedRectangle ({ c.getX() - 2.0f, c.getY() + 1.0f, c.getWidth() + 4.0f, c.getHeight() + 4.0f }, 8.0f);
    g.setColour (juce::Colour (kCardFill));
    g.fillRoundedRectangle (c, 7.0f);
    g.setColour (juce::Colour (kCardEdge));
    g.drawRoundedRectangle (c.reduced (0.5f), 7.0f, 1.0f);

    drawCardText (g, "QUORVANE", card, s, 64.0f, 44.0f, kWordmark, makeFont (30.0f * s, 2));
    drawCardText (g, "Corvo Audio", card, s, 116.0f, 22.0f, kMaker, makeFont (12.5f * s, 0));
    drawCardText (g, versionText, card, s, 158.0f, 18.0f, kVersion, makeFont (8.0f * s, 1));

    g.setColour (juce::Colour (kDivider));
    // A pixel row plus a half lets the 1-pixel line fill exactly one row: 273 + 268 - 62 = 479
    // gives 479.5.
    const auto dividerY = std::floor (c.getY() + c.getHeight() - 62.0f * s) + 0.5f;
    g.drawLine (c.getX() + 1.0f, dividerY, c.getRight() - 1.0f, dividerY, 1.0f);

    if (! credit.isEmpty())
    {
        g.setColour (juce::Colour (kCreditColour));
        g.setFont (creditFont (s));
        g.drawText (kCreditText, credit, juce::Justification::centredLeft, false);
    }
}

AboutPanel::CloseButton::CloseButton() : juce::Button ("Close")
{
    setComponentID ("aboutClose");
    setTooltip ("Close (Escape)");
}

void AboutPanel::CloseButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto bounds = getLocalBounds().toFloat();
    if (highlighted || down)
    {
        g.setColour (juce::Colour (0xff282726));
        g.fillRoundedRectangle (bounds, 3.0f);
    }
    // A 30 x 32 button gives arms of 3.9; once the shorter side is below about 15.4 the floor of 2
    // takes over.
    const auto half = std::max (0.13f * std::min (bounds.getWidth(), bounds.getHeight()), 2.0f);
    const auto centre = bounds.getCentre();
    g.setColour (juce::Colour (0xffb2b8b8));
    g.drawLine (centre.x - half, centre.y - half, centre.x + half, centre.y + half, 2.0f);
    g.drawLine (centre.x - half, centre.y + half, centre.x + half, centre.y - half, 2.0f);
    if (isOver())
    {
        g.setColour (juce::Colour (0xffb1b0af));
        g.drawRoundedRectangle (bounds.reduced (0.5f), 3.0f, 1.0f);
    }
}

AboutPanel::LinkButton::LinkButton (const juce::String& linkText) : juce::Button (linkText)
{
    setComponentID ("aboutDeveloperLink");
    setButtonText (linkText);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void AboutPanel::LinkButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto* panel = findParentComponentOfClass<AboutPanel>();
    // Outside an AboutPanel there is no scale to follow, so 1 is used.
    const auto font = creditFont (panel != nullptr ? panel->getScale() : 1.0f);
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (highlighted || down ? kVersion : kMaker));
    g.setFont (font);
    g.drawText (getButtonText(), bounds, juce::Justification::centredLeft, false);

    // One pixel under the baseline of the centred text: the ascent counted from the centre
    // itself would put the line below the button, where it is clipped away.
    const auto underlineY = bounds.getCentreY() - font.getHeight() / 2.0f + font.getAscent() + 1.0f;
    // Dims the text colour for the underline alone; the hover outline sets its own colour.
    g.setOpacity (0.6f);
    g.fillRect (juce::Rectangle<float> (0.0f, underlineY, font.getStringWidthFloat (getButtonText()), 1.0f));
    if (isOver())
    {
        g.setColour (juce::Colour (0xffa7b0b1));
        g.drawRoundedRectangle (bounds.reduced (0.5f), 3.0f, 1.0f);
    }
}
} // namespace tarvelo::ui
