/*
 * Exercises the about panel as the child of a plain component: its texts, its layout at several
 * sizes, the ways to close it, the developer link and the painting. AboutOwner builds the pair and
 * shows the panel; the tests then call its key, mouse and click handlers directly. Layout numbers
 * are pixels, and a panel of 1016 by 815 has scale 1. The painting test renders over white so that
 * the dim layer can be measured.
 */
#include "editor/tour/AboutPanel.h"

#include "editor/tour/TourTestSupport.h"
#include "support/ImageSnapshots.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
using test::mouseAt;

const DeveloperLink kLink { "https://dsp.example.org/", "dsp.example.org" };

struct AboutOwner
{
    // The spaces around the version number let the tests see that it is trimmed. The panel is
    // added hidden, then sized and shown last, so it becomes visible with its final bounds.
    explicit AboutOwner (int w, int h, DeveloperLink link = {}) : about ("  1.2.0 ", std::move (link))
    {
        parent.addChildComponent (about);
        parent.setSize (w, h);
        about.setBounds (parent.getLocalBounds());
        about.setVisible (true);
    }

    // Declared before the panel and so destroyed after it: the parent still exists while its child
    // is torn down.
    juce::Component parent;
    AboutPanel about;
};

juce::Image renderOverWhite (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::white);
    component.paintEntireComponent (g, false);
    return image;
}
} // namespace

TEST (AboutPanel, IdentityAndVersionText)
{
    AboutOwner owner (1016, 815);
    const auto& about = owner.about;
    EXPECT_EQ (about.getComponentID(), "quorvane.aboutPanel");
    EXPECT_EQ (about.getTitle(), "About QUORVANE");
    EXPECT_TRUE (about.isAlwaysOnTop());
    EXPECT_FALSE (about.isOpaque());
    EXPECT_EQ (about.getVersionText(), "VERSION 1.2.0");
    EXPECT_EQ (owner.about.getCloseButton().getComponentID(), "aboutClose");
    EXPECT_EQ (owner.about.getCloseButton().getName(), "Close");
    EXPECT_EQ (owner.about.getCloseButton().getTooltip(), "Close (Escape)");
    EXPECT_EQ (owner.about.getLinkButton().getComponentID(), "aboutDeveloperLink");
}

TEST (AboutPanel, ScaleCardAndCloseButtonFollowThePanelSize)
{
    struct Case
    {
        int w, h;
        float scale;
        juce::Rectangle<int> card, close;
    };
    // The scale is the smaller of width / 1016 and height / 815, but at least 0.35: 300 by 200
    // would give 0.245, and 2032 by 815 stays at 1. The card is centred, so in the first case x =
    // (1016 - 420) / 2 = 298.
    for (const auto& c : { Case { 1016, 815, 1.0f, { 298, 273, 420, 268 }, { 672, 287, 30, 32 } },
                           Case { 300, 200, 0.35f, { 76, 53, 147, 94 }, { 207, 58, 10, 11 } },
                           Case { 2032, 815, 1.0f, { 806, 273, 420, 268 }, { 1180, 287, 30, 32 } } })
    {
        AboutOwner owner (c.w, c.h);
        EXPECT_FLOAT_EQ (owner.about.getScale(), c.scale) << c.w;
        EXPECT_EQ (owner.about.getCard(), c.card) << c.w;
        EXPECT_EQ (owner.about.getCloseButton().getBounds(), c.close) << c.w;
    }
}

TEST (AboutPanel, TheParentsSizeIsTaken)
{
    AboutOwner owner (1016, 815);
    // Only the parent is resized here, and the panel has to follow by itself. Both ratios are then
    // 2.
    owner.parent.setSize (2032, 1630);
    EXPECT_EQ (owner.about.getBounds(), owner.parent.getLocalBounds());
    EXPECT_FLOAT_EQ (owner.about.getScale(), 2.0f);
}

