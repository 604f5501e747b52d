/*
 * Checks that a piano key sends matched note events and draws its state. Pointer presses go
 * through a synthetic mouse and arrive as note and down pairs in the rig's event list, while a
 * sounding note only changes how the key looks. A press must end with exactly one up, whether by
 * mouse release, by a call to release or by the key's destruction.
 */
#include "editor/artboard/PianoKey.h"

#include "editor/looks/QuorvaneLookAndFeel.h"

#include "editor/controls/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace tarvelo::ui
{
namespace
{
using KeyEvents = std::vector<std::pair<int, bool>>;

struct KeyRig
{
    explicit KeyRig (std::uint8_t note = 60)
        : key (std::make_unique<PianoKey> (environment, note, false, false,
                                           [this] (std::uint8_t n, bool down) { events.emplace_back (n, down); }))
    {
        environment.lookAndFeel = &look;
        key->setBounds (0, 0, 40, 120);
    }

    wireframe::QuorvaneLookAndFeel look;
    ControlEnvironment environment;
    KeyEvents events;
    // Declared last so that it is destroyed first: a key that goes while pressed still calls back
    // into events.
    std::unique_ptr<PianoKey> key;
};

// Renders the key off screen and samples its middle, pixel (20, 60) for the rig's 40 x 120 key.
juce::Colour centreColour (PianoKey& key)
{
    const auto image = key.createComponentSnapshot (key.getLocalBounds());
    return image.getPixelAt (key.getWidth() / 2, key.getHeight() / 2);
}
} // namespace

TEST (PianoKey, EachPressSendsOneDownAndOneUp)
{
    struct Case
    {
        const char* name;
        std::function<void (PianoKey&, test::SyntheticMouse&)> end;
    };
    // Leaving the key must not add an up of its own to that of the release, so both cases expect
    // the same two events.
    const Case cases[] {
        { "release", [] (PianoKey&, test::SyntheticMouse& mouse) { mouse.release(); } },
        { "exit, then release", [] (PianoKey&, test::SyntheticMouse& mouse)
          {
              mouse.exit();
              mouse.release();
          } },
    };
    for (const auto& c : cases)
    {
        KeyRig rig;
        test::SyntheticMouse mouse (*rig.key);
        mouse.press();
        mouse.press(); // a second down while pressed sends nothing
        EXPECT_TRUE (rig.key->isPressedByPointer()) << c.name;
        c.end (*rig.key, mouse);
        EXPECT_EQ (rig.events, (KeyEvents { { 60, true }, { 60, false } })) << c.name;
        EXPECT_FALSE (rig.key->isPressedByPointer()) << c.name;
    }
}

TEST (PianoKey, APressedKeySendsItsUpWhenDestroyedAndAReleasedOneNothing)
{
    KeyRig pressed;
    // The mouse is a temporary and never releases the button, so the up has to come from the key's
    // destructor.
    test::SyntheticMouse (*pressed.key).press();
    pressed.key.reset();
    EXPECT_EQ (pressed.events, (KeyEvents { { 60, true }, { 60, false } }));

    KeyRig idle;
    idle.key.reset();
    EXPECT_TRUE (idle.events.empty());
}

TEST (PianoKey, ReleaseEndsAPressAndForgetsTheSound)
{
    KeyRig rig (64);
    test::SyntheticMouse (*rig.key).press();
    // The sound flag is set but never cleared by the test, so the final check shows that release
    // clears it too. The second release finds nothing pressed and sends no second up.
    rig.key->setHeldBySound (true);
    rig.key->release();
    rig.key->release();
    EXPECT_EQ (rig.events, (KeyEvents { { 64, true }, { 64, false } }));
    EXPECT_FALSE (rig.key->showsPressed());
}

TEST (PianoKey, AKeyHeldByASoundingNoteDrawsPressed)
{
    KeyRig rig;
    EXPECT_EQ (centreColour (*rig.key), juce::Colour (0xffffffff));
    rig.key->setHeldBySound (true);
    EXPECT_TRUE (rig.key->showsPressed());
    EXPECT_FALSE (rig.key->isPressedByPointer());
    // The fill goes from white to a light grey although no pointer is down and no event was sent.
    EXPECT_EQ (centreColour (*rig.key), juce::Colour (0xffdedede));
    EXPECT_TRUE (rig.events.empty());
}

TEST (PianoKey, ItExposesItsNoteAndFlags)
{
    ControlEnvironment environment;
    // The arguments after the note are the black flag and the last-key flag. The callback may be
    // empty here because neither key is ever pressed.
    const PianoKey key (environment, 84, false, true, {});
    EXPECT_EQ (key.note(), 84);
    EXPECT_FALSE (key.isBlack());
    EXPECT_TRUE (key.isLastKey());
    const PianoKey black (environment, 61, true, false, {});
    EXPECT_TRUE (black.isBlack());
}
} // namespace tarvelo::ui
