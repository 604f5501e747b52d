/*
 * Draws the panel's look into off-screen images and compares single pixels with colours worked out
 * by hand. The drawing methods are called directly with a button or slider and the wanted state,
 * so no window or mouse is involved. Expected colours are built in the order the layers are
 * painted, starting from an opaque paper colour. Two further tests cover how holders share one
 * look and how it draws a call-out box.
 */
#include "pages/oneshot/OneShotPanelLook.h"

#include "editor/looks/LookTestSupport.h"
#include "pages/oneshot/OneShotPaintChecks.h"
#include "support/ImageSnapshots.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo::ui
{
namespace
{
// Opaque, so that overlaying a translucent colour on it gives the exact colour expected in the
// image. It is also the list background the look sets.
const juce::Colour kPaper (0xff121211);
using test::near;
const juce::Colour kAccent = test::kBuiltInAccent;
const juce::Colour kThumb (0xff858b88);
const juce::Colour kLine (0xff3c3b3a);
const juce::Colour kTrack (0xff0e100f);

// Width, height and everything `draw` does are in unscaled units: 80 by 20 at scale 4 gives an
// image of 320 by 80 pixels. The paper is laid before the scaling is added.
juce::Image render (int width, int height, juce::Colour paper, float scale, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (float (width) * scale), juce::roundToInt (float (height) * scale), true);
    juce::Graphics g (image);
    g.fillAll (paper);
    g.addTransform (juce::AffineTransform::scale (scale));
    draw (g);
    return image;
}

struct Rig
{
    OneShotPanelLook look;
    juce::TextButton button;

    // Highlighted and down are handed over as arguments, while the toggle state is read from the
    // button. The background colour passed is an empty one, so the expected fills must come from
    // the look itself.
    juce::Image background (bool highlighted = false, bool down = false)
    {
        return render (button.getWidth(), button.getHeight(), kPaper, 1.0f, [&] (juce::Graphics& g) {
            look.drawButtonBackground (g, button, {}, highlighted, down);
        });
    }

    juce::Image text (juce::Colour paper = kPaper, float scale = 1.0f)
    {
        return render (button.getWidth(), button.getHeight(), paper, scale,
                       [&] (juce::Graphics& g) { look.drawButtonText (g, button, false, false); });
    }

    // `position` is the thumb's x in pixels, from 0 to the slider's width, and not the slider's
    // value.
    juce::Image slider (juce::Slider& s, float position)
    {
        return render (s.getWidth(), s.getHeight(), kPaper, 1.0f, [&] (juce::Graphics& g) {
            look.drawLinearSlider (g, 0, 0, s.getWidth(), s.getHeight(), position, 0.0f, float (s.getWidth()),
                                   juce::Slider::LinearHorizontal, s);
        });
    }
};

// Judges brightness by the red channel alone, which is 0x12 on bare paper. The right and bottom
// edges of the area are not included, and an empty area gives 0.
int brightest (const juce::Image& image, juce::Rectangle<int> area)
{
    int most = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            most = std::max (most, int (image.getPixelAt (x, y).getRed()));
    return most;
}
} // namespace

TEST (OneShotPanelLook, ListAndScrollBarColours)
{
    const OneShotPanelLook look;
    EXPECT_EQ (look.findColour (juce::ListBox::backgroundColourId).getARGB(), 0xff121211u);
    EXPECT_EQ (look.findColour (juce::ListBox::outlineColourId).getARGB(), 0xff3c3b3au);
    EXPECT_EQ (look.findColour (juce::ScrollBar::thumbColourId).getARGB(), 0xff949b9cu);
}

