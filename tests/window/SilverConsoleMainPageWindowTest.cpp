/*
 * Mounts the skin over a live page, then compares what is drawn with the package's own images and
 * what the mouse does with the page's controls. SilverConsoleWindow owns the processor, page and
 * session; mount checks the manifest, starts the load and waits for a status report. After that,
 * press, drag and release send made-up mouse events to the interaction layer, while painted
 * renders the surface into an image. The tests mount first and stop if that fails, because the
 * accessors dereference children that the session must have by then.
 */
#include "window/WindowTestSupport.h"

#include "content/ExpansionSkinFolders.h"
#include "content/integrity/Sha256Digests.h"
#include "editor/artboard/PianoKey.h"
#include "editor/controls/ControlEnvironment.h"
#include "editor/controls/ParameterRotary.h"
#include "editor/skins/SkinManifestChecks.h"
#include "pages/r73/MainPage.h"
#include "processor/TarveloAudioProcessor.h"
#include "skin/package/KeyboardArt.h"
#include "skin/session/NativeSkinSession.h"
#include "support/ImageSnapshots.h"
#include "support/MessagePump.h"
#include "support/ResidentMemory.h"
#include "support/ScopedWatchdog.h"
#include "tools/skinkit/PageMeasurer.h"

#include <algorithm>
#include <iostream>

// The installed Silver Console over the real r73 main page on a processor, in a window on the
// display, loaded with the projection the reload job reads beside it.
namespace tarvelo::skin::native
{
namespace
{
constexpr int kTimeoutMs = 20'000;
constexpr const char* kScopeId = "r34-0932a439579449d5f386d413";
constexpr const char* kSnapshotFolder = "QUORVANE_SILVER_CONSOLE_PNG";


struct SilverConsoleWindow
{
    SilverConsoleWindow()
    {
        processor.prepareToPlay (48000.0, 256);
        // The environment is filled before the page is built from it, and the session comes after
        // the page because it is constructed over it.
        environment.model = &processor;
        environment.parameters = &processor.parameters;
        page = std::make_unique<ui::r73::MainPage> (environment);
        page->setBounds (0, 0, ui::r73::MainPage::kWidth, ui::r73::MainPage::kHeight);
        editor.setSize (ui::r73::MainPage::kWidth, ui::r73::MainPage::kHeight);
        editor.addAndMakeVisible (*page);
        session = std::make_unique<NativeSkinSession> (*page, processor.parameters, &editor);
        session->setBounds (editor.getLocalBounds());
        // Added after the page, so the session lies in front of it.
        editor.addAndMakeVisible (*session);
        // Set before mount starts the load, so the first report cannot be missed; mount waits for
        // this count to leave zero.
        session->statusCallback = [this] { ++statuses; };
        editor.setTopLeftPosition (0, 0);
        editor.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor.setVisible (true);
    }

    // The session was built on the page, so it is destroyed first. The pump then runs what is
    // still queued while the processor and the editor component exist.
    ~SilverConsoleWindow()
    {
        session.reset();
        page.reset();
        tarvelo::test::pumpPendingMessages();
    }

    // A status report alone does not mean success, so the session must also have its interaction
    // layer. On false, whether from a timeout or a failed load, the tests print the session's
    // errorText.
    bool mount()
    {
        const auto manifest = skinRoot().getChildFile ("silver-console/skin.json");
        const auto checked = checkSkinManifest (manifest, SkinPageKind::main, "silver-console", true, false);
        // Kept as the lower bound for the number of controls the active projection must still list
        // after mounting.
        projectionControls = checked.projection["controls"].size();
        session->loadAsync (manifest, checked.sha256, checked.projection, false, nullptr);
        return tarvelo::test::pumpMessagesUntil ([this] { return statuses > 0; }, kTimeoutMs) && session->hasInteraction();
    }

    // Valid only after a successful mount: findChildWithID gives null when no child has the id,
    // and the result is dereferenced at once.
    [[nodiscard]] juce::Component& interaction() const { return *session->findChildWithID (r27::ProjectedInteraction::kComponentId); }

