/*
 * Exercises the skin surface through real package loads and checks what it repaints, paints and
 * reports. Most tests write a package with the kit, load it, change a value, a widget image set or
 * the held keys, then compare the recorded repaint areas or the painted pixels. Loading runs on
 * another thread and its result arrives through pollLoader, which also picks up changed control
 * values, so state is read after polling. Widget images are accepted against the generation of the
 * shown package, which loadState gives once a load has ended. Recorded repaints accumulate, so a
 * test clears them before the step it measures.
 */
#include "skin/package/PackageTexts.h"
#include "skin/session/NativeSkinSurface.h"

#include "support/LoadedSkinSurface.h"
#include "support/PackageHookRecord.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvelo::test
{
namespace
{
using skin::kit::SkinManifestWriter;
using skin::native::dirtyRectangle;
using skin::native::WidgetImage;
using skin::native::HeldKeys;

// Five frames put the steps at values 0, 0.25, 0.5, 0.75 and 1; the expected reds and repaints
// below rest on this count.
const juce::Rectangle<int> kFirstControl { 400, 200, 120, 120 }; // native, five frames

struct StandardSurface : LoadedSkinSurface
{
    // Without the kit's translucent foreground, so painted frames read exactly.
    StandardSurface()
    {
        kit.addStandardContents();
        kit.writer.withoutForeground();
    }

    // The kit turns native coordinates into canvas coordinates. These match surface pixels while
    // the surface has the size of the canvas, as it does after a load; a test that resizes the
    // surface can't use them directly.
    [[nodiscard]] juce::Rectangle<int> patch() const { return kit.writer.canvasBounds (kFirstControl); }
    [[nodiscard]] int redAtPatch() { return surface->painted().getPixelAt (patch().getCentreX(), patch().getCentreY()).getRed(); }
};

// The kit packs colours as RRGGBBAA while juce::Colour takes AARRGGBB, so the alpha byte moves
// from the bottom to the top: 0x112233FF becomes 0xFF112233.
juce::Colour kitColour (std::uint32_t rgba) { return juce::Colour ((rgba >> 8) | (rgba << 24)); }

TEST (NativeSkinSurface, IsAnInvisibleSurfaceWithoutMouseInput)
{
    std::map<juce::String, float> values;
    const RecordingSkinSurface surface (values);
    EXPECT_EQ (surface.getComponentID(), "quorvane.native-skin-surface");
    EXPECT_FALSE (surface.isVisible());
    // Both start as true so that the false results must come from the call.
    bool children = true, self = true;
    surface.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
    EXPECT_EQ (surface.package(), nullptr);
}

TEST (NativeSkinSurface, GarbageValuesShowTheFirstFrameAndValuesAboveOneTheLast)
{
    const ScopedWatchdog watchdog ("the surface load", 60'000);
    StandardSurface s;
    ASSERT_TRUE (s.load()) << s.surface->loadState().message;
    // Infinity belongs with the garbage and not with the values above one: clamping alone would
    // give it the last frame, so it has to be caught as non-finite first. 1.7 is finite and clamps
    // to 1, red 255; 0.5 is the third of five frames, red 128.
    const struct
    {
        float value;
        int red;
    } cases[] = {
        { std::numeric_limits<float>::quiet_NaN(), 0 },
        { -0.5f, 0 },
        { std::numeric_limits<float>::infinity(), 0 },
        { 1.7f, 255 },
        { 0.5f, 128 },
    };
    for (const auto& c : cases)
    {
        // The surface reads this map when polled, so one poll after the change is enough for the
        // new frame to be painted.
        s.values["BU-300"] = c.value;
        s.surface->pollLoader();
        EXPECT_EQ (s.redAtPatch(), c.red) << c.value;
    }
}

TEST (NativeSkinSurface, OnlyAChangedFrameRepaintsItsPatchGrownByTwo)
{
    const ScopedWatchdog watchdog ("the surface load", 60'000);
    StandardSurface s;
    // A value away from the first frame is set before the load, to show that it adds no patch
    // repaint of its own to the full one.
    s.values["BU-300"] = 0.9f;
    ASSERT_TRUE (s.load());
    // The accepted package repaints everything, its values reset before the first poll.
    EXPECT_EQ (s.surface->repaints, std::vector<juce::Rectangle<int>> { s.surface->getLocalBounds() });
    EXPECT_EQ (s.surface->loadState().message, "");
    EXPECT_TRUE (s.surface->loadState().ready);
    EXPECT_EQ (s.surface->loadState().controlCount, 2);

    // With five frames a value is multiplied by 4 and goes to the nearest frame: 0.9 gives 3.6 and
    // 0.95 gives 3.8, both frame 4, so nothing changes. 0.2 gives 0.8, which is frame 1, and its
    // patch must be repainted.
    s.surface->repaints.clear();
    s.values["BU-300"] = 0.95f; // still the frame at 1
    s.surface->pollLoader();
    EXPECT_TRUE (s.surface->repaints.empty());
    s.values["BU-300"] = 0.2f; // the frame at 0.25
    s.surface->pollLoader();
    EXPECT_EQ (s.surface->repaints, std::vector<juce::Rectangle<int>> { s.patch().expanded (2) });
}

TEST (NativeSkinSurface, AFailedLoadKeepsTheShownPackageAndSetsTheMessage)
{
    const ScopedWatchdog watchdog ("the surface loads", 60'000);
    StandardSurface s;
    ASSERT_TRUE (s.load());
    const auto shown = s.surface->package();
    s.surface->startLoad (s.kit.folder.file ("missing.json"), s.kit.currentSha256(), nullptr);
    // True here means that the load has ended, not that it succeeded; the failure shows in the
    // message alone, while ready stays true for the package still on show.
    ASSERT_TRUE (s.surface->pollUntilLoaded());
    EXPECT_EQ (s.surface->package(), shown);
    EXPECT_EQ (s.surface->loadState().message, skin::native::packageText::kManifestMissing);
    EXPECT_TRUE (s.surface->loadState().ready);
}

TEST (NativeSkinSurface, TheCanvasIsFittedAndCentredAndAnEmptySideGivesTheIdentity)
{
    const ScopedWatchdog watchdog ("the surface load", 60'000);
    StandardSurface s;
    ASSERT_TRUE (s.load());
    const auto cw = s.kit.writer.profile().canvasWidth();
    const auto ch = s.kit.writer.profile().canvasHeight();
    // Fitting into a side of 0 would give a scale of 0, a transform that can't be inverted, hence
    // the identity for either empty side.
    for (const auto& size : { juce::Point<int> (0, ch), juce::Point<int> (cw, 0) })
    {
        s.surface->setSize (size.x, size.y);
        EXPECT_TRUE (s.surface->canvasTransform().isIdentity()) << size.toString();
    }
    // Twice as wide: a band of half a canvas each side.
    s.surface->setSize (2 * cw, ch);
    // The scale is the smaller of the two side ratios: min (2, 1) = 1. The canvas then leaves cw
    // pixels of width over, half of them on the left, which is the x offset in mat02.
    const auto t = s.surface->canvasTransform();
    EXPECT_FLOAT_EQ (t.mat00, 1.0f);
    EXPECT_FLOAT_EQ (t.mat02, float (cw) * 0.5f);
    EXPECT_FLOAT_EQ (t.mat12, 0.0f);
    const auto image = s.surface->painted();
    // The canvas covers columns left to left + cw - 1. The four samples sit on both sides of each
    // border, so an offset wrong by one pixel fails, and the bands must stay transparent.
    const auto left = cw / 2;
    EXPECT_EQ (image.getPixelAt (left - 1, ch / 2).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (left, ch / 2).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (left + cw - 1, ch / 2).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (left + cw, ch / 2).getAlpha(), 0);
    // Twice as tall, doubled: scaled by 2 and centred vertically.
    s.surface->setSize (2 * cw, 4 * ch);
    // Here the ratios are 2 and 4, so the scale is 2. The canvas becomes 2 * ch high in a surface
    // of 4 * ch, and half of the remaining 2 * ch gives the y offset ch.
    const auto tall = s.surface->canvasTransform();
    EXPECT_FLOAT_EQ (tall.mat00, 2.0f);
    EXPECT_FLOAT_EQ (tall.mat12, float (ch));
}

// The image has exactly the size of its rectangle, as acceptance requires. Each call creates new
// pixel data, so two calls with equal arguments give different images, while copies of one result
// share theirs; the identity test depends on this.
WidgetImage widget (const juce::String& id, juce::Rectangle<int> rect, juce::Colour colour = juce::Colours::blue)
{
    juce::Image image (juce::Image::ARGB, rect.getWidth(), rect.getHeight(), false, juce::SoftwareImageType());
    image.clear (image.getBounds(), colour);
    return { id, rect, image };
}

// Lays out 1 by 1 widgets in rows of 32 with distinct ids and places, so 512 of them fill 16 rows.
// A refused 513th is then due to the count and not to a clash.
std::vector<WidgetImage> widgets (std::size_t count)
{
    std::vector<WidgetImage> list;
    for (std::size_t i = 0; i < count; ++i)
        list.push_back (widget ("w" + juce::String (i), { int (i % 32), int (i / 32), 1, 1 }));
    return list;
}

TEST (NativeSkinSurface, WidgetImageSetsAreAcceptedWholeOrRefusedWhole)
{
    const ScopedWatchdog watchdog ("the surface load", 60'000);
    StandardSurface s;
    ASSERT_TRUE (s.load());
    const auto key = s.surface->loadState().shownGeneration;
    const auto cw = s.kit.writer.profile().canvasWidth();
    const auto ch = s.kit.writer.profile().canvasHeight();
    EXPECT_TRUE (s.surface->acceptWidgetImages (key, widgets (512)));
    EXPECT_FALSE (s.surface->acceptWidgetImages (key, widgets (513)));

    // Each rectangle crosses a single border by one pixel: x = cw - 9 with width 10 ends at cw +
    // 1. Every border check is therefore tested alone and at its tightest.
    const struct
    {
        const char* name;
        juce::Rectangle<int> rect;
    } outside[] = {
        { "right edge", { cw - 9, 0, 10, 10 } },
        { "bottom edge", { 0, ch - 9, 10, 10 } },
        { "left", { -1, 0, 10, 10 } },
        { "top", { 0, -1, 10, 10 } },
    };
    for (const auto& c : outside)
    {
        // Three good widgets come before the bad one. If the set were applied while being checked,
        // they would already have caused repaints, so the empty list proves that nothing was taken
        // over.
        auto set = widgets (3);
        set.push_back (widget ("past", c.rect));
        s.surface->repaints.clear();
        EXPECT_FALSE (s.surface->acceptWidgetImages (key, std::move (set))) << c.name;
        EXPECT_TRUE (s.surface->repaints.empty()) << c.name;
    }
    auto wrongSize = widgets (1);
    // The rectangle is now 2 by 1 while its image stays 1 by 1; images are not stretched to fit.
    wrongSize.front().rect.setWidth (2);
    EXPECT_FALSE (s.surface->acceptWidgetImages (key, std::move (wrongSize)));
    EXPECT_FALSE (s.surface->acceptWidgetImages (key + 1, widgets (1)));

    // The key still names the shown generation, yet the set is refused, because a running load may
    // be about to replace that package.
    s.surface->startLoad (s.kit.written.manifest, s.kit.currentSha256(), s.surface->package());
    EXPECT_FALSE (s.surface->acceptWidgetImages (key, widgets (1))); // a load in flight
    ASSERT_TRUE (s.surface->pollUntilLoaded());
}

TEST (NativeSkinSurface, WidgetImagesAreComparedByIdentityAndPaintOverTheFrames)
{
    const ScopedWatchdog watchdog ("the surface load", 60'000);
    StandardSurface s;
    ASSERT_TRUE (s.load());
    const auto key = s.surface->loadState().shownGeneration;
    // Leaves a rim of 10 pixels of the control's frame visible, which the last check samples 2
    // pixels in from the corner.
    const auto rect = s.patch().reduced (10);
    const auto first = widget ("BU-300", rect, juce::Colours::lime);
    EXPECT_TRUE (s.surface->acceptWidgetImages (key, { first }));
    EXPECT_EQ (s.surface->repaints.back(), rect.expanded (2));

    s.surface->repaints.clear();
    EXPECT_TRUE (s.surface->acceptWidgetImages (key, { first }));
    EXPECT_TRUE (s.surface->repaints.empty());

    // Id, rectangle and colour are the same but the image is a new one, so it counts as changed
    // without any pixels being compared. The area is expected twice, as two separate entries.
    EXPECT_TRUE (s.surface->acceptWidgetImages (key, { widget ("BU-300", rect, juce::Colours::lime) }));
    EXPECT_EQ (s.surface->repaints, (std::vector<juce::Rectangle<int>> { rect.expanded (2), rect.expanded (2) }));

    const auto pixel = s.surface->painted().getPixelAt (rect.getCentreX(), rect.getCentreY());
    EXPECT_EQ (pixel, juce::Colours::lime);
    EXPECT_EQ (s.surface->painted().getPixelAt (s.patch().getX() + 2, s.patch().getY() + 2).getRed(), 0); // the frame beside it
}

TEST (NativeSkinSurface, TheForegroundPaintsOverWidgetImages)
{
    const ScopedWatchdog watchdog ("the surface load", 60'000);
    LoadedSkinSurface s; // the kit's translucent foreground
    s.kit.addStandardContents();
    ASSERT_TRUE (s.load());
    ASSERT_TRUE (s.surface->package()->foreground.isValid());
    const auto rect = s.kit.writer.canvasBounds (kFirstControl).reduced (10);
    ASSERT_TRUE (s.surface->acceptWidgetImages (s.surface->loadState().shownGeneration, { widget ("BU-300", rect, juce::Colours::lime) }));

    // The expected pixel is built with the package's own foreground drawing, so no blended colour
    // is written down here. The frames can be left out because opaque lime hides them.
    juce::Image expected (juce::Image::ARGB, s.surface->getWidth(), s.surface->getHeight(), true, juce::SoftwareImageType());
    {
        juce::Graphics g (expected);
        g.setColour (juce::Colours::lime);
        g.fillRect (rect);
        s.surface->package()->drawForeground (g);
    }
    const auto centre = rect.getCentre();
    // Guards the comparison after it: a foreground that is clear at this point would let the test
    // pass in whatever order the layers were painted.
    EXPECT_NE (expected.getPixelAt (centre.x, centre.y), juce::Colours::lime);
    EXPECT_EQ (s.surface->painted().getPixelAt (centre.x, centre.y), expected.getPixelAt (centre.x, centre.y));
}

struct KeyboardSurface : LoadedSkinSurface
{
    KeyboardSurface() { kit.writer.addKeyboard(); }
};

TEST (NativeSkinSurface, APressedKeyRepaintsOnlyItsStripFromTheFrameOfItsMask)
{
    const ScopedWatchdog watchdog ("the surface load", 60'000);
    KeyboardSurface s;
    ASSERT_TRUE (s.load()) << s.surface->loadState().message;
    ASSERT_TRUE (s.surface->loadState().hasKeyboard);
    const auto& art = *s.surface->package()->keyboard;
    const auto& strip = art.strips.front();
    // A strip's x counts from the left of the keyboard art, while top and height are shared by the
    // whole keyboard.
    const juce::Rectangle<int> area { art.x + strip.x, art.y, strip.width, art.height };

    HeldKeys held {};
    held[30] = true; // outside every strip
    s.surface->repaints.clear();
    s.surface->setKeyStates (held);
    EXPECT_TRUE (s.surface->repaints.empty());

    held[art.firstNote] = true; // only the first strip holds the first note
    s.surface->setKeyStates (held);
    EXPECT_EQ (s.surface->repaints, std::vector<juce::Rectangle<int>> { area.expanded (2) });
    // Mask 1 is the first strip with its first note held; the neighbouring strip must still show
    // mask 0, the frame with no key down.
    const auto image = s.surface->painted();
    EXPECT_EQ (image.getPixelAt (area.getCentreX(), area.getCentreY()), kitColour (skin::kit::KeyboardArtWriter::maskColour (1)));
    const auto& next = art.strips[1];
    EXPECT_EQ (image.getPixelAt (art.x + next.x + next.width / 2, area.getCentreY()),
               kitColour (skin::kit::KeyboardArtWriter::maskColour (0)));
}

// The callback destroys the object that is calling it, so pollLoader must not touch any member
// once onPackageChanged has been called.
TEST (NativeSkinSurface, OnPackageChangedMayDestroyTheSurface)
{
    const ScopedWatchdog watchdog ("the surface load", 60'000);
    StandardSurface s;
    s.kit.write();
    s.surface->startLoad (s.kit.written.manifest, s.kit.currentSha256(), nullptr);
    bool called = false;
    s.surface->onPackageChanged = [&] {
        // The flag is set before the reset, since destroying the surface may destroy this lambda
        // and its captures too.
        called = true;
        s.surface.reset();
    };
    // The surface is checked before every poll because it disappears during one of them. The count
    // bounds the wait, so a callback that never comes ends in a failed expectation.
    for (int i = 0; i < 20'000 && s.surface != nullptr; ++i)
    {
        s.surface->pollLoader();
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    EXPECT_TRUE (called);
    EXPECT_EQ (s.surface, nullptr);
}

TEST (NativeSkinSurface, StartingALoadAndPollingDoNotWaitForTheHeldLoad)
{
    const ScopedWatchdog watchdog ("the held load", 60'000);
    StandardSurface s;
    s.kit.write();
    const PackageHookRecord hook (PackageHookRecord::Event::load);
    // The hold must be in place before startLoad, or the load could finish before the polls and
    // nothing would be measured.
    PackageHookRecord::hold (true);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    s.surface->startLoad (s.kit.written.manifest, s.kit.currentSha256(), nullptr);
    for (int i = 0; i < 100; ++i)
        s.surface->pollLoader();
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;
    EXPECT_TRUE (s.surface->loadState().loading);
    // A wait on the held load would never return; the bound only leaves room for a loaded machine.
    EXPECT_LT (elapsed, 1000.0);
    // The thread list has an entry to read once the hook has been reached, so this wait must come
    // before front().
    ASSERT_TRUE (PackageHookRecord::waitFor (1));
    EXPECT_NE (PackageHookRecord::threadsSeen().front(), std::this_thread::get_id());
    // Released before polling to the end, because a held load would never finish.
    PackageHookRecord::hold (false);
    EXPECT_TRUE (s.surface->pollUntilLoaded());
}

TEST (NativeSkinSurface, TheDirtyRectangleMapsThroughTheTransformAndGrowsByTwo)
{
    EXPECT_EQ (dirtyRectangle ({}, { 10, 20, 30, 40 }), juce::Rectangle<int> (8, 18, 34, 44));
    // Halved and moved by 1, x runs from 6 to 21.5 and y from 10 to 30. The fraction is rounded
    // outwards to 22, giving 6, 10, 16, 20, and growing by 2 on each side gives 4, 8, 20, 24.
    EXPECT_EQ (dirtyRectangle (juce::AffineTransform::scale (0.5f).translated (1.0f, 0.0f), { 10, 20, 31, 40 }),
               juce::Rectangle<int> (4, 8, 20, 24));
}
} // namespace
} // namespace tarvelo::test