TEST (OneShotPanelLook, ButtonFillAndOutlineByState)
{
    // The cases also fix which state wins. Down is tried together with highlighted and shows the
    // accent fill, but keeps the plain outline; the accent outline needs the toggle state.
    // Highlighting a toggled button changes nothing.
    const struct
    {
        const char* name;
        bool toggled, highlighted, down;
        juce::Colour fill, outline;
    } cases[] {
        { "plain", false, false, false, kPaper, kLine },
        { "highlighted", false, true, false, juce::Colour (0xff282726), kLine },
        { "down", false, true, true, kPaper.overlaidWith (kAccent.withAlpha (0.23f)), kLine },
        { "toggled", true, false, false, kPaper.overlaidWith (kAccent.withAlpha (0.23f)), kAccent },
        { "toggled and highlighted", true, true, false, kPaper.overlaidWith (kAccent.withAlpha (0.23f)), kAccent },
    };
    for (const auto& c : cases)
    {
        // A new button for each case, so that no toggle state is carried over.
        Rig rig;
        rig.button.setSize (80, 24);
        rig.button.setToggleState (c.toggled, juce::dontSendNotification);
        const auto image = rig.background (c.highlighted, c.down);
        // In an 80 by 24 button (40, 12) is well inside, row 0 is the top edge and column 79 the
        // right edge.
        EXPECT_TRUE (near (image.getPixelAt (40, 12), c.fill)) << c.name << ": fill";
        EXPECT_TRUE (near (image.getPixelAt (40, 0), c.outline)) << c.name << ": top outline";
        EXPECT_TRUE (near (image.getPixelAt (79, 12), c.outline)) << c.name << ": right outline";
    }
}

TEST (OneShotPanelLook, IconButtonsDrawOnlyTheirIcons)
{
    for (const auto* id : { kOneShotCloseId, kOneShotAuditionId })
    {
        Rig rig;
        // Wide enough to keep icon and text apart: the icon is looked for in columns 70 to 89,
        // around the centre at 80, and the long text would also reach columns 10 to 64.
        rig.button.setSize (160, 24);
        rig.button.setComponentID (id);
        rig.button.setButtonText ("A LONG TEXT THAT WOULD FILL THE WHOLE BUTTON");
        const auto withText = rig.text();
        tarvelo::test::saveSnapshotIfAsked (withText, "QUORVANE_LOOK_SNAPSHOTS", (juce::String (id) + ".png").toRawUTF8());
        // The same button without text must give the same image, which shows that the text had no
        // part in the first one.
        rig.button.setButtonText ({});
        EXPECT_TRUE (test::sameImages (withText, rig.text())) << id << ": the text is not drawn";
        EXPECT_GT (brightest (withText, { 70, 4, 20, 16 }), 0xb0) << id << ": the icon is";
        EXPECT_EQ (brightest (withText, { 10, 0, 55, 24 }), kPaper.getRed()) << id << ": nothing left of the icon";
    }

    // The counterpart: the same text on a button without an icon id does light up the left area,
    // so the check above can really fail.
    Rig plain;
    plain.button.setSize (160, 24);
    plain.button.setButtonText ("A LONG TEXT THAT WOULD FILL THE WHOLE BUTTON");
    EXPECT_GT (brightest (plain.text(), { 10, 0, 55, 24 }), 0xb0) << "other buttons draw their text";
}

TEST (OneShotPanelLook, ButtonTextIsGreyAtHalfOpacityWhenDisabled)
{
    const struct
    {
        bool enabled;
        // Over black the disabled grey at half opacity comes to about half its value, red 0x94 to
        // roughly 0x4a, so a text drawn at full opacity would be noticed.
        juce::Colour colour;
    } cases[] { { true, juce::Colour (0xffdce0de) }, { false, juce::Colour (0xff949b9c).withAlpha (0.5f) } };
    for (const auto& c : cases)
    {
        Rig rig;
        rig.button.setSize (80, 20);
        rig.button.setButtonText ("EDIT");
        rig.button.setEnabled (c.enabled);
        // Four times larger, so that stems cover whole pixels.
        const auto image = rig.text (juce::Colours::black, 4.0f);
        const auto full = juce::Colours::black.overlaidWith (c.colour);
        // Edge pixels are blends of text and ground, so the brightest pixel is the one the text
        // covers fully. The starting colour has red 0, which lets the first lit pixel replace it.
        juce::Colour most;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getRed() > most.getRed())
                    most = image.getPixelAt (x, y);
        EXPECT_TRUE (near (most, full)) << (c.enabled ? "enabled" : "disabled");
    }
}