    [[nodiscard]] NativeSkinSurface& surface() const
    {
        return *dynamic_cast<NativeSkinSurface*> (session->findChildWithID (NativeSkinSurface::kComponentId));
    }

    // Calls paint directly, so the image holds what the surface itself draws, without child
    // components or the page behind it. It has one pixel per surface unit, so the tests can look
    // up pixels by page coordinates.
    [[nodiscard]] juce::Image painted() const
    {
        juce::Image image (juce::Image::ARGB, surface().getWidth(), surface().getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        surface().paint (g);
        return image;
    }

    // The last argument says whether the mouse was dragged. It is true once the current point
    // differs from the point of the press, so a release in place counts as a click.
    juce::MouseEvent mouseAt (juce::Point<float> at, juce::Point<float> downAt) const
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &interaction(), &interaction(), now, downAt, now, 1, at != downAt);
    }

    void press (juce::Point<float> at) { interaction().mouseDown (mouseAt (at, at)); }
    // from is the point of the press, not of the previous event, and has to stay the same through
    // one gesture.
    void drag (juce::Point<float> from, juce::Point<float> to) { interaction().mouseDrag (mouseAt (to, from)); }
    void release (juce::Point<float> from, juce::Point<float> to) { interaction().mouseUp (mouseAt (to, from)); }

    // Points into the package's own list, so the result must not outlive that package. Null when
    // no control has the id.
    [[nodiscard]] const Package::Control* patchOf (const juce::String& id) const
    {
        for (const auto& control : surface().package()->controls)
            if (control.id == id)
                return &control;
        return nullptr;
    }

    // Members are destroyed in reverse order, so the processor outlives the page and session that
    // use its parameters.
    TarveloAudioProcessor processor;
    ui::ControlEnvironment environment;
    juce::Component editor;
    std::unique_ptr<ui::r73::MainPage> page;
    std::unique_ptr<NativeSkinSession> session;
    int statuses = 0;
    int projectionControls = 0;
};

// Compares the area with expected read from its own origin: for an area at (100, 50), the pixel at
// (102, 53) is held against (2, 3) of expected. Expected pixels are made opaque first, so the
// alpha stored in a frame does not count. expected must be at least as large as the area.
bool samePixels (const juce::Image& image, juce::Rectangle<int> area, const juce::Image& expected)
{
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
            if (image.getPixelAt (area.getX() + x, area.getY() + y).getARGB() != expected.getPixelAt (x, y).withAlpha (juce::uint8 (255)).getARGB())
                return false;
    return true;
}

// Pixels of the area above the brightness: the light ink of text on a dark well.
int pixelsBrighterThan (const juce::Image& image, juce::Rectangle<int> area, float brightness)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt (x, y).getPerceivedBrightness() > brightness ? 1 : 0;
    return count;
}

class SilverConsoleMainPage : public tarvelo::test::WindowTest
{
};
} // namespace

