/*
 * Draws the preset bar and its cards into off-screen images and checks their pixels: the alpha of
 * the arrows, the inset of a pressed button, the logo's box and the cards over their scrim.
 * Rendering over nothing exposes exactly what a component paints, while rendering over the
 * backdrop shows it blended. Mouse states are produced by calling the handlers directly. Snapshots
 * are extra output on the way, and no check reads them back.
 */
#include "pages/presets/PresetBar.h"

#include "pages/presets/PresetBarLogo.h"
#include "pages/presets/PresetModalCard.h"

#include "support/ImageSnapshots.h"
#include "support/PresetBarRig.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
using test::preset;
using test::pressOn;

constexpr const char* kSnapshots = "QUORVANE_LOOK_SNAPSHOTS";
const juce::Colour kBackdrop { 0xffd8d4cc };

// The component drawn as it shows, over nothing (transparent) or over the backdrop.
juce::Image render (juce::Component& component, bool backdrop)
{
    // The image starts cleared, so a pixel the component leaves alone keeps alpha 0.
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    if (backdrop)
        g.fillAll (kBackdrop);
    // The true argument ignores the component's own alpha level, so only what it paints counts.
    component.paintEntireComponent (g, true);
    return image;
}

// The part of the component drawn at twice its size over the backdrop, for a close look.
juce::Image renderZoomed (juce::Component& component, juce::Rectangle<int> part)
{
    juce::Image image (juce::Image::ARGB, part.getWidth() * 2, part.getHeight() * 2, true);
    juce::Graphics g (image);
    g.fillAll (kBackdrop);
    // The part's corner moves to the origin before the scaling; the other way round the shift
    // would be too small. With a part starting at x = 580, x = 600 lands at (600 - 580) * 2 = 40.
    g.addTransform (juce::AffineTransform::translation (float (-part.getX()), float (-part.getY())).scaled (2.0f));
    component.paintEntireComponent (g, true);
    return image;
}

int alphaAt (juce::Component& component, juce::Point<int> at)
{
    return render (component, false).getPixelAt (at.x, at.y).getAlpha();
}

PresetBar::ArrowButton& arrow (PresetBar& bar, const char* id)
{
    // The id must belong to an existing child, since the pointer is dereferenced before the cast;
    // a child of another type makes the reference cast throw.
    return dynamic_cast<PresetBar::ArrowButton&> (*bar.findChildWithID (id));
}

struct Bar
{
    // Declared before bar, whose constructor takes it. The null argument gives a bar without a
    // preset manager.
    wireframe::QuorvaneLookAndFeel look;
    PresetBar bar { look, nullptr, "v1.2.0" };
};
} // namespace

TEST (PresetBarDrawing, ArrowsShowDisabledRestingAndHoveredInk)
{
    Bar b;
    auto& next = arrow (b.bar, "preset.next");
    auto& previous = arrow (b.bar, "preset.previous");
    const juce::Point<int> centre { 12, 12 };
    // 0.82 * 255 is about 209 and, further down, 0.35 * 255 is about 89; the tolerance of 2 covers
    // rounding.
    EXPECT_NEAR (alphaAt (next, centre), 209, 2) << "resting 0.82";
    next.mouseEnter (pressOn (next, juce::ModifierKeys::noModifiers));
    EXPECT_TRUE (next.isHovered());
    EXPECT_EQ (alphaAt (next, centre), 255);
    EXPECT_EQ (render (next, false).getPixelAt (centre.x, centre.y), juce::Colour (0xff181818));
    next.mouseExit (pressOn (next, juce::ModifierKeys::noModifiers));
    next.setEnabled (false);
    EXPECT_NEAR (alphaAt (next, centre), 89, 2) << "disabled 0.35";

    // The triangles point away from each other: ink near the pointed side's middle only.
    EXPECT_GT (alphaAt (previous, { 8, 12 }), 0);
    EXPECT_GT (alphaAt (previous, { 16, 8 }), 0);
    EXPECT_EQ (alphaAt (previous, { 8, 8 }), 0);
    EXPECT_EQ (alphaAt (next, { 16, 8 }), 0);
    EXPECT_EQ (alphaAt (next, { 3, 12 }), 0) << "inset 7";
}

