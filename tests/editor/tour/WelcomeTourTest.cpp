/*
 * Drives a shown tour through its buttons, keys and mouse, then checks its layout and its painted
 * pixels. The fixture calls show() before each test, so every test starts at step 0 without
 * waiting for the first-run check. Expected texts and highlight positions come from the same step
 * table that the tour uses, while colours and mapped rectangles are written out. The owner is 1600
 * x 900, where the scale is 1 and design coordinates equal local ones; one test enlarges it to
 * cover scaling.
 */
#include "editor/tour/WelcomeTour.h"

#include "editor/text/EmbeddedFonts.h"
#include "editor/tour/TourSteps.h"
#include "editor/tour/TourTestSupport.h"
#include "support/ImageSnapshots.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
using test::mouseAt;
using test::TourOwner;
using test::TourPlacesFixture;

// The centre of a step's highlight on a 1600 x 900 tour.
juce::Point<int> highlightCentre (int step, int highlight)
{
    // The result can be used as a local mouse position only while the tour is 1600 x 900, since no
    // screen mapping is applied here.
    return tourStepLayout (tourSteps()[size_t (step)].placement).highlights[highlight].getCentre();
}

// Paints the component and its children into a cleared image, so no window is needed to inspect
// pixels.
juce::Image render (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

// The fixture must be declared before the owner, which takes its places while being constructed.
class WelcomeTourSteps : public ::testing::Test
{
protected:
    TourPlacesFixture fixture;
    TourOwner owner { fixture.places };
    WelcomeTour& tour = owner.tour;

    // No readyCheck is set, so show() takes effect at once.
    void SetUp() override { tour.show(); }
};
} // namespace

TEST_F (WelcomeTourSteps, ShowStartsVisibleAtStepZeroWithoutBackAndWithTheFirstPicture)
{
    EXPECT_EQ (tour.getComponentID(), "quorvane.welcomeTour");
    EXPECT_TRUE (tour.isAlwaysOnTop());
    EXPECT_TRUE (tour.getWantsKeyboardFocus());
    EXPECT_TRUE (tour.isVisible());
    EXPECT_EQ (tour.getStep(), 0);
    EXPECT_FALSE (tour.getBackButton().isVisible());
    EXPECT_EQ (tour.getImageName(), "main_jpg");
    EXPECT_TRUE (tour.getImage().isValid());
    EXPECT_EQ (tour.getCaptionLabel().getText(), "Welcome");
    EXPECT_EQ (tour.getCaptionLabel().findColour (juce::Label::textColourId), juce::Colour (0xffff948a));
    EXPECT_EQ (tour.getTitleLabel().findColour (juce::Label::textColourId), juce::Colour (0xfff5f5f5));
    EXPECT_EQ (tour.getNextButton().findColour (juce::TextButton::buttonColourId), juce::Colour (0xffa92e32));
    EXPECT_EQ (tour.getBackButton().findColour (juce::TextButton::buttonColourId), juce::Colour (0xff393536));
    EXPECT_EQ (tour.getSkipButton().findColour (juce::TextButton::buttonColourId), juce::Colour (0xff302a2b));
}

TEST_F (WelcomeTourSteps, NextWalksEveryStepWithItsTextsAndFinishHides)
{
    for (int step = 0; step < kTourStepCount; ++step)
    {
        const auto& texts = tourSteps()[size_t (step)].texts;
        ASSERT_EQ (tour.getStep(), step);
        EXPECT_EQ (tour.getNextButton().getButtonText(), juce::String::fromUTF8 (texts.next)) << step;
        EXPECT_EQ (tour.getBodyLabel().getText(), juce::String::fromUTF8 (texts.body)) << step;
        EXPECT_EQ (tour.getImageName(), texts.image) << step;
        EXPECT_EQ (tour.getBackButton().isVisible(), step > 0) << step;
        // The handler is called directly and so runs before the next line, without pumping
        // messages. In the last round it finishes the tour, which is why the tour is hidden after
        // the loop.
        tour.getNextButton().onClick();
    }
    EXPECT_FALSE (tour.isVisible());
}