TEST_F (SilverConsoleMainPage, MountsWithEveryControlKeptAndAPatchForEveryRotary)
{
    const tarvelo::test::ScopedWatchdog watchdog ("Silver Console in a window", 90'000);
    SilverConsoleWindow window;
    ASSERT_TRUE (window.mount()) << window.session->errorText();
    EXPECT_TRUE (window.session->loadState().ready);
    EXPECT_TRUE (window.session->errorText().isEmpty()) << window.session->errorText();
    // At least as many, not exactly as many: a lost control fails, an extra one is accepted.
    EXPECT_GE (window.session->activeProjectionDocument()["controls"].size(), window.projectionControls);
    // The list is measured from the live page rather than read from the package, so a rotary that
    // the package does not cover fails here under its id.
    for (const auto& control : kit::measurePage (*window.page, window.processor.parameters))
        if (control.kind == kit::MeasuredControl::Kind::rotary)
            EXPECT_NE (window.patchOf (control.sourceId), nullptr) << control.sourceId;
    std::cout << "resident memory with Silver Console mounted: " << tarvelo::test::residentKilobytes() << " kB\n";
}

// The header's text and switch follow the page, so it is composited live in light ink and routed.
TEST_F (SilverConsoleMainPage, TheOneNoteHeaderIsCompositedLiveWithItsTextAndTakesClicks)
{
    const tarvelo::test::ScopedWatchdog watchdog ("Silver Console in a window", 90'000);
    SilverConsoleWindow window;
    ASSERT_TRUE (window.mount()) << window.session->errorText();
    auto* header = dynamic_cast<juce::Button*> (window.page->findComponentBySourceId ("r73-one-note-header"));
    ASSERT_NE (header, nullptr);
    // The header's bounds in page coordinates, which are also used to match the widget image and
    // to read pixels from painted.
    const auto area = window.page->getLocalArea (header, header->getLocalBounds());
    const auto id = header->getProperties()["r73.sourceId"].toString();
    EXPECT_TRUE (tarvelo::test::pumpMessagesUntil (
        [&] {
            const auto& shown = window.surface().widgetImagesShown();
            return std::any_of (shown.begin(), shown.end(), [&] (const auto& image) { return image.id == id && image.rect == area; });
        },
        kTimeoutMs));
    const auto image = window.painted();
    tarvelo::test::saveSnapshotIfAsked (image, kSnapshotFolder, "silver-console-main-page.png");
    const auto pixels = area.getWidth() * area.getHeight();
    // The two limits work together. Under a quarter of the pixels may be brighter than 0.6, so the
    // ground is dark; more than 40 must be brighter than 0.35, so there is some text. For a header
    // of 200 by 20, at most 999 of 4000 pixels may pass the first.
    EXPECT_LT (pixelsBrighterThan (image, area, 0.6f), pixels / 4) << "the header sits in a dark well";
    EXPECT_GT (pixelsBrighterThan (image, area, 0.35f), 40) << header->getButtonText();

    // Its plane routes a click to the header.
    juce::StringArray actions;
    window.page->onOneNoteAction = [&actions] (const juce::String& action, juce::Component*) { actions.add (action); };
    window.page->refresh();
    // A disabled button ignores clicks, so without this check an empty action list would say
    // nothing about the routing.
    ASSERT_TRUE (header->isEnabled());
    const auto centre = area.getCentre().toFloat();
    window.press (centre);
    window.release (centre, centre);
    EXPECT_EQ (actions, juce::StringArray ("enable"));
}

TEST_F (SilverConsoleMainPage, DraggingEachRotaryMovesItsParameterAndItsPatchFollows)
{
    const tarvelo::test::ScopedWatchdog watchdog ("Silver Console in a window", 240'000);
    SilverConsoleWindow window;
    ASSERT_TRUE (window.mount()) << window.session->errorText();
    for (const auto& control : kit::measurePage (*window.page, window.processor.parameters))
    {
        if (control.kind != kit::MeasuredControl::Kind::rotary)
            continue;
        SCOPED_TRACE (control.sourceId);
        auto* slider = dynamic_cast<juce::Slider*> (window.page->findComponentBySourceId (control.sourceId));
        const auto* patch = window.patchOf (control.sourceId);
        ASSERT_TRUE (slider != nullptr && patch != nullptr);
        // Measured as a proportion of the slider's travel, so one threshold fits parameters of
        // different range and skew.
        const auto before = slider->valueToProportionOfLength (slider->getValue());
        const auto centre = control.pageBounds.getCentre().toFloat();
        // Moves away from the nearer end, so there is room for the change: a rotary at 0.8 is
        // dragged down 6 pixels a step and falls, one at 0.2 is dragged up and rises.
        const auto step = before > 0.5 ? 6.0f : -6.0f; // up raises the value
        window.press (centre);
        // Each event carries the whole offset from the press, 6, 12 and so on up to 60 pixels, not
        // the distance since the last one.
        for (int i = 1; i <= 10; ++i)
            window.drag (centre, centre.translated (0.0f, step * float (i)));
        window.release (centre, centre.translated (0.0f, step * 10.0f));
        const auto after = slider->valueToProportionOfLength (slider->getValue());
        EXPECT_GT (std::abs (after - before), 0.1) << before << " " << after;
        // The frame is chosen from the value the slider really reached, so the check does not
        // depend on how many pixels make a full turn.
        const auto* frame = patch->frameFor (float (after));
        ASSERT_NE (frame, nullptr);
        EXPECT_TRUE (tarvelo::test::pumpMessagesUntil (
            [&] { return samePixels (window.painted(), { patch->x, patch->y, patch->width, patch->height }, frame->image); }, kTimeoutMs));
    }
}

TEST_F (SilverConsoleMainPage, AHeldKeyShowsItsStripFromTheKeyboardArt)
{
    const tarvelo::test::ScopedWatchdog watchdog ("Silver Console in a window", 90'000);
    SilverConsoleWindow window;
    ASSERT_TRUE (window.mount()) << window.session->errorText();
    const auto& art = *window.surface().package()->keyboard;
    ui::PianoKey* key = nullptr;
    for (const auto& control : kit::measurePage (*window.page, window.processor.parameters))
        if (auto* found = dynamic_cast<ui::PianoKey*> (window.page->findComponentBySourceId (control.sourceId));
            found != nullptr && ! found->isBlack() && found->note() > art.firstNote + 6)
        {
            key = found;
            break;
        }
    ASSERT_NE (key, nullptr);
    const auto area = window.page->getLocalArea (key, key->getLocalBounds());
    const auto at = juce::Point<int> (area.getCentreX(), area.getBottom() - 20);
    // Frames are indexed by a bit mask of held notes, where a note's bit is its distance from
    // firstNote modulo kContextNotes. A remainder of 2 gives 1 << 2, so frame 4; frame 0 has no
    // note held.
    const auto mask = 1 << ((int (key->note()) - art.firstNote) % KeyboardArt::kContextNotes);
    const auto held = art.frames[std::size_t (mask)].getPixelAt (at.x - art.x, at.y - art.y).withAlpha (juce::uint8 (255));
    // Guards the test itself: if the held and unheld frames had the same colour at this point, the
    // checks below would prove nothing.
    ASSERT_NE (held, art.frames[0].getPixelAt (at.x - art.x, at.y - art.y).withAlpha (juce::uint8 (255)));
    EXPECT_NE (window.painted().getPixelAt (at.x, at.y), held);

    window.press (at.toFloat());
    // The key must react within the press call itself, while the picture may follow later and is
    // polled.
    EXPECT_TRUE (key->showsPressed());
    EXPECT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return window.painted().getPixelAt (at.x, at.y) == held; }, kTimeoutMs));
    window.release (at.toFloat(), at.toFloat());
}

TEST_F (SilverConsoleMainPage, TheScopesOverlayComesBackThroughItsGlassPlane)
{
    const tarvelo::test::ScopedWatchdog watchdog ("Silver Console in a window", 90'000);
    SilverConsoleWindow window;
    ASSERT_TRUE (window.mount()) << window.session->errorText();
    const auto& planes = window.surface().package()->glassPlanes;
    // Has to be an ASSERT, since planes[0] is read next and an EXPECT would carry on with an empty
    // list.
    ASSERT_EQ (planes.size(), 1u);
    EXPECT_EQ (planes[0].id, kScopeId);
    const juce::Rectangle<int> plane { planes[0].x, planes[0].y, planes[0].width, planes[0].height };
    EXPECT_TRUE (tarvelo::test::pumpMessagesUntil (
        [&] {
            // Both id and rectangle must match, so an overlay image that does not fill its plane
            // exactly keeps the wait going until it times out.
            for (const auto& image : window.surface().widgetImagesShown())
                if (image.id == kScopeId && image.rect == plane)
                    return true;
            return false;
        },
        kTimeoutMs));
}
} // namespace tarvelo::skin::native