TEST (PresetBarDrawing, APressedSquareButtonShowsItsLightInsetAndAReleaseOutsideDoesNotClick)
{
    Bar b;
    auto& save = dynamic_cast<PresetBar::SquareIconButton&> (*b.bar.findChildWithID ("preset.save"));
    int clicks = 0;
    save.onClick = [&] { ++clicks; };
    const auto resting = render (save, false);
    // Shows that the light colour found after the press comes from the press.
    EXPECT_NE (resting.getPixelAt (4, 21), juce::Colour (0xffeeeeee));
    save.mouseDown (pressOn (save, juce::ModifierKeys::leftButtonModifier));
    EXPECT_TRUE (save.isPressed());
    const auto pressed = render (save, false);
    EXPECT_EQ (pressed.getPixelAt (4, 21), juce::Colour (0xffeeeeee));
    EXPECT_EQ (pressed.getPixelAt (37, 6), juce::Colour (0xffeeeeee));
    // Counts the dark pixels in the middle square from 10 to 31 on both axes, since the light
    // inset alone would give none.
    int iconInk = 0;
    for (int y = 10; y < 32; ++y)
        for (int x = 10; x < 32; ++x)
            iconInk += pressed.getPixelAt (x, y).getBrightness() < 0.5f ? 1 : 0;
    EXPECT_GT (iconInk, 40) << "the icon over the inset";
    test::saveSnapshotIfAsked (pressed, kSnapshots, "preset-bar-save-pressed.png");

    // x = 60 lies beyond the button, which is 42 wide, so this release ends the press without a
    // click. The second try needs a mouseDown of its own.
    save.mouseUp (pressOn (save, juce::ModifierKeys::leftButtonModifier, { 60.0f, 4.0f }));
    EXPECT_FALSE (save.isPressed());
    EXPECT_EQ (clicks, 0);
    save.mouseDown (pressOn (save, juce::ModifierKeys::leftButtonModifier));
    save.mouseUp (pressOn (save, juce::ModifierKeys::leftButtonModifier, { 20.0f, 20.0f }));
    EXPECT_EQ (clicks, 1);
}

TEST (PresetBarDrawing, TheLogoIsFilledInItsInkInsideItsBoxAndTheBarDrawsNoBackground)
{
    Bar b;
    const auto image = render (b.bar, false);
    test::saveSnapshotIfAsked (render (b.bar, true), kSnapshots, "preset-bar.png");
    const juce::Rectangle<int> box { 16, 8, 198, 50 };
    int opaque = 0, stray = 0;
    // The scan stops at x = 580, well left of the arrows and the name, so ink outside the box in
    // this strip counts as stray.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < 580; ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            if (! box.contains (x, y))
                stray += pixel.getAlpha() != 0 ? 1 : 0;
            else if (pixel.getAlpha() == 255)
            {
                ++opaque;
                // Only fully opaque pixels are compared, because the smoothed edges of the logo
                // are partly transparent.
                EXPECT_EQ (pixel, juce::Colour (0xff182425)) << x << ", " << y;
            }
        }
    EXPECT_GT (opaque, 1000);
    EXPECT_EQ (stray, 0);
    EXPECT_EQ (image.getPixelAt (5, 60).getAlpha(), 0) << "no background fill";

    const auto& logo = juce::SharedResourcePointer<PresetBarLogo>()->image;
    EXPECT_GT (logo.getPixelAt (0, logo.getHeight() / 2).getAlpha() + logo.getPixelAt (logo.getWidth() / 2, 0).getAlpha(), 0)
        << "cropped to its visible pixels";
}

TEST (PresetBarDrawing, CroppingKeepsTheBoxOfVisiblePixelsOrTheWholeImage)
{
    juce::Image image (juce::Image::ARGB, 20, 10, true);
    EXPECT_EQ (cropToVisiblePixels (image).getBounds(), image.getBounds()) << "nothing visible";
    // An alpha of 0.01 still gives a small nonzero value, so this faint pixel has to count as
    // visible.
    image.setPixelAt (3, 2, juce::Colours::black.withAlpha (0.01f));
    image.setPixelAt (12, 7, juce::Colours::black);
    const auto cropped = cropToVisiblePixels (image);
    // The visible columns run from 3 to 12 and the rows from 2 to 7, which gives 12 - 3 + 1 = 10
    // by 7 - 2 + 1 = 6. The black pixel moves to (12 - 3, 7 - 2) = (9, 5).
    EXPECT_EQ (cropped.getWidth(), 10);
    EXPECT_EQ (cropped.getHeight(), 6);
    EXPECT_EQ (cropped.getPixelAt (9, 5), juce::Colours::black);
}