TEST_F (WelcomeTourSteps, BackAndSkipButtons)
{
    tour.setStep (5);
    tour.getBackButton().onClick();
    EXPECT_EQ (tour.getStep(), 4);
    tour.getSkipButton().onClick();
    EXPECT_FALSE (tour.isVisible());
}

TEST_F (WelcomeTourSteps, KeysEscapeArrowsAndOthers)
{
    // At step 0 there is nothing to go back to, so the key is reported as not handled and the step
    // stays.
    EXPECT_FALSE (tour.keyPressed (juce::KeyPress (juce::KeyPress::leftKey)));
    EXPECT_EQ (tour.getStep(), 0);
    EXPECT_TRUE (tour.keyPressed (juce::KeyPress (juce::KeyPress::rightKey)));
    EXPECT_EQ (tour.getStep(), 1);
    tour.setStep (5);
    EXPECT_TRUE (tour.keyPressed (juce::KeyPress (juce::KeyPress::leftKey)));
    EXPECT_EQ (tour.getStep(), 4);
    EXPECT_FALSE (tour.keyPressed (juce::KeyPress ('a')));
    tour.setStep (kTourLastStep);
    // On the last step the right arrow does what Finish does: it is handled and hides the tour.
    EXPECT_TRUE (tour.keyPressed (juce::KeyPress (juce::KeyPress::rightKey)));
    EXPECT_FALSE (tour.isVisible());
    // The tour has to be shown again, since the previous key has just hidden it.
    tour.show();
    EXPECT_TRUE (tour.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (tour.isVisible());
}

TEST_F (WelcomeTourSteps, OnlyAReleaseInsideTheClickHighlightActsAsNext)
{
    struct Case
    {
        int step, highlight;
        bool advances;
    };
    // A highlight does not by itself react to the mouse. Step 8 has three and advances on the last
    // one alone, while in step 5 none of the three advances.
    for (const auto& c : { Case { 1, 0, true }, Case { 8, 0, false }, Case { 8, 1, false }, Case { 8, 2, true },
                           Case { 5, 0, false }, Case { 5, 1, false }, Case { 5, 2, false } })
    {
        // The step is set anew for each case because a case that advances leaves the tour one step
        // further.
        tour.setStep (c.step);
        tour.mouseUp (mouseAt (tour, highlightCentre (c.step, c.highlight)));
        EXPECT_EQ (tour.getStep(), c.advances ? c.step + 1 : c.step) << c.step << ", " << c.highlight;
    }
    tour.setStep (1);
    // This point lies in the dimmed part of step 1, outside its highlights.
    tour.mouseUp (mouseAt (tour, { 1000, 100 }));
    EXPECT_EQ (tour.getStep(), 1);
}

TEST_F (WelcomeTourSteps, LabelsAndButtonsTakeTheirMappedRectanglesWithTheCaptionWidened)
{
    owner.parent.setSize (1920, 1080);
    tour.setBounds (owner.parent.getLocalBounds());
    // 1920 x 1080 is 1.2 times the design size. The card's right edge is 655 + 574 = 1229; the
    // caption stops 29 px short of it, at 1200, and so is 1200 - 688 = 512 wide.
    EXPECT_FLOAT_EQ (tour.screenMapping().t, 1.2f);
    // Step 0: card (546, 296, 478, 312) maps to (655, 355, 574, 374).
    EXPECT_EQ (tour.getCaptionLabel().getBounds(), juce::Rectangle<int> (688, 388, 655 + 574 - 29 - 688, 20));
    EXPECT_EQ (tour.getTitleLabel().getBounds(), juce::Rectangle<int> (688, 426, 509, 43));
    EXPECT_EQ (tour.getNextButton().getBounds(), juce::Rectangle<int> (1068, 653, 128, 50));
    // The font grows with the area too: 31 becomes 37.2, and is not rounded.
    EXPECT_FLOAT_EQ (tour.getTitleLabel().getFont().getHeight(), 31.0f * 1.2f);
    EXPECT_EQ (tour.getTitleLabel().getFont().getTypefacePtr(), embeddedTypeface (FontFamily::secondary, 1));
    EXPECT_EQ (tour.getBodyLabel().getFont().getTypefacePtr(), embeddedTypeface (FontFamily::secondary, 0));

    const auto before = tour.getTitleLabel().getBounds();
    // Empty bounds give scale 0, which would collapse each rectangle to nothing. The tour must
    // then keep its last layout.
    tour.setBounds (0, 0, 0, 0);
    EXPECT_EQ (tour.getTitleLabel().getBounds(), before);
}

TEST_F (WelcomeTourSteps, PaintsThePictureDimmedOutsideTheHighlightsAndTheCardOverIt)
{
    tour.setStep (1);
    const auto image = render (tour);
    tarvelo::test::saveSnapshotIfAsked (image, "QUORVANE_SNAPSHOT_DIR", "welcome-tour-step1.png");

    // The expected picture is built with JUCE's own drawing over the background colour, so scaling
    // and colour rounding agree and pixels can be compared exactly.
    juce::Image picture (juce::Image::ARGB, 1600, 900, true);
    {
        juce::Graphics g (picture);
        g.fillAll (juce::Colour (0xff191819));
        g.drawImage (tour.getImage(), picture.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    }
    // The same picture under a translucent dark layer, as expected outside the highlights.
    auto dimmed = picture.createCopy();
    {
        juce::Graphics g (dimmed);
        g.setColour (juce::Colour (0x8f090808));
        g.fillAll();
    }
    for (const auto p : { juce::Point<int> (1000, 100), juce::Point<int> (40, 800) })
        EXPECT_EQ (image.getPixelAt (p.x, p.y), dimmed.getPixelAt (p.x, p.y)) << p.toString();
    // Makes sure that dimming changes this pixel; otherwise the comparison above could pass
    // without any dimming.
    EXPECT_NE (picture.getPixelAt (1000, 100), dimmed.getPixelAt (1000, 100));
    // Both points are inside the highlight, where the picture must show through unchanged.
    for (const auto p : { juce::Point<int> (300, 562), juce::Point<int> (150, 550) })
        EXPECT_EQ (image.getPixelAt (p.x, p.y), picture.getPixelAt (p.x, p.y)) << p.toString();
    // Near the highlight's left edge the outline's colour covers the picture.
    EXPECT_EQ (image.getPixelAt (145, 562), juce::Colour (0xffff6c60));
    // A point of the card's plain fill, checked again below when the picture is gone.
    EXPECT_EQ (image.getPixelAt (612, 430), juce::Colour (0xff292526));
    EXPECT_EQ (image.getPixelAt (300, 259), juce::Colour (0xffec605b));
}

TEST_F (WelcomeTourSteps, HidingReleasesThePictureAndAMissingPictureLeavesTheBackground)
{
    tour.setStep (1);
    // Hiding drops the image and its name, but the step and its texts stay as they were.
    tour.setVisible (false);
    EXPECT_FALSE (tour.getImage().isValid());
    EXPECT_EQ (tour.getImageName(), "");
    EXPECT_EQ (tour.getTitleLabel().getText(), "Find your first sound");

    const auto image = render (tour);
    // The same point showed the picture in the test above. Without an image the background colour
    // is left, and the tour still paints its card.
    EXPECT_EQ (image.getPixelAt (300, 562), juce::Colour (0xff191819));
    EXPECT_EQ (image.getPixelAt (612, 430), juce::Colour (0xff292526));
}
} // namespace tarvelo::ui