TEST (OneShotPanelLook, ADisabledSliderDrawsEveryPartAtThirtyPercent)
{
    const struct
    {
        bool enabled;
        float alpha;
    } cases[] { { true, 1.0f }, { false, 0.3f } };
    for (const auto& c : cases)
    {
        Rig rig;
        juce::Slider slider;
        slider.setSize (200, 21); // centre line at 10.5: the track's top outline fills row 8
        slider.setEnabled (c.enabled);
        // Puts the thumb's centre at x 60.5: column 62 lies in the thumb, column 30 on the value
        // bar to its left and column 150 on the bare track to its right.
        const auto image = rig.slider (slider, 60.5f);
        tarvelo::test::saveSnapshotIfAsked (image, "QUORVANE_LOOK_SNAPSHOTS", c.enabled ? "slider-on.png" : "slider-off.png");
        const auto name = c.enabled ? "enabled" : "disabled";
        EXPECT_TRUE (near (image.getPixelAt (62, 14), kPaper.overlaidWith (kThumb.withMultipliedAlpha (c.alpha)))) << name << ": thumb";
        // The edge of the track runs through the middle of row 8, so its fill counts half there.
        // The outline, one pixel wide, then covers the whole row.
        const auto underOutline = kPaper.overlaidWith (kTrack.withMultipliedAlpha (c.alpha * 0.5f));
        EXPECT_TRUE (near (image.getPixelAt (150, 8), underOutline.overlaidWith (kLine.withMultipliedAlpha (c.alpha))))
            << name << ": track outline";
        // The opacity applies to each part by itself. At 0.3 the value bar lies at 30 percent over
        // a track that is itself at 30 percent, which gives another colour than fading the
        // finished slider as a whole.
        const auto track = kPaper.overlaidWith (kTrack.withMultipliedAlpha (c.alpha));
        EXPECT_TRUE (near (image.getPixelAt (30, 10), track.overlaidWith (kAccent.withMultipliedAlpha (c.alpha))))
            << name << ": value bar";
        EXPECT_TRUE (near (image.getPixelAt (150, 10), track)) << name << ": track";
    }
}

TEST (OneShotPanelLook, AccentFollowsPaletteEntrySixOnly)
{
    // Made before the first case changes the palette, and alive until the test ends.
    test::PaletteRestorer restorer;
    for (const auto& c : test::accentCases())
    {
        test::useAccentCase (c);
        // The look is made after the palette is changed, so this covers a new look and says
        // nothing about one that already exists when the palette changes.
        Rig rig;
        rig.button.setSize (80, 24);
        rig.button.setToggleState (true, juce::dontSendNotification);
        const auto image = rig.background();
        EXPECT_TRUE (near (image.getPixelAt (40, 12), kPaper.overlaidWith (c.expected.withAlpha (0.23f)))) << c.name;
        EXPECT_TRUE (near (image.getPixelAt (40, 0), c.expected)) << c.name;
        juce::Slider slider;
        slider.setSize (200, 21);
        EXPECT_TRUE (near (rig.slider (slider, 60.5f).getPixelAt (30, 10), c.expected)) << c.name << ": value bar";
    }
}

// Every button state and slider of the look side by side, four times larger.
TEST (OneShotPanelLook, SheetOfEveryPart)
{
    OneShotPanelLook look;
    // The sheet is three cells by three, 288 by 84 units or 1152 by 336 pixels. The six buttons
    // fill the upper two rows and the two sliders share the third.
    constexpr int cellWidth = 96;
    constexpr int cellHeight = 28;
    const struct
    {
        const char* id;
        const char* text;
        bool toggled, highlighted, enabled;
    } buttons[] {
        { "", "SAMPLES", false, false, true }, { "", "EDIT", true, false, true }, { "", "LOOP", false, true, true },
        { "", "REVERSE", false, false, false }, { kOneShotCloseId, "CLOSE", false, false, true },
        { kOneShotAuditionId, "PLAY", false, true, true },
    };
    const auto sheet = render (cellWidth * 3, cellHeight * 3, kPaper, 4.0f, [&] (juce::Graphics& g) {
        for (size_t i = 0; i < std::size (buttons); ++i)
        {
            const auto& b = buttons[i];
            juce::TextButton button (b.text);
            button.setComponentID (b.id);
            button.setSize (cellWidth - 12, cellHeight - 8);
            button.setToggleState (b.toggled, juce::dontSendNotification);
            button.setEnabled (b.enabled);
            // setOrigin moves the origin relative to the current one, so without restoring the
            // state the offsets would add up from cell to cell.
            juce::Graphics::ScopedSaveState save (g);
            // Centres the 84 by 20 button in its 96 by 28 cell. Button 4 is in column 1, row 1,
            // and starts at (102, 32).
            g.setOrigin (6 + cellWidth * int (i % 3), 4 + cellHeight * int (i / 3));
            look.drawButtonBackground (g, button, {}, b.highlighted, false);
            look.drawButtonText (g, button, b.highlighted, false);
        }
        for (const auto enabled : { true, false })
        {
            juce::Slider slider;
            // Half of the sheet less the margins, 288 / 2 - 12 = 132. The enabled slider starts at
            // x 6, the disabled one at 150.
            slider.setSize (cellWidth * 3 / 2 - 12, 21);
            slider.setEnabled (enabled);
            juce::Graphics::ScopedSaveState save (g);
            g.setOrigin (6 + (enabled ? 0 : cellWidth * 3 / 2), cellHeight * 2 + 4);
            look.drawLinearSlider (g, 0, 0, slider.getWidth(), slider.getHeight(), 50.0f, 0.0f,
                                   float (slider.getWidth()), juce::Slider::LinearHorizontal, slider);
        }
    });
    tarvelo::test::saveSnapshotIfAsked (sheet, "QUORVANE_LOOK_SNAPSHOTS", "oneshot-look.png");
    // Checks the buttons alone; the sliders are on the sheet for the snapshot.
    for (int cell = 0; cell < 6; ++cell)
    {
        // In image pixels, and 6 by 3 units inside the button's edge, so that its outline is left
        // out. For cell 4 the area starts at (432, 140) and measures 288 by 56.
        const juce::Rectangle<int> inside ((cellWidth * (cell % 3) + 12) * 4, (cellHeight * (cell / 3) + 7) * 4,
                                           (cellWidth - 24) * 4, (cellHeight - 14) * 4);
        // The limit lies between the plain outline, 0x3c, and disabled text, which over the paper
        // comes to about (0x94 + 0x12) / 2 = 0x53.
        EXPECT_GT (brightest (sheet, inside), 0x48) << buttons[cell].text << ": text or icon";
    }
}