TEST (PresetBarDrawing, TheSaveCardAndTheMessageCardOverTheirScrim)
{
    test::PresetBarRig rig ({ preset ("Bass 1", "BASS", "Night", "Ann"), preset ("Other", "PAD") });
    ASSERT_TRUE (rig.load ("Bass 1"));
    rig.bar.refreshPresetName();
    test::saveSnapshotIfAsked (render (rig.bar, true), kSnapshots, "preset-bar-named.png");
    test::saveSnapshotIfAsked (renderZoomed (rig.bar, { 0, 0, 240, 66 }), kSnapshots, "preset-bar-logo@2x.png");
    test::saveSnapshotIfAsked (renderZoomed (rig.bar, { 580, 0, 800, 66 }), kSnapshots, "preset-bar-middle@2x.png");

    ASSERT_TRUE (rig.load ("Other"));
    rig.bar.openSaveDialog();
    auto& save = rig.card();
    auto image = render (rig.host, true);
    test::saveSnapshotIfAsked (image, kSnapshots, "preset-save-card.png");
    const auto area = save.getCardBounds();
    // Black at 0.55 leaves 0.45 of the backdrop: its red of 216 becomes about 97.
    const auto scrim = kBackdrop.overlaidWith (juce::Colours::black.withAlpha (0.55f));
    EXPECT_NEAR (image.getPixelAt (5, 5).getRed(), scrim.getRed(), 1);
    EXPECT_NEAR (image.getPixelAt (5, 5).getBlue(), scrim.getBlue(), 1);
    EXPECT_EQ (image.getPixelAt (area.getRight() - 30, area.getY() + 40), juce::Colour (0xff121211));
    EXPECT_GT (test::inkPixels (image, { area.getX() + 24, area.getY() + 16, 140, 20 }), 40) << "the title";
    EXPECT_GT (test::inkPixels (image, { area.getX() + 24, area.getY() + 84, 60, 16 }), 20) << "NAME";

    // An empty name makes confirm show an error in the card instead of saving.
    test::child<juce::TextEditor> (save, "preset.save.name").setText ("", false);
    save.confirm();
    image = render (rig.host, true);
    test::saveSnapshotIfAsked (image, kSnapshots, "preset-save-card-error.png");
    // The error moves the card's top up by 32, so the bounds are read again and the message is
    // looked for relative to the new ones.
    const auto grown = save.getCardBounds();
    EXPECT_EQ (grown.getY(), area.getY() - 32);
    EXPECT_GT (test::inkPixels (image, { grown.getX() + 24, grown.getY() + 56, 300, 20 }), 40) << "the message";

    // This name and category belong to a preset in the rig's library, so confirm offers to replace
    // it.
    test::child<juce::TextEditor> (save, "preset.save.name").setText ("Bass 1", false);
    test::child<juce::ComboBox> (save, "preset.save.category").setText ("BASS", juce::dontSendNotification);
    save.confirm();
    ASSERT_TRUE (save.offersReplace());
    test::saveSnapshotIfAsked (render (rig.host, true), kSnapshots, "preset-save-card-replace.png");

    rig.bar.showMessage ("RESCAN", "Scanning preset folders. You can keep browsing while the library updates.");
    image = render (rig.host, true);
    test::saveSnapshotIfAsked (image, kSnapshots, "preset-message-card.png");
    // The message card has taken the save card's place, so it is fetched anew and the earlier
    // reference is not used again.
    const auto message = rig.card().getCardBounds();
    EXPECT_GT (test::inkPixels (image, { message.getX() + 24, message.getY() + 56, 400, 30 }), 60);
}
} // namespace tarvelo::ui