TEST (AboutPanel, EscapeCloseButtonAndPressesOutsideTheCardHideIt)
{
    AboutOwner owner (1016, 815);
    auto& about = owner.about;
    // Escape has to work while onDismiss is still unset, and this first closing is not part of the
    // count below.
    EXPECT_TRUE (about.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (about.isVisible());

    int dismissed = 0;
    about.onDismiss = [&] { ++dismissed; };
    about.setVisible (true);
    // Other keys are reported as unhandled, and a press inside the card leaves the panel open.
    EXPECT_FALSE (about.keyPressed (juce::KeyPress ('q')));
    about.mouseDown (mouseAt (about, about.getCard().getCentre()));
    EXPECT_TRUE (about.isVisible());
    // Outside the card, whose top-left corner is at 298, 273.
    about.mouseDown (mouseAt (about, { 10, 10 }));
    EXPECT_FALSE (about.isVisible());
    EXPECT_EQ (dismissed, 1);

    about.setVisible (true);
    // Runs the handler itself, so the result can be checked at once; an unset onClick would throw.
    about.getCloseButton().onClick();
    EXPECT_FALSE (about.isVisible());
    EXPECT_EQ (dismissed, 2);
    about.setVisible (true);
    EXPECT_TRUE (about.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (dismissed, 3);
}

TEST (AboutPanel, WithoutALinkTheCreditLineAndLinkAreNotShown)
{
    AboutOwner owner (1016, 815);
    EXPECT_FALSE (owner.about.getLinkButton().isVisible());
    EXPECT_TRUE (owner.about.getCredit().isEmpty());
}

TEST (AboutPanel, TheLinkFollowsTheCreditLineAndOpensTheAddress)
{
    AboutOwner owner (1016, 815, kLink);
    auto& about = owner.about;
    auto& link = about.getLinkButton();
    EXPECT_TRUE (link.isVisible());
    EXPECT_EQ (link.getButtonText(), "dsp.example.org");
    EXPECT_EQ (link.getTooltip(), "Open https://dsp.example.org/");
    const auto credit = about.getCredit();
    EXPECT_EQ (link.getX(), credit.getRight());
    EXPECT_EQ (link.getY(), credit.getY());
    EXPECT_EQ (link.getHeight(), credit.getHeight());
    // The line ends 22 px above the bottom of the card: 273 + 268 - 22 = 519.
    EXPECT_EQ (credit.getBottom(), about.getCard().getBottom() - 22);
    // Credit and link are centred together as one line. The link's last 4 px are spare width and
    // are left out. The sum of both edges may miss twice the centre by 2, so the line is at most 1
    // px off.
    EXPECT_LE (std::abs ((credit.getX() + link.getRight() - 4) - 2 * about.getCard().getCentreX()), 2);

    juce::String opened;
    // Captures the address in place of opening it.
    about.openLink = [&] (const juce::URL& url) { opened = url.toString (false); };
    link.onClick();
    EXPECT_EQ (opened, "https://dsp.example.org/");
}

TEST (AboutPanel, PaintsTheDimLayerAndTheCard)
{
    AboutOwner owner (1016, 815, kLink);
    const auto image = renderOverWhite (owner.about);
    tarvelo::test::saveSnapshotIfAsked (image, "QUORVANE_SNAPSHOT_DIR", "about-panel.png");
    const auto card = owner.about.getCard();
    // Allows one step per channel for rounding in the blend.
    const auto near = [] (juce::Colour a, juce::Colour b) {
        return std::abs (a.getRed() - b.getRed()) <= 1 && std::abs (a.getGreen() - b.getGreen()) <= 1
               && std::abs (a.getBlue() - b.getBlue()) <= 1;
    };
    // The dim layer brings white down from 255 to 0xb8 = 184, about 72 % of its brightness.
    EXPECT_TRUE (near (image.getPixelAt (20, 20), juce::Colour (0xffb8b8b8))) << image.getPixelAt (20, 20).toString();
    // Compared exactly, since none of the white may show through the card.
    EXPECT_EQ (image.getPixelAt (card.getX() + 12, card.getCentreY()), juce::Colour (0xff121211));
    EXPECT_EQ (image.getPixelAt (card.getCentreX(), card.getY() + 148), juce::Colour (0xff121211));

    // The link's underline: a row of the link lit across most of the text's width.
    const auto link = owner.about.getLinkButton().getBounds().withTrimmedRight (4);
    int litRows = 0;
    // A row counts when more than 80 % of its width is lit, which a row of letters with gaps
    // between them does not reach.
    for (int y = link.getY(); y < link.getBottom(); ++y)
        litRows += tarvelo::test::inkPixels (image, link.withY (y).withHeight (1), 0.25f) > link.getWidth() * 8 / 10 ? 1 : 0;
    EXPECT_TRUE (litRows == 1 || litRows == 2) << litRows; // one line, perhaps across two rows
}
} // namespace tarvelo::ui