// The panel's way of holding its look: one instance shared by every holder, made with the first
// and gone with the last, declared before the children that use it.
TEST (OneShotPanelLook, OneLookIsSharedWhileAnyHolderLives)
{
    struct Holder : juce::Component
    {
        Holder()
        {
            addAndMakeVisible (button);
            button.setLookAndFeel (&look.getObject());
        }
        // Runs before the members are destroyed, so the button lets go of the look while the look
        // still exists.
        ~Holder() override { button.setLookAndFeel (nullptr); }

        juce::SharedResourcePointer<OneShotPanelLook> look;
        juce::TextButton button;
    };
    {
        // The count covers the whole process, so the expected numbers hold as long as nothing else
        // keeps a shared OneShotPanelLook alive during this test.
        Holder first;
        EXPECT_EQ (first.look.getReferenceCount(), 1);
        {
            Holder second;
            EXPECT_EQ (&second.look.getObject(), &first.look.getObject());
            // Being the same shared object is not enough: the button must really have been given
            // it.
            EXPECT_EQ (&second.button.getLookAndFeel(), static_cast<juce::LookAndFeel*> (&first.look.getObject()));
            EXPECT_EQ (first.look.getReferenceCount(), 2);
        }
        EXPECT_EQ (first.look.getReferenceCount(), 1);
    }
    Holder later;
    EXPECT_EQ (later.look.getReferenceCount(), 1) << "the last holder took the look with it";
}

TEST (OneShotPanelLook, CallOutBoxIsADarkCard)
{
    OneShotPanelLook look;
    juce::Component parent;
    parent.setSize (200, 200);
    juce::Label content;
    content.setSize (10, 10);
    // With a parent the box becomes its child and needs no desktop window. Content and parent are
    // declared first because they must outlive the box.
    juce::CallOutBox box (content, { 50, 50, 10, 10 }, &parent);
    juce::Path outline;
    // The half-pixel offset makes a line one pixel wide fill row 10 exactly, so (30, 10) shows the
    // line colour unmixed.
    outline.addRectangle (10.5f, 10.5f, 40.0f, 30.0f);
    juce::Image cached;
    const auto image = render (60, 50, juce::Colours::white, 1.0f, [&] (juce::Graphics& g) {
        look.drawCallOutBoxBackground (box, g, outline, cached);
    });
    // The three points are inside the card, on its top edge and outside it, where the white ground
    // must stay untouched.
    EXPECT_TRUE (near (image.getPixelAt (30, 25), kPaper));
    EXPECT_TRUE (near (image.getPixelAt (30, 10), kLine));
    EXPECT_TRUE (near (image.getPixelAt (5, 5), juce::Colours::white));
}
} // namespace tarvelo::ui
